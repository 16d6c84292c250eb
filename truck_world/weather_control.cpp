// WEATHER_CONTROL: its class-level fields, the shared per-frame routine, the weather draw, rain, thunder, ambience, seasons and temperature.
// The looks and the start-up are in weather_control_looks.cpp, dirt, glass and HUD in weather_control_dirt.cpp.
#include "truck_world/weather_control.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/game.h"
#include "core/scene_refs.h"
#include "core/time_scales.h"
#include "platform/class_state.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "services_garage/sleep_service.h"
#include "truck_world/hide_rain.h"
#include "truck_world/map_changer.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {

// Runs the driving scene's weather as a table of steps called from on_update, each at its own
// frame interval. WEATHER_TIMER drives the cycle: weather_countdown lowers it, and at 0
// rain_end_and_draw rolls for new weather, whose apply function sets the status, sky, HUD and
// effects. RAIN_ENABLE hands the frame to rain_running, which handles glass, sound, sprays,
// thunder and an intensity stored as the rain emitter's maximum particle count. Temperature moves
// on a slower step toward a target that depends on hour, map and WEATHER_STATUS, and the season
// functions reset the weather before swapping textures and ambience.
const engine::ClassState weather_control_state{"WEATHER_CONTROL", {
    engine::field("IN_OFFROAD", WEATHER_CONTROL::IN_OFFROAD),
    engine::field("WATER_LEVEL_", WEATHER_CONTROL::WATER_LEVEL_),
    engine::field("WEATHER_STATUS", WEATHER_CONTROL::WEATHER_STATUS),
    engine::field("CHANGE_TYPE_RUST", WEATHER_CONTROL::CHANGE_TYPE_RUST),
    engine::field("CURRENT_TEMPERATURE", WEATHER_CONTROL::CURRENT_TEMPERATURE),
}};

namespace {

using W = WEATHER_CONTROL;

const engine::InstanceFields weather_control_fields = engine::InstanceFields::of<W>(
    "WEATHER_CONTROL",
    {engine::member("WEATHER_TIMER", &W::WEATHER_TIMER), engine::member("WEATHER_RANDOM", &W::WEATHER_RANDOM),
     engine::member("WEATHER_SELECT", &W::WEATHER_SELECT), engine::member("h", &W::h),
     engine::member("after_rain", &W::after_rain), engine::member("RAIN_ENABLE", &W::RAIN_ENABLE),
     engine::member("GAS", &W::GAS), engine::member("THUNDER_RND", &W::THUNDER_RND),
     engine::member("THUNDER_active", &W::THUNDER_active), engine::member("y_terr", &W::y_terr),
     engine::member("TARGET_TEMPERATURE", &W::TARGET_TEMPERATURE), engine::member("tr", &W::tr),
     engine::member("norm_steklo_alpha", &W::norm_steklo_alpha),
     engine::member("rain_steklo_alpha", &W::rain_steklo_alpha),
     engine::member("rain_steklo_alpha2", &W::rain_steklo_alpha2),
     engine::member("dirt_steklo_alpha", &W::dirt_steklo_alpha), engine::member("DIRT_COLOR", &W::DIRT_COLOR),
     engine::member("gera_", &W::gera_), engine::member("FULL_RPIVOD", &W::FULL_RPIVOD),
     engine::member("current_skin", &W::current_skin)});

// One step of the routine: it runs on frames whose global number is divisible by `every`.
struct RoutineStep {
  // Used as a divisor, so it must not be 0.
  int every;
  void (WEATHER_CONTROL::*run)();
};

constexpr int kMaxIntensity = 500;
constexpr int kIntensityStep = 4;
constexpr int kTruckSprays = 4;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};

struct Words {
  const char* russian;
  const char* english;
};
constexpr Words kRainWords{"Дождь", "Rain"};
constexpr Words kSnowWords{"Снег", "Snow"};
constexpr Words kSnowstormWords{"Метель", "Snowstorm"};
constexpr Words kClearWords{"Ясно", "Clear"};

// The count is the global frame number, so steps with related intervals fall on the same frame:
// frame 1200 runs those of 30, 50, 120 and 400 together. Intervals are in frames, so their length
// in seconds varies with the frame rate.
bool every(int frames) { return engine::frame_count() % frames == 0; }


}  // namespace

// ---- the routine ----

