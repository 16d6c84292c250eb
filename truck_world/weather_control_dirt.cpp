// WEATHER_CONTROL's dirt, glass and HUD duties: dirt build-up and washing, the windscreen films, the water warning and the drowned engine, the HUD counters and the level-up.
//
// They run in the slots of the shared routine (weather_control.cpp); a step
// that runs on every Nth frame uses that one frame's time, as the weather does.
#include <algorithm>
#include <string>

#include "cargo_career/cargo_mode.h"
#include "cargo_career/skills.h"
#include "core/game.h"
#include "core/report_achievement.h"
#include "core/saturating.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "services_garage/wash_service.h"
#include "truck_world/dirt_zone.h"
#include "truck_world/dvorniki.h"
#include "truck_world/map_changer.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/vtx_mobile_buttons.h"
#include "truck_world/water_control.h"
#include "truck_world/water_control1.h"
#include "truck_world/water_control2.h"
#include "truck_world/water_zone.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

using W = WEATHER_CONTROL;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kPointsWaiting{0, 1, 0, 1};
constexpr engine::Color kNoPoints{1, 1, 1, 0.2f};
constexpr float kGlassDirtGrey = 0.35f;

// Progress just above 0.99 already counts as full, so a sum that float steps leave slightly short
// of 1 still brings the level.
constexpr float kLevelUpXp = 0.99f;
constexpr float kSleepRed = 0.35f;
constexpr int kFuelRed = 50;
constexpr float kDoubleTank = 350, kSingleTank = 175;

constexpr int kMudSpeed = 5;       // km/h, CAR_SPEED above it churns mud
constexpr int kOffroadSpeed = 10;  // km/h, above it off-road dust builds
constexpr float kStartDust = 0.2f;

// Dirt rates per second of the frame's time, for cab, wheels, cargo body, tanker.
struct DirtRates {
  // The rates meet one frame's time per 120 frames, hence their size: at 60 fps, mud at 45 adds 45
  // / 60 = 0.75 to the cab on each pass.
  float cab, wheels, kuzov, tanker;
};
constexpr DirtRates kMudDirt{45, 50, 45, 45};
constexpr DirtRates kDeepWaterWash{5, 10, 5, 5};
constexpr DirtRates kOffroadDirt{4, 6, 3, 3};
constexpr float kRainWash = 1.5f;
constexpr float kOffroadRainCab = 2;

// Same order as the DirtRates fields. The pointers let the cap and the rain treat all four levels
// in one loop.
float* dirt_levels[] = {&GAME::KOVR_DIRT_ALPHA, &GAME::WHEELS_DIRT_ALPHA, &GAME::KUZOV_DIRT_ALPHA,
                        &GAME::TANKER_DIRT_ALPHA};

// Each water controller keeps its own flag, so any one of them is enough.
bool in_deep_water() { return WATER_CONTROL::IN_WATER || WATER_CONTROL1::IN_WATER1 || WATER_CONTROL2::IN_WATER2; }
bool russian() { return GAME::LANGUAGE == "RUSSIAN"; }

// Rises while below 1; a level that passes 1 is brought back by the 400th-frame cap.
void rise(float& level, float by) {
  if (level < 1) level += by;
}
// Falls while above 0 and stops there: a level below 0 would only delay the next build-up.
void fall(float& level, float by) {
  if (level > 0) level = std::max(0.0f, level - by);
}

// Writes the whole colour, white plus alpha. The grey of STEKLO_DIRT is therefore put back by the
// next glass_and_water_warning.
void set_alpha(const std::shared_ptr<engine::Material>& m, float alpha) {
  if (m) m->set_main_color({1, 1, 1, alpha});
}

void set_text(const engine::Ref<engine::GameObject>& o, std::string text) {
  if (auto* t = component_of<engine::Text>(o)) t->text = std::move(text);
}

engine::Image* image(const engine::Ref<engine::GameObject>& o) { return component_of<engine::Image>(o); }

}  // namespace

