// The stadium race point beside the road.
#pragma once

#include "platform/engine.h"

namespace kovr {

class RACE_POINT : public engine::Component {
 public:
  static inline bool RACE_TODAY = false;  // a race has been started this game day
};

}  // namespace kovr
