// The truck's wipers: switched from the dashboard or the gamepad, parked whenever the engine is off.
#pragma once

#include "platform/engine.h"
#include "platform/vehicle.h"

namespace kovr {

class Dvorniki : public engine::Component {
 public:
  static inline bool SWITCH = false;  // the wipers run

  engine::Ref<engine::GameObject> DVORN_LEFT, DVORN_RIGHT;    // running, with animators
  engine::Ref<engine::GameObject> DVORN_LEFT1, DVORN_RIGHT1;  // parked
  engine::Ref<engine::VehicleController> carController;       // the truck's

  void on_create() override;
  void on_update() override;
};

}  // namespace kovr
