// RACING_COMTROL's class-level fields with their process-start values.
#include "challenge_modes/racing_comtrol.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState racing_comtrol_state{"RACING_COMTROL", {
    engine::field("RACE_NOW", RACING_COMTROL::RACE_NOW),
    engine::field("start_race", RACING_COMTROL::start_race),
    engine::field("in_finish", RACING_COMTROL::in_finish),
    engine::field("mesto_current", RACING_COMTROL::mesto_current),
}};

}  // namespace kovr
