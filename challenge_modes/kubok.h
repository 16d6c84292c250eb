// The season cups and the trophy room of the menu scene.
#pragma once

#include "platform/sequence.h"

namespace kovr {

class MENU_MANAGER;

// Clears the trophy room and places a cup for every season whose stored cup state is won.
void rebuild_trophy_room(MENU_MANAGER& menu);
// The cup check a mode panel starts when it opens: a short real-time wait, then check_season_cup.
engine::Sequence cup_check_steps(MENU_MANAGER& menu);
// Awards at most one season cup and shows the cup panel.
void check_season_cup(MENU_MANAGER& menu);

}  // namespace kovr
