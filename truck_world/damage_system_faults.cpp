// DAMAGE_SYSTEM's part faults, wear panel and crash roll: worn parts act on the truck, each crash damages one part.
#include <cstddef>

#include "core/game.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/audio.h"
#include "platform/class_state.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "truck_world/damage_system.h"
#include "truck_world/dvorniki.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

// Lets worn parts spoil the driving, shows the wear panel and takes the damage of a crash. Each
// pass part_faults_and_wear_panel reads the static levels, then overrides the controller's inputs,
// lamps and gear, while timers and last rolls kept in the component carry a fault from one pass to
// the next. After that come the panel and, if CRASH_ is set, a crash: DAMAGE_UI lowers one level,
// and the next pass acts on it. The table from crash_parts ties each part number to its level,
// icon and bar.
const engine::InstanceFields fault_fields = engine::InstanceFields::of<DAMAGE_SYSTEM>(
    "DAMAGE_SYSTEM", {
                         engine::member("ENGINE_r", &DAMAGE_SYSTEM::ENGINE_r),
                         engine::member("ENGINE_rnd", &DAMAGE_SYSTEM::ENGINE_rnd),
                         engine::member("GEAR_rnd", &DAMAGE_SYSTEM::GEAR_rnd),
                         engine::member("brake_rand", &DAMAGE_SYSTEM::brake_rand),
                         engine::member("brake_rand2", &DAMAGE_SYSTEM::brake_rand2),
                         engine::member("brake_r", &DAMAGE_SYSTEM::brake_r),
                         engine::member("brake_r2", &DAMAGE_SYSTEM::brake_r2),
                         engine::member("rul_rand", &DAMAGE_SYSTEM::rul_rand),
                         engine::member("rul_rand2", &DAMAGE_SYSTEM::rul_rand2),
                     });

// A part below this is broken; below kWorn it misbehaves.
constexpr float kBroken = 0.1f;
constexpr float kWorn = 0.5f;
constexpr float kCrackLevel = 0.5f, kBadCrackLevel = 0.15f;

constexpr float kStallLevel = 0.25f;
// A roll of 0..8999 stalls on 1, so at 60 passes a second a stall comes after about 150 seconds of
// throttle on average.
constexpr int kStallOdds = 9000;
constexpr float kStallSeconds = 5;
// The eighth stall brings the status to 8; the failure then lifts it to 9, which blocks both a
// second failure and further stalls.
constexpr int kFailureStalls = 8, kFailedStatus = 9;
constexpr float kFailureHold = 9999;
// Timers end below 0.1, not at zero, so a 5 second stall lasts about 4.9.
constexpr float kTimerEnd = 0.1f;

constexpr float kSlowSpeed = 5, kFastSpeed = 15;
constexpr float kWeakGasMin = 0.1f, kWeakGasMax = 0.6f;
constexpr int kSlowShiftMin = 1, kSlowShiftMax = 2;
constexpr int kGearJumpOdds = 1500, kJumpGears = 5;
constexpr int kGrabOdds = 1500, kBrakeFailOdds = 50;
constexpr float kBrakeFailSeconds = 1;
constexpr float kWeakBrakeMin = 0.1f, kWeakBrakeMax = 0.4f;
constexpr float kGrabMin = 0.5f, kGrabMax = 1.0f;
constexpr int kPullSideOdds = 500;
constexpr float kPull = 0.15f, kHardPull = 0.3f;

constexpr float kCarLevelBlink = 0.3f;
constexpr engine::Color kCarLevelIdle{0.25f, 0.25f, 0.25f, 1};
constexpr float kPanelSeconds = 4, kBrokenPanelSeconds = 1, kPanelEnd = 0.1f;

constexpr int kCrashItems = 8;  // 0 (nothing hit) and the seven parts
constexpr int kLightsBreakOdds = 4, kGuardedLightsBreakOdds = 8;
constexpr float kLightsBreakLevel = 0.11f;

using ObjectRef = engine::Ref<engine::GameObject>;


void set_interactable(const ObjectRef& o, bool on) {
  if (auto* b = component_of<engine::Button>(o)) b->interactable = on;
}

void switch_animator(const ObjectRef& o, bool on) {
  if (auto* a = component_of<engine::Animator>(o)) a->set_enabled(on);
}

void set_fill(const ObjectRef& o, float fill) {
  if (auto* image = component_of<engine::Image>(o)) image->fill_amount = fill;
}


float mean_level() {
  using D = DAMAGE_SYSTEM;
  return (D::KUZOV_LEVEL + D::RUL_LEVEL + D::BRAKE_LEVEL + D::GEAR_LEVEL + D::ENGINE_LEVEL) / 5;
}

