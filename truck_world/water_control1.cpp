// WATER_CONTROL1: the open water of both maps by height, with the depth every 75th frame and the splash every 25th.
#include "truck_world/water_control1.h"

#include "platform/class_state.h"
#include "truck_world/map_changer.h"
#include "truck_world/water_control.h"
#include "truck_world/water_control2.h"
#include "truck_world/weather_control.h"

namespace kovr {

const engine::ClassState water_control1_state{"WATER_CONTROL1", {
    engine::field("IN_WATER1", WATER_CONTROL1::IN_WATER1),
}};

namespace {

const engine::InstanceFields water_control1_fields = engine::InstanceFields::of<WATER_CONTROL1>(
    "WATER_CONTROL1", {engine::member("VOZD", &WATER_CONTROL1::VOZD), engine::member("under", &WATER_CONTROL1::under)});

// The splash line lies 0.6 above the warning line on both maps, so the snow
// map's shallower sea splashes too.
constexpr OpenWater kSummerWater{-21.6f, -22.6f, -21.0f};
constexpr OpenWater kSnowWater{4.8f, 4.0f, 5.4f};

}  // namespace

const OpenWater& open_water(bool snow_map) { return snow_map ? kSnowWater : kSummerWater; }

void WATER_CONTROL1::on_create() {
  splash.take(WATER_FX);
  splash.set(false);
}

void WATER_CONTROL1::on_enable() {
  VOZD = air_intake_margin();
  IN_WATER1 = false;
  under = false;
  splash.set(false);
}

void WATER_CONTROL1::on_update() {
  const std::int64_t frame = engine::frame_count();
  if (frame % kCheckFrames != 0) return;
  const OpenWater& water = open_water(MAP_CHANGER::CURRENT_MAP_SNOW);
  const float y = truck_height(PLAYER);
  if (frame % kDepthFrames == 0) depth(water, y);

  const float speed = truck_speed(PLAYER);
  if (y < water.splash && speed > kSplashSpeed) {
    IN_WATER1 = true;
    splash.set(true);
  } else {
    IN_WATER1 = false;
    if ((!WATER_CONTROL::IN_WATER && !WATER_CONTROL2::IN_WATER2) || speed < kSplashSpeed) splash.set(false);
  }
}

// Dry land is reported only on the way out of this water: on every other
// check the truck is somewhere else, where another zone may be judging it.
void WATER_CONTROL1::depth(const OpenWater& water, float y) {
  const bool running = truck_engine_running(PLAYER);
  if (y < water.warn - VOZD && running) judge_water_level(y < water.drown - VOZD ? 2 : 1);
  if (y > water.warn - VOZD) {
    if (under) {
      WEATHER_CONTROL::WATER_LEVEL_ = 0;
      WATER_CONTROL::IN_WATER = false;
    }
    under = false;
  } else if (y < water.warn - VOZD) {
    under = true;
  }
}

}  // namespace kovr
