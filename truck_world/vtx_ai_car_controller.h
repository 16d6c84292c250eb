// The AI driver of the police car that pursues the truck.
#pragma once

#include "truck_world/vtx_ai_car_controller1.h"

namespace kovr {

// Drives after the truck; close behind it, the rig's police light is on.
class VTX_AICarController : public VTX_AICarController1 {
 public:
  static constexpr float kSirenDistance = 35.0f;
  void on_fixed_update() override;

 protected:
  bool destination(engine::Vec3& out) override;
};

}  // namespace kovr
