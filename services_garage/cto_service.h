// The repair station.
#pragma once

#include "platform/engine.h"

namespace kovr {

class CTO_SERVICE : public engine::Component {
 public:
  static inline int V_CTO = 0;  // presence flag of the repair station
};

}  // namespace kovr
