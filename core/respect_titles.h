// The reputation titles of the respect scale, shown by the driving scene's respect meter and the career info panel.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace kovr {

inline constexpr int kTopRespect = 10;  // bandit; 0 is law-abiding

struct RespectTitle {
  std::string_view russian;
  std::string_view english;
};

inline constexpr auto kRespectTitles = std::to_array<RespectTitle>({
    {"ЗАКОНОПОСЛУШНЫЙ", "LEGISLATIVE"},
    {"НАДЕЖНЫЙ", "RELIABLE"},
    {"ДРУЖЕЛЮБНЫЙ", "FRIENDLY"},
    {"ПОЛОЖИТЕЛЬНЫЙ", "POSITIVE"},
    {"МИРНЫЙ", "PEACEFUL"},
    {"НЕЙТРАЛЬНЫЙ", "NEUTRAL"},
    {"ПОДОЗРИТЕЛЬНЫЙ", "SUSPICIOUS"},
    {"ПОДОЗРЕВАЕМЫЙ", "SUSPECT"},
    {"ОПАСНЫЙ", "DANGEROUS"},
    {"РИСКОВАННЫЙ", "RISKY"},
    {"БАНДИТ", "BANDIT"},
});
static_assert(kRespectTitles.size() == kTopRespect + 1);

// A respect outside 0..10 reads as the nearer end, as the record clamps it.
constexpr std::string_view respect_title(int respect, bool russian) {
  const RespectTitle& t = kRespectTitles[static_cast<std::size_t>(std::clamp(respect, 0, kTopRespect))];
  return russian ? t.russian : t.english;
}

}  // namespace kovr
