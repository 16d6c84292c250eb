// The shipped addresses, the edition knobs and the share-link builders.
#include "core/link_config.h"

#include "core/rustore.h"
#include "platform/class_state.h"

namespace kovr {
namespace {

// Holds the menu's addresses and builds the share links. Callers read the constant table through
// link_config, and store_address picks between an address and its twin by the flag's value at the
// time of the call. Both share builders take their base from the table and pass each value through
// escape_url_value, so they expect raw text.
constexpr LinkConfig kLinks{
    .store_page = "https://store.example/apps/details?id=com.dorvanta.kovr",
    .alternative_store_page = "https://apps.altstore.example/app/com.dorvanta.kovr",
    .no_ads_store_page = "https://store.example/apps/details?id=com.dorvanta.kovr.noads",
    .developer_page = "https://store.example/apps/dev?id=dorvanta",
    .alternative_developer_page = "https://apps.altstore.example/developer/dorvanta",
    .other_game_1 = "https://store.example/apps/details?id=com.dorvanta.bus",
    .alternative_other_game_1 = "https://apps.altstore.example/app/com.dorvanta.bus",
    .other_game_2 = "https://store.example/apps/details?id=com.dorvanta.tractor",
    .alternative_other_game_2 = "https://apps.altstore.example/app/com.dorvanta.tractor",
    .other_game_3 = "https://store.example/apps/details?id=com.dorvanta.taxi",
    .privacy_policy = "https://dorvanta.example/privacy",
    .engine_privacy_policy = "https://engine.example/legal/privacy-policy",
    .social_group_page = "https://social.example/dorvanta",
    .microblog_share_base = "https://microblog.example/intent/tweet",
    .social_share_base = "https://social.example/share.php",
    .share_image = "https://dorvanta.example/kovr/share.png",
    .probe_204 = "https://connectivity.example/generate_204",
    .probe_home = "https://search.example/",
    .gallery_plugin_class = "com.dorvanta.gallery.GalleryPicker",
};

const engine::ClassState build_edition_state{"BuildEdition", {
    engine::field("AD_FREE", BuildEdition::AD_FREE),
    engine::field("ALTERNATIVE_STORE", BuildEdition::ALTERNATIVE_STORE),
}};

// Plain ASCII ranges, because isalnum depends on the locale. Bytes from 128 up fail these tests
// and are encoded.
bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

const LinkConfig& link_config() { return kLinks; }

// Returns one of the two views without copying, so the text behind it must outlive the result.
std::string_view store_address(std::string_view main, std::string_view alternative) {
  return RUSTORE::RUSTOREAPPLICATION ? alternative : main;
}

std::string escape_url_value(std::string_view value) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  // The worst case is three characters for each byte, so the loop does not reallocate.
  out.reserve(value.size() * 3);
  for (char ch : value) {
    // Where char is signed, a byte from 128 up would be negative and index outside `hex`.
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      // High half first: a space, 0x20, becomes "%20".
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    }
  }
  return out;
}

std::string microblog_share_link(std::string_view text, std::string_view url, std::string_view related,
                                 std::string_view lang) {
  // The base must have no query of its own, as "?" is added here. An empty value still leaves its
  // key in the link.
  return std::string(kLinks.microblog_share_base) + "?text=" + escape_url_value(text) +
         "&url=" + escape_url_value(url) + "&related=" + escape_url_value(related) +
         "&lang=" + escape_url_value(lang);
}

std::string social_share_link(std::string_view url, std::string_view title, std::string_view description,
                              std::string_view image) {
  return std::string(kLinks.social_share_base) + "?url=" + escape_url_value(url) +
         "&title=" + escape_url_value(title) + "&description=" + escape_url_value(description) +
         "&image=" + escape_url_value(image);
}

}  // namespace kovr
