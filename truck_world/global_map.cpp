// GLOBAL_MAP's class-level fields with their process-start values.
#include "truck_world/global_map.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState global_map_state{"GLOBAL_MAP", {
    engine::field("MAPVIEW", GLOBAL_MAP::MAPVIEW),
}};

}  // namespace kovr
