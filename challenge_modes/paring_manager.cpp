// PARING_MANAGER's class-level fields with their process-start values.
#include "challenge_modes/paring_manager.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState paring_manager_state{"PARING_MANAGER", {
    engine::field("SKY_TIME", PARING_MANAGER::SKY_TIME),
}};

}  // namespace kovr
