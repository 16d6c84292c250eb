// DYNAMIC_EVENT's class-level fields with their process-start values.
#include "story_police_events/dynamic_event.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState dynamic_event_state{"DYNAMIC_EVENT", {
    engine::field("DYNAMIC_EVENT_", DYNAMIC_EVENT::DYNAMIC_EVENT_),
}};

}  // namespace kovr
