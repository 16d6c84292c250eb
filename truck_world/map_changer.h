// The summer/snow map switch and the puzzle-piece notice.
#pragma once

#include "platform/engine.h"

namespace kovr {

class MAP_CHANGER : public engine::Component {
 public:
  static inline bool CURRENT_MAP_SNOW = false;  // the snow map is active
  static inline bool PUZZLE_FOUND = false;      // a puzzle piece was just picked up

  void LOAD_SUMMERMAP();  // switches to the summer map
  void LOAD_SNOWMAP();    // switches to the snow map
};

}  // namespace kovr
