// The menu's settings screen: option buttons, control schemes, sliders, cruise speed, language, pages, the two
// reset dialogs; and the terrain-detail and shadow components.
#include "core/options_manager.h"

#include <string>

#include "core/game.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "core/stored_keys.h"
#include "platform/android_bridge.h"
#include "platform/audio.h"
#include "platform/camera_effects.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace kovr {
namespace {

// Indexed by the stored frame-rate value: 0 gives 30 and 1 gives 60. A value of 2 or more does not
// index the table and takes the display's refresh rate instead.
constexpr int kFrameRates[] = {30, 60};

std::string_view found_text() { return pick_text("Подключен", "Connected"); }
std::string_view missing_text() { return pick_text("не найден", "not found"); }

// Sets the effect on all three cameras, so the setting does not depend on which of them is in use.
template <class Effect>
void switch_effect(const OPTIONS_MANAGER& m, bool on) {
  for (const auto* cam : {&m.CAM1, &m.CAM2, &m.CAM3}) enable(component_of<Effect>(*cam), on);
}

// Quits whether or not the save worked; a failure leaves only a log line, prefixed with the name
// of the reset.
void quit_after(bool saved, std::string_view what) {
  if (!saved) engine::log_error(std::string(what) + ": the stored settings could not be saved");
  engine::android::quit_application();
}

}  // namespace

void OPTIONS_MANAGER::play_click() const { play_at_camera(CLICK); }

GamepadStatus OPTIONS_MANAGER::gamepad() const { return {controls.schemes[kGamepadScheme], CONTROL_4_BUT_TXT}; }

// Brings the whole screen in line with the stored keys. It also runs from CLOSE_VIDEO, so it must
// stay repeatable while the screen is already open.
void OPTIONS_MANAGER::on_enable() {
  show(MAIN, true);
  for (const auto* page : {&VIDEO, &AUDIO, &CONTROLS, &MISC}) show(*page, false);

  GAME::CONTROL_TYPE = key::CONTROL.get();
  colour_schemes(controls, GAME::CONTROL_TYPE);

  // When no gamepad is found but the stored scheme needs one, the text says so and the first
  // scheme is stored in its place, through the same path as a button press, click included. With
  // another scheme stored, a missing gamepad changes nothing here.
  if (!show_gamepad_found(gamepad(), GAME::CONTROL_TYPE, found_text()) && GAME::CONTROL_TYPE == kGamepadScheme) {
    show_gamepad_missing(gamepad(), missing_text());
    SET_CONTROL_1();
  }

  colour_cruise_from_store(controls);
  colour_groups_from_store(controls);
  // The key holds a language value, not a button index, so the matching button has to be searched
  // for. A stored value that matches no choice colours no button.
  const std::string language = key::LANGUAGE.get();
  const auto languages = language_choices();
  for (std::size_t i = 0; i < languages.size(); ++i)
    if (languages[i].value == language) colour_choice(controls.languages, i, kOptionColours);

  // The flag makes change_slider return at once while the sliders are being placed. Without it, a
  // change handler fired by the placing would store the position again and play the click for the
  // sensitivity sliders.
  placing_sliders_ = true;
  place_sliders(controls);
  placing_sliders_ = false;
}

void OPTIONS_MANAGER::on_update() {
  // Polls once in kGamepadPollFrames frames rather than on each one, so a gamepad plugged in or
  // pulled out shows up with a short delay.
  if (engine::frame_count() % kGamepadPollFrames == 0) poll_gamepad(gamepad(), found_text(), missing_text());
}

// Both numbers are positions in the option tables and are not range-checked. The key is set before
// the effect runs, because the mirror case reads it back, and the store is saved at the end.
void OPTIONS_MANAGER::OPTION(std::size_t group, std::size_t choice) {
  const OptionGroup& g = option_groups()[group];
  const int value = g.choices[choice].value;
  play_click();
  colour_choice(controls.groups[group], choice, kOptionColours);
  g.key.set(value);
  switch (g.menu_effect) {
    case MenuEffect::None: break;
    case MenuEffect::Mirror:
      // Groups without a mirror have a null pointer here. The mirror takes what the key now
      // returns, so running code and the store agree.
      if (g.mirror) *g.mirror = g.key.get();
      break;
    case MenuEffect::FrameRate:
      // Choice values 0 and 1 become 30 and 60 frames; from 2 up the display's own rate is used.
      engine::set_target_frame_rate(value < 2 ? kFrameRates[value] : engine::refresh_rate());
      break;
    case MenuEffect::Resolution: apply_resolution(value); break;
    case MenuEffect::QualityLevel: engine::set_quality_level(value); break;
    case MenuEffect::Filtering: apply_filtering(value); break;
    case MenuEffect::Shadows:
      // Both shadow objects follow the same test: the value 1 shows them and other values hide
      // them.
      show(SHADOW, value == 1);
      show(SHADOW2, value == 1);
      break;
    case MenuEffect::Vintage: switch_effect<engine::VintageEffect>(*this, value == 1); break;
    case MenuEffect::Noise: switch_effect<engine::NoiseEffect>(*this, value == 1); break;
  }
  engine::stored_settings().save();
}

