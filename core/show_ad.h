// The game's one ad routine: every ad showing goes through SHOW_AD with a kind.
#pragma once

namespace kovr {

// Rewarded after a paid action or a result, interstitial after a service, a quit or a restart,
// bonus for the career page's three offers.
enum class AdShowKind { Rewarded, Interstitial, Bonus };

// Nothing waits for the ad and no reward depends on it. The ad-free edition
// shows nothing for the rewarded and interstitial kinds; the bonus kind has
// no edition test, since its offers never show in that edition.
void SHOW_AD(AdShowKind kind);

// The horn shop's call: the primary network's interstitial, asked for without
// a readiness test or a fall-back, outside the ad-free edition.
void SHOW_DIRECT_INTERSTITIAL();

// The menu's start-up outside the ad-free edition: the primary network with
// the configured key and both ad types, each kept cached by the network.
void initialise_primary_ads();

}  // namespace kovr
