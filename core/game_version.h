// The game's name and version, shown by the runner's banner.
#pragma once

namespace kovr {
inline constexpr const char* kGameName = "KOVR";
const char* game_version();
}  // namespace kovr
