// The secondary ad network's wrapper component.
#include "core/yandex_sdk.h"

namespace kovr {

bool YANDEX_SDK::ShowInterstitial() { return false; }
bool YANDEX_SDK::ShowRewarded() { return false; }
bool YANDEX_SDK::IsRewardedReady() { return false; }

}  // namespace kovr
