// Named knobs of the headless stand-ins (signed in, ad loaded, network up, the
// wall clock...), set by the runner's `platform NAME VALUE` and by tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/class_state.h"

namespace engine {

struct PlatformSetting {
  std::string name;
  std::string help;  // one line: what VALUE means
  std::function<bool(const FieldValue&, std::string& error)> set;
  std::function<std::string()> get;
  // The value's range, tested before anything runs (a script with a value out
  // of range is refused whole); empty when only set can tell.
  std::function<bool(const FieldValue&, std::string& error)> check = {};
};

// Each stand-in registers its knobs from a static initialiser.
class PlatformSettingRegistration {
 public:
  explicit PlatformSettingRegistration(std::vector<PlatformSetting> settings);
};

const PlatformSetting* find_platform_setting(const std::string& name);
std::vector<const PlatformSetting*> platform_settings();
// False with a message when the knob is unknown or the value does not fit.
bool set_platform_setting(const std::string& name, const FieldValue& value, std::string& error);
// The knob's check alone; true for a knob that has none.
bool check_platform_setting(const std::string& name, const FieldValue& value, std::string& error);

}  // namespace engine
