// The story's completion pop-up: shows the task's reward, pays it, and closes by itself after a few seconds.
#pragma once

#include <string>

#include "platform/engine.h"

namespace kovr {

class HIDE_MC : public engine::Component {
 public:
  static constexpr float kShowTime = 5;   // seconds of game time
  static constexpr float kCloseAt = 0.1f;  // the pop-up closes once less than this is left

  // ---- working values ----
  float SHOW_TIME = kShowTime;  // time left before the pop-up closes
  int g = 0;                    // 1 = the closing ad has been handled for this showing
  int ga = 0;                   // 1 = this showing has paid, or there was nothing left to pay

  // ---- scene references ----
  engine::Ref<engine::GameObject> UI;         // away while the pop-up is up
  engine::Ref<engine::GameObject> POPUP_SND;  // the pop-up's sound; may be unset
  engine::Ref<engine::GameObject> MONEY, XP;  // the reward lines

  void on_enable() override;
  void on_update() override;
};

// The reward lines as the pop-up writes them: "+ 1000 Руб" / "+ 1000 Rub", "+ 10% Опыта" / "+ 10% XP".
std::string reward_money_line(int money, bool russian);
std::string reward_xp_line(float xp, bool russian);

}  // namespace kovr
