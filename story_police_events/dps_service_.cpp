// DPS_SERVICE_'s class-level fields with their process-start values.
#include "story_police_events/dps_service_.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState dps_service_state{"DPS_SERVICE_", {
    engine::field("DPS_SEARCH_TIME", DPS_SERVICE_::DPS_SEARCH_TIME),
    engine::field("V_DPS", DPS_SERVICE_::V_DPS),
}};

}  // namespace kovr
