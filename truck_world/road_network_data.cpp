// The places and roads of both maps. Cargo bases, traffic routes and the ground's paving read this one table.
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "truck_world/road_network.h"

namespace kovr {
namespace {

using M = WorldMap;

// Lookups by name walk this table from the top and stop at the first match, so names have to stay
// unique: a second entry with the same name could not be reached through road_place. The other
// functions hand out pointers into this array, and road_route_length turns such a pointer back
// into an index by subtracting the start of the array. Places can be added or reordered freely,
// since roads refer to them by name and not by position.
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
    // Where a new game starts, in the low ground by the quarry: a track climbs out of it to South City.
    {"QUARRY_PIT", M::Summer, 2588.78f, 1165.8f},
    {"BAY_BEAR_MOUNTAIN", M::Summer, 937.3f, 2500.3f},
    {"BAY_NIZHNEGORSKOYE", M::Summer, 1417.5f, 1481.3f},
    {"BAY_NORTH_OILFIELD", M::Summer, 1500.4f, 262.7f},
    {"BAY_OZERSK", M::Summer, 2010.6f, 1712.1f},
    {"BAY_QUARRY", M::Summer, 1935.1f, 1077.2f},
    {"BAY_SEA_PORT", M::Summer, 2040.4f, 870.9f},
    {"BAY_SOUTH_CITY", M::Summer, 2587.0f, 1916.1f},
    {"BAY_STONE", M::Summer, 242.8f, 1411.9f},
    {"DROP_BEAR_MOUNTAIN", M::Summer, 192.2f, 2024.9f},
    {"DROP_EAST_SAWMILL", M::Summer, 1553.7f, 778.2f},
    {"DROP_FOREST_GROVE", M::Summer, 745.1f, 1675.0f},
    {"DROP_MILITARY_BASE", M::Summer, 2890.2f, 2348.8f},
    {"DROP_NIZHNEGORSKOYE", M::Summer, 1482.8f, 860.6f},
    {"DROP_NORTH_OILFIELD", M::Summer, 2237.4f, 536.6f},
    {"DROP_OZERSK", M::Summer, 2090.2f, 1614.6f},
    {"DROP_QUARRY", M::Summer, 3048.4f, 1689.8f},
    {"DROP_SEA_PORT", M::Summer, 2978.0f, 962.7f},
    {"DROP_SOUTH_CITY", M::Summer, 2122.8f, 1436.4f},
    {"DROP_SOUTH_SAWMILL", M::Summer, 365.9f, 1068.8f},
    {"DROP_STONE", M::Summer, 715.6f, 2305.7f},
    {"BAY_NOYABRSK", M::Snow, 4830.0f, 1802.0f},
    {"DROP_FACTORY", M::Snow, 4559.2f, 2207.1f},
    {"DROP_NORTHERN_VILLAGE", M::Snow, 4470.0f, 872.5f},
    {"DROP_RUSSIAN_OILFIELD", M::Snow, 6520.0f, 2329.0f},
    {"DROP_SEASIDE_VILLAGE", M::Snow, 5963.2f, 1317.2f},
    {"DROP_SNOW_SEA_PORT", M::Snow, 5283.5f, 2374.0f},
    {"DROP_WEATHER_STATION", M::Snow, 5743.7f, 1996.8f},
});

// The bend lists leave out both end places, which the readers add themselves from kPlaces, and run
// in the order from the road's first place to its last. The size in the type must match the points
// written: one too few entries would be filled with zeros and send the road through (0, 0). The
// lists live as named constants because a Road holds a span over its bends and not a copy of them.
constexpr std::array<RoadPoint, 1> kHomeToStone{{{1380.0f, 1600.0f}}};
// Starts at SEA_PORT, the first place named by the road that uses it. Writing the points of a
// longer list in the opposite order would make the road double back on itself.
constexpr std::array<RoadPoint, 1> kPortToOilfield{{{2500.0f, 120.0f}}};
constexpr std::array<RoadPoint, 1> kStoneToGrove{{{880.0f, 1760.0f}}};
// The southern road leaves the hill station south of the camp's low ground, for a grade a loaded truck climbs.
constexpr std::array<RoadPoint, 4> kBearToMilitary{{{1700.0f, 2359.0f}, {1800.0f, 2480.0f}, {2100.0f, 2480.0f}, {2180.0f, 2400.0f}}};
// The village lies 15 m above Stone: the road climbs round by the east.
constexpr std::array<RoadPoint, 3> kStoneToPolyana{{{1100.0f, 1690.0f}, {1230.0f, 1715.0f}, {1265.0f, 1775.0f}}};
// The quarry stands 27 m above South City: the road swings east of the straight way.
constexpr std::array<RoadPoint, 2> kSouthCityToQuarry{{{2780.0f, 1320.0f}, {2690.0f, 1190.0f}}};
// Town streets: a block north of Ozersk, and one west of Noyabrsk.
constexpr std::array<RoadPoint, 3> kOzerskBlock{{{2060.0f, 1810.0f}, {2210.0f, 1810.0f}, {2210.0f, 1690.0f}}};
// The road that uses this list begins and ends at NOYABRSK, so the bends alone give the block its
// shape. From (4800, 1750) the legs measure about 130, 120, 120, 120 and 139 m, a loop of roughly
// 629 m.
constexpr std::array<RoadPoint, 4> kNoyabrskBlock{
    {{4680.0f, 1700.0f}, {4560.0f, 1700.0f}, {4560.0f, 1820.0f}, {4680.0f, 1820.0f}}};

