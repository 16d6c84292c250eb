// Dvorniki's class-level fields with their process-start values.
#include "truck_world/dvorniki.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState dvorniki_state{"Dvorniki", {
    engine::field("SWITCH", Dvorniki::SWITCH),
}};

}  // namespace kovr
