// explode_check's class-level fields with their process-start values.
#include "story_police_events/explode_check.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState explode_check_state{"explode_check", {
    engine::field("EXPLODE", explode_check::EXPLODE),
}};

}  // namespace kovr
