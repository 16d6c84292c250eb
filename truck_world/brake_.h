// The hand-brake gauge of the driving HUD and the hand brake's health.
#pragma once

#include "platform/engine.h"

namespace kovr {

class BRAKE_ : public engine::Component {
 public:
  static inline float DAMAGED = 0;  // hand-brake health 0..1, 1 intact; stored as "HAND_BRAKE_"

  engine::Ref<engine::GameObject> BRAKE;  // the on-screen hand-brake button

  void on_start() override;
  void on_update() override;

 private:
  void set_fill(float fill);
  void set_button(bool usable);
};

}  // namespace kovr