void fill_bars(DAMAGE_SYSTEM& d) {
  for (const CrashPart& p : crash_parts()) set_fill(d.*p.bar, *p.level);
}

bool any_part_left() {
  for (const CrashPart& p : crash_parts())
    if (*p.level > 0) return true;
  return false;
}

void windscreen(DAMAGE_SYSTEM& d) {
  const float level = DAMAGE_SYSTEM::KUZOV_LEVEL;
  const bool armoured = d.KUZOV_BRONA == 1;
  // Makes the two cracked panes exclusive: 0.3 shows the first, 0.1 the second. Armoured glass
  // hides both.
  const bool bad = level < kBadCrackLevel;
  show(d.BREAK_GLAS1, !armoured && level < kCrackLevel && !bad);
  show(d.BREAK_GLAS2, !armoured && bad);
}

void headlights(DAMAGE_SYSTEM& d, VTX_CarControllerV3* car) {
  const bool dead = DAMAGE_SYSTEM::LIGHTS_LEVEL < kBroken || VTX_CarControllerV3::DESTROY_FARA == 1;
  if (dead) {
    if (car) {
      car->lowBeamHeadLightsOn = false;
      car->highBeamHeadLightsOn = false;
    }
    show(d.UP_LIGHT, false);
  }
  set_interactable(d.LIGHTS, !dead);
}

void wipers(DAMAGE_SYSTEM& d) {
  const bool dead = DAMAGE_SYSTEM::DVORN_LEVEL < kBroken;
  if (dead) Dvorniki::SWITCH = false;
  set_interactable(d.DVORNIK, !dead);
}

// Runs in the order failure, hold, roll, stall. A stall shows DAMAGED_OBJ, and the failure waits
// until that is hidden, so the eighth stall runs out first and the failure dialog opens on a later
// pass.
void engine_faults(DAMAGE_SYSTEM& d, VTX_CarControllerV3& car) {
  // Only the stall that reaches the limit starts the failure, so its dialog can be closed.
  if (d.ENGINE_DANGER_STATUS >= kFailureStalls && d.ENGINE_DANGER_STATUS < kFailedStatus &&
      !active_in_hierarchy(d.DAMAGED_OBJ)) {
    d.ENGINE_r = kFailureHold;
    d.ENGINE_DANGER_STATUS = kFailedStatus;
    show(d.ENGINE_END_UI, true);
    show(d.DAMAGED_OBJ, false);
    engine_off(car);
  }
  if (d.ENGINE_r > 0) {
    engine_off(car);
    d.ENGINE_r -= engine::delta_time();
    if (d.ENGINE_r < kTimerEnd) {
      // Without fuel or with a dead engine the stall still ends; the engine stays off for the key.
      // The roll goes too: left at 1 it would stall the engine again on its next start.
      if (DAMAGE_SYSTEM::ENGINE_LEVEL > 0 && GAME::BENZIN_CURRENT >= 1) car.engineRunning = true;
      d.ENGINE_rnd = 0;
      d.ENGINE_r = 0;
      show(d.DAMAGED_OBJ, false);
    }
  }
  if (car.engineRunning && car.gasInput > 0 && DAMAGE_SYSTEM::ENGINE_LEVEL < kStallLevel && d.ENGINE_r == 0)
    d.ENGINE_rnd = engine::random_range(0, kStallOdds);
  if (!active_in_hierarchy(d.DAMAGED_OBJ) && d.ENGINE_rnd == 1 && d.ENGINE_r == 0 && car.engineRunning &&
      d.ENGINE_DANGER_STATUS < kFailedStatus) {
    show(d.DAMAGED_OBJ, true);
    d.ENGINE_r = kStallSeconds;
    d.ENGINE_DANGER_STATUS += 1;
  }
  // A fresh random amount is taken off on each pass, so a throttle of 1.0 becomes 0.4 to 0.9.
  if (DAMAGE_SYSTEM::ENGINE_LEVEL < kWorn && car.speed > kSlowSpeed && car.gasInput > 0) {
    car.gasInput -= engine::random_range(kWeakGasMin, kWeakGasMax);
    if (DAMAGE_SYSTEM::ENGINE_LEVEL < kBroken)
      if (auto* smoke = component_of<engine::AudioSource>(d.SMOKE)) smoke->set_enabled(true);
  }
}

