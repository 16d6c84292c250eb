// GUDOK_'s class-level fields with their process-start values.
#include "services_garage/gudok_.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState gudok_state{"GUDOK_", {
    engine::field("HORN_SELECT", GUDOK_::HORN_SELECT),
}};

}  // namespace kovr
