// The full-screen world map.
#pragma once

#include "platform/engine.h"

namespace kovr {

class GLOBAL_MAP : public engine::Component {
 public:
  static inline bool MAPVIEW = false;  // the map is open
};

}  // namespace kovr
