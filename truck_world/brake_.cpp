// The hand-brake gauge: its fill follows the hand brake's health, and a worn-out hand brake takes the button away.
#include "truck_world/brake_.h"

#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"

namespace kovr {

const engine::ClassState brake_state{"BRAKE_", {
    engine::field("DAMAGED", BRAKE_::DAMAGED),
}};

namespace {
constexpr int kGaugeInterval = 100;
constexpr float kWornOut = 0.01f;
}  // namespace

void BRAKE_::set_fill(float fill) {
  if (auto* image = game_object().get_component<engine::Image>()) image->fill_amount = fill;
}

void BRAKE_::set_button(bool usable) {
  engine::GameObject* button = BRAKE.get();
  if (!button) return;
  // The button's touch input is the platform's on-screen control, found by its name.
  if (engine::Component* input = button->component_by_type_name("VTX_UIController")) input->set_enabled(usable);
  if (auto* b = button->get_component<engine::Button>()) b->interactable = usable;
}

void BRAKE_::on_start() {
  if (key::CARRER_MODE.get() != 0) {
    // Arcade mode: the hand brake never wears.
    set_fill(1);
    set_enabled(false);
    return;
  }
  DAMAGED = key::HAND_BRAKE_.get();
  set_fill(DAMAGED);
}

void BRAKE_::on_update() {
  if (engine::frame_count() % kGaugeInterval != 0) return;
  if (DAMAGED < kWornOut) {
    DAMAGED = 0;
    set_button(false);
    set_fill(0);
  } else {
    set_button(true);
    set_fill(DAMAGED);
  }
}

}  // namespace kovr
