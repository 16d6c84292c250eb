// A deep-water zone of the third kind: splash and the in-water flag, no depth.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "truck_world/water_zone.h"

namespace kovr {

class WATER_CONTROL2 : public engine::Component {
 public:
  static inline bool IN_WATER2 = false;  // the truck splashes through such a zone

  static constexpr float kSplashSpeed = 6.0f;

  std::vector<engine::Ref<engine::GameObject>> WATER_FX;  // WATER_FX1 .. WATER_FX8
  engine::Ref<engine::GameObject> PLAYER;
  WaterSplash splash;

  void on_create() override;
  void on_trigger_stay(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;
};

}  // namespace kovr
