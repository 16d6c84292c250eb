// VTX_MobileButtons's class-level fields with their process-start values.
#include "truck_world/vtx_mobile_buttons.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState vtx_mobile_buttons_state{"VTX_MobileButtons", {
    engine::field("GUDOK_PLAY", VTX_MobileButtons::GUDOK_PLAY),
    engine::field("FLUID_PLAY", VTX_MobileButtons::FLUID_PLAY),
}};

}  // namespace kovr
