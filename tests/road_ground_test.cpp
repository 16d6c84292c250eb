// The ground under the roads as "CARRER" builds it: every road climbable along its lanes, level where a truck stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "tests/support/map_start.h"
#include "platform/log.h"
#include "services_garage/cto_stations.h"
#include "services_garage/service_point.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/map_changer.h"
#include "truck_world/road_network.h"
#include "truck_world/truck_placement_data.h"

namespace kovr {
namespace {

// The tests load each map in turn and probe its terrain heights, comparing pairs of points a known
// distance apart to get a slope as rise over distance. Roads are measured along their straight
// pieces, yard spots and service points across a circle around them. The last test instead puts
// the truck down at the game's own poses and lets the physics run. A map has to be loaded before
// its heights are read or the truck is moved, and places belonging to the other map are skipped.
class RoadGroundTest : public MapStartFixture {
 protected:
  void load(WorldMap map) { start_on_map(map); }
};

// The grade is a ratio, so 0.10 is a tenth, and x and z mark the lower-numbered end of the 5 m
// span where it was found. A road with no measurable piece keeps a grade of 0.
struct Steepest {
  std::string road;
  float grade = 0, x = 0, z = 0;
};

// The steepest rise over 5 m along a road's centre line and both lanes.
Steepest steepest(const Road& r) {
  const RoadPlace* a = road_place(r.from);
  const RoadPlace* b = road_place(r.to);
  // The road is a chain of straight pieces: its first place, its bends in order, then its last
  // place.
  std::vector<RoadPoint> line{{a->x, a->z}};
  line.insert(line.end(), r.bends.begin(), r.bends.end());
  line.push_back({b->x, b->z});
  Steepest out{std::string(r.from) + " - " + r.to};
  constexpr float kStep = 5;
  for (std::size_t k = 1; k < line.size(); ++k) {
    const float dx = line[k].x - line[k - 1].x, dz = line[k].z - line[k - 1].z;
    const float len = std::hypot(dx, dz);
    // Pieces shorter than one span cannot be measured. Skipping them also keeps the division below
    // away from a length of 0 when two points coincide.
    if (len < kStep) continue;
    const float ux = dx / len, uz = dz / len;
    for (float side : {-3.0f, 0.0f, 3.0f}) {
      // Keep clear of the piece's ends: a bend's lanes cross the next piece there.
      for (float s = side == 0 ? 0 : 8; s + kStep <= len - (side == 0 ? 0 : 8); s += kStep) {
        // (-uz, ux) is the direction across the road, so `side` shifts the span sideways without
        // turning it. On a piece running along +z, a side of 3 moves it to x - 3.
        const float x0 = line[k - 1].x + ux * s - uz * side, z0 = line[k - 1].z + uz * s + ux * side;
        const float x1 = x0 + ux * kStep, z1 = z0 + uz * kStep;
        // The sign is dropped, so one pass covers driving either way. A difference of 0.5 m over
        // the 5 m span is exactly the 0.10 allowed.
        const float g = std::fabs(engine::physics::terrain_height(x1, z1) - engine::physics::terrain_height(x0, z0)) / kStep;
        if (g > out.grade) out = {out.road, g, x0, z0};
      }
    }
  }
  return out;
}

TEST_F(RoadGroundTest, NoStretchOfAnyRoadIsSteeperThanATenth) {
  for (WorldMap map : {WorldMap::Summer, WorldMap::Snow}) {
    load(map);
    float worst = 0;
    for (const Road& r : roads()) {
      // A road is assigned to a map by its starting place alone.
      if (road_place(r.from)->map != map) continue;
      const Steepest s = steepest(r);
      worst = std::max(worst, s.grade);
      EXPECT_LE(s.grade, 0.10f) << s.road << " at (" << s.x << ", " << s.z << ")";
    }
    std::printf("steepest road grade on map %d: %.1f %%\n", static_cast<int>(map), worst * 100);
  }
}

TEST_F(RoadGroundTest, BaysAndDeliverySpotsAreLevel) {
  for (WorldMap map : {WorldMap::Summer, WorldMap::Snow}) {
    load(map);
    for (const RoadPlace& p : road_places()) {
      if (p.map != map || !is_yard_spot(p)) continue;
      float worst = 0;
      // The angle moves on by about 45 degrees, and each pair of points lies 12 m apart through
      // the spot's centre. The limit of 0.03 allows 0.36 m between them.
      for (float ang = 0; ang < 6.28f; ang += 0.785f) {
        const float x0 = p.x + std::cos(ang) * 6, z0 = p.z + std::sin(ang) * 6;
        const float x1 = p.x - std::cos(ang) * 6, z1 = p.z - std::sin(ang) * 6;
        worst = std::max(worst, std::fabs(engine::physics::terrain_height(x0, z0) - engine::physics::terrain_height(x1, z1)) / 12);
      }
      EXPECT_LE(worst, 0.03f) << p.name;
    }
  }
}

// The steepest slope of the ground across `r` either way of (x, z).
float slope_round(float x, float z, float r) {
  float worst = 0;
  // Half a turn in steps of 22.5 degrees gives eight directions. The other half would swap the two
  // ends, and the absolute difference would be the same. `r` must be above 0, as it is divided by.
  for (float ang = 0; ang < 3.14f; ang += 0.3927f) {
    const float dx = std::cos(ang) * r, dz = std::sin(ang) * r;
    worst = std::max(worst, std::fabs(engine::physics::terrain_height(x + dx, z + dz) -
                                      engine::physics::terrain_height(x - dx, z - dz)) / (2 * r));
  }
  return worst;
}

TEST_F(RoadGroundTest, EveryServicePointStandsOnLevelGround) {
  for (WorldMap map : {WorldMap::Summer, WorldMap::Snow}) {
    load(map);
    for (ServicePoint* point : engine::find_components<ServicePoint>()) {
      const engine::Vec3 at = point->transform().position();
      // Service points are sorted by position: x above 4000 counts as the snow map, anything else
      // as the summer map.
      if ((at.x > 4000) != (map == WorldMap::Snow)) continue;
      EXPECT_LE(slope_round(at.x, at.z, 5), 0.03f) << point->game_object().path() << " at " << at.x << ", " << at.z;
    }
  }
}

// One form for poses that come from differently shaped tables; `what` only labels the failure
// message.
struct Pose {
  std::string what;
  float x, y, z, yaw;
};

// Where the game puts the truck on each map: it must come to rest on the ground there, not fall.
std::vector<Pose> poses(WorldMap map) {
  std::vector<Pose> out;
  const bool snow = map == WorldMap::Snow;
  if (!snow)
    for (const TruckPose& p : carrer_pad_poses()) out.push_back({"pad", p.x, p.y, p.z, p.heading});
  const auto& stations = cto_station_poses();
  for (CtoStation c : {CtoStation::Summer1, CtoStation::Summer2, CtoStation::Summer3, CtoStation::Snow}) {
    // Keeps the snow station for the snow map and the three summer stations for the summer map.
    if ((c == CtoStation::Snow) != snow) continue;
    const StationPose& st = of_station(stations, c);
    out.push_back({"repair station", st.truck.x, st.truck.y, st.truck.z, st.truck_yaw});
  }
  const ArrivalPose& a = snow ? kSnowArrival : kSummerArrival;
  out.push_back({"ferry arrival", a.position.x, a.position.y, a.position.z, a.yaw});
  return out;
}

TEST_F(RoadGroundTest, ATruckPlacedAtEveryPoseComesToRestOnTheGround) {
  for (WorldMap map : {WorldMap::Summer, WorldMap::Snow}) {
    load(map);
    for (const Pose& p : poses(map)) {
      SCOPED_TRACE(p.what + " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
      // The log is kept across poses, so its length is noted before the teleport and only lines
      // added after it are searched.
      const std::size_t lines = engine::log_lines().size();
      ASSERT_TRUE(session().teleport(p.x, p.y, p.z, p.yaw).ok);
      // About four seconds, enough for a truck set too high to drop or one on a slope to start
      // rolling.
      frames(240);
      const engine::Vec3 at = require("/KOVR_MAIN").transform().position();
      // The height may differ either way by up to 1 m, which catches a fall through the ground as
      // well as a truck pushed up out of it.
      EXPECT_NEAR(at.y, p.y, 1.0f);
      EXPECT_LT(std::hypot(at.x - p.x, at.z - p.z), 1.5f) << "it rolled away";
      for (std::size_t i = lines; i < engine::log_lines().size(); ++i)
        EXPECT_EQ(std::string(engine::log_lines()[i]).find("WORLD_EDGE"), std::string::npos) << engine::log_lines()[i];
    }
  }
}

}  // namespace
}  // namespace kovr
