// A cargo base.
#pragma once

#include "platform/engine.h"

namespace kovr {

class BASE_SERVICE : public engine::Component {
 public:
  static inline int V_BASE = 0;  // presence flag of the cargo base
};

}  // namespace kovr
