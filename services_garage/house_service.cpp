// HOUSE_SERVICE's class-level fields with their process-start values.
#include "services_garage/house_service.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState house_service_state{"HOUSE_SERVICE", {
    engine::field("NEW_DAY", HOUSE_SERVICE::NEW_DAY),
}};

}  // namespace kovr