// Round the far side of the house by the Ozersk road (HOUSE_1), whose yard the spot lies behind.
constexpr std::array<RoadPoint, 1> kDropOzersk{{{2077.2f, 1619.7f}}};
// A square wave: past the first few bends each 45 m of progress along x costs a further 80 m along
// z, so 125 m are driven for 45 m gained. Changing the height of the wave is the simplest way to
// change the length of the drive without moving the bay.
constexpr std::array<RoadPoint, 20> kBayBearMountain{{{453.9f, 2370.3f}, {453.9f, 2420.3f}, {538.9f, 2420.3f}, {538.9f, 2500.3f}, {583.9f, 2500.3f}, {583.9f, 2420.3f}, {628.9f, 2420.3f}, {628.9f, 2500.3f}, {673.9f, 2500.3f}, {673.9f, 2420.3f}, {718.9f, 2420.3f}, {718.9f, 2500.3f}, {763.9f, 2500.3f}, {763.9f, 2420.3f}, {808.9f, 2420.3f}, {808.9f, 2500.3f}, {853.9f, 2500.3f}, {853.9f, 2420.3f}, {898.9f, 2420.3f}, {898.9f, 2500.3f}}};
constexpr std::array<RoadPoint, 8> kBayNizhnegorskoye{{{1407.8f, 1224.5f}, {1511.7f, 1164.5f}, {1541.7f, 1216.5f}, {1333.9f, 1336.5f}, {1363.9f, 1388.5f}, {1571.7f, 1268.5f}, {1601.7f, 1320.4f}, {1393.9f, 1440.4f}}};
constexpr std::array<RoadPoint, 14> kBayNorthOilfield{{{1880.3f, 182.7f}, {1880.3f, 262.7f}, {1825.3f, 262.7f}, {1825.3f, 102.7f}, {1770.3f, 102.7f}, {1770.3f, 262.7f}, {1715.3f, 262.7f}, {1715.3f, 102.7f}, {1660.3f, 102.7f}, {1660.3f, 262.7f}, {1605.3f, 262.7f}, {1605.3f, 102.7f}, {1550.3f, 102.7f}, {1550.3f, 262.7f}}};
constexpr std::array<RoadPoint, 29> kBayQuarry{{{2700.8f, 985.6f}, {2714.7f, 1064.4f}, {2660.5f, 1073.9f}, {2632.7f, 916.3f}, {2578.6f, 925.9f}, {2606.3f, 1083.5f}, {2552.2f, 1093.0f}, {2524.4f, 935.4f}, {2470.2f, 945.0f}, {2498.0f, 1102.6f}, {2443.8f, 1112.1f}, {2416.1f, 954.5f}, {2361.9f, 964.1f}, {2389.7f, 1121.7f}, {2335.5f, 1131.2f}, {2307.7f, 973.6f}, {2253.6f, 983.2f}, {2281.4f, 1140.8f}, {2227.2f, 1150.3f}, {2199.4f, 992.7f}, {2145.2f, 1002.3f}, {2173.0f, 1159.9f}, {2118.9f, 1169.4f}, {2091.1f, 1011.8f}, {2036.9f, 1021.4f}, {2064.7f, 1179.0f}, {2010.5f, 1188.5f}, {1982.7f, 1030.9f}, {1928.6f, 1040.5f}}};
// The long rows of this zigzag lie about 45 m apart, which leaves some 33 m of ground between
// strips of paving 12 m wide. Rows brought closer than kRoadWidth would merge into one paved
// field, and the nearest road point could then jump between neighbouring rows.
constexpr std::array<RoadPoint, 49> kBaySeaPort{{{2843.7f, 147.7f}, {2859.8f, 166.9f}, {2825.3f, 195.8f}, {2783.4f, 146.1f}, {2748.9f, 175.1f}, {2800.3f, 236.3f}, {2765.9f, 265.3f}, {2714.4f, 204.0f}, {2680.0f, 232.9f}, {2731.4f, 294.2f}, {2696.9f, 323.1f}, {2645.5f, 261.8f}, {2611.0f, 290.8f}, {2662.4f, 352.0f}, {2628.0f, 381.0f}, {2576.5f, 319.7f}, {2542.1f, 348.6f}, {2593.5f, 409.9f}, {2559.0f, 438.8f}, {2507.6f, 377.5f}, {2473.1f, 406.5f}, {2524.6f, 467.7f}, {2490.1f, 496.7f}, {2438.7f, 435.4f}, {2404.2f, 464.3f}, {2455.6f, 525.6f}, {2421.1f, 554.5f}, {2369.7f, 493.2f}, {2335.2f, 522.2f}, {2386.7f, 583.4f}, {2352.2f, 612.4f}, {2300.8f, 551.1f}, {2266.3f, 580.0f}, {2317.7f, 641.3f}, {2283.3f, 670.2f}, {2231.8f, 608.9f}, {2197.4f, 637.9f}, {2248.8f, 699.1f}, {2214.3f, 728.1f}, {2162.9f, 666.8f}, {2128.4f, 695.7f}, {2179.8f, 757.0f}, {2145.4f, 785.9f}, {2093.9f, 724.6f}, {2059.5f, 753.6f}, {2110.9f, 814.8f}, {2076.4f, 843.8f}, {2015.3f, 770.9f}, {1980.8f, 799.8f}}};
constexpr std::array<RoadPoint, 15> kBaySouthCity{{{2674.5f, 1505.0f}, {2792.6f, 1525.8f}, {2782.2f, 1584.9f}, {2545.9f, 1543.3f}, {2535.5f, 1602.3f}, {2771.8f, 1644.0f}, {2761.4f, 1703.1f}, {2525.0f, 1661.4f}, {2514.6f, 1720.5f}, {2751.0f, 1762.2f}, {2740.6f, 1821.3f}, {2504.2f, 1779.6f}, {2493.8f, 1838.7f}, {2730.1f, 1880.4f}, {2719.7f, 1939.5f}}};
constexpr std::array<RoadPoint, 31> kBayStone{{{888.8f, 1610.5f}, {875.1f, 1648.1f}, {832.9f, 1632.7f}, {860.2f, 1557.5f}, {817.9f, 1542.1f}, {790.6f, 1617.3f}, {748.3f, 1601.9f}, {775.7f, 1526.7f}, {733.4f, 1511.4f}, {706.0f, 1586.5f}, {663.7f, 1571.1f}, {691.1f, 1496.0f}, {648.8f, 1480.6f}, {621.4f, 1555.7f}, {579.1f, 1540.4f}, {606.5f, 1465.2f}, {564.2f, 1449.8f}, {536.9f, 1525.0f}, {494.6f, 1509.6f}, {521.9f, 1434.4f}, {479.6f, 1419.0f}, {452.3f, 1494.2f}, {410.0f, 1478.8f}, {437.4f, 1403.6f}, {395.1f, 1388.2f}, {367.7f, 1463.4f}, {325.4f, 1448.0f}, {352.8f, 1372.8f}, {310.5f, 1357.4f}, {283.1f, 1432.6f}, {240.9f, 1417.2f}}};
constexpr std::array<RoadPoint, 13> kDropBearMountain{{{448.9f, 2292.4f}, {344.9f, 2352.4f}, {314.9f, 2300.4f}, {522.8f, 2180.4f}, {492.8f, 2128.5f}, {284.9f, 2248.5f}, {254.9f, 2196.5f}, {462.8f, 2076.5f}, {432.8f, 2024.6f}, {224.9f, 2144.6f}, {194.9f, 2092.6f}, {402.8f, 1972.6f}, {372.8f, 1920.6f}}};
constexpr std::array<RoadPoint, 11> kDropEastSawmill{{{1755.5f, 967.9f}, {1694.2f, 1019.3f}, {1658.9f, 977.2f}, {1781.4f, 874.3f}, {1746.1f, 832.2f}, {1623.5f, 935.1f}, {1588.2f, 892.9f}, {1710.7f, 790.1f}, {1675.4f, 747.9f}, {1552.8f, 850.8f}, {1517.5f, 808.7f}}};
constexpr std::array<RoadPoint, 3> kDropForestGrove{{{780.4f, 1764.7f}, {676.4f, 1704.7f}, {706.4f, 1652.7f}}};
constexpr std::array<RoadPoint, 19> kDropMilitaryBase{{{2350.2f, 2353.8f}, {2350.2f, 2233.8f}, {2410.2f, 2233.8f}, {2410.2f, 2473.8f}, {2470.2f, 2473.8f}, {2470.2f, 2233.8f}, {2530.2f, 2233.8f}, {2530.2f, 2473.8f}, {2590.2f, 2473.8f}, {2590.2f, 2233.8f}, {2650.2f, 2233.8f}, {2650.2f, 2473.8f}, {2710.2f, 2473.8f}, {2710.2f, 2233.8f}, {2770.2f, 2233.8f}, {2770.2f, 2473.8f}, {2830.2f, 2473.8f}, {2830.2f, 2233.8f}, {2890.2f, 2233.8f}}};
// The legs from the village at (1362.8, 1146.6) are 90, 120, 60, 240, 60, 240, 60, 240 and a last
// 16 m to the spot, 1126 m in total, where the straight line is only about 310 m.
constexpr std::array<RoadPoint, 8> kDropNizhnegorskoye{{{1362.8f, 1056.6f}, {1242.8f, 1056.6f}, {1242.8f, 996.6f}, {1482.8f, 996.6f}, {1482.8f, 936.6f}, {1242.8f, 936.6f}, {1242.8f, 876.6f}, {1482.8f, 876.6f}}};
constexpr std::array<RoadPoint, 15> kDropNorthOilfield{{{2015.3f, 260.7f}, {2067.3f, 230.7f}, {2092.3f, 274.0f}, {1988.4f, 334.0f}, {2013.4f, 377.3f}, {2117.3f, 317.3f}, {2142.3f, 360.6f}, {2038.4f, 420.6f}, {2063.4f, 463.9f}, {2167.3f, 403.9f}, {2192.3f, 447.2f}, {2088.4f, 507.2f}, {2113.4f, 550.5f}, {2217.3f, 490.5f}, {2242.3f, 533.8f}}};
constexpr std::array<RoadPoint, 23> kDropQuarry{{{2844.1f, 1120.3f}, {2919.3f, 1092.9f}, {2938.1f, 1144.6f}, {2787.8f, 1199.3f}, {2806.6f, 1251.0f}, {2956.9f, 1196.3f}, {2975.7f, 1248.0f}, {2825.4f, 1302.7f}, {2844.2f, 1354.4f}, {2994.6f, 1299.7f}, {3013.4f, 1351.3f}, {2863.0f, 1406.1f}, {2881.8f, 1457.8f}, {3032.2f, 1403.0f}, {3051.0f, 1454.7f}, {2900.6f, 1509.4f}, {2919.4f, 1561.1f}, {3069.8f, 1506.4f}, {3088.6f, 1558.1f}, {2938.3f, 1612.8f}, {2957.1f, 1664.5f}, {3107.4f, 1609.8f}, {3126.2f, 1661.4f}}};
constexpr std::array<RoadPoint, 33> kDropSeaPort{{{3069.0f, 167.6f}, {3128.7f, 172.8f}, {3124.4f, 222.6f}, {3004.8f, 212.1f}, {3000.5f, 262.0f}, {3120.0f, 272.4f}, {3115.7f, 322.2f}, {2996.1f, 311.8f}, {2991.8f, 361.6f}, {3111.3f, 372.0f}, {3107.0f, 421.8f}, {2987.4f, 411.4f}, {2983.1f, 461.2f}, {3102.6f, 471.7f}, {3098.2f, 521.5f}, {2978.7f, 511.0f}, {2974.3f, 560.8f}, {3093.9f, 571.3f}, {3089.5f, 621.1f}, {2970.0f, 610.6f}, {2965.6f, 660.4f}, {3085.2f, 670.9f}, {3080.8f, 720.7f}, {2961.3f, 710.2f}, {2956.9f, 760.1f}, {3076.5f, 770.5f}, {3072.1f, 820.3f}, {2952.6f, 809.9f}, {2948.2f, 859.7f}, {3067.7f, 870.1f}, {3063.4f, 919.9f}, {2943.8f, 909.5f}, {2939.5f, 959.3f}}};
constexpr std::array<RoadPoint, 17> kDropSouthCity{{{2551.5f, 1336.4f}, {2572.2f, 1413.6f}, {2519.1f, 1427.9f}, {2477.7f, 1273.3f}, {2424.6f, 1287.6f}, {2466.0f, 1442.1f}, {2412.9f, 1456.3f}, {2371.5f, 1301.8f}, {2318.3f, 1316.0f}, {2359.7f, 1470.6f}, {2306.6f, 1484.8f}, {2265.2f, 1330.3f}, {2212.1f, 1344.5f}, {2253.5f, 1499.1f}, {2200.4f, 1513.3f}, {2158.9f, 1358.7f}, {2105.8f, 1373.0f}}};
constexpr std::array<RoadPoint, 11> kDropSouthSawmill{{{622.9f, 1223.8f}, {562.9f, 1327.7f}, {510.9f, 1297.7f}, {630.9f, 1089.9f}, {578.9f, 1059.9f}, {458.9f, 1267.7f}, {407.0f, 1237.7f}, {527.0f, 1029.9f}, {475.0f, 999.9f}, {355.0f, 1207.7f}, {303.1f, 1177.7f}}};
constexpr std::array<RoadPoint, 26> kDropStone{{{959.2f, 1803.8f}, {993.8f, 1823.8f}, {971.3f, 1862.8f}, {902.0f, 1822.8f}, {879.5f, 1861.7f}, {948.8f, 1901.7f}, {926.3f, 1940.7f}, {857.0f, 1900.7f}, {834.5f, 1939.7f}, {903.8f, 1979.7f}, {881.3f, 2018.6f}, {812.0f, 1978.6f}, {789.5f, 2017.6f}, {858.8f, 2057.6f}, {836.3f, 2096.6f}, {767.0f, 2056.6f}, {744.5f, 2095.6f}, {813.8f, 2135.6f}, {791.3f, 2174.5f}, {722.0f, 2134.5f}, {699.5f, 2173.5f}, {768.8f, 2213.5f}, {746.3f, 2252.5f}, {677.0f, 2212.5f}, {654.5f, 2251.4f}, {723.8f, 2291.4f}}};
constexpr std::array<RoadPoint, 9> kDropFactory{{{4722.1f, 2405.0f}, {4642.1f, 2543.6f}, {4590.1f, 2513.6f}, {4750.1f, 2236.4f}, {4698.1f, 2206.4f}, {4538.1f, 2483.6f}, {4486.2f, 2453.6f}, {4646.2f, 2176.4f}, {4594.2f, 2146.4f}}};
// The last bend overshoots the spot: the road comes down to z = 790 and then turns back 82.5 m to
// the delivery spot at z = 872.5. Moving the spot therefore changes this final leg, while the rows
// before it stay as they are.
constexpr std::array<RoadPoint, 9> kDropNorthernVillage{{{4710.0f, 1050.0f}, {4710.0f, 1310.0f}, {4650.0f, 1310.0f}, {4650.0f, 790.0f}, {4590.0f, 790.0f}, {4590.0f, 1310.0f}, {4530.0f, 1310.0f}, {4530.0f, 790.0f}, {4470.0f, 790.0f}}};
constexpr std::array<RoadPoint, 6> kDropRussianOilfield{{{6400.0f, 2190.0f}, {6520.0f, 2190.0f}, {6520.0f, 2250.0f}, {6280.0f, 2250.0f}, {6280.0f, 2310.0f}, {6520.0f, 2310.0f}}};
constexpr std::array<RoadPoint, 13> kDropSeasideVillage{{{5668.9f, 1107.9f}, {5746.1f, 1015.9f}, {5792.0f, 1054.5f}, {5637.8f, 1238.3f}, {5683.7f, 1276.9f}, {5838.0f, 1093.1f}, {5884.0f, 1131.6f}, {5729.7f, 1315.5f}, {5775.7f, 1354.0f}, {5929.9f, 1170.2f}, {5975.9f, 1208.8f}, {5821.6f, 1392.6f}, {5867.6f, 1431.2f}}};
constexpr std::array<RoadPoint, 21> kDropSnowSeaPort{{{5510.4f, 1812.2f}, {5614.3f, 1872.2f}, {5584.3f, 1924.1f}, {5376.5f, 1804.1f}, {5346.5f, 1856.1f}, {5554.3f, 1976.1f}, {5524.3f, 2028.1f}, {5316.5f, 1908.1f}, {5286.5f, 1960.0f}, {5494.3f, 2080.0f}, {5464.3f, 2132.0f}, {5256.5f, 2012.0f}, {5226.5f, 2064.0f}, {5434.3f, 2184.0f}, {5404.3f, 2235.9f}, {5196.5f, 2115.9f}, {5166.5f, 2167.9f}, {5374.3f, 2287.9f}, {5344.3f, 2339.8f}, {5136.5f, 2219.8f}, {5106.5f, 2271.8f}}};
constexpr std::array<RoadPoint, 15> kDropWeatherStation{{{5630.8f, 2365.4f}, {5555.6f, 2338.1f}, {5574.4f, 2286.4f}, {5724.8f, 2341.1f}, {5743.6f, 2289.4f}, {5593.2f, 2234.7f}, {5612.0f, 2183.0f}, {5762.4f, 2237.7f}, {5781.2f, 2186.1f}, {5630.9f, 2131.3f}, {5649.7f, 2079.7f}, {5800.0f, 2134.4f}, {5818.8f, 2082.7f}, {5668.5f, 2028.0f}, {5687.3f, 1976.3f}}};

