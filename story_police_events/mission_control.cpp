// MISSION_CONTROL's operations.
#include "story_police_events/mission_control.h"

#include "truck_world/damage_system.h"

namespace kovr {

// The first drive begins: the truck systems follow with the tutorial pop-up.
void MISSION_CONTROL::START_ZADANIE_1() { DAMAGE_SYSTEM::TUTORIAL = true; }

}  // namespace kovr
