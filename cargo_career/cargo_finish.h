// The delivery point of the running job.
#pragma once

#include "platform/engine.h"

namespace kovr {

class CARGO_FINISH : public engine::Component {
 public:
  static inline int V_FINISH = 0;  // the truck stopped at the delivery point; the finish panel is due
};

}  // namespace kovr