// Both names of a road must match an entry of kPlaces exactly, since for_each_road_piece and the
// route search pass over a road whose end is unknown. Both ends must also lie on the same map: the
// pieces are filed under the map of the first place alone. A yard road has to name its spot
// second, because is_yard_spot looks at that end. For driving distance the direction does not
// matter, but it sets the heading that nearest_road_point reports.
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
    {"STONE", "SOUTH_SAWMILL", {}},  // the timber road west of Stone
    {"STONE", "FOREST_GROVE", kStoneToGrove},
    {"STONE", "POLYANA", kStoneToPolyana},
    {"POLYANA", "ZARECHNOYE", {}},  // across the river at its ford
    {"FOREST_GROVE", "BEAR_MOUNTAIN", {}},
    {"BEAR_MOUNTAIN", "MILITARY_BASE", kBearToMilitary},  // the southern road along the hills
    {"SOUTH_CITY", "QUARRY", kSouthCityToQuarry},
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
    {"SOUTH_CITY", "QUARRY_PIT", {}, true},
    {"BEAR_MOUNTAIN", "BAY_BEAR_MOUNTAIN", kBayBearMountain, true},
    {"NIZHNEGORSKOYE", "BAY_NIZHNEGORSKOYE", kBayNizhnegorskoye, true},
    {"NORTH_OILFIELD", "BAY_NORTH_OILFIELD", kBayNorthOilfield, true},
    {"OZERSK", "BAY_OZERSK", {}, true},
    {"QUARRY", "BAY_QUARRY", kBayQuarry, true},
    {"SEA_PORT", "BAY_SEA_PORT", kBaySeaPort, true},
    {"SOUTH_CITY", "BAY_SOUTH_CITY", kBaySouthCity, true},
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
    {"SOUTH_SAWMILL", "DROP_SOUTH_SAWMILL", kDropSouthSawmill, true},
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
  // Projects the point onto the line through a and b: t is the fraction of the way from a to b at
  // which the perpendicular from the point meets the line.
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float len2 = dx * dx + dz * dz;
  // Two equal points in a row give a piece of no length. Taking t = 0 then yields the point a
  // itself and avoids dividing zero by zero.
  float t = len2 > 0 ? ((x - a.x) * dx + (z - a.z) * dz) / len2 : 0;
  // Keeps the result on the segment when the perpendicular falls beyond an end. With a = (0, 0), b
  // = (10, 0) and the point (13, 4), t is 1.3 and becomes 1, so the answer is b and d2 is 9 + 16 =
  // 25.
  t = std::fmax(0.0f, std::fmin(1.0f, t));
  const RoadPoint c{a.x + dx * t, a.z + dz * t};
  // Left squared because the caller compares distances with each other, and the order of squares
  // is the same as the order of distances.
  d2 = (x - c.x) * (x - c.x) + (z - c.z) * (z - c.z);
  return c;
}

}  // namespace

