// A wind trigger: the truck driving in may start a wind effect (one entry in nine); leaving stops it.
#pragma once

#include "platform/engine.h"

namespace kovr {

class WIND_TREIGGER : public engine::Component {
 public:
  engine::Ref<engine::GameObject> WIND_OBJ;  // scene: the wind effect
  int rnd = 0;                               // the last roll, 0..8

  static constexpr int kRolls = 9;
  static constexpr int kWindRoll = 1;

  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

 private:
  int truck_colliders_ = 0;  // the truck's colliders inside the volume
};

}  // namespace kovr
