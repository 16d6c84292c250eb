// The mafia spot.
#pragma once

#include "platform/engine.h"

namespace kovr {

class MAFIA_SERVICE_ : public engine::Component {
 public:
  static inline int CURRENT_PLACE = 0;  // place code of the mafia spot: the origin of a mafia job
  static inline int V_MAFIA = 0;        // presence flag of the mafia dialog
};

}  // namespace kovr
