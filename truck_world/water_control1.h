// The deep-water check by height: the open water of each map, checked against the truck every 25th frame.
#pragma once

#include "platform/engine.h"
#include "truck_world/water_zone.h"

namespace kovr {

// The water lines of the open water on one map (the truck's height y).
struct OpenWater {
  float warn;    // minus the intake margin, engine running: the intake nearly under
  float drown;   // minus the margin, engine running: drowned
  float splash;  // below it and moving, the truck splashes
};
const OpenWater& open_water(bool snow_map);

class WATER_CONTROL1 : public SplashZone {
 public:
  static inline bool IN_WATER1 = false;  // the truck is below the water height and moving

  static constexpr int kCheckFrames = 25;
  static constexpr int kDepthFrames = 15;  // the depth only on checks that are also multiples of this
  static constexpr float kSplashSpeed = 6.0f;

  float VOZD = 0;
  bool under = false;  // the last depth check found the truck below the warning line

  void on_create() override;
  void on_enable() override;
  void on_update() override;

 private:
  void depth(const OpenWater& water, float y);
};

}  // namespace kovr
