// BRAKE_'s class-level fields with their process-start values.
#include "truck_world/brake_.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState brake_state{"BRAKE_", {
    engine::field("DAMAGED", BRAKE_::DAMAGED),
}};

}  // namespace kovr
