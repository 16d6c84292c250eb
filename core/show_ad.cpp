// The game's one ad routine: the primary network first, the secondary wrapper as the fall-back.
#include "core/show_ad.h"

#include <string>
#include <vector>

#include "core/ad_config.h"
#include "core/menu_manager.h"
#include "core/yandex_sdk.h"
#include "platform/ads.h"

namespace kovr {

namespace primary = engine::primary_ads;

void SHOW_AD(AdShowKind kind) {
  switch (kind) {
    case AdShowKind::Rewarded:
      if (MENU_MANAGER::PREMIUM_VERSION) return;
      if (primary::is_loaded(primary::REWARDED_VIDEO)) {
        primary::show(primary::REWARDED_VIDEO);
        return;
      }
      // While the primary network holds an interstitial it stays the network
      // in use: nothing is shown and the secondary one is not asked.
      if (primary::is_loaded(primary::INTERSTITIAL)) return;
      YANDEX_SDK::ShowRewarded();
      return;
    case AdShowKind::Interstitial:
      if (MENU_MANAGER::PREMIUM_VERSION) return;
      if (primary::is_loaded(primary::INTERSTITIAL)) {
        primary::show(primary::INTERSTITIAL);
        return;
      }
      YANDEX_SDK::ShowInterstitial();
      return;
    case AdShowKind::Bonus:
      if (primary::is_loaded(primary::REWARDED_VIDEO)) {
        primary::show(primary::REWARDED_VIDEO);
        return;
      }
      YANDEX_SDK::ShowRewarded();
      return;
  }
}

void SHOW_DIRECT_INTERSTITIAL() {
  if (MENU_MANAGER::PREMIUM_VERSION) return;
  primary::show(primary::INTERSTITIAL);
}

void initialise_primary_ads() {
  const AdConfig& config = ad_config();
  // The network's report of its start-up errors changes nothing in the game.
  primary::initialise(std::string(config.primary_app_key), config.primary_type_mask,
                      [](const std::vector<std::string>&) {});
  primary::set_auto_cache(primary::INTERSTITIAL, true);
  primary::set_auto_cache(primary::REWARDED_VIDEO, true);
}

}  // namespace kovr