void WEATHER_CONTROL::on_update() {
  // Rows run top to bottom within a frame, and the order matters. The countdown comes before
  // rain_end_and_draw, so a timer reaching 0 is acted on in the same frame; lightning comes before
  // the rain step, so a flash started there gets its bolt on the next frame.
  static constexpr RoutineStep kRoutine[] = {
      {1, &W::debug_key},
      {1, &W::late_night_ambience},
      {12000, &W::anti_dirt_wear},
      {3600, &W::temperature_tick},
      {400, &W::dirt_caps_and_rust},
      {400, &W::match_night_ambience},
      {50, &W::gear_text},
      {1, &W::windscreen_washer},
      {120, &W::hud_and_dirt},  // HUD counters, level-up, dirt build-up and washing, windscreen dirt
      {30, &W::weather_countdown},
      {30, &W::glass_and_water_warning},  // dirt and windscreen materials, water warning and drowning
      {1, &W::lightning},
      {1, &W::wipers_clear_drops},
      {1, &W::glass_dries},  // no rain: the glass dries, the dust film builds
      {1, &W::rain_or_ambience},
      {1, &W::rain_end_and_draw},
  };
  for (const RoutineStep& s : kRoutine)
    if (every(s.every)) (this->*s.run)();
}

void WEATHER_CONTROL::debug_key() {
  // Releasing the key only ends the wait: rain_end_and_draw later in this frame rolls for new
  // weather, and repeats on following frames until a roll hits.
  if (engine::get_key_up("Y")) WEATHER_TIMER = 0;
}

void WEATHER_CONTROL::late_night_ambience() {
  // Runs once: tr counts up to half a second, the ambience is set from the hour, and tr = 1 closes
  // the step for good. From then on match_night_ambience governs the object.
  if (tr >= 1) return;
  tr += engine::delta_time();
  if (tr <= 0.5f) return;
  show(NIGHT_AMBIENT_, SKY_TIME_MODULE::GAME_HOUR >= 0 && SKY_TIME_MODULE::GAME_HOUR <= 5);
  tr = 1;
}

void WEATHER_CONTROL::temperature_tick() { TEMPERATURE_CONTROL(false); }

// Rain hides NIGHT_AMBIENT, so this copy also silences NIGHT_AMBIENT_ during rain, up to 400
// frames late.
void WEATHER_CONTROL::match_night_ambience() { show(NIGHT_AMBIENT_, active_self(NIGHT_AMBIENT)); }

void WEATHER_CONTROL::weather_countdown() {
  const float dt = engine::delta_time();
  // The step runs every 30 frames but subtracts a single frame's time, so at a steady frame rate
  // the timer loses about 7/30 per second: a value of 60 lasts roughly 257 seconds, not 9.
  if (WEATHER_TIMER > 0) WEATHER_TIMER -= 7 * dt;
  if (SLEEP_SERVICE::SLP == 1) WEATHER_TIMER -= 30 * dt;
  // Snaps small and negative values to exactly 0, which the equality test in rain_end_and_draw
  // depends on.
  if (WEATHER_TIMER < 0.2f) WEATHER_TIMER = 0;
}

// ---- lightning ----

void WEATHER_CONTROL::lightning() {
  if (THUNDER_active == 1) {
    // An inactive bolt means the flash has just begun, so the place is picked once and stays put
    // while the light fades.
    if (THUNDER_BOLT && !THUNDER_BOLT->active_self()) {
      // The bolt stands on the ground where it strikes.
      const engine::Vec3 around = PLAYER ? PLAYER->transform().position() : transform().position();
      // The strike falls within 120 units of the truck on each axis, or of this object when there
      // is no truck.
      const float x = around.x + static_cast<float>(engine::random_range(-120, 120));
      const float z = around.z + static_cast<float>(engine::random_range(-120, 120));
      y_terr = engine::physics::terrain_height(x, z);
      const engine::Camera* cam = engine::main_camera();
      const float heading = cam ? cam->transform().euler_angles().y : 0.0f;
      THUNDER_BOLT->transform().set_position_and_rotation({x, y_terr + 22, z},
                                                          engine::Quat::euler(0, heading + 90, 0));
      THUNDER_BOLT->set_active(true);
    }
    engine::Light* flash = component_of<engine::Light>(THUNDER);
    // The light starts at 2 and loses 2 per second, so a flash lasts about 0.95 seconds. With no
    // light component the flash ends on this same frame.
    if (flash && flash->intensity > 0.1f) flash->intensity -= 2 * engine::delta_time();
    if (!flash || flash->intensity < 0.1f) {
      show(THUNDER_BOLT, false);
      show(THUNDER, false);
      THUNDER_active = 0;
    }
  }
  // Rain that stops mid-flash removes the bolt at once, while the light is left to fade out.
  if (RAIN_ENABLE == 0) show(THUNDER_BOLT, false);
}

