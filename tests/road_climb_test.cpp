// A new truck with the heaviest load of the catalogue climbs every road's steepest stretch, both ways,
// at 15 km/h or more, full throttle held as a player holds the pedal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cargo_career/cargo_catalogue.h"
#include "cargo_career/cargo_mode.h"
#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "tests/support/map_start.h"
#include "truck_world/ai_traffic.h"
#include "truck_world/map_changer.h"
#include "truck_world/road_network.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

constexpr float kWindow = 150;  // metres of the stretch measured, as far as its piece allows
constexpr float kRunUp = 100;   // metres before it, as far as its piece allows
constexpr float kClear = 25;    // kept off a piece's ends, where it bends

struct Climb {
  std::string name;
  WorldMap map;
  RoadPoint from, to;  // the run-up's start and the stretch's end, on one straight piece
  float start, length, grade;  // where the stretch starts along it, its length and its rise
};

float ground(float x, float z) { return engine::physics::terrain_height(x, z); }

// Each road's steepest uphill stretch of a straight piece, each way.
std::vector<Climb> climbs(WorldMap map) {
  std::vector<Climb> out;
  for (const Road& r : roads()) {
    const RoadPlace* a = road_place(r.from);
    const RoadPlace* b = road_place(r.to);
    if (a->map != map || a == b) continue;
    std::vector<RoadPoint> line{{a->x, a->z}};
    line.insert(line.end(), r.bends.begin(), r.bends.end());
    line.push_back({b->x, b->z});
    for (int way = 0; way < 2; ++way) {
      Climb best{std::string(way ? r.to : r.from) + "_to_" + (way ? r.from : r.to), map, {}, {}, 0, 0, -1};
      for (std::size_t k = 1; k < line.size(); ++k) {
        RoadPoint p = line[k - 1], q = line[k];
        if (way) std::swap(p, q);
        const float len = std::hypot(q.x - p.x, q.z - p.z);
        const float ux = (q.x - p.x) / len, uz = (q.z - p.z) / len;
        const float window = std::min(kWindow, len - 2 * kClear);
        if (window < 40) continue;
        for (float s = kClear; s + window <= len - kClear; s += 5) {
          const float rise = (ground(p.x + ux * (s + window), p.z + uz * (s + window)) -
                              ground(p.x + ux * s, p.z + uz * s)) / window;
          if (rise <= best.grade) continue;
          const float from = std::max(kClear * 0.4f, s - kRunUp);
          best.from = {p.x + ux * from, p.z + uz * from};
          best.to = {p.x + ux * (s + window), p.z + uz * (s + window)};
          best.start = s - from;
          best.length = window;
          best.grade = rise;
        }
      }
      if (best.grade > 0.02f) out.push_back(best);
    }
  }
  return out;
}

class RoadClimbTest : public MapStartFixture {
 protected:
  void load(WorldMap map) {
    auto& keys = engine::stored_settings();
    keys.set_int("ENGINE_LEVEL", 0);
    keys.set_int("GEAR_LEVEL", 0);
    // New parts: a worn engine's cuts are another test's.
    for (const char* k : {"ENGINE_LEVEL_", "GEAR_LEVEL_", "BRAKE_LEVEL_", "KUZOV_LEVEL_", "RUL_LEVEL_"}) keys.set_float(k, 1.0f);
    start_on_map(map);
    for (const char* spawns : {"/CAR_TRAFFIC_SUMMER", "/SNOW_TRAFFIC"})
      if (engine::GameObject* o = engine::find_any(spawns)) o->set_active(false);
  }
};

TEST_F(RoadClimbTest, TheHeaviestLoadClimbsEveryRoadBothWaysAtFifteenOrMore) {
  int heaviest = 0;
  for (const cargo::CargoCategory& c : cargo::categories())
    for (const cargo::CargoKind& k : c.kinds) heaviest = std::max(heaviest, k.weight_max);
  ASSERT_GE(heaviest, 9);
  for (WorldMap map : {WorldMap::Summer, WorldMap::Snow}) {
    load(map);
    auto& car = require<VTX_CarControllerV3>("/KOVR_MAIN");
    auto& body = require<engine::Rigidbody>("/KOVR_MAIN");
    const float empty = body.mass();
    for (const Climb& c : climbs(map)) {
      SCOPED_TRACE(c.name);
      const float heading = std::atan2(c.to.x - c.from.x, c.to.z - c.from.z) * 57.29578f;
      // On the right-hand lane, standing, loaded, the engine running.
      const float rx = std::cos(heading / 57.29578f) * 2.5f, rz = -std::sin(heading / 57.29578f) * 2.5f;
      ASSERT_TRUE(session().teleport(c.from.x + rx, ground(c.from.x + rx, c.from.z + rz) + 0.5f, c.from.z + rz, heading).ok);
      body.set_velocity({});
      body.set_angular_velocity({});
      body.set_mass(empty + static_cast<float>(heaviest) * CARGO_MODE::kMassPerTonne);
      // The road to itself: what is measured is the climb, not a meeting.
      for (AI_Traffic_Car_PRO* t : engine::find_components<AI_Traffic_Car_PRO>()) engine::destroy(&t->game_object());
      frames(60);
      if (!car.engineRunning) {
        press("I");
        seconds(1.5);
      }
      // Full throttle straight up the piece, as a player holds the pedal, the speed read over the stretch.
      float slowest = 1e9f;
      const engine::Vec3 at = require("/KOVR_MAIN").transform().position();
      engine::set_driving_input(engine::DrivingInput::Gas, 1.0f);
      for (int frame = 0; frame < 60 * 60; ++frame) {
        engine::step_frame();
        const engine::Vec3 p = require("/KOVR_MAIN").transform().position();
        const float along = std::hypot(p.x - at.x, p.z - at.z);
        if (along > c.start + 10) slowest = std::min(slowest, car.speed);
        if (along >= c.start + c.length) break;
      }
      engine::set_driving_input(engine::DrivingInput::Gas, 0.0f);
      const engine::Vec3 end = require("/KOVR_MAIN").transform().position();
      EXPECT_GE(std::hypot(end.x - at.x, end.z - at.z), c.start + c.length - 1) << "up the stretch within a minute";
      std::printf("[climb] %s: %.1f %% over %.0f m, slowest %.1f km/h\n", c.name.c_str(), c.grade * 100, c.length,
                  slowest);
      EXPECT_GE(slowest, 15.0f) << "at a grade of " << c.grade * 100 << " %";
    }
  }
}

}  // namespace
}  // namespace kovr
