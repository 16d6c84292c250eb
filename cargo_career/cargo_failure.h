// A failed cargo job: the failure window that books the penalty.
#pragma once

#include <string_view>

#include "platform/engine.h"

namespace kovr {

// On each failure window (regular and mafia). Its texts are Russian whatever the language.
class CARGO_FALIED : public engine::Component {
 public:
  // Raised by the failure sequence as it opens a window: the penalty of this
  // failure is still to be charged. A window shown again later only shows it.
  static inline bool CHARGE_DUE = false;

  engine::Ref<engine::GameObject> GRUZ_COST, MY_MONEY, ITOG, info;

  void on_enable() override;
};

// The penalty of a failed job of `value` roubles at an eloquence level.
int cargo_failure_charge(int value, int eloquence);
// The window's explanation for a regular or mafia job at an eloquence level.
std::string_view cargo_failure_text(bool mafia, int eloquence);

}  // namespace kovr
