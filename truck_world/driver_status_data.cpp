// The driver-status ladder: the odometer total each status needs to rise to the next.
#include <array>
#include <cstddef>
#include <optional>

#include "truck_world/damage_system.h"

namespace kovr {
namespace {

// Statuses 0..10; the titles end at 11, and so does the ladder.
constexpr std::array<int, kTopDriverStatus> kNextAtKm{50, 100, 200, 300, 500, 700, 1000, 1250, 1750, 2500, 3000};

}  // namespace

std::optional<int> driver_status_threshold(int status) {
  if (status < 0 || status >= static_cast<int>(kNextAtKm.size())) return std::nullopt;
  return kNextAtKm[static_cast<std::size_t>(status)];
}

}  // namespace kovr
