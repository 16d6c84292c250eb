// MISSION_MANAGER's class-level fields with their process-start values; the scheduler's steps.
#include "story_police_events/mission_manager.h"

#include <string>

#include "cargo_career/base_service.h"
#include "cargo_career/passenger_service.h"
#include "challenge_modes/racing_track_control.h"
#include "core/game.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "core/time_scales.h"
#include "platform/camera_effects.h"
#include "platform/class_state.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "services_garage/benzin_service.h"
#include "services_garage/cto_service.h"
#include "services_garage/mafia_service_.h"
#include "services_garage/sleep_service.h"
#include "story_police_events/dps_patrul.h"
#include "story_police_events/dps_service_.h"
#include "story_police_events/mission_control.h"
#include "story_police_events/story_screen.h"
#include "truck_world/damage_system.h"
#include "truck_world/map_changer.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {

const engine::ClassState mission_manager_state{"MISSION_MANAGER", {
    engine::field("IN_MISSION", MISSION_MANAGER::IN_MISSION),
    engine::field("COMPLETE", MISSION_MANAGER::COMPLETE),
    engine::field("CURRENT_ZADANIE", MISSION_MANAGER::CURRENT_ZADANIE),
    engine::field("BONUS_MONEY", MISSION_MANAGER::BONUS_MONEY),
    engine::field("BONUS_XP", MISSION_MANAGER::BONUS_XP),
    engine::field("REWARD_DUE", MISSION_MANAGER::REWARD_DUE),
}};

const engine::InstanceFields mission_manager_fields = engine::InstanceFields::of<MISSION_MANAGER>(
    "MISSION_MANAGER", {engine::member("ZADANINE_TIMER", &MISSION_MANAGER::ZADANINE_TIMER),
                        engine::member("ZAD_STAD", &MISSION_MANAGER::ZAD_STAD)});

namespace {

constexpr std::array<float, MISSION_MANAGER::kTasks> kCallTimerStart = {
    9.9f, -4,  -10, -15, -10, -20, -15, -20, -20, -10, -15,  // 0..10
    -20,  -15, -20, -25, -20, -15, -20, -20, -15, -20,       // 11..20
    -20,  -15, -20, -20, -20, -20, -20, -25, -20, -25,       // 21..30
};

constexpr int kTickFrames = 100;
constexpr float kTimerDue = 10;
constexpr float kTimerRate = 6;         // per second of game time, gathered on ticks
constexpr float kSnowMapHold = -30;
constexpr float kUnfitHold = -99;
constexpr float kCancelHold = -20;
constexpr int kFuelNeeded = 100;        // litres
constexpr float kWearNeeded = 0.5f;     // mean wear level
constexpr float kWearBarGreen = 0.49f;
constexpr float kPhoneBlur = 5;
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};

// The driver is at a service point or in a dialog there.
bool at_a_point() {
  return BENZIN_SERVICE::V_ZAPRAVKE != 0 || SLEEP_SERVICE::V_STOYANKE != 0 || CTO_SERVICE::V_CTO != 0 ||
         BASE_SERVICE::V_BASE != 0 || DPS_SERVICE_::V_DPS != 0 || MAFIA_SERVICE_::V_MAFIA != 0 ||
         PASSENGER_SERVICE::V_PASSENGER != 0;
}

void set_bar(const engine::Ref<engine::GameObject>& o, float fill, const engine::Color& colour) {
  if (auto* image = component_of<engine::Image>(o)) {
    image->fill_amount = fill;
    image->color = colour;
  }
}

}  // namespace

float call_timer_start(int task) {
  return task >= 0 && task < MISSION_MANAGER::kTasks ? kCallTimerStart[static_cast<std::size_t>(task)] : 0;
}

engine::GameObject* MISSION_MANAGER::task_object() const {
  if (CURRENT_ZADANIE < 0 || CURRENT_ZADANIE >= kTasks) {
    engine::log_error("No story task " + std::to_string(CURRENT_ZADANIE));
    return nullptr;
  }
  return ZADANIE_OBJ[static_cast<std::size_t>(CURRENT_ZADANIE)].get();
}

MISSION_CONTROL* MISSION_MANAGER::task_control() const {
  engine::GameObject* o = task_object();
  return o ? o->get_component<MISSION_CONTROL>() : nullptr;
}

// ---- the start step ----

void MISSION_MANAGER::on_start() {
  IN_MISSION = false;
  for (int k = 0; k < kTasks; ++k) ZAD[static_cast<std::size_t>(k)] = key::ZADANIE_[k].get();
  ZAD_STAD = key::ZADANIE_STADION.get();
  int chosen = -1;
  if (ZAD[0] == 0) {
    chosen = 0;
  } else if (ZAD[1] == 0) {
    chosen = 1;
  } else if (ZAD[1] == 1 && ZAD[2] == 0) {
    chosen = 2;
  } else {
    for (int k = 3; k < kTasks && chosen < 0; ++k)
      if (ZAD[static_cast<std::size_t>(k)] == 0) chosen = k;
  }
  if (chosen < 0) return;  // the campaign is done: the choice stays as it was
  CURRENT_ZADANIE = chosen;
  ZADANINE_TIMER = kCallTimerStart[static_cast<std::size_t>(chosen)];
  // A count left from an earlier photo task would end the new one's first step at once.
  if (chosen == 18 || chosen == 25) MISSION_CONTROL::PHOTO_CEHCKPOINTS = 0;
  if (chosen == 19) MISSION_CONTROL::DESTROYED_CARS = 0;
}

// ---- every frame ----