// ---- rain ----

void WEATHER_CONTROL::rain_or_ambience() {
  if (RAIN_ENABLE == 1) {
    rain_running();
    return;
  }
  // In dry weather the two ambiences follow the sky; with no sky component they stay as they are.
  if (const engine::SkyBase* sky = component_of<engine::SkyBase>(SKY)) {
    show(DAY_AMBIENT, sky->is_day());
    show(NIGHT_AMBIENT, sky->is_night());
  }
}

void WEATHER_CONTROL::rain_running() {
  show(RAIN_FX, hide_RAIN::HIDE_R != 1);
  show(DAY_AMBIENT, false);
  show(NIGHT_AMBIENT, false);
  rain_sound_follows_view();
  rain_on_glass();
  // The build-up comes before thunder(), so an accumulator that passes its limit can strike in the
  // same frame.
  if (every(50)) spray_and_thunder_build_up();
  thunder();
  sprays_follow_intensity();
  intensity_ramp();
}

void WEATHER_CONTROL::rain_sound_follows_view() {
  engine::AudioSource* roof = RAIN_.get();
  if (!roof) return;
  const bool in_cab = active_self(MIRROR);
  const engine::AudioClipHandle& wanted = in_cab ? RAIN_INSIDE : RAIN_OUTSIDE;
  const engine::AudioClipHandle& other = in_cab ? RAIN_OUTSIDE : RAIN_INSIDE;
  // Swaps only when the opposite clip is loaded, so the source is not restarted each frame and a
  // clip that is neither of the two is left alone.
  if (!wanted || roof->clip != other) return;
  // Off and on again, so the new clip starts.
  roof->set_enabled(false);
  roof->clip = wanted;
  roof->set_enabled(true);
}

// Alphas stay within 0..1.
void WEATHER_CONTROL::rain_on_glass() {
  const float dt = engine::delta_time();
  // Under cover, drops and streaks fade from full to nothing in 20 seconds. In the open, streaks
  // fill in 10 seconds and drops in 9, while the dust film washes off in 15.
  if (hide_RAIN::HIDE_R == 1) {
    rain_steklo_alpha2 = std::max(0.0f, rain_steklo_alpha2 - dt / 20);
    rain_steklo_alpha = std::max(0.0f, rain_steklo_alpha - dt / 20);
    return;
  }
  if (rain_steklo_alpha2 < 1) rain_steklo_alpha2 = std::min(1.0f, rain_steklo_alpha2 + dt / 10);
  norm_steklo_alpha = std::max(0.0f, norm_steklo_alpha - dt / 15);
  if (rain_steklo_alpha < 1) rain_steklo_alpha = std::min(1.0f, rain_steklo_alpha + dt / 9);
}

void WEATHER_CONTROL::spray_and_thunder_build_up() {
  // Switches emission only; whether the spray objects are active is decided by
  // sprays_follow_intensity and sprays_off.
  const bool dry = VTX_CarControllerV3::CAR_SPEED < 11 || hide_RAIN::HIDE_R != 0 || IN_OFFROAD != 0;
  for (const auto& spray : WATER_WHEEL)
    if (auto* ps = component_of<engine::ParticleSystem>(spray)) ps->emission_enabled = !dry;
  // The roll gives whole numbers from -1 to 5, about 2 on average, so passing 90 takes around 45
  // calls, or some 2250 frames of rain.
  THUNDER_RND += engine::delta_time() + static_cast<float>(engine::random_range(-1, 6));
}

void WEATHER_CONTROL::thunder() {
  // A blocked strike keeps its accumulator, so thunder comes as soon as driving resumes or the
  // truck leaves cover.
  if (!driving_not_paused() || THUNDER_RND <= 90 || THUNDER_active == 1 ||
      hide_RAIN::HIDE_R != 0)
    return;
  show(THUNDER, true);
  if (auto* flash = component_of<engine::Light>(THUNDER)) flash->intensity = 2;
  play_at_camera(THUDNER_SND);
  THUNDER_active = 1;
  THUNDER_RND = 0;
}

