// The shipped ad configuration, in one table.
#include "core/ad_config.h"

#include "platform/ads.h"

namespace kovr {

namespace {

// One compile-time table holds the settings of both ad networks, and ad_config() returns a
// reference to it. The static_asserts check the key's form and the type mask, so a bad edit stops
// the build.
constexpr AdConfig kAdConfig{
    .primary_app_key = "3f7c1d67b60b5ac243430747fe19a013676c9abb12b0e8d5",
    .primary_type_mask = engine::primary_ads::INTERSTITIAL | engine::primary_ads::REWARDED_VIDEO,
    .interstitial_unit_id = "kovr-interstitial-main",
    .rewarded_unit_id = "kovr-rewarded-main",
};

// True for an empty string as well, hence the separate length check in the assert.
constexpr bool lower_hex(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

static_assert(kAdConfig.primary_app_key.size() == 48 && lower_hex(kAdConfig.primary_app_key));
static_assert(kAdConfig.primary_type_mask == 131);

}  // namespace

const AdConfig& ad_config() { return kAdConfig; }

}  // namespace kovr
