// Drives along the road table: the way from any point near a road to a place or to another road point.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "truck_world/road_network.h"

namespace kovr {

// A point of a route through the roads' bends; `yard` when the stretch that
// ends here lies on a yard road (narrow, driven on its centre line).
struct RoutePoint {
  float x, z;
  bool yard = false;
};

struct RoadRoute {
  std::vector<RoutePoint> points;  // from the join point to the goal
  float length = 0;                // metres along the points
  bool found = false;
};

// The shortest way along the roads of `map` from the road point nearest to
// (from_x, from_z) to the road point nearest to (to_x, to_z); roads meet only
// at their places. A goal that is a place lies on its roads' ends.
RoadRoute road_route(WorldMap map, float from_x, float from_z, float to_x, float to_z);

// The place of `map` nearest to (x, z), yard spots included; none when the map has none.
const RoadPlace* nearest_road_place(WorldMap map, float x, float z);
// The place name spelt closest to `name` (for a mistyped one); empty when there are no places.
std::string nearest_place_name(std::string_view name);

}  // namespace kovr