// ---- slow steps ----

void WEATHER_CONTROL::anti_dirt_wear() {
  // The protection must end at exactly 0, because mud_and_water_dirt tests it with == 0. A last
  // step from 0.2 to -0.1 is lifted to 0 here; left negative, it would return early from then on
  // and keep mud off the body for good.
  if (GAME::ANTI_DIRT <= 0) return;
  GAME::ANTI_DIRT -= 20 * engine::delta_time();
  if (GAME::ANTI_DIRT < 0.1f) GAME::ANTI_DIRT = 0;
}

void WEATHER_CONTROL::dirt_caps_and_rust() {
  for (float* level : dirt_levels) *level = std::min(*level, 1.0f);
  // The flag is a request and is cleared once served, since NEW_RUST_TYPE draws a pattern and
  // saves the settings on each call.
  if (CHANGE_TYPE_RUST) {
    NEW_RUST_TYPE();
    CHANGE_TYPE_RUST = false;
  }
}

void WEATHER_CONTROL::gear_text() {
  const auto* car = component_of<engine::VehicleController>(PLAYER);
  if (!car) return;
  // currentGear counts from 0, so gear 0 shows as "1". In reverse the text is "R" while gera_
  // still holds the number.
  gera_ = car->currentGear + 1;
  set_text(GEAR, car->direction == -1 ? "R" : std::to_string(gera_));
}

// Needs the fluid playing and the wipers' SWITCH off. The show calls come before the early return,
// so the jets are also hidden once washing stops.
void WEATHER_CONTROL::windscreen_washer() {
  const bool washing = VTX_MobileButtons::FLUID_PLAY != 0 && !Dvorniki::SWITCH;
  show(WATER_FLUID, washing);
  show(WATER_FLUID2, washing);
  if (!washing) return;
  show(RAIN_GLS2, true);
  // The fluid lays a full film of drops, which wipers_clear_drops takes off once SWITCH is on.
  rain_steklo_alpha = 1;
  set_alpha(STEKLO_RAIN, 1);
  // Dust fades by 1/7 per second of frame time, so the starting 0.2 needs 1.4 s. Mud on the glass
  // goes at once, and its material follows in glass_and_water_warning.
  fall(norm_steklo_alpha, engine::delta_time() / 7);
  dirt_steklo_alpha = 0;
  set_alpha(STEKLO_NORM, norm_steklo_alpha);
}

// ---- every 120th frame ----

void WEATHER_CONTROL::hud_and_dirt() {
  if (GAME::ARCADE_MODE == 0)
    if (auto* marker = image(PLAYER_XP2)) marker->color = GAME::XP_POINTS >= 1 ? kPointsWaiting : kNoPoints;
  // The texts are written before level_up, so a level gained in this pass appears in them only
  // when hud_texts runs again.
  hud_texts();
  level_up();
  hud_bars();
  mud_and_water_dirt();
}

void WEATHER_CONTROL::hud_texts() {
  const bool ru = russian();
  if (auto* bar = image(PLAYER_XP)) bar->fill_amount = GAME::PLAYER_XP;
  set_text(PLAYER_XP_TEXT, std::to_string(GAME::PLAYER_LEVEL) + (ru ? " ур." : " Lv."));
  set_text(PLAYER_MONEY, std::to_string(GAME::PLAYER_MONEY) + (ru ? " Руб" : " Rub"));
  set_text(PLAYER_BENZIN, std::to_string(GAME::BENZIN_CURRENT) + (ru ? " л" : " L"));
  const int hour = SKY_TIME_MODULE::GAME_HOUR;
  const char* suffix = hour < 12 ? (ru ? ":00 ДП" : ":00 AM") : (ru ? ":00 ПП" : ":00 PM");
  set_text(TIME_TEXT, std::to_string(hour) + suffix);
}

