// The story checkpoint race of the driving scene.
#pragma once

#include "platform/engine.h"

namespace kovr {

class RACING_COMTROL : public engine::Component {
 public:
  static inline bool RACE_NOW = false;    // a story race is under way
  static inline bool start_race = false;  // its start count-down is running
  static inline bool in_finish = false;   // the player has passed the last checkpoint
  static inline int mesto_current = 0;    // the player's place 1..3; 0 until first ranked
};

}  // namespace kovr
