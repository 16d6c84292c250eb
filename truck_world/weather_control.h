// The weather manager of the driving scene: weather, off-road and water state, and the truck's looks.
#pragma once

#include <string>

#include "platform/engine.h"

namespace kovr {

class WEATHER_CONTROL : public engine::Component {
 public:
  static inline int IN_OFFROAD = 0;             // 1 while a wheel stands on off-road ground
  static inline int WATER_LEVEL_ = 0;           // the truck's water state, 0 dry, 2 engine drowned
  static inline std::string WEATHER_STATUS;     // "CLEAR", "CLOUDS", "RAIN" or "SNOW"
  static inline bool CHANGE_TYPE_RUST = false;  // draw a new rust pattern

  void UPDATE_WHEELS();  // re-applies the upgrades from the stored keys
  void SHOW_SKINS();     // previews skin ID of SKIN_
  void APPLY_SKINS();    // puts the stored skin on the truck
  void UPDATE_RUST();    // refreshes the rust look
  void AFTER_WASH();     // clean windscreen and dirt levels reloaded from the keys
};

}  // namespace kovr
