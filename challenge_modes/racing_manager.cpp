// RACING_MANAGER's class-level fields with their process-start values.
#include "challenge_modes/racing_manager.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState racing_manager_state{"RACING_MANAGER", {
    engine::field("SCORES_SEASON_1", RACING_MANAGER::SCORES_SEASON_1),
    engine::field("SCORES_SEASON_2", RACING_MANAGER::SCORES_SEASON_2),
    engine::field("SCORES_SEASON_3", RACING_MANAGER::SCORES_SEASON_3),
}};

}  // namespace kovr
