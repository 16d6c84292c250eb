// The open world's traffic through the driving scene: spawn gates, the cap, routes, lights, removal and accidents.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "challenge_modes/racing_comtrol.h"
#include "challenge_modes/racing_track_control.h"
#include "core/game.h"
#include "core/stored_key_names.h"
#include "core/time_scales.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "story_police_events/dps_falied.h"
#include "story_police_events/dps_patrul.h"
#include "story_police_events/shtraf.h"
#include "tests/support/game_fixture.h"
#include "truck_world/ai_traffic.h"
#include "truck_world/damage_system.h"
#include "truck_world/offence_report.h"
#include "truck_world/road_network.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

using engine::Vec3;

// Loads the driving scene and watches traffic cars being made, driven, lit, hit and removed around
// the player's truck. SetUp keeps the truck and its starting place, home; put_truck() then moves
// it into spawn volumes or away from them, and a few frames let the scene react. Some tests make
// cars through the points, with random rolls queued to decide the outcome, while others
// instantiate them directly and so bypass the gates and the count. The traffic count, race flags,
// patrol flags and fines are statics shared with the game code, so tests set and restore them in a
// careful order.
class AiTrafficTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    key::ZADANIE_[0].set(1);
    key::START_POSITION.set(1);
    engine::load_scene("CARRER");
    frames(3);
    truck = GAME::PLAYER.get();
    ASSERT_NE(truck, nullptr);
    home = truck->transform().position();
  }

  // Gives nullptr for a number with no point, which the loops over points use as their end; that
  // relies on the numbers running from 1 without a gap.
  static AICAR_POINT* point(int n) {
    engine::GameObject* o = engine::find_any("/CAR_TRAFFIC_SUMMER/AICAR_POINT_" + std::to_string(n));
    return o ? o->get_component<AICAR_POINT>() : nullptr;
  }
  static std::vector<AI_CAR_OFFON*> live_cars() {
    std::vector<AI_CAR_OFFON*> out;
    // A destroyed car can still be found until its frame ends, so those already marked are left
    // out. Otherwise the size would disagree with the traffic count in that frame.
    for (auto* c : engine::find_components<AI_CAR_OFFON>())
      if (!c->game_object().destroy_pending()) out.push_back(c);
    return out;
  }
  void put_truck(const Vec3& at) {
    truck->transform().set_position(at);
    // The old speed is dropped so the truck does not roll on out of the place it was put, and two
    // frames let volumes notice the move.
    if (auto* rb = truck->get_component<engine::Rigidbody>()) rb->set_velocity({});
    frames(2);
  }
  // The truck drives through the point's volume and out again.
  void pass(AICAR_POINT& p) {
    // The volume's centre is in the point's local space and has to be turned into a world
    // position. The way back home is part of the pass, since leaving is what readies the point to
    // spawn again.
    auto* volume = p.game_object().get_component<engine::BoxCollider>();
    put_truck(p.transform().transform_point(volume->center()));
    put_truck(home);
  }
  // Inside the town block, whose cars points 1 and 2 make.
  void to_town() { put_truck({2135, engine::physics::terrain_height(2135, 1750) + 1.5f, 1750}); }
  // Frames up to the next one the cars' lifetime checks run on, and that one.
  void to_lifetime_check() {
    // Steps before testing, so a call made on a multiple of 80 goes on to the next one: from frame
    // 80 it ends at 160, from 79 at 80.
    do frames(1);
    while (engine::frame_count() % 80 != 0);
  }

  engine::GameObject* truck = nullptr;
  Vec3 home;
};

// ---- spawning ----

struct Gate {
  const char* name;
  // Sets up the one condition that differs from the clear case, after the common reset.
  std::function<void()> arrange;
  // Queued as the next random integer; 1 lets the point spawn and 0 does not.
  int roll;
  bool spawns;
};

