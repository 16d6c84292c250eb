// The cab in "CARRER": the needles, the fan and the radar-detector box under a tap, the mirror, the steering
// wheel and the driver's hands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/game.h"
#include "core/stored_key_names.h"
#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/rendering.h"
#include "tests/cab_fixture.h"
#include "truck_world/cab_objects.h"
#include "truck_world/hands.h"
#include "truck_world/peregrev.h"

namespace kovr {
namespace {

// Checks the cab's instruments and the driver's hands on two levels: first the plain angle
// functions against tables of numbers, then the live scene objects, partly against those same
// functions. The scene tests start from CabFixture with the engine running; they switch to the cab
// view where they need it, change truck or GAME state, step some frames and read transforms or
// component fields. tap_on() relies on that view because it projects its target through the main
// camera. Fixtures that need a different purchase or setting override prepare(), which runs before
// the scene loads.
constexpr const char* kCab = "/KOVR_MAIN/CAB/INTERIER/";

TEST(CabNeedles, AnglesAtAFewSpeedsAndEngineSpeeds) {
  // The needle turns 1.5 degrees per km/h down from 94.5 at rest, so 100 km/h gives 94.5 - 150 =
  // -55.5.
  const float speeds[][2] = {{0, 94.5f}, {63, 0}, {100, -55.5f}, {140, -115.5f}};
  for (const auto& s : speeds) EXPECT_FLOAT_EQ(speedometer_angle(s[0]), s[1]) << s[0] << " km/h";
  // One degree per 40 rpm down from 90: 1000 rpm gives 90 - 25 = 65.
  const float revs[][2] = {{0, 90}, {1000, 65}, {3600, 0}, {7000, -85}};
  for (const auto& r : revs) EXPECT_FLOAT_EQ(tachometer_angle(r[0]), r[1]) << r[0] << " rpm";
  EXPECT_FLOAT_EQ(odometer_drum_angle(50), 2000);
  struct Fuel {
    int litres;
    bool double_tank;
    float angle;
  };
  // With a single tank the angle is 410 - litres / 1.8, with the double tank 55 - litres / 3.2.
  // For 175 litres that is 312.78 and 0.3125; the empty-tank rows pin the two offsets.
  const Fuel fuel[] = {{175, true, 0.3125f}, {175, false, 312.77778f}, {0, true, 55}, {0, false, 410}};
  for (const Fuel& f : fuel) EXPECT_NEAR(fuel_needle_angle(f.litres, f.double_tank), f.angle, 1e-3f) << f.litres;
  // At the same engine speed, going from overheating status 0 to 1 turns the needle by 50 degrees.
  EXPECT_FLOAT_EQ(temperature_needle_angle(1500, 0), 140);
  EXPECT_FLOAT_EQ(temperature_needle_angle(1500, 1), 190);
}

class CabGaugesTest : public CabFixture {
 protected:
  // The cab view, with the pointer over the object at `path` released this frame.
  void tap_on(const std::string& path) {
    const engine::Vec3 p = engine::main_camera()->world_to_screen_point(engine::find_any(path)->transform().position());
    // A point behind the camera still projects to some x and y, so without this check the tap
    // could land on something unrelated.
    ASSERT_GT(p.z, 0) << path << " is behind the camera";
    engine::tap({p.x, p.y});
    frames(2);
  }
  INTERIER_CONTROL& fan() { return require<INTERIER_CONTROL>(std::string(kCab) + "FAN"); }
};

TEST_F(CabGaugesTest, NeedlesFollowTheTruckInTheCabView) {
  view(1);
  hold("gas", 1.0, 2.0);
  frames(1);
  auto z = [](const char* name) {
    // Euler angles read back as 0 to 360 while the angle functions go below zero, so 304.5 is
    // folded to -55.5 before comparing.
    float a = engine::find_any(std::string(kCab) + name)->transform().local_euler_angles().z;
    return a > 180 ? a - 360 : a;
  };
  // The drawn needle shakes by up to the jitter, so the transform is compared with that much slack
  // plus one degree.
  EXPECT_NEAR(z("SPEEDO"), speedometer_angle(car->speed), NeedleJitter::kJitter + 1.0f) << car->speed;
  // By the speed formula 90 degrees is 3 km/h, so the truck has to be really moving for this to
  // hold.
  EXPECT_LT(require<DASH>(std::string(kCab) + "SPEEDO").angle, 90.0f) << "moved off the stop";
  EXPECT_NEAR(z("TACHO"), tachometer_angle(car->engineRPM), NeedleJitter::kJitter + 1.0f);
  // This reads the component's own angle, not the transform, which allows a much tighter
  // tolerance. The test truck has a single tank.
  EXPECT_NEAR(require<DASH3>(std::string(kCab) + "FUEL").angle, fuel_needle_angle(GAME::BENZIN_CURRENT, false), 1e-3f);
  // The temperature needle catches up within 10 frames.
  PEREGREV::peregrev_status = 0.5f;
  frames(10);
  // The slack grows with engine speed: at 1500 rpm it is 1500 / 150 * 0.2 + 1 = 3 degrees.
  EXPECT_NEAR(require<DASH4>(std::string(kCab) + "TEMPERATURE").angle, temperature_needle_angle(car->engineRPM, 0.5f),
              car->engineRPM / 150 * 0.2f + 1);
}

TEST_F(CabGaugesTest, FanTogglesOncePerTap) {
  view(1);
  frames(1);
  EXPECT_FALSE(fan().switch_);
  EXPECT_FALSE(require<rotate>(std::string(kCab) + "FAN/MOTOR").enabled());
  tap_on(std::string(kCab) + "FAN");
  EXPECT_TRUE(fan().switch_);
  EXPECT_TRUE(require<rotate>(std::string(kCab) + "FAN/MOTOR").enabled());
  EXPECT_TRUE(require<engine::Animator>(std::string(kCab) + "FAN/MOTOR2").enabled());
  // The button sits at 0.04 while the fan is on and returns to 0.05 when it is off.
  EXPECT_FLOAT_EQ(engine::find_any(std::string(kCab) + "FAN/BUTTON")->transform().local_position().z, 0.04f);
  // Half a second without input: a release handled again on later frames would flip the switch
  // back.
  frames(30);
  EXPECT_TRUE(fan().switch_) << "one release, one toggle";
  tap_on(std::string(kCab) + "FAN");
  EXPECT_FALSE(fan().switch_);
  EXPECT_FLOAT_EQ(engine::find_any(std::string(kCab) + "FAN/BUTTON")->transform().local_position().z, 0.05f);
  engine::tap({5, 5});
  frames(2);
  EXPECT_FALSE(fan().switch_) << "a tap elsewhere";
}

TEST_F(CabGaugesTest, RadarBoxHiddenUntilBoughtAndShowsItsSwitch) {
  view(1);
  EXPECT_FALSE(visible(std::string(kCab) + "ANTIRADAR")) << "not bought";
}

class BoughtRadarTest : public CabGaugesTest {
 protected:
  // The scene must already find the box bought when it loads, so this cannot wait for the test
  // body.
  void prepare() override { GAME::ANTIRADAR_ = 1; }
};

TEST_F(BoughtRadarTest, TapSwitchesTheBoxDisplay) {
  GAME::ANTIRADAR_ = 1;
  view(1);
  const std::string box = std::string(kCab) + "ANTIRADAR";
  ASSERT_TRUE(visible(box));
  // The flag runs against the child names: switch_ false shows ON, and switch_ true shows OFF.
  EXPECT_TRUE(visible(box + "/ON"));
  EXPECT_FALSE(visible(box + "/OFF"));
  tap_on(box + "/BOX");
  EXPECT_TRUE(require<INTERIER_CONTROL>(box).switch_);
  EXPECT_FALSE(visible(box + "/ON"));
  EXPECT_TRUE(visible(box + "/OFF"));
}

TEST_F(CabGaugesTest, MirrorRisesOverTheLongBodiesAndWorksWhileDriven) {
  view(1);
  // Bodies 2 and 3 lift the mirror to 2.1. The last row goes back to a low body, so the test also
  // proves that the mirror comes down again.
  const float heights[][2] = {{0, 1.0f}, {1, 1.0f}, {2, 2.1f}, {3, 2.1f}, {4, 1.0f}};
  for (const auto& h : heights) {
    GAME::KUZOV_SELECT = static_cast<int>(h[0]);
    frames(1);
    EXPECT_FLOAT_EQ(engine::find_any("/KOVR_MAIN/CAB/MIRROR")->transform().local_position().y, h[1]) << h[0];
  }
  GAME::KUZOV_SELECT = 0;
  auto* mirror = &require<VTX_Mirror>("/KOVR_MAIN/CAB/MIRROR");
  EXPECT_TRUE(mirror->mirrored);
  EXPECT_TRUE(mirror->cam->enabled());
  // Taking control away from the truck has to stop the mirror's camera within one frame.
  car->canControl = false;
  frames(1);
  EXPECT_FALSE(mirror->cam->enabled());
}

TEST(DriverHands, AnglesFromTheWheelAngle) {
  struct Case {
    float wheel, right, clamped;
  };
  // The right hand moves in separate bands of negative wheel angle: -150 gives 10 and -170 gives
  // 30, -200 and -250 give 0, and -350 gives 60. The clamped angle follows positive wheel angles,
  // 30 for 30, but stops at 50, as the 400 row shows.
  const Case cases[] = {{0, 0, 0},        {-150, 10, 0},     {-200, 0, 0},  {-350, 60, 0},
                        {-250, 0, 0},     {-170, 30, 0},     {30, 0, 30},   {400, 0, 50}};
  for (const Case& c : cases) {
    const hands::Angles a = hands::hand_angles(c.wheel);
    EXPECT_FLOAT_EQ(a.right, c.right) << c.wheel;
    EXPECT_FLOAT_EQ(a.clamped, c.clamped) << c.wheel;
    EXPECT_FLOAT_EQ(a.left, 0) << "the left hand's wheel angle is kept too small to move it";
  }
}

class HandsTest : public CabFixture {
 protected:
  void prepare() override { key::HANDS.set(1); }
};

TEST_F(HandsTest, HandsFollowTheWheelAndRestAtTheDefaultPose) {
  ASSERT_TRUE(visible("/KOVR_MAIN/CAB/HANDS_"));
  auto* h = &require<hands>("/KOVR_MAIN/CAB/HANDS_");
  // Held as a copy, so the later checks compare with the pose from before the wheel was turned.
  const engine::Vec3 rest = h->rightHandDefaultPos;
  frames(5);
  EXPECT_FLOAT_EQ(h->rightHandAngle, 0);
  EXPECT_EQ(h->rightIkTarget->transform().local_position(), rest);
  auto* anim = &require<engine::Animator>("/KOVR_MAIN/CAB/HANDS_");
  EXPECT_FLOAT_EQ(anim->ik_goal(engine::AvatarIKGoal::RightHand).position_weight, h->ikWeightRight1);
  // The IK goal is compared with the target's world position, whereas the rest pose above is a
  // local one.
  EXPECT_LT(engine::distance(anim->ik_goal(engine::AvatarIKGoal::RightHand).position,
                             h->rightIkTarget->transform().position()),
            1e-4f);

  // Turned left far enough that the right hand reaches over the wheel.
  engine::set_driving_input(engine::DrivingInput::Steer, -0.7f);
  // The wait accepts 0.01 short of the requested -0.7, so the input need not reach the exact
  // value.
  ASSERT_TRUE(run_until([this] { return car->steerInput <= -0.69f; }, 120, "the wheel turned"));
  frames(60);  // the wheel settles
  EXPECT_GT(h->rightHandAngle, 0) << "the right hand crosses over at wheel angle " << h->steerWheelAngle;
  EXPECT_LT(h->rightIkTarget->transform().local_position().x, rest.x);
  EXPECT_FLOAT_EQ(h->leftHandAngle, 0);
  engine::set_driving_input(engine::DrivingInput::Steer, 0);
}

class NoHandsTest : public CabFixture {
 protected:
  void prepare() override { key::HANDS.set(0); }
};

TEST_F(NoHandsTest, HandsHiddenWithTheSettingOff) {
  EXPECT_FALSE(visible("/KOVR_MAIN/CAB/HANDS_"));
}

}  // namespace
}  // namespace kovr
