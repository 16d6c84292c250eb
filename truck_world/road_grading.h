// Grades a map's ground along its roads: climbable along, level across, level where a truck stops.
#pragma once

#include <span>

#include "platform/physics.h"
#include "truck_world/sector_systems.h"

namespace kovr {

// A pose the ground must meet: a truck placed at (x, y, z) comes to rest
// there, the ground at most a little under it. A drop pose (an arrival) is
// held higher, so its ground lies most of a metre under it, on a small pad
// of its own beside the road rather than on the road.
struct GroundPin {
  float x, y, z;
  bool drop = false;
  float lowest() const { return y - 0.05f; }
  float highest() const { return y + 0.05f; }
};
// Where a truck stops for a service or a job: level ground, at whatever height the road gives.
struct GroundStop {
  float x, z;
};

struct RoadGrade {
  float main = 0.05f;   // rise per metre along a main road: a new truck with the heaviest load keeps 15 km/h up it
  float yard = 0.035f;  // yard roads wind tightly and end at a stop
  float flat = 22;      // half the width graded level across the road, the verge and roadside stops included
  float bank = 30;      // from there back to the open ground
  float pin_reach = 60; // a pose this near a road sets the road's height there
  float pin_half = 12;  // the road lies level this far either side of such a pose
  float stop_half = 16; // and of a stop
  float place_half = 14; // and of every junction
};

// Lays the roads of `map` into a height field whose corner lies at
// (origin_x, base_y, origin_z): each road gets a height profile that follows
// the ground as closely as its grade allows while meeting the pins near it,
// level at its junctions and stops; the ground within `flat` of a road takes
// the profile of the nearest road, then blends back over `bank`.
void grade_roads(engine::TerrainData& d, WorldMap map, float origin_x, float origin_z, float base_y,
                 std::span<const GroundPin> pins, std::span<const GroundStop> stops, const RoadGrade& grade = {});

}  // namespace kovr