void WEATHER_CONTROL::sprays_follow_intensity() {
  if (rain_intensity() <= 400) return;
  const BodySprays body = body_sprays(GAME::KUZOV_SELECT);
  // The first four sprays belong to the truck, the rest to bodies. A body with first 4 and count 2
  // adds indexes 4 and 5; a count of 0 adds none. This only turns sprays on, and sprays_off turns
  // them off.
  for (int i = 0; i < static_cast<int>(WATER_WHEEL.size()); ++i)
    if (i < kTruckSprays || (i >= body.first && i < body.first + body.count))
      show(WATER_WHEEL[static_cast<std::size_t>(i)], true);
}

// The intensity moves by one step each time the accumulator passes 1 (about every half second).
void WEATHER_CONTROL::intensity_ramp() {
  const float dt = engine::delta_time();
  const int intensity = rain_intensity();
  // GAS restarts from 0 instead of keeping the remainder, so a long frame still gives one step at
  // most.
  auto ramp = [&](int step) {
    GAS += 2 * dt;
    if (GAS <= 1) return;
    GAS = 0;
    set_intensity(intensity + step);
  };
  engine::AudioSource* sound = SSR.get();
  // The last 10 units of the timer are the fade-out. Starting from 0, intensity moves in fours and
  // so lands exactly on 500 and on 0; a full climb is 125 steps, a little over a minute.
  if (WEATHER_TIMER < 10) {
    if (intensity >= 1) ramp(-kIntensityStep);
    if (sound && sound->volume > 0) sound->volume = std::max(0.0f, sound->volume - dt / 20);
  } else {
    if (sound && sound->volume < 1) sound->volume = std::min(1.0f, sound->volume + dt / 20);
    if (intensity <= kMaxIntensity - 1) ramp(kIntensityStep);
  }
}

// ---- the weather draw ----

void WEATHER_CONTROL::rain_end_and_draw() {
  // Low intensity alone is not enough, since new rain also starts near 0; its timer of 50 or more
  // keeps it from being ended at once.
  if (rain_intensity() <= 49 && WEATHER_TIMER < 3 && RAIN_ENABLE == 1) {
    RAIN_ENABLE = 0;
    show(RAIN_FX, false);
    set_intensity(0);
    sprays_off();
    // Keeps the timer at 0 in case the roll below misses, so the next frame tries again.
    WEATHER_TIMER = 0;
    draw_weather();
  } else if (WEATHER_TIMER == 0) {
    draw_weather();
  }
}

void WEATHER_CONTROL::draw_weather() {
  // The clearing happens before the roll, so snow stops as soon as its timer runs out, even if no
  // new weather is drawn yet.
  sprays_off();
  show(SNOW_FX, false);
  show(SNOW_FX2, false);
  // A hit is 1 in 50 per frame, or 1 in 10 while SLP is not 0. A miss leaves the timer at 0, so
  // the roll repeats next frame.
  WEATHER_RANDOM = SLEEP_SERVICE::SLP != 0 ? engine::random_range(0, 10) : engine::random_range(0, 50);
  if (WEATHER_RANDOM != 1) return;
  WEATHER_TIMER = static_cast<float>(engine::random_range(40, 60));
  // The upper bound is excluded: after precipitation the draw is 0..3, which rules out 4, the
  // precipitation value, twice running.
  WEATHER_SELECT = after_rain ? engine::random_range(0, 4) : engine::random_range(0, 5);
  // Overrides the line above, after_rain included: the draw becomes 2..4, so one in three is
  // precipitation.
  if (GAME::RAIN_ == 2) WEATHER_SELECT = engine::random_range(2, 5);
  // Precipitation must survive a second draw here. Coming from dry weather that is 1/5 for the
  // first 4, 1/2 for h = 0 and 1/5 for another 4, or 1 in 50.
  if (GAME::RAIN_ == 0 && WEATHER_SELECT == 4) {
    h = engine::random_range(0, 2);
    WEATHER_SELECT = h == 1 ? engine::random_range(0, 4) : engine::random_range(0, 5);
  }
  // weather_look accepts only 0..3, so 4 has to be split off here; the map decides between snow
  // and rain.
  if (WEATHER_SELECT != 4)
    apply_weather(weather_look(WEATHER_SELECT));
  else if (MAP_CHANGER::CURRENT_MAP_SNOW)
    apply_snow();
  else
    apply_rain();
}

