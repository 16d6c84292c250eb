// The in-cab radio set.
#pragma once

#include "platform/engine.h"

namespace kovr {

class RADIO_ : public engine::Component {
 public:
  static inline int MP3_FUNCTION = 0;  // 1 when the MP3 player is fitted ("UPG_ITEM10")
};

}  // namespace kovr
