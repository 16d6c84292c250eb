// The settings file's loader: any bytes are read or refused as damaged, and what is read writes and reads back to
// the same file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/store_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::detail;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SettingsValues values;
  std::string why;
  std::vector<std::string> warnings;
  if (!settings_from_text(text, values, why, warnings)) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  const std::string written = settings_to_text(values);
  SettingsValues again;
  warnings.clear();
  if (!settings_from_text(written, again, why, warnings) || !warnings.empty() || settings_to_text(again) != written)
    __builtin_trap();
  return 0;
}
