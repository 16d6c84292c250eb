// The driver-status ladder: the odometer total each status needs to rise, and the titles in both languages.
#include <array>
#include <optional>
#include <string_view>

#include "truck_world/damage_system.h"

namespace kovr {
namespace {

struct DriverStatusRow {
  int next_at_km;  // odometer total that raises this status by one
  std::string_view russian;
  std::string_view english;
};

constexpr std::array<DriverStatusRow, 12> kDriverStatuses{{
    {50, "Чайник", "Rookie"},
    {100, "Новичок", "Newbie"},
    {200, "Энтузиаст", "Enthusiast"},
    {300, "Бывалый", "Experienced"},
    {500, "Опытный", "Skilled"},
    {700, "Инструктор", "Instructor"},
    {1000, "Мастер", "Master"},
    {1250, "Дальнобойщик", "Trucker"},
    {1750, "Профессионал", "Professional"},
    {2500, "Элита", "Elite"},
    {3000, "Король дорог", "King of the road"},
    {4000, "Легенда", "The Legend"},
}};

bool in_ladder(int status) { return status >= 0 && status < static_cast<int>(kDriverStatuses.size()); }

}  // namespace

std::optional<int> driver_status_threshold(int status) {
  if (!in_ladder(status)) return std::nullopt;
  return kDriverStatuses[static_cast<std::size_t>(status)].next_at_km;
}

std::string_view driver_status_title(int status, bool russian) {
  if (!in_ladder(status)) return {};
  const DriverStatusRow& row = kDriverStatuses[static_cast<std::size_t>(status)];
  return russian ? row.russian : row.english;
}

}  // namespace kovr
