// The season cups and the trophy room of the menu scene.
#include "challenge_modes/kubok.h"

#include "core/menu_manager.h"

namespace kovr {

void rebuild_trophy_room(MENU_MANAGER&) {}

engine::Sequence cup_check_steps(MENU_MANAGER&) { co_return; }

void check_season_cup(MENU_MANAGER&) {}

}  // namespace kovr
