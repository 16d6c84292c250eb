// The settings as data: every setting declared once (key, values, controls, range, where it acts), and the shared
// steps both settings screens run over that table.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/stored_key_names.h"
#include "platform/engine.h"
#include "platform/math.h"

namespace kovr {

// Which screen offers a setting.
enum class SettingsScreen { Menu, Pause };

// The menu screen's four sub-pages and the pause panel's three.
enum class MenuPage { Video, Audio, Controls, Misc };
enum class PausePage { None, Game, Sound, Control };

// What a choice on the menu screen does besides storing its key.
enum class MenuEffect {
  None,          // read where it is needed, mostly at the next driving-scene start
  Mirror,        // read back into its mirror in GAME
  FrameRate,     // 30, 60 or the display's refresh rate
  Resolution,    // percent of the captured native size
  QualityLevel,  // the engine's quality level
  Filtering,     // anisotropic filtering mode
  Shadows,       // the menu's two shadow objects
  Vintage,       // the vintage effect on the menu cameras
  Noise,         // the film-noise effect on the menu cameras
};

// The highlight families: chosen and not chosen.
struct HighlightColours {
  engine::Color chosen;
  engine::Color not_chosen;
};
inline constexpr HighlightColours kOptionColours{{0.5f, 0.9f, 0, 0.85f}, {0, 0, 0, 0.4f}};
inline constexpr HighlightColours kSchemeColours{{0, 1, 0, 1}, {1, 1, 1, 0.95f}};
inline constexpr HighlightColours kCruiseColours{{0, 0.8f, 0, 0.9f}, {0.3f, 0.3f, 0.3f, 0.6f}};
inline constexpr engine::Color kGamepadFoundColour{0, 1, 0, 1};

// One button of a group: its object name, its handler, the value it stores.
struct OptionChoice {
  std::string_view button;
  std::string_view handler;  // empty: shown only, nothing writes the key
  int value = 0;
};

// A choice between buttons that stores an int key.
struct OptionGroup {
  const IntKey& key;
  std::span<const OptionChoice> choices;
  MenuPage menu_page = MenuPage::Misc;
  MenuEffect menu_effect = MenuEffect::None;
  int* mirror = nullptr;  // GAME's copy, if any
  PausePage pause_page = PausePage::None;  // offered on the pause panel too, which also sets the mirror
};

// What a slider moves besides its key and its mirror.
enum class SliderEffect {
  ButtonSensitivity,  // the controller's steering-button sensitivity
  TiltSensitivity,    // the controller's tilt sensitivity
  MasterVolume,       // the listener
  RadioVolume,        // the radio's music source (pause panel)
  CbVolume,           // read by the CB radio when it next sets its volume
};

// A slider storing a float key: key = position / scale.
struct SliderSetting {
  const FloatKey& key;
  std::string_view slider;
  std::string_view handler;
  float scale = 100;
  float* mirror = nullptr;
  SliderEffect effect = SliderEffect::CbVolume;
  MenuPage menu_page = MenuPage::Audio;
  PausePage pause_page = PausePage::Sound;
  float min_value = 0;  // the valid stored range
  float max_value = 1;
};

// The controller's factors for the stored sensitivities, and the floor a
// slider at 0 stores instead of 0.
inline constexpr float kButtonSensitivityFactor = 1.5f;
inline constexpr float kTiltSensitivityFactor = 6.0f;
inline constexpr float kSensitivityFloor = 0.1f;

struct ControlScheme {
  std::string_view button;  // CONTROL_1_BUT .. CONTROL_4_BUT
  std::string_view handler;
  int value = 0;  // key::CONTROL and CONTROL_TYPE
  bool gamepad = false;
  bool tilt = false;
  bool wheel = false;
};

struct CruiseChoice {
  std::string_view button;
  std::string_view handler;
  float stored = 0;  // key::CC_SPEED, hundreds of km/h
  float speed = 0;   // km/h for cruise control
};

struct LanguageChoice {
  std::string_view button;
  std::string_view handler;
  std::string_view value;
};

// The tables (core/settings_options_data.cpp).
std::span<const OptionGroup> option_groups();
std::span<const SliderSetting> slider_settings();
std::span<const ControlScheme> control_schemes();
std::span<const CruiseChoice> cruise_choices();
std::span<const LanguageChoice> language_choices();
const OptionGroup* find_option_group(const IntKey& key);

inline constexpr std::string_view kGamepadButton = "CONTROL_4_BUT";
inline constexpr std::string_view kGamepadText = "CONTROL_4_BUT_TXT";
inline constexpr int kTouchScheme = 0;
inline constexpr int kGamepadScheme = 3;
// The gamepad status is polled on this interval of the global frame counter.
inline constexpr int kGamepadPollFrames = 50;

// ---- steps both screens share ----

using ControlRef = engine::Ref<engine::GameObject>;

// A screen's controls, in the order of the tables above; a control the
// screen does not offer stays unset.
struct SettingsControls {
  std::vector<std::vector<ControlRef>> groups;  // by option_groups(), one per choice; empty when not offered
  std::array<ControlRef, 4> schemes;
  std::array<ControlRef, 3> cruise;
  std::array<ControlRef, 5> sliders;  // by slider_settings()
  std::array<ControlRef, 2> languages;
};

// Colours each offered group by its stored key; a value that is no choice
// leaves the group as it is.
void colour_groups_from_store(const SettingsControls& c);
// The cruise buttons by key::CC_SPEED; another value colours none.
void colour_cruise_from_store(const SettingsControls& c);
// The current scheme's button chosen, the others not; a scheme outside 0..3 colours none.
void colour_schemes(const SettingsControls& c, int scheme);
// The offered sliders at their stored values x scale, without storing anything.
void place_sliders(const SettingsControls& c);

// Image colour of a control, when it has one.
void colour(const engine::Ref<engine::GameObject>& control, const engine::Color& c);
// The pressed choice chosen, the rest of its group not chosen.
void colour_choice(std::span<const engine::Ref<engine::GameObject>> group, std::size_t chosen,
                   const HighlightColours& colours);

// Stores a scheme's two keys and GAME's two copies and sets the controller's
// input mode, tilt and wheel steering; saves.
void store_control_scheme(const ControlScheme& scheme);
// Stores a sensitivity or volume slider's value (0 on a sensitivity slider
// stores the floor), sets its mirror to position / scale and saves; returns
// the stored value.
float store_slider(const SliderSetting& s, float position);
// Stores the cruise speed and sets the speed cruise control holds; saves.
void store_cruise(const CruiseChoice& c);

// The gamepad status under the gamepad button, as the enable steps and the
// poll show it. `found`/`missing` are the screen's own texts.
struct GamepadStatus {
  engine::Ref<engine::GameObject> button;  // CONTROL_4_BUT
  engine::Ref<engine::GameObject> text;    // CONTROL_4_BUT_TXT
};
bool gamepad_connected();
// A pad connected: the button usable, not chosen unless the scheme is the
// gamepad's, the found text in green. Returns false when none is connected.
bool show_gamepad_found(const GamepadStatus& g, int scheme, std::string_view found);
void show_gamepad_missing(const GamepadStatus& g, std::string_view missing);
// The 50-frame poll of both screens.
void poll_gamepad(const GamepadStatus& g, std::string_view found, std::string_view missing);

// The render size: percent of the captured native size, the remainders
// dropped, full screen; a size of no pixels leaves the screen as it is.
void apply_resolution(int percent);
// 0 disabled, 1 enabled, 2 forced on; another value leaves the mode.
void apply_filtering(int mode);

// ---- stored values out of range ----

// Brings every setting whose stored value its readers cannot use (outside the
// range, not a number, a captured size of no pixels) back to the nearest valid
// value, or to its first-launch default when it is missing or not a number,
// with one log line per key. Nothing is saved here; returns the keys mended.
int repair_stored_settings();

}  // namespace kovr
