// MINIMAP_MANAGMENT's class-level fields with their process-start values.
#include "truck_world/minimap_managment.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState minimap_managment_state{"MINIMAP_MANAGMENT", {
    engine::field("CALL_911", MINIMAP_MANAGMENT::CALL_911),
}};

}  // namespace kovr
