// A rain shelter that hides the rain while the truck stands under it.
#pragma once

#include "platform/engine.h"

namespace kovr {

class hide_RAIN : public engine::Component {
 public:
  static inline int HIDE_R = 0;  // 1 while the truck is under a shelter during rain
};

}  // namespace kovr