// Keeps the timer set by draw_weather, unlike rain and snow, which set their own. Intensity and
// volume drop to 0 at once, without the fade-out.
void WEATHER_CONTROL::apply_weather(const WeatherLook& look) {
  after_rain = false;
  set_sun_flare(LENS);
  show(RAIN_GLS1, false);
  show(RAIN_GLS2, false);
  WEATHER_STATUS = look.status;
  show_weather(this->*look.icon, look.russian, look.english);
  RAIN_ENABLE = 0;
  set_sky(engine::SkyWeather::Clear, look.clouds);
  set_intensity(0);
  set_rain_volume(0);
  show(RAIN_FX, false);
}

void WEATHER_CONTROL::apply_rain() {
  after_rain = true;
  set_sun_flare(LENS_);
  show(AIR_BALLONS, false);
  WEATHER_TIMER = static_cast<float>(engine::random_range(50, 60));
  show(RAIN_GLS1, true);
  show(RAIN_GLS2, true);
  WEATHER_STATUS = "RAIN";
  show_weather(RAIN_IMG, kRainWords.russian, kRainWords.english);
  show(RAIN_FX, true);
  // Intensity and volume are not set here; intensity_ramp raises them from their present values,
  // so the rain builds up gradually.
  RAIN_ENABLE = 1;
  set_sky(engine::SkyWeather::Storm, engine::CloudCover::Few);
}

void WEATHER_CONTROL::apply_snow() {
  const int roll = engine::random_range(0, 4);
  after_rain = true;
  set_sun_flare(LENS_);
  show(AIR_BALLONS, false);
  WEATHER_TIMER = static_cast<float>(engine::random_range(50, 60));
  WEATHER_STATUS = "SNOW";
  // One roll in four is a storm. It changes the effect and the HUD words, but the status stays
  // "SNOW", so target_temperature treats both alike.
  const bool storm = roll == 1;
  const Words& words = storm ? kSnowstormWords : kSnowWords;
  show(storm ? SNOW_FX2 : SNOW_FX, true);
  show_weather(SNOW_IMG, words.russian, words.english);
  set_sky(engine::SkyWeather::Clear, engine::CloudCover::Few);
}

// ---- start and seasons ----

void WEATHER_CONTROL::start_weather() {
  WEATHER_STATUS = "CLOUDS";
  set_intensity(0);
  set_rain_volume(0);
  show(RAIN_FX, false);
  // The first draw waits for this timer, 30 to 49 units, about two to three and a half minutes at
  // a steady frame rate.
  WEATHER_TIMER = static_cast<float>(engine::random_range(30, 50));
  WEATHER_SELECT = 0;
  RAIN_ENABLE = 0;
  set_sky(engine::SkyWeather::Clear, engine::CloudCover::Few);
  set_sun_flare(LENS);
  show_weather(CLEAR_IMG, kClearWords.russian, kClearWords.english);
}

void WEATHER_CONTROL::CHANGE_TO_SNOW() {
  clear_weather();
  set_up_season(season_look(true));
}

void WEATHER_CONTROL::CHANGE_TO_SUMMER() {
  clear_weather();
  set_up_season(season_look(false));
}

void WEATHER_CONTROL::clear_weather() {
  WEATHER_STATUS = "CLEAR";
  set_intensity(0);
  set_rain_volume(0);
  show(RAIN_FX, false);
  show(SNOW_FX, false);
  WEATHER_TIMER = static_cast<float>(engine::random_range(30, 50));
  WEATHER_SELECT = 0;
  // Stops rain_running, whose ramp would otherwise raise the intensity again from 0.
  RAIN_ENABLE = 0;
  show_weather(CLEAR_IMG, kClearWords.russian, kClearWords.english);
  set_sky(engine::SkyWeather::Clear, engine::CloudCover::Few);
}

