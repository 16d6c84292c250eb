// TRAFFIC_MANAGER's class-level fields with their process-start values.
#include "challenge_modes/traffic_manager.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState traffic_manager_state{"TRAFFIC_MANAGER", {
    engine::field("SCORES_SEASON_1", TRAFFIC_MANAGER::SCORES_SEASON_1),
    engine::field("SCORES_SEASON_2", TRAFFIC_MANAGER::SCORES_SEASON_2),
    engine::field("SCORES_SEASON_3", TRAFFIC_MANAGER::SCORES_SEASON_3),
}};

}  // namespace kovr
