// The truck's engine and brake sounds, exhaust smoke and wheel sprays in "CARRER": sources and particle
// systems on the truck's children, read by path while the truck drives.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio.h"
#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "tests/cab_fixture.h"
#include "truck_world/dirt_zone.h"
#include "truck_world/vtx_exhaust.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

constexpr const char* kWheels[] = {"WHEEL_FL", "WHEEL_FR", "WHEEL_RL", "WHEEL_RR"};
constexpr const char* kSprays[] = {"dust", "mud", "slush", "snow"};

class TruckSoundsTest : public CabFixture {
 protected:
  engine::AudioSource& sound(const std::string& name) {
    return require<engine::AudioSource>("/KOVR_MAIN/SOUNDS/" + name);
  }
  engine::ParticleSystem& spray(const std::string& wheel, const std::string& name) {
    return require<engine::ParticleSystem>("/KOVR_MAIN/" + wheel + "/" + name);
  }
  // How many of the truck's wheels spray `name`.
  int spraying(const std::string& name) {
    int n = 0;
    for (const char* w : kWheels) n += spray(w, name).emission_enabled ? 1 : 0;
    return n;
  }
  int spraying_any() {
    int n = 0;
    for (const char* s : kSprays) n += spraying(s);
    return n;
  }
};

TEST_F(TruckSoundsTest, TheEngineSoundsByItsSpeedAndTheGasAndStopsWithTheEngine) {
  engine::AudioSource& engine_loop = sound("ENGINE");
  EXPECT_TRUE(engine_loop.is_playing_clip("engine"));
  EXPECT_TRUE(engine_loop.loop);
  const float idle_pitch = engine_loop.pitch;
  EXPECT_NEAR(engine_loop.volume, 0.35f, 0.01f);

  hold("gas", 1.0, 2);
  EXPECT_GT(car->speed, 10.0f);
  EXPECT_GT(engine_loop.pitch, idle_pitch + 0.1f) << "the engine turns faster";
  EXPECT_NEAR(engine_loop.volume, 1.0f, 0.05f);
  EXPECT_EQ(engine_loop.play_count, 1) << "one loop for the whole drive";

  // Hidden and shown again (which stops every source on it), a running engine sounds again.
  engine::GameObject& truck = require("/KOVR_MAIN");
  truck.set_active(false);
  frames(1);
  EXPECT_FALSE(engine_loop.is_playing());
  truck.set_active(true);
  frames(2);
  EXPECT_TRUE(car->engineRunning);
  EXPECT_TRUE(engine_loop.is_playing());

  hold("brake", 1.0, 3);
  click("/UI/CANVAS/GAME_UI/UI_CANVAS2/STOP_KEY");
  ASSERT_TRUE(run_until([&] { return !car->engineRunning; }, 60, "the engine stopped"));
  frames(1);
  EXPECT_FALSE(engine_loop.is_playing());
  EXPECT_FLOAT_EQ(engine_loop.volume, 0);
}

TEST_F(TruckSoundsTest, TheBrakesSoundWhileTheyWorkAtSpeedWithoutRestartingTheirLoops) {
  engine::AudioSource& brakes = sound("BRAKE");
  engine::AudioSource& squeal = sound("BRAKE_SQUEAL");
  hold("brake", 1.0, 0.5);
  EXPECT_FALSE(brakes.is_playing()) << "no sound braking at a standstill";
  EXPECT_FALSE(squeal.is_playing());

  // The pedal at speed: both loops, louder the faster, started once.
  hold("gas", 1.0, 3);
  ASSERT_GT(car->speed, 15.0f);
  hold("brake", 1.0, 0.4);
  EXPECT_TRUE(brakes.is_playing());
  EXPECT_TRUE(squeal.is_playing());
  EXPECT_GT(squeal.volume, 0.05f);
  const int brake_starts = brakes.play_count, squeal_starts = squeal.play_count;
  hold("brake", 1.0, 0.3);
  EXPECT_EQ(brakes.play_count, brake_starts);
  EXPECT_EQ(squeal.play_count, squeal_starts);
  ASSERT_TRUE(run_until([&] { return car->driver_inputs().brake == 0; }, 120, "the pedal back up"));
  frames(1);
  EXPECT_FALSE(brakes.is_playing()) << "quiet once the pedal is up";
  EXPECT_FALSE(squeal.is_playing());

  // The hand brake at speed holds the brake sound at 0.7 with one start, though the pedal is up.
  hold("gas", 1.0, 2);
  ASSERT_GT(car->speed, 10.0f);
  hold("handbrake", 1.0, 0.1);
  EXPECT_TRUE(brakes.is_playing());
  EXPECT_FLOAT_EQ(brakes.volume, 0.7f);
  const int hand_starts = brakes.play_count;
  hold("handbrake", 1.0, 0.3);
  EXPECT_EQ(brakes.play_count, hand_starts);
  EXPECT_FALSE(squeal.is_playing());
}

