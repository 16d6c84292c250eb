// The minimap with its route overlays.
#pragma once

#include "platform/engine.h"

namespace kovr {

class MINIMAP_MANAGMENT : public engine::Component {
 public:
  static inline bool CALL_911 = false;  // a rescue call was made; cleared when the minimap is enabled
};

}  // namespace kovr
