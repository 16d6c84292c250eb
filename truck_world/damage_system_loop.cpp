// DAMAGE_SYSTEM's driving loop: dialogs, micro-sleep, cruise control, the fatigue pulse, fuel, fatigue, warnings and the odometer.
//
// The per-frame pass, in this order:
//   1. tutorial pop-up timer          8. micro-sleep
//   2. ignition panel upkeep          9. every 5000th frame: driver-status promotion
//   3. location hints                10. warning suppression under modal panels
//   4. engine start from the gamepad 11. cruise control
//   5. overturn dialog               12. fatigue pulse
//   6. empty-tank brake hold         13. every 50th frame: barrier hint, fuel, fatigue, warnings, odometer
//   7. rescue-dialog engine hold     14. part faults, wear panel and crash roll
// The periodic block adds that one frame's time, so its pace per second does
// not depend on the frame rate.
#include <algorithm>
#include <cmath>

#include "cargo_career/base_service.h"
#include "cargo_career/cargo_mode.h"
#include "core/game.h"
#include "core/saturating.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/time_scales.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/sequence.h"
#include "platform/ui.h"
#include "services_garage/barrier_control.h"
#include "services_garage/benzin_service.h"
#include "services_garage/cto_service.h"
#include "services_garage/sleep_service.h"
#include "story_police_events/dps_service_.h"
#include "truck_world/damage_system.h"
#include "truck_world/damage_system_ui.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

using truck_ui::set_image_on;

// A rate applied in the periodic block runs 50 times slower than its number suggests: one second
// of accumulated frame time takes about 50 seconds of driving at a steady frame rate.
constexpr std::int64_t kPeriodicFrames = 50;
constexpr std::int64_t kStatusFrames = 5000;

// Micro-sleep: 1 chance in kDeepSleepOdds per frame below the alertness and above the speed.
constexpr float kDeepSleepAlertness = 0.1f;
constexpr int kDeepSleepSpeed = 35;
// At 60 frames per second this averages one micro-sleep in about 62 seconds of driving while both
// conditions hold.
constexpr int kDeepSleepOdds = 3700;
constexpr int kDeepSleepMinSeconds = 4, kDeepSleepMaxSeconds = 5;
constexpr int kDeepSleepMinTurn = -3, kDeepSleepMaxTurn = 2;
constexpr float kDeepSleepEnd = 0.1f;

constexpr float kCruiseGas = 0.8f;
constexpr engine::Color kCruiseOn{0.2f, 0.7f, 0.2f, 1};
constexpr engine::Color kCruiseOff{0.8f, 0.8f, 0.8f, 1};

// Fatigue pulse: alertness it starts below, fade rate, pause between pulses.
constexpr float kPulseAlertness = 0.25f;
constexpr float kPulseDeepAlertness = 0.15f;
constexpr float kPulseFade = 0.5f;
constexpr float kPulseAlphaFloor = 0.02f;
constexpr float kPulseDelayFloor = 0.1f;
constexpr float kPulseHoldDeep = 4, kPulseHold = 3;
constexpr float kPulseStart = 3;
// The pulse clock restarts at one of these and climbs to kPulseStart, which puts 53 to 103 seconds
// between pulse starts. A pulse lasts under 12 seconds, so one is over before the next begins.
constexpr int kPulsePauseMin = -100, kPulsePauseMax = -50;
constexpr float kPulseDeepAlphaMin = 0.8f, kPulseDeepAlphaMax = 1.0f;
constexpr float kPulseAlphaMin = 0.5f, kPulseAlphaMax = 0.6f;

// Applied to both the gas and the steering, so their product is divided by 625: full gas with a
// steering input of 1 adds 0.0016 in a pass.
constexpr float kSteerFatigueDivisor = 25;
// From full alertness of 1 it takes 67 steps to reach 0.
constexpr float kAlertnessStep = 0.015f;

// Warnings: rise rate, fall rate while shown, hide threshold, restart values.
constexpr int kLowFuelLitres = 39;
constexpr float kSleepWarningAlertness = 0.3f;
constexpr float kWarningRise = 2, kWarningFall = 9;
constexpr float kWarningShow = 1, kWarningHide = 0.1f;
// From -12 the fuel counter needs 13 / 2 = 6.5 seconds of accumulated time to pass kWarningShow,
// about 325 seconds of driving. The sleep counter, from -14, needs about 375.
constexpr float kFuelWarningRestart = -12, kSleepWarningRestart = -14;

