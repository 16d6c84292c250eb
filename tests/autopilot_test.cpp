// The runner's `drive to`: the truck driven along the roads of "CARRER" by itself, arriving or failing with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "platform/vehicle.h"
#include "tests/support/game_fixture.h"
#include "truck_world/map_changer.h"
#include "truck_world/road_routes.h"

namespace kovr {
namespace {

// Kills the truck's engine a few seconds into a drive, as a stall would.
class StallAfter : public engine::Component {
 public:
  // Engine time left, counted down from the moment the component is added; a test may set another
  // value.
  float seconds = 3;
  void on_update() override {
    if ((seconds -= engine::delta_time()) > 0) return;
    // Once the time is up this runs on every update, so an engine started again is stopped again.
    if (auto* car = game_object().get_component<engine::VehicleController>(); car && car->engineRunning) car->KillEngine();
  }
};

// The fastest the truck went, sampled every frame.
class TopSpeed : public engine::Component {
 public:
  // A maximum that is never reset: it covers all drives since the component was added, so tests
  // add it just before the drive they measure.
  float kmh = 0;
  void on_update() override {
    if (auto* car = game_object().get_component<engine::VehicleController>()) kmh = std::max(kmh, car->speed);
  }
};

class AutopilotTest : public GameFixture {
 protected:
  static engine::StoredSettings& keys() { return engine::stored_settings(); }
  // The truck at home with its engine running, or on the snow map at (x, z).
  void start(bool snow = false, float x = 0, float z = 0) {
    // The stored keys are written before the scene loads, so that it starts from them. The tank's
    // 175 is also the figure the first test compares the remaining fuel with.
    keys().set_int("ZADANIE_0", 1);
    keys().set_int("ZADANIE_1", 1);
    keys().set_int("BENZIN_CURRENT", 175);
    if (snow) {
      keys().set_int("FIRST_LAUNCH", 1);
      keys().set_int("CURRENT_MAP", 1);
      keys().set_float("POS_X", x);
      keys().set_float("POS_Y", 12);
      keys().set_float("POS_Z", z);
      keys().set_float("ROT", 0);
    } else {
      keys().set_int("START_POSITION", 1);
    }
    ASSERT_TRUE(session().load("CARRER").ok);
    hold_story_calls();
    seconds(snow ? 3 : 1.5);
    ASSERT_EQ(MAP_CHANGER::CURRENT_MAP_SNOW, snow);
    // Looked up after each load, because the pointer belongs to the truck of the scene just
    // loaded.
    car = &require<engine::VehicleController>("/KOVR_MAIN");
    press("I");
    seconds(1.5);
    ASSERT_TRUE(car->engineRunning);
  }
  float metres_from(const std::string& place) {
    const RoadPlace* p = road_place(place);
    const engine::Vec3 at = require("/KOVR_MAIN").transform().position();
    // Measured on the ground plane, height left out: 3 m off in x and 4 m in z is 5 m. The place's
    // name must be in the road table, as the pointer is not checked.
    return std::hypot(at.x - p->x, at.z - p->z);
  }
  void expect_arrives(const std::string& place) {
    SCOPED_TRACE(place);
    // Arrival takes more than an ok result: the message must name the place, and the truck must
    // stand within 5 m of it, practically stopped.
    const runner::StepResult r = session().drive_to(place, -1);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.message.starts_with("arrived at " + place + ": ")) << r.message;
    EXPECT_LT(metres_from(place), 5.0f);
    EXPECT_LT(car->speed, 0.5f);
  }

