// PASSENGER_SERVICE's class-level fields with their process-start values; its operations.
#include "cargo_career/passenger_service.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState passenger_service_state{"PASSENGER_SERVICE", {
    engine::field("MAN_ID", PASSENGER_SERVICE::MAN_ID),
    engine::field("PASSENGER_DAMAGED", PASSENGER_SERVICE::PASSENGER_DAMAGED),
    engine::field("PASSENGER_PICKUP", PASSENGER_SERVICE::PASSENGER_PICKUP),
    engine::field("V_PASSENGER", PASSENGER_SERVICE::V_PASSENGER),
    engine::field("PASSENGER_CANCEL", PASSENGER_SERVICE::PASSENGER_CANCEL),
    engine::field("PASSENGER_STATUS", PASSENGER_SERVICE::PASSENGER_STATUS),
}};

void PASSENGER_SERVICE::on_start() {}

}  // namespace kovr
