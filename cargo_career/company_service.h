// The player's company office.
#pragma once

#include "platform/engine.h"

namespace kovr {

class COMPANY_SERVICE : public engine::Component {
 public:
  static inline bool NEW_DAY = false;  // a new game day has begun; the daily report is due
};

}  // namespace kovr
