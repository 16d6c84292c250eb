// Configuration of the build: its edition, the menu's outward addresses and the share links built from them.
#pragma once

#include <string>
#include <string_view>

namespace kovr {

// The edition "MENU" is built as; set before the scene loads (tests, scripts).
struct BuildEdition {
  static inline bool AD_FREE = false;            // the menu's scene value PREMIUM_VERSION_
  static inline bool ALTERNATIVE_STORE = false;  // ACTIVE of the menu's RUSTORE
};

// Every address the menu opens or probes. The alternative-store twins are
// used while RUSTORE::RUSTOREAPPLICATION is set.
struct LinkConfig {
  std::string_view store_page;              // this game in the main store
  std::string_view alternative_store_page;  // this game in the alternative store
  std::string_view no_ads_store_page;       // the ad-free edition, main store only
  std::string_view developer_page;
  std::string_view alternative_developer_page;
  std::string_view other_game_1;
  std::string_view alternative_other_game_1;
  std::string_view other_game_2;
  std::string_view alternative_other_game_2;
  std::string_view other_game_3;            // main store only
  std::string_view privacy_policy;          // the maker's
  std::string_view engine_privacy_policy;   // the engine maker's
  std::string_view social_group_page;
  std::string_view microblog_share_base;    // the web share intent, "intent/tweet"
  std::string_view social_share_base;       // the social network's "share.php"
  std::string_view share_image;
  std::string_view probe_204;               // answers 204 with an empty body
  std::string_view probe_home;              // a home page reachable from a restricted network
  std::string_view gallery_plugin_class;    // the photo-gallery plug-in
};

const LinkConfig& link_config();

// The main-store address, or its twin in the alternative-store edition.
std::string_view store_address(std::string_view main, std::string_view alternative);

// Percent-encodes the UTF-8 bytes of a query value, keeping only letters,
// digits and "-._~", so no value can add keys to a link or cut it short.
std::string escape_url_value(std::string_view value);

// base?text=..&url=..&related=..&lang=.., every value escaped.
std::string microblog_share_link(std::string_view text, std::string_view url, std::string_view related,
                                 std::string_view lang);
// base?url=..&title=..&description=..&image=.., every value escaped.
std::string social_share_link(std::string_view url, std::string_view title, std::string_view description,
                              std::string_view image);

}  // namespace kovr
