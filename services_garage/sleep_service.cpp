// SLEEP_SERVICE: the rest panel, resting step by step with the clock moving on, the finish and the cancel.
#include "services_garage/sleep_service.h"

#include <cmath>
#include <string>

#include "cargo_career/passenger_service.h"
#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "platform/audio.h"
#include "platform/class_state.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "services_garage/panel_text.h"
#include "story_police_events/dps_patrul.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_camera.h"

namespace kovr {

const engine::ClassState sleep_service_state{"SLEEP_SERVICE", {
    engine::field("V_STOYANKE", SLEEP_SERVICE::V_STOYANKE),
    engine::field("SLP", SLEEP_SERVICE::SLP),
}};

namespace {

const engine::InstanceFields sleep_service_fields = engine::InstanceFields::of<SLEEP_SERVICE>(
    "SLEEP_SERVICE",
    {engine::member("SLEEP_COST_", &SLEEP_SERVICE::SLEEP_COST_), engine::member("SLEEP", &SLEEP_SERVICE::SLEEP),
     engine::member("SLEEP_NOW", &SLEEP_SERVICE::SLEEP_NOW), engine::member("cost_rnd", &SLEEP_SERVICE::cost_rnd),
     engine::member("yy", &SLEEP_SERVICE::yy)});

constexpr int kPriceMin = 6, kPriceEnd = 20;            // 6..19 when the stop is made
constexpr int kRerollMin = 5, kRerollEnd = 15;          // 5..14 after a re-roll
constexpr int kRerollDraws = 5;                         // a new price with chance 1 in 5 per departure
// Whole-number division: prices 5..9 cost 1 a step, 10..14 cost 2 and 15..19 cost 3.
constexpr int kStepShare = 5;                           // a step costs the price / 5
constexpr float kStepsPerSecond = 4;
constexpr float kStep = 0.01f;
constexpr float kTurnPerSecond = 5;                     // degrees of the resting view
constexpr float kCancelPitch = -2;

constexpr Greetings kGreetings{
    {"Доброе утро! Место отдыха в вашем распоряжении!", "Добрый день! Место отдыха в вашем распоряжении!",
     "Добрый вечер! Место отдыха в вашем распоряжении!", "Доброй ночи! Место отдыха в вашем распоряжении!"},
    {"Good morning! The place of rest is at your disposal!", "Good day! The place of rest is at your disposal!",
     "Good evening! The place of rest is at your disposal!", "Good night! The place of rest is at your disposal!"}};

// Null when there is no main camera, so each caller tests it before turning the view.
engine::Transform* main_camera_transform() {
  engine::Camera* cam = engine::main_camera();
  return cam ? &cam->transform() : nullptr;
}

}  // namespace

std::string energy_text(float alertness) {
  // Hundredths of a percent rounded half to even, then whole percent.
  const long hundredths = std::lrint(static_cast<double>(alertness) * 10000);
  return std::string(pick_text("Энергия: ", "Energy: ")) + std::to_string(hundredths / 100) + " %";
}

// Runs after the shared step has cleared the member's flag. SLEEP is the timer between rest steps,
// not the alertness, which is GAME::SLEEP.
void SLEEP_SERVICE::point_created() {
  SLP = 0;
  SLEEP = -1;
  SLEEP_NOW = 0;
  show(ZAPRKAVKA_UI, false);
  show(UI_STOP_ENGINE, false);
  SLEEP_COST_ = engine::random_range(kPriceMin, kPriceEnd);
}

engine::Color SLEEP_SERVICE::zone_tint() const {
  return DPS_PATRUL::CHASE || PASSENGER_SERVICE::PASSENGER_PICKUP ? kZoneRed : kZoneGreen;
}

// BLUR_UI is raised by the press and lowered by the leave, so the button stays away while a
// service panel is in use.
bool SLEEP_SERVICE::may_serve() const {
  return !active_in_hierarchy(ZAPRKAVKA_UI) && !PASSENGER_SERVICE::PASSENGER_PICKUP && !GAME::BLUR_UI;
}

void SLEEP_SERVICE::while_button_shows() {
  VTX_Camera::CHANGE_CAM = 1;
  set_text(OTMENA_TEXT, pick_text("Выход", "Quit"));
}

void SLEEP_SERVICE::open_panel() {
  V_STOYANKE = 1;
  set_text(SLEEP_COST, roubles(SLEEP_COST_));
  set_text(MY_MONEY, roubles(GAME::PLAYER_MONEY));
  write_greeting(kGreetings);
  set_text(PERCENT_ENERGY, energy_text(GAME::SLEEP));
  set_fill(SLEEP_POLOSA, GAME::SLEEP);
  show(ZAPR_BUTTON, true);
  show(OTMENA_BUTTON, true);
  show(ZAPRKAVKA_UI, true);
  // Replaces the "Quit" that while_button_shows wrote while the button was visible.
  set_text(OTMENA_TEXT, pick_text("Отмена", "Cancel"));
  set_text(STATUS_TEXT, pick_text("Ожидание", "Waiting"));
  colour_by_money(MY_MONEY);
}

void SLEEP_SERVICE::rig_on(bool on) { enable(component_of<VTX_Camera>(CAMERA), on); }

void SLEEP_SERVICE::stop_sound() {
  if (auto* snore = game_object().get_component<engine::AudioSource>()) snore->stop();
}

// Starts a rest unless the alertness is already full or a rest is running. It only sets the state
// and the panel; on_update does the resting.
void SLEEP_SERVICE::ZAPRAVKA() {
  // Money is not tested: a rest may take the money below 0.
  if (GAME::SLEEP >= 1 || SLEEP_NOW == 1) return;
  // The camera rig is switched off so that it does not compete with the slow turn on_update gives
  // the camera.
  rig_on(false);
  show(OTMENA_BUTTON, false);
  set_text(STATUS_TEXT, pick_text("Отдых", "Rest"));
  if (auto* snore = game_object().get_component<engine::AudioSource>()) snore->play();
  SLEEP_NOW = 1;
  show(ZAPR_BUTTON, false);
  show(OTMENA_BUTTON2, true);
}

void SLEEP_SERVICE::on_update() {
  if (SLEEP_NOW != 1) return;
  const float dt = engine::delta_time();
  set_text(MY_MONEY, roubles(GAME::PLAYER_MONEY));
  colour_by_money(MY_MONEY);
  set_text(WELCOME_TEXT, pick_text("Спокойной ночи!", "Good night!"));
  if (engine::Transform* cam = main_camera_transform()) cam->set_rotation(engine::Quat::euler(0, yy, 0));
  // The angle is not reset between rests, so the next one continues from where the view stopped.
  yy += dt * kTurnPerSecond;
  // The timer gains 4 a second and a step comes once it passes 1, about every quarter second. With
  // frames of 0.1 s it reads 0.4, 0.8, 1.2 and steps on the third.
  SLEEP += dt * kStepsPerSecond;
  if (SLEEP > 1) rest_step();
  // Tested after the step, so the rest ends in the same frame that fills the alertness.
  if (GAME::SLEEP >= 1) finish_rest();
}

void SLEEP_SERVICE::rest_step() {
  // Saturating addition keeps a very low balance from wrapping round. From alertness 0.30 at price
  // 13, about 70 steps of 2 take some 140 roubles in roughly 18 seconds.
  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(SLEEP_COST_ / kStepShare));
  // Each step has an even chance of asking the clock to move on.
  if (engine::random_range(0, 2) == 1) SKY_TIME_MODULE::SET_HOUR = 1;
  // The text shows the alertness before this step: one step behind the bar.
  set_text(PERCENT_ENERGY, energy_text(GAME::SLEEP));
  SLP = 1;
  GAME::SLEEP += kStep;
  set_fill(SLEEP_POLOSA, GAME::SLEEP);
  // Restarting from 0 drops any overshoot, so one long frame gives one step and not several.
  SLEEP = 0;
}

