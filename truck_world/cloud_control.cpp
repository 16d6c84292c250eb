// cloud_control: 2 degrees of yaw per second of game time, tilted 18 degrees.
#include "truck_world/cloud_control.h"

#include "platform/class_state.h"

namespace kovr {
namespace {

const engine::InstanceFields cloud_control_fields =
    engine::InstanceFields::of<cloud_control>("cloud_control", {engine::member("rot", &cloud_control::rot)});

}  // namespace

void cloud_control::on_late_update() {
  rot += kDegreesPerSecond * engine::delta_time();
  transform().set_euler_angles({kTilt, rot, 0});
}

}  // namespace kovr