void gearbox(DAMAGE_SYSTEM& d, VTX_CarControllerV3& car) {
  if (DAMAGE_SYSTEM::GEAR_LEVEL >= kWorn || car.speed <= kSlowSpeed) {
    car.gearShiftingDelay = d.GEAR_SHIFT;
    return;
  }
  // The integer upper bound is excluded, hence the + 1: the delay is 1 or 2.
  car.gearShiftingDelay = static_cast<float>(engine::random_range(kSlowShiftMin, kSlowShiftMax + 1));
  if (DAMAGE_SYSTEM::GEAR_LEVEL < kBroken) {
    d.GEAR_rnd = engine::random_range(0, kGearJumpOdds);
    if (d.GEAR_rnd == 1) car.currentGear = engine::random_range(0, kJumpGears);
  }
}

void weaken_brakes(VTX_CarControllerV3& car) { car.brakeInput -= engine::random_range(kWeakBrakeMin, kWeakBrakeMax); }

// Two faults share this: brake_r2 cuts the brakes, brake_r makes them grab, and a running cut
// wins. At a speed of 15 or less neither timer moves, so a fault resumes where it stopped.
void brakes(DAMAGE_SYSTEM& d, VTX_CarControllerV3& car) {
  if (DAMAGE_SYSTEM::BRAKE_LEVEL >= kWorn || car.speed <= kFastSpeed) return;
  const float dt = engine::delta_time();
  d.brake_rand = engine::random_range(0, kGrabOdds);
  if (car.brakeInput > 0) {
    d.brake_rand2 = engine::random_range(0, kBrakeFailOdds);
    if (d.brake_rand2 == 1) d.brake_r2 = kBrakeFailSeconds;
    if (d.brake_r2 > 0) {
      car.brakeInput = 0;
      d.brake_r2 -= dt;
      if (d.brake_r2 < kTimerEnd) {
        d.brake_r2 = 0;
        weaken_brakes(car);
      }
    } else if (d.brake_r2 == 0) {
      weaken_brakes(car);
    }
  }
  if (d.brake_r > 0 && d.brake_r2 == 0) {
    car.brakeInput = 1;
    d.brake_r -= dt;
    if (d.brake_r < kTimerEnd) d.brake_r = 0;
  }
  if (d.brake_rand == 1) d.brake_r = engine::random_range(kGrabMin, kGrabMax);
  // Below 0.1 the pedal faces a second roll and a second loss: 1.0 less 0.3 and then 0.2 leaves
  // 0.5. An input already cut to 0 is skipped.
  if (DAMAGE_SYSTEM::BRAKE_LEVEL < kBroken && car.brakeInput > 0) {
    d.brake_rand2 = engine::random_range(0, kBrakeFailOdds);
    if (d.brake_rand2 == 1)
      d.brake_r2 = kBrakeFailSeconds;
    else
      weaken_brakes(car);
  }
}

void steering(DAMAGE_SYSTEM& d, VTX_CarControllerV3& car) {
  const float level = DAMAGE_SYSTEM::RUL_LEVEL;
  if (level >= kWorn || car.speed <= kFastSpeed) return;
  // Only 1 and 2 of 0..499 choose a side; any other roll keeps the current pull, so it usually
  // lasts for many passes.
  d.rul_rand2 = engine::random_range(0, kPullSideOdds);
  if (d.rul_rand2 == 1) d.rul_rand = 1;
  if (d.rul_rand2 == 2) d.rul_rand = 0;
  const float side = d.rul_rand == 1 ? -1.0f : 1.0f;
  // Added to the driver's own steering, so it can be countered: with rul_rand at 1, 0.2 becomes
  // 0.05.
  if (level > kBroken) car.steerInput += side * kPull;
  if (level < kBroken) car.steerInput += side * kHardPull;
}

void overall_icon(DAMAGE_SYSTEM& d) {
  // CAR_LEVEL is not worked out here; wear_panel refreshes it while the panel is open, so this
  // icon changes along with the panel.
  const bool failing = DAMAGE_SYSTEM::CAR_LEVEL < kCarLevelBlink;
  switch_animator(d.CAR_LEVEL_ANIMATE, failing);
  if (!failing)
    if (auto* image = component_of<engine::Image>(d.CAR_LEVEL_ANIMATE)) image->color = kCarLevelIdle;
}

// True on the panel's last frame, which ends the pass.
bool wear_panel(DAMAGE_SYSTEM& d) {
  if (d.SHOW_ALERT <= 0) return false;
  for (const CrashPart& p : crash_parts())
    if (auto* image = component_of<engine::Image>(d.*p.icon)) image->color = wear_colour(*p.level);
  DAMAGE_SYSTEM::CAR_LEVEL = mean_level();
  set_fill(d.CAR_LEVEL_IMG, DAMAGE_SYSTEM::CAR_LEVEL);
  // A hit while the panel is open is dropped, as the flag is cleared before crash() can see it.
  DAMAGE_SYSTEM::CRASH_ = false;
  show(d.CAR_LEVEL_OBJ, true);
  d.SHOW_ALERT -= engine::delta_time();
  if (d.SHOW_ALERT >= kPanelEnd) return false;
  d.SHOW_ALERT = 0;
  show(d.CAR_LEVEL_OBJ, false);
  return true;
}

