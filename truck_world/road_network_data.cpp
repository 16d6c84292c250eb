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
    // Where cargo jobs load and unload: a bay per cargo base, a delivery spot per
    // destination, each at the end of its own yard road. The yard roads wind where
    // a job's drive has to be longer than the straight way there.
    {"BAY_BEAR_MOUNTAIN", M::Summer, 901.0f, 2480.2f},
    {"BAY_NIZHNEGORSKOYE", M::Summer, 1359.0f, 857.9f},
    {"BAY_NORTH_OILFIELD", M::Summer, 1495.3f, 154.5f},
    {"BAY_OZERSK", M::Summer, 1984.2f, 1797.7f},
    {"BAY_QUARRY", M::Summer, 3069.9f, 1144.1f},
    {"BAY_SEA_PORT", M::Summer, 2257.8f, 663.2f},
    {"BAY_SOUTH_CITY", M::Summer, 2736.1f, 1454.9f},
    {"BAY_STONE", M::Summer, 1003.8f, 2113.2f},
    {"DROP_BEAR_MOUNTAIN", M::Summer, 281.2f, 1762.1f},
    {"DROP_EAST_SAWMILL", M::Summer, 2193.5f, 1126.6f},
    {"DROP_FOREST_GROVE", M::Summer, 684.1f, 1709.1f},
    {"DROP_MILITARY_BASE", M::Summer, 2778.8f, 2473.8f},
    {"DROP_NIZHNEGORSKOYE", M::Summer, 1643.6f, 1392.9f},
    {"DROP_NORTH_OILFIELD", M::Summer, 2134.4f, 488.9f},
    {"DROP_OZERSK", M::Summer, 2209.6f, 1513.9f},
    {"DROP_QUARRY", M::Summer, 2296.5f, 828.3f},
    {"DROP_SEA_PORT", M::Summer, 3125.6f, 370.1f},
    {"DROP_SOUTH_CITY", M::Summer, 2731.9f, 1866.4f},
    {"DROP_SOUTH_SAWMILL", M::Summer, 700.8f, 1328.8f},
    {"DROP_STONE", M::Summer, 724.0f, 1439.3f},
    {"BAY_NOYABRSK", M::Snow, 4830.0f, 1802.0f},
    {"DROP_FACTORY", M::Snow, 4559.2f, 2207.1f},
    {"DROP_NORTHERN_VILLAGE", M::Snow, 4470.0f, 872.5f},
    {"DROP_RUSSIAN_OILFIELD", M::Snow, 6520.0f, 2329.0f},
    {"DROP_SEASIDE_VILLAGE", M::Snow, 5963.2f, 1317.2f},
    {"DROP_SNOW_SEA_PORT", M::Snow, 5283.5f, 2374.0f},
    {"DROP_WEATHER_STATION", M::Snow, 5743.7f, 1996.8f},
});

constexpr std::array<RoadPoint, 1> kHomeToStone{{{1380.0f, 1600.0f}}};
constexpr std::array<RoadPoint, 1> kPortToOilfield{{{2500.0f, 120.0f}}};
constexpr std::array<RoadPoint, 1> kStoneToGrove{{{880.0f, 1760.0f}}};
// Town streets: a block north of Ozersk, and one west of Noyabrsk.
constexpr std::array<RoadPoint, 3> kOzerskBlock{{{2060.0f, 1810.0f}, {2210.0f, 1810.0f}, {2210.0f, 1690.0f}}};
constexpr std::array<RoadPoint, 4> kNoyabrskBlock{
    {{4680.0f, 1700.0f}, {4560.0f, 1700.0f}, {4560.0f, 1820.0f}, {4680.0f, 1820.0f}}};

