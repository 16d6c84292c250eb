// BARRIER_CONTROL's class-level fields with their process-start values.
#include "services_garage/barrier_control.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState barrier_control_state{"BARRIER_CONTROL", {
    engine::field("BARRIER_", BARRIER_CONTROL::BARRIER_),
}};

}  // namespace kovr