TEST_F(TruckSoundsTest, TheExhaustSmokesByGasAndSpeedAndStopsWithTheEngineOrInMud) {
  auto& smoke = require<engine::ParticleSystem>("/KOVR_MAIN/EXHAUST");
  auto& exhaust = require<VTX_Exhaust>("/KOVR_MAIN/EXHAUST");
  frames(2);
  EXPECT_TRUE(smoke.emission_enabled) << "idling";
  EXPECT_LE(smoke.rate_over_time, 10.0f);
  EXPECT_EQ(smoke.start_color, exhaust.boostFlameColor);
  EXPECT_TRUE(visible("/KOVR_MAIN/EXHAUST/HAZE"));

  hold("gas", 1.0, 1);
  EXPECT_TRUE(smoke.emission_enabled);
  EXPECT_GT(smoke.rate_over_time, 10.0f);
  EXPECT_LE(smoke.rate_over_time, 35.0f);

  // Blown away at 35 km/h and above.
  engine::Rigidbody& body = require<engine::Rigidbody>("/KOVR_MAIN");
  body.set_velocity(car->transform().forward() * (40.0f / 3.6f));
  frames(1);
  ASSERT_GE(car->speed, 35.0f);
  EXPECT_FALSE(smoke.emission_enabled);
  EXPECT_FALSE(visible("/KOVR_MAIN/EXHAUST/HAZE"));

  // Slowed down (but not yet backing up, which the brake pedal does from a standstill).
  engine::set_driving_input(engine::DrivingInput::Brake, 1);
  ASSERT_TRUE(run_until([&] { return car->speed < 5; }, 600, "slowed below 5 km/h"));
  engine::set_driving_input(engine::DrivingInput::Brake, 0);
  frames(1);
  EXPECT_TRUE(smoke.emission_enabled);
  DIRT_ZONE::GRAZZ = true;
  frames(1);
  EXPECT_FALSE(smoke.emission_enabled) << "in mud";
  DIRT_ZONE::GRAZZ = false;
  frames(1);
  EXPECT_TRUE(smoke.emission_enabled);

  click("/UI/CANVAS/GAME_UI/UI_CANVAS2/STOP_KEY");
  ASSERT_TRUE(run_until([&] { return !car->engineRunning; }, 60, "the engine stopped"));
  frames(1);
  EXPECT_FALSE(smoke.emission_enabled);
  EXPECT_FALSE(visible("/KOVR_MAIN/EXHAUST/HAZE"));
}

TEST_F(TruckSoundsTest, TheWheelsSprayTheGroundTheySlipOn) {
  // Every wheel carries one spray per ground kind; on the road at a steady pace none sprays.
  hold("gas", 0.5, 2);
  EXPECT_EQ(spraying_any(), 0);

  // Off the road at home onto the grass, then steering hard: the front wheels slide and spray mud only.
  ASSERT_TRUE(session().teleport(1729.25f, 10.8f, 1536.45f, 180).ok);
  hold("gas", 1.0, 4);
  ASSERT_EQ(WEATHER_CONTROL::IN_OFFROAD, 1);
  hold("steer", 1.0, 0.5);
  EXPECT_GE(spraying("mud"), 2);
  EXPECT_EQ(spraying_any(), spraying("mud"));
  EXPECT_FLOAT_EQ(spray("WHEEL_FL", "mud").start_size, static_cast<float>(VTX_CarControllerV3::CAR_SPEED > 20
                                                                                  ? VTX_CarControllerV3::CAR_SPEED / 30
                                                                                  : 0.9f));

  // In mud no wheel sprays, however it slides.
  DIRT_ZONE::GRAZZ = true;
  hold("steer", -1.0, 0.2);
  EXPECT_EQ(spraying_any(), 0);
  DIRT_ZONE::GRAZZ = false;
}

}  // namespace
}  // namespace kovr
