// The road layout of both maps: named places joined by roads drawn as polylines.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "truck_world/sector_systems.h"

namespace kovr {

struct RoadPlace {
  const char* name;
  WorldMap map;
  float x, z;
};

struct RoadPoint {
  float x, z;
};

// From one place to another, through its bends.
struct Road {
  const char* from;
  const char* to;
  std::span<const RoadPoint> bends;
  bool yard = false;  // a dead end off a place, to a loading bay or a delivery spot: no junction traffic
};

inline constexpr float kRoadWidth = 12.0f;  // metres of paving
inline constexpr float kPadRadius = 14.0f;  // paving around every spawn pose

std::span<const RoadPlace> road_places();
std::span<const Road> roads();
const RoadPlace* road_place(std::string_view name);
// A loading bay or delivery spot at the end of a yard road, not a place of its own.
bool is_yard_spot(const RoadPlace& place);

// Calls visit(a, b) for every straight piece of every road of `map`.
template <class F>
void for_each_road_piece(WorldMap map, F visit) {
  for (const Road& r : roads()) {
    const RoadPlace* a = road_place(r.from);
    const RoadPlace* b = road_place(r.to);
    if (!a || !b || a->map != map) continue;
    RoadPoint last{a->x, a->z};
    for (const RoadPoint& p : r.bends) {
      visit(last, p);
      last = p;
    }
    visit(last, RoadPoint{b->x, b->z});
  }
}

// The point on a road of `map` nearest to (x, z), and the road's heading there in degrees.
RoadPoint nearest_road_point(WorldMap map, float x, float z, float* heading = nullptr);
// Distance from (x, z) to the nearest road of `map`.
float road_distance(WorldMap map, float x, float z);

// The places of `map` where three or more roads that carry traffic (not yard roads) meet, a town
// block's loop counting as two: where the lanes of turning cars cross.
std::span<const RoadPlace* const> road_junctions(WorldMap map);

// Metres of the shortest drive along the roads from one place to another;
// infinity when no road joins them or a name is unknown.
float road_route_length(std::string_view from, std::string_view to);
// Metres of one road through its bends.
float road_length(const Road& road);
// A road's points from its first place through its bends to its last, and the metres along it at each.
void road_polyline(const Road& road, std::vector<RoadPoint>& points, std::vector<float>& along);

}  // namespace kovr
