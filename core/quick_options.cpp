// The pause panel's quick settings: the stored key first, then the running drive brought up to date at once.
#include "core/quick_options.h"

#include <string>

#include "core/game.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace kovr {
namespace {

// The panel's texts begin with a capital letter, unlike the menu screen's.
std::string_view found_text() { return pick_text("Подключен", "Connected"); }
std::string_view missing_text() { return pick_text("Не найден", "Not found"); }

}  // namespace

GamepadStatus QUICK_OPTIONS::gamepad() const { return {controls.schemes[kGamepadScheme], CONTROL_4_BUT_TXT}; }

// Runs each time the panel is enabled and rebuilds it from the stored keys, so changes made
// elsewhere show up here. It starts on the main page with the three others hidden.
void QUICK_OPTIONS::on_enable() {
  colour_groups_from_store(controls);
  colour_cruise_from_store(controls);
  show(MAIN_PAGE, true);
  for (const auto* page : {&GAME_PAGE, &CONTROL_PAGE, &SOUND_PAGE}) show(*page, false);

  // Blocks change_slider while the sliders are placed. A handler fired by the placing would
  // otherwise store the values again and overwrite the running sensitivities and volumes.
  placing_sliders_ = true;
  place_sliders(controls);
  placing_sliders_ = false;

  GAME::CONTROL_TYPE = key::CONTROL.get();
  colour_schemes(controls, GAME::CONTROL_TYPE);
  // The fallback to the first scheme goes through set_control, so the HUD's steering sets are
  // switched along with the stored scheme.
  if (!show_gamepad_found(gamepad(), GAME::CONTROL_TYPE, found_text()) && GAME::CONTROL_TYPE == kGamepadScheme) {
    show_gamepad_missing(gamepad(), missing_text());
    SET_CONTROL_1();
  }
}

void QUICK_OPTIONS::on_update() {
  if (engine::frame_count() % kGamepadPollFrames == 0) poll_gamepad(gamepad(), found_text(), missing_text());
}

// The game is paused while the panel is up: the mirrors act after the resume.
void QUICK_OPTIONS::OPTION(std::size_t group, std::size_t choice) {
  // The group is a position in the full table shared with the menu, not a position on this panel,
  // although the panel offers only a subset.
  const OptionGroup& g = option_groups()[group];
  colour_choice(controls.groups[group], choice, kOptionColours);
  g.key.set(g.choices[choice].value);
  // Just the key and its mirror are updated. The group's menu effect is not run from this panel.
  if (g.mirror) *g.mirror = g.key.get();
  engine::stored_settings().save();
}

// Stores the scheme first, then matches the HUD to it, so the change is visible without leaving
// the drive.
void QUICK_OPTIONS::set_control(std::size_t index) {
  const ControlScheme& scheme = control_schemes()[index];
  store_control_scheme(scheme);
  // A scheme with neither flag gets the steering buttons, a wheel scheme the wheel and a tilt
  // scheme the tilt set. All three are set on each call, so the previous scheme's set does not
  // linger.
  show(INDICATORS, !scheme.tilt && !scheme.wheel);
  show(INDICATORS_WHEEL, scheme.wheel);
  show(INDICATORS_ACC, scheme.tilt);
  // The gamepad scheme leaves the on-screen controls to the driving loop, which hides them.
  if (!scheme.gamepad) show(PLAYER_UI, true);
  colour_choice(controls.schemes, index, kSchemeColours);
}

void QUICK_OPTIONS::SET_CONTROL_1() { set_control(0); }
void QUICK_OPTIONS::SET_CONTROL_2() { set_control(1); }
void QUICK_OPTIONS::SET_CONTROL_3() { set_control(2); }
void QUICK_OPTIONS::SET_CONTROL_4() { set_control(3); }

