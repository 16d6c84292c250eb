// The AI driver of controller vehicles on open ground: round a wall, out of a pocket, through a brake zone, and its errors.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/game.h"
#include "core/stored_key_names.h"
#include "core/time_scales.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/vehicle.h"
#include "truck_world/kovr_truck_data.h"
#include "truck_world/vtx_ai_car_controller.h"
#include "truck_world/vtx_ai_car_controller1.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

using engine::Vec3;

// Drives computer-controlled trucks across a flat square of terrain and judges them by where they
// go, how fast, and what pedal values they hold. SetUp makes the ground and sets the driving time
// scale; a test then places points and walls, builds a truck with vehicle(), which also fills in
// car, and steps frames. Both the driver component and its vehicle controller are read, so a test
// can compare what was asked for with what the truck did. Loops end at a limit in game seconds, so
// a stuck truck fails the test and does not hang it.
class AiDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::reset_engine();
    auto& g = engine::create_object("GROUND");
    const engine::TerrainData d = engine::TerrainData::flat({2000, 0, 2000}, 21);
    // The corner goes to -1000 on both axes, so the ground runs from -1000 to 1000 round the
    // origin and the farthest targets, at z 900, still lie on it.
    g.transform().set_position({-1000, 0, -1000});
    g.add_component<engine::TerrainCollider>(d);
    engine::set_time_scale(kDrivingTimeScale);
  }
  void TearDown() override { engine::reset_engine(); }

  engine::GameObject& point(const Vec3& at) {
    engine::GameObject& p = engine::create_object("POINT");
    p.transform().set_position(at);
    return p;
  }
  // A container with the given points, or none at all.
  engine::GameObject& container(const std::vector<engine::GameObject*>& points) {
    engine::GameObject& c = engine::create_object("WAYPOINTS");
    auto& w = c.add_component<engine::WaypointsContainer>();
    for (auto* p : points) w.waypoints.push_back(p->ref());
    return c;
  }
  // The driver is added inside the builder's callback and gets its container there, before any
  // frame is stepped. With nullptr the container stays unset, which two of the tests need. The
  // member car follows the latest truck built.
  template <class Driver = VTX_AICarController1>
  Driver& vehicle(engine::GameObject* waypoints, const Vec3& at = {0, 0.2f, 0}) {
    Driver* d = nullptr;
    engine::GameObject& v = build_kovr_truck("AI_TRUCK", at, 0, kKovrTruck, nullptr, [&](engine::GameObject& o) {
      d = &o.add_component<Driver>();
      if (waypoints) d->WAYPOITNS = waypoints->ref();
    });
    car = v.get_component<engine::VehicleController>();
    return *d;
  }
  void wall(const Vec3& centre, const Vec3& size) {
    engine::GameObject& w = engine::create_object("WALL");
    w.transform().set_position(centre);
    w.add_component<engine::BoxCollider>(size);
  }
  // Turns game seconds into frames of 1/60 s stretched by the time scale: at a scale of 2, 10 game
  // seconds would be 300 frames. The fraction is cut off.
  static int frames_for(double game_seconds) { return static_cast<int>(game_seconds / (kDrivingTimeScale / 60.0)); }

  engine::VehicleController* car = nullptr;
};

TEST_F(AiDriverTest, ReachesAWaypointRoundAWall) {
  engine::GameObject& target = point({0, 0, 140});
  auto& driver = vehicle(&container({&target}));
  // Across the way, more of it to the left: the rays steer round its right end.
  wall({-8, 2, 60}, {20, 4, 1});
  // Starts far above any real distance, so the first frame replaces it. The wall spans x from -18
  // to 2, which blocks the straight line along x = 0 but leaves its right end just 2 m away.
  float nearest = 1e9f;
  const int limit = frames_for(90);
  for (int f = 0; f < limit && nearest > 6; ++f) {
    engine::step_frame();
    nearest = std::min(nearest, (driver.transform().position() - target.transform().position()).length());
  }
  EXPECT_LT(nearest, 6.0f) << "got round the wall to the point";
  EXPECT_EQ(driver.currentWaypoint, 0) << "reaching it selects no other point";
  EXPECT_TRUE(car->AIController);
  EXPECT_EQ(VTX_CarControllerV3::CAR_SPEED, 0) << "an AI vehicle never writes the player's speed";
}

