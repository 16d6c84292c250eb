// The career page of the menu and its bonus offers.
#pragma once

#include "platform/engine.h"

namespace kovr {

// On the career page's main panel. For now the page only keeps its offers
// out of sight where they must not be taken: all three in the ad-free
// edition, the money offer once it was taken in this run. When an offer
// comes due is the page's own later work; until then the offers stay as the
// scene has them.
class CARRER_MANAGER : public engine::Component {
 public:
  static inline bool NEED_SHOW_BONUS = false;   // the money offer is due
  static inline bool NEED_SHOW_FUEL = false;    // the fuel offer is due
  static inline bool NEED_SHOW_REMONT = false;  // the repair offer is due
  static inline int BONUS_TYPE = 0;             // the offer being taken (BonusOffer)

  engine::Ref<engine::GameObject> MONEY, FUEL, REMONT;  // the three offer buttons

  void on_enable() override;
};

}  // namespace kovr
