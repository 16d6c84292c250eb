// The save store's import of a cloud copy: any bytes are refused or taken whole, and what is taken exports and
// imports again to the same document.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/log.h"
#include "platform/save_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::clear_log();  // every refusal logs a line
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::SaveStore store;
  store.set_int("BEFORE", 1);
  const std::string before = store.export_json();
  std::string error;
  if (!store.import_json(text, &error)) {
    if (error.empty() || store.export_json() != before) __builtin_trap();
    return 0;
  }
  const std::string once = store.export_json();
  engine::SaveStore again;
  if (!again.import_json(once) || again.export_json() != once) __builtin_trap();
  return 0;
}