// The spans look straight into the constant tables, so they and pointers to their elements stay
// valid for the whole run, and the same place has the same address for every caller.
std::span<const RoadPlace> road_places() { return kPlaces; }
std::span<const Road> roads() { return kRoads; }

// An exact, case-sensitive match by linear search. The result is null for an unknown name, and
// callers here test for that before they use it.
const RoadPlace* road_place(std::string_view name) {
  for (const RoadPlace& p : kPlaces)
    if (name == p.name) return &p;
  return nullptr;
}

// A place counts as a spot when some yard road ends there; beginning one is not enough. SOUTH_CITY
// starts several yard roads and gives false, while QUARRY_PIT, at the end of one, gives true.
bool is_yard_spot(const RoadPlace& place) {
  // One side is wrapped in a string_view so that the text is compared. Comparing the two const
  // char pointers directly would test addresses.
  for (const Road& r : kRoads)
    if (r.yard && std::string_view(place.name) == r.to) return true;
  return false;
}

namespace {

// One straight stretch between two neighbouring points of a road. The points keep the road's own
// direction, which the heading is worked out from; the bounds are sorted and have lost it.
struct Piece {
  RoadPoint a, b;
  float min_x, min_z, max_x, max_z;  // its bounds, to pass over far pieces cheaply
};

// Squared distance from (x, z) to the bounds of a piece: never more than to the piece itself.
float bounds_distance2(const Piece& p, float x, float z) {
  // Between the two bounds both differences are negative or zero, so the 0 wins and the axis adds
  // nothing. For bounds from 100 to 160 and x = 170 the differences are -70 and 10, so dx is 10.
  const float dx = std::fmax(0.0f, std::fmax(p.min_x - x, x - p.max_x));
  const float dz = std::fmax(0.0f, std::fmax(p.min_z - z, z - p.max_z));
  return dx * dx + dz * dz;
}

// The straight pieces of a map's roads, gathered once: the ground is painted from them cell by cell.
const std::vector<Piece>& pieces(WorldMap map) {
  // Built on the first call and kept, and the language guarantees that this happens once even when
  // several threads arrive together. The map's numeric value serves as the index, so Summer and
  // Snow have to be 0 and 1 in some order. A third map would need a larger array here and in
  // road_junctions, and an entry in the loop below.
  static const std::array<std::vector<Piece>, 2> all = [] {
    std::array<std::vector<Piece>, 2> out;
    for (WorldMap m : {WorldMap::Summer, WorldMap::Snow})
      for_each_road_piece(m, [&](RoadPoint a, RoadPoint b) {
        // Pieces are appended in table order, yard roads included, so the nearest road may well be
        // the track to a loading bay.
        out[static_cast<std::size_t>(m)].push_back(
            {a, b, std::fmin(a.x, b.x), std::fmin(a.z, b.z), std::fmax(a.x, b.x), std::fmax(a.z, b.z)});
      });
    return out;
  }();
  return all[static_cast<std::size_t>(map)];
}

}  // namespace

