// Every road of both maps is open to the truck: nothing solid stands where it drives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "services_garage/barrier_control.h"
#include "tests/support/game_fixture.h"
#include "truck_world/ai_traffic.h"
#include "truck_world/kovr_truck_data.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

// The truck as it drives along a road: its width and a metre either side,
// its length along the road, its height above the ground there.
constexpr float kSideRoom = 1.0f;
constexpr float kHalfWidth = kKovrTruck.body_size.x * 0.5f + kSideRoom;
constexpr float kHalfLength = kKovrTruck.body_size.z * 0.5f;
constexpr float kHeight = kKovrTruck.body_lift + kKovrTruck.body_size.y;
// The box starts this far above the ground, so a slope across the paving is not a hit.
constexpr float kLift = 0.3f;
constexpr float kStep = 2.5f;  // metres between samples along a road

bool has_in_chain(const engine::GameObject& o, bool (*test)(const engine::GameObject&)) {
  for (const engine::GameObject* p = &o; p; p = p->parent())
    if (test(*p)) return true;
  return false;
}

// What may stand on a road or cross it and is no obstacle there.
bool out_of_the_way(const engine::Collider& c) {
  // The ground itself.
  if (c.kind() == engine::ColliderKind::Terrain || c.kind() == engine::ColliderKind::Plane) return true;
  const engine::GameObject& o = c.game_object();
  // The truck itself.
  if (o.path().rfind("/KOVR_MAIN", 0) == 0) return true;
  // Walkers on their character controllers step aside.
  if (c.kind() == engine::ColliderKind::Character) return true;
  // Traffic drives on the roads and brakes for the truck.
  if (const engine::Rigidbody* body = c.attached_rigidbody();
      body && !body->is_kinematic() && body->game_object().get_component<AI_Traffic_Car_PRO>())
    return true;
  // Boom gates and wash doors open as the truck comes up to them.
  return has_in_chain(o, [](const engine::GameObject& g) { return g.get_component<BARRIER_CONTROL>() != nullptr; });
}

struct Hit {
  std::string road;
  float x, z;
  std::string path;
};

// Sweeps the truck's box along every road of the map, a sample every kStep
// metres; each solid object met is listed once per road, where first met.
std::vector<Hit> sweep(WorldMap map) {
  std::vector<Hit> hits;
  for (const Road& r : roads()) {
    const RoadPlace* from = road_place(r.from);
    const RoadPlace* to = road_place(r.to);
    if (!from || !to || from->map != map) continue;
    const std::string name = std::string(r.from) + " -> " + r.to;
    std::set<const engine::Collider*> seen;
    std::vector<RoadPoint> line{{from->x, from->z}};
    line.insert(line.end(), r.bends.begin(), r.bends.end());
    line.push_back({to->x, to->z});
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const RoadPoint a = line[i], b = line[i + 1];
      const float length = std::hypot(b.x - a.x, b.z - a.z);
      if (length <= 0) continue;
      const float yaw = std::atan2(b.x - a.x, b.z - a.z) * 57.29578f;
      const int samples = static_cast<int>(std::ceil(length / kStep));
      for (int s = 0; s <= samples; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(samples);
        const float x = a.x + (b.x - a.x) * t, z = a.z + (b.z - a.z) * t;
        const float ground = engine::physics::terrain_height(x, z);
        const engine::Vec3 centre{x, ground + kLift + (kHeight - kLift) * 0.5f, z};
        const engine::Vec3 half{kHalfWidth, (kHeight - kLift) * 0.5f, kHalfLength};
        for (engine::Collider* c : engine::physics::overlap_box(centre, half, engine::Quat::euler(0, yaw, 0),
                                                                engine::physics::kAllLayers, false)) {
          if (out_of_the_way(*c) || !seen.insert(c).second) continue;
          hits.push_back({name, x, z, c->game_object().path()});
        }
      }
    }
  }
  return hits;
}

class RoadClearance : public GameFixture {};

// Both maps stand at once: the driving scene on the summer map with the snow
// island loaded beside it, so every object either map's roads may meet is in
// the world (the sector scenes hold none of their own).
TEST_F(RoadClearance, NoSolidObjectStandsOnAnyRoad) {
  engine::stored_settings().set_int("START_POSITION", 1);
  ASSERT_TRUE(session().load("CARRER").ok);
  frames(2);
  engine::load_scene_additive("SNOW_ISLAND");
  ASSERT_TRUE(run_until([] { return engine::is_scene_loaded("SNOW_ISLAND"); }, 600, "the snow island"));
  frames(2);
  int total = 0;
  for (WorldMap map : {WorldMap::Summer, WorldMap::Snow}) {
    for (const Hit& h : sweep(map)) {
      std::printf("road %s at %.1f, %.1f: %s\n", h.road.c_str(), h.x, h.z, h.path.c_str());
      ADD_FAILURE() << h.road << " at " << h.x << ", " << h.z << " meets " << h.path;
      ++total;
    }
  }
  EXPECT_EQ(total, 0);
}

// The sweep sees what it is meant to: a crate set down on a road is a hit, a
// crate beside the paving is not.
TEST_F(RoadClearance, TheSweepFindsACrateOnTheRoad) {
  engine::stored_settings().set_int("START_POSITION", 1);
  ASSERT_TRUE(session().load("CARRER").ok);
  frames(2);
  const RoadPlace* a = road_place("HOME");
  const RoadPlace* b = road_place("MILITARY_BASE");
  const float x = (a->x + b->x) * 0.5f, z = (a->z + b->z) * 0.5f;
  auto& crate = engine::create_object("CRATE_ON_ROAD");
  crate.transform().set_position({x, engine::physics::terrain_height(x, z) + 1, z});
  crate.add_component<engine::BoxCollider>(engine::Vec3{1, 2, 1});
  auto& aside = engine::create_object("CRATE_ASIDE");
  aside.transform().set_position({x + kRoadWidth, engine::physics::terrain_height(x + kRoadWidth, z) + 1, z});
  aside.add_component<engine::BoxCollider>(engine::Vec3{1, 2, 1});
  frames(1);
  std::vector<std::string> found;
  for (const Hit& h : sweep(WorldMap::Summer))
    if (h.path.find("CRATE") != std::string::npos) found.push_back(h.road + " " + h.path);
  EXPECT_EQ(found, std::vector<std::string>{"HOME -> MILITARY_BASE /CRATE_ON_ROAD"});
}

}  // namespace
}  // namespace kovr
