// The truck's exhaust: smoke by gas and speed, colour by engine speed, and the heat haze at low speed.
#pragma once

#include "platform/vehicle.h"

namespace kovr {

class VTX_Exhaust : public engine::Exhaust {
 public:
  engine::Ref<engine::GameObject> HAZE;
  engine::Color flame1color{0.35f, 0.35f, 0.35f, 0.6f};
  engine::Color flame2color{0.2f, 0.2f, 0.2f, 0.7f};
  engine::Color flame3color{0.08f, 0.08f, 0.08f, 0.8f};

  void on_update() override;

 private:
  void quiet();
};

}  // namespace kovr
