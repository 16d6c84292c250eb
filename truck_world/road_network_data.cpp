// The places and roads of both maps. Cargo bases, traffic routes and the ground's paving read this one table.
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "truck_world/road_network.h"

namespace kovr {
namespace {

using M = WorldMap;

constexpr auto kPlaces = std::to_array<RoadPlace>({
    {"HOME", M::Summer, 1729.25f, 1536.45f},
    {"OZERSK", M::Summer, 2053.0f, 1669.7f},
    {"SOUTH_CITY", M::Summer, 2690.1f, 1416.37f},
    {"NIZHNEGORSKOYE", M::Summer, 1362.8f, 1146.6f},
    {"NORTH_OILFIELD", M::Summer, 1970.34f, 182.73f},
    {"SEA_PORT", M::Summer, 2966.13f, 45.0f},
    {"BEAR_MOUNTAIN", M::Summer, 493.85f, 2370.35f},
    {"MILITARY_BASE", M::Summer, 2260.2f, 2353.8f},
    {"FOREST_GROVE", M::Summer, 735.35f, 1842.6f},
    {"QUARRY", M::Summer, 2789.41f, 969.94f},
    {"STONE", M::Summer, 1039.18f, 1665.23f},
    {"SOUTH_SAWMILL", M::Summer, 700.8f, 1268.8f},
    {"EAST_SAWMILL", M::Summer, 1813.36f, 1036.84f},
    {"POLYANA", M::Summer, 1186.9f, 1796.6f},
    {"ZARECHNOYE", M::Summer, 1187.0f, 1990.0f},
    {"NOYABRSK", M::Snow, 4800.0f, 1750.0f},
    {"SNOW_SEA_PORT", M::Snow, 5555.39f, 1734.24f},
    {"NORTHERN_VILLAGE", M::Snow, 4800.0f, 1050.0f},
    {"SEASIDE_VILLAGE", M::Snow, 5600.0f, 1050.0f},
    {"FACTORY", M::Snow, 4800.0f, 2450.0f},
    {"WEATHER_STATION", M::Snow, 5600.0f, 2450.0f},
    {"RUSSIAN_OILFIELD", M::Snow, 6400.0f, 2100.0f},
});

constexpr std::array<RoadPoint, 1> kHomeToStone{{{1380.0f, 1600.0f}}};
constexpr std::array<RoadPoint, 1> kPortToOilfield{{{2500.0f, 120.0f}}};
constexpr std::array<RoadPoint, 1> kStoneToGrove{{{880.0f, 1760.0f}}};
// Town streets: a block north of Ozersk, and one west of Noyabrsk.
constexpr std::array<RoadPoint, 3> kOzerskBlock{{{2060.0f, 1810.0f}, {2210.0f, 1810.0f}, {2210.0f, 1690.0f}}};
constexpr std::array<RoadPoint, 4> kNoyabrskBlock{
    {{4680.0f, 1700.0f}, {4560.0f, 1700.0f}, {4560.0f, 1820.0f}, {4680.0f, 1820.0f}}};

constexpr auto kRoads = std::to_array<Road>({
    {"HOME", "OZERSK", {}},
    {"HOME", "STONE", kHomeToStone},
    {"HOME", "MILITARY_BASE", {}},
    {"OZERSK", "SOUTH_CITY", {}},
    {"OZERSK", "EAST_SAWMILL", {}},
    {"EAST_SAWMILL", "NIZHNEGORSKOYE", {}},
    {"EAST_SAWMILL", "NORTH_OILFIELD", {}},
    {"NIZHNEGORSKOYE", "SOUTH_SAWMILL", {}},
    {"NIZHNEGORSKOYE", "STONE", {}},
    {"STONE", "FOREST_GROVE", kStoneToGrove},
    {"STONE", "POLYANA", {}},
    {"POLYANA", "ZARECHNOYE", {}},  // across the river at its ford
    {"FOREST_GROVE", "BEAR_MOUNTAIN", {}},
    {"SOUTH_CITY", "QUARRY", {}},
    {"QUARRY", "SEA_PORT", {}},
    {"SEA_PORT", "NORTH_OILFIELD", kPortToOilfield},
    {"OZERSK", "OZERSK", kOzerskBlock},
    {"SNOW_SEA_PORT", "NOYABRSK", {}},
    {"NOYABRSK", "NORTHERN_VILLAGE", {}},
    {"NORTHERN_VILLAGE", "SEASIDE_VILLAGE", {}},
    {"SEASIDE_VILLAGE", "SNOW_SEA_PORT", {}},
    {"NOYABRSK", "FACTORY", {}},
    {"FACTORY", "WEATHER_STATION", {}},
    {"WEATHER_STATION", "RUSSIAN_OILFIELD", {}},
    {"SNOW_SEA_PORT", "RUSSIAN_OILFIELD", {}},
    {"NOYABRSK", "NOYABRSK", kNoyabrskBlock},
});

// The nearest point of segment a-b to p, and the squared distance to it.
RoadPoint closest_on(RoadPoint a, RoadPoint b, float x, float z, float& d2) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float len2 = dx * dx + dz * dz;
  float t = len2 > 0 ? ((x - a.x) * dx + (z - a.z) * dz) / len2 : 0;
  t = std::fmax(0.0f, std::fmin(1.0f, t));
  const RoadPoint c{a.x + dx * t, a.z + dz * t};
  d2 = (x - c.x) * (x - c.x) + (z - c.z) * (z - c.z);
  return c;
}

}  // namespace

std::span<const RoadPlace> road_places() { return kPlaces; }
std::span<const Road> roads() { return kRoads; }

const RoadPlace* road_place(std::string_view name) {
  for (const RoadPlace& p : kPlaces)
    if (name == p.name) return &p;
  return nullptr;
}

namespace {

struct Piece {
  RoadPoint a, b;
};

// The straight pieces of a map's roads, gathered once: the ground is painted from them cell by cell.
const std::vector<Piece>& pieces(WorldMap map) {
  static const std::array<std::vector<Piece>, 2> all = [] {
    std::array<std::vector<Piece>, 2> out;
    for (WorldMap m : {WorldMap::Summer, WorldMap::Snow})
      for_each_road_piece(m, [&](RoadPoint a, RoadPoint b) { out[static_cast<std::size_t>(m)].push_back({a, b}); });
    return out;
  }();
  return all[static_cast<std::size_t>(map)];
}

}  // namespace

RoadPoint nearest_road_point(WorldMap map, float x, float z, float* heading) {
  float best = std::numeric_limits<float>::max();
  RoadPoint out{x, z};
  for (const Piece& p : pieces(map)) {
    float d2 = 0;
    const RoadPoint c = closest_on(p.a, p.b, x, z, d2);
    if (d2 >= best) continue;
    best = d2;
    out = c;
    if (heading) *heading = std::atan2(p.b.x - p.a.x, p.b.z - p.a.z) * 57.29578f;
  }
  return out;
}

float road_distance(WorldMap map, float x, float z) {
  const RoadPoint c = nearest_road_point(map, x, z);
  return std::hypot(c.x - x, c.z - z);
}

}  // namespace kovr
