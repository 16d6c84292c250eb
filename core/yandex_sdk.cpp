// The secondary ad network's wrapper: two slots loaded ahead, shown on demand, reloaded after use or failure.
#include "core/yandex_sdk.h"

#include "platform/class_state.h"
#include "platform/log.h"
#include "platform/sequence.h"

namespace kovr {

namespace ads = engine::secondary_ads;

// Keeps one interstitial and one rewarded ad loaded ahead of need and exposes them through static
// calls that work on the single live wrapper. Creation schedules a preload. Each request hands its
// loader two callbacks, and a loaded ad is stored in its slot with subscriptions to its events.
// Showing leaves the ad in the slot; its dismissed or failed event empties the slot and schedules
// the next request. A loading flag and a held pointer per slot decide whether a request does
// anything, so timers and callers may ask freely.
const engine::ClassState yandex_sdk_state{"YANDEX_SDK", {
    engine::field("Instance", YANDEX_SDK::Instance),
    engine::field("OnRewardedAdCompleted", YANDEX_SDK::OnRewardedAdCompleted),
    engine::field("OnRewardedAdClosed", YANDEX_SDK::OnRewardedAdClosed),
    engine::field("OnInterstitialClosed", YANDEX_SDK::OnInterstitialClosed),
}};

// A named struct because YANDEX_SDK declares it a friend: the three flags are private, and their
// member pointers can only be formed with that access.
struct YandexSdkFields {
  static engine::InstanceFields make() {
    using engine::member;
    return engine::InstanceFields::of<YANDEX_SDK>(
        "YANDEX_SDK", {
                          member("interstitialAdUnitId", &YANDEX_SDK::interstitialAdUnitId),
                          member("rewardedAdUnitId", &YANDEX_SDK::rewardedAdUnitId),
                          member("initialLoadDelay", &YANDEX_SDK::initialLoadDelay),
                          member("retryDelay", &YANDEX_SDK::retryDelay),
                          member("_isInterstitialLoading", &YANDEX_SDK::_isInterstitialLoading),
                          member("_isRewardedLoading", &YANDEX_SDK::_isRewardedLoading),
                          member("_isInitialized", &YANDEX_SDK::_isInitialized),
                      });
  }
};

namespace {

const engine::InstanceFields yandex_sdk_fields = YandexSdkFields::make();

// The one wrapper, when it exists.
YANDEX_SDK* instance() { return YANDEX_SDK::Instance.get(); }

// Counts up and never goes back, so the first wrapper gets 1 and the next 2. A wrapper that never
// became the instance keeps serial 0.
std::uint64_t& wrappers_made() {
  static std::uint64_t n = 0;
  return n;
}

// The wrapper a load's answer is for, while it is still the one wrapper; the
// serial tells it from a later one made at the same address.
YANDEX_SDK* answered(YANDEX_SDK* asked, std::uint64_t serial) {
  // The asked pointer may be stale, so it is compared and never dereferenced. If wrapper 1 asked
  // and wrapper 2 now sits at the same address, the pointers match but 2 != 1, and the answer is
  // dropped.
  YANDEX_SDK* sdk = instance();
  return sdk == asked && sdk->serial() == serial ? sdk : nullptr;
}

}  // namespace

bool YANDEX_SDK::ShowInterstitial() {
  YANDEX_SDK* sdk = instance();
  if (!sdk) {
    engine::log_warning("[YANDEX_SDK] Instance not found!");
    return false;
  }
  // True means show() was called; a failure to show arrives later as an event.
  if (sdk->_interstitial) {
    sdk->_interstitial->show();
    return true;
  }
  engine::log_warning("[YANDEX_SDK] Interstitial not ready, preloading...");
  sdk->RequestInterstitial();
  return false;
}

bool YANDEX_SDK::ShowRewarded() {
  YANDEX_SDK* sdk = instance();
  if (!sdk) {
    engine::log_warning("[YANDEX_SDK] Instance not found!");
    return false;
  }
  if (sdk->_rewardedAd) {
    sdk->_rewardedAd->show();
    return true;
  }
  // An interstitial stands in for a missing rewarded ad. On this path OnRewardedAdCompleted is not
  // raised, and closing it raises OnInterstitialClosed instead.
  if (sdk->_interstitial) {
    sdk->_interstitial->show();
    return true;
  }
  sdk->RequestRewardedAd();
  sdk->RequestInterstitial();
  return false;
}

bool YANDEX_SDK::IsRewardedReady() { return instance() && instance()->_rewardedAd; }

bool YANDEX_SDK::IsInterstitialReady() { return instance() && instance()->_interstitial; }

// A load already under way is not cancelled: its flag stays set, the new request returns early,
// and the pending answer fills the slot.
void YANDEX_SDK::ForceReloadAll() {
  YANDEX_SDK* sdk = instance();
  if (!sdk) return;
  sdk->CleanupInterstitial();
  sdk->CleanupRewarded();
  sdk->PreloadAllAds();
}

void YANDEX_SDK::on_create() {
  // A duplicate leaves before touching Instance or taking a serial, so the first wrapper and its
  // pending loads are undisturbed.
  if (Instance && Instance.get() != this) {
    engine::destroy(&game_object());
    return;
  }
  Instance = ref_as<YANDEX_SDK>();
  serial_ = ++wrappers_made();
  engine::keep_across_loads(game_object().root());
  if (_isInitialized) return;
  _isInitialized = true;
  Initialize();
}

// The ad handlers capture a bare this, and others may share ownership of the ad, so they must be
// unsubscribed before the wrapper goes.
void YANDEX_SDK::on_destroy() {
  CleanupInterstitial();
  CleanupRewarded();
}

void YANDEX_SDK::Initialize() {
  SetupLoaders();
  engine::invoke_after(*this, initialLoadDelay, [this] { PreloadAllAds(); });
}

// Creates only what is missing, so each request can call it again and keep the same loader.
void YANDEX_SDK::SetupLoaders() {
  if (!_interstitialLoader) _interstitialLoader = std::make_unique<ads::InterstitialAdLoader>();
  if (!_rewardedLoader) _rewardedLoader = std::make_unique<ads::RewardedAdLoader>();
}

void YANDEX_SDK::PreloadAllAds() {
  if (!interstitialAdUnitId.empty()) RequestInterstitial();
  if (!rewardedAdUnitId.empty()) RequestRewardedAd();
}

void YANDEX_SDK::RequestInterstitial() {
  // Keeps one load at a time per slot. If an ad closes at 10 s and a show call starts a load at
  // 10.5 s, the request timed for 11 s finds the flag set and does nothing.
  if (_isInterstitialLoading || _interstitial) return;
  SetupLoaders();
  _isInterstitialLoading = true;
  interstitial_request_.ad_unit_id.assign(interstitialAdUnitId);
  // The answers come from the frame loop, perhaps after this wrapper is gone:
  // they reach it only while it is still the one wrapper. The handle is small
  // enough to sit inside the callback, so a retry allocates nothing.
  _interstitialLoader->load(
      interstitial_request_,
      [this, serial = serial_](std::shared_ptr<ads::InterstitialAd> ad) {
        if (YANDEX_SDK* sdk = answered(this, serial)) sdk->HandleInterstitialLoaded(std::move(ad));
      },
      [this, serial = serial_](const ads::AdLoadError& error) {
        if (YANDEX_SDK* sdk = answered(this, serial)) sdk->HandleInterstitialFailedToLoad(error);
      });
}

void YANDEX_SDK::RequestRewardedAd() {
  if (_isRewardedLoading || _rewardedAd) return;
  SetupLoaders();
  _isRewardedLoading = true;
  rewarded_request_.ad_unit_id.assign(rewardedAdUnitId);
  _rewardedLoader->load(
      rewarded_request_,
      [this, serial = serial_](std::shared_ptr<ads::RewardedAd> ad) {
        if (YANDEX_SDK* sdk = answered(this, serial)) sdk->HandleRewardedLoaded(std::move(ad));
      },
      [this, serial = serial_](const ads::AdLoadError& error) {
        if (YANDEX_SDK* sdk = answered(this, serial)) sdk->HandleRewardedFailedToLoad(error);
      });
}

void YANDEX_SDK::HandleInterstitialLoaded(std::shared_ptr<ads::InterstitialAd> ad) {
  _isInterstitialLoading = false;
  // Must run before the new ad and ids are stored, since the saved ids belong to the old ad.
  if (_interstitial) CleanupInterstitial();
  _interstitial = std::move(ad);
  interstitial_handlers_ = {
      _interstitial->dismissed.subscribe([this] { OnInterstitialDismissed(); }),
      _interstitial->failed_to_show.subscribe([this](const std::string& m) { OnInterstitialFailedToShow(m); }),
      _interstitial->shown.subscribe([this] { OnInterstitialShown(); }),
  };
  engine::log("[YANDEX_SDK] ? Interstitial loaded");
}

void YANDEX_SDK::HandleInterstitialFailedToLoad(const ads::AdLoadError& error) {
  _isInterstitialLoading = false;
  warning_.assign("[YANDEX_SDK] ? Interstitial failed: ");
  warning_ += error.message;
  engine::log_warning(warning_);
  // Failures repeat at this fixed interval for as long as loads fail, every 30 game seconds by
  // default.
  engine::invoke_after(*this, retryDelay, [this] { RequestInterstitial(); });
}

void YANDEX_SDK::HandleRewardedLoaded(std::shared_ptr<ads::RewardedAd> ad) {
  _isRewardedLoading = false;
  if (_rewardedAd) CleanupRewarded();
  _rewardedAd = std::move(ad);
  rewarded_handlers_ = {
      _rewardedAd->rewarded.subscribe([this] { OnUserEarnedReward(); }),
      _rewardedAd->dismissed.subscribe([this] { OnRewardedDismissed(); }),
      _rewardedAd->failed_to_show.subscribe([this](const std::string& m) { OnRewardedFailedToShow(m); }),
  };
  engine::log("[YANDEX_SDK] ? Rewarded loaded");
}

void YANDEX_SDK::HandleRewardedFailedToLoad(const ads::AdLoadError& error) {
  _isRewardedLoading = false;
  warning_.assign("[YANDEX_SDK] ? Rewarded failed: ");
  warning_ += error.message;
  engine::log_warning(warning_);
  engine::invoke_after(*this, retryDelay, [this] { RequestRewardedAd(); });
}

void YANDEX_SDK::OnInterstitialDismissed() {
  // Emptied before the raise, so a listener that calls ShowInterstitial starts a load instead of
  // showing the spent ad again. Unsubscribing here is fine because raise() iterates over a copy.
  CleanupInterstitial();
  OnInterstitialClosed.raise();
  engine::invoke_after(*this, 1, [this] { RequestInterstitial(); });
}

// Refills the slot like a dismissal, but raises no OnInterstitialClosed.
void YANDEX_SDK::OnInterstitialFailedToShow(const std::string&) {
  CleanupInterstitial();
  engine::invoke_after(*this, 1, [this] { RequestInterstitial(); });
}

void YANDEX_SDK::OnInterstitialShown() { engine::log("[YANDEX_SDK] Interstitial shown"); }

// Closing is reported whether or not a reward was earned; only OnUserEarnedReward tells listeners
// of the reward.
void YANDEX_SDK::OnRewardedDismissed() {
  CleanupRewarded();
  OnRewardedAdClosed.raise();
  engine::invoke_after(*this, 1, [this] { RequestRewardedAd(); });
}

void YANDEX_SDK::OnRewardedFailedToShow(const std::string&) {
  CleanupRewarded();
  engine::invoke_after(*this, 1, [this] { RequestRewardedAd(); });
}

// The ad stays held here; its dismissal empties the slot.
void YANDEX_SDK::OnUserEarnedReward() { OnRewardedAdCompleted.raise(); }

void YANDEX_SDK::CleanupInterstitial() {
  if (!_interstitial) return;
  // The ids must pair with the events in the order HandleInterstitialLoaded subscribed them. Each
  // event numbers from 1, so on a fresh ad all three ids are 1 and a swapped pair would not show.
  _interstitial->dismissed.unsubscribe(interstitial_handlers_.first);
  _interstitial->failed_to_show.unsubscribe(interstitial_handlers_.second);
  _interstitial->shown.unsubscribe(interstitial_handlers_.third);
  _interstitial->destroy();
  _interstitial.reset();
}

void YANDEX_SDK::CleanupRewarded() {
  if (!_rewardedAd) return;
  // The order differs from the interstitial's: rewarded, dismissed, failed.
  _rewardedAd->rewarded.unsubscribe(rewarded_handlers_.first);
  _rewardedAd->dismissed.unsubscribe(rewarded_handlers_.second);
  _rewardedAd->failed_to_show.unsubscribe(rewarded_handlers_.third);
  // reset() drops only this reference; destroy() makes any other holder's show() do nothing.
  _rewardedAd->destroy();
  _rewardedAd.reset();
}

}  // namespace kovr
