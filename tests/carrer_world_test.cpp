// The driving scene's ground and truck: the truck stands on its wheels wherever it is placed.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "tests/support/game_fixture.h"
#include "truck_world/truck_placement_data.h"

namespace kovr {
namespace {

// Puts one truck, in one loaded scene, at the spawn, intro and home poses in turn, lets it settle
// and checks that it stands on its wheels, level and at rest.
class CarrerWorldTest : public GameFixture {};

TEST_F(CarrerWorldTest, TruckStandsOnItsWheelsAtEveryPoseItCanBePlacedAt) {
  engine::load_scene("CARRER");
  frames(2);
  engine::GameObject* truck = GAME::PLAYER.get();
  ASSERT_NE(truck, nullptr) << "GAME found KOVR_MAIN";
  auto* body = truck->get_component<engine::Rigidbody>();
  auto* controller = truck->get_component<engine::VehicleController>();
  ASSERT_TRUE(body && controller);

  // The intro and home poses come last, so the two highest pose numbers in a trace are theirs.
  std::vector<TruckPose> poses(kSpawnPoints.begin(), kSpawnPoints.end());
  poses.push_back(kIntroPose);
  poses.push_back(kHomePose);
  for (std::size_t i = 0; i < poses.size(); ++i) {
    const TruckPose& p = poses[i];
    truck->transform().set_position({p.x, p.y, p.z});
    truck->transform().set_rotation(engine::Quat::euler(0, p.heading, 0));
    // Speed left from the previous pose would carry over, so both velocities are cleared before
    // the 90 frames of settling.
    body->set_velocity({});
    body->set_angular_velocity({});
    frames(90);
    SCOPED_TRACE("pose " + std::to_string(i));
    for (engine::WheelCollider* w : controller->wheels()) EXPECT_TRUE(w->is_grounded());
    engine::Vec3 up = truck->transform().up();
    // An up.y of 0.99 allows a tilt of about 8 degrees.
    EXPECT_GT(up.y, 0.99f) << "stands level";
    EXPECT_NEAR(truck->transform().position().y, p.y, 0.5f);
    EXPECT_LT(body->velocity().length(), 0.3f) << "at rest";
  }
}

}  // namespace
}  // namespace kovr
