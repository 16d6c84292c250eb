// The truck's wipers.
#pragma once

#include "platform/engine.h"

namespace kovr {

class Dvorniki : public engine::Component {
 public:
  static inline bool SWITCH = false;  // the wipers run
};

}  // namespace kovr
