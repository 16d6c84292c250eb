// CARGO_MANAGER's class-level fields with their process-start values.
#include "cargo_career/cargo_manager.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState cargo_manager_state{"CARGO_MANAGER", {
    engine::field("SELECT_GRUZ", CARGO_MANAGER::SELECT_GRUZ),
    engine::field("GENERATE", CARGO_MANAGER::GENERATE),
}};

}  // namespace kovr
