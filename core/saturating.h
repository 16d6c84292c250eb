// Money, experience and kilometres are stored as int and come back from files:
// a sum into one of them stops at the edge of the int range instead of wrapping.
#pragma once

#include <limits>

namespace kovr {

constexpr int saturating_add(int base, long long amount) noexcept {
  constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // Compared against the room left, so even an amount near the long long edges cannot overflow.
  if (amount >= 0 && amount > hi - base) return static_cast<int>(hi);
  if (amount < 0 && amount < lo - base) return static_cast<int>(lo);
  return static_cast<int>(base + amount);
}

}  // namespace kovr
