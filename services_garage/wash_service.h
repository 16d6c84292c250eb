// A car-wash bay.
#pragma once

#include "platform/engine.h"

namespace kovr {

class WASH_SERVICE : public engine::Component {
 public:
  static inline int V_WASH = 0;  // presence flag of the car-wash bay
};

}  // namespace kovr
