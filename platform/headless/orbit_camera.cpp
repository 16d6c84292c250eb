// The orbit camera: drags become yaw and pitch, and the camera sits on its sphere round the target.
#include "platform/orbit_camera.h"

#include <algorithm>

#include "platform/class_state.h"
#include "platform/input.h"

namespace engine {

bool OrbitCamera::BUSY = false;

namespace {
const ClassState orbit_camera_state{"OrbitCamera", {field("BUSY", OrbitCamera::BUSY, false)}};
const InstanceFields orbit_camera_fields = InstanceFields::of<OrbitCamera>(
    "OrbitCamera", {member("distance", &OrbitCamera::distance), member("yaw", &OrbitCamera::yaw),
                    member("pitch", &OrbitCamera::pitch)});
}  // namespace

void OrbitCameraTouchInput::on_update() {
  const auto& all = touches();
  if (all.empty()) {
    OrbitCamera::BUSY = false;
    tracking_ = false;
    return;
  }
  const Touch& t = all.front();
  // While busy nothing is tracked, so a drag picks up from where the finger is, without a jump.
  if (OrbitCamera::BUSY || all.size() > 1 || t.phase == Touch::Phase::Ended) {
    tracking_ = false;
    return;
  }
  auto* camera = game_object().get_component<OrbitCamera>();
  if (tracking_ && camera && camera->enabled() && !(t.position == last_)) {
    camera->turn((t.position.x - last_.x) * degrees_per_pixel, -(t.position.y - last_.y) * degrees_per_pixel);
    ++drags_;
  }
  tracking_ = true;
  last_ = t.position;
}

OrbitCameraTouchInput* OrbitCamera::touch_input() const { return game_object().get_component<OrbitCameraTouchInput>(); }

void OrbitCamera::turn(float yaw_degrees, float pitch_degrees) {
  yaw = wrap_degrees(yaw + yaw_degrees);
  pitch = std::clamp(pitch + pitch_degrees, min_pitch, max_pitch);
}

void OrbitCamera::on_start() {
  if (start_behind && target) yaw = wrap_degrees(target->transform().euler_angles().y);
}

void OrbitCamera::on_late_update() {
  if (!target) return;
  const Quat q = Quat::euler(pitch, yaw, 0.0f);
  const Vec3 centre = target->transform().position();
  transform().set_position(centre - q * Vec3::forward() * distance);
  transform().look_at(centre);
}

}  // namespace engine
