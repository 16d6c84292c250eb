// A shallow splash zone: spray and sound only.
#pragma once

#include <string_view>
#include "platform/engine.h"
#include "truck_world/water_zone.h"

namespace kovr {

// The truck's own tag, which the splash and mud zones answer to.
inline constexpr std::string_view kTruckTag = "Player";

class DIRT_CONTROL : public SplashZone {
 public:
  static constexpr float kSplashSpeed = 2.0f;

  void on_create() override;
  void on_trigger_stay(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

 protected:
  std::string_view truck_tag() const override;
};

}  // namespace kovr
