// The registry of the stand-ins' knobs, and the engine's own (clock, frame interval).
#include "platform/platform_settings.h"

#include <algorithm>

#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/wall_clock.h"

namespace engine {
namespace {
// Keeps a table of named settings, each with functions to read, write and optionally check its
// value, and finds them by name for callers. Registration objects append to the table; setting a
// value runs the check, if there is one, before the setter. The table is a static inside a
// function, so a registration that runs during static initialization finds it already built,
// whichever file it comes from. Four driving input values are also kept here and go back to zero
// on an engine reset.
std::vector<PlatformSetting>& all() {
  static std::vector<PlatformSetting> s;
  return s;
}

float driving[4] = {0, 0, 0, 0};

// Below a millisecond a frame's float time stops adding up (a wait would never
// end); above a second the physics steps pile up.
constexpr double min_frame_interval = 0.001;
constexpr double max_frame_interval = 1.0;

// Takes a double or an integer, so 1 works as well as 1.0. When the range test fails, out has
// already been written.
bool frame_interval_of(const FieldValue& v, double& out, std::string& err) {
  if (auto* f = std::get_if<double>(&v)) out = *f;
  else if (auto* i = std::get_if<long long>(&v)) out = static_cast<double>(*i);
  else return err = "expected seconds between 0.001 and 1", false;
  // Negating the whole test also refuses NaN, for which both comparisons are false.
  if (!(out >= min_frame_interval && out <= max_frame_interval))
    return err = "expected seconds between 0.001 and 1", false;
  return true;
}

const PlatformSettingRegistration core_knobs{{
    {"clock", "the wall clock, \"YYYY-MM-DD HH:MM:SS\"",
     [](const FieldValue& v, std::string& err) {
       DateTime t;
       auto* s = std::get_if<std::string>(&v);
       if (!s || !parse_date_time(*s, t)) return err = "expected a date such as \"2026-06-01 12:00:00\"", false;
       // Reached only after the text has parsed, so a bad date leaves the clock alone.
       set_now(t);
       return true;
     },
     [] { return to_text(now()); }},
    {"frame_interval", "unscaled seconds per frame, 0.001 to 1 (default 0.016666)",
     [](const FieldValue& v, std::string& err) {
       double d = 0;
       if (!frame_interval_of(v, d, err)) return false;
       set_frame_interval(static_cast<float>(d));
       return true;
     },
     [] { return std::to_string(frame_interval()); },
     [](const FieldValue& v, std::string& err) {
       double d = 0;
       return frame_interval_of(v, d, err);
     }},
}};

// The constant exists for its initializer, which hooks the reset in at startup.
const bool driving_reset_hook = [] {
  on_engine_reset(reset_driving_inputs);
  return true;
}();
}  // namespace

PlatformSettingRegistration::PlatformSettingRegistration(std::vector<PlatformSetting> settings) {
  // Duplicate names are not refused; the lookup below returns the one registered first.
  for (auto& s : settings) all().push_back(std::move(s));
}

const PlatformSetting* find_platform_setting(const std::string& name) {
  // The pointer goes into the vector, so a later registration that makes it grow invalidates it.
  for (auto& s : all())
    if (s.name == name) return &s;
  return nullptr;
}

std::vector<const PlatformSetting*> platform_settings() {
  std::vector<const PlatformSetting*> out;
  for (auto& s : all()) out.push_back(&s);
  // Sorts only the pointers; the table keeps its registration order.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

bool set_platform_setting(const std::string& name, const FieldValue& value, std::string& error) {
  const PlatformSetting* s = find_platform_setting(name);
  if (!s) {
    error = "unknown platform setting \"" + name + "\"";
    return false;
  }
  if (s->check && !s->check(value, error)) return false;
  return s->set(value, error);
}

bool check_platform_setting(const std::string& name, const FieldValue& value, std::string& error) {
  const PlatformSetting* s = find_platform_setting(name);
  if (!s) {
    error = "unknown platform setting \"" + name + "\"";
    return false;
  }
  // A setting without a check passes here, whatever the value.
  return !s->check || s->check(value, error);
}

// The enum value is the array index, so it must stay within 0 to 3.
void set_driving_input(DrivingInput which, float value) { driving[static_cast<int>(which)] = value; }
float driving_input(DrivingInput which) { return driving[static_cast<int>(which)]; }
std::optional<DrivingInput> driving_input_from_name(std::string_view n) {
  if (n == "gas") return DrivingInput::Gas;
  if (n == "brake") return DrivingInput::Brake;
  if (n == "steer") return DrivingInput::Steer;
  if (n == "handbrake") return DrivingInput::Handbrake;
  return std::nullopt;
}
void reset_driving_inputs() {
  for (float& d : driving) d = 0;
}

}  // namespace engine
