// The cloud dome: turns slowly about the vertical at a fixed tilt, after every frame update.
#pragma once

#include "platform/engine.h"

namespace kovr {

class cloud_control : public engine::Component {
 public:
  float rot = 0;  // current yaw of the dome, degrees

  static constexpr float kDegreesPerSecond = 2;
  static constexpr float kTilt = 18;

  void on_late_update() override;
};

}  // namespace kovr
