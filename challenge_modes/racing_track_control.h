// The stadium bet race of the driving scene.
#pragma once

#include "platform/engine.h"

namespace kovr {

class RACING_TRACK_CONTROL : public engine::Component {
 public:
  static inline int LAPS = 0;                // laps to drive
  static inline int CUR_LAP = 0;             // the player's current lap
  static inline int checkpoint = 0;          // checkpoints passed by the player
  static inline int checkpoint_AI1 = 0;      // checkpoints passed by each AI truck
  static inline int checkpoint_AI2 = 0;
  static inline int checkpoint_AI3 = 0;
  static inline bool UPD_POSIITONS = false;  // a count changed since the last ranking
  static inline bool in_checkpoint = false;  // the player passed a checkpoint
  static inline bool in_finish = false;      // the player passed the last checkpoint
  static inline bool FINISH = false;         // the player has completed the race
  static inline bool START_NOW = false;      // the stadium race is running
};

}  // namespace kovr
