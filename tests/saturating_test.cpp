// Sums into money, experience and kilometres: held at the edges of the int range, exact inside it.
#include <gtest/gtest.h>

#include <limits>

#include "core/saturating.h"

namespace kovr {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
// The amount is wider than the base, so the table also tries both ends of long long, where cutting
// the amount down to int before adding would give a wrong sum.
constexpr long long kWideMax = std::numeric_limits<long long>::max();
constexpr long long kWideMin = std::numeric_limits<long long>::min();

TEST(SaturatingAdd, Edges) {
  struct Case {
    const char* what;
    int base;
    long long amount;
    int want;
  };
  // 2147483000 + 8658 is 2147491658, above the top of 2147483647, so the result is held there.
  // Sums that land on an edge, such as kMax - 1 plus 1, are exact and must come out the same. kMin
  // + kMax is -1, which shows that a balance at an edge can still move back.
  const Case cases[] = {
      {"inside the range", 1000, 23400, 24400},
      {"a fine inside the range", 1000, -5000, -4000},
      {"a delivery on a full balance", 2147483000, 8658, kMax},
      {"exactly to the top", kMax - 1, 1, kMax},
      {"one past the top", kMax, 1, kMax},
      {"exactly to the bottom", kMin + 1, -1, kMin},
      {"one past the bottom", kMin, -1, kMin},
      {"the bottom back up", kMin, kMax, -1},
      {"the top back down", kMax, -static_cast<long long>(kMax) - 1, -1},
      {"nothing at the top", kMax, 0, kMax},
      {"nothing at the bottom", kMin, 0, kMin},
      {"the widest amount up", kMin, kWideMax, kMax},
      {"the widest amount down", kMax, kWideMin, kMin},
      {"a price off a debt at the bottom", kMin + 100, -5000, kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(saturating_add(c.base, c.amount), c.want);
  }
  // Checked while compiling, so the build stops here if saturating_add can no longer be used in a
  // constant expression.
  static_assert(saturating_add(kMax, 1) == kMax && saturating_add(kMin, -1) == kMin, "usable in constants");
}

}  // namespace
}  // namespace kovr
