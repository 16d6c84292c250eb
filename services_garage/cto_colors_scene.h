// What the colours page's scene data shares between its two scenes: the skin lists.
#pragma once

#include <span>
#include <string_view>

namespace kovr {

class CTO_COLORS;
class WEATHER_CONTROL;

// One skin the lists sell: its id (0..9 standard, 10..19 premium, 20..24 3D), price and picture.
struct SkinOffer {
  int id;
  int price;
  std::string_view picture;
};
std::span<const SkinOffer> skin_offers();

// The three tabs with their panels, entries, scroll bars and buttons under `skins` (the page's "SKINS").
void build_skin_lists(std::string_view skins);
// The page's skin references and buttons; in the driving scene the truck's
// look follows the lists (`truck` set), in the menu garage it has none.
void wire_skin_lists(CTO_COLORS& page, std::string_view skins, WEATHER_CONTROL* truck);

}  // namespace kovr
