// SLEEP_SERVICE's class-level fields with their process-start values.
#include "services_garage/sleep_service.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState sleep_service_state{"SLEEP_SERVICE", {
    engine::field("V_STOYANKE", SLEEP_SERVICE::V_STOYANKE),
    engine::field("SLP", SLEEP_SERVICE::SLP),
}};

}  // namespace kovr