  // Some metres along the road table's way from the truck to a place, and that way's heading there.
  static RoutePoint along_way(const std::string& place, float metres, engine::Vec3* heading = nullptr) {
    const engine::Vec3 at = require("/KOVR_MAIN").transform().position();
    const RoadPlace* to = road_place(place);
    // Routes on the summer map only, so it is for use after a start() without snow.
    const RoadRoute route = road_route(WorldMap::Summer, at.x, at.z, to->x, to->z);
    EXPECT_TRUE(route.found);
    float walked = 0;
    for (std::size_t i = 1; i < route.points.size(); ++i) {
      const RoutePoint a = route.points[i - 1], b = route.points[i];
      const float span = std::hypot(b.x - a.x, b.z - a.z);
      // Whole spans are skipped while the wanted distance lies beyond them, but never the last
      // one, so a distance past the end is still answered from the final span.
      if (walked + span < metres && i + 1 < route.points.size()) {
        walked += span;
        continue;
      }
      // With spans of 40 and 60 m and 70 m wanted, 40 is walked and t is (70 - 40) / 60 = 0.5, the
      // middle of the second span. Past the end t stays at 1, the goal itself; a span of no length
      // gives 0 instead of a division by zero.
      const float t = span > 0 ? std::min(1.0f, (metres - walked) / span) : 0.0f;
      if (heading) *heading = engine::Vec3{b.x - a.x, 0, b.z - a.z}.normalized();
      return {a.x + t * (b.x - a.x), a.z + t * (b.z - a.z), b.yard};
    }
    // Reached only when the route has no span to walk; `heading` is then left as the caller had
    // it.
    return route.points.back();
  }

