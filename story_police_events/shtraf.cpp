// SHTRAF's class-level fields with their process-start values.
#include "story_police_events/shtraf.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState shtraf_state{"SHTRAF", {
    engine::field("ANIMAL_", SHTRAF::ANIMAL_),
    engine::field("OBJ_STRAF_", SHTRAF::OBJ_STRAF_),
    engine::field("RED_LIGHT_", SHTRAF::RED_LIGHT_),
    engine::field("DTP_", SHTRAF::DTP_),
    engine::field("NAEZD_", SHTRAF::NAEZD_),
}};

}  // namespace kovr
