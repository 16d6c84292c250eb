// The rescue dialog: evacuation, fuel delivery and engine repair.
#pragma once

#include "platform/engine.h"

namespace kovr {

class _911 : public engine::Component {
 public:
  static inline bool ONLY_BENZ = false;    // the order has fuel delivery and no evacuation
  static inline bool ONLY_ENGINE = false;  // the order has engine repair and no evacuation

  void CALL_();  // the call button: charges and performs the chosen services
};

}  // namespace kovr
