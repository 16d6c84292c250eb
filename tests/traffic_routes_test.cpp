// Every spawn point's car driving its route for a long while: on the paving, in its lane, never head-on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/stored_key_names.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "tests/support/game_fixture.h"
#include "truck_world/ai_traffic.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

using engine::Vec3;

// Contacts of a traffic car with another one, with the angle between their headings.
class CarContacts : public engine::Component {
 public:
  // Each car keeps its own counts and the test adds them up at the end, so a touch reported to
  // both cars enters the sum twice.
  int contacts = 0;
  int head_on = 0;
  void on_collision_enter(const engine::Collision& k) override {
    // The rigidbody's object comes first, so that a hit on a collider lower in a car's hierarchy
    // still leads to the object that carries the body.
    engine::GameObject* other = k.rigidbody ? &k.rigidbody->game_object() : k.game_object;
    if (!other || !other->get_component<AI_Traffic_Car_PRO>()) return;
    ++contacts;
    // With both headings flat and of unit length, the dot product is the cosine of the angle
    // between them: -1 for opposite headings, 0 for a crossing at right angles.
    if (engine::dot(flat(transform().forward()), flat(other->transform().forward())) < kHeadOnCos) ++head_on;
  }
  static Vec3 flat(Vec3 v) {
    // Height is dropped before normalizing, so a slope does not change the angle between two
    // headings.
    v.y = 0;
    return v.normalized();
  }
  static constexpr float kHeadOnCos = -0.7071f;  // headings more than 135 degrees apart
};

// map_key is stored for the game to read, while map is what the test passes to road_distance();
// both must mean the same map, or cars are measured against the wrong roads.
struct MapCase {
  const char* name;
  int map_key;
  const char* points_root;
  WorldMap map;
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const MapCase& m, std::ostream* os) { *os << m.name; }

class TrafficRoutesTest : public GameFixture, public ::testing::WithParamInterface<MapCase> {};

// Game minutes of the run: half an hour, or a third of that under the address checker, where a
// frame costs several times as much; KOVR_TRAFFIC_MINUTES sets it.
int run_minutes() {
  // atoi gives 0 for text that is not a number, so such a value, like 0 or a negative one, runs
  // for one minute.
  if (const char* v = std::getenv("KOVR_TRAFFIC_MINUTES")) return std::max(1, std::atoi(v));
#if defined(__SANITIZE_ADDRESS__)
  return 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  // The feature test is nested because a compiler without __has_feature could not parse it in the
  // same condition as the defined() check.
  return 10;
#endif
#endif
  return 30;
}

