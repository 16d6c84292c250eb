// RACE_POINT's class-level fields with their process-start values.
#include "challenge_modes/race_point.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState race_point_state{"RACE_POINT", {
    engine::field("RACE_TODAY", RACE_POINT::RACE_TODAY),
}};

}  // namespace kovr
