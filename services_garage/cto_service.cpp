// CTO_SERVICE's class-level fields with their process-start values.
#include "services_garage/cto_service.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState cto_service_state{"CTO_SERVICE", {
    engine::field("V_CTO", CTO_SERVICE::V_CTO),
}};

}  // namespace kovr