TEST_P(TrafficRoutesTest, RouteCarsKeepToThePavingAndNeverMeetHeadOn) {
  const MapCase& m = GetParam();
  // The keys are set before the scene is loaded, so that it starts from them.
  key::ZADANIE_[0].set(1);
  key::START_POSITION.set(1);
  key::CURRENT_MAP.set(m.map_key);
  engine::load_scene("CARRER");
  const std::string first = std::string(m.points_root) + "/AICAR_POINT_1";
  // Steps frames until both the first spawn point and the player's truck exist; the code below
  // uses both without checking again.
  ASSERT_TRUE(run_until([&] { return engine::find_any(first) != nullptr && GAME::PLAYER.get(); }, 300, "the map's traffic"));
  hold_story_calls();
  // The truck waits well away from every road, so it neither sets points off nor stands in a car's way.
  engine::GameObject* truck = GAME::PLAYER.get();
  const Vec3 home = truck->transform().position();
  Vec3 wild = home;
  // Scans a grid of 61 by 61 offsets, 20 apart, and takes the first spot more than 150 from a
  // road. The break ends only the inner loop; the outer one stops because wild no longer equals
  // home.
  for (float dx = -600; dx <= 600 && wild == home; dx += 20)
    for (float dz = -600; dz <= 600; dz += 20)
      if (road_distance(m.map, home.x + dx, home.z + dz) > 150) {
        wild = home + Vec3{dx, 0, dz};
        break;
      }
  ASSERT_NE(wild, home);
  // The height is taken at the new spot, since the old one may lie under or far above the ground
  // there. The velocity is then cleared so the truck does not carry its motion along.
  wild.y = engine::physics::terrain_height(wild.x, wild.z) + 1.5f;
  truck->transform().set_position(wild);
  if (auto* rb = truck->get_component<engine::Rigidbody>()) rb->set_velocity({});

  // A car at every spawn point, as the game puts it there; each measures its distance to itself, so none goes for being far from the truck.
  std::vector<engine::Ref<engine::GameObject>> cars;
  // Points are numbered from 1 and the first missing number ends the search, so the numbering must
  // have no gaps. The later check for at least six cars catches a search that stopped early.
  for (int n = 1;; ++n) {
    engine::GameObject* o = engine::find_any(std::string(m.points_root) + "/AICAR_POINT_" + std::to_string(n));
    if (!o) break;
    auto* p = o->get_component<AICAR_POINT>();
    // A point with offraod set supplies its own position and rotation for the car; otherwise the
    // car takes those of the point.
    engine::GameObject& car = p->offraod ? engine::instantiate(p->CAR1, p->CAR1_POSITION, p->CAR1_ROTATION)
                                         : engine::instantiate(p->CAR1, p->transform().position(), p->transform().rotation());
    car.get_component<AI_CAR_OFFON>()->PLAYER = car.ref();
    car.add_component<CarContacts>();
    cars.push_back(car.ref());
  }
  ASSERT_GE(cars.size(), 6u);

  const int minutes = run_minutes();
  const int kFramesPerSecond = 55;  // about one game second at the driving time scale
  long samples = 0, on_paving = 0;
  int close_head_on = 0;
  double worst = 0;
  std::vector<Vec3> last_at(cars.size());
  std::vector<int> still(cars.size(), 0);
  for (std::size_t i = 0; i < cars.size(); ++i) last_at[i] = cars[i]->transform().position();
  // One pass per game second: 30 minutes make 1800 passes, and six cars give up to 10800 samples.
  for (int s = 0; s < minutes * 60; ++s) {
    frames(kFramesPerSecond);
    for (std::size_t i = 0; i < cars.size(); ++i) {
      engine::GameObject* car = cars[i].get();
      // A car that is gone adds no more samples, so it cannot pull the share down; it is counted
      // as gone after the run.
      if (!car || car->destroy_pending()) continue;
      const Vec3 at = car->transform().position();
      const float d = road_distance(m.map, at.x, at.z);
      ++samples;
      // Half the road's width is the limit for being on the paving. Being beyond it is not a
      // failure by itself; it lowers the share checked at the end.
      if (d <= kRoadWidth / 2) ++on_paving;
      else if (std::getenv("KOVR_TRAFFIC_TRACE"))
        std::printf("[traffic] %s %s off by %.1f at %.0f %.0f, point %d, speed %.1f for %.1f, second %d\n", m.name, car->name().c_str(), d,
                    at.x, at.z, car->get_component<AI_Traffic_Car_PRO>()->currentWaypoint,
                    car->get_component<AI_Traffic_Car_PRO>()->Speed, car->get_component<AI_Traffic_Car_PRO>()->target_speed(), s);
      worst = std::max(worst, static_cast<double>(d));
      // Starting at i + 1 takes each pair once and never compares a car with itself.
      for (std::size_t j = i + 1; j < cars.size(); ++j) {
        engine::GameObject* other = cars[j].get();
        if (!other || other->destroy_pending()) continue;
        const Vec3 gap = other->transform().position() - at;
        // Distance is measured on the ground plane, ignoring height. A pair that stays this close
        // and opposed is counted again every second.
        if (std::hypot(gap.x, gap.z) < 5.0f &&
            engine::dot(CarContacts::flat(car->transform().forward()), CarContacts::flat(other->transform().forward())) <
                CarContacts::kHeadOnCos) {
          ++close_head_on;
          std::printf("[traffic] %s head-on: %s and %s at %.0f %.0f, second %d\n", m.name, car->name().c_str(),
                      other->name().c_str(), at.x, at.z, s);
        }
      }
      // True at seconds 29, 59, 89 and so on, so each car is compared with where it was at the
      // last such check, or at the start for the first.
      if (s % 30 == 29) {
        const Vec3 moved = at - last_at[i];
        // The count goes up only when the car moved less than 10 in a straight line, and the
        // message appears only on its first such stretch. Standing still is printed but does not
        // fail the test.
        if (std::hypot(moved.x, moved.z) < 10.0f && ++still[i] == 1)
          std::printf("[traffic] %s car %zu stands at %.0f %.0f %.0f, second %d\n", m.name, i, at.x, at.y, at.z, s);
        last_at[i] = at;
      }
    }
  }
  int contacts = 0, contact_head_on = 0, gone = 0;
  for (const auto& c : cars) {
    // The contacts a vanished car had counted are lost with its component, but the car itself
    // already fails the test through gone.
    if (!c || c->destroy_pending()) {
      ++gone;
      continue;
    }
    contacts += c->get_component<CarContacts>()->contacts;
    contact_head_on += c->get_component<CarContacts>()->head_on;
  }
  // With no samples the share is 0 rather than a division by zero, and so falls below the required
  // 0.95.
  const double share = samples ? static_cast<double>(on_paving) / static_cast<double>(samples) : 0;
  std::printf("[traffic] %s: %d game minutes, %zu cars, %ld samples, %.2f %% on the paving (farthest %.1f m), "
              "%d close head-on, %d contacts (%d head-on), %d cars gone\n",
              m.name, minutes, cars.size(), samples, share * 100, worst, close_head_on, contacts, contact_head_on, gone);
  EXPECT_GE(share, 0.95);
  EXPECT_EQ(close_head_on, 0);
  EXPECT_EQ(contact_head_on, 0);
  EXPECT_EQ(gone, 0) << "no car overturned or left the roads";
}

// The last argument turns the case name into the test's suffix, so a single map can be picked by
// filter. GoogleTest allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Maps, TrafficRoutesTest,
                         ::testing::Values(MapCase{"summer", 0, "/CAR_TRAFFIC_SUMMER", WorldMap::Summer},
                                           MapCase{"snow", 1, "/SNOW_TRAFFIC", WorldMap::Snow}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kovr
