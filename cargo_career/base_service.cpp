// BASE_SERVICE's class-level fields with their process-start values.
#include "cargo_career/base_service.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState base_service_state{"BASE_SERVICE", {
    engine::field("CURRENT_PLACE", BASE_SERVICE::CURRENT_PLACE),
    engine::field("V_BASE", BASE_SERVICE::V_BASE),
    engine::field("NEW_LICENSE", BASE_SERVICE::NEW_LICENSE),
}};

}  // namespace kovr