TEST_F(AiTrafficTest, SpawnPointGates) {
  const Gate gates[] = {
      {"all clear, roll won", [] {}, 1, true},
      {"roll lost", [] {}, 0, false},
      {"story race", [] { RACING_COMTROL::RACE_NOW = true; }, 1, false},
      {"stadium race", [] { RACING_TRACK_CONTROL::START_NOW = true; }, 1, false},
      {"paused", [] { engine::set_time_scale(kPausedTimeScale); }, 1, false},
      {"world map", [] { engine::set_time_scale(kFullMapTimeScale); }, 1, false},
      {"at the cap", [] { DAMAGE_SYSTEM::CARS_TRAFFIC = kTrafficCap; }, 1, false},
  };
  AICAR_POINT* p = point(3);
  ASSERT_NE(p, nullptr);
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.name);
    for (auto* c : live_cars()) c->remove("test");
    frames(1);
    // Reset before arrange(), because the cap case writes this same counter and would be undone by
    // a later reset.
    DAMAGE_SYSTEM::CARS_TRAFFIC = 0;
    g.arrange();
    engine::random_queue_int(g.roll);
    auto* volume = p->game_object().get_component<engine::BoxCollider>();
    put_truck(p->transform().transform_point(volume->center()));
    EXPECT_EQ(live_cars().size(), g.spawns ? 1u : 0u);
    EXPECT_EQ(p->CREATE_CAR, g.spawns) << "the latch is set by a spawn only";
    if (g.spawns) {
      EXPECT_EQ(DAMAGE_SYSTEM::CARS_TRAFFIC, 1);
      const Vec3 at = live_cars().front()->transform().position();
      EXPECT_LT((at - p->transform().position()).length(), 1.5f) << "at the point's pose";
      EXPECT_GT((at - truck->transform().position()).length(), 20.0f) << "clear of the truck that set it off";
    }
    // The flags and the time scale go back to normal before the truck leaves, since leaving during
    // a story race keeps the latch and would spoil the next row.
    RACING_COMTROL::RACE_NOW = false;
    RACING_TRACK_CONTROL::START_NOW = false;
    engine::set_time_scale(kDrivingTimeScale);
    put_truck(home);
    EXPECT_FALSE(p->CREATE_CAR) << "leaving the point clears the latch";
  }
}

TEST_F(AiTrafficTest, OnePassSpawnsOnceAndARaceKeepsTheLatch) {
  AICAR_POINT* p = point(3);
  auto* volume = p->game_object().get_component<engine::BoxCollider>();
  const Vec3 inside = p->transform().transform_point(volume->center());
  engine::random_queue_int(1);
  put_truck(inside);
  ASSERT_EQ(live_cars().size(), 1u);
  // Moving about inside the volume is still the same pass.
  for (int i = 0; i < 4; ++i) {
    // A winning roll is ready for every move, up to 3 m sideways and 6 m along, so the latch alone
    // can be what holds back a second car.
    engine::random_queue_int(1);
    put_truck(inside + Vec3{static_cast<float>(i), 0, 2.0f * static_cast<float>(i)});
  }
  EXPECT_EQ(live_cars().size(), 1u);
  // Leaving during a story race keeps the latch: the next pass spawns nothing.
  RACING_COMTROL::RACE_NOW = true;
  put_truck(home);
  // The race is over before the truck comes back, so a refusal now comes from the kept latch and
  // not from the race gate.
  RACING_COMTROL::RACE_NOW = false;
  EXPECT_TRUE(p->CREATE_CAR);
  engine::random_queue_int(1);
  put_truck(inside);
  EXPECT_EQ(live_cars().size(), 1u);
}

TEST_F(AiTrafficTest, OffRoadPointSpawnsAtTheTemplatesOwnPoseOnOnePassInTen) {
  AICAR_POINT* p = nullptr;
  // There is no break, so the last off-road point found is the one used.
  for (int n = 1; point(n); ++n)
    if (point(n)->offraod) p = point(n);
  ASSERT_NE(p, nullptr);
  int spawned = 0;
  const int passes = 400;
  // No roll is queued here: real draws are counted. At one in ten, 400 passes give about 40 cars,
  // and the test accepts 21 to 79 to leave room for chance.
  for (int i = 0; i < passes; ++i) {
    pass(*p);
    if (!live_cars().empty()) {
      ++spawned;
      EXPECT_LT((live_cars().front()->transform().position() - p->CAR1_POSITION).length(), 1.5f);
      // Clearing the car after each success keeps the next pass from counting it again and keeps
      // the traffic far from the cap.
      for (auto* c : live_cars()) c->remove("test");
      frames(1);
    }
  }
  EXPECT_GT(spawned, passes / 10 / 2);
  EXPECT_LT(spawned, passes / 10 * 2);
}

// ---- the count ----

