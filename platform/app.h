// The application: its persistent data folder, product name, system language.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// Where the stored settings, "SAVE.dat" and copied files live. The runner and
// the test fixture set it before the first scene loads.
const std::filesystem::path& data_folder();
void set_data_folder(const std::filesystem::path& folder);

struct Application {
  std::string product_name = "KOVR";
  std::string system_language = "Russian";  // the device's language, as the engine names it
  bool quit_requested = false;
};
Application& application();

// A normal end of the application: the player quits, a run ends. The stored
// settings are saved when they hold unsaved writes, then every quit hook
// runs (an auto-save save store writes what it has not written). A killed
// process runs none of this, so only what was saved before survives it.
// The headless frame loop goes on afterwards; a later quit saves again.
void application_quit();
// Kept for the whole process, across engine resets, like on_engine_reset.
void on_application_quit(std::function<void()> hook);

}  // namespace engine
