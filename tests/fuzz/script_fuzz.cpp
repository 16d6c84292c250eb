// The scenario script parser: any text parses to commands and line errors, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runner/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const runner::Script script = runner::parse_script(text);
  for (const auto& e : script.errors)
    if (e.line < 1 || e.message.empty()) __builtin_trap();
  return 0;
}