RoadPoint nearest_road_point(WorldMap map, float x, float z, float* heading) {
  // Holds a squared distance, like d2 and the result of bounds_distance2; mixing in a plain
  // distance would break the comparisons below.
  float best = std::numeric_limits<float>::max();
  // On a map without pieces the query point itself comes back, which road_distance would report as
  // 0, and heading keeps whatever the caller had put there.
  RoadPoint out{x, z};
  for (const Piece& p : pieces(map)) {
    // The bounds are no farther away than the piece inside them, so if they cannot beat the best
    // so far, neither can the piece. Skipping it saves the projection without changing the answer.
    if (bounds_distance2(p, x, z) >= best) continue;
    float d2 = 0;
    const RoadPoint c = closest_on(p.a, p.b, x, z, d2);
    // A tie keeps the earlier piece. At a bend, where two pieces share the nearest point, the
    // heading is thus that of the piece that comes first in the table.
    if (d2 >= best) continue;
    best = d2;
    out = c;
    // The angle is measured from +z towards +x, hence x before z in atan2: a piece running along
    // +z gives 0, one along +x gives 90, and the range is -180 to 180. It follows the road from
    // its first place to its last, so a truck driving the other way has to turn it by 180. The
    // factor turns radians into degrees.
    if (heading) *heading = std::atan2(p.b.x - p.a.x, p.b.z - p.a.z) * 57.29578f;
  }
  return out;
}

