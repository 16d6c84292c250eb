// The game-services wrapper.
#include "core/gpgs_manager.h"

namespace kovr {

void GPGSManager::WriteSaveData(const std::vector<std::uint8_t>&) {}

}  // namespace kovr
