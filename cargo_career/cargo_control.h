// The load on the truck: the cargo-hit flag.
#pragma once

#include "platform/engine.h"

namespace kovr {

class CARGO_CONTROL : public engine::Component {
 public:
  static inline bool DAMAGED = false;  // a hit that can cost cargo happened since the last check
};

}  // namespace kovr