// Progress past the level's end carries into the next level.
void WEATHER_CONTROL::level_up() {
  // One call gives at most one level: progress of 2.3 leaves 1.3, and the next pass takes the
  // second level.
  if (GAME::PLAYER_XP <= kLevelUpXp) return;
  GAME::PLAYER_LEVEL = saturating_add(GAME::PLAYER_LEVEL, 1);
  // A level taken at 0.995 would leave -0.005, so the rest is held at 0.
  GAME::PLAYER_XP = std::max(0.0f, GAME::PLAYER_XP - 1);
  // The level was raised above, so reaching kLastLevelWithPoint itself still earns a point and
  // levels beyond it earn none.
  if (GAME::PLAYER_LEVEL <= kLastLevelWithPoint) GAME::XP_POINTS += 1;
  if (GAME::ARCADE_MODE == 0) show(XP_WINDOW_UP, true);
  GAME::SAVE_GAME = true;
}

void WEATHER_CONTROL::hud_bars() {
  if (auto* money = component_of<engine::Text>(PLAYER_MONEY)) money->color = GAME::PLAYER_MONEY < 0 ? kRed : kWhite;
  if (auto* sleep = image(SLEEP_IMG)) {
    sleep->fill_amount = GAME::SLEEP;
    sleep->color = GAME::SLEEP < kSleepRed ? kRed : kWhite;
  }
  if (auto* fuel = image(BENZIN_IMG)) {
    fuel->color = GAME::BENZIN_CURRENT < kFuelRed ? kRed : kWhite;
    // The bar is a share of the fitted tank: 175 fills a single tank and half of a double one. The
    // red limit is an amount, not a share, so it is 50 with either tank.
    fuel->fill_amount = static_cast<float>(GAME::BENZIN_CURRENT) / (GAME::BENZIN_DOUBLEBAK == 1 ? kDoubleTank : kSingleTank);
  }
}

