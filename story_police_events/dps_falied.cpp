// DPS_FALIED's class-level fields with their process-start values; its operations.
#include "story_police_events/dps_falied.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState dps_falied_state{"DPS_FALIED", {
    engine::field("CARGO_", DPS_FALIED::CARGO_),
    engine::field("ANIMAL_", DPS_FALIED::ANIMAL_),
    engine::field("OBJ_STRAF_", DPS_FALIED::OBJ_STRAF_),
    engine::field("DPS_CHASE_", DPS_FALIED::DPS_CHASE_),
    engine::field("RED_LIGHT_", DPS_FALIED::RED_LIGHT_),
    engine::field("DTP_", DPS_FALIED::DTP_),
}};

void DPS_FALIED::CLOSE_() {}

}  // namespace kovr