TEST_F(AiTrafficTest, TheCountFollowsTheLiveCarsThroughEveryRemoval) {
  // Each new car is parked in a row beside home, facing across the road, so none blocks another.
  int parked = 0;
  auto park_new_cars = [&] {
    for (auto* c : live_cars()) {
      auto* drive = c->game_object().get_component<AI_Traffic_Car_PRO>();
      // A disabled driver marks a car that is parked already; it keeps its place in the row.
      if (!drive->enabled()) continue;
      drive->STOP();
      // Kinematic cars hold their pose 2 m up, neither falling nor being pushed. The first stands
      // 6 m along the row, the second 12 m.
      c->game_object().get_component<engine::Rigidbody>()->set_kinematic(true);
      c->transform().set_position_and_rotation(home + Vec3{6.0f * static_cast<float>(++parked), 2, -40},
                                               engine::Quat::euler(0, 0, 0));
    }
  };
  // Fill up to the cap from the points; more passes add nothing.
  for (int round = 0; round < 40; ++round)
    for (int n = 1; point(n); ++n) {
      engine::random_queue_int(1);
      engine::random_queue_int(1);
      pass(*point(n));
      park_new_cars();
      ASSERT_LE(DAMAGE_SYSTEM::CARS_TRAFFIC, kTrafficCap);
      // Checked after each pass, not just at the end, so a count that drifts is caught at the pass
      // that caused it.
      ASSERT_EQ(static_cast<std::size_t>(DAMAGE_SYSTEM::CARS_TRAFFIC), live_cars().size());
    }
  ASSERT_EQ(DAMAGE_SYSTEM::CARS_TRAFFIC, kTrafficCap);

  // Somewhere near home but well away from every road.
  Vec3 wild = home;
  // Searches a 20 m grid for a place over 100 m from a road yet under 300 m from home. Cars
  // farther than 360 m from the truck are removed for distance, so staying within 300 makes the
  // road the reason here.
  for (float dx = -300; dx <= 300 && wild == home; dx += 20)
    for (float dz = -300; dz <= 300; dz += 20)
      if (road_distance(WorldMap::Summer, home.x + dx, home.z + dz) > 100 && std::hypot(dx, dz) < 300) {
        wild = home + Vec3{dx, 0, dz};
        break;
      }
  // If the search found nothing, wild is still home and the off-road case would prove nothing.
  ASSERT_NE(wild, home);

  // Applies one cause to the first live car, waits through four lifetime checks and expects the
  // count to fall by exactly one. A car counted off twice fails as surely as one not counted off.
  auto removed_by = [&](const char* how, const std::function<void(engine::GameObject&)>& act) {
    SCOPED_TRACE(how);
    const int before = DAMAGE_SYSTEM::CARS_TRAFFIC;
    act(live_cars().front()->game_object());
    for (int i = 0; i < 4; ++i) to_lifetime_check();
    frames(1);
    EXPECT_EQ(DAMAGE_SYSTEM::CARS_TRAFFIC, before - 1);
    EXPECT_EQ(static_cast<std::size_t>(DAMAGE_SYSTEM::CARS_TRAFFIC), live_cars().size());
  };
  removed_by("overturned", [](engine::GameObject& car) { car.transform().set_rotation(engine::Quat::euler(0, 0, 180)); });
  removed_by("off the road", [&](engine::GameObject& car) { car.transform().set_position(wild + Vec3{0, 30, 0}); });
  removed_by("fallen below the world", [](engine::GameObject& car) {
    // The parked car is kinematic, so it is given back to physics before being placed far below
    // the ground.
    car.get_component<engine::Rigidbody>()->set_kinematic(false);
    car.transform().set_position({1700, -300, 1500});
  });
  // This goes past the car's own remove(), so the count has to be corrected on plain destruction
  // too.
  removed_by("destroyed outright", [](engine::GameObject& car) { engine::destroy(&car); });
  // A lost route takes every car on it, each off the count once.
  const int before = DAMAGE_SYSTEM::CARS_TRAFFIC;
  engine::GameObject* route = live_cars().front()->game_object().get_component<AI_Traffic_Car_PRO>()->waypoint.get();
  int on_route = 0;
  for (auto* c : live_cars()) {
    auto* drive = c->game_object().get_component<AI_Traffic_Car_PRO>();
    if (drive->waypoint.get() != route) continue;
    ++on_route;
    // Parking switched these drivers off; they must run again to find that their route is gone.
    // Cars on other routes are left alone and have to survive.
    drive->set_enabled(true);
  }
  engine::destroy(route);
  frames(30);
  EXPECT_EQ(DAMAGE_SYSTEM::CARS_TRAFFIC, before - on_route);
  EXPECT_EQ(static_cast<std::size_t>(DAMAGE_SYSTEM::CARS_TRAFFIC), live_cars().size());
  // The rest go once the truck is far away; the count ends at 0, never below.
  put_truck(home + Vec3{0, 0, 900});
  for (int i = 0; i < 3; ++i) to_lifetime_check();
  EXPECT_TRUE(live_cars().empty());
  EXPECT_EQ(DAMAGE_SYSTEM::CARS_TRAFFIC, 0);
}