// The same index picks the setting and its slider. The position is stored before the switch, since
// the radio case reads the mirror afterwards.
void QUICK_OPTIONS::change_slider(std::size_t index) {
  if (placing_sliders_) return;
  const SliderSetting& s = slider_settings()[index];
  auto* slider = component_of<engine::Slider>(controls.sliders[index]);
  if (!slider) return;
  const float position = slider->value();
  store_slider(s, position);
  // A slider at 1 stores the floor too but applies its own value here.
  const float value = position / s.scale;
  // The raw position is divided by the setting's scale before use: with a scale of 10, a position
  // of 5 would become 0.5 and then be multiplied by the sensitivity factor.
  switch (s.effect) {
    case SliderEffect::ButtonSensitivity:
      // At position 0 the product would be 0 and the buttons would not steer, so the floor
      // replaces it.
      engine::VTX_Settings::UIButtonSensitivity =
          position == 0 ? kSensitivityFloor : value * kButtonSensitivityFactor;
      break;
    case SliderEffect::TiltSensitivity:
      engine::VTX_Settings::gyroSensitivity = position == 0 ? kSensitivityFloor : value * kTiltSensitivityFactor;
      break;
    case SliderEffect::MasterVolume:
      // The pause keeps the game silent; the resume sets the stored volume.
      engine::set_listener_volume(0);
      break;
    case SliderEffect::RadioVolume:
      // Skipped when no radio source is set. The volume is ten times the mirror, so a mirror of
      // 0.03 plays at 0.3.
      if (auto* radio = component_of<engine::AudioSource>(RADIO_VOLUME)) radio->volume = *s.mirror * 10;
      break;
    // Already stored above; there is nothing running to adjust here.
    case SliderEffect::CbVolume: break;
  }
}

// Fixed positions in slider_settings(), the same ones the menu's handlers use, so both screens
// depend on that table's order.
void QUICK_OPTIONS::CHANGE_CONTROL_SPEED() { change_slider(0); }
void QUICK_OPTIONS::CHANGE_ACS_SPEED() { change_slider(1); }
void QUICK_OPTIONS::CHANGE_MASTER_VOLUME() { change_slider(2); }
void QUICK_OPTIONS::CHANGE_RADIO_VOLUME() { change_slider(3); }
void QUICK_OPTIONS::CHANGE_ENGINE_VOLUME() { change_slider(4); }

// The choice indexes the table and the buttons alike, so their order must match. No click is
// played on this panel.
void QUICK_OPTIONS::change_cruise(std::size_t choice) {
  store_cruise(cruise_choices()[choice]);
  colour_choice(controls.cruise, choice, kCruiseColours);
}

void QUICK_OPTIONS::CHANGE_CC_60() { change_cruise(0); }
void QUICK_OPTIONS::CHANGE_CC_80() { change_cruise(1); }
void QUICK_OPTIONS::CHANGE_CC_100() { change_cruise(2); }

// The main page is one side of each switch below, so going from one sub-page to another passes
// through it and two sub-pages are not open together.
void QUICK_OPTIONS::switch_page(const Object& show_page, const Object& hide_page) {
  show(hide_page, false);
  show(show_page, true);
}

void QUICK_OPTIONS::OPEN_GAME_PAGE() { switch_page(GAME_PAGE, MAIN_PAGE); }
void QUICK_OPTIONS::CLOSE_GAME_PAGE() { switch_page(MAIN_PAGE, GAME_PAGE); }
void QUICK_OPTIONS::OPEN_SOUND_PAGE() { switch_page(SOUND_PAGE, MAIN_PAGE); }
void QUICK_OPTIONS::CLOSE_SOUND_PAGE() { switch_page(MAIN_PAGE, SOUND_PAGE); }
void QUICK_OPTIONS::OPEN_CONTROL_PAGE() { switch_page(CONTROL_PAGE, MAIN_PAGE); }
void QUICK_OPTIONS::CLOSE_CONTROL_PAGE() { switch_page(MAIN_PAGE, CONTROL_PAGE); }

}  // namespace kovr
