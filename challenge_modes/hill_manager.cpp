// HILL_MANAGER's class-level fields with their process-start values.
#include "challenge_modes/hill_manager.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState hill_manager_state{"HILL_MANAGER", {
    engine::field("SCORES_SEASON_1", HILL_MANAGER::SCORES_SEASON_1),
    engine::field("SCORES_SEASON_2", HILL_MANAGER::SCORES_SEASON_2),
    engine::field("SCORES_SEASON_3", HILL_MANAGER::SCORES_SEASON_3),
}};

}  // namespace kovr
