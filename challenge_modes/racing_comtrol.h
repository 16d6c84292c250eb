// The story checkpoint race of the driving scene.
#pragma once

#include "platform/engine.h"

namespace kovr {

class RACING_COMTROL : public engine::Component {
 public:
  static inline bool RACE_NOW = false;    // a story race is under way
  static inline bool start_race = false;  // its start count-down is running
};

}  // namespace kovr
