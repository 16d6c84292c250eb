// A deep-water zone of the first kind: splash, the in-water flag and the truck's depth against its air intake.
#pragma once

#include "platform/engine.h"
#include "truck_world/water_zone.h"

namespace kovr {

class WATER_CONTROL : public SplashZone {
 public:
  static inline bool IN_WATER = false;  // the truck splashes through such a zone

  // The water lines of this kind of zone (the truck's height y).
  static constexpr float kWarnHeight = 29.2f;   // minus the intake margin: the intake nearly under
  static constexpr float kDrownHeight = 28.8f;  // minus the margin, engine running: drowned
  static constexpr float kSplashHeight = 32.0f;
  static constexpr float kSplashSpeed = 6.0f;  // km/h

  float VOZD = 0;  // air-intake margin

  void on_create() override;
  void on_enable() override;
  void on_trigger_stay(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;
};

}  // namespace kovr
