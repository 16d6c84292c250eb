// The steps both settings screens share: colours, the control scheme, sliders, cruise speed, the gamepad status,
// and the mending of stored values no reader can use.
#include "core/settings_options.h"

#include <cmath>
#include <string>

#include "core/game.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "core/stored_keys.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "truck_world/damage_system.h"

namespace kovr {
namespace {

// Moves settings between the key store, the widgets and the running game. The colour functions and
// place_sliders read the store and paint the controls; the store functions write a key, save, and
// update the running values that go with it; repair_stored_settings replaces unusable values and
// logs each change. Tables such as option_groups() and slider_settings() are matched to the
// references in SettingsControls by index, so both must keep the same order.
std::string number_text(float v) {
  std::string s = std::to_string(v);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  // 100.000000 leaves the loop as "100." and loses its point here; 0.500000 is already "0.5".
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// A key without a row, or whose row holds no plain value, falls back to 0.
float first_launch_float(std::string_view key) {
  const KeyRow* row = find_key(key);
  return row && row->first.kind == CellKind::Value ? row->first.f : 0.0f;
}

int first_launch_int(std::string_view key) {
  const KeyRow* row = find_key(key);
  return row && row->first.kind == CellKind::Value ? row->first.i : 0;
}

void report(std::string_view key, const std::string& why) {
  engine::log_warning("Setting " + std::string(key) + ": " + why);
}

// A float the readers multiply into volumes, sensitivities and speeds.
bool repair_float(const FloatKey& key, float lo, float hi) {
  const float v = key.get();
  const bool present = key.exists();
  // Tested before the range: NaN fails both comparisons below and would end up as hi, the loudest
  // or fastest setting.
  if (!present || !std::isfinite(v)) {
    const float d = first_launch_float(key.name());
    key.set(d);
    report(key.name(), std::string(present ? "stored value is not a number" : "missing") + ", using the default " +
                           number_text(d));
    return true;
  }
  // Both ends belong to the range, so a value equal to lo or hi is kept and not reported.
  if (v >= lo && v <= hi) return false;
  const float c = v < lo ? lo : hi;
  key.set(c);
  report(key.name(), "stored " + number_text(v) + " is out of range, using " + number_text(c));
  return true;
}

// An int between lo and hi; a missing key gets its default.
bool repair_int(const IntKey& key, int lo, int hi) {
  if (!key.exists()) {
    const int d = first_launch_int(key.name());
    key.set(d);
    report(key.name(), "missing, using the default " + std::to_string(d));
    return true;
  }
  const int v = key.get();
  if (v >= lo && v <= hi) return false;
  const int c = v < lo ? lo : hi;
  key.set(c);
  report(key.name(), "stored " + std::to_string(v) + " is out of range, using " + std::to_string(c));
  return true;
}

// The captured native size: a size of no pixels is taken again from the screen.
bool repair_size(const IntKey& key, int current) {
  const int v = key.get();
  // Without the SCREEN key nothing has been captured yet, so the sizes are left alone. The
  // parameter key does not hide the namespace here, because a name before :: is looked up among
  // scopes only.
  if (!key::SCREEN.exists() || v > 0) return false;
  key.set(current);
  report(key.name(), "stored " + std::to_string(v) + " pixels, using the screen's " + std::to_string(current));
  return true;
}

// A group's readers ignore a value that is no choice, so it stays; the line
// says why the setting does nothing.
void report_unknown_choice(const OptionGroup& g) {
  // A missing key is not reported: there is no stored value to complain about.
  if (!g.key.exists()) return;
  const int v = g.key.get();
  for (const OptionChoice& c : g.choices)
    if (c.value == v) return;
  report(g.key.name(), "stored " + std::to_string(v) + " is no choice; its readers keep their own value");
}

}  // namespace

void colour(const engine::Ref<engine::GameObject>& control, const engine::Color& c) {
  if (auto* image = component_of<engine::Image>(control)) image->color = c;
}

// Repaints the whole group, so the earlier choice loses its highlight without anyone remembering
// it. An index past the end paints every control as not chosen.
void colour_choice(std::span<const engine::Ref<engine::GameObject>> group, std::size_t chosen,
                   const HighlightColours& colours) {
  for (std::size_t i = 0; i < group.size(); ++i) colour(group[i], i == chosen ? colours.chosen : colours.not_chosen);
}

void colour_groups_from_store(const SettingsControls& c) {
  const auto groups = option_groups();
  for (std::size_t g = 0; g < groups.size() && g < c.groups.size(); ++g) {
    // A screen may leave a group without controls. A stored value that matches no choice leaves
    // the group's colours as they were.
    if (c.groups[g].empty()) continue;
    const int v = groups[g].key.get();
    for (std::size_t i = 0; i < groups[g].choices.size(); ++i)
      if (groups[g].choices[i].value == v) colour_choice(c.groups[g], i, kOptionColours);
  }
}

void colour_cruise_from_store(const SettingsControls& c) {
  const float v = key::CC_SPEED.get();
  const auto choices = cruise_choices();
  // An exact float comparison works because store_cruise writes the table's own number; a value
  // between two choices highlights nothing.
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].stored == v) colour_choice(c.cruise, i, kCruiseColours);
}

