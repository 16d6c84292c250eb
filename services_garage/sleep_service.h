// A rest stop.
#pragma once

#include "platform/engine.h"

namespace kovr {

class SLEEP_SERVICE : public engine::Component {
 public:
  static inline int V_STOYANKE = 0;  // presence flag of the rest stop
  static inline int SLP = 0;         // 1 while the driver sleeps there
};

}  // namespace kovr
