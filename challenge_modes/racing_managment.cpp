// RACING_MANAGMENT's class-level fields with their process-start values.
#include "challenge_modes/racing_managment.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState racing_managment_state{"RACING_MANAGMENT", {
    engine::field("start_race", RACING_MANAGMENT::start_race),
}};

}  // namespace kovr
