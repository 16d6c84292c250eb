// The upgrade page's price and text tables: the five levelled upgrades, the
// eleven one-off items, the three tyre types and the suspension change.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/stored_key_names.h"

namespace kovr::upgrades {

// Entry ids the page's list entries carry.
inline constexpr int kNoEntry = 0;
inline constexpr int kFirstLevelled = 1, kLastLevelled = 5;
inline constexpr int kFirstItem = 6, kLastItem = 16;  // item n is entry n + 5
inline constexpr int kFirstTyre = 17, kLastTyre = 19;  // tyre type t is entry t + 17
inline constexpr int kSuspension = -99;
inline constexpr int kTopLevel = 4;
inline constexpr int kItems = 11;
inline constexpr int kTyreTypes = 3;
inline constexpr int kSuspensionPrice = 5000;

struct Bilingual {
  std::string_view russian, english;
};

struct LevelledUpgrade {
  const IntKey* key;
  std::array<int, kTopLevel> prices;  // the step from level n to n + 1
  Bilingual name, dialog, text;
};
// Entry ids 1..5 in order.
std::span<const LevelledUpgrade> levelled();

struct OneOffItem {
  int price;
  Bilingual name, dialog, text;
};
// Items 1..11 in order.
std::span<const OneOffItem> items();

struct TyreOffer {
  int price;
  std::string_view russian, english_forward, english_backward;  // the selector's and page's name
  Bilingual dialog, text;
};
// Types 0 standard, 1 off-road, 2 high-way.
std::span<const TyreOffer> tyres();

inline constexpr Bilingual kSuspensionDialog{"Изменение высоты подвески", "Change height suspension"};

// The list bar's fill at a stored level; full from the top level on.
float level_bar(int level);

}  // namespace kovr::upgrades
