// The caught screen and its fine ledger, whole roubles.
#pragma once

#include "platform/engine.h"

namespace kovr {

class DPS_FALIED : public engine::Component {
 public:
  static inline int CARGO_ = 0;      // mafia goods found
  static inline int ANIMAL_ = 0;     // animals hit during the chase
  static inline int OBJ_STRAF_ = 0;  // property damaged during the chase
  static inline int DPS_CHASE_ = 0;  // the pursuit itself
  static inline int RED_LIGHT_ = 0;  // red lights run during the chase
  static inline int DTP_ = 0;        // crashes during the chase

  void CLOSE_();  // closes the caught screen
};

}  // namespace kovr
