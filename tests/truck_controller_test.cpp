// The truck's controller in "CARRER": crash report, AI cars, the fade freeze, overturn and righting, brakes and CAR_SPEED.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "cargo_career/cargo_control.h"
#include "cargo_career/passenger_service.h"
#include "core/game.h"
#include "core/screen_fader.h"
#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"
#include "truck_world/brake_.h"
#include "truck_world/damage_system.h"
#include "truck_world/kovr_truck_data.h"
#include "truck_world/vtx_ai_car_controller1.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

using engine::Vec3;

// Loads the driving scene, then puts the truck through crashes, a fade, a roll onto its side,
// braking and driving, and checks what its controller does to shared static flags, wheel torques
// and the body. The fixture's fields are null until a scene is loaded, so drive_ready comes before
// the other helpers; the freeze test does its own loading because it must watch the frames that
// drive_ready skips. Damage flags, tow timer and speed snapshot are statics rather than per-car
// state, so tests plant known values before each step and then advance by frames or seconds.
engine::StoredSettings& keys() { return engine::stored_settings(); }

void set_crash_flags(bool on) {
  // All three get the same value, so a case can tell a flag that was assigned from one that was
  // left alone.
  DAMAGE_SYSTEM::CRASH_ = on;
  CARGO_CONTROL::DAMAGED = on;
  PASSENGER_SERVICE::PASSENGER_DAMAGED = on;
}

// Where the wall is and which way it faces the truck coming from home.
struct WallView {
  Vec3 centre;
  Vec3 towards;  // unit, from the home side into the wall
};

class TruckControllerTest : public GameFixture {
 protected:
  // The truck at home, the fade cleared.
  void drive_ready(bool reinforced_frame = false) {
    keys().set_int("ZADANIE_0", 1);
    keys().set_int("START_POSITION", 1);
    // The 0 is written out too, so the ordinary truck does not depend on what an earlier load
    // stored.
    keys().set_int("UPG_ITEM2", reinforced_frame ? 1 : 0);  // the start-up copies it into RAMA_
    ASSERT_TRUE(session().load("CARRER").ok);
    // Looked up again on each call, because the speed-table test loads the scene twice and the
    // fields must point into the latest one.
    truck = engine::find_any("/KOVR_MAIN");
    // By default a failed ASSERT returns from this helper only; the calling test carries on with
    // whatever the fields hold.
    ASSERT_NE(truck, nullptr);
    car = truck->get_component<VTX_CarControllerV3>();
    body = truck->get_component<engine::Rigidbody>();
    ASSERT_TRUE(car && body);
    // Until the fade clears the body is kinematic, so tests that launch or drive the truck need
    // this wait; the two asserts below confirm it was long enough.
    seconds(1.5);
    ASSERT_TRUE(ScreenFader::YES);
    ASSERT_FALSE(body->is_kinematic());
  }
  WallView wall() {
    engine::GameObject* w = engine::find_any("BUILDING_WALL");
    EXPECT_NE(w, nullptr);
    // The wall's own forward axis doubles as the approach direction: launch_at_wall backs off
    // along it and then sets the speed along it.
    return {w->transform().position(), w->transform().forward()};
  }
  // A hit as the physics reports it, sent to the truck between frames.
  void hit(float relative_speed, float truck_kmh, int contacts = 1) {
    engine::Collision k;
    engine::GameObject* w = engine::find_any("BUILDING_WALL");
    k.collider = w->get_component<engine::Collider>();
    k.game_object = w;
    k.relative_velocity = {0, 0, -relative_speed};
    // With `contacts` 0 the list stays empty, which is how the no-contact case is made.
    for (int i = 0; i < contacts; ++i) k.contacts.push_back({truck->transform().position(), {0, 0, 1}, -0.01f});
    // The truck stands still in these cases, so its speed is planted by hand, and before the send,
    // since no frame runs in between.
    car->collisionSpeed = truck_kmh;
    engine::send_collision_enter(*truck, k);
  }
  // An object run into the wall at `speed` m/s from `distance` metres.
  void launch_at_wall(engine::GameObject& o, float distance, float speed) {
    const WallView v = wall();
    Vec3 from = v.centre - v.towards * distance;
    // The start point is off to one side of the wall, so its height is taken from the terrain
    // there, with 0.2 m of clearance, and not from the wall's centre.
    from.y = engine::physics::terrain_height(from.x, from.z) + 0.2f;
    o.transform().set_position_and_rotation(from, engine::Quat::look_rotation(v.towards));
    frames(1);
    // From 14 m at 25 m/s the wall's centre is about 0.56 s away, well inside the 1.5 s the
    // callers wait.
    o.get_component<engine::Rigidbody>()->set_velocity(v.towards * speed);
  }
  engine::GameObject* truck = nullptr;
  VTX_CarControllerV3* car = nullptr;
  engine::Rigidbody* body = nullptr;
};

