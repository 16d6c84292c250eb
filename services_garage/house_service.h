// A house the player can buy and rent out.
#pragma once

#include "platform/engine.h"

namespace kovr {

class HOUSE_SERVICE : public engine::Component {
 public:
  static inline bool NEW_DAY = false;  // a game day has ended; the rent accrual is due
};

}  // namespace kovr
