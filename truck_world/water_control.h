// A deep-water zone of the first kind.
#pragma once

#include "platform/engine.h"

namespace kovr {

class WATER_CONTROL : public engine::Component {
 public:
  static inline bool IN_WATER = false;  // the truck is in such a zone
};

}  // namespace kovr