constexpr float kBarrierIdleSpeed = 1;

// Odometer: km per accumulator pass is speed / kOdometerDivisor per second of km/h.
constexpr float kOdometerDivisor = 20;
constexpr int kKmPerBonus = 20;
constexpr float kKmBonusXp = 0.1f;
constexpr int kOdometerWrap = 10000;
constexpr float kXpPopupSeconds = 3;

constexpr engine::Color kWhite{1, 1, 1, 1};

void set_colour(const engine::Ref<engine::GameObject>& o, const engine::Color& c) {
  if (auto* image = component_of<engine::Image>(o)) image->color = c;
}

}  // namespace

// Later steps override earlier ones. During a micro-sleep with cruise control on and the truck
// below CC_SPEED, cruise_control replaces the full gas with 0.8.
void DAMAGE_SYSTEM::on_update() {
  tutorial_popup_timer();
  ignition_panel_upkeep();
  location_hints();
  gamepad_engine_start();
  overturn_dialog();
  empty_tank_hold();
  rescue_dialog_hold();
  micro_sleep();
  // A multiple of 5000 is also a multiple of 50, so both periodic steps fall on this frame.
  // Promotion goes first, and a kilometre added by the odometer in the same frame counts at the
  // next check.
  if (engine::frame_count() % kStatusFrames == 0) driver_status_promotion();
  warning_suppression();
  cruise_control();
  fatigue_pulse();
  if (engine::frame_count() % kPeriodicFrames == 0) periodic_block();
  part_faults_and_wear_panel();
}

// ---- dialogs ----

void DAMAGE_SYSTEM::overturn_dialog() {
  // TURNTRUCK is 1 while the dialog is due. TURNRTUCK_EDN_OK moves it to 2, which keeps the dialog
  // from reopening, and begin_engine_start puts it back to 0.
  if (TURNTRUCK != 1) return;
  // Reported every frame until acknowledged; the wrapper drops repeats of a slot already reached.
  REPORT_ACHIEVEMENT(AchievementRole::TruckOverturned);
  show(TURBTRUCK_END_UI, true);
}

// The brake is written again each frame for as long as the dialog is up, so closing the dialog is
// what ends the hold.
void DAMAGE_SYSTEM::empty_tank_hold() {
  if (VTX_CarControllerV3* car = CAR_CONTROLLER.get(); car && active_in_hierarchy(BENZ_END_UI)) car->brakeInput = 1;
}

void DAMAGE_SYSTEM::rescue_dialog_hold() {
  if (!active_in_hierarchy(_911_UI)) return;
  if (VTX_CarControllerV3* car = CAR_CONTROLLER.get()) engine_off(*car);
  // The wipers (DVORN) and lights are left out of the average. With four parts at 1 and one at 0.5
  // the result is 0.9. Recomputing each frame keeps the bar in step with levels that change while
  // the dialog is open.
  CAR_LEVEL = (KUZOV_LEVEL + RUL_LEVEL + BRAKE_LEVEL + GEAR_LEVEL + ENGINE_LEVEL) / 5;
  if (auto* image = component_of<engine::Image>(CAR_LEVEL_IMG)) image->fill_amount = CAR_LEVEL;
}

void DAMAGE_SYSTEM::BENZ_EDN_OK() { show(BENZ_END_UI, false); }

void DAMAGE_SYSTEM::TURNRTUCK_EDN_OK() {
  show(TURBTRUCK_END_UI, false);
  TURNTRUCK = 2;
  if (VTX_CarControllerV3* car = CAR_CONTROLLER.get()) engine_off(*car);
}

// ---- micro-sleep ----

