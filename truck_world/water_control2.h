// A deep-water zone of the third kind: splash and the in-water flag, no depth.
#pragma once

#include "platform/engine.h"
#include "truck_world/water_zone.h"

namespace kovr {

class WATER_CONTROL2 : public SplashZone {
 public:
  static inline bool IN_WATER2 = false;  // the truck splashes through such a zone

  static constexpr float kSplashSpeed = 6.0f;

  void on_create() override;
  void on_trigger_stay(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;
};

}  // namespace kovr
