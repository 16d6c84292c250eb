// The on-the-spot fine window and its fine ledger, whole roubles.
#pragma once

#include "platform/engine.h"

namespace kovr {

class SHTRAF : public engine::Component {
 public:
  static inline int ANIMAL_ = 0;     // animal hit
  static inline int OBJ_STRAF_ = 0;  // property damaged
  static inline int RED_LIGHT_ = 0;  // red light run
  static inline int DTP_ = 0;        // crash with a traffic car
  static inline int NAEZD_ = 0;      // pedestrian hit
};

}  // namespace kovr
