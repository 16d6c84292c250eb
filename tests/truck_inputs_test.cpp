// The truck systems' changes to the controller's inputs, measured on the moving truck in "CARRER" with the
// controller taking the driver's inputs from the on-screen pedals, the keyboard or the gamepad.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/game.h"
#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/stored_settings.h"
#include "platform/vehicle.h"
#include "tests/support/game_fixture.h"
#include "truck_world/damage_system.h"
#include "truck_world/truck_placement_data.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

using D = DAMAGE_SYSTEM;

enum class Source { OnScreen, Keyboard, Gamepad };
constexpr std::array kSources{Source::OnScreen, Source::Keyboard, Source::Gamepad};

std::string name_of(Source s) {
  switch (s) {
    case Source::OnScreen: return "on-screen";
    case Source::Keyboard: return "keyboard";
    case Source::Gamepad: return "gamepad";
  }
  return "?";
}

constexpr double kFrame = 1.0 / 60.0;

class TruckInputsTest : public GameFixture {
 protected:
  // The truck at home with new parts, the fade cleared and the engine started by its key.
  void ready(Source s) {
    source = s;
    auto& keys = engine::stored_settings();
    keys.set_int("ZADANIE_0", 1);
    keys.set_int("START_POSITION", 1);
    keys.set_int("GAME_JOYSTICK", s == Source::Gamepad ? 1 : 0);
    for (const char* k : {"ENGINE_LEVEL_", "GEAR_LEVEL_", "BRAKE_LEVEL_", "LIGHTS_LEVEL_", "DVORN_LEVEL_",
                          "RUL_LEVEL_", "KUZOV_LEVEL_"})
      keys.set_float(k, 1.0f);
    ASSERT_TRUE(session().load("CARRER").ok);
    engine::GameObject* truck = engine::find_any("/KOVR_MAIN");
    ASSERT_NE(truck, nullptr);
    car = truck->get_component<VTX_CarControllerV3>();
    systems = truck->get_component<D>();
    ASSERT_TRUE(car && systems);
    if (s == Source::Keyboard) engine::VTX_Settings::controllerType = engine::VTX_Settings::ControllerType::Keyboard;
    pedals(0, 0, 0);
    seconds(1.2);
    // West from home: a kilometre of open ground.
    ASSERT_TRUE(session().teleport(kHomePose.x, kHomePose.y, kHomePose.z, kHomePose.heading + 180).ok);
    GAME::SLEEP = 1;
    GAME::BENZIN_CURRENT = 175;
    GAME::ARCADE_MODE = 0;
    press("I");
    seconds(1.5);
    ASSERT_TRUE(car->engineRunning);
  }
  void pedals(float gas, float brake, float steer) {
    switch (source) {
      case Source::OnScreen:
        engine::set_driving_input(engine::DrivingInput::Gas, gas);
        engine::set_driving_input(engine::DrivingInput::Brake, brake);
        engine::set_driving_input(engine::DrivingInput::Steer, steer);
        break;
      case Source::Keyboard:
        engine::set_axis("Vertical", gas - brake);
        engine::set_axis("Horizontal", steer);
        break;
      case Source::Gamepad:
        engine::set_axis("GAS_JOYSTICK", gas);
        engine::set_axis("BRAKE_JOYSTICK", brake);
        engine::set_axis("Horizontal_JOYSTICK", steer);
        break;
    }
  }
  // Full throttle until `kmh` (at most `limit` seconds); false when it was not reached.
  bool speed_up_to(float kmh, double limit = 40) {
    pedals(1, 0, 0);
    for (int i = 0; i < static_cast<int>(limit / kFrame) && car->speed < kmh; ++i) engine::step_frame();
    return car->speed >= kmh;
  }
  float heading() const { return car->transform().euler_angles().y; }
  engine::Vec3 position() const { return car->transform().position(); }
  // The largest turn away from `from` over `secs` of driving with the pedals as set.
  float largest_turn(double secs) {
    const float from = heading();
    float most = 0;
    for (int i = 0; i < static_cast<int>(secs / kFrame); ++i) {
      engine::step_frame();
      float d = std::fabs(heading() - from);
      if (d > 180) d = 360 - d;
      most = std::max(most, d);
    }
    return most;
  }

  Source source = Source::OnScreen;
  VTX_CarControllerV3* car = nullptr;
  D* systems = nullptr;
};

