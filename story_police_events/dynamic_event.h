// A roadside surprise zone.
#pragma once

#include "platform/engine.h"

namespace kovr {

class DYNAMIC_EVENT : public engine::Component {
 public:
  static inline bool DYNAMIC_EVENT_ = false;  // a roadside event fired near the truck
};

}  // namespace kovr
