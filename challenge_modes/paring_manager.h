// The parking scene manager.
#pragma once

#include "platform/engine.h"

namespace kovr {

class PARING_MANAGER : public engine::Component {
 public:
  static inline float SKY_TIME = 0;  // hour of day of the level to start
};

}  // namespace kovr