TEST_F(TruckInputsTest, AfterAStartTheTruckStaysInGearUntilTheDriverBrakesAtStandstill) {
  for (Source s : kSources) {
    SCOPED_TRACE(name_of(s));
    ready(s);  // started with the pedals at rest
    const engine::Vec3 at = position();
    seconds(2);
    EXPECT_GE(car->currentGear, 0) << "no reverse for the parked brake letting go";
    const engine::Vec3 d = position() - at;
    EXPECT_LT(std::hypot(d.x, d.z), 0.1f) << "and no roll back";
    pedals(0, 1, 0);
    for (int i = 0; i < 300 && car->currentGear != -1; ++i) engine::step_frame();
    EXPECT_EQ(car->currentGear, -1) << "the driver's brake at standstill picks reverse";
    pedals(0, 0, 0);
  }
}

TEST_F(TruckInputsTest, SteeringPullTurnsTheMovingTruck) {
  struct Case {
    float level;
    float min_turn, max_turn;  // degrees over 3 s at about 36 km/h
  };
  const Case cases[] = {{1.0f, 0, 1.5f}, {0.3f, 4, 90}, {0.05f, 8, 180}};
  for (Source s : kSources) {
    for (const Case& c : cases) {
      SCOPED_TRACE(name_of(s) + " steering " + std::to_string(c.level));
      ready(s);
      ASSERT_TRUE(speed_up_to(36));
      D::RUL_LEVEL = c.level;
      systems->rul_rand = 0;
      pedals(0.4f, 0, 0);
      const float turn = largest_turn(3);
      EXPECT_GE(turn, c.min_turn);
      EXPECT_LE(turn, c.max_turn);
      EXPECT_GT(car->speed, 15) << "the pull acts above 15 km/h";
    }
  }
}

TEST_F(TruckInputsTest, MicroSleepTakesTheWheelOfTheMovingTruck) {
  for (Source s : kSources) {
    SCOPED_TRACE(name_of(s));
    ready(s);
    ASSERT_TRUE(speed_up_to(45));
    pedals(0.3f, 0, 0);
    engine::step_frames(60);  // a fresh speed snapshot above 35
    ASSERT_GT(VTX_CarControllerV3::CAR_SPEED, 35);
    GAME::SLEEP = 0.05f;
    engine::random_clear_queue();
    engine::random_queue_int(1);  // the roll
    engine::random_queue_int(4);  // seconds
    engine::random_queue_int(2);  // the wheel turned right, beyond its stop
    engine::step_frame();
    ASSERT_TRUE(systems->DEEP_SLEEP);
    const float speed_before = car->speed;
    const float turn = largest_turn(2);
    EXPECT_GT(turn, 20) << "the sleeping driver's wheel turns the truck";
    EXPECT_GT(car->speed, speed_before - 10) << "with the throttle held, not dropped";
    GAME::SLEEP = 1;
  }
}

TEST_F(TruckInputsTest, AWeakEngineCutsTheSameForEverySourceWithoutPilingUp) {
  struct Run {
    float speed;
    float litres;
  };
  for (Source s : kSources) {
    Run runs[2];
    for (int weak = 0; weak < 2; ++weak) {
      SCOPED_TRACE(name_of(s) + (weak ? " weak engine" : " healthy engine"));
      ready(s);
      D::ENGINE_LEVEL = weak ? 0.3f : 1.0f;  // above the stall level
      const float fuel0 = static_cast<float>(GAME::BENZIN_CURRENT) - systems->benzin_float;
      pedals(1, 0, 0);
      engine::step_frames(static_cast<int>(25 / kFrame));
      runs[weak] = {car->speed, fuel0 - (static_cast<float>(GAME::BENZIN_CURRENT) - systems->benzin_float)};
      EXPECT_TRUE(car->engineRunning);
    }
    SCOPED_TRACE(name_of(s));
    EXPECT_LT(runs[1].speed, runs[0].speed - 3) << "the cut slows the truck";
    EXPECT_GT(runs[1].speed, 0.6f * runs[0].speed) << "but never to a crawl";
    // Full throttle at economy 0 burns 0.14 l/s whatever the engine's health.
    EXPECT_NEAR(runs[0].litres, 25 * 0.14f, 0.6f);
    EXPECT_NEAR(runs[1].litres, runs[0].litres, 0.6f) << "the throttle never goes below 0";
  }
}