// The scheme number picks both the row of control_schemes() and the button to colour, so the two
// must be kept in the same order.
void OPTIONS_MANAGER::set_control(std::size_t scheme) {
  play_click();
  store_control_scheme(control_schemes()[scheme]);
  colour_choice(controls.schemes, scheme, kSchemeColours);
}

void OPTIONS_MANAGER::SET_CONTROL_1() { set_control(0); }
void OPTIONS_MANAGER::SET_CONTROL_2() { set_control(1); }
void OPTIONS_MANAGER::SET_CONTROL_3() { set_control(2); }
void OPTIONS_MANAGER::SET_CONTROL_4() { set_control(3); }

// The index selects the setting and its slider object together. A slot without a slider component
// is skipped before anything is stored.
void OPTIONS_MANAGER::change_slider(std::size_t index) {
  if (placing_sliders_) return;
  const SliderSetting& s = slider_settings()[index];
  auto* slider = component_of<engine::Slider>(controls.sliders[index]);
  if (!slider) return;
  const float position = slider->value();
  switch (s.effect) {
    case SliderEffect::ButtonSensitivity:
    case SliderEffect::TiltSensitivity:
      play_click();
      store_slider(s, position);
      // Only the floor is applied here; the driving scene applies the rest on its first frame.
      if (position == 0) {
        // A slider at the very bottom would otherwise mean no response to steering input, so the
        // running sensitivity is held at the floor.
        if (s.effect == SliderEffect::ButtonSensitivity)
          engine::VTX_Settings::UIButtonSensitivity = kSensitivityFloor;
        else
          engine::VTX_Settings::gyroSensitivity = kSensitivityFloor;
      }
      break;
    case SliderEffect::MasterVolume:
      store_slider(s, position);
      // The volume is read from the mirror, so this has to follow store_slider. The factor scales
      // the mirror up: 0.05 gives a listener volume of 0.5.
      engine::set_listener_volume(*s.mirror * 10);
      break;
    case SliderEffect::RadioVolume:
    // These two are stored and nothing in the menu is adjusted.
    case SliderEffect::CbVolume: store_slider(s, position); break;
  }
}

// These five handlers pass fixed positions in slider_settings(), so reordering that table would
// attach them to other settings.
void OPTIONS_MANAGER::CHANGE_CONTROL_SPEED() { change_slider(0); }
void OPTIONS_MANAGER::CHANGE_ACS_SPEED() { change_slider(1); }
void OPTIONS_MANAGER::CHANGE_MASTER_VOLUME() { change_slider(2); }
void OPTIONS_MANAGER::CHANGE_RADIO_VOLUME() { change_slider(3); }
void OPTIONS_MANAGER::CHANGE_ENGINE_VOLUME() { change_slider(4); }

// The choice number is shared by the cruise table and its buttons: 0, 1 and 2 come from the 60, 80
// and 100 handlers below.
void OPTIONS_MANAGER::change_cruise(std::size_t choice) {
  play_click();
  const CruiseChoice& c = cruise_choices()[choice];
  store_cruise(c);
  colour_choice(controls.cruise, choice, kCruiseColours);
}

void OPTIONS_MANAGER::CHANGE_CC_60() { change_cruise(0); }
void OPTIONS_MANAGER::CHANGE_CC_80() { change_cruise(1); }
void OPTIONS_MANAGER::CHANGE_CC_100() { change_cruise(2); }

// The menu is built again so that every text is chosen anew, even when the
// language did not change.
void OPTIONS_MANAGER::set_language(std::size_t language) {
  play_click();
  colour_choice(controls.languages, language, kOptionColours);
  key::LANGUAGE.set(language_choices()[language].value);
  // Saved before the scene load, which replaces this screen; the rebuilt one reads the key again
  // in on_enable.
  engine::stored_settings().save();
  engine::load_scene(0);
}

