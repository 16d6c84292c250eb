// Configuration of the two ad networks: the primary network's application key and the secondary network's ad units.
#pragma once

#include <string_view>

namespace kovr {

struct AdConfig {
  std::string_view primary_app_key;       // 48 lowercase hexadecimal digits
  int primary_type_mask;                  // interstitial and rewarded video together
  std::string_view interstitial_unit_id;  // the secondary network's units
  std::string_view rewarded_unit_id;
};

const AdConfig& ad_config();

}  // namespace kovr