// Measured to the middle line of the road, not to the edge of its paving: with kRoadWidth at 12, a
// point up to 6 m away is still on the paving.
float road_distance(WorldMap map, float x, float z) {
  const RoadPoint c = nearest_road_point(map, x, z);
  return std::hypot(c.x - x, c.z - z);
}

void road_polyline(const Road& road, std::vector<RoadPoint>& points, std::vector<float>& along) {
  // Both vectors are emptied first, so a caller can reuse them from road to road, and an unknown
  // place leaves them empty. Callers must check for that before they read the last element.
  points.clear();
  along.clear();
  const RoadPlace* a = road_place(road.from);
  const RoadPlace* b = road_place(road.to);
  if (!a || !b) return;
  points.push_back({a->x, a->z});
  points.insert(points.end(), road.bends.begin(), road.bends.end());
  points.push_back({b->x, b->z});
  // From here on the two vectors match index for index, and the last value is the road's full
  // length. HOME to STONE through its single bend gives about 0, 355 and 702.
  along.push_back(0);
  for (std::size_t i = 1; i < points.size(); ++i)
    along.push_back(along.back() + std::hypot(points[i].x - points[i - 1].x, points[i].z - points[i - 1].z));
}

float road_length(const Road& road) {
  const RoadPlace* a = road_place(road.from);
  const RoadPlace* b = road_place(road.to);
  // Infinity, not 0, so that a road with an unknown end can never look like a short cut when
  // lengths are compared.
  if (!a || !b) return std::numeric_limits<float>::infinity();
  // Summed in double because a winding yard road adds up many legs, 50 for the one to
  // BAY_SEA_PORT, and rounding in float would build up.
  double total = 0;
  RoadPoint last{a->x, a->z};
  for (const RoadPoint& p : road.bends) {
    total += std::hypot(p.x - last.x, p.z - last.z);
    last = p;
  }
  // The closing leg to the last place. For a road without bends the loop above does nothing and
  // this is the whole length.
  total += std::hypot(b->x - last.x, b->z - last.z);
  return static_cast<float>(total);
}

