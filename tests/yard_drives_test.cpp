// Every yard road of both maps driven by the autopilot from its town: a base's to its zone and on to its bay, a
// destination's to its delivery spot. Each case stands on its own, so a yard no truck can drive shows by name.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "cargo_career/cargo_places.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "platform/vehicle.h"
#include "tests/support/game_fixture.h"
#include "truck_world/map_changer.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

struct Yard {
  std::string name;
  const char* town;  // where the yard road leaves from
  const char* spot;  // its dead end: a bay or a delivery spot
  int base;          // the base loading at the bay; 0 for a delivery spot
  bool snow;
};

// The yard roads of the road table, each with the base whose bay ends it.
std::vector<Yard> yards() {
  std::vector<Yard> out;
  for (const Road& r : roads()) {
    if (!r.yard) continue;
    const RoadPlace* spot = road_place(r.to);
    if (!spot) continue;
    int base = 0;
    for (int code : cargo::cargo_base_codes())
      if (cargo::bay_spot(code) == spot) base = code;
    std::string name = r.to;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out.push_back({name, r.from, r.to, base, spot->map == WorldMap::Snow});
  }
  return out;
}

class YardDrivesTest : public GameFixture, public ::testing::WithParamInterface<Yard> {
 protected:
  float metres_from(float x, float z) {
    const engine::Vec3 at = require("/KOVR_MAIN").transform().position();
    return std::hypot(at.x - x, at.z - z);
  }
  void expect_arrives(const std::string& goal, float x, float z) {
    SCOPED_TRACE(goal);
    const runner::StepResult r = session().drive_to(goal, -1);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_LT(metres_from(x, z), 5.0f);
    EXPECT_LT(require<engine::VehicleController>("/KOVR_MAIN").speed, 0.5f);
  }
};

TEST_P(YardDrivesTest, TheTruckArrivesFromTheTown) {
  const Yard& y = GetParam();
  const RoadPlace* town = road_place(y.town);
  const RoadPlace* spot = road_place(y.spot);
  ASSERT_TRUE(town && spot);
  auto& keys = engine::stored_settings();
  keys.set_int("ZADANIE_0", 1);
  keys.set_int("ZADANIE_1", 1);
  keys.set_int("BENZIN_CURRENT", 175);
  if (y.snow) {
    keys.set_int("FIRST_LAUNCH", 1);
    keys.set_int("CURRENT_MAP", 1);
    keys.set_float("POS_X", town->x);
    keys.set_float("POS_Y", 12);
    keys.set_float("POS_Z", town->z);
    keys.set_float("ROT", 0);
  } else {
    keys.set_int("START_POSITION", 1);
  }
  ASSERT_TRUE(session().load("CARRER").ok);
  hold_story_calls();
  seconds(y.snow ? 3 : 1.5);
  ASSERT_EQ(MAP_CHANGER::CURRENT_MAP_SNOW, y.snow);
  // Set down at the town's junction, facing north whichever way the yard leaves.
  ASSERT_TRUE(session().teleport(town->x, engine::physics::terrain_height(town->x, town->z) + 0.6f, town->z, 0).ok);
  seconds(1);
  press("I");
  seconds(1.5);
  ASSERT_TRUE(require<engine::VehicleController>("/KOVR_MAIN").engineRunning);
  if (y.base) {
    const std::string zone = "/CARGO_BASES/BASE_" + std::to_string(y.base);
    engine::GameObject* at = engine::find_any(zone);
    ASSERT_NE(at, nullptr) << zone;
    const engine::Vec3 p = at->transform().position();
    expect_arrives(zone, p.x, p.z);
  }
  expect_arrives(y.spot, spot->x, spot->z);
}

std::string yard_name(const ::testing::TestParamInfo<Yard>& i) { return i.param.name; }
INSTANTIATE_TEST_SUITE_P(EveryYard, YardDrivesTest, ::testing::ValuesIn(yards()), yard_name);

}  // namespace
}  // namespace kovr