// ---- routes, lights, horn and distance ----

TEST_F(AiTrafficTest, TheSnowMapHasItsOwnRoutesAndPoints) {
  // The map is chosen before the scene is loaded again, so that the load sees it. SetUp has
  // already loaded the scene once with its own settings.
  key::CURRENT_MAP.set(1);
  engine::load_scene("CARRER");
  ASSERT_TRUE(run_until([] { return engine::find_any("/SNOW_TRAFFIC/AICAR_POINT_1") != nullptr; }, 300,
                        "the snow island's traffic"));
  engine::GameObject* o = &require("/SNOW_TRAFFIC/AICAR_POINT_1");
  for (int i = 1; i <= 6; ++i) {
    engine::GameObject* route = engine::find(("waypoints" + std::to_string(i)).c_str());
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->parent()->name(), "SNOW_WAYPOINTS") << "the summer routes are put away";
  }
  auto* p = o->get_component<AICAR_POINT>();
  // The second load brings a new truck, so the pointer and home kept by SetUp are replaced before
  // put_truck() uses them.
  truck = GAME::PLAYER.get();
  // The truck waits 40 m to the point's right: out of the new car's way, but near enough that
  // distance does not remove it.
  home = p->transform().position() + p->transform().right() * 40.0f + Vec3{0, 1, 0};
  put_truck(home);
  engine::GameObject& car = engine::instantiate(p->CAR1, p->transform().position(), p->transform().rotation());
  const Vec3 start = car.transform().position();
  frames(300);
  EXPECT_GT((car.transform().position() - start).length(), 40.0f);
  // An up vector with y above 0.9 means a tilt of less than about 26 degrees.
  EXPECT_GT(car.transform().up().y, 0.9f);
  EXPECT_FALSE(car.destroy_pending());
}

TEST_F(AiTrafficTest, ACarJoinsItsRouteAheadAndDrivesItRoundPastTheRouteObject) {
  to_town();
  AICAR_POINT* p = point(1);
  engine::GameObject& car = engine::instantiate(p->CAR1, p->transform().position(), p->transform().rotation());
  auto* drive = car.get_component<AI_Traffic_Car_PRO>();
  ASSERT_TRUE(drive->waypoint);
  const int n = static_cast<int>(drive->waypoints_transf.size());
  ASSERT_GE(n, 3);
  // One frame lets the driver choose its first point before the choice is read.
  frames(1);
  // It makes for the next point ahead on the lane it stands in, not the route's first one.
  const int joined = drive->currentWaypoint;
  const Vec3 ahead = drive->waypoints_transf[static_cast<std::size_t>(joined)]->transform().position() - car.transform().position();
  EXPECT_GT(engine::dot(ahead, car.transform().forward()), 0.0f);
  EXPECT_LT(std::hypot(ahead.x, ahead.z), 31.0f) << "the next point along, a straight's spacing at most";
  // Then every point in order; the last lies on the route object, so the lap goes on at P1.
  std::vector<int> visited{joined};
  for (int f = 0; f < 12000 && visited.size() < static_cast<std::size_t>(n + 1); ++f) {
    frames(1);
    if (drive->currentWaypoint != visited.back()) visited.push_back(drive->currentWaypoint);
  }
  // Builds the right order, going from the last index back to 1 and not 0. With 5 points and a
  // start at 3 it is 3, 4, 1, 2, 3, 4. It has at least n + 1 entries, so a car that stops early
  // fails the comparison.
  std::vector<int> expected{joined};
  while (expected.size() < visited.size() || expected.size() < static_cast<std::size_t>(n + 1))
    expected.push_back(expected.back() + 1 < n ? expected.back() + 1 : 1);
  EXPECT_EQ(visited, expected);
  EXPECT_GT(car.transform().up().y, 0.9f) << "upright all the way round";
}

