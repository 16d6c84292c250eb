// BASE_SERVICE's class-level fields with their process-start values.
#include "cargo_career/base_service.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState base_service_state{"BASE_SERVICE", {
    engine::field("V_BASE", BASE_SERVICE::V_BASE),
}};

}  // namespace kovr
