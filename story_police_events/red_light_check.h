// The trigger under a red lamp: running it jolts a passenger and, in the small hours, is fined.
#pragma once

#include "platform/engine.h"

namespace kovr {

class red_light_check : public engine::Component {
 public:
  static constexpr int kMinSpeed = 10;  // km/h
  static constexpr int kFinedUntilHour = 5;

  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;
  void on_disable() override { truck_inside_ = 0; }

 private:
  int truck_inside_ = 0;  // the truck's colliders inside: one pass, however many of them cross
};

}  // namespace kovr
