/*
 * Keeps the process-wide data folder and application record, and runs the quit sequence. On quit,
 * background writes finish first, then unsaved settings are saved, then the hooks run in
 * registration order. An engine reset renews only the application record.
 */
#include "platform/app.h"

#include <vector>

#include "platform/engine.h"
#include "platform/stored_settings.h"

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

// Built on first use, so static initialisers in other files can register hooks whatever their
// order.
std::vector<std::function<void()>>& quit_hooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

const bool application_reset = [] {
  on_engine_reset([] { application() = Application{}; });
  return true;
}();

}  // namespace

void application_quit() {
  // Saves still on their way to the disk land and report first.
  finish_background_writes();
  StoredSettings& settings = stored_settings();
  if (settings.has_unsaved_writes()) settings.save();
  for (const auto& hook : quit_hooks()) hook();
}

void on_application_quit(std::function<void()> hook) { quit_hooks().push_back(std::move(hook)); }

}  // namespace engine
