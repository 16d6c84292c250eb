// The secondary ad network's wrapper component: the fall-backs of the game's ad routine.
#pragma once

#include "platform/engine.h"

namespace kovr {

class YANDEX_SDK : public engine::Component {
 public:
  // Each shows a held ad and tells whether one was shown; callers ignore the answer.
  static bool ShowInterstitial();
  static bool ShowRewarded();
  // A rewarded ad is held and can be shown now.
  static bool IsRewardedReady();
};

}  // namespace kovr