constexpr std::array<RoadPoint, 13> kBayBearMountain{{{582.5f, 2386.0f}, {596.4f, 2307.2f}, {650.5f, 2316.7f}, {622.8f, 2474.3f}, {676.9f, 2483.9f}, {704.7f, 2326.3f}, {758.9f, 2335.8f}, {731.1f, 2493.4f}, {785.2f, 2503.0f}, {813.0f, 2345.4f}, {867.2f, 2354.9f}, {839.4f, 2512.5f}, {893.6f, 2522.1f}}};
constexpr std::array<RoadPoint, 7> kBayNizhnegorskoye{{{1393.6f, 1062.0f}, {1280.8f, 1021.0f}, {1301.3f, 964.6f}, {1526.9f, 1046.7f}, {1547.4f, 990.3f}, {1321.9f, 908.2f}, {1342.4f, 851.8f}}};
constexpr std::array<RoadPoint, 15> kBayNorthOilfield{{{1880.3f, 182.7f}, {1880.3f, 262.7f}, {1825.3f, 262.7f}, {1825.3f, 102.7f}, {1770.3f, 102.7f}, {1770.3f, 262.7f}, {1715.3f, 262.7f}, {1715.3f, 102.7f}, {1660.3f, 102.7f}, {1660.3f, 262.7f}, {1605.3f, 262.7f}, {1605.3f, 102.7f}, {1550.3f, 102.7f}, {1550.3f, 262.7f}, {1495.3f, 262.7f}}};
constexpr std::array<RoadPoint, 1> kBayOzersk{{{1964.4f, 1685.3f}}};
constexpr std::array<RoadPoint, 9> kBayQuarry{{{2867.4f, 1014.9f}, {2972.4f, 833.1f}, {3024.3f, 863.1f}, {2814.3f, 1226.8f}, {2866.3f, 1256.8f}, {3076.3f, 893.1f}, {3128.2f, 923.1f}, {2918.2f, 1286.8f}, {2970.2f, 1316.8f}}};
constexpr std::array<RoadPoint, 19> kBaySeaPort{{{2659.7f, 302.1f}, {2736.8f, 394.0f}, {2690.9f, 432.6f}, {2536.6f, 248.8f}, {2490.7f, 287.3f}, {2644.9f, 471.2f}, {2599.0f, 509.7f}, {2444.7f, 325.9f}, {2398.7f, 364.5f}, {2553.0f, 548.3f}, {2507.0f, 586.9f}, {2352.8f, 403.0f}, {2306.8f, 441.6f}, {2461.1f, 625.4f}, {2415.1f, 664.0f}, {2260.8f, 480.2f}, {2214.9f, 518.7f}, {2369.1f, 702.6f}, {2323.2f, 741.1f}}};
constexpr std::array<RoadPoint, 6> kBayStone{{{950.3f, 1909.6f}, {1063.0f, 1950.6f}, {1042.5f, 2007.0f}, {817.0f, 1924.9f}, {796.4f, 1981.3f}, {1022.0f, 2063.4f}}};
constexpr std::array<RoadPoint, 20> kDropBearMountain{{{448.9f, 2292.4f}, {344.9f, 2352.4f}, {314.9f, 2300.4f}, {522.8f, 2180.4f}, {492.8f, 2128.5f}, {284.9f, 2248.5f}, {254.9f, 2196.5f}, {462.8f, 2076.5f}, {432.8f, 2024.6f}, {224.9f, 2144.6f}, {194.9f, 2092.6f}, {402.8f, 1972.6f}, {372.8f, 1920.6f}, {164.9f, 2040.6f}, {134.9f, 1988.7f}, {342.8f, 1868.7f}, {312.8f, 1816.7f}, {104.9f, 1936.7f}, {74.9f, 1884.8f}, {282.8f, 1764.8f}}};
constexpr std::array<RoadPoint, 11> kDropEastSawmill{{{1902.0f, 1052.5f}, {1922.8f, 934.3f}, {1981.9f, 944.7f}, {1940.2f, 1181.1f}, {1999.3f, 1191.5f}, {2041.0f, 955.1f}, {2100.1f, 965.5f}, {2058.4f, 1201.9f}, {2117.5f, 1212.3f}, {2159.2f, 976.0f}, {2218.3f, 986.4f}}};
constexpr std::array<RoadPoint, 1> kDropForestGrove{{{780.4f, 1764.7f}}};
constexpr std::array<RoadPoint, 16> kDropMilitaryBase{{{2350.2f, 2353.8f}, {2350.2f, 2233.8f}, {2410.2f, 2233.8f}, {2410.2f, 2473.8f}, {2470.2f, 2473.8f}, {2470.2f, 2233.8f}, {2530.2f, 2233.8f}, {2530.2f, 2473.8f}, {2590.2f, 2473.8f}, {2590.2f, 2233.8f}, {2650.2f, 2233.8f}, {2650.2f, 2473.8f}, {2710.2f, 2473.8f}, {2710.2f, 2233.8f}, {2770.2f, 2233.8f}, {2770.2f, 2473.8f}}};
constexpr std::array<RoadPoint, 10> kDropNizhnegorskoye{{{1407.8f, 1224.5f}, {1511.7f, 1164.5f}, {1541.7f, 1216.5f}, {1333.9f, 1336.5f}, {1363.9f, 1388.5f}, {1571.7f, 1268.5f}, {1601.7f, 1320.4f}, {1393.9f, 1440.4f}, {1423.9f, 1492.4f}, {1631.7f, 1372.4f}}};
constexpr std::array<RoadPoint, 7> kDropNorthOilfield{{{2073.2f, 305.3f}, {2195.8f, 202.5f}, {2234.3f, 248.4f}, {1989.2f, 454.1f}, {2027.8f, 500.1f}, {2272.9f, 294.4f}, {2311.5f, 340.3f}}};
constexpr std::array<RoadPoint, 3> kDropOzersk{{{2155.8f, 1547.1f}, {2063.9f, 1470.0f}, {2102.5f, 1424.0f}}};
constexpr std::array<RoadPoint, 15> kDropQuarry{{{2700.8f, 954.3f}, {2679.9f, 1072.5f}, {2620.9f, 1062.1f}, {2662.5f, 825.7f}, {2603.4f, 815.3f}, {2561.8f, 1051.7f}, {2502.7f, 1041.2f}, {2544.3f, 804.9f}, {2485.3f, 794.5f}, {2443.6f, 1030.8f}, {2384.5f, 1020.4f}, {2426.2f, 784.0f}, {2367.1f, 773.6f}, {2325.4f, 1010.0f}, {2266.3f, 999.6f}}};
constexpr std::array<RoadPoint, 9> kDropSeaPort{{{3020.9f, 195.4f}, {3077.2f, 174.8f}, {3094.3f, 221.8f}, {2981.6f, 262.9f}, {2998.7f, 309.8f}, {3111.4f, 268.8f}, {3128.5f, 315.8f}, {3015.8f, 356.8f}, {3032.9f, 403.8f}}};
constexpr std::array<RoadPoint, 13> kDropSouthCity{{{2690.1f, 1506.4f}, {2810.1f, 1506.4f}, {2810.1f, 1566.4f}, {2570.1f, 1566.4f}, {2570.1f, 1626.4f}, {2810.1f, 1626.4f}, {2810.1f, 1686.4f}, {2570.1f, 1686.4f}, {2570.1f, 1746.4f}, {2810.1f, 1746.4f}, {2810.1f, 1806.4f}, {2570.1f, 1806.4f}, {2570.1f, 1866.4f}}};
constexpr std::array<RoadPoint, 10> kDropStone{{{994.2f, 1587.3f}, {855.6f, 1667.3f}, {825.6f, 1615.3f}, {1102.7f, 1455.3f}, {1072.7f, 1403.4f}, {795.6f, 1563.4f}, {765.6f, 1511.4f}, {1042.7f, 1351.4f}, {1012.7f, 1299.4f}, {735.6f, 1459.4f}}};
constexpr std::array<RoadPoint, 9> kDropFactory{{{4722.1f, 2405.0f}, {4642.1f, 2543.6f}, {4590.1f, 2513.6f}, {4750.1f, 2236.4f}, {4698.1f, 2206.4f}, {4538.1f, 2483.6f}, {4486.2f, 2453.6f}, {4646.2f, 2176.4f}, {4594.2f, 2146.4f}}};
constexpr std::array<RoadPoint, 9> kDropNorthernVillage{{{4710.0f, 1050.0f}, {4710.0f, 1310.0f}, {4650.0f, 1310.0f}, {4650.0f, 790.0f}, {4590.0f, 790.0f}, {4590.0f, 1310.0f}, {4530.0f, 1310.0f}, {4530.0f, 790.0f}, {4470.0f, 790.0f}}};
constexpr std::array<RoadPoint, 6> kDropRussianOilfield{{{6400.0f, 2190.0f}, {6520.0f, 2190.0f}, {6520.0f, 2250.0f}, {6280.0f, 2250.0f}, {6280.0f, 2310.0f}, {6520.0f, 2310.0f}}};
constexpr std::array<RoadPoint, 13> kDropSeasideVillage{{{5668.9f, 1107.9f}, {5746.1f, 1015.9f}, {5792.0f, 1054.5f}, {5637.8f, 1238.3f}, {5683.7f, 1276.9f}, {5838.0f, 1093.1f}, {5884.0f, 1131.6f}, {5729.7f, 1315.5f}, {5775.7f, 1354.0f}, {5929.9f, 1170.2f}, {5975.9f, 1208.8f}, {5821.6f, 1392.6f}, {5867.6f, 1431.2f}}};
constexpr std::array<RoadPoint, 21> kDropSnowSeaPort{{{5510.4f, 1812.2f}, {5614.3f, 1872.2f}, {5584.3f, 1924.1f}, {5376.5f, 1804.1f}, {5346.5f, 1856.1f}, {5554.3f, 1976.1f}, {5524.3f, 2028.1f}, {5316.5f, 1908.1f}, {5286.5f, 1960.0f}, {5494.3f, 2080.0f}, {5464.3f, 2132.0f}, {5256.5f, 2012.0f}, {5226.5f, 2064.0f}, {5434.3f, 2184.0f}, {5404.3f, 2235.9f}, {5196.5f, 2115.9f}, {5166.5f, 2167.9f}, {5374.3f, 2287.9f}, {5344.3f, 2339.8f}, {5136.5f, 2219.8f}, {5106.5f, 2271.8f}}};
constexpr std::array<RoadPoint, 15> kDropWeatherStation{{{5630.8f, 2365.4f}, {5555.6f, 2338.1f}, {5574.4f, 2286.4f}, {5724.8f, 2341.1f}, {5743.6f, 2289.4f}, {5593.2f, 2234.7f}, {5612.0f, 2183.0f}, {5762.4f, 2237.7f}, {5781.2f, 2186.1f}, {5630.9f, 2131.3f}, {5649.7f, 2079.7f}, {5800.0f, 2134.4f}, {5818.8f, 2082.7f}, {5668.5f, 2028.0f}, {5687.3f, 1976.3f}}};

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
    {"BEAR_MOUNTAIN", "BAY_BEAR_MOUNTAIN", kBayBearMountain, true},
    {"NIZHNEGORSKOYE", "BAY_NIZHNEGORSKOYE", kBayNizhnegorskoye, true},
    {"NORTH_OILFIELD", "BAY_NORTH_OILFIELD", kBayNorthOilfield, true},
    {"OZERSK", "BAY_OZERSK", kBayOzersk, true},
    {"QUARRY", "BAY_QUARRY", kBayQuarry, true},
    {"SEA_PORT", "BAY_SEA_PORT", kBaySeaPort, true},
    {"SOUTH_CITY", "BAY_SOUTH_CITY", {}, true},
    {"STONE", "BAY_STONE", kBayStone, true},
    {"BEAR_MOUNTAIN", "DROP_BEAR_MOUNTAIN", kDropBearMountain, true},
    {"EAST_SAWMILL", "DROP_EAST_SAWMILL", kDropEastSawmill, true},
    {"FOREST_GROVE", "DROP_FOREST_GROVE", kDropForestGrove, true},
    {"MILITARY_BASE", "DROP_MILITARY_BASE", kDropMilitaryBase, true},
    {"NIZHNEGORSKOYE", "DROP_NIZHNEGORSKOYE", kDropNizhnegorskoye, true},
    {"NORTH_OILFIELD", "DROP_NORTH_OILFIELD", kDropNorthOilfield, true},
    {"OZERSK", "DROP_OZERSK", kDropOzersk, true},
    {"QUARRY", "DROP_QUARRY", kDropQuarry, true},
    {"SEA_PORT", "DROP_SEA_PORT", kDropSeaPort, true},
    {"SOUTH_CITY", "DROP_SOUTH_CITY", kDropSouthCity, true},
    {"SOUTH_SAWMILL", "DROP_SOUTH_SAWMILL", {}, true},
    {"STONE", "DROP_STONE", kDropStone, true},
    {"NOYABRSK", "BAY_NOYABRSK", {}, true},
    {"FACTORY", "DROP_FACTORY", kDropFactory, true},
    {"NORTHERN_VILLAGE", "DROP_NORTHERN_VILLAGE", kDropNorthernVillage, true},
    {"RUSSIAN_OILFIELD", "DROP_RUSSIAN_OILFIELD", kDropRussianOilfield, true},
    {"SEASIDE_VILLAGE", "DROP_SEASIDE_VILLAGE", kDropSeasideVillage, true},
    {"SNOW_SEA_PORT", "DROP_SNOW_SEA_PORT", kDropSnowSeaPort, true},
    {"WEATHER_STATION", "DROP_WEATHER_STATION", kDropWeatherStation, true},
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
  float min_x, min_z, max_x, max_z;  // its bounds, to pass over far pieces cheaply
};

