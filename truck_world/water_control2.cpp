// WATER_CONTROL2's class-level fields with their process-start values.
#include "truck_world/water_control2.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState water_control2_state{"WATER_CONTROL2", {
    engine::field("IN_WATER2", WATER_CONTROL2::IN_WATER2),
}};

}  // namespace kovr
