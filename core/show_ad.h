// The game's one ad routine: every ad showing goes through SHOW_AD with a kind.
#pragma once

namespace kovr {

// Rewarded after a paid action or a result, interstitial after a service, a quit or a restart,
// bonus for the career page's three offers.
enum class AdShowKind { Rewarded, Interstitial, Bonus };

// Nothing waits for the ad and no reward depends on it.
void SHOW_AD(AdShowKind kind);

}  // namespace kovr