void MISSION_MANAGER::on_update() {
  if (MAP_CHANGER::CURRENT_MAP_SNOW) ZADANINE_TIMER = kSnowMapHold;
  stadium_news();
  // After the last task the scheduler rests for the rest of the scene; this frame still runs.
  if (ZAD[30] == 1) set_enabled(false);
  if (active_self(podgotovka_UI)) preparation_screen();
  if (engine::frame_count() % kTickFrames == 0) tick();
}

void MISSION_MANAGER::stadium_news() {
  if (ZAD[1] != 1 || ZAD_STAD != 0 || GAME::BLUR_UI || !driving_not_paused()) return;
  auto* car = component_of<VTX_CarControllerV3>(PLAYER);
  if (!car || !car->engineRunning || at_a_point() || GAME::CARGO_MODE != 0 || PASSENGER_SERVICE::PASSENGER_PICKUP ||
      RACING_TRACK_CONTROL::START_NOW)
    return;
  show(STADION_NEWS, true);
  key::ZADANIE_STADION.set(1);
  ZAD_STAD = 1;
  set_image_on(BRAKE_BUTTON, false);
  set_story_blur(BLUR, kPhoneBlur);
  GAME::BLUR_UI = true;
  show(ENGINE_START, false);
  show(UI_CANVAS, false);
  show(UI_CANVAS2, false);
  show(PHONE_UI, true);
}

void MISSION_MANAGER::preparation_screen() {
  const int capacity = GAME::BENZIN_DOUBLEBAK == 1 ? 350 : 175;
  set_bar(podgotovka_UI_BENZIN, static_cast<float>(GAME::BENZIN_CURRENT) / static_cast<float>(capacity),
          GAME::BENZIN_CURRENT < kFuelNeeded ? kRed : kGreen);
  set_bar(podgotovka_UI_CAR, DAMAGE_SYSTEM::CAR_LEVEL, DAMAGE_SYSTEM::CAR_LEVEL > kWearBarGreen ? kGreen : kRed);
  auto* car = component_of<VTX_CarControllerV3>(PLAYER);
  const bool fit = GAME::BENZIN_CURRENT > kFuelNeeded && DAMAGE_SYSTEM::CAR_LEVEL > kWearNeeded;
  // No call on the snow map, as everywhere else there.
  if (!fit || !car || !car->engineRunning || at_a_point() || GAME::CARGO_MODE != 0 ||
      PASSENGER_SERVICE::PASSENGER_PICKUP || MAP_CHANGER::CURRENT_MAP_SNOW)
    return;
  if (IN_MISSION) {
    // The screen stood over a task already under way: only the screen goes, so
    // a completion that task raised meanwhile is kept for the next tick.
    show(podgotovka_UI, false);
    return;
  }
  start_task();
}

void MISSION_MANAGER::tick() {
  if (GAME::CARGO_MODE == 0 && driving_not_paused() && !GAME::BLUR_UI && !DPS_PATRUL::CHASE && !IN_MISSION &&
      !PASSENGER_SERVICE::PASSENGER_PICKUP && !RACING_TRACK_CONTROL::START_NOW)
    ZADANINE_TIMER += kTimerRate * engine::delta_time();
  if (!IN_MISSION && ZADANINE_TIMER > kTimerDue) {
    // The first task comes whatever the truck is like; the check below still runs.
    if (ZAD[0] == 0) start_task();
    if (DAMAGE_SYSTEM::CAR_LEVEL < kWearNeeded) {
      show_preparation();
    } else if (GAME::BENZIN_CURRENT >= kFuelNeeded) {
      start_task();
      if (key::ZADANIE_[0].get() == 1) show(BUSY, true);
    } else {
      show_preparation();
    }
  }
  if (COMPLETE) {
    if (engine::GameObject* task = task_object()) task->set_active(false);
    IN_MISSION = false;
    show(BUSY, false);
    show(COMPLETE_UI, true);
    GAME::SAVE_GAME = true;
    on_start();
    COMPLETE = false;
  }
}

void MISSION_MANAGER::show_preparation() {
  show(podgotovka_UI, true);
  ZADANINE_TIMER = kUnfitHold;
}

void MISSION_MANAGER::start_task() {
  show(podgotovka_UI, false);
  if (engine::GameObject* task = task_object()) task->set_active(true);
  IN_MISSION = true;
  COMPLETE = false;
  ZADANINE_TIMER = 0;
}

// ---- cancel and the panels' buttons ----

void MISSION_MANAGER::CANCEL() {
  const bool running = IN_MISSION;
  if (engine::GameObject* task = task_object()) {
    // Whatever the attempt left in the world would carry into the next one.
    if (running)
      if (auto* control = task->get_component<MISSION_CONTROL>()) control->abort_attempt();
    task->set_active(false);
  }
  IN_MISSION = false;
  COMPLETE = false;
  ZADANINE_TIMER = kCancelHold;
  set_story_blur(BLUR, 0);
  GAME::BLUR_UI = false;
  show(BUSY, false);
  show(ENGINE_START, true);
  show(UI_CANVAS2, true);
  show(PHONE_UI, false);
}

void MISSION_MANAGER::CLOSE_STADION_NEWS() {
  show(STADION_NEWS, false);
  show(PHONE_UI, false);
  GAME::BLUR_UI = false;
  set_story_blur(BLUR, 0);
  // The news comes only while the engine runs, so the driving screen comes back whole.
  show(UI_CANVAS, true);
  show(UI_CANVAS2, true);
  set_image_on(BRAKE_BUTTON, true);
}

void MISSION_MANAGER::CLOSE_BUSY() { show(BUSY, false); }

}  // namespace kovr
