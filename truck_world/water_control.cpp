// WATER_CONTROL's class-level fields with their process-start values.
#include "truck_world/water_control.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState water_control_state{"WATER_CONTROL", {
    engine::field("IN_WATER", WATER_CONTROL::IN_WATER),
}};

}  // namespace kovr
