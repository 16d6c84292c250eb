// CARRER_MANAGER's class-level fields with their process-start values.
#include "cargo_career/carrer_manager.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState carrer_manager_state{"CARRER_MANAGER", {
    engine::field("NEED_SHOW_BONUS", CARRER_MANAGER::NEED_SHOW_BONUS),
    engine::field("NEED_SHOW_FUEL", CARRER_MANAGER::NEED_SHOW_FUEL),
    engine::field("NEED_SHOW_REMONT", CARRER_MANAGER::NEED_SHOW_REMONT),
    engine::field("BONUS_TYPE", CARRER_MANAGER::BONUS_TYPE),
}};

}  // namespace kovr