void DAMAGE_SYSTEM::micro_sleep() {
  // DEEP_SLEEP blocks a second roll during an episode, while ds_timer alone decides how long the
  // episode runs.
  if (!DEEP_SLEEP && GAME::SLEEP < kDeepSleepAlertness && VTX_CarControllerV3::CAR_SPEED > kDeepSleepSpeed) {
    ds_rnd = static_cast<float>(engine::random_range(0, kDeepSleepOdds));
    // The roll is a whole number below 3700, which a float holds exactly, so the equality test is
    // reliable.
    if (ds_rnd == 1) {
      DEEP_SLEEP = true;
      ds_timer = static_cast<float>(engine::random_range(kDeepSleepMinSeconds, kDeepSleepMaxSeconds + 1));
      ds_turn = engine::random_range(kDeepSleepMinTurn, kDeepSleepMaxTurn + 1);
      play_at_camera(SLEEP_SND2);
    }
  }
  if (ds_timer <= 0) return;
  show(SLEEP_SPR3, true);
  if (auto* animator = component_of<engine::Animator>(SLEEP_SPR3)) {
    animator->set_enabled(false);
    animator->set_enabled(true);
  }
  set_image_on(BRAKE_BUTON, false);
  show(UI_CANVAS, false);
  if (VTX_CarControllerV3* car = CAR_CONTROLLER.get()) {
    car->gasInput = 1;
    car->steerInput = static_cast<float>(ds_turn);
  }
  ds_timer -= engine::delta_time();
  if (ds_timer < kDeepSleepEnd) end_micro_sleep();
}

// Both the timer and the flag must be cleared: the first stops the gas and steering override, the
// second lets a new episode be rolled and the sleep warning appear again.
void DAMAGE_SYSTEM::end_micro_sleep() {
  show(UI_CANVAS, true);
  set_image_on(BRAKE_BUTON, true);
  ds_timer = 0;
  DEEP_SLEEP = false;
  show(SLEEP_SPR3, false);
}

// ---- warnings, cruise control, fatigue pulse ----

void DAMAGE_SYSTEM::warning_suppression() {
  // Zeroing the counters every frame also keeps periodic_block from raising a warning behind the
  // panel, since one pass adds far less than kWarningShow. After the panel closes they climb from
  // 0, not from the longer restart values.
  if (!GAME::BLUR_UI && !active_in_hierarchy(XP_WINDOW) && !active_in_hierarchy(_911_UI)) return;
  show(BENZ_UI, false);
  show(SLEEP_UI, false);
  BENZ_UI_TIME = 0;
  SLEEP_UI_TIME = 0;
}

void DAMAGE_SYSTEM::CC_ENABLE_() { CC_ENABLE = !CC_ENABLE; }

// Adds gas below CC_SPEED and never brakes; at or above that speed the gas input is left as it
// was. The button is coloured each frame, so CC_ENABLE_ has just the flag to flip.
void DAMAGE_SYSTEM::cruise_control() {
  if (VTX_CarControllerV3* car = CAR_CONTROLLER.get(); car && CC_ENABLE && car->speed < CC_SPEED)
    car->gasInput = kCruiseGas;
  set_colour(CC, CC_ENABLE ? kCruiseOn : kCruiseOff);
}

void DAMAGE_SYSTEM::show_pulse_colour(float alpha) {
  set_colour(SLEEP_SPR, {kWhite.r, kWhite.g, kWhite.b, alpha});
  set_colour(SLEEP_SPR2, {kWhite.r, kWhite.g, kWhite.b, alpha});
}

// A pulse rises while SLEEP_GO is 1, holds while sleep_delay runs, then fades. The clock sleep_
// keeps counting through all three phases and starts the next pulse.
void DAMAGE_SYSTEM::fatigue_pulse() {
  if (GAME::BLUR_UI || GAME::SLEEP >= kPulseAlertness) {
    // Clearing the clock to 0, not to a long pause, means the first pulse comes about 3 seconds
    // after fatigue sets in or the blur ends.
    sleep_ = 0;
    SLEEP_GO = 0;
    sleep_alpha = 0;
    show_pulse_colour(0);
    show(SLEEP_OBJ, false);
    return;
  }
  const float dt = engine::delta_time();
  if (sleep_alpha > 0) show_pulse_colour(sleep_alpha);
  if (SLEEP_GO == 0 && sleep_alpha > 0 && sleep_delay == 0) {
    sleep_alpha -= kPulseFade * dt;
    if (sleep_alpha < kPulseAlphaFloor) {
      sleep_alpha = 0;
      show(SLEEP_OBJ, false);
    }
  }
  if (sleep_delay > 0) {
    sleep_delay -= kPulseFade * dt;
    if (sleep_delay < kPulseDelayFloor) sleep_delay = 0;
  }
  if (SLEEP_GO == 1 && sleep_alpha < max_alpha) {
    sleep_alpha += kPulseFade * dt;
    // Stops within 0.02 of the peak. SLEEP_GO and sleep_delay change together, so the fade can't
    // begin until the hold has run out.
    if (sleep_alpha > max_alpha - kPulseAlphaFloor) {
      SLEEP_GO = 0;
      sleep_delay = GAME::SLEEP < kPulseDeepAlertness ? kPulseHoldDeep : kPulseHold;
    }
  }
  sleep_ += dt;
  if (sleep_ > kPulseStart) {
    sleep_ = static_cast<float>(engine::random_range(kPulsePauseMin, kPulsePauseMax + 1));
    sleep_alpha = 0;
    SLEEP_GO = 1;
    max_alpha = GAME::SLEEP <= kPulseDeepAlertness ? engine::random_range(kPulseDeepAlphaMin, kPulseDeepAlphaMax)
                                                   : engine::random_range(kPulseAlphaMin, kPulseAlphaMax);
    show_pulse_colour(0);
    show(SLEEP_OBJ, true);
    play_at_camera(SLEEP_SND);
  }
}

