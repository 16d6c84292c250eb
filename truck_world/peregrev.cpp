// PEREGREV's class-level fields with their process-start values.
#include "truck_world/peregrev.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState peregrev_state{"PEREGREV", {
    engine::field("peregrev_UPD", PEREGREV::peregrev_UPD),
}};

}  // namespace kovr
