// Configuration values of the game's own files.
#include "core/game_config.h"

#include <cstdlib>

namespace kovr {

const std::string& save_scramble_key() {
  // The shipped key; "KOVR_SAVE_KEY" (32 letters and digits) replaces it.
  static const std::string key = [] {
    const char* env = std::getenv("KOVR_SAVE_KEY");
    std::string k = env ? env : "";
    return k.size() == 32 ? k : std::string("K0vrTruckSaveScrambleKey20261227");
  }();
  return key;
}

}  // namespace kovr