TEST_F(AiDriverTest, BacksUpWhenStuckAndDrivesOnAgain) {
  engine::GameObject& target = point({0, 0, 100});
  auto& driver = vehicle(&container({&target}));
  // A pocket: a wall just ahead and walls close on both sides.
  wall({0, 2, 5.2f}, {8, 4, 1});
  // The side walls' inner faces stand at x -2.3 and 2.3, and they run from z -5 to 5, past the
  // front wall's near face at 4.7. That leaves no gap in the front corners and the back as the one
  // way out.
  wall({-2.6f, 2, 0}, {0.6f, 4, 10});
  wall({2.6f, 2, 0}, {0.6f, 4, 10});
  const Vec3 start = driver.transform().position();
  // -1 means not seen yet. Forward motion counts only once a reverse has been seen, otherwise the
  // first push into the wall would pass for the recovery.
  double reversed_at = -1, forward_again_at = -1;
  float backed = 0;
  for (int f = 0; f < frames_for(8); ++f) {
    engine::step_frame();
    const double t = engine::time();
    if (car->direction == -1 && reversed_at < 0) reversed_at = t;
    if (reversed_at >= 0 && car->direction == 1 && forward_again_at < 0) forward_again_at = t;
    // Positive when the truck is behind its start; the maximum is kept because it drives forward
    // again before the 8 s are over.
    backed = std::max(backed, start.z - driver.transform().position().z);
  }
  ASSERT_GT(reversed_at, 0) << "it reversed";
  EXPECT_NEAR(reversed_at, 4.0, 1.0) << "after 4 s stuck";
  ASSERT_GT(forward_again_at, 0) << reversed_at;
  EXPECT_NEAR(forward_again_at - reversed_at, 2.0, 0.6) << "and forward again at 6 s: " << reversed_at << " " << forward_again_at;
  EXPECT_GT(backed, 0.5f) << "it moved back out of the pocket";
}

TEST_F(AiDriverTest, BrakesToTheZonesSpeed) {
  engine::GameObject& target = point({0, 0, 900});
  auto& driver = vehicle(&container({&target}));
  for (int f = 0; f < frames_for(20) && car->speed < 40; ++f) engine::step_frame();
  ASSERT_GE(car->speed, 40.0f);
  // The zone is switched on by setting the driver's fields, with no trigger volume. At 40 or more
  // against a limit of 20, a single frame must already show hard braking and no throttle.
  driver.inBrakeZone = true;
  driver.maximumSpeedInBrakeZone = 20;
  engine::step_frame();
  EXPECT_GT(driver.brakeInput, 0.5f);
  EXPECT_FLOAT_EQ(driver.gasInput, 0.0f);
  // The limit is 20, and 2 above it is accepted as reached.
  for (int f = 0; f < frames_for(10) && car->speed > 22; ++f) engine::step_frame();
  EXPECT_LE(car->speed, 22.0f);
  // A zone with no speed set brakes fully instead of handing the controller no number at all.
  driver.maximumSpeedInBrakeZone = 0;
  engine::step_frame();
  EXPECT_FLOAT_EQ(driver.brakeInput, 1.0f);
  EXPECT_FLOAT_EQ(driver.gasInput, 0.0f);
  // The controller's own inputs are checked as well as the driver's, since a NaN could arise in
  // the handover between them.
  EXPECT_FALSE(std::isnan(car->gasInput) || std::isnan(car->brakeInput));
}

TEST_F(AiDriverTest, ThrottleLimitHoldsTheTopSpeed) {
  engine::GameObject& target = point({0, 0, 900});
  auto& driver = vehicle(&container({&target}));
  driver.limitSpeed = true;
  driver.maximumSpeed = 30;
  float top = 0;
  for (int f = 0; f < frames_for(25); ++f) {
    engine::step_frame();
    top = std::max(top, car->speed);
  }
  // The lower bound proves the truck really got up to speed; without it one that stood still would
  // pass the upper bound.
  EXPECT_GT(top, 25.0f);
  EXPECT_LT(top, 32.0f);
}

