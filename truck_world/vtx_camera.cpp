// VTX_Camera's class-level fields with their process-start values.
#include "truck_world/vtx_camera.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState vtx_camera_state{"VTX_Camera", {
    engine::field("camera_mod", VTX_Camera::camera_mod),
    engine::field("CHANGE_CAM", VTX_Camera::CHANGE_CAM),
    engine::field("POLICE_SIREN", VTX_Camera::POLICE_SIREN),
}};

}  // namespace kovr
