// Timing of the HUD's self-timed widgets; every time here is scaled game time.
#include "core/hud_widgets.h"

#include <string>

#include "core/game.h"
#include "core/scene_refs.h"
#include "platform/class_state.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "truck_world/map_changer.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

constexpr float kMessageSeconds = 6;
constexpr float kHideBelow = 0.1f;
// Levels up to 15 show the extra level-up object; from 16 on it is hidden.
constexpr int kLevelUpExtraBelow = 16;
// The plain message's timer runs this much faster than game time, so that it
// lasts a moment under the pause and not even a frame while driving.
constexpr float kMessageTimerFactor = 3000;
// At 3000 units per game second this lasts about 2.7 s of game time.
constexpr float kClimbMessageTimer = 8000;
constexpr float kPlainMessageTimer = 0.5f;
constexpr float kCutInSeconds = 3;
constexpr float kFlashStart = 2;
constexpr float kFlashHideBelow = 0.2f;
// Counted in frames, not seconds: about 5 s at 60 frames per second.
constexpr int kPhoneRefreshInterval = 300;

const engine::InstanceFields auto_hide_fields = engine::InstanceFields::of<AUTO_HIDE_MSG>(
    "AUTO_HIDE_MSG", {
                         engine::member("SHOW_TIME", &AUTO_HIDE_MSG::SHOW_TIME),
                         engine::member("is_PASSENGER_WINDOW", &AUTO_HIDE_MSG::is_PASSENGER_WINDOW),
                         engine::member("SAVE", &AUTO_HIDE_MSG::SAVE),
                         engine::member("LOAD", &AUTO_HIDE_MSG::LOAD),
                         engine::member("LICE", &AUTO_HIDE_MSG::LICE),
                         engine::member("LEVEL_UP_UI", &AUTO_HIDE_MSG::LEVEL_UP_UI),
                     });
const engine::InstanceFields msg_effect_fields = engine::InstanceFields::of<UI_MSG_EFFECT>(
    "UI_MSG_EFFECT", {engine::member("x", &UI_MSG_EFFECT::x), engine::member("start", &UI_MSG_EFFECT::start)});
const engine::InstanceFields hide_by_time_fields = engine::InstanceFields::of<HIDE_BY_TIME>(
    "HIDE_BY_TIME", {engine::member("timer", &HIDE_BY_TIME::timer), engine::member("stage", &HIDE_BY_TIME::stage)});
const engine::InstanceFields hide_message_fields = engine::InstanceFields::of<HIDE_MESSAGE>(
    "HIDE_MESSAGE",
    {engine::member("timer", &HIDE_MESSAGE::timer), engine::member("CLIMB_MODE", &HIDE_MESSAGE::CLIMB_MODE)});
const engine::InstanceFields door_fields =
    engine::InstanceFields::of<door_>("door_", {engine::member("time", &door_::time)});
const engine::InstanceFields radar_fields = engine::InstanceFields::of<radar_effect>(
    "radar_effect", {
                        engine::member("alpha", &radar_effect::alpha),
                        engine::member("checkpoint", &radar_effect::checkpoint),
                        engine::member("damage", &radar_effect::damage),
                    });

// Switching a component off and on again restarts its animation or sound.
template <class T>
void restart(engine::GameObject& o) {
  if (auto* c = o.get_component<T>()) {
    c->set_enabled(false);
    c->set_enabled(true);
  }
}

// An object that is active itself but sits under a hidden parent does not count as shown.
bool shown_in_hierarchy(const engine::Ref<engine::GameObject>& o) { return o && o->active_in_hierarchy(); }

void hide(engine::GameObject& o) { o.set_active(false); }

}  // namespace

// ---- AUTO_HIDE_MSG ----

