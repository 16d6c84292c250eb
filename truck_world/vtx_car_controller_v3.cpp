// VTX_CarControllerV3's class-level fields with their process-start values.
#include "truck_world/vtx_car_controller_v3.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState vtx_car_controller_v3_state{"VTX_CarControllerV3", {
    engine::field("CAR_SPEED", VTX_CarControllerV3::CAR_SPEED),
    engine::field("DESTROY_FARA", VTX_CarControllerV3::DESTROY_FARA),
    engine::field("_911_timer", VTX_CarControllerV3::_911_timer),
}};

}  // namespace kovr
