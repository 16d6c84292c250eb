// Configuration of the game's own files and keys.
#pragma once

#include <string>

#include "platform/save_store.h"

namespace kovr {

inline constexpr const char* kSaveFileName = "SAVE.dat";

// The save file's 32-character scramble key. It is configuration: the
// setting "KOVR_SAVE_KEY" in the environment overrides the shipped value.
const std::string& save_scramble_key();

// The save store both scenes open with the one configuration they share.
engine::SaveStore& open_save_store();

}  // namespace kovr
