// DIRT_ZONE: the mud flag while the truck stays in the zone.
#include "truck_world/dirt_zone.h"

#include "platform/class_state.h"
#include "platform/physics.h"
#include "truck_world/dirt_control.h"

namespace kovr {

const engine::ClassState dirt_zone_state{"DIRT_ZONE", {
    engine::field("GRAZZ", DIRT_ZONE::GRAZZ),
}};

void DIRT_ZONE::on_start() { GRAZZ = false; }

void DIRT_ZONE::on_trigger_stay(engine::Collider& other) {
  if (other.compare_tag(kTruckTag)) GRAZZ = true;
}

void DIRT_ZONE::on_trigger_exit(engine::Collider& other) {
  if (other.compare_tag(kTruckTag)) GRAZZ = false;
}

}  // namespace kovr
