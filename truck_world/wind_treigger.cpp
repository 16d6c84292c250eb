// WIND_TREIGGER: a roll per entry while the effect is off; an effect still on draws nothing.
#include "truck_world/wind_treigger.h"

#include "core/scene_refs.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "truck_world/sector_systems.h"

namespace kovr {
namespace {

const engine::InstanceFields wind_treigger_fields =
    engine::InstanceFields::of<WIND_TREIGGER>("WIND_TREIGGER", {engine::member("rnd", &WIND_TREIGGER::rnd)});

}  // namespace

void WIND_TREIGGER::on_trigger_enter(engine::Collider& other) {
  if (!other.compare_tag(kTruckSectorTag)) return;
  // A truck with several tagged colliders enters once.
  if (truck_colliders_++ > 0 || !WIND_OBJ || WIND_OBJ->active_self()) return;
  rnd = engine::random_range(0, kRolls);
  if (rnd == kWindRoll) show(WIND_OBJ, true);
}

void WIND_TREIGGER::on_trigger_exit(engine::Collider& other) {
  if (!other.compare_tag(kTruckSectorTag) || truck_colliders_ == 0) return;
  if (--truck_colliders_ == 0) show(WIND_OBJ, false);
}

}  // namespace kovr
