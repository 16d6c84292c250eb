// Gamepad navigation: the highlight, its repeat delay and the clicks.
#include "core/joystick_menu_control.h"

#include "core/game.h"
#include "core/time_scales.h"
#include "platform/class_state.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace kovr {
namespace {

constexpr engine::Color kNormal{0.8f, 0.8f, 0.8f, 0.95f};
constexpr engine::Color kHighlighted{0, 1, 0, 0.95f};
// The delay runs in scaled time with a factor that keeps it usable under the
// pause; the map's runs faster still under the map's own time scale.
constexpr float kDrivingDelayFactor = 0.5f;
constexpr float kOtherDelayFactor = 5000;
constexpr float kMapDelayFactor = 199000;
constexpr float kDelayEndsBelow = 0.2f;
constexpr float kListDelay = 1;
constexpr float kMapDelay = 0.6f;

const engine::InstanceFields joystick_fields = engine::InstanceFields::of<JOYSTICK_MENU_CONTROL>(
    "JOYSTICK_MENU_CONTROL", {
                                 engine::member("current", &JOYSTICK_MENU_CONTROL::current),
                                 engine::member("max", &JOYSTICK_MENU_CONTROL::max),
                                 engine::member("Input1", &JOYSTICK_MENU_CONTROL::Input1),
                                 engine::member("delay", &JOYSTICK_MENU_CONTROL::delay),
                                 engine::member("GLOBAL_MAP_CONTROL", &JOYSTICK_MENU_CONTROL::GLOBAL_MAP_CONTROL),
                             });

void click_button(const engine::Ref<engine::GameObject>& o) {
  if (auto* b = o ? o->get_component<engine::Button>() : nullptr) b->click();
}

}  // namespace

void JOYSTICK_MENU_CONTROL::on_enable() {
  idle_ = GAME::JOYSTICK_ENABLE == 0 || engine::active_scene().build_index == 0;
  if (idle_) return;
  current = 0;
  max = static_cast<int>(BUTTONS.size());
  // The first shown button takes the highlight.
  if (max > 0 && !usable(current)) move(1);
  highlight();
}

bool JOYSTICK_MENU_CONTROL::usable(int index) const {
  if (index < 0 || index >= max || index >= static_cast<int>(BUTTONS.size())) return false;
  const engine::GameObject* o = BUTTONS[static_cast<std::size_t>(index)].get();
  return o && o->active_in_hierarchy();
}

void JOYSTICK_MENU_CONTROL::move(int step) {
  for (int tries = 0; tries < max; ++tries) {
    current += step;
    if (current >= max) current = 0;
    if (current < 0) current = max - 1;
    if (usable(current)) return;
  }
}

void JOYSTICK_MENU_CONTROL::highlight() {
  for (int i = 0; i < static_cast<int>(BUTTONS.size()); ++i) {
    auto* image = BUTTONS[static_cast<std::size_t>(i)] ? BUTTONS[static_cast<std::size_t>(i)]->get_component<engine::Image>()
                                                       : nullptr;
    if (image) image->color = i == current && usable(i) ? kHighlighted : kNormal;
  }
}

void JOYSTICK_MENU_CONTROL::on_update() {
  if (idle_) return;
  // 1. On release, so the press that opened a panel does not also click in it.
  if (engine::get_button_up("ACCEPT") && usable(current)) click_button(BUTTONS[static_cast<std::size_t>(current)]);
  // 2.
  if (delay == 0) Input1 = engine::get_axis("VERT_JOYSTICK");
  // 3.
  if (delay > 0) {
    const float factor = driving_not_paused() ? kDrivingDelayFactor : kOtherDelayFactor;
    delay -= engine::delta_time() * factor;
    if (delay < kDelayEndsBelow) delay = 0;
  }
  // 4. The map's extra step could overshoot below zero and leave the delay
  // stuck there, so it ends the same way.
  if (GLOBAL_MAP_CONTROL && delay > 0) {
    delay -= engine::delta_time() * kMapDelayFactor;
    if (delay < kDelayEndsBelow) delay = 0;
  }
  if (GAME::JOYSTICK_ENABLE != 1) return;
  if (GLOBAL_MAP_CONTROL) {
    // 5.
    if (delay == 0) map_step();
    return;
  }
  // 6. A negative axis moves down the list.
  if (Input1 < 0 || Input1 > 0) {
    move(Input1 < 0 ? 1 : -1);
    Input1 = 0;
    delay = kListDelay;
    highlight();
  }
}

// Each test reads its axis anew and none stops the next: a diagonal push clicks two step buttons.
void JOYSTICK_MENU_CONTROL::map_step() {
  auto step = [this](std::size_t index) {
    if (index >= GL_BUTTONS.size()) return;
    click_button(GL_BUTTONS[index]);
    delay = kMapDelay;
  };
  if (engine::get_axis("Horizontal_JOYSTICK") < 0) step(0);
  if (engine::get_axis("Horizontal_JOYSTICK") > 0) step(1);
  if (engine::get_axis("Vertical_JOYSTICK") < 0) step(3);
  if (engine::get_axis("Vertical_JOYSTICK") > 0) step(2);
}

}  // namespace kovr
