// The game's clock: every 5th frame it moves the sky's hour by the clock-speed setting and serves the requests.
#include "truck_world/sky_time_module.h"

#include <cmath>

#include "cargo_career/company_service.h"
#include "challenge_modes/climb_managment.h"
#include "challenge_modes/paring_manager.h"
#include "challenge_modes/race_point.h"
#include "core/game.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/stored_settings.h"
#include "services_garage/house_service.h"
#include "truck_world/map_changer.h"

namespace kovr {

const engine::ClassState sky_time_module_state{"SKY_TIME_MODULE", {
    engine::field("GAME_HOUR", SKY_TIME_MODULE::GAME_HOUR),
    engine::field("SET_HOUR", SKY_TIME_MODULE::SET_HOUR),
    engine::field("ADD_3HOUR", SKY_TIME_MODULE::ADD_3HOUR),
    engine::field("ADD_18HOUR", SKY_TIME_MODULE::ADD_18HOUR),
}};

namespace {

const engine::InstanceFields sky_time_fields = engine::InstanceFields::of<SKY_TIME_MODULE>(
    "SKY_TIME_MODULE", {engine::member("IS_NOT_CARRER", &SKY_TIME_MODULE::IS_NOT_CARRER),
                        engine::member("advance_clock", &SKY_TIME_MODULE::advance_clock)});

struct LightPreset {
  engine::Color ambient;
  engine::Color sun;
};
constexpr LightPreset kSummerLight{{0.87f, 0.82f, 0.74f, 1}, {0.97f, 0.90f, 0.85f, 1}};
constexpr LightPreset kSnowLight{{0.78f, 0.92f, 1.0f, 1}, {0.70f, 0.75f, 0.76f, 1}};

// The colours' alpha stays as the scene set it.
void apply(engine::Color& c, const engine::Color& preset) {
  c.r = preset.r;
  c.g = preset.g;
  c.b = preset.b;
}

}  // namespace

void SKY_TIME_MODULE::on_create() {
  // The base's own advance stays off: this clock moves the hour itself.
  progress_time = false;
  if (IS_NOT_CARRER)
    hour = PARING_MANAGER::SKY_TIME;
  else if (key::FIRST_LAUNCH.get() == 1)
    hour = static_cast<float>(key::CURRENT_TIME.get());
  if (engine::active_scene().build_index == 6)
    hour = CLIMB_MANAGMENT::TIME_PO;
  GAME_HOUR = static_cast<int>(hour);
}

void SKY_TIME_MODULE::clock_step() {
  if (engine::frame_count() % 5 != 0) return;
  if (!advance_clock || day_length_minutes <= 0) {
    check_range();
    return;
  }
  advance(engine::delta_time() * 24.0f / (day_length_minutes * 60.0f));
}

void SKY_TIME_MODULE::advance(float delta) {
  switch (GAME::TIME_OF_DAY_) {
    case 2: delta *= 3; break;
    case 1: break;
    case 0: delta /= 3; break;
    default: delta = 0; break;
  }
  hour += delta;
  if (hour >= 24) {
    COMPANY_SERVICE::NEW_DAY = true;
    HOUSE_SERVICE::NEW_DAY = true;
    RACE_POINT::RACE_TODAY = false;
  }
  hour = std::fmod(hour, 24.0f);
  // Served after the wrap, so the hour can stand past 24 until the next step.
  if (ADD_3HOUR == 1) {
    hour += 3;
    ADD_3HOUR = 0;
  }
  if (ADD_18HOUR == 1) {
    hour += 18;
    ADD_18HOUR = 0;
  }
  if (SET_HOUR == 1) {
    hour += 0.15f;
    SET_HOUR = 0;
  }
  GAME_HOUR = static_cast<int>(hour);
}

void SKY_TIME_MODULE::on_sky_update() {
  light_update_interval = SET_HOUR == 1 ? 1.0f : 6.0f;
  // By day on the snow map the map switch holds the ambient colour itself.
  ambient_update_interval = is_day() && MAP_CHANGER::CURRENT_MAP_SNOW ? 9999999.0f : 6.0f;
}

void SKY_TIME_MODULE::SET_LIGHT_SUMMER() {
  apply(day_ambient_color, kSummerLight.ambient);
  apply(sun_light_color, kSummerLight.sun);
  SET_HOUR = 1;
}

void SKY_TIME_MODULE::SET_LIGHT_SNOW() {
  apply(day_ambient_color, kSnowLight.ambient);
  apply(sun_light_color, kSnowLight.sun);
  SET_HOUR = 1;
}

void SKY_TIME_MODULE::SET_AMB() {
  light_update_interval = 1;
  ambient_update_interval = 1;
}

}  // namespace kovr
