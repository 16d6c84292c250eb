// WEATHER_CONTROL's class-level fields with their process-start values; its operations.
#include "truck_world/weather_control.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState weather_control_state{"WEATHER_CONTROL", {
    engine::field("IN_OFFROAD", WEATHER_CONTROL::IN_OFFROAD),
    engine::field("WATER_LEVEL_", WEATHER_CONTROL::WATER_LEVEL_),
    engine::field("WEATHER_STATUS", WEATHER_CONTROL::WEATHER_STATUS),
    engine::field("CHANGE_TYPE_RUST", WEATHER_CONTROL::CHANGE_TYPE_RUST),
}};

void WEATHER_CONTROL::UPDATE_WHEELS() {}
void WEATHER_CONTROL::SHOW_SKINS() {}
void WEATHER_CONTROL::APPLY_SKINS() {}
void WEATHER_CONTROL::UPDATE_RUST() {}
void WEATHER_CONTROL::AFTER_WASH() {}

}  // namespace kovr
