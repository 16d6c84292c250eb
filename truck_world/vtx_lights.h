// A lamp of the truck: the shared broken-headlight display state.
#pragma once

#include "platform/engine.h"

namespace kovr {

class VTX_Lights : public engine::Component {
 public:
  static inline int play_destr = 0;  // 2 show broken glass, 3 put intact glass back, 0 settled
};

}  // namespace kovr