TEST_F(AiDriverTest, AnIndexPastTheContainerHeadsForItsFirstPoint) {
  engine::GameObject& target = point({40, 0, 60});
  auto& driver = vehicle(&container({&target}));
  // Index 9 is set before the first frame, in a container whose one valid index is 0. The point
  // lies about 34 degrees to the right, 72 m away, so coming 10 m closer takes steering towards
  // it.
  driver.currentWaypoint = 9;
  const float start = (driver.transform().position() - target.transform().position()).length();
  engine::step_frames(frames_for(6));
  EXPECT_TRUE(driver.enabled());
  EXPECT_LT((driver.transform().position() - target.transform().position()).length(), start - 10);
}

TEST_F(AiDriverTest, AMissingOrEmptyContainerIsLoggedAndSwitchesTheDriverOff) {
  struct Case {
    bool container;
    const char* text;
  };
  for (const Case& c : {Case{false, "Waypoints Container Couldn't Found!"},
                        Case{true, "Waypoints Container Doesn't Have Any Waypoints!"}}) {
    SCOPED_TRACE(c.text);
    // Cleared for each case, so a message left by the case before cannot satisfy the check.
    engine::clear_log();
    auto& driver = vehicle(c.container ? &container({}) : nullptr);
    engine::step_frames(3);
    EXPECT_TRUE(engine::log_contains(c.text));
    EXPECT_FALSE(driver.enabled());
    engine::destroy(&driver.game_object());
    engine::step_frame();
  }
}

TEST_F(AiDriverTest, PoliceCarLightsTheSirenWithin35Metres) {
  engine::GameObject& truck = engine::create_object("KOVR_MAIN");
  truck.transform().set_position({0, 0, 200});
  GAME::PLAYER = truck.ref();
  auto& police = vehicle<VTX_AICarController>(nullptr);
  // At 200 m the siren must still be off. The bare object standing in for the player's truck has
  // no body and stays where it is put, so the distance shrinks by the police car's driving alone.
  engine::step_frames(10);
  EXPECT_FALSE(VTX_Camera::POLICE_SIREN);
  EXPECT_TRUE(police.enabled()) << "it needs no container: it drives after the truck";
  for (int f = 0; f < frames_for(30) && !VTX_Camera::POLICE_SIREN; ++f) engine::step_frame();
  EXPECT_TRUE(VTX_Camera::POLICE_SIREN);
  // One metre over the 35 allows for movement within the frame in which the siren came on.
  EXPECT_LE((truck.transform().position() - police.transform().position()).length(), 36.0f);
  truck.transform().set_position(police.transform().position() + Vec3{0, 0, 60});
  engine::step_frames(2);
  EXPECT_FALSE(VTX_Camera::POLICE_SIREN);
  GAME::PLAYER.reset();
}

TEST_F(AiDriverTest, EngineTuningFollowsThePlayersEngineUpgrade) {
  struct Case {
    int level;
    float lo, hi;
  };
  // From level 0 to 4 both ends rise by 1000 a level, giving 3000 whole values each. Level 7 has
  // no range, so the torque set beforehand, 1234, must survive untouched.
  const Case cases[] = {{0, 6000, 8999}, {1, 7000, 9999}, {2, 8000, 10999}, {3, 9000, 11999}, {4, 10000, 12999},
                        {7, 1234, 1234}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    key::ENGINE_LEVEL.set(c.level);
    // The values are random, so 40 fresh vehicles are tuned at each level to give an out-of-range
    // draw a chance to show. The top speed range is the same at every level, 7 included.
    for (int i = 0; i < 40; ++i) {
      engine::GameObject& o = engine::create_object("AI");
      auto& ctl = o.add_component<engine::VehicleController>();
      ctl.engineTorque = 1234;
      o.add_component<add_torque>();
      engine::step_frame();
      EXPECT_GE(ctl.engineTorque, c.lo);
      EXPECT_LE(ctl.engineTorque, c.hi);
      EXPECT_EQ(ctl.engineTorque, std::floor(ctl.engineTorque));
      EXPECT_GE(ctl.maxspeed, 45.0f);
      EXPECT_LE(ctl.maxspeed, 52.0f);
      engine::destroy(&o);
    }
  }
}

}  // namespace
}  // namespace kovr
