// The game-services wrapper: sign-in, achievements and the cloud saved game "Save".
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine.h"

namespace kovr {

class GPGSManager : public engine::Component {
 public:
  // Commits the bytes to the cloud saved game; does nothing when not signed in.
  static void WriteSaveData(const std::vector<std::uint8_t>& bytes);
};

}  // namespace kovr
