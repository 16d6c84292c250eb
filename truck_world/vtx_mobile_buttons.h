// The on-screen driving buttons: the horn and washer states others listen to.
#pragma once

#include "platform/engine.h"

namespace kovr {

class VTX_MobileButtons : public engine::Component {
 public:
  static inline int GUDOK_PLAY = 0;  // 1 while the horn button is held
  static inline int FLUID_PLAY = 0;  // 1 while the washer button is held
};

}  // namespace kovr