// ---- every 50th frame ----

void DAMAGE_SYSTEM::periodic_block() {
  barrier_hint();
  if (VTX_CarControllerV3* car = CAR_CONTROLLER.get()) {
    // With the engine off, fuel, fatigue and both warning counters stand still.
    if (car->engineRunning) {
      fuel_and_fatigue(*car);
      fuel_warnings();
      sleep_warnings();
      // Must follow the warning passes, because it takes back a warning they may have just shown
      // while the truck is at the pump or an engine-off panel is open.
      if (BENZIN_SERVICE::V_ZAPRAVKE == 1 || active_in_hierarchy(ENGINE_OFF_UI) ||
          active_in_hierarchy(ENGINE_OFF_UI2)) {
        show(BENZ_UI, false);
        BENZ_UI_TIME = 0;
      }
      if (SLEEP_SERVICE::V_STOYANKE == 1 || active_in_hierarchy(ENGINE_OFF_UI) ||
          active_in_hierarchy(ENGINE_OFF_UI2)) {
        show(SLEEP_UI, false);
        SLEEP_UI_TIME = 0;
      }
      if (GAME::BENZIN_CURRENT <= 0) {
        GAME::BENZIN_CURRENT = 0;
        engine_off(*car);
        show(BENZ_END_UI, true);
      }
    } else {
      show(UP_LIGHT, false);
    }
  }
  odometer();
}

void DAMAGE_SYSTEM::barrier_hint() {
  // When one of these conditions fails the message is just hidden. BARRIER_ keeps its 1, so the
  // hint can return once the condition clears.
  const bool may_show = BARRIER_CONTROL::BARRIER_ == 1 && DPS_SERVICE_::DPS_SEARCH_TIME == 0 && !GAME::BLUR_UI &&
                        driving_not_paused() && CTO_SERVICE::V_CTO == 0 &&
                        BASE_SERVICE::V_BASE == 0 && SLEEP_SERVICE::V_STOYANKE == 0;
  if (!may_show) {
    show(BARRIER_MSG, false);
    return;
  }
  const VTX_CarControllerV3* car = CAR_CONTROLLER.get();
  const bool idling = car && car->speed < kBarrierIdleSpeed && car->gasInput == 0 && car->brakeInput == 0 &&
                      car->engineRunning;
  if (idling) {
    show(BARRIER_MSG, true);
  } else {
    // Driving on, or touching gas or brake, uses the request up: the hint stays away until
    // BARRIER_ is set to 1 again.
    BARRIER_CONTROL::BARRIER_ = 0;
    show(BARRIER_MSG, false);
  }
}

void DAMAGE_SYSTEM::fuel_and_fatigue(VTX_CarControllerV3& car) {
  const float dt = engine::delta_time();
  // The gamepad's throttle, in the pedal's range as the controller reads the same axis.
  if (GAME::JOYSTICK_ENABLE == 1) car.gasInput = std::clamp(engine::get_axis("GAS_JOYSTICK"), 0.0f, 1.0f);
  // Working the wheel tires the driver whichever way it is turned.
  sleep_float += std::fabs(car.gasInput / kSteerFatigueDivisor * car.steerInput / kSteerFatigueDivisor);
  // At full gas and a factor of 1, one litre lasts about 50 seconds of driving.
  benzin_float += dt * car.gasInput * fuel_factor(GAME::PLAYER_XP_ECO, PRISADKA_ != 0);
  sleep_float += dt * stamina_factor(GAME::PLAYER_XP_STAMINA);
  // Arcade mode spends neither fuel nor alertness. The accumulators still grow, but leaving the
  // mode costs one unit of each at most, since they reset to 0 when spent.
  if (GAME::ARCADE_MODE == 1) return;
  if (sleep_float > 1) {
    GAME::SLEEP = std::max(GAME::SLEEP - kAlertnessStep, 0.0f);
    sleep_float = 0;
  }
  if (benzin_float > 1) {
    if (GAME::CARGO_MODE == 1) CARGO_MODE::ROAD_FUEL += 1;
    GAME::BENZIN_CURRENT = std::max(GAME::BENZIN_CURRENT - 1, 0);
    UPDATE_BENZIN_UI();
    benzin_float = 0;
  }
}

