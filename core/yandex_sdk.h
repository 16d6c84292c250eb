// The secondary ad network's wrapper component: the fall-backs of the game's ad routine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/engine.h"

namespace kovr {

// One instance lives for the whole process, on an object kept across scene
// loads; a copy built by a reloaded scene removes itself at creation. Each of
// the two slots is empty, loading (its flag set, nothing held) or held.
class YANDEX_SDK : public engine::Component {
 public:
  static inline engine::Ref<YANDEX_SDK> Instance;
  // Raised for listeners; nothing in the game waits for them.
  static inline engine::AdEvent<> OnRewardedAdCompleted;
  static inline engine::AdEvent<> OnRewardedAdClosed;
  static inline engine::AdEvent<> OnInterstitialClosed;

  // Scene values.
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  float initialLoadDelay = 0.5f;  // game seconds from creation to the first preload
  float retryDelay = 30;          // game seconds before a failed load is asked again

  // Each shows a held ad and tells whether one was shown; callers ignore the answer.
  static bool ShowInterstitial();
  static bool ShowRewarded();
  // A rewarded ad is held and can be shown now.
  static bool IsRewardedReady();
  static bool IsInterstitialReady();
  // Drops both held ads and loads afresh.
  static void ForceReloadAll();

  void on_create() override;
  void on_destroy() override;

  void Initialize();
  void SetupLoaders();
  void PreloadAllAds();
  void RequestInterstitial();
  void RequestRewardedAd();
  void HandleInterstitialLoaded(std::shared_ptr<engine::secondary_ads::InterstitialAd> ad);
  void HandleInterstitialFailedToLoad(const engine::secondary_ads::AdLoadError& error);
  void HandleRewardedLoaded(std::shared_ptr<engine::secondary_ads::RewardedAd> ad);
  void HandleRewardedFailedToLoad(const engine::secondary_ads::AdLoadError& error);
  void OnInterstitialDismissed();
  void OnInterstitialFailedToShow(const std::string& message);
  void OnInterstitialShown();
  void OnRewardedDismissed();
  void OnRewardedFailedToShow(const std::string& message);
  void OnUserEarnedReward();
  void CleanupInterstitial();
  void CleanupRewarded();

  bool interstitial_loading() const { return _isInterstitialLoading; }
  bool rewarded_loading() const { return _isRewardedLoading; }
  bool holds_interstitial() const { return _interstitial != nullptr; }
  bool holds_rewarded() const { return _rewardedAd != nullptr; }
  std::uint64_t serial() const { return serial_; }

 private:
  struct Subscriptions {
    int first = 0, second = 0, third = 0;
  };

  std::unique_ptr<engine::secondary_ads::InterstitialAdLoader> _interstitialLoader;
  std::unique_ptr<engine::secondary_ads::RewardedAdLoader> _rewardedLoader;
  std::shared_ptr<engine::secondary_ads::InterstitialAd> _interstitial;
  std::shared_ptr<engine::secondary_ads::RewardedAd> _rewardedAd;
  Subscriptions interstitial_handlers_;
  Subscriptions rewarded_handlers_;
  bool _isInterstitialLoading = false;
  bool _isRewardedLoading = false;
  bool _isInitialized = false;
  // Kept from load to load, so a retry copies into storage it already has.
  engine::secondary_ads::AdRequest interstitial_request_;
  engine::secondary_ads::AdRequest rewarded_request_;
  std::string warning_;
  std::uint64_t serial_ = 0;

  friend struct YandexSdkFields;
};

}  // namespace kovr
