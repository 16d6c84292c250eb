// The police check dialog and the wanted timer.
#pragma once

#include "platform/engine.h"

namespace kovr {

class DPS_SERVICE_ : public engine::Component {
 public:
  static inline float DPS_SEARCH_TIME = 0;  // wanted timer 0..1, 0 = not wanted
  static inline int V_DPS = 0;              // presence flag of the police check
};

}  // namespace kovr
