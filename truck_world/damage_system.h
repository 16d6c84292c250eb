// The truck-systems component on the player's truck; its class-level fields are the truck state record.
#pragma once

#include "platform/engine.h"

namespace kovr {

class DAMAGE_SYSTEM : public engine::Component {
 public:
  static inline int CARS_TRAFFIC = 0;      // live AI traffic cars, 0..7
  static inline int TURNTRUCK = 0;         // 0 upright, 1 overturned, 2 overturn acknowledged, -1 to be righted
  static inline bool CRASH_ = false;       // a damaging hit happened
  static inline bool SHOW_ALERT_ = false;  // show the wear panel
  static inline float CAR_LEVEL = 0;       // mean of the body, steering, brake, gearbox and engine levels
  static inline float ENGINE_LEVEL = 0;    // wear levels, 0..1, 1 = new
  static inline float GEAR_LEVEL = 0;
  static inline float BRAKE_LEVEL = 0;
  static inline float LIGHTS_LEVEL = 0;
  static inline float DVORN_LEVEL = 0;
  static inline float RUL_LEVEL = 0;
  static inline float KUZOV_LEVEL = 0;
  static inline int FARA_ = 0;             // headlight guard fitted ("UPG_ITEM4")
  static inline int PRISADKA_ = 0;         // fuel additive fitted ("UPG_ITEM6")
  static inline bool TUTORIAL = false;     // tutorial pop-up requested
  static inline bool TUTORIAL2 = false;    // snow-map tutorial pop-up requested

  void CHECK_BAK();  // copies "UPG_ITEM9" into BENZIN_DOUBLEBAK and shows the extra tank
};

}  // namespace kovr
