// WATER_CONTROL1's class-level fields with their process-start values.
#include "truck_world/water_control1.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState water_control1_state{"WATER_CONTROL1", {
    engine::field("IN_WATER1", WATER_CONTROL1::IN_WATER1),
}};

}  // namespace kovr