// The steps act on the same levels in turn: wipers, mud, deep water, rain, off-road dust. Deep
// water comes after mud so that it has the last word on the glass.
void WEATHER_CONTROL::mud_and_water_dirt() {
  const float dt = engine::delta_time();
  const int speed = VTX_CarControllerV3::CAR_SPEED;
  // At 60 fps this takes 0.67 to 1.33 off in a pass. It runs before the mud step, so driving
  // through mud dirties the glass again in the same pass.
  if (Dvorniki::SWITCH) fall(dirt_steklo_alpha, dt * engine::random_range(40.0f, 80.0f));

  if (DIRT_ZONE::GRAZZ && speed > kMudSpeed) {
    rise(dirt_steklo_alpha, dt * engine::random_range(40.0f, 60.0f));
    // DIRT_COLOR is the brightness of the dirt, and mud darkens it to about 0.5. Off-road dust can
    // push it slightly past 1, and then it restarts one step below 1. At 60 fps the step is 0.167:
    // 1, 0.83, 0.67, 0.5.
    if (DIRT_COLOR > 1)
      DIRT_COLOR = 1 - 10 * dt;
    else if (DIRT_COLOR > 0.5f)
      DIRT_COLOR -= 10 * dt;
    // The protection holds mud off the body only. The glass and the dirt colour above change
    // regardless, and the off-road dust below does not ask for it.
    if (GAME::ANTI_DIRT == 0) {
      rise(GAME::KOVR_DIRT_ALPHA, kMudDirt.cab * dt);
      rise(GAME::WHEELS_DIRT_ALPHA, kMudDirt.wheels * dt);
      rise(GAME::KUZOV_DIRT_ALPHA, kMudDirt.kuzov * dt);
      rise(GAME::TANKER_DIRT_ALPHA, kMudDirt.tanker * dt);
    }
  } else {
    // Also taken when the truck stands in mud or creeps at 5 km/h or less.
    fall(dirt_steklo_alpha, 10 * dt);
  }

  // Water covers the glass in drops and removes mud and dust from it at once, while the body is
  // washed step by step, the wheels twice as fast as the rest.
  if (in_deep_water()) {
    show(RAIN_GLS2, true);
    rain_steklo_alpha = 1;
    norm_steklo_alpha = 0;
    dirt_steklo_alpha = 0;
    set_alpha(STEKLO_NORM, 0);
    set_alpha(STEKLO_DIRT, 0);
    fall(GAME::KOVR_DIRT_ALPHA, kDeepWaterWash.cab * dt);
    fall(GAME::WHEELS_DIRT_ALPHA, kDeepWaterWash.wheels * dt);
    fall(GAME::KUZOV_DIRT_ALPHA, kDeepWaterWash.kuzov * dt);
    fall(GAME::TANKER_DIRT_ALPHA, kDeepWaterWash.tanker * dt);
  }

  if (RAIN_ENABLE == 1) {
    fall(dirt_steklo_alpha, kRainWash * dt);
    // At 60 fps this is 0.025 a pass, so a full level needs 40 passes, or 80 seconds of rain.
    for (float* level : dirt_levels) fall(*level, kRainWash * dt);
  }

  // Mud and dust exclude each other through GRAZZ. In rain the cab gains 4 + 2 here and loses 1.5
  // above, a net 4.5 per second of frame time; the cargo body nets 3 - 1.5 = 1.5.
  if (!DIRT_ZONE::GRAZZ && IN_OFFROAD == 1 && speed > kOffroadSpeed) {
    if (DIRT_COLOR < 1) DIRT_COLOR += 2 * dt;
    rise(GAME::KOVR_DIRT_ALPHA, (kOffroadDirt.cab + (RAIN_ENABLE == 1 ? kOffroadRainCab : 0)) * dt);
    rise(GAME::WHEELS_DIRT_ALPHA, kOffroadDirt.wheels * dt);
    rise(GAME::KUZOV_DIRT_ALPHA, kOffroadDirt.kuzov * dt);
    rise(GAME::TANKER_DIRT_ALPHA, kOffroadDirt.tanker * dt);
    // Road dust on the glass builds more slowly on a snow map and stops near 0.9.
    if (norm_steklo_alpha < 0.9f) norm_steklo_alpha += dt / (MAP_CHANGER::CURRENT_MAP_SNOW ? 7 : 3);
  }
}

// ---- every 30th frame ----

void WEATHER_CONTROL::dirt_materials() {
  // All four materials share one brightness, and each level is used as the alpha of its own part.
  const float c = DIRT_COLOR;
  auto tint = [c](const std::shared_ptr<engine::Material>& m, float level) {
    if (m) m->set_main_color({c, c, c, level});
  };
  tint(DIRT_MAT_KUZOV, GAME::KUZOV_DIRT_ALPHA);
  tint(DIRT_MAT_KOVR, GAME::KOVR_DIRT_ALPHA);
  tint(DIRT_MAT_WHEEL, GAME::WHEELS_DIRT_ALPHA);
  tint(DIRT_MAT_TANKER, GAME::TANKER_DIRT_ALPHA);
}

void WEATHER_CONTROL::glass_and_water_warning() {
  if (STEKLO_DIRT) STEKLO_DIRT->set_main_color({kGlassDirtGrey, kGlassDirtGrey, kGlassDirtGrey, dirt_steklo_alpha});
  dirt_materials();
  // Level 1 shows the warning, 0 and -1 hide it, and 2 is left to drowned_engine below.
  if (WATER_LEVEL_ != 2) show(WAT_LEVEL_UI, WATER_LEVEL_ == 1);
  // Comes after the line above to overrule it: no warning while the drowned panel is up or the
  // engine is off.
  if (active_self(WAT_LEVEL_UI2) || !truck_engine_running(PLAYER)) show(WAT_LEVEL_UI, false);
  drowned_engine();
  if (rain_steklo_alpha > 0) {
    set_alpha(STEKLO_RAIN, rain_steklo_alpha);
    // The film is switched off only between 0 and 0.1. Drying takes 0.1 a second, so at 60 fps
    // that lasts about 60 frames, or two of these passes; much faster drying could jump over it.
    if (rain_steklo_alpha < 0.1f && WEATHER_STATUS != "RAIN") show(RAIN_GLS2, false);
  }
  // During a wash STEKLO_NORM is left alone, so this step does not overwrite an alpha set
  // meanwhile.
  if (WASH_SERVICE::V_WASH == 0) set_alpha(STEKLO_NORM, norm_steklo_alpha);
  if (rain_steklo_alpha2 > 0) set_alpha(STEKLO_RAIN2, rain_steklo_alpha2);
}

