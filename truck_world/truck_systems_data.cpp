// The driving loop's rate tables: fuel use by the economy skill and fatigue by the stamina skill.
#include <array>

#include "truck_world/damage_system.h"

namespace kovr {
namespace {

struct FuelRow {
  float plain;
  float with_additive;
};
// Indexed by PLAYER_XP_ECO.
constexpr std::array<FuelRow, 4> kFuelFactors{{
    {7.0f, 6.0f},
    {5.0f, 4.0f},
    {3.0f, 2.0f},
    {1.0f, 1.0f / 1.5f},
}};

// Indexed by PLAYER_XP_STAMINA; the top skill is no better than the one below it.
constexpr std::array<float, 4> kStaminaFactors{2.0f, 1.5f, 1.0f, 1.0f};

}  // namespace

float fuel_factor(int eco_skill, bool additive) {
  if (eco_skill < 0 || eco_skill >= static_cast<int>(kFuelFactors.size())) return 0;
  const FuelRow& row = kFuelFactors[static_cast<std::size_t>(eco_skill)];
  return additive ? row.with_additive : row.plain;
}

float stamina_factor(int stamina_skill) {
  if (stamina_skill < 0 || stamina_skill >= static_cast<int>(kStaminaFactors.size())) return 0;
  return kStaminaFactors[static_cast<std::size_t>(stamina_skill)];
}

}  // namespace kovr