TEST_F(TruckControllerTest, CountedHitsAssignTheCrashCargoAndPassengerFlagsBySpeed) {
  struct Case {
    bool frame;
    float relative, kmh;
    int contacts;
    bool before, after;
  };
  const Case cases[] = {
      {false, 15.0f, 30.1f, 1, false, true},   // exactly the threshold counts
      {false, 14.9f, 80.0f, 1, false, false},  // below it nothing changes
      {false, 14.9f, 10.0f, 1, true, true},
      {false, 15.0f, 30.0f, 1, true, false},   // a counted hit at 30 km/h clears an earlier crash
      {false, 40.0f, 5.0f, 1, true, false},
      {false, 40.0f, 90.0f, 0, false, false},  // no contact point, no hit
      {true, 17.9f, 80.0f, 1, false, false},   // the reinforced frame takes more
      {true, 18.0f, 80.0f, 1, false, true},
  };
  // One load per kind of frame, because the upgrade is read at start-up; rows for the other kind
  // are skipped.
  for (bool frame : {false, true}) {
    drive_ready(frame);
    EXPECT_FLOAT_EQ(car->minimumCollisionForce, frame ? 18.0f : 15.0f);
    for (const Case& c : cases) {
      if (c.frame != frame) continue;
      SCOPED_TRACE(std::to_string(c.relative) + " m/s at " + std::to_string(c.kmh) + " km/h");
      // Reset for each row, as a hit below the threshold must leave the earlier value: 14.9 m/s
      // keeps true as true, while 15 m/s at 30 km/h turns it to false.
      set_crash_flags(c.before);
      hit(c.relative, c.kmh, c.contacts);
      EXPECT_EQ(DAMAGE_SYSTEM::CRASH_, c.after);
      EXPECT_EQ(CARGO_CONTROL::DAMAGED, c.after);
      EXPECT_EQ(PASSENGER_SERVICE::PASSENGER_DAMAGED, c.after);
    }
  }
}

TEST_F(TruckControllerTest, TheTruckDrivenIntoTheWallCrashesAndAnAiCarDoesNot) {
  drive_ready();
  GAME::ARCADE_MODE = 1;  // no crash roll: the flags stay as the hook left them
  set_crash_flags(false);
  launch_at_wall(*truck, 14, 25);
  // Read after the launch, which ends without running a frame at the new speed, so the count still
  // predates the impact.
  const int crashes = car->crashSound->play_count;
  seconds(1.5);
  EXPECT_GT(car->crashSound->play_count, crashes) << "the truck reached the wall";
  EXPECT_TRUE(DAMAGE_SYSTEM::CRASH_);
  EXPECT_TRUE(CARGO_CONTROL::DAMAGED);
  EXPECT_TRUE(PASSENGER_SERVICE::PASSENGER_DAMAGED);

  // A traffic car made mid-drive, then run into the wall at the same speed.
  truck->transform().set_position(truck->transform().position() + Vec3{0, 0, 40});
  // Planted before the car is built: if a new controller reset these statics, the two checks after
  // the build would fail.
  VTX_CarControllerV3::DESTROY_FARA = 1;
  VTX_CarControllerV3::_911_timer = 3;
  VTX_CarControllerV3::CAR_SPEED = 12;
  KovrTruckParams small = kKovrTruck;
  // Differs from the player's mass on purpose, so the later check shows whether the controller
  // overwrote it.
  small.mass = 3000;
  engine::GameObject& ai = build_kovr_truck("TRAFFIC_CAR", wall().centre - wall().towards * 30, 0, small, nullptr,
                                            [](engine::GameObject& o) { o.add_component<VTX_AICarController1>(); });
  EXPECT_EQ(VTX_CarControllerV3::DESTROY_FARA, 1) << "its creation leaves the player's headlights broken";
  EXPECT_GT(VTX_CarControllerV3::_911_timer, 0.0f) << "and the tow going";
  frames(1);
  auto* ai_car = ai.get_component<VTX_CarControllerV3>();
  ASSERT_TRUE(ai_car->AIController);
  EXPECT_FLOAT_EQ(ai.get_component<engine::Rigidbody>()->mass(), 3000) << "the truck's mass is the player's only";
  // The AI crash is run twice, from all true and from all false, since a single pass could not
  // tell an untouched flag from one assigned the same value.
  set_crash_flags(true);
  launch_at_wall(ai, 14, 25);
  const int ai_crashes = ai_car->crashSound->play_count;
  seconds(1.5);
  EXPECT_GT(ai_car->crashSound->play_count, ai_crashes) << "the AI car reached the wall";
  EXPECT_TRUE(DAMAGE_SYSTEM::CRASH_);
  EXPECT_TRUE(CARGO_CONTROL::DAMAGED);
  EXPECT_TRUE(PASSENGER_SERVICE::PASSENGER_DAMAGED);
  set_crash_flags(false);
  launch_at_wall(ai, 14, 25);
  seconds(1.5);
  EXPECT_FALSE(DAMAGE_SYSTEM::CRASH_);
  EXPECT_FALSE(CARGO_CONTROL::DAMAGED);
  EXPECT_FALSE(PASSENGER_SERVICE::PASSENGER_DAMAGED);
  EXPECT_FALSE(ai.get_component<engine::Rigidbody>()->is_kinematic());
}

