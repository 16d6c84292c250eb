// The 22 cab accessories: dialog names, prices and pictures, and the rules of what may be shown together.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace kovr::accessories {

inline constexpr int kItems = 22;  // 0..10 stand in the cab, 11..21 hang
inline constexpr int kOwned = 1, kShown = 2;
// At most one of these stands in the cab at a time.
inline constexpr std::array<int, 5> kGroup{4, 5, 6, 7, 10};
constexpr bool in_group(int item) {
  for (int g : kGroup)
    if (g == item) return true;
  return false;
}

struct Accessory {
  std::string_view russian, english;  // the purchase dialog's name
  int price;
  std::string_view picture;
};
std::span<const Accessory> items();

}  // namespace kovr::accessories
