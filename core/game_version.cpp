/*
 * Returns the version as a string literal, valid for the whole run.
 */
#include "core/game_version.h"

namespace kovr {
const char* game_version() { return "0.1.0"; }
}  // namespace kovr