TEST_F(TruckControllerTest, TheTruckStaysFrozenUntilTheFadeClearsAndAgainAfterRes) {
  keys().set_int("ZADANIE_0", 1);
  keys().set_int("START_POSITION", 1);
  ASSERT_TRUE(session().load("CARRER").ok);
  truck = engine::find_any("/KOVR_MAIN");
  car = truck->get_component<VTX_CarControllerV3>();
  body = truck->get_component<engine::Rigidbody>();
  const Vec3 placed = truck->transform().position();
  // Engine on and full gas, so that only the freeze can explain a truck that does not move.
  car->engineRunning = true;
  engine::set_driving_input(engine::DrivingInput::Gas, 1);
  int frozen_frames = 0;
  // The cap of 600 frames ends the loop if the fade never clears; the count checked afterwards
  // proves the frozen state was really observed.
  for (frames(1); !ScreenFader::YES && frozen_frames < 600; frames(1), ++frozen_frames) {
    EXPECT_TRUE(body->is_kinematic());
    EXPECT_EQ(truck->transform().position(), placed);
  }
  EXPECT_GT(frozen_frames, 10);
  // The loop stops on the frame that first shows the fade cleared, so the controller gets one more
  // to release the body.
  frames(1);
  EXPECT_FALSE(body->is_kinematic());
  seconds(2);
  EXPECT_GT(engine::distance(truck->transform().position(), placed), 1.0f) << "drives once the fade has cleared";
  car->RES();
  frames(1);
  EXPECT_FALSE(ScreenFader::YES);
  EXPECT_TRUE(body->is_kinematic());
  engine::set_driving_input(engine::DrivingInput::Gas, 0);
}

TEST_F(TruckControllerTest, AnOverturnedTruckIsReportedAfterFiveSecondsAndRightedOnRequest) {
  drive_ready();
  DAMAGE_SYSTEM::TURNTRUCK = 0;
  const Vec3 at = truck->transform().position();
  // Rolled by 90 degrees with its heading kept, and lifted 1.5 m before it drops onto its side.
  truck->transform().set_position_and_rotation(at + Vec3{0, 1.5f, 0},
                                               engine::Quat::euler(0, truck->transform().euler_angles().y, 90));
  seconds(1);
  const float roll = truck->transform().euler_angles().z;
  // The angle must lie between 60 and 300 degrees and the truck must be slow, or it has not
  // settled on its side and the timings below mean nothing.
  ASSERT_GT(roll, 60.0f);
  ASSERT_LT(roll, 300.0f);
  ASSERT_LT(car->speed, 5.0f);
  seconds(3.2);  // 4.4 s of game time on its side, counting from the tip-over
  EXPECT_EQ(DAMAGE_SYSTEM::TURNTRUCK, 0);
  seconds(0.6);
  EXPECT_EQ(DAMAGE_SYSTEM::TURNTRUCK, 1);
  EXPECT_GT(car->resetTime, 5.0f);
  // Two more seconds would take an uncapped clock to about 7.
  seconds(2);
  EXPECT_LE(car->resetTime, 5.1f + 0.02f) << "the overturn clock stops at its cap";

  DAMAGE_SYSTEM::TURNTRUCK = -1;  // the rescue call
  const float lying_y = truck->transform().position().y;
  frames(1);
  EXPECT_EQ(car->resetTime, 0);
  // Righting lifts the truck by more than 2.5 m within a single frame, and the 3 s that follow let
  // it drop and settle.
  EXPECT_GT(truck->transform().position().y, lying_y + 2.5f);
  seconds(3);
  EXPECT_GT(truck->transform().up().y, 0.99f) << "back on its wheels";
  EXPECT_EQ(DAMAGE_SYSTEM::TURNTRUCK, -1) << "the engine start puts it back to 0";
}

