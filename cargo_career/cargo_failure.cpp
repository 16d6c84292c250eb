// The failure of a cargo job: the slow motion, the sound, the window and its penalty, the close.
#include "cargo_career/cargo_failure.h"

#include <algorithm>
#include <string>

#include "cargo_career/cargo_manager.h"
#include "cargo_career/cargo_mode.h"
#include "cargo_career/cargo_types.h"
#include "core/game.h"
#include "core/saturating.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/time_scales.h"
#include "platform/camera_effects.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "services_garage/panel_text.h"
#include "truck_world/weather_control.h"

namespace kovr {

// Plays out a lost job and books its penalty. CARGO_MODE::failure_sequence is called repeatedly
// and advances falied_timer; once that passes 1 it ends the job, raises CHARGE_DUE and shows the
// regular or the mafia window. Showing the window runs CARGO_FALIED::on_enable, which fills the
// texts and takes the money, so the flag and the contract values must be in place before it. The
// two close handlers share close_failure, which restores the driving state and clears the bonuses.
const engine::ClassState cargo_falied_state{"CARGO_FALIED", {
    engine::field("CHARGE_DUE", CARGO_FALIED::CHARGE_DUE),
}};

namespace {

constexpr float kSlowMotion = 0.2f;
constexpr float kTruckMass = 5000;
constexpr int kTopEloquence = 3;
constexpr int kEngineDrowned = 2;
// Rust is a 0..1 overlay: a failure ages the body as a delivery does.
constexpr float kRustStep = 0.2f;

// The window is Russian whatever the language.
std::string russian_roubles(int amount) { return std::to_string(amount) + " Руб"; }

void set_saturation(const engine::Ref<engine::GameObject>& camera, bool on) {
  enable(component_of<engine::HueSaturationEffect>(camera), on);
}

}  // namespace

// Integer division drops the remainder: a value of 10001 costs 5000 below eloquence 3 and 2500
// from 3 upwards.
int cargo_failure_charge(int value, int eloquence) { return eloquence < kTopEloquence ? value / 2 : value / 4; }

// Uses the same eloquence threshold as cargo_failure_charge, so the percentage in the text matches
// the money taken; change both together. The view points at string literals and stays valid.
std::string_view cargo_failure_text(bool mafia, int eloquence) {
  const bool top = eloquence >= kTopEloquence;
  if (mafia)
    return top ? "Ты потерял очень важный и дорогой нам груз, мы доставим его сами, но 25% от стоимости груза с тебя!"
               : "Ты потерял очень важный и дорогой нам груз, мы доставим его сами, но 50% от стоимости груза с тебя!";
  return top ? "В связи с этим событием, вам необходимо выплатить неустойку в размере 25% от стоимости груза"
             : "В связи с этим событием, вам необходимо выплатить неустойку в размере 50% от стоимости груза";
}

void CARGO_FALIED::on_enable() {
  if (!CHARGE_DUE) return;
  CHARGE_DUE = false;
  REPORT_ACHIEVEMENT(AchievementRole::CargoLost);
  const int charge = cargo_failure_charge(CARGO_MODE::MONEY, GAME::PLAYER_XP_ELOQ);
  set_text(GRUZ_COST, russian_roubles(CARGO_MODE::MONEY));
  // Shows the balance as it was before the penalty, because the subtraction comes further down.
  set_text(MY_MONEY, russian_roubles(GAME::PLAYER_MONEY));
  set_text(ITOG, "-" + russian_roubles(charge));
  set_text(info, cargo_failure_text(CARGO_MODE::MAFIA_CARGO_, GAME::PLAYER_XP_ELOQ));
  // The charge is widened before it is negated and the sum is held to the int range. The balance
  // may go below zero: 1000 less 5000 leaves -4000.
  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(charge));
  GAME::KUZOV_SELECT = 0;
  CARGO_MANAGER::GENERATE = 1;
}

void CARGO_MODE::failure_sequence() {
  show(STRELKA, false);
  show(STRELKA_, false);
  show(STRELKA_2, false);
  engine::set_time_scale(kSlowMotion);
  // The timer grows at twice delta_time, so the sound waits for about 0.15 s of it and the window
  // for about 0.5 s. falied_sound keeps the sound to one play until the window is closed.
  if (falied_timer > 0.3f && !falied_sound) {
    play_at_camera(FALIED_SND);
    falied_sound = true;
  }
  set_saturation(cc_saturation, true);
  falied_timer += 2 * engine::delta_time();
  if (falied_timer <= 1) return;
  engine::set_time_scale(kPausedTimeScale);
  show(UI_DANGER2, false);
  if (auto* body = component_of<engine::Rigidbody>(PLAYER)) body->set_mass(kTruckMass);
  GAME::BLUR_UI = true;
  PICKUP_GRUZ = static_cast<int>(JobEvent::JobEnded);
  GAME::CARGO_MODE = 0;
  for (engine::GameObject* o : engine::find_all_with_tag("FINISH_CARGO")) engine::destroy(o);
  CARGO_FALIED::CHARGE_DUE = true;
  // MAFIA_CARGO_ picks the window here and the text inside on_enable, so it can be cleared only
  // after this call.
  show(MAFIA_CARGO_ ? CARGO_FALIED_UI_MAFIA : CARGO_FALIED_UI, true);
  MAFIA_CARGO_ = false;
  if (auto* car = component_of<engine::VehicleController>(PLAYER)) engine_off(*car);
  if (auto* brake = component_of<engine::Image>(BRAKE_BUTTON)) brake->set_enabled(false);
  show(UI_CANVAS, false);
  falied_timer = 0;
}

void CARGO_MODE::close_failure(const engine::Ref<engine::GameObject>& window) {
  // One failure in ten adds rust, and the level is capped at 1: 0.9 becomes 1.0, not 1.1.
  if (engine::random_range(0, 10) == 1 && GAME::RUST_LEVEL < 1) GAME::RUST_LEVEL = std::min(1.0f, GAME::RUST_LEVEL + kRustStep);
  set_saturation(cc_saturation, false);
  falied_timer = 0;
  // Lets the next failure play its sound again.
  falied_sound = false;
  engine::set_time_scale(kDrivingTimeScale);
  CARGO_MANAGER::GENERATE = 1;
  CARGO_MANAGER::SELECT_GRUZ = 0;
  CARGO_BONUS_SPEED = 0;
  CARGO_BONUS_HEIGHT = 0;
  CARGO_BONUS_DANGER = 0;
  CARGO_BONUS_XRUPK = 0;
  show(UI_DANGER2, false);
  GAME::BLUR_UI = false;
  GAME::SAVE_GAME = true;
  show(window, false);
  if (WEATHER_CONTROL::WATER_LEVEL_ != kEngineDrowned) show(ENGINE_RUN, true);
}

void CARGO_MODE::CLOSE_FALIED_UI() { close_failure(CARGO_FALIED_UI); }
void CARGO_MODE::CLOSE_FALIED_UI_MAFIA() { close_failure(CARGO_FALIED_UI_MAFIA); }

}  // namespace kovr
