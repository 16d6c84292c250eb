// hide_RAIN's class-level fields with their process-start values.
#include "truck_world/hide_rain.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState hide_rain_state{"hide_RAIN", {
    engine::field("HIDE_R", hide_RAIN::HIDE_R),
}};

}  // namespace kovr