void AUTO_HIDE_MSG::on_enable() {
  // Each showing starts a fresh 6 s. The restart also turns the animator back on after on_update
  // switched it off at the end of the last showing.
  play_at_camera(POPUP_SND);
  if (LEVEL_UP_UI) show(LEVEL_UP_UI_, GAME::PLAYER_LEVEL < kLevelUpExtraBelow);
  SHOW_TIME = kMessageSeconds;
  restart<engine::Animator>(game_object());
}

void AUTO_HIDE_MSG::on_update() {
  if (SHOW_TIME <= 0) return;
  const bool exempt = LICE || LEVEL_UP_UI;
  if (!exempt && LOAD && SAVE) SHOW_TIME = 0;
  // A modal panel hides the message at once, skipping the timer. Licence-flagged (LICE) and
  // level-up messages are exempt and keep running under it.
  if (!exempt && GAME::BLUR_UI) {
    hide(game_object());
    return;
  }
  // A passenger window ignores both warnings. A SAVE message ignores the sleep warning but still
  // gives way to the fuel one.
  if (!is_PASSENGER_WINDOW) {
    if (shown_in_hierarchy(BENZ_LOW))
      SHOW_TIME = 0;
    else if (shown_in_hierarchy(SLEEP_LOW) && !SAVE)
      SHOW_TIME = 0;
  }
  // A timer zeroed above goes negative here, so the message hides in this same frame; the early
  // return at the top would otherwise leave it on screen.
  SHOW_TIME -= engine::delta_time();
  if (SHOW_TIME < kHideBelow) {
    enable(game_object().get_component<engine::Animator>(), false);
    hide(game_object());
  }
}

// ---- UI_MSG_EFFECT ----

void UI_MSG_EFFECT::on_enable() {
  // Zero scale keeps the message invisible until the first late update gives it its double height.
  x = 2;
  start = 1;
  transform().set_local_scale({0, 0, 1});
}

void UI_MSG_EFFECT::on_late_update() {
  if (start != 1) return;
  transform().set_local_scale({1, x, 1});
  if (x > 1) x -= 2 * engine::delta_time();
  // Snaps to exactly 1, because a frame step can overshoot: from 1.02, a 1/60 s frame gives about
  // 0.987. Clearing start then ends the work until the next showing.
  if (x < 1.01f) {
    x = 1;
    start = 0;
    transform().set_local_scale({1, 1, 1});
  }
}

// ---- HIDE_BY_TIME ----

void HIDE_BY_TIME::on_enable() {
  if (auto* text = game_object().get_component<engine::Text>()) text->color = {1, 1, 1, 0};
}

void HIDE_BY_TIME::on_update() {
  auto* text = game_object().get_component<engine::Text>();
  // The timer doubles as the text's alpha. It climbs at 0.5 per second and passes 0.9 after about
  // 1.8 s.
  if (!stage && timer < 1) {
    timer += 0.5f * engine::delta_time();
    if (text) text->color.a = timer;
    if (timer > 0.9f) {
      // Restarting from 2 makes the hold: alpha stays at or above 1 for 2 s, then fades for about
      // 1.8 s until it drops under 0.1. The block below already runs in this frame.
      timer = 2;
      stage = true;
    }
  }
  if (stage && timer > 0) {
    timer -= 0.5f * engine::delta_time();
    if (text) text->color.a = timer;
    if (timer < kHideBelow) hide(game_object());
  }
}

// ---- HIDE_MESSAGE ----

void HIDE_MESSAGE::on_enable() { timer = CLIMB_MODE ? kClimbMessageTimer : kPlainMessageTimer; }

void HIDE_MESSAGE::on_update() {
  // A spent timer does nothing more until on_enable refills it.
  if (timer <= 0) return;
  timer -= kMessageTimerFactor * engine::delta_time();
  if (timer < kHideBelow) hide(game_object());
}

// ---- HIDE_UI, HIDE_ENGINE ----

void HIDE_UI::on_enable() {
  // Only the image component is switched off; the button's object stays active.
  enable(component_of<engine::Image>(BRAKE_BUTTON), false);
  show(UI_CANVAS, false);
}

