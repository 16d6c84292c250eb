#include "platform/app.h"

#include "platform/engine.h"

namespace engine {
namespace {
std::filesystem::path& folder() {
  static std::filesystem::path f = std::filesystem::current_path() / "kovr-data";
  return f;
}
}  // namespace

const std::filesystem::path& data_folder() { return folder(); }
void set_data_folder(const std::filesystem::path& f) { folder() = f; }

Application& application() {
  static Application a;
  return a;
}

namespace {
const bool application_reset = [] {
  on_engine_reset([] { application() = Application{}; });
  return true;
}();
}  // namespace

}  // namespace engine
