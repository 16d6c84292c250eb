// A barrier or gate that opens to the horn.
#pragma once

#include "platform/engine.h"

namespace kovr {

class BARRIER_CONTROL : public engine::Component {
 public:
  static inline int BARRIER_ = 0;  // 1 while the truck waits in a closed barrier's zone on screen
};

}  // namespace kovr