void OPTIONS_MANAGER::SET_LANGUAGE_RUS() { set_language(0); }
void OPTIONS_MANAGER::SET_LANGUAGE_ENG() { set_language(1); }

// Touches just the two pages it is given, so the caller has to name the page that is really open
// as the one to hide.
void OPTIONS_MANAGER::switch_page(const Object& show_page, const Object& hide_page) {
  play_click();
  show(hide_page, false);
  show(show_page, true);
}

void OPTIONS_MANAGER::OPEN_VIDEO() { switch_page(VIDEO, MAIN); }
void OPTIONS_MANAGER::OPEN_AUDIO() { switch_page(AUDIO, MAIN); }
void OPTIONS_MANAGER::OPEN_CONTROL() { switch_page(CONTROLS, MAIN); }
void OPTIONS_MANAGER::OPEN_MISC() { switch_page(MISC, MAIN); }
void OPTIONS_MANAGER::CLOSE_AUDIO() { switch_page(MAIN, AUDIO); }
void OPTIONS_MANAGER::CLOSE_CONTROL() { switch_page(MAIN, CONTROLS); }
void OPTIONS_MANAGER::CLOSE_MISC() { switch_page(MAIN, MISC); }

// Every key is read and every control coloured again on the way out.
void OPTIONS_MANAGER::CLOSE_VIDEO() {
  play_click();
  // The refresh includes the gamepad check, so leaving the video page can also fall back to the
  // first control scheme.
  on_enable();
  show(MAIN, true);
  show(VIDEO, false);
}

// For both dialogs the close and cancel handlers do the same thing: return to the MISC page with
// nothing written.
void OPTIONS_MANAGER::OPEN_DELETE_ALL_SETTING() { switch_page(DELETE_ALL_SETTING, MISC); }
void OPTIONS_MANAGER::CLOSE_DELETE_ALL_SETTING() { switch_page(MISC, DELETE_ALL_SETTING); }
void OPTIONS_MANAGER::CANCEL_DELETE_ALL_SETTING() { switch_page(MISC, DELETE_ALL_SETTING); }
void OPTIONS_MANAGER::OPEN_DELETE_ALL_SAVES() { switch_page(DELETE_ALL_SAVES, MISC); }
void OPTIONS_MANAGER::CLOSE_DELETE_ALL_SAVES() { switch_page(MISC, DELETE_ALL_SAVES); }
void OPTIONS_MANAGER::CANCEL_DELETE_ALL_SAVES() { switch_page(MISC, DELETE_ALL_SAVES); }

// No page is shown again after the hiding, because the reset ends by quitting the application.
void OPTIONS_MANAGER::CONFIRM_DELETE_ALL_SETTING() {
  play_click();
  show(MISC, false);
  show(DELETE_ALL_SETTING, false);
  DELETE_ALL_SETINGS();
}

void OPTIONS_MANAGER::CONFIRM_DELETE_ALL_SAVES() {
  play_click();
  show(MISC, false);
  show(DELETE_ALL_SAVES, false);
  DELETE_ALL_SAVES_();
}

// The reset runs first, as the argument; its result then tells quit_after whether to log a failed
// save.
void OPTIONS_MANAGER::DELETE_ALL_SETINGS() { quit_after(apply_reset_settings(), "Reset settings"); }
void OPTIONS_MANAGER::DELETE_ALL_SAVES_() { quit_after(apply_delete_all_saves(), "Delete all saves"); }

// Base-map distance minus 40 here, where the driving-scene start uses plus 40.
void SET_TERRAIN_DETAIL::on_enable() {
  // Skipped when there is no main camera. A far clip of 1000 gives a base-map distance of 960.
  if (engine::Camera* cam = engine::main_camera()) engine::set_terrain_base_map_distance(cam->far_clip - 40);
  // Indexed by the stored terrain level. A smaller allowed error means finer ground, so level 0
  // with 150 is the coarsest and level 2 with 25 the finest.
  static constexpr float kPixelErrors[] = {150, 50, 25};
  const int terrain = key::TERRAIN.get();
  // A stored value outside 0 to 2 leaves the current pixel error as it is.
  if (terrain >= 0 && terrain <= 2) engine::set_terrain_height_map_pixel_error(kPixelErrors[terrain]);
}

// The key is read once, at creation. Since the object is destroyed and not hidden, turning shadows
// on later does not bring it back until it is created again.
void SHADOW::on_create() {
  if (key::SHADOW.get() == 0) engine::destroy(&game_object());
}

}  // namespace kovr
