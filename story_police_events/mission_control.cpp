// MISSION_CONTROL's operations.
#include "story_police_events/mission_control.h"

namespace kovr {

void MISSION_CONTROL::START_ZADANIE_1() {}

}  // namespace kovr
