// The cargo board of a base or of the mafia dialog.
#pragma once

#include "platform/engine.h"

namespace kovr {

class CARGO_MANAGER : public engine::Component {
 public:
  static inline int SELECT_GRUZ = 0;  // an offer card is selected: pick-up may be pressed
  static inline int GENERATE = 0;     // roll every card anew at the board's next opening
};

}  // namespace kovr
