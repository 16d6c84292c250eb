// The application: its persistent data folder, product name, system language.
#pragma once

#include <filesystem>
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

}  // namespace engine
