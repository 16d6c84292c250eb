// A deep-water zone of the third kind.
#pragma once

#include "platform/engine.h"

namespace kovr {

class WATER_CONTROL2 : public engine::Component {
 public:
  static inline bool IN_WATER2 = false;  // the truck is in such a zone
};

}  // namespace kovr
