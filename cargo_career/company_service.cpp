// COMPANY_SERVICE's class-level fields with their process-start values.
#include "cargo_career/company_service.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState company_service_state{"COMPANY_SERVICE", {
    engine::field("NEW_DAY", COMPANY_SERVICE::NEW_DAY),
}};

}  // namespace kovr
