// The deep-water check by height.
#pragma once

#include "platform/engine.h"

namespace kovr {

class WATER_CONTROL1 : public engine::Component {
 public:
  static inline bool IN_WATER1 = false;  // the truck is below the water height and moving
};

}  // namespace kovr