TEST_F(TruckControllerTest, BrakeRulesSetTheWheelTorquesAtStandstill) {
  drive_ready();
  struct Case {
    const char* name;
    float handbrake, health, tow;
    float front, rear_left, rear_right;
  };
  // With the engine off the brake pedal is held down.
  const float f = kKovrTruck.brake, r = kKovrTruck.brake / 2;
  const Case cases[] = {
      {"pedal", 0, 1, 0, f, r, r},
      {"worn hand brake locks", 1, 0.999f, 0, 999999, 99999, 99999},
      {"intact hand brake does not", 1, 1, 0, f, r, r},
      {"tow hold", 0, 1, 3, 10000, 10000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::set_driving_input(engine::DrivingInput::Handbrake, c.handbrake);
    BRAKE_::DAMAGED = c.health;
    VTX_CarControllerV3::_911_timer = c.tow;
    // Torques are read after one frame with the row's inputs; each row sets all three again, so
    // none carries over.
    frames(1);
    EXPECT_FLOAT_EQ(car->FrontLeftWheelCollider->brakeTorque, c.front);
    EXPECT_FLOAT_EQ(car->FrontRightWheelCollider->brakeTorque, c.front);
    EXPECT_FLOAT_EQ(car->RearLeftWheelCollider->brakeTorque, c.rear_left);
    EXPECT_FLOAT_EQ(car->RearRightWheelCollider->brakeTorque, c.rear_right);
  }
  engine::set_driving_input(engine::DrivingInput::Handbrake, 0);
  VTX_CarControllerV3::_911_timer = 0.3f;
  seconds(0.2);  // 0.22 s of game time: under 0.1 s the hold ends at once
  // 0.3 less 0.22 leaves 0.08, under the 0.1 limit, so the timer is exactly 0 and the pedal's
  // torque returns on the next frame.
  EXPECT_EQ(VTX_CarControllerV3::_911_timer, 0);
  frames(1);
  EXPECT_FLOAT_EQ(car->RearRightWheelCollider->brakeTorque, r);
}

TEST_F(TruckControllerTest, InReverseTheBrakePedalDrivesAndGasBrakes) {
  drive_ready();
  press("I");
  seconds(1.5);
  ASSERT_TRUE(car->engineRunning);
  hold("brake", 1.0, 4);
  EXPECT_EQ(car->direction, -1);
  // Projecting on the forward axis keeps the sign, so reversing reads negative; 3.6 turns m/s into
  // km/h.
  const float backwards = engine::dot(body->velocity(), truck->transform().forward()) * 3.6f;
  EXPECT_LT(backwards, -5.0f) << "the braking step does not fight the reverse drive";
  // Kept to 0.2 s so that the truck is still rolling backwards when the torque is read.
  hold("gas", 0.5, 0.2);
  EXPECT_GT(car->FrontLeftWheelCollider->brakeTorque, 0.0f) << "gas brakes while reversing";
}

TEST_F(TruckControllerTest, CarSpeedIsTheWholeSpeedOfEveryFiftiethFrame) {
  // Fractions are cut towards zero, so -12.5 gives -12; values no int can hold, infinity and NaN
  // included, give the lowest int.
  const std::pair<float, int> cases[] = {{0, 0},       {30.99f, 30},  {-0.9f, 0},  {-12.5f, -12},
                                         {65.5f, 65},  {3e9f, std::numeric_limits<int>::min()},
                                         {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()},
                                         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<int>::min()}};
  for (auto [kmh, whole] : cases) EXPECT_EQ(whole_kmh(kmh), whole) << kmh;

  drive_ready();
  press("I");
  seconds(1.5);
  engine::set_driving_input(engine::DrivingInput::Gas, 1);
  seconds(3);
  while (engine::frame_count() % 50 != 49) frames(1);
  // Steps from a count ending in 49 or 99 onto a multiple of 50, the frame that takes the
  // snapshot.
  frames(1);
  const int snapshot = VTX_CarControllerV3::CAR_SPEED;
  EXPECT_GT(snapshot, 0);
  for (int i = 0; i < 49; ++i) {
    frames(1);
    EXPECT_EQ(VTX_CarControllerV3::CAR_SPEED, snapshot);
  }
  frames(1);
  // Strictly greater, so the truck must still be gaining speed here, at least one whole km/h over
  // the 50 frames.
  EXPECT_GT(VTX_CarControllerV3::CAR_SPEED, snapshot);
  EXPECT_LE(VTX_CarControllerV3::CAR_SPEED, static_cast<int>(car->speed) + 1);
  engine::set_driving_input(engine::DrivingInput::Gas, 0);
}

}  // namespace
}  // namespace kovr
