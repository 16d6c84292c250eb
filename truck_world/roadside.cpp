// Points along the roads of the road table.
#include "truck_world/roadside.h"

#include <random>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

namespace kovr {
namespace {

// Turns a distance along a named road into a world point with a heading, and hands out
// pseudo-random values for scenery. The three draw functions share one generator, which starts
// from a fixed seed and returns to it on an engine reset, so equal calls in equal order give equal
// values.
constexpr unsigned kLooksSeed = 4099;

std::minstd_rand& looks() {
  static std::minstd_rand gen = [] {
    engine::on_engine_reset([] { looks().seed(kLooksSeed); });
    return std::minstd_rand(kLooksSeed);
  }();
  return gen;
}

}  // namespace

int looks_random(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(looks());
}

float looks_random(float lo, float hi) {
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(looks());
}

void looks_random_in_circle(float& x, float& z) {
  // Rejection sampling: corners of the square are drawn again, which keeps the points evenly
  // spread over the disc.
  do {
    x = looks_random(-1.0f, 1.0f);
    z = looks_random(-1.0f, 1.0f);
  } while (x * x + z * z > 1.0f);
}

bool verge_point(std::string_view place, std::string_view to, float along, float aside, VergePoint& out) {
  for (const Road& r : roads()) {
    const bool forward = r.from == place && r.to == to;
    if (!forward && !(r.from == to && r.to == place)) continue;
    const RoadPlace* a = road_place(place);
    const RoadPlace* b = road_place(to);
    if (!a || !b) return false;
    std::vector<RoadPoint> line{{a->x, a->z}};
    // Bends are stored from r.from to r.to, so a trip the other way reads them backwards.
    if (forward)
      line.insert(line.end(), r.bends.begin(), r.bends.end());
    else
      line.insert(line.end(), r.bends.rbegin(), r.bends.rend());
    line.push_back({b->x, b->z});
    for (std::size_t i = 1; i < line.size(); ++i) {
      const float dx = line[i].x - line[i - 1].x, dz = line[i].z - line[i - 1].z, len = std::hypot(dx, dz);
      if (len <= 0) continue;
      // With stretches of 30 and 40 m, along 50 leaves 20 on the second, so t is 0.5; along 100
      // stops at the road's end.
      if (along > len && i + 1 < line.size()) {
        along -= len;
        continue;
      }
      const float t = std::fmin(along, len) / len, ux = dx / len, uz = dz / len;
      out = {line[i - 1].x + dx * t + uz * aside, line[i - 1].z + dz * t - ux * aside,
             engine::wrap_degrees(std::atan2(dx, dz) * engine::kRad2Deg)};
      return true;
    }
    return false;
  }
  return false;
}

}  // namespace kovr
