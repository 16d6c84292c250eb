// TRAFFIC_MANAGMENT's class-level fields with their process-start values.
#include "challenge_modes/traffic_managment.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState traffic_managment_state{"TRAFFIC_MANAGMENT", {
    engine::field("END_GAME", TRAFFIC_MANAGMENT::END_GAME),
    engine::field("STATUSRACE", TRAFFIC_MANAGMENT::STATUSRACE),
}};

}  // namespace kovr
