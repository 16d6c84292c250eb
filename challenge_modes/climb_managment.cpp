// CLIMB_MANAGMENT's class-level fields with their process-start values.
#include "challenge_modes/climb_managment.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState climb_managment_state{"CLIMB_MANAGMENT", {
    engine::field("TIME_PO", CLIMB_MANAGMENT::TIME_PO),
}};

}  // namespace kovr