// Down the quarry road into the port and right, a turn of about 110 degrees: the car and the longer
// tractor both come out of it in their own lane, not across towards the oncoming one.
TEST_F(AiTrafficTest, ASharpRightTurnAtTheFootOfAGradeComesOutInTheLane) {
  const RoadPlace* port = road_place("SEA_PORT");
  ASSERT_NE(port, nullptr);
  for (const char* name : {"AI_CAR_4", "AI_TRACTOR_4"}) {
    SCOPED_TRACE(name);
    engine::GameObject& car = engine::instantiate(name, home + Vec3{0, 50, 0}, engine::Quat::euler(0, 0, 0));
    // The car is its own player, so its distance to the player is 0 and it is not removed while
    // far from the real truck.
    car.get_component<AI_CAR_OFFON>()->PLAYER = car.ref();
    auto* drive = car.get_component<AI_Traffic_Car_PRO>();
    const auto& route = drive->waypoints_transf;
    // The route's lane corner at the port, and the lane pieces into and out of it.
    std::size_t corner = 0;
    float nearest = 1e9f;
    // The first and last entries are skipped so that the corner has a neighbour on both sides, as
    // the directions below need.
    for (std::size_t i = 1; i + 1 < route.size(); ++i) {
      const Vec3 p = route[i]->transform().position();
      if (const float d = std::hypot(p.x - port->x, p.z - port->z); d < nearest) {
        nearest = d;
        corner = i;
      }
    }
    ASSERT_LT(nearest, 7.0f);
    const Vec3 c = route[corner]->transform().position();
    Vec3 in = c - route[corner - 1]->transform().position(), out = route[corner + 1]->transform().position() - c;
    // Heights are dropped before normalising, so the grade does not distort the angle of the turn.
    in.y = out.y = 0;
    in = in.normalized();
    out = out.normalized();
    // The dot product of unit vectors is the cosine of the turn; at 110 degrees it is about -0.34.
    ASSERT_LT(engine::dot(in, out), -0.25f) << "a turn of more than 105 degrees";
    // Heading along +z and leaving along +x, a right turn, gives 0 * 0 - 1 * 1 = -1, so negative
    // means right.
    ASSERT_LT(in.x * out.z - in.z * out.x, 0.0f) << "to the right";
    // At full speed 120 m up the grade, in its lane.
    Vec3 start = c - in * 120.0f;
    start.y = engine::physics::terrain_height(start.x, start.z) + 1.0f;
    // Yaw 0 faces +z, hence x comes first in atan2: a lane running along +x gives 90 degrees.
    const float heading = std::atan2(in.x, in.z) * engine::kRad2Deg;
    car.transform().set_position_and_rotation(start, engine::Quat::euler(0, heading, 0));
    car.get_component<engine::Rigidbody>()->set_velocity(in * drive->MaxSpeed);
    // How far it strays left of the lane out, towards the middle of the road, 3 to 30 m past the corner.
    const Vec3 left{-out.z, 0, out.x};
    float across = -1e9f, past = 0;
    // Measuring waits until the car has been within 10 m of the corner. At the start, 120 m back
    // up the grade, a turn of 110 degrees already gives a distance along the exit of about 41,
    // which would end the loop at once.
    bool turning = false;
    for (int f = 0; f < 55 * 60 && past < 30.0f; ++f) {
      frames(1);
      Vec3 d = car.transform().position() - c;
      d.y = 0;
      turning = turning || d.length() < 10.0f;
      if (!turning) continue;
      past = engine::dot(d, out);
      // The first 3 m are left out, as the car is still swinging round there.
      if (past > 3.0f) across = std::max(across, engine::dot(d, left));
    }
    // Needed beside the lane check: a car that never arrived would leave across at its huge
    // negative start and pass that one.
    EXPECT_GE(past, 30.0f) << "through the turn";
    EXPECT_LT(across, 0.75f) << "out of its lane towards the oncoming one";
    // Removed before the tractor takes its run, so the first vehicle cannot stand in its way.
    engine::destroy(&car);
    frames(2);
  }
}

TEST_F(AiTrafficTest, LightsFollowTheHourAndTheRain) {
  to_town();
  AICAR_POINT* p = point(1);
  engine::GameObject& car = engine::instantiate(p->CAR1, p->transform().position(), p->transform().rotation());
  car.get_component<AI_Traffic_Car_PRO>()->STOP();
  engine::GameObject* lights = car.find_child("NIGHT_LIGHT");
  auto* sky = engine::find_component<SKY_TIME_MODULE>();
  ASSERT_TRUE(lights && sky);
  struct Case {
    float hour;
    const char* weather;
    bool on;
  };
  // The hours sit on both sides of each switch: lights are on at 5.5 and off at 6, off at 18.5 and
  // on at 19. Rain turns them on even at noon, while clouds do not.
  const Case cases[] = {{5.5f, "CLEAR", true},  {6.0f, "CLEAR", false}, {12, "CLOUDS", false},
                        {18.5f, "CLEAR", false}, {19.0f, "CLEAR", true}, {23, "SNOW", true},
                        {12, "RAIN", true},      {0, "CLEAR", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + " " + c.weather);
    // The clock is held still, because the wait for the next check can take up to 80 frames and
    // the hour must not move meanwhile.
    sky->advance_clock = false;
    sky->hour = c.hour;
    sky->advance(0);
    WEATHER_CONTROL::WEATHER_STATUS = c.weather;
    // The lights are compared after a lifetime check has run with the new hour and weather.
    to_lifetime_check();
    EXPECT_EQ(lights->active_self(), c.on) << "hour " << SKY_TIME_MODULE::GAME_HOUR << " " << WEATHER_CONTROL::WEATHER_STATUS;
  }
}

