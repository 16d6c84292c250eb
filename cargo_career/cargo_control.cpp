// CARGO_CONTROL's class-level fields with their process-start values.
#include "cargo_career/cargo_control.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState cargo_control_state{"CARGO_CONTROL", {
    engine::field("DAMAGED", CARGO_CONTROL::DAMAGED),
}};

}  // namespace kovr