std::span<const RoadPlace* const> road_junctions(WorldMap map) {
  // Counted once on the first call, since the tables are constant. The stored pointers lead into
  // kPlaces, and the span returned refers to these vectors, which live until the program ends.
  static const std::array<std::vector<const RoadPlace*>, 2> all = [] {
    std::array<std::vector<const RoadPlace*>, 2> out;
    for (const RoadPlace& p : kPlaces) {
      int ends = 0;
      for (const Road& r : kRoads) {
        // Without this the towns with a bay and a delivery spot would pass the limit:
        // BEAR_MOUNTAIN has two through roads and two yard roads, and must count as 2, not 4.
        if (r.yard) continue;
        // Each comparison adds 0 or 1, so a block's loop, which starts and ends at the same place,
        // adds 2. OZERSK gets 1 each from the roads to HOME, SOUTH_CITY and EAST_SAWMILL and 2
        // from its block, 5 in all.
        ends += (std::string_view(r.from) == p.name) + (std::string_view(r.to) == p.name);
      }
      if (ends >= 3) out[static_cast<std::size_t>(p.map)].push_back(&p);
    }
    return out;
  }();
  return all[static_cast<std::size_t>(map)];
}

// Roads meet only at their places, so the drive is a shortest path over them.
float road_route_length(std::string_view from, std::string_view to) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  const RoadPlace* start = road_place(from);
  const RoadPlace* goal = road_place(to);
  // Past this check both pointers lead into kPlaces, which the subtraction in index relies on.
  if (!start || !goal) return std::numeric_limits<float>::infinity();
  auto index = [](const RoadPlace* p) { return static_cast<std::size_t>(p - kPlaces.data()); };
  std::vector<double> dist(kPlaces.size(), kNone);
  std::vector<bool> done(kPlaces.size(), false);
  // Dijkstra's search starts here. A place at infinity has not been reached yet, and one marked
  // done has its final distance.
  dist[index(start)] = 0;
  // A few dozen places: a plain scan for the nearest open one does.
  for (;;) {
    // The value kPlaces.size() stands for no place found, as it is one past the last valid index.
    // The test for it comes before dist[u] is read, so the read stays within the vector.
    std::size_t u = kPlaces.size();
    for (std::size_t i = 0; i < kPlaces.size(); ++i)
      if (!done[i] && dist[i] < kNone && (u == kPlaces.size() || dist[i] < dist[u])) u = i;
    // What is left cannot be reached from the start. No road joins the two maps, so a search from
    // HOME to NOYABRSK ends here and gives infinity.
    if (u == kPlaces.size()) break;
    // Lengths are not negative, so the nearest open place cannot be improved any more and its
    // distance is final as soon as it is picked. If start and goal are the same, the first pass
    // returns 0. HOME to SOUTH_CITY gives about 350 + 686 = 1036 m by way of OZERSK.
    if (u == index(goal)) return static_cast<float>(dist[u]);
    done[u] = true;
    for (const Road& r : kRoads) {
      const RoadPlace* a = road_place(r.from);
      const RoadPlace* b = road_place(r.to);
      // A town block leads back to its own place and cannot shorten a drive, so its length need
      // not be measured.
      if (!a || !b || a == b) continue;
      // Roads are driven both ways: whichever end is the current place, the other one is the
      // neighbour, and null means the road does not touch this place. Yard roads are not left out
      // here, since drives to bays and delivery spots run over them.
      const RoadPlace* other = index(a) == u ? b : index(b) == u ? a : nullptr;
      if (!other) continue;
      const double via = dist[u] + road_length(r);
      if (via < dist[index(other)]) dist[index(other)] = via;
    }
  }
  return std::numeric_limits<float>::infinity();
}

}  // namespace kovr