TEST_F(AiTrafficTest, HornReplyAndRemovalDistance) {
  to_town();
  AICAR_POINT* p = point(1);
  engine::GameObject& car = engine::instantiate(p->CAR1, p->transform().position(), p->transform().rotation());
  car.get_component<AI_Traffic_Car_PRO>()->STOP();
  car.get_component<engine::Rigidbody>()->set_kinematic(true);
  // A marker the car measures to in the truck's place, so the distances are exact.
  engine::GameObject& mark = engine::create_object("TRUCK_MARK");
  auto* life = car.get_component<AI_CAR_OFFON>();
  // Held by reference: the removal frees the car at the end of its frame.
  const engine::Ref<engine::GameObject> car_ref = car.ref();
  life->PLAYER = mark.ref();
  // The car was instantiated directly, so it is marked as counted and the counter is set to match.
  // Its removal can then bring the count from 1 to 0.
  life->counted_by_spawn();
  DAMAGE_SYSTEM::CARS_TRAFFIC = 1;
  // Whole numbers, so the distances below come out exact.
  const Vec3 at{std::round(p->transform().position().x), 20, std::round(p->transform().position().z)};
  car.transform().set_position(at);
  // Gives the total played so far, not the beeps since the last look, so an unchanged 1 means that
  // no further one sounded.
  auto beeps = [] {
    int n = 0;
    for (const auto& c : engine::clips_played_at_point())
      if (c.clip && c.clip->name == "car_beep") ++n;
    return n;
  };
  // The horn held on a check with the truck within 80 gets a beep; a tap between checks does not.
  mark.transform().set_position(at + Vec3{0, 0, 79});
  // Lining up with a check first puts the 40-frame press wholly inside the 80-frame gap, so no
  // check falls while the horn is held.
  to_lifetime_check();
  engine::set_held("GUDOK", true);
  frames(40);
  engine::set_held("GUDOK", false);
  to_lifetime_check();
  EXPECT_EQ(beeps(), 0);
  engine::set_held("GUDOK", true);
  to_lifetime_check();
  EXPECT_EQ(beeps(), 1);
  mark.transform().set_position(at + Vec3{0, 0, 81});
  to_lifetime_check();
  EXPECT_EQ(beeps(), 1) << "too far to hear";
  engine::set_held("GUDOK", false);

  mark.transform().set_position(at + Vec3{0, 0, 360});
  to_lifetime_check();
  frames(1);
  EXPECT_TRUE(car_ref && !car_ref->destroy_pending()) << "exactly 360 away stays";
  mark.transform().set_position(at + Vec3{0, 0, 360.5f});
  to_lifetime_check();
  // Both outcomes count as removed: the reference is already empty, or the car is marked and goes
  // at the end of its frame.
  EXPECT_TRUE(!car_ref || car_ref->destroy_pending()) << "farther is removed";
  EXPECT_EQ(DAMAGE_SYSTEM::CARS_TRAFFIC, 0);
}

// ---- hits ----

TEST_F(AiTrafficTest, HardHitThresholdAndLayer) {
  to_town();
  AICAR_POINT* p = point(1);
  struct Case {
    float speed;
    int layer;
    bool stops;
  };
  // A hair over 7: a car standing on a slope turns the unit vectors by float noise.
  const Case cases[] = {{7.0001f, kHardHitLayer, true}, {6.99f, kHardHitLayer, false}, {30.0f, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.speed) + " on layer " + std::to_string(c.layer));
    engine::GameObject& car = engine::instantiate(p->CAR1, p->transform().position(), p->transform().rotation());
    auto* drive = car.get_component<AI_Traffic_Car_PRO>();
    frames(2);
    engine::GameObject& other = engine::create_object("HITTER");
    other.set_layer(c.layer);
    engine::Collision k;
    k.game_object = &other;
    engine::ContactPoint cp;
    cp.normal = car.transform().forward();
    k.contacts.push_back(cp);
    // A level normal counts in full; the impact along it is what matters.
    k.relative_velocity = car.transform().forward() * c.speed + car.transform().right() * 20.0f;
    // The made-up collision goes straight to the car's handlers, so no physics step alters the
    // numbers.
    engine::send_collision_enter(car, k);
    EXPECT_EQ(drive->Speed == AI_Traffic_Car_PRO::kStopped, c.stops);
    EXPECT_EQ(drive->Can_DRIVE, !c.stops);
    engine::destroy(&car);
    engine::destroy(&other);
    frames(1);
  }
}

