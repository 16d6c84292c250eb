// WASH_SERVICE's class-level fields with their process-start values.
#include "services_garage/wash_service.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState wash_service_state{"WASH_SERVICE", {
    engine::field("V_WASH", WASH_SERVICE::V_WASH),
}};

}  // namespace kovr
