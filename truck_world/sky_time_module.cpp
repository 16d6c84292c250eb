// SKY_TIME_MODULE's class-level fields with their process-start values; its operations.
#include "truck_world/sky_time_module.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState sky_time_module_state{"SKY_TIME_MODULE", {
    engine::field("GAME_HOUR", SKY_TIME_MODULE::GAME_HOUR),
    engine::field("SET_HOUR", SKY_TIME_MODULE::SET_HOUR),
    engine::field("ADD_3HOUR", SKY_TIME_MODULE::ADD_3HOUR),
    engine::field("ADD_18HOUR", SKY_TIME_MODULE::ADD_18HOUR),
}};

void SKY_TIME_MODULE::SET_LIGHT_SUMMER() {}
void SKY_TIME_MODULE::SET_LIGHT_SNOW() {}

}  // namespace kovr