// While shown, the counter falls by 9 and rises by 2 in the same pass, a net 7. Going from 1 to
// 0.1 takes about 0.13 seconds of accumulated time, or some 6 seconds on screen.
void DAMAGE_SYSTEM::fuel_warnings() {
  const float dt = engine::delta_time();
  if (active_in_hierarchy(BENZ_UI) && BENZ_UI_TIME > 0) {
    BENZ_UI_TIME -= kWarningFall * dt;
    // The two warnings don't share the screen for long: each hides when it finds the other active,
    // so the one that appeared later stays.
    if (active_in_hierarchy(SLEEP_UI) || active_in_hierarchy(XP_WINDOW) || BENZ_UI_TIME < kWarningHide) {
      show(BENZ_UI, false);
      BENZ_UI_TIME = kFuelWarningRestart;
    }
  }
  if (GAME::BENZIN_CURRENT <= kLowFuelLitres && !active_in_hierarchy(BENZ_END_UI)) {
    BENZ_UI_TIME += kWarningRise * dt;
    if (BENZ_UI_TIME > kWarningShow && GAME::BENZIN_CURRENT >= 1) show(BENZ_UI, true);
  }
}

void DAMAGE_SYSTEM::sleep_warnings() {
  const float dt = engine::delta_time();
  if (active_in_hierarchy(SLEEP_UI) && SLEEP_UI_TIME > 0) {
    SLEEP_UI_TIME -= kWarningFall * dt;
    if (active_in_hierarchy(BENZ_UI) || active_in_hierarchy(XP_WINDOW) || SLEEP_UI_TIME < kWarningHide) {
      show(SLEEP_UI, false);
      SLEEP_UI_TIME = kSleepWarningRestart;
    }
  }
  // Unlike the fuel counter, this one doesn't rise while its warning is shown, so it falls at the
  // full 9 and the warning lasts about 5 seconds.
  if (!GAME::BLUR_UI && GAME::SLEEP < kSleepWarningAlertness && !active_in_hierarchy(SLEEP_UI)) {
    SLEEP_UI_TIME += kWarningRise * dt;
    if (SLEEP_UI_TIME > kWarningShow && !DEEP_SLEEP) show(SLEEP_UI, true);
  }
}

void DAMAGE_SYSTEM::odometer() {
  const VTX_CarControllerV3* car = CAR_CONTROLLER.get();
  if (!car || car->speed <= 0) return;
  // At 60 km/h a pass adds 3 times the frame time, so a kilometre is counted about every 17
  // seconds of driving.
  kilometr += engine::delta_time() * car->speed / kOdometerDivisor;
  if (kilometr <= 1) return;
  // The excess over 1 is dropped, so a pass counts one kilometre at most.
  kilometr = 0;
  GAME::KILOMETER_ALL = saturating_add(GAME::KILOMETER_ALL, 1);
  // Kilometres under cargo go to PROBEG and leave km_xp where it was. The free-driving bonus
  // resumes from that count afterwards.
  if (GAME::CARGO_MODE == 1) {
    CARGO_MODE::PROBEG = saturating_add(CARGO_MODE::PROBEG, 1);
  } else if (++km_xp >= kKmPerBonus) {
    show(XP_FREE_UP, true);
    engine::invoke_after(*this, kXpPopupSeconds, [popup = XP_FREE_UP] { show(popup, false); });
    GAME::PLAYER_XP += kKmBonusXp;
    km_xp = 0;
  }
  // Like the dial, the total rolls over to 0 after 9999 km.
  if (GAME::KILOMETER_ALL >= kOdometerWrap) GAME::KILOMETER_ALL = 0;
  show_odometer();
}

}  // namespace kovr
