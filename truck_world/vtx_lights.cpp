// VTX_Lights's class-level fields with their process-start values.
#include "truck_world/vtx_lights.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState vtx_lights_state{"VTX_Lights", {
    engine::field("play_destr", VTX_Lights::play_destr),
}};

}  // namespace kovr
