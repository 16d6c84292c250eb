// DIRT_ZONE's class-level fields with their process-start values.
#include "truck_world/dirt_zone.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState dirt_zone_state{"DIRT_ZONE", {
    engine::field("GRAZZ", DIRT_ZONE::GRAZZ),
}};

}  // namespace kovr