TEST_F(AiTrafficTest, CarsMeetingHeadOnAtFullSpeedDoNotPassThroughEachOtherOrTheGround) {
  // The truck is moved out of the cars' path but stays within 360 m, so they are not removed for
  // distance.
  put_truck(home + Vec3{0, 0, 200});
  const Vec3 east{1, 0, 0};
  const Vec3 a_at = home + Vec3{-20, 1, 0}, b_at = home + Vec3{20, 1, 0};
  engine::GameObject& a = engine::instantiate("AI_CAR_1", a_at, engine::Quat::euler(0, 90, 0));
  engine::GameObject& b = engine::instantiate("AI_TRACTOR_4", b_at, engine::Quat::euler(0, -90, 0));
  // With the drivers off nothing steers or brakes, and the result depends on the colliders and the
  // bodies.
  for (auto* car : {&a, &b}) car->get_component<AI_Traffic_Car_PRO>()->set_enabled(false);
  // Time to drop the metre they start above the ground and settle before being sent at each other,
  // 40 m apart and closing at 30.
  frames(30);
  a.get_component<engine::Rigidbody>()->set_velocity(east * 15.0f);
  b.get_component<engine::Rigidbody>()->set_velocity(east * -15.0f);
  for (int f = 0; f < 180; ++f) {
    frames(1);
    // The first car starts on the west side; if the order along the east axis ever flips, they
    // have gone through each other. It is checked every frame, as a later rebound could hide it.
    ASSERT_LT(engine::dot(a.transform().position(), east), engine::dot(b.transform().position(), east)) << "frame " << f;
    for (auto* car : {&a, &b}) {
      const Vec3 p = car->transform().position();
      ASSERT_GT(p.y, engine::physics::terrain_height(p.x, p.z) - 0.2f) << car->name() << " frame " << f;
    }
  }
}

TEST_F(AiTrafficTest, RammingACarCountsOneAccidentAndFinesIt) {
  AICAR_POINT* p = point(3);
  engine::GameObject& car = engine::instantiate(p->CAR1, p->transform().position(), p->transform().rotation());
  auto* drive = car.get_component<AI_Traffic_Car_PRO>();
  drive->STOP();
  frames(30);
  // Both patrol flags are on, so one crash brings a fine on the spot as well as one for being
  // caught.
  DPS_PATRUL::IN_VIEW_ZONE = true;
  DPS_PATRUL::CHASE = true;
  // The accident count is a running total, so the test compares with its value before the crash.
  const int accidents = GAME::DTP_ALL;
  // The truck comes at the car from behind along its heading, fast.
  auto* rb = truck->get_component<engine::Rigidbody>();
  rb->set_kinematic(false);
  truck->transform().set_position_and_rotation(car.transform().position() - car.transform().forward() * 15.0f + Vec3{0, 0.6f, 0},
                                               car.transform().rotation());
  rb->set_velocity(car.transform().forward() * 20.0f);
  ASSERT_TRUE(run_until([&] { return GAME::DTP_ALL != accidents; }, 120, "the truck reaching the car"));
  EXPECT_EQ(GAME::DTP_ALL, accidents + 1);
  // The stored value has to move together with the one in memory.
  EXPECT_EQ(key::DTP_ALL.get(), accidents + 1);
  EXPECT_TRUE(car.find_child("COLLISION_FIRE")->active_self());
  EXPECT_TRUE(DPS_PATRUL::SHOW_SHTRAF_UI);
  EXPECT_GE(SHTRAF::DTP_, 200);
  EXPECT_LE(SHTRAF::DTP_, 499);
  EXPECT_GE(DPS_FALIED::DTP_, 200);
  // Two draws are allowed here but one above: an open fine window blocks a second spot fine, while
  // the chase fine can be added again by a further touch.
  EXPECT_LE(DPS_FALIED::DTP_, 499 * 2) << "a bump with many contact points is one offence";
  // Later contacts with the same car are fined but not counted again.
  frames(120);
  EXPECT_EQ(GAME::DTP_ALL, accidents + 1);
  // The fire dies down after 16 s.
  frames(static_cast<int>(17 / (kDrivingTimeScale / 60.0f)));
  EXPECT_FALSE(car.find_child("COLLISION_FIRE")->active_self());
}

