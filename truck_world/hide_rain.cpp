// hide_RAIN: the shelter flag, raised on each physics step the truck spends inside while it rains.
#include "truck_world/hide_rain.h"

#include "platform/class_state.h"
#include "platform/physics.h"
#include "truck_world/sector_systems.h"
#include "truck_world/weather_control.h"

namespace kovr {

const engine::ClassState hide_rain_state{"hide_RAIN", {
    engine::field("HIDE_R", hide_RAIN::HIDE_R),
}};

namespace {

bool raining() { return WEATHER_CONTROL::WEATHER_STATUS == "RAIN"; }

}  // namespace

void hide_RAIN::on_trigger_enter(engine::Collider& other) {
  if (other.compare_tag(kTruckSectorTag)) ++truck_colliders_;
}

void hide_RAIN::on_trigger_stay(engine::Collider& other) {
  if (other.compare_tag(kTruckSectorTag) && raining()) HIDE_R = 1;
}

// A truck with several tagged colliders is out once the last one has left.
void hide_RAIN::on_trigger_exit(engine::Collider& other) {
  if (!other.compare_tag(kTruckSectorTag) || truck_colliders_ == 0) return;
  if (--truck_colliders_ == 0) truck_left();
}

// A shelter switched off or unloaded with the truck under it lets it go, so
// the flag cannot outlive the volume.
void hide_RAIN::on_disable() {
  if (truck_colliders_ > 0) truck_left();
}

// Cleared whatever the weather: a flag kept after a dry exit would hide the
// next rain in the open.
void hide_RAIN::truck_left() {
  truck_colliders_ = 0;
  HIDE_R = 0;
}

}  // namespace kovr
