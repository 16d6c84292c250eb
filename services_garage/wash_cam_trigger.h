// The car-wash bay's camera zone.
#pragma once

#include "platform/engine.h"

namespace kovr {

class WASH_CAM_TRIGGER : public engine::Component {
 public:
  static inline bool CAM_WASH = false;  // the truck stands in a wash bay
};

}  // namespace kovr