void wear_panel_request(DAMAGE_SYSTEM& d) {
  if (!DAMAGE_SYSTEM::SHOW_ALERT_) return;
  d.SHOW_ALERT = kPanelSeconds;
  for (const CrashPart& p : crash_parts()) switch_animator(d.*p.icon, *p.level < kBroken);
  fill_bars(d);
  DAMAGE_SYSTEM::SHOW_ALERT_ = false;
}

void break_headlights(DAMAGE_SYSTEM& d) {
  int& fara = VTX_CarControllerV3::DESTROY_FARA;
  if (fara == 1) return;
  const bool guarded = key::UPG_ITEM[4].get() != 0;
  // A hit breaks the lamps on a roll of 1: one chance in 4, or one in 8 with the guard. A level
  // below 0.11 breaks them whatever the roll.
  const int d_roll = engine::random_range(0, guarded ? kGuardedLightsBreakOdds : kLightsBreakOdds);
  // Intact lamps read exactly 0, which is what puts their glass back.
  fara = d_roll == 1 || DAMAGE_SYSTEM::LIGHTS_LEVEL < kLightsBreakLevel ? 1 : 0;
  if (fara != 1) return;
  // DAMAGE_UI filled the bar before this call; its closing loop and fill_bars pick up the zero.
  DAMAGE_SYSTEM::LIGHTS_LEVEL = 0;
  if (!d.GLASS_BREAK_SND) return;
  play_at_camera(d.GLASS_BREAK_SND);
}

void crash(DAMAGE_SYSTEM& d) {
  if (!DAMAGE_SYSTEM::CRASH_ || GAME::ARCADE_MODE != 0) return;
  // Set before DAMAGE_UI, which cuts the time to 1 second if any part is broken.
  d.SHOW_ALERT = kPanelSeconds;
  d.select_item = engine::random_range(0, kCrashItems);
  d.DAMAGE_UI();
  DAMAGE_SYSTEM::CRASH_ = false;
}

}  // namespace

// The faults of engine, gearbox, brakes and steering need a controller and are skipped without
// one; panel and crash still run. crash() comes last, so its damage acts from the next pass.
void DAMAGE_SYSTEM::part_faults_and_wear_panel() {
  VTX_CarControllerV3* car = CAR_CONTROLLER.get();
  windscreen(*this);
  headlights(*this, car);
  wipers(*this);
  if (car) {
    engine_faults(*this, *car);
    gearbox(*this, *car);
    brakes(*this, *car);
    steering(*this, *car);
  }
  overall_icon(*this);
  if (wear_panel(*this)) return;
  wear_panel_request(*this);
  crash(*this);
}

// Expects select_item from the caller. A part already at 0 is re-rolled until the roll finds one
// with life left or gives 0, which hits nothing; then all parts below 0.1 are set to 0, which also
// catches a level that fell below zero.
void DAMAGE_SYSTEM::DAMAGE_UI() {
  const std::span<const CrashPart> parts = crash_parts();
  const int count = static_cast<int>(parts.size());
  while (select_item >= 1 && select_item <= count) {
    const CrashPart& part = parts[static_cast<std::size_t>(select_item - 1)];
    if (*part.level > 0) {
      *part.level -= engine::random_range(part.min_drop, part.max_drop);
      set_fill(this->*part.bar, *part.level);
      if (select_item == kCrashSteering) rul_rand = engine::random_range(0, 2);
      if (select_item == kCrashHeadlights) break_headlights(*this);
      break;
    }
    // With every part already broken there is nothing left to hit.
    select_item = any_part_left() ? engine::random_range(0, kCrashItems) : 0;
  }
  // Engine first, body last: the reverse of the numbering.
  for (std::size_t i = parts.size(); i-- > 0;) {
    const CrashPart& part = parts[i];
    const bool broken = *part.level < kBroken;
    switch_animator(this->*part.icon, broken);
    if (broken) {
      *part.level = 0;
      SHOW_ALERT = kBrokenPanelSeconds;
    }
  }
  // Bars are filled again because the loop above may have zeroed some levels.
  fill_bars(*this);
}

// Sets the time directly, without the refresh of bars and icon animators that SHOW_ALERT_ brings.
void DAMAGE_SYSTEM::SHOW_ALERTS() { SHOW_ALERT = kPanelSeconds; }

void DAMAGE_SYSTEM::ENGINE_EDN_OK() { show(ENGINE_END_UI, false); }

}  // namespace kovr
