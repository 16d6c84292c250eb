// The hill-climb scene manager.
#pragma once

#include "platform/engine.h"

namespace kovr {

class CLIMB_MANAGMENT : public engine::Component {
 public:
  static inline float TIME_PO = 0;  // hour of day of the hill-climb level
};

}  // namespace kovr
