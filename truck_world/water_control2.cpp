// WATER_CONTROL2: the flag and the splash while the truck's trigger moves through the zone.
#include "truck_world/water_control2.h"

#include "platform/class_state.h"
#include "platform/physics.h"
#include "truck_world/sector_systems.h"

namespace kovr {

const engine::ClassState water_control2_state{"WATER_CONTROL2", {
    engine::field("IN_WATER2", WATER_CONTROL2::IN_WATER2),
}};

void WATER_CONTROL2::on_create() {
  IN_WATER2 = false;
  splash.take(WATER_FX);
  splash.set(false);
}

void WATER_CONTROL2::on_trigger_stay(engine::Collider& other) {
  if (!other.compare_tag(kTruckSectorTag) || truck_speed(PLAYER) <= kSplashSpeed) return;
  IN_WATER2 = true;
  splash.set(true);
}

void WATER_CONTROL2::on_trigger_exit(engine::Collider& other) {
  if (!truck_left(other)) return;
  IN_WATER2 = false;
  splash.set(false);
}

}  // namespace kovr
