// BENZIN_SERVICE's class-level fields with their process-start values.
#include "services_garage/benzin_service.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState benzin_service_state{"BENZIN_SERVICE", {
    engine::field("V_ZAPRAVKE", BENZIN_SERVICE::V_ZAPRAVKE),
    engine::field("BLOW_", BENZIN_SERVICE::BLOW_),
}};

}  // namespace kovr
