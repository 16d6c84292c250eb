// The game's clock on the sky component: the published game hour and the one-shot clock requests.
#pragma once

#include "platform/sky.h"

namespace kovr {

class SKY_TIME_MODULE : public engine::SkyBase {
 public:
  static inline int GAME_HOUR = 0;   // whole game hour, normally 0..23
  static inline int SET_HOUR = 0;    // 1 = nudge the clock by 0.15 h once
  static inline int ADD_3HOUR = 0;   // 1 = move the clock on by 3 h once
  static inline int ADD_18HOUR = 0;  // 1 = move the clock on by 18 h once

  void SET_LIGHT_SUMMER();  // summer light preset
  void SET_LIGHT_SNOW();    // snow light preset
};

}  // namespace kovr
