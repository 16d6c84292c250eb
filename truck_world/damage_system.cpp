// DAMAGE_SYSTEM's class-level fields with their process-start values; its operations.
#include "truck_world/damage_system.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState damage_system_state{"DAMAGE_SYSTEM", {
    engine::field("CARS_TRAFFIC", DAMAGE_SYSTEM::CARS_TRAFFIC),
    engine::field("TURNTRUCK", DAMAGE_SYSTEM::TURNTRUCK),
    engine::field("CRASH_", DAMAGE_SYSTEM::CRASH_),
    engine::field("SHOW_ALERT_", DAMAGE_SYSTEM::SHOW_ALERT_),
    engine::field("CAR_LEVEL", DAMAGE_SYSTEM::CAR_LEVEL),
    engine::field("ENGINE_LEVEL", DAMAGE_SYSTEM::ENGINE_LEVEL),
    engine::field("GEAR_LEVEL", DAMAGE_SYSTEM::GEAR_LEVEL),
    engine::field("BRAKE_LEVEL", DAMAGE_SYSTEM::BRAKE_LEVEL),
    engine::field("LIGHTS_LEVEL", DAMAGE_SYSTEM::LIGHTS_LEVEL),
    engine::field("DVORN_LEVEL", DAMAGE_SYSTEM::DVORN_LEVEL),
    engine::field("RUL_LEVEL", DAMAGE_SYSTEM::RUL_LEVEL),
    engine::field("KUZOV_LEVEL", DAMAGE_SYSTEM::KUZOV_LEVEL),
    engine::field("FARA_", DAMAGE_SYSTEM::FARA_),
    engine::field("PRISADKA_", DAMAGE_SYSTEM::PRISADKA_),
    engine::field("TUTORIAL", DAMAGE_SYSTEM::TUTORIAL),
    engine::field("TUTORIAL2", DAMAGE_SYSTEM::TUTORIAL2),
}};

void DAMAGE_SYSTEM::CHECK_BAK() {}

}  // namespace kovr
