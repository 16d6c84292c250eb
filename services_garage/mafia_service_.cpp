// MAFIA_SERVICE_'s class-level fields with their process-start values.
#include "services_garage/mafia_service_.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState mafia_service_state{"MAFIA_SERVICE_", {
    engine::field("CURRENT_PLACE", MAFIA_SERVICE_::CURRENT_PLACE),
    engine::field("V_MAFIA", MAFIA_SERVICE_::V_MAFIA),
}};

}  // namespace kovr