TEST_F(TruckInputsTest, StoppingDistanceFromSixtyGrowsAsTheBrakesWear) {
  struct Case {
    float level;
    float min_m, max_m;
    float max_s;
  };
  // Healthy brakes stop in under 50 m; at 0.5 they are still healthy; below it they weaken and fail
  // now and then; below 0.1 they are weakened twice and fail twice as often.
  const Case cases[] = {
      {1.0f, 15, 45, 5}, {0.5f, 15, 45, 5}, {0.3f, 30, 300, 25}, {0.1f, 30, 300, 25}, {0.05f, 40, 400, 35},
  };
  for (Source s : kSources) {
    float healthy = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(name_of(s) + " brakes " + std::to_string(c.level));
      ready(s);
      ASSERT_TRUE(speed_up_to(60));
      D::BRAKE_LEVEL = c.level;  // worn only now: a grab on the way up would slow the run-up
      const engine::Vec3 from = position();
      pedals(0, 1, 0);
      int frames = 0;
      while (car->speed > 0.5f && frames < static_cast<int>(60 / kFrame)) engine::step_frame(), ++frames;
      const engine::Vec3 d = position() - from;
      const float metres = std::hypot(d.x, d.z);
      const float secs = static_cast<float>(frames * kFrame);
      EXPECT_LE(car->speed, 0.5f) << "stopped";
      EXPECT_GE(metres, c.min_m);
      EXPECT_LE(metres, c.max_m);
      EXPECT_LE(secs, c.max_s);
      if (c.level == 1.0f) healthy = metres;
      if (c.level < 0.5f) {
        EXPECT_GT(metres, healthy * 1.2f) << "worn brakes stop later";
      }
      pedals(0, 0, 0);
    }
  }
}

TEST_F(TruckInputsTest, WornBrakesGrabUnaskedAndFailUnderThePedal) {
  // Speed lost over the 0.8 s after the pedals are set.
  auto loss = [&](float gas, float brake) {
    pedals(gas, brake, 0);
    const float v = car->speed;
    engine::step_frames(48);
    return v - car->speed;
  };
  for (Source s : kSources) {
    SCOPED_TRACE(name_of(s));
    ready(s);
    ASSERT_TRUE(speed_up_to(50));
    const float coasting = loss(0, 0);
    ASSERT_TRUE(speed_up_to(50));
    const float braking = loss(0, 1);
    ASSERT_GT(braking, coasting + 6);

    ASSERT_TRUE(speed_up_to(50));
    D::BRAKE_LEVEL = 0.3f;
    engine::random_clear_queue();
    engine::random_queue_int(1);  // a grab begins
    engine::random_queue_float(1.0f);
    EXPECT_GT(loss(0, 0), coasting + 3) << "the brakes grab with no pedal";

    D::BRAKE_LEVEL = 1;
    ASSERT_TRUE(speed_up_to(50));
    D::BRAKE_LEVEL = 0.3f;
    engine::random_clear_queue();
    engine::random_queue_int(7);  // no grab
    engine::random_queue_int(1);  // a failure of 1 s
    EXPECT_LT(loss(0, 1), coasting + 1.5f) << "the pedal does nothing while they fail";
    D::BRAKE_LEVEL = 1;
    pedals(0, 0, 0);
  }
}

TEST_F(TruckInputsTest, CruiseControlHoldsTheSetSpeedForEverySource) {
  // The engine and aerodynamics upgrades: 60 km/h is well below the top speed.
  engine::stored_settings().set_int("ENGINE_LEVEL", 4);
  engine::stored_settings().set_int("AERO_LEVEL", 3);
  for (Source s : kSources) {
    SCOPED_TRACE(name_of(s));
    ready(s);
    ASSERT_TRUE(speed_up_to(38));
    D::CC_SPEED = 60;
    systems->CC_ENABLE_();
    ASSERT_TRUE(D::CC_ENABLE);
    pedals(0, 0, 0);
    engine::step_frames(static_cast<int>(30 / kFrame));
    float lo = 1e9f, hi = 0;
    for (int i = 0; i < static_cast<int>(10 / kFrame); ++i) {
      engine::step_frame();
      lo = std::min(lo, car->speed);
      hi = std::max(hi, car->speed);
    }
    EXPECT_TRUE(D::CC_ENABLE);
    EXPECT_GE(lo, 58) << "held within 2 km/h";
    EXPECT_LE(hi, 62) << "held within 2 km/h";
    // The driver's brake ends it.
    pedals(0, 1, 0);
    engine::step_frames(30);
    EXPECT_FALSE(D::CC_ENABLE);
    pedals(0, 0, 0);
  }
}

}  // namespace
}  // namespace kovr
