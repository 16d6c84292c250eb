// DPS_PATRUL's class-level fields with their process-start values.
#include "story_police_events/dps_patrul.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState dps_patrul_state{"DPS_PATRUL", {
    engine::field("CHASE", DPS_PATRUL::CHASE),
    engine::field("IN_VIEW_ZONE", DPS_PATRUL::IN_VIEW_ZONE),
    engine::field("SHOW_SHTRAF_UI", DPS_PATRUL::SHOW_SHTRAF_UI),
    engine::field("SECTOR_CHANGED", DPS_PATRUL::SECTOR_CHANGED),
}};

}  // namespace kovr
