// The explosion set piece of the contraband task.
#pragma once

#include "platform/engine.h"

namespace kovr {

class explode_check : public engine::Component {
 public:
  static inline bool EXPLODE = false;  // the set piece is running
};

}  // namespace kovr
