// WATER_CONTROL: depth and splash while the truck's trigger stays in the zone, both cleared when it leaves.
#include "truck_world/water_control.h"

#include "platform/class_state.h"
#include "platform/physics.h"
#include "truck_world/sector_systems.h"
#include "truck_world/water_control1.h"
#include "truck_world/weather_control.h"

namespace kovr {

// Judges the truck's depth and splash while its collider stays in the zone. Enabling reads the
// intake margin and clears the splash; each stay event then writes the shared water level and
// IN_WATER, and the exit of the truck's last collider resets both.
const engine::ClassState water_control_state{"WATER_CONTROL", {
    engine::field("IN_WATER", WATER_CONTROL::IN_WATER),
}};

namespace {
const engine::InstanceFields water_control_fields = engine::InstanceFields::of<WATER_CONTROL>(
    "WATER_CONTROL", {engine::member("VOZD", &WATER_CONTROL::VOZD)});
}  // namespace

void WATER_CONTROL::on_create() { splash.take(WATER_FX); }

void WATER_CONTROL::on_enable() {
  VOZD = air_intake_margin();
  IN_WATER = false;
  splash.set(false);
}

void WATER_CONTROL::on_trigger_stay(engine::Collider& other) {
  if (!other.compare_tag(kTruckSectorTag)) return;
  const float y = truck_height(PLAYER);
  const bool running = truck_engine_running(PLAYER);
  int level = 1;
  // With a margin of 0.25, above 28.95 is dry and below 28.55 with the engine running is drowned.
  // Anything else, including deep water with the engine off, is 1.
  if (y > kWarnHeight - VOZD)
    level = 0;
  else if (y < kDrownHeight - VOZD && running)
    level = 2;
  judge_water_level(level);

  const float speed = truck_speed(PLAYER);
  // Exactly at the height or speed limit neither branch runs and the last state holds.
  if (y < kSplashHeight && speed > kSplashSpeed) {
    IN_WATER = true;
    splash.set(true);
  } else if ((y > kSplashHeight && !WATER_CONTROL1::IN_WATER1) || speed < kSplashSpeed) {
    IN_WATER = false;
    splash.set(false);
  }
}

void WATER_CONTROL::on_trigger_exit(engine::Collider& other) {
  if (!truck_left(other)) return;
  WEATHER_CONTROL::WATER_LEVEL_ = 0;
  IN_WATER = false;
  splash.set(false);
}

}  // namespace kovr
