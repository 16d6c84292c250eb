// Where roadside things stand: the roads leaving a junction, and points along the verges of a map's roads.
#pragma once

#include <cmath>
#include <string_view>

#include "truck_world/road_network.h"

namespace kovr {

// A road as it leaves a place: the place, and the unit direction it leaves in.
struct RoadArm {
  float x, z;
  float dx, dz;
};

// Calls visit(arm) for every road end at `place` (a town block counts twice); yard roads are left out.
template <class F>
void for_each_road_arm(std::string_view place, F visit) {
  const RoadPlace* p = road_place(place);
  if (!p) return;
  auto arm = [&](RoadPoint towards) {
    const float dx = towards.x - p->x, dz = towards.z - p->z, len = std::hypot(dx, dz);
    if (len > 0) visit(RoadArm{p->x, p->z, dx / len, dz / len});
  };
  for (const Road& r : roads()) {
    const RoadPlace* a = road_place(r.from);
    const RoadPlace* b = road_place(r.to);
    if (!a || !b || r.yard) continue;
    if (a == p) arm(r.bends.empty() ? RoadPoint{b->x, b->z} : r.bends.front());
    if (b == p) arm(r.bends.empty() ? RoadPoint{a->x, a->z} : r.bends.back());
  }
}

// A point `along` metres from `place` on its road towards `to`, `aside` metres right of the road's middle
// (seen travelling away from `place`), and the road's heading there in degrees. False when no such road.
struct VergePoint {
  float x, z, heading;
};
bool verge_point(std::string_view place, std::string_view to, float along, float aside, VergePoint& out);

// What roams beside the roads (where an animal walks, which way a figure turns, which advert is up)
// draws from its own generator, so the game's seeded sequence stays as the game logic leaves it.
// Upper bound excluded, like the game's; both ends included for reals. A reset starts it over.
int looks_random(int lo, int hi);
float looks_random(float lo, float hi);
// A point of the unit disc.
void looks_random_in_circle(float& x, float& z);

}  // namespace kovr
