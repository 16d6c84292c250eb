// MISSION_MANAGER's class-level fields with their process-start values; its operations.
#include "story_police_events/mission_manager.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState mission_manager_state{"MISSION_MANAGER", {
    engine::field("IN_MISSION", MISSION_MANAGER::IN_MISSION),
    engine::field("COMPLETE", MISSION_MANAGER::COMPLETE),
    engine::field("CURRENT_ZADANIE", MISSION_MANAGER::CURRENT_ZADANIE),
}};

void MISSION_MANAGER::CANCEL() {}
void MISSION_MANAGER::on_start() {}

}  // namespace kovr