// Ends a completed rest but leaves the panel open. With SLEEP_NOW back at 0, the next press of the
// cancel button takes the leaving path in OTMENA.
void SLEEP_SERVICE::finish_rest() {
  REPORT_ACHIEVEMENT(AchievementRole::FullRest);
  SHOW_AD(AdShowKind::Interstitial);
  SLP = 0;
  set_text(WELCOME_TEXT, pick_text("Спасибо за выбор нашей парковки! Удачного пути!",
                                   "Thank you for choosing our parking! Have a good day!"));
  rig_on(true);
  if (engine::Transform* cam = main_camera_transform()) cam->set_local_rotation(engine::Quat::identity());
  // Sets exactly 1, since repeated additions of 0.01 in float can end slightly above it.
  GAME::SLEEP = 1;
  set_text(PERCENT_ENERGY, pick_text("Энергия: 100 %", "Energy: 100 %"));
  set_text(OTMENA_TEXT, pick_text("Готово", "Complete"));
  set_text(STATUS_TEXT, pick_text("Ожидание", "Waiting"));
  SLEEP = 0;
  SLEEP_NOW = 0;
  stop_sound();
  play_at_camera(ZAPR_END_AUDIO);
}

// Has two meanings by state: during a rest it stops the rest and returns to the open panel,
// otherwise it leaves the service and closes the panel.
void SLEEP_SERVICE::OTMENA() {
  if (engine::VehicleController* truck = car()) truck->handbrakeInput = 0;
  rig_on(true);
  if (engine::Transform* cam = main_camera_transform()) cam->set_local_rotation(engine::Quat::euler(kCancelPitch, 0, 0));
  if (SLEEP_NOW == 1) {
    // The alertness gained so far stays; the panel stays open.
    SLP = 0;
    set_text(OTMENA_TEXT, pick_text("Выход", "Quit"));
    set_text(STATUS_TEXT, pick_text("Ожидание", "Waiting"));
    SLEEP = 0;
    SLEEP_NOW = 0;
    // The start button returns so that the driver can rest again without leaving the zone.
    show(ZAPR_BUTTON, true);
    show(OTMENA_BUTTON, true);
    show(OTMENA_BUTTON2, false);
    stop_sound();
    play_at_camera(ZAPR_END_AUDIO);
    return;
  }
  leave_core();
  stop_sound();
  show(ZAPRKAVKA_UI, false);
  show(OTMENA_BUTTON2, false);
}

// Any body's exit sets the timer back to -1. If a rest is running, its next step then comes after
// about half a second instead of a quarter.
void SLEEP_SERVICE::body_left(engine::Collider&) { SLEEP = -1; }

void SLEEP_SERVICE::truck_left() {
  // The draw is 0..4 and only 1 changes the price. It happens on departure, so the price stays the
  // same during a visit.
  cost_rnd = engine::random_range(0, kRerollDraws);
  if (cost_rnd == 1) SLEEP_COST_ = engine::random_range(kRerollMin, kRerollEnd);
}

}  // namespace kovr
