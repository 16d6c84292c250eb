// SKIN_'s class-level fields with their process-start values.
#include "services_garage/skin_.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState skin_state{"SKIN_", {
    engine::field("ID", SKIN_::ID),
}};

}  // namespace kovr
