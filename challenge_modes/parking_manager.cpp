// PARKING_MANAGER's class-level fields with their process-start values.
#include "challenge_modes/parking_manager.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState parking_manager_state{"PARKING_MANAGER", {
    engine::field("SCORES_SEASON_1", PARKING_MANAGER::SCORES_SEASON_1),
    engine::field("SCORES_SEASON_2", PARKING_MANAGER::SCORES_SEASON_2),
    engine::field("SCORES_SEASON_3", PARKING_MANAGER::SCORES_SEASON_3),
}};

}  // namespace kovr
