// HeatHazePlane: looks along the camera's backward with the camera's up, so it turns with the view.
#include "truck_world/heat_haze_plane.h"

#include "platform/rendering.h"

namespace kovr {

void HeatHazePlane::on_update() {
  const engine::Camera* cam = engine::main_camera();
  if (!cam) return;
  const engine::Quat view = cam->transform().rotation();
  const engine::Vec3 at = transform().position();
  transform().look_at(at + view * -engine::Vec3::forward(), view * engine::Vec3::up());
}

}  // namespace kovr