void HIDE_ENGINE::on_enable() {
  if (auto* key = component_of<engine::Button>(STOP_KEY)) key->interactable = false;
  show(UI_ENGINE, false);
}

// Hiding gives the key back but does not show UI_ENGINE again.
void HIDE_ENGINE::on_disable() {
  if (auto* key = component_of<engine::Button>(STOP_KEY)) key->interactable = true;
}

// ---- door_ ----

void door_::on_enable() {
  // The canvas stays off until on_update has counted past 3 s, so the object must stay active that
  // long for the canvas to return.
  enable(component_of<engine::Canvas>(canvass), false);
  restart<engine::Animator>(game_object());
  restart<engine::AudioSource>(game_object());
  time = 0;
}

void door_::on_update() {
  time += engine::delta_time();
  if (time <= kCutInSeconds) return;
  // The canvas comes back before the object hides itself. The sound and animator left off here are
  // turned on again by the restarts in on_enable.
  enable(component_of<engine::Canvas>(canvass), true);
  enable(game_object().get_component<engine::AudioSource>(), false);
  enable(game_object().get_component<engine::Animator>(), false);
  hide(game_object());
}

// ---- radar_effect ----

void radar_effect::on_enable() { alpha = kFlashStart; }

void radar_effect::on_update() {
  // Camera mode 1 gets no flash: the object hides before a colour is set.
  if (VTX_Camera::camera_mod == 1) {
    hide(game_object());
    return;
  }
  // Later tests win, so with both flags set the flash is black.
  engine::Color c{1, 1, 1, alpha};
  if (checkpoint) c = {0, 1, 0, alpha};
  if (damage) c = {0, 0, 0, alpha};
  // The same component can tint a UI image, a world sprite, or both if the object carries them.
  if (auto* image = game_object().get_component<engine::Image>()) image->color = c;
  if (auto* sprite = game_object().get_component<engine::SpriteRenderer>()) sprite->color = c;
  // Alpha falls by 1 per second from 2, so the object hides after about 1.8 s, while still faintly
  // visible.
  if (alpha > 0) alpha -= engine::delta_time();
  if (alpha < kFlashHideBelow) hide(game_object());
}

// ---- MOBILE_UI ----

void MOBILE_UI::on_enable() { refresh(); }

// The frame count is global, not counted from the showing, so the first periodic refresh may come
// at any point within the interval; on_enable fills the texts meanwhile.
void MOBILE_UI::on_update() {
  if (engine::frame_count() % kPhoneRefreshInterval == 0) refresh();
}

void MOBILE_UI::refresh() {
  if (auto* clock = component_of<engine::Text3D>(TIME)) clock->text = std::to_string(SKY_TIME_MODULE::GAME_HOUR) + ": 00";
  if (auto* temper = component_of<engine::Text3D>(TEMPER)) {
    const int t = WEATHER_CONTROL::CURRENT_TEMPERATURE;
    // The summer map shows its sign; a frost there keeps only the minus.
    const bool plus = !MAP_CHANGER::CURRENT_MAP_SNOW && t >= 0;
    // The minus comes from to_string itself: 5 reads "+5" on the summer map and "5" on the snow
    // map, while -3 reads "-3" on both.
    temper->text = (plus ? "+" : "") + std::to_string(t);
  }
  if (auto* sprite = component_of<engine::SpriteRenderer>(SPR)) {
    const std::string& w = WEATHER_CONTROL::WEATHER_STATUS;
    // Any other status leaves the previous icon in place.
    if (w == "CLEAR")
      sprite->sprite = SUN;
    else if (w == "CLOUDS")
      sprite->sprite = CLOUD;
    else if (w == "RAIN")
      sprite->sprite = RAIN;
  }
}

// ---- sounds ----

void PHONE_SND::on_enable() { play_at_camera(SND); }

void POPUP_SND::on_enable() { play_at_camera(_SND); }

}  // namespace kovr
