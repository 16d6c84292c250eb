// The racing scene manager.
#pragma once

#include "platform/engine.h"

namespace kovr {

class RACING_MANAGMENT : public engine::Component {
 public:
  static inline bool start_race = false;  // the racing scene's start count-down is running
};

}  // namespace kovr
