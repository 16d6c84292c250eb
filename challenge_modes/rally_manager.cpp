// RALLY_MANAGER's class-level fields with their process-start values.
#include "challenge_modes/rally_manager.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState rally_manager_state{"RALLY_MANAGER", {
    engine::field("SCORES_SEASON_1", RALLY_MANAGER::SCORES_SEASON_1),
    engine::field("SCORES_SEASON_2", RALLY_MANAGER::SCORES_SEASON_2),
    engine::field("SCORES_SEASON_3", RALLY_MANAGER::SCORES_SEASON_3),
}};

}  // namespace kovr