// Handled once: -1 stays until the truck is on dry land or rescued.
void WEATHER_CONTROL::drowned_engine() {
  if (WATER_LEVEL_ != 2) return;
  REPORT_ACHIEVEMENT(AchievementRole::EngineDrowned);
  // An engine that is still starting is killed too, or it could come to life under water.
  if (auto* car = component_of<engine::VehicleController>(PLAYER); car && (car->engineRunning || car->engineStarting))
    car->KillEngine();
  if (GAME::CARGO_MODE == 1) CARGO_MODE::CARGO_PERCENT = 0;
  show(WAT_LEVEL_UI, false);
  show(WAT_LEVEL_UI2, true);
  WATER_LEVEL_ = -1;
}

// ---- every frame ----

void WEATHER_CONTROL::wipers_clear_drops() {
  // Wiping from 1 down to 0.35 takes 0.65 s. The thin rest is left to glass_dries, which works
  // only when it is not raining.
  if (!Dvorniki::SWITCH || rain_steklo_alpha <= 0.35f) return;
  rain_steklo_alpha -= engine::delta_time();
  set_alpha(STEKLO_RAIN, rain_steklo_alpha);
}

void WEATHER_CONTROL::glass_dries() {
  if (RAIN_ENABLE != 0) return;
  const float dt = engine::delta_time();
  // Runs every frame, so these rates are true seconds: a full film dries in 10 s. Only the numbers
  // change here; glass_and_water_warning carries them to the materials.
  fall(rain_steklo_alpha, dt / 10);
  fall(rain_steklo_alpha2, dt / 10);
  // Dust gathers only on the move and very slowly: from 0.2 to 1 takes 400 s above 10 km/h.
  if (norm_steklo_alpha < 1 && VTX_CarControllerV3::CAR_SPEED > kOffroadSpeed) norm_steklo_alpha += dt / 500;
}

// ---- start-up and the wash ----

void WEATHER_CONTROL::start_dirt_and_glass() {
  show(RAIN_GLS1, false);
  show(RAIN_GLS2, false);
  dirt_steklo_alpha = 0;
  rain_steklo_alpha2 = 0;
  rain_steklo_alpha = 0;
  norm_steklo_alpha = kStartDust;
  // The materials are set along with the numbers, because glass_and_water_warning skips a rain
  // film whose alpha is 0 and would leave an old one visible.
  set_alpha(STEKLO_RAIN, 0);
  set_alpha(STEKLO_NORM, kStartDust);
  set_alpha(STEKLO_RAIN2, 0);
  set_alpha(STEKLO_DIRT, 0);
}

void WEATHER_CONTROL::AFTER_WASH() {
  norm_steklo_alpha = 0;
  set_alpha(STEKLO_NORM, 0);
  // The levels come from the stored keys, so the washed values must be stored before this call.
  // The tanker's level is not touched, and the body materials follow at the next dirt_materials.
  GAME::KOVR_DIRT_ALPHA = key::KOVR_MAIN_DIRT.get();
  GAME::WHEELS_DIRT_ALPHA = key::KOVR_WHEEL_DIRT.get();
  GAME::KUZOV_DIRT_ALPHA = key::KOVR_KUZOV_DIRT.get();
}

}  // namespace kovr
