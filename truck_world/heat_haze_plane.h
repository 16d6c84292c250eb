// A heat-haze plane that always faces the main camera.
#pragma once

#include "platform/engine.h"

namespace kovr {

class HeatHazePlane : public engine::Component {
 public:
  void on_update() override;
};

}  // namespace kovr
