// A cargo base.
#pragma once

#include "platform/engine.h"

namespace kovr {

class BASE_SERVICE : public engine::Component {
 public:
  static inline int CURRENT_PLACE = 0;     // place code of the base the truck stands at
  static inline int V_BASE = 0;            // presence flag of the cargo base
  static inline bool NEW_LICENSE = false;  // a new driver's licence is due
};

}  // namespace kovr