// Squared distance from (x, z) to the bounds of a piece: never more than to the piece itself.
float bounds_distance2(const Piece& p, float x, float z) {
  const float dx = std::fmax(0.0f, std::fmax(p.min_x - x, x - p.max_x));
  const float dz = std::fmax(0.0f, std::fmax(p.min_z - z, z - p.max_z));
  return dx * dx + dz * dz;
}

// The straight pieces of a map's roads, gathered once: the ground is painted from them cell by cell.
const std::vector<Piece>& pieces(WorldMap map) {
  static const std::array<std::vector<Piece>, 2> all = [] {
    std::array<std::vector<Piece>, 2> out;
    for (WorldMap m : {WorldMap::Summer, WorldMap::Snow})
      for_each_road_piece(m, [&](RoadPoint a, RoadPoint b) {
        out[static_cast<std::size_t>(m)].push_back(
            {a, b, std::fmin(a.x, b.x), std::fmin(a.z, b.z), std::fmax(a.x, b.x), std::fmax(a.z, b.z)});
      });
    return out;
  }();
  return all[static_cast<std::size_t>(map)];
}

}  // namespace

RoadPoint nearest_road_point(WorldMap map, float x, float z, float* heading) {
  float best = std::numeric_limits<float>::max();
  RoadPoint out{x, z};
  for (const Piece& p : pieces(map)) {
    if (bounds_distance2(p, x, z) >= best) continue;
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

float road_length(const Road& road) {
  const RoadPlace* a = road_place(road.from);
  const RoadPlace* b = road_place(road.to);
  if (!a || !b) return std::numeric_limits<float>::infinity();
  double total = 0;
  RoadPoint last{a->x, a->z};
  for (const RoadPoint& p : road.bends) {
    total += std::hypot(p.x - last.x, p.z - last.z);
    last = p;
  }
  total += std::hypot(b->x - last.x, b->z - last.z);
  return static_cast<float>(total);
}

// Roads meet only at their places, so the drive is a shortest path over them.
float road_route_length(std::string_view from, std::string_view to) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  const RoadPlace* start = road_place(from);
  const RoadPlace* goal = road_place(to);
  if (!start || !goal) return std::numeric_limits<float>::infinity();
  auto index = [](const RoadPlace* p) { return static_cast<std::size_t>(p - kPlaces.data()); };
  std::vector<double> dist(kPlaces.size(), kNone);
  std::vector<bool> done(kPlaces.size(), false);
  dist[index(start)] = 0;
  // A few dozen places: a plain scan for the nearest open one does.
  for (;;) {
    std::size_t u = kPlaces.size();
    for (std::size_t i = 0; i < kPlaces.size(); ++i)
      if (!done[i] && dist[i] < kNone && (u == kPlaces.size() || dist[i] < dist[u])) u = i;
    if (u == kPlaces.size()) break;
    if (u == index(goal)) return static_cast<float>(dist[u]);
    done[u] = true;
    for (const Road& r : kRoads) {
      const RoadPlace* a = road_place(r.from);
      const RoadPlace* b = road_place(r.to);
      if (!a || !b || a == b) continue;
      const RoadPlace* other = index(a) == u ? b : index(b) == u ? a : nullptr;
      if (!other) continue;
      const double via = dist[u] + road_length(r);
      if (via < dist[index(other)]) dist[index(other)] = via;
    }
  }
  return std::numeric_limits<float>::infinity();
}

}  // namespace kovr
