// DIRT_CONTROL: sprays while the truck moves through faster than walking pace.
#include "truck_world/dirt_control.h"

#include "platform/physics.h"

namespace kovr {

void DIRT_CONTROL::on_create() {
  splash.take(WATER_FX);
  splash.set(false);
}

void DIRT_CONTROL::on_trigger_stay(engine::Collider& other) {
  if (!other.compare_tag(kTruckTag)) return;
  const float speed = truck_speed(PLAYER);
  if (speed > kSplashSpeed)
    splash.set(true);
  else if (speed < kSplashSpeed)
    splash.set(false);
}

void DIRT_CONTROL::on_trigger_exit(engine::Collider& other) {
  if (truck_left(other)) splash.set(false);
}

std::string_view DIRT_CONTROL::truck_tag() const { return kTruckTag; }

}  // namespace kovr