TEST_F(AiTrafficTest, OneHitWithManyContactPointsIsOneOffence) {
  to_town();
  AICAR_POINT* p = point(1);
  engine::GameObject& car = engine::instantiate(p->CAR1, p->transform().position(), p->transform().rotation());
  engine::GameObject* body = car.find_child("BODY");
  auto* truck_body = truck->find_child("BODY")->get_component<engine::Collider>();
  engine::Collision k;
  k.collider = truck_body;
  k.game_object = &truck_body->game_object();
  // Four contacts with the same collider stand for one bump.
  for (int i = 0; i < 4; ++i) {
    engine::ContactPoint cp;
    cp.other_collider = truck_body;
    k.contacts.push_back(cp);
  }
  DPS_PATRUL::CHASE = true;
  DPS_PATRUL::IN_VIEW_ZONE = true;
  // One offence adds 300 to each total, and these values make the sum plain: handling two contacts
  // separately would bring the chase total to 600.
  for (int v : {300, 300, 300, 300}) engine::random_queue_int(v);
  engine::send_collision_enter(*body, k);
  EXPECT_EQ(DPS_FALIED::DTP_, 300);
  EXPECT_EQ(SHTRAF::DTP_, 300);
  // One running sequence shows that the contacts did not each start their own.
  EXPECT_EQ(engine::running_sequences(*body->get_component<AI_COLLISION>()), 1);
}

TEST(OffenceReport, FinesByPatrolAndChase) {
  struct Case {
    bool in_view, pending, chase, caught_given;
    int spot, caught;
    bool window;
  };
  // A spot fine needs a patrol in view and no window pending; the chase fine needs a chase and
  // somewhere to write it. The two are independent, so with both the row expects 250 and 1300.
  const Case cases[] = {
      {false, false, false, true, 0, 0, false}, {true, false, false, true, 250, 0, true},
      {true, true, false, true, 0, 0, true},    {false, false, true, true, 0, 1300, false},
      {true, false, true, true, 250, 1300, true}, {true, false, true, false, 250, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in_view << c.pending << c.chase << c.caught_given);
    // Values left over from an earlier case would be drawn first and shift the fines.
    engine::random_clear_queue();
    DPS_PATRUL::IN_VIEW_ZONE = c.in_view;
    DPS_PATRUL::SHOW_SHTRAF_UI = c.pending;
    DPS_PATRUL::CHASE = c.chase;
    int spot = 0, caught = 0;
    // Values are queued just for the draws expected, spot before caught, so drawing them in the
    // other order would put 1300 in the spot fine.
    if (c.in_view && !c.pending) engine::random_queue_int(250);
    if (c.chase && c.caught_given) engine::random_queue_int(1300);
    offence_report(spot, {200, 499}, c.caught_given ? &caught : nullptr, {1300, 1999});
    EXPECT_EQ(spot, c.spot);
    EXPECT_EQ(caught, c.caught);
    EXPECT_EQ(DPS_PATRUL::SHOW_SHTRAF_UI, c.window);
  }
  // Both ends of a range can be drawn.
  DPS_PATRUL::CHASE = false;
  DPS_PATRUL::IN_VIEW_ZONE = true;
  // lo starts above and hi below any possible fine, so the first draw sets both. With four
  // possible values, 3000 draws are practically certain to meet both ends.
  int lo = 1 << 30, hi = 0;
  for (int i = 0; i < 3000; ++i) {
    // Each report opens the window, and a pending window charges nothing; left open, the second
    // round would give 0 and break the lower bound.
    DPS_PATRUL::SHOW_SHTRAF_UI = false;
    int spot = 0;
    offence_report(spot, {200, 203});
    lo = std::min(lo, spot);
    hi = std::max(hi, spot);
  }
  EXPECT_EQ(lo, 200);
  EXPECT_EQ(hi, 203);
  // This test has no fixture to tidy up after it, so the statics it switched on are switched off
  // by hand.
  DPS_PATRUL::IN_VIEW_ZONE = false;
  DPS_PATRUL::SHOW_SHTRAF_UI = false;
}

}  // namespace
}  // namespace kovr
