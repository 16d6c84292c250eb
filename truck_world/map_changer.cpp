// MAP_CHANGER's class-level fields with their process-start values; its operations.
#include "truck_world/map_changer.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState map_changer_state{"MAP_CHANGER", {
    engine::field("CURRENT_MAP_SNOW", MAP_CHANGER::CURRENT_MAP_SNOW),
    engine::field("PUZZLE_FOUND", MAP_CHANGER::PUZZLE_FOUND),
}};

void MAP_CHANGER::LOAD_SUMMERMAP() {}
void MAP_CHANGER::LOAD_SNOWMAP() {}

}  // namespace kovr
