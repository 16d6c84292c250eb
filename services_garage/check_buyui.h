// The garage's buy gate: each frame a buy button is usable only while the money covers the pending price.
#pragma once

#include "platform/engine.h"

namespace kovr {

class CHECK_BUYUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> BUY;  // the gated button
  bool IS_ITEMS = false;                // a skin, accessory or horn list's button: SKIN_'s price decides

  void on_update() override;
};

// The horns all cost the same, whatever entry was priced last.
inline constexpr int kHornPrice = 5000;

// Whether the money covers the price the gate compares with.
bool buy_affordable(bool items, int money);

}  // namespace kovr
