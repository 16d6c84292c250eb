// The endless-highway scene manager.
#pragma once

#include "platform/engine.h"

namespace kovr {

class TRAFFIC_MANAGMENT : public engine::Component {
 public:
  static inline bool END_GAME = false;  // the run has ended
  static inline int STATUSRACE = 0;     // status code of the run
};

}  // namespace kovr
