// The engine's overheating watch.
#pragma once

#include "platform/engine.h"

namespace kovr {

class PEREGREV : public engine::Component {
 public:
  static inline int peregrev_UPD = 0;  // 1 with the cooling upgrade ("UPG_ITEM8")
};

}  // namespace kovr
