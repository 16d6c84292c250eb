// The truck's vehicle controller: the class-level values the game adds to it.
#pragma once

#include "platform/engine.h"

namespace kovr {

class VTX_CarControllerV3 : public engine::Component {
 public:
  static inline int CAR_SPEED = 0;     // the player truck's whole km/h, refreshed every 50th frame
  static inline int DESTROY_FARA = 0;  // 1 = headlights broken
  static inline float _911_timer = 0;  // seconds left of the tow hold
};

}  // namespace kovr