void colour_schemes(const SettingsControls& c, int scheme) {
  const auto schemes = control_schemes();
  for (std::size_t i = 0; i < schemes.size(); ++i)
    if (schemes[i].value == scheme) colour_choice(c.schemes, i, kSchemeColours);
}

// The position is the stored value times the scale, the reverse of store_slider: at a scale of
// 100, 0.5 is placed at 50. c.sliders must have an entry for each slider setting, though an entry
// may be an unset reference.
void place_sliders(const SettingsControls& c) {
  const auto sliders = slider_settings();
  for (std::size_t i = 0; i < sliders.size(); ++i)
    if (auto* slider = component_of<engine::Slider>(c.sliders[i]))
      slider->set_value(sliders[i].key.get() * sliders[i].scale);
}

// Sets the vehicle input, the GAME fields and the stored keys together, so the scheme holds both
// now and after a restart. All of them come from the same row; changing one alone would let the
// readers disagree. The save follows both key writes, so one save covers them.
void store_control_scheme(const ControlScheme& scheme) {
  using engine::VTX_Settings;
  VTX_Settings::controllerType =
      scheme.gamepad ? VTX_Settings::ControllerType::Custom : VTX_Settings::ControllerType::Mobile;
  VTX_Settings::useAccelerometerForSteering = scheme.tilt;
  VTX_Settings::useSteeringWheelForSteering = scheme.wheel;
  GAME::CONTROL_TYPE = scheme.value;
  GAME::JOYSTICK_ENABLE = scheme.gamepad ? 1 : 0;
  key::CONTROL.set(scheme.value);
  key::GAME_JOYSTICK.set(scheme.gamepad ? 1 : 0);
  engine::stored_settings().save();
}

// Returns what was stored, which for a sensitivity slider at position 0 is the floor and not 0.
float store_slider(const SliderSetting& s, float position) {
  const float value = position / s.scale;
  if (s.mirror) *s.mirror = value;
  const bool sensitivity =
      s.effect == SliderEffect::ButtonSensitivity || s.effect == SliderEffect::TiltSensitivity;
  // The sensitivity slider's floor is stored instead of 0.
  const float stored = sensitivity && position == 0 ? kSensitivityFloor : value;
  s.key.set(stored);
  engine::stored_settings().save();
  return stored;
}

// A choice carries two numbers: stored goes to the key and is what the highlight compares, speed
// goes to the damage system for driving.
void store_cruise(const CruiseChoice& c) {
  key::CC_SPEED.set(c.stored);
  engine::stored_settings().save();
  DAMAGE_SYSTEM::CC_SPEED = c.speed;
}

