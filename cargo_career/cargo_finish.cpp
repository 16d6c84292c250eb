// CARGO_FINISH's class-level fields with their process-start values.
#include "cargo_career/cargo_finish.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState cargo_finish_state{"CARGO_FINISH", {
    engine::field("V_FINISH", CARGO_FINISH::V_FINISH),
}};

}  // namespace kovr
