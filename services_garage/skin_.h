// An entry of the skin and accessory shop lists.
#pragma once

#include "platform/engine.h"

namespace kovr {

class SKIN_ : public engine::Component {
 public:
  static inline int ID = 0;  // id of the selected skin or accessory
};

}  // namespace kovr