bool gamepad_connected() { return !engine::gamepad_names().empty(); }

// Returns false without touching the screen when no pad is connected, so the caller decides
// whether to show it as missing.
bool show_gamepad_found(const GamepadStatus& g, int scheme, std::string_view found) {
  if (!gamepad_connected()) return false;
  if (auto* b = component_of<engine::Selectable>(g.button)) b->interactable = true;
  // When the gamepad scheme is the chosen one, its button keeps the chosen colour.
  if (scheme != kGamepadScheme) colour(g.button, kSchemeColours.not_chosen);
  if (auto* t = component_of<engine::Text>(g.text)) {
    t->text = std::string(found);
    t->color = kGamepadFoundColour;
  }
  return true;
}

void show_gamepad_missing(const GamepadStatus& g, std::string_view missing) {
  if (auto* t = component_of<engine::Text>(g.text)) t->text = std::string(missing);
  if (auto* b = component_of<engine::Selectable>(g.button)) b->interactable = false;
}

void poll_gamepad(const GamepadStatus& g, std::string_view found, std::string_view missing) {
  if (show_gamepad_found(g, GAME::CONTROL_TYPE, found)) return;
  // A pad pulled while its scheme is chosen changes nothing until the screen is shown again.
  if (GAME::CONTROL_TYPE != kGamepadScheme) show_gamepad_missing(g, missing);
}

// Multiplies before dividing: 1080 at 75 percent is 81000 / 100 = 810, while 75 / 100 in whole
// numbers would be 0. The base is the captured native size, so repeated calls do not shrink the
// picture further.
void apply_resolution(int percent) {
  const int width = key::SCR_WIDTH.get() * percent / 100;
  const int height = key::SCR_HEIGHT.get() * percent / 100;
  if (width > 0 && height > 0)
    engine::set_resolution(width, height, true);
  else
    engine::log("Stored resolution " + std::to_string(width) + "x" + std::to_string(height) + " ignored");
}

// A mode outside 0..2 leaves the engine's current filtering as it is.
void apply_filtering(int mode) {
  switch (mode) {
    case 0: engine::set_anisotropic_filtering(engine::AnisotropicFiltering::Disable); break;
    case 1: engine::set_anisotropic_filtering(engine::AnisotropicFiltering::Enable); break;
    case 2: engine::set_anisotropic_filtering(engine::AnisotropicFiltering::ForceEnable); break;
    default: break;
  }
}

// Returns how many values were rewritten, each repair adding 1; values that are merely reported do
// not count. Sliders, cruise speed, resolution and native size are mended, while the other choices
// are left for their readers to ignore.
int repair_stored_settings() {
  int n = 0;
  for (const SliderSetting& s : slider_settings()) n += repair_float(s.key, s.min_value, s.max_value);
  // The first and last rows serve as the bounds, so the cruise table must rise; a value between
  // two choices counts as in range and stays.
  n += repair_float(key::CC_SPEED, cruise_choices().front().stored, cruise_choices().back().stored);
  // Used without a null test, so the option groups must include one for RESOLUTION, with its
  // choices rising.
  const OptionGroup* resolution = find_option_group(key::RESOLUTION);
  n += repair_int(key::RESOLUTION, resolution->choices.front().value, resolution->choices.back().value);
  n += repair_size(key::SCR_WIDTH, engine::screen_width());
  n += repair_size(key::SCR_HEIGHT, engine::screen_height());
  // Compares addresses, which works because a group refers to the key object itself; RESOLUTION is
  // skipped because it was mended above.
  for (const OptionGroup& g : option_groups())
    if (&g.key != &key::RESOLUTION) report_unknown_choice(g);
  if (const int scheme = key::CONTROL.get();
      scheme < control_schemes().front().value || scheme > control_schemes().back().value)
    report(key::CONTROL.name(), "stored " + std::to_string(scheme) + " is no choice; its readers keep their own value");
  return n;
}

}  // namespace kovr