void WEATHER_CONTROL::set_up_season(const SeasonLook& season) {
  if (auto* night = component_of<engine::AudioSource>(NIGHT_AMBIENT)) {
    // The source is switched off and on around the change so that the new clip starts.
    night->set_enabled(false);
    night->clip = this->*season.night_clip;
    night->volume = season.night_volume;
    night->set_enabled(true);
  }
  if (auto* day = component_of<engine::AudioSource>(DAY_AMBIENT)) day->set_enabled(season.day_source_enabled);
  // The season holds pointers to members, so `this->*` fetches this component's own texture names.
  // The pairs keep addresses instead of copies, and a material that is absent is skipped.
  const std::pair<engine::Material*, const std::string*> textures[] = {
      {STEKLO_NORM.get(), &(this->*season.steklo)},
      {DIRT_MAT_WHEEL.get(), &(this->*season.wheel)},
      {DIRT_MAT_KOVR.get(), &(this->*season.kovr)},
      {DIRT_MAT_KUZOV.get(), &(this->*season.kuzov)},
  };
  for (const auto& [material, texture] : textures)
    if (material) material->set_main_texture(*texture);
}

// ---- temperature ----

void WEATHER_CONTROL::TEMPERATURE_CONTROL(bool START) {
  const bool snow = MAP_CHANGER::CURRENT_MAP_SNOW;
  const int band = temperature_band(SKY_TIME_MODULE::GAME_HOUR);
  // Hour 0 has no band: the target stays as it was, and START does not set a current value either,
  // but the step below still runs.
  if (band >= 0) {
    if (START) {
      const TemperatureRange& start = start_temperature(snow, band);
      CURRENT_TEMPERATURE = engine::random_range(start.first, start.second);
    }
    // A status without a row on this map gives null, and the previous target is kept.
    if (const TemperatureRange* target = target_temperature(snow, WEATHER_STATUS, band))
      TARGET_TEMPERATURE = engine::random_range(target->first, target->second);
  }
  if (CURRENT_TEMPERATURE < TARGET_TEMPERATURE) CURRENT_TEMPERATURE += engine::random_range(1, 3);
  // Steps are 1 or 2 degrees, so the line above can overshoot by one and this one then pulls back:
  // from 9 toward 10, +2 gives 11, and the result is 10 or 9.
  if (CURRENT_TEMPERATURE > TARGET_TEMPERATURE) CURRENT_TEMPERATURE -= engine::random_range(1, 3);
  write_temperature();
}

void WEATHER_CONTROL::write_temperature() {
  auto* text = component_of<engine::Text>(TEMPER_TEXT);
  if (!text) return;
  const int t = CURRENT_TEMPERATURE;
  if (MAP_CHANGER::CURRENT_MAP_SNOW) {
    text->text = std::to_string(t);
    text->color = t <= -26 ? kYellow : kWhite;
  } else {
    // A value carried over from the snow map reads "-5", not "+-5".
    // Built in place: GCC 12 at -O3 sees an overlap in "+" + string that is not there.
    text->text = std::to_string(t);
    // Zero also takes the sign and reads "+0".
    if (t >= 0) text->text.insert(text->text.begin(), '+');
    text->color = t >= 27 ? kYellow : kWhite;
  }
}

// ---- small setters ----

int WEATHER_CONTROL::rain_intensity() const {
  const engine::ParticleSystem* rain = Em1.get();
  // Without an emitter the intensity reads 0 and set_intensity has no effect, so sprays stay off
  // and rain ends once its timer falls below 3.
  return rain ? rain->max_particles : 0;
}

void WEATHER_CONTROL::set_intensity(int value) {
  if (auto* rain = Em1.get()) rain->max_particles = value;
}

void WEATHER_CONTROL::set_rain_volume(float volume) {
  if (auto* sound = SSR.get()) sound->volume = volume;
}

void WEATHER_CONTROL::sprays_off() {
  for (const auto& spray : WATER_WHEEL) show(spray, false);
}

void WEATHER_CONTROL::show_weather(const std::string& icon, const char* russian, const char* english) {
  if (auto* image = component_of<engine::Image>(IMAGE_UI)) image->sprite = icon;
  if (auto* text = component_of<engine::Text>(WEATHER_TEXT))
    text->text = GAME::LANGUAGE == "RUSSIAN" ? russian : english;
}

void WEATHER_CONTROL::set_sky(engine::SkyWeather mode, engine::CloudCover clouds) {
  if (auto* sky = component_of<engine::SkyBase>(SKY)) {
    sky->weather = mode;
    sky->clouds = clouds;
  }
}

void WEATHER_CONTROL::set_sun_flare(const std::string& flare) {
  if (auto* sun = component_of<engine::Light>(SUN_LIGHT)) sun->flare = flare;
}

}  // namespace kovr
