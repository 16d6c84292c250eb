// The horn shop's panel on the accessories page.
#pragma once

#include "platform/engine.h"

namespace kovr {

class GUDOK_ : public engine::Component {
 public:
  static inline bool HORN_SELECT = false;  // a horn is chosen in the list: the buy gate asks for a horn's price
};

}  // namespace kovr
