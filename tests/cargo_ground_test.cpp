// The cargo places on the ground: a job's drive from its base's bay to the destination's delivery spot.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "cargo_career/cargo_markers.h"
#include "cargo_career/cargo_places.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/road_network.h"
#include "truck_world/world_edge.h"

namespace kovr::cargo {
namespace {

struct Job {
  int origin, destination;
};

// Entries the yard roads cannot give on the main roads as they stand: a yard
// road adds its length to every drive from its bay or to its spot, while the
// table is one-way and uneven (from base 1 the quarry is 7 km, from the quarry
// base 1 is 21), so the yards some places need are long, and a drive that only
// passes such a place on the main road is far shorter than the table's way
// through it. What the spots give for these is noted, and the list is exact,
// so a change that moves a drive shows here.
constexpr Job kOffTable[] = {
    {1, 5},  // 16 km: 6353 m, 22.3 km
    {1, 6},  // 7 km: 4679 m, 16.4 km
    {1, 9},  // 7 km: 5968 m, 20.9 km
    {2, 4},  // 13 km: 5661 m, 19.9 km
    {2, 7},  // 14 km: 7000 m, 24.6 km
    {2, 9},  // 9 km: 5190 m, 18.2 km
    {2, 10},  // 14 km: 5659 m, 19.9 km
    {2, 11},  // 9 km: 6059 m, 21.3 km
    {2, 12},  // 11 km: 4699 m, 16.5 km
    {3, 8},  // 10 km: 1779 m, 6.2 km
    {3, 11},  // 6 km: 3229 m, 11.3 km
    {4, 2},  // 12 km: 5606 m, 19.7 km
    {4, 5},  // 28 km: 5374 m, 18.9 km
    {4, 6},  // 14 km: 6364 m, 22.3 km
    {4, 7},  // 6 km: 7165 m, 25.1 km
    {4, 8},  // 7 km: 4120 m, 14.5 km
    {4, 11},  // 4 km: 5111 m, 17.9 km
    {4, 12},  // 16 km: 3511 m, 12.3 km
    {5, 1},  // 16 km: 6661 m, 23.4 km
    {5, 4},  // 28 km: 5429 m, 19.0 km
    {5, 6},  // 21 km: 9058 m, 31.8 km
    {5, 10},  // 11 km: 7863 m, 27.6 km
    {5, 11},  // 14 km: 7804 m, 27.4 km
    {6, 1},  // 6 km: 3963 m, 13.9 km
    {6, 4},  // 14 km: 5395 m, 18.9 km
    {6, 5},  // 21 km: 8033 m, 28.2 km
    {6, 10},  // 19 km: 3942 m, 13.8 km
    {9, 2},  // 8 km: 5381 m, 18.9 km
    {9, 7},  // 22 km: 8310 m, 29.2 km
    {9, 10},  // 13 km: 6969 m, 24.5 km
    {9, 11},  // 16 km: 7369 m, 25.9 km
    {9, 12},  // 12 km: 6010 m, 21.1 km
    {10, 2},  // 15 km: 5604 m, 19.7 km
    {10, 5},  // 11 km: 7808 m, 27.4 km
    {10, 8},  // 18 km: 2667 m, 9.4 km
    {10, 9},  // 13 km: 6724 m, 23.6 km
    {10, 12},  // 4 km: 4208 m, 14.8 km
};

bool off_table(int origin, int destination) {
  for (const Job& j : kOffTable)
    if (j.origin == origin && j.destination == destination) return true;
  return false;
}

float drive(const RoadPlace* from, const RoadPlace* to) { return road_route_length(from->name, to->name); }

// Within 10 % of the table's km, each km what the odometer counts.
bool matches(float metres, int km) {
  const float wanted = static_cast<float>(km) * kRoadMetresPerKm;
  return std::fabs(metres - wanted) <= 0.1f * wanted;
}

TEST(CargoGround, EverySummerJobIsADriveOfItsTablesLength) {
  int matched = 0;
  for (int origin : cargo_base_codes()) {
    if (origin == kSnowBase) continue;
    const RoadPlace* bay = bay_spot(origin);
    ASSERT_NE(bay, nullptr) << origin;
    for (int code = 1; code <= 12; ++code) {
      const auto km = summer_km(origin, code);
      if (!km) continue;
      const RoadPlace* spot = delivery_spot(code);
      ASSERT_NE(spot, nullptr) << code;
      const float metres = drive(bay, spot);
      ASSERT_TRUE(std::isfinite(metres)) << origin << " to " << code;
      const bool ok = matches(metres, *km);
      matched += ok ? 1 : 0;
      EXPECT_EQ(ok, !off_table(origin, code))
          << origin << " to " << code << ": " << *km << " km, a drive of " << metres << " m";
    }
  }
  EXPECT_EQ(matched, 88 - static_cast<int>(std::size(kOffTable)));
}

TEST(CargoGround, EverySnowJobIsADriveOfItsTablesLength) {
  const RoadPlace* bay = bay_spot(kSnowBase);
  ASSERT_NE(bay, nullptr);
  for (int i = 0; i < static_cast<int>(snow_destinations().size()); ++i)
    for (int category : {1, 10}) {
      const RoadPlace* spot = snow_delivery_spot(i);
      ASSERT_NE(spot, nullptr) << i;
      const float metres = drive(bay, spot);
      EXPECT_TRUE(matches(metres, snow_km(i, category))) << i << " in category " << category << ": " << metres << " m";
    }
}

// A spot is the dead end of a yard road that leaves from its own place, on its place's map.
TEST(CargoGround, EverySpotEndsAYardRoadFromItsPlace) {
  struct Spot {
    const RoadPlace* spot;
    const char* place;
  };
  std::vector<Spot> spots;
  for (int code : cargo_base_codes()) {
    const char* place = cargo_base_road_place(code);
    spots.push_back({bay_spot(code), place});
  }
  for (const CargoPlace& p : summer_places()) spots.push_back({delivery_spot(p.code), p.road_place});
  for (int i = 0; i < static_cast<int>(snow_destinations().size()); ++i)
    spots.push_back({snow_delivery_spot(i), snow_destinations()[static_cast<std::size_t>(i)].road_place});
  for (const Spot& s : spots) {
    ASSERT_NE(s.spot, nullptr) << s.place;
    SCOPED_TRACE(s.spot->name);
    EXPECT_EQ(s.spot->map, road_place(s.place)->map);
    int ends = 0;
    for (const Road& r : roads()) {
      if (std::string_view(r.to) != s.spot->name && std::string_view(r.from) != s.spot->name) continue;
      ++ends;
      EXPECT_TRUE(r.yard);
      EXPECT_STREQ(r.from, s.place);
    }
    EXPECT_EQ(ends, 1);
  }
  EXPECT_EQ(bay_spot(7), nullptr);
  EXPECT_EQ(delivery_spot(0), nullptr);
  EXPECT_EQ(delivery_spot(13), nullptr);
  EXPECT_EQ(snow_delivery_spot(6), nullptr);
  EXPECT_EQ(snow_delivery_spot(-1), nullptr);
}

struct Piece {
  RoadPoint a, b;
};

float piece_gap(const Piece& p, const Piece& q) {
  auto to = [](RoadPoint c, const Piece& s) {
    const float dx = s.b.x - s.a.x, dz = s.b.z - s.a.z, len2 = dx * dx + dz * dz;
    float t = len2 > 0 ? ((c.x - s.a.x) * dx + (c.z - s.a.z) * dz) / len2 : 0;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    return std::hypot(c.x - (s.a.x + dx * t), c.z - (s.a.z + dz * t));
  };
  auto side = [](RoadPoint o, RoadPoint a, RoadPoint b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
  if (side(p.a, p.b, q.a) * side(p.a, p.b, q.b) < 0 && side(q.a, q.b, p.a) * side(q.a, q.b, p.b) < 0) return 0;
  return std::fmin(std::fmin(to(p.a, q), to(p.b, q)), std::fmin(to(q.a, p), to(q.b, p)));
}

std::vector<Piece> pieces_of(const Road& r) {
  std::vector<Piece> out;
  const RoadPlace* a = road_place(r.from);
  const RoadPlace* b = road_place(r.to);
  RoadPoint last{a->x, a->z};
  for (const RoadPoint& p : r.bends) {
    out.push_back({last, p});
    last = p;
  }
  out.push_back({last, {b->x, b->z}});
  return out;
}

// The drives above count along the roads from place to place; that is the drive
// only while a yard road meets no other road but at its own place, stays off
// the water and inside the map's walls.
TEST(CargoGround, YardRoadsMeetNoOtherRoadAndStayOnDryGround) {
  for (const Road& yard : roads()) {
    if (!yard.yard) continue;
    SCOPED_TRACE(yard.to);
    const RoadPlace* home = road_place(yard.from);
    const std::vector<Piece> mine = pieces_of(yard);
    for (const Road& other : roads()) {
      if (&other == &yard || road_place(other.from)->map != home->map) continue;
      for (const Piece& q : pieces_of(other))
        for (std::size_t i = 0; i < mine.size(); ++i) {
          const bool at_home = (q.a.x == home->x && q.a.z == home->z) || (q.b.x == home->x && q.b.z == home->z);
          if (i == 0 && at_home) continue;  // they meet at the place
          EXPECT_GE(piece_gap(mine[i], q), 2 * kRoadWidth) << "piece " << i << " and a piece of " << other.from << "-"
                                                          << other.to;
        }
    }
    const MapBounds b = home->map == WorldMap::Summer ? kSummerBounds : kSnowBounds;
    const auto beds = home->map == WorldMap::Summer ? carrer_water_beds() : snow_water_beds();
    for (const Piece& p : mine) {
      for (RoadPoint c : {p.a, p.b}) {
        if (c.x == home->x && c.z == home->z) continue;
        EXPECT_TRUE(c.x > b.min_x + 50 && c.x < b.max_x - 50 && c.z > b.min_z + 50 && c.z < b.max_z - 50)
            << c.x << ", " << c.z;
      }
      for (const WaterBed& w : beds)
        EXPECT_GT(piece_gap(p, {{w.x0, w.z0}, {w.x1, w.z1}}), w.half_width + w.bank) << p.a.x << ", " << p.a.z;
    }
  }
}

// Distance from a point to the nearest road of the map but `own`.
float gap_to_other_roads(const RoadPlace& spot, const Road* own, RoadPoint c) {
  float best = 1e9f;
  for (const Road& r : roads()) {
    if (&r == own || road_place(r.from)->map != spot.map) continue;
    for (const Piece& q : pieces_of(r)) best = std::fmin(best, piece_gap({c, c}, q));
  }
  return best;
}

const Road* yard_road_to(const RoadPlace& spot) {
  for (const Road& r : roads())
    if (r.yard && spot.name == std::string_view(r.to)) return &r;
  return nullptr;
}

struct YardPoint {
  const char* what;
  const RoadPlace* spot;
  SpotOffset at;
};

// Every point a job uses at its two ends: the bases' zones and bays, the markers and the receivers' cars.
std::vector<YardPoint> yard_points() {
  std::vector<YardPoint> points;
  for (const BaseSite& b : base_sites()) {
    points.push_back({"zone", bay_spot(b.code), b.zone});
    points.push_back({"bay", bay_spot(b.code), b.bay});
  }
  for (const DeliveryMarker& m : delivery_markers()) {
    const RoadPlace* spot = road_place(m.road_place);
    points.push_back({"marker", spot, m.regular.at});
    if (m.two_points) points.push_back({"second marker", spot, m.regular2.at});
    if (m.tanker_alternative) points.push_back({"tanker marker", spot, m.tanker.at});
    if (!m.snow) {
      points.push_back({"mafia marker", spot, m.mafia.at});
      points.push_back({"receivers' car", spot, m.car});
    }
  }
  return points;
}

// The base's zone and bay and the destination's markers stand in the yard at
// the end of their own yard road: near the spot, clear of every other road,
// on dry ground inside the map.
TEST(CargoGround, ZonesBaysAndMarkersStandInTheirSpotsYards) {
  for (const CargoPlace& p : summer_places()) {
    const DeliveryMarker* m = delivery_marker(p.ru, false);
    ASSERT_NE(m, nullptr) << p.ru;
    EXPECT_STREQ(m->road_place, p.delivery) << p.ru;
  }
  for (const SnowDestination& d : snow_destinations()) {
    const DeliveryMarker* m = delivery_marker(d.ru, true);
    ASSERT_NE(m, nullptr) << d.ru;
    EXPECT_STREQ(m->road_place, d.delivery) << d.ru;
  }
  for (const YardPoint& p : yard_points()) {
    ASSERT_NE(p.spot, nullptr) << p.what;
    SCOPED_TRACE(std::string(p.what) + " at " + p.spot->name);
    const Road* own = yard_road_to(*p.spot);
    ASSERT_NE(own, nullptr);
    const RoadPoint c{p.spot->x + p.at.dx, p.spot->z + p.at.dz};
    EXPECT_LT(std::hypot(p.at.dx, p.at.dz), 60.0f);
    EXPECT_GT(gap_to_other_roads(*p.spot, own, c), kRoadWidth) << c.x << ", " << c.z;
    const MapBounds b = p.spot->map == WorldMap::Summer ? kSummerBounds : kSnowBounds;
    EXPECT_TRUE(c.x > b.min_x + 30 && c.x < b.max_x - 30 && c.z > b.min_z + 30 && c.z < b.max_z - 30);
    const auto beds = p.spot->map == WorldMap::Summer ? carrer_water_beds() : snow_water_beds();
    for (const WaterBed& w : beds) EXPECT_GT(piece_gap({c, c}, {{w.x0, w.z0}, {w.x1, w.z1}}), w.half_width + w.bank);
  }
}

// Nor does the scene put anything solid there: a truck parked in a zone or set
// down at a bay stands on open ground, not in a building.
class CargoGroundScene : public GameFixture {};

TEST_F(CargoGroundScene, NothingSolidStandsAtAZoneABayOrAMarker) {
  engine::stored_settings().set_int("START_POSITION", 1);
  ASSERT_TRUE(session().load("CARRER").ok);
  frames(2);
  for (const YardPoint& p : yard_points()) {
    if (p.spot->map != WorldMap::Summer) continue;  // the snow island is another scene
    SCOPED_TRACE(std::string(p.what) + " at " + p.spot->name);
    const engine::Vec3 at = spot_point(p.spot->name, p.at, 2.0f);
    for (engine::Collider* c : engine::physics::overlap_sphere(at, 7.0f, engine::physics::kAllLayers, false)) {
      if (c->kind() == engine::ColliderKind::Terrain || c->kind() == engine::ColliderKind::Plane) continue;
      if (c->game_object().path().rfind("/KOVR_MAIN", 0) == 0) continue;
      ADD_FAILURE() << c->game_object().path() << " at " << at.x << ", " << at.z;
    }
  }
}

// Each km the job's odometer counts is kRoadMetresPerKm of road within a few metres.
class CargoGroundDrive : public GameFixture {};

TEST_F(CargoGroundDrive, TheOdometerCountsAKmForTheRoadItStandsFor) {
  auto& keys = engine::stored_settings();
  keys.set_int("ZADANIE_0", 1);
  keys.set_int("START_POSITION", 1);
  for (const char* k : {"ENGINE_LEVEL_", "GEAR_LEVEL_", "BRAKE_LEVEL_", "RUL_LEVEL_", "KUZOV_LEVEL_"}) keys.set_float(k, 1);
  ASSERT_TRUE(session().load("CARRER").ok);
  frames(60);
  // Home to the military base: one straight kilometre of road.
  const RoadPlace* home = road_place("HOME");
  const RoadPlace* base = road_place("MILITARY_BASE");
  const float yaw = std::atan2(base->x - home->x, base->z - home->z) * 57.29578f;
  ASSERT_TRUE(session().teleport(home->x, carrer_ground_at(home->x, home->z) + 0.5f, home->z, yaw).ok);
  press("I");
  seconds(1.5);
  engine::GameObject& truck = require("/KOVR_MAIN");
  auto along = [&] {
    const engine::Vec3 p = truck.transform().position();
    return std::hypot(p.x - home->x, p.z - home->z);
  };
  std::vector<float> marks;  // metres from home where a km was counted
  int last = GAME::KILOMETER_ALL;
  for (int i = 0; i < 1500 && along() < 960; ++i) {
    hold("gas", runner::Value(1.0), 0.1);
    if (GAME::KILOMETER_ALL != last) {
      last = GAME::KILOMETER_ALL;
      marks.push_back(along());
    }
  }
  ASSERT_GE(marks.size(), 3u);
  for (std::size_t i = 1; i < marks.size(); ++i) {
    EXPECT_NEAR(marks[i] - marks[i - 1], kRoadMetresPerKm, 0.06f * kRoadMetresPerKm) << i;
  }
}

}  // namespace
}  // namespace kovr::cargo
