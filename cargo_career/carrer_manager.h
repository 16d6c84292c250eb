// The career page of the menu and its bonus offers.
#pragma once

#include "platform/engine.h"

namespace kovr {

class CARRER_MANAGER : public engine::Component {
 public:
  static inline bool NEED_SHOW_BONUS = false;   // the money offer is due
  static inline bool NEED_SHOW_FUEL = false;    // the fuel offer is due
  static inline bool NEED_SHOW_REMONT = false;  // the repair offer is due
  static inline int BONUS_TYPE = 0;             // the offer being taken (BonusOffer)
};

}  // namespace kovr