 public:
  // Public because the failure cases reach it through an AutopilotTest reference, which C++ does
  // not allow a derived test class for a protected member. Null until start() has run.
  engine::VehicleController* car = nullptr;
};

TEST_F(AutopilotTest, DrivesTheMainRoadToATownAndIntoItsYard) {
  start();
  auto& top = require("/KOVR_MAIN").add_component<TopSpeed>();
  expect_arrives("OZERSK");
  // Read before the second drive, so it speaks for the road to the town alone.
  EXPECT_LT(top.kmh, 63.0f) << "kept under the main roads' cap";
  // The bay lies behind on a yard road off the town: the truck turns round to it.
  expect_arrives("BAY_OZERSK");
  EXPECT_LT(GAME::BENZIN_CURRENT, 175) << "the drive burns fuel as a player's does";
}

TEST_F(AutopilotTest, DrivesOffTheRoadToAnObjectAtTheEnd) {
  start();
  engine::Vec3 dir;
  const RoutePoint p = along_way("OZERSK", 150, &dir);
  // Beside the paving, to the right of the way.
  const engine::Vec3 at{p.x + dir.z * 9, 0, p.z - dir.x * 9};
  engine::GameObject& goal = engine::create_object("DRIVE_GOAL");
  goal.transform().set_position({at.x, engine::physics::terrain_height(at.x, at.z), at.z});
  // A goal may be an object's path as well as a place's name; a path that finds nothing fails, as
  // the last check shows.
  const runner::StepResult r = session().drive_to("/DRIVE_GOAL", -1);
  EXPECT_TRUE(r.ok) << r.message;
  const engine::Vec3 truck = require("/KOVR_MAIN").transform().position();
  EXPECT_LT(std::hypot(truck.x - at.x, truck.z - at.z), 5.0f);
  EXPECT_LT(car->speed, 0.5f);
  EXPECT_FALSE(session().drive_to("/NO_SUCH_GOAL", -1).ok);
}

TEST_F(AutopilotTest, TakesTheHairpinsOfAZigzagYardRoad) {
  start();
  const RoadPlace* town = road_place("NIZHNEGORSKOYE");
  // Set down 0.6 above the terrain, then given a second to settle before the drive.
  ASSERT_TRUE(session().teleport(town->x, engine::physics::terrain_height(town->x, town->z) + 0.6f, town->z, 0).ok);
  seconds(1);
  // Makes sure the route does end on a yard road; otherwise the speed limit checked below would
  // prove nothing.
  ASSERT_TRUE(road_route(WorldMap::Summer, town->x, town->z, road_place("BAY_NIZHNEGORSKOYE")->x,
                         road_place("BAY_NIZHNEGORSKOYE")->z).points.back().yard);
  auto& top = require("/KOVR_MAIN").add_component<TopSpeed>();
  expect_arrives("BAY_NIZHNEGORSKOYE");
  EXPECT_LT(top.kmh, 22.0f) << "a yard road is driven slowly";
}

TEST_F(AutopilotTest, DrivesOnTheSnowMap) {
  const RoadPlace* town = road_place("NOYABRSK");
  // The truck starts at the town through its stored position, so the drives go to the bay and
  // back.
  start(true, town->x, town->z);
  expect_arrives("BAY_NOYABRSK");
  expect_arrives("NOYABRSK");
}

TEST_F(AutopilotTest, FailsWithItsReasonWhenItCannotArrive) {
  struct Case {
    const char* name;
    std::function<void(AutopilotTest&)> arrange;
    const char* goal;
    const char* reason;
    bool at_once;  // fails before any frame runs
    // The limit handed to drive_to(), in seconds. Cases that leave it out get 240, so that their
    // own reason comes up first.
    double within = 240;
  };
  const std::vector<Case> cases = {
      {"engine off", [](AutopilotTest& t) { t.car->KillEngine(); }, "OZERSK", "the engine is off", true},
      {"empty tank", [](AutopilotTest&) { GAME::BENZIN_CURRENT = 0; }, "OZERSK", "out of fuel", true},
      {"the tank runs dry on the way", [](AutopilotTest&) { GAME::BENZIN_CURRENT = 1; }, "OZERSK", "out of fuel",
       false},
      {"the other map", [](AutopilotTest&) {}, "NOYABRSK", "the place is on the snow map, the truck is on the summer map",
       true},
      {"stall", [](AutopilotTest& t) { t.require("/KOVR_MAIN").add_component<StallAfter>(); }, "OZERSK",
       "stalled, the engine stopped", false},
      {"a wall across the road",
       [](AutopilotTest&) {
         // Across both lanes some 70 m along the way to Ozersk.
         engine::Vec3 dir;
         // Uses the truck's present position, so it works only because `arrange` runs after
         // start().
         const RoutePoint a = along_way("OZERSK", 70, &dir);
         const engine::Vec3 centre{a.x, 0, a.z};
         engine::GameObject& wall = engine::create_object("ROAD_BLOCK");
         // Turned to face along the road, so the box's 40 lies across the way and its 2 along it.
         wall.transform().set_position_and_rotation(
             {centre.x, engine::physics::terrain_height(centre.x, centre.z) + 2, centre.z},
             engine::Quat::look_rotation(dir));
         wall.add_component<engine::BoxCollider>(engine::Vec3{40, 6, 2});
       },
       "OZERSK", "blocked", false},
      {"too little time", [](AutopilotTest&) {}, "OZERSK", "out of time, 10.0 s passed", false, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    // Comes after start(), which sets the fuel and starts the engine; the other way round, start()
    // would undo the arrangement.
    c.arrange(*this);
    // Taken after the arrangement, so an equal count afterwards means that drive_to() itself ran
    // no frame.
    const std::int64_t before = engine::frame_count();
    const runner::StepResult r = session().drive_to(c.goal, c.within);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
    if (c.at_once) {
      EXPECT_EQ(engine::frame_count(), before) << "refused before driving";
    } else {
      EXPECT_NE(r.message.find(" left, after "), std::string::npos) << "says where it got to: " << r.message;
      EXPECT_NE(r.message.find("near "), std::string::npos) << r.message;
    }
    // A new boot for each case, so that a wall, a dead engine or an empty tank does not reach the
    // next one.
    boot();
  }
}

TEST_F(AutopilotTest, RoutesFollowTheRoadsBetweenPlaces) {
  // From mid-road, the route joins the road and ends on the goal; its length is the road table's.
  const RoadPlace* home = road_place("HOME");
  const RoadPlace* bay = road_place("BAY_NIZHNEGORSKOYE");
  const RoadRoute r = road_route(WorldMap::Summer, home->x, home->z, bay->x, bay->z);
  // Must hold before the checks below read the last point.
  ASSERT_TRUE(r.found);
  EXPECT_NEAR(r.length, road_route_length("HOME", "BAY_NIZHNEGORSKOYE"), 1.0f);
  EXPECT_NEAR(r.points.back().x, bay->x, 0.01f);
  EXPECT_NEAR(r.points.back().z, bay->z, 0.01f);
  EXPECT_TRUE(r.points.back().yard);
  // Three metres beside the place, so the nearest one is found without standing exactly on it.
  EXPECT_EQ(std::string(nearest_road_place(WorldMap::Summer, home->x + 3, home->z)->name), "HOME");
  // Two letters are swapped: a mistyped name still leads to the closest real one.
  EXPECT_EQ(nearest_place_name("OZERKS"), "OZERSK");
}

}  // namespace
}  // namespace kovr
