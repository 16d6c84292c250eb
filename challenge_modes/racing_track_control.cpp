// RACING_TRACK_CONTROL's class-level fields with their process-start values.
#include "challenge_modes/racing_track_control.h"

#include "platform/class_state.h"

namespace kovr {

// Pairs the names of eleven static race values with their variables under one class name. A static
// added to the class is not picked up by itself: it needs its own line here, and the compiler does
// not check that the quoted name matches the variable.
const engine::ClassState racing_track_control_state{"RACING_TRACK_CONTROL", {
    engine::field("LAPS", RACING_TRACK_CONTROL::LAPS),
    engine::field("CUR_LAP", RACING_TRACK_CONTROL::CUR_LAP),
    engine::field("checkpoint", RACING_TRACK_CONTROL::checkpoint),
    engine::field("checkpoint_AI1", RACING_TRACK_CONTROL::checkpoint_AI1),
    engine::field("checkpoint_AI2", RACING_TRACK_CONTROL::checkpoint_AI2),
    engine::field("checkpoint_AI3", RACING_TRACK_CONTROL::checkpoint_AI3),
    engine::field("UPD_POSIITONS", RACING_TRACK_CONTROL::UPD_POSIITONS),
    engine::field("in_checkpoint", RACING_TRACK_CONTROL::in_checkpoint),
    engine::field("in_finish", RACING_TRACK_CONTROL::in_finish),
    engine::field("FINISH", RACING_TRACK_CONTROL::FINISH),
    engine::field("START_NOW", RACING_TRACK_CONTROL::START_NOW),
}};

}  // namespace kovr
