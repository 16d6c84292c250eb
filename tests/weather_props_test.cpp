// The driving scene's weather props: the rain shelter flag, the wind trigger, the drops, the shadow tint, the haze planes and the cloud dome.
#include <gtest/gtest.h>


#include "platform/engine.h"
#include "platform/math.h"
#include "platform/orbit_camera.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"
#include "truck_world/cloud_control.h"
#include "truck_world/heat_haze_plane.h"
#include "truck_world/hide_rain.h"
#include "truck_world/kapli.h"
#include "truck_world/map_changer.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/weather_control.h"
#include "truck_world/wind_treigger.h"

namespace kovr {
namespace {

// A position on the ground plane; drive_to adds the height and the heading, which are the same for
// all spots.
struct Spot {
  float x, z;
};
constexpr Spot kOpen{1729.25f, 1536.45f};     // the home pose
constexpr Spot kShelter{1729.25f, 1510.0f};   // under the carport
constexpr Spot kWindField{1729.25f, 1566.0f};

// Loads the driving scene for each test and keeps its weather component, so that a test can place
// the truck, force the weather and then read what the props did. The props are observed through
// static flags, public fields and object visibility.
class WeatherPropsTest : public GameFixture {
 protected:
  // The settings are stored before the scene loads, so that code reading them at start already
  // sees these values. A failed assertion here keeps the test body from running, so weather_ is
  // never null in a test.
  void SetUp() override {
    GameFixture::SetUp();
    engine::stored_settings().set_int("FIRST_LAUNCH", 1);
    engine::stored_settings().set_int("CURRENT_TIME", 14);
    engine::load_scene("CARRER");
    frames(2);
    weather_ = engine::find_component<WEATHER_CONTROL>();
    ASSERT_NE(weather_, nullptr);
  }
  // The truck jumps to the spot instead of driving, and three frames then run so that the triggers
  // can notice it. A failed assertion returns from this helper only; the calling test goes on.
  void drive_to(Spot s) {
    ASSERT_TRUE(session().teleport(s.x, 10.8f, s.z, 85.5f).ok);
    frames(3);
  }
  // Sets the weather directly, without a draw. The timer is kept above zero because a timer of
  // zero makes the weather component draw a new weather, which could replace the one set here.
  void set_rain(bool on) {
    WEATHER_CONTROL::WEATHER_STATUS = on ? "RAIN" : "CLEAR";
    weather_->RAIN_ENABLE = on ? 1 : 0;
    weather_->WEATHER_TIMER = 45;
  }
  static bool shown(const char* path) { return require(path).active_in_hierarchy(); }

 private:
  WEATHER_CONTROL* weather_ = nullptr;
};

// Each step moves the truck and sets the weather, then reads the flag.
TEST_F(WeatherPropsTest, ShelterFlagFollowsTheTruckUnderTheRoofWhileItRains) {
  struct Step {
    const char* what;
    bool rain;
    Spot at;
    int hide_r;
  };
  // The order of the rows matters, as each one starts from the flag and position the previous one
  // left. Rain that stops while the truck is inside leaves the flag at 1, and only the next row,
  // driving out, brings it back to 0.
  const Step steps[] = {
      {"in the open", true, kOpen, 0},
      {"in under the roof", true, kShelter, 1},
      {"out in the rain", true, kOpen, 0},
      {"in while dry", false, kShelter, 0},
      {"rain starts while inside", true, kShelter, 1},
      {"rain stops while inside", false, kShelter, 1},
      {"out after the rain", false, kOpen, 0},
      {"the next rain in the open", true, kOpen, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The weather comes before the move, so the three frames inside drive_to already run under it.
    set_rain(s.rain);
    drive_to(s.at);
    EXPECT_EQ(hide_RAIN::HIDE_R, s.hide_r);
    // In dry rows the rain effect says nothing about the flag, so it is compared only while it
    // rains.
    if (s.rain) {
      EXPECT_EQ(shown("/WEATHER/RAIN_FX"), s.hide_r == 0) << "the rain effect hides under the roof";
    }
  }
}

TEST_F(WeatherPropsTest, ShelterSwitchedOffWithTheTruckInsideLetsTheFlagGo) {
  set_rain(true);
  drive_to(kShelter);
  ASSERT_EQ(hide_RAIN::HIDE_R, 1);
  // The truck stays where it is, so the flag has to fall without the truck driving out, and within
  // a single frame.
  require("/WEATHER_PROPS/SHELTER_HOME").set_active(false);
  frames(1);
  EXPECT_EQ(hide_RAIN::HIDE_R, 0);
  EXPECT_TRUE(shown("/WEATHER/RAIN_FX"));
}

TEST_F(WeatherPropsTest, OnlyTheTrucksColliderCountsForTheShelter) {
  set_rain(true);
  engine::GameObject& crate = engine::create_object("CRATE");
  // The crate is put 1.5 to the side of the shelter spot, while the truck stays out at its start
  // position.
  crate.transform().set_position({kShelter.x + 1.5f, 12.5f, kShelter.z});
  crate.add_component<engine::Rigidbody>();
  crate.add_component<engine::BoxCollider>(engine::Vec3{1, 1, 1});
  frames(10);
  // Proves that the crate is still inside the trigger volume after ten frames of physics. Without
  // this, a flag of 0 could just mean that the crate had missed the shelter.
  ASSERT_TRUE(require<engine::Collider>("/WEATHER_PROPS/SHELTER_HOME").contains(
      crate.transform().position()));
  EXPECT_EQ(hide_RAIN::HIDE_R, 0);
}

TEST_F(WeatherPropsTest, WindFieldRollsOneInNinePerEntryAndStopsOnLeaving) {
  auto& wind = require<WIND_TREIGGER>("/WEATHER_PROPS/WIND_FIELD_HOME");
  const char* effect = "/WEATHER_PROPS/WIND_FIELD_HOME/WIND_FX";
  // The queued number is the one the next entry draws, which makes the roll predictable: 0 leaves
  // the effect off, kWindRoll turns it on.
  engine::random_queue_int(0);
  drive_to(kWindField);
  EXPECT_EQ(wind.rnd, 0);
  EXPECT_FALSE(shown(effect));
  // The roll belongs to the entry, so the truck has to leave before it can roll again.
  drive_to(kOpen);

  engine::random_queue_int(WIND_TREIGGER::kWindRoll);
  drive_to(kWindField);
  EXPECT_TRUE(shown(effect));
  drive_to(kOpen);
  EXPECT_FALSE(shown(effect));

  // An effect still on when the truck drives in again draws nothing.
  require(effect).set_active(true);
  // -1 is a marker: if the entry drew a number, the marker would be overwritten.
  wind.rnd = -1;
  drive_to(kWindField);
  EXPECT_EQ(wind.rnd, -1);
  EXPECT_TRUE(shown(effect));
  drive_to(kOpen);
  EXPECT_FALSE(shown(effect));
}

TEST_F(WeatherPropsTest, DropsScrollWithTheClockOneFrameBehind) {
  auto& drops = require<kapli>("/KOVR_MAIN/CAB/RAIN_DROPS");
  for (int i = 0; i < 3; ++i) {
    // The value is taken before the frame because the texture gets the old offset and only then is
    // a new one computed. If the clock stands at 10 s, offset becomes 0.4, and the texture shows
    // 0.4 one frame later.
    const float before = drops.offset;
    frames(1);
    EXPECT_FLOAT_EQ(drops.RAIN->main_texture_offset().y, before);
    EXPECT_FLOAT_EQ(drops.RAIN->main_texture_offset().x, 0);
    EXPECT_FLOAT_EQ(drops.offset, static_cast<float>(engine::time()) * 0.04f);
  }
}

TEST_F(WeatherPropsTest, ShadowTakesTheSkysAmbientEvery150thFrame) {
  auto* sky = engine::find_component<SKY_TIME_MODULE>();
  ASSERT_NE(sky, nullptr);
  auto shadow = engine::material_asset("TRUCK_SHADOW");
  while (engine::frame_count() % 150 != 0) frames(1);
  EXPECT_EQ(shadow->main_color(), engine::ambient_light()) << "tinted with the scene's ambient";
  // Night falls: the sky's next ambient refresh darkens the scene, and the shadow follows on a 150th frame.
  sky->advance_clock = false;
  // Jumps to the other half of the day, so that the new ambient differs from the colour the shadow
  // has now.
  sky->hour = sky->is_day() ? 23.0f : 12.0f;
  const engine::Color next = sky->current_ambient();
  ASSERT_NE(next, shadow->main_color());
  // Waits at most 420 frames for the sky to refresh the ambient; the assertion after the loop
  // catches a refresh that never came.
  for (int i = 0; i < 60 * 7 && engine::ambient_light() != next; ++i) frames(1);
  ASSERT_EQ(engine::ambient_light(), next);
  // Stops one frame short of the next multiple of 150. From frame 310 it runs frames 311 to 449
  // and checks the old tint in each, and frame 450 is then left for the single step below.
  while ((engine::frame_count() + 1) % 150 != 0) {
    frames(1);
    ASSERT_NE(shadow->main_color(), next) << "frame " << engine::frame_count();
  }
  frames(1);
  EXPECT_EQ(shadow->main_color(), next);
}

TEST_F(WeatherPropsTest, HazePlanesFaceTheCameraAsItTurns) {
  engine::Camera* cam = engine::main_camera();
  ASSERT_NE(cam, nullptr);
  // The orbit camera would move the view after the planes have turned.
  if (auto* orbit = cam->game_object().get_component<engine::OrbitCamera>()) orbit->set_enabled(false);
  if (auto* rig = cam->game_object().get_component<VTX_Camera>()) rig->set_enabled(false);
  engine::GameObject* haze = engine::find_any("/WEATHER_PROPS/HEAT_HAZE_1");
  for (float yaw : {0.0f, 85.5f, 200.0f}) {
    SCOPED_TRACE(yaw);
    cam->transform().set_rotation(engine::Quat::euler(10, yaw, 0));
    const engine::Quat view = cam->transform().rotation();
    // Called directly, so the turn is checked against the rotation just set, without a frame in
    // which something else could move the camera.
    haze->get_component<HeatHazePlane>()->on_update();
    // The plane looks back along the view direction and shares the camera's up vector, so it stays
    // parallel to the screen even with the pitch of 10 degrees.
    EXPECT_LT(engine::distance(haze->transform().forward(), view * -engine::Vec3::forward()), 1e-4f);
    EXPECT_LT(engine::distance(haze->transform().up(), view * engine::Vec3::up()), 1e-4f);
  }
  frames(1);
  const engine::Quat view = engine::main_camera()->transform().rotation();
  EXPECT_LT(engine::distance(haze->transform().forward(), view * -engine::Vec3::forward()), 1e-3f)
      << "the frame loop turns it too";
}

TEST_F(WeatherPropsTest, CloudDomeTurnsTwoDegreesPerSecondAtItsTilt) {
  engine::GameObject* dome = engine::find_any("/WEATHER_PROPS/CLOUD_DOME");
  auto& clouds = *dome->get_component<cloud_control>();
  const float rot = clouds.rot;
  const double t = engine::time();
  frames(120);
  // The turn is measured against the engine's clock, not the frame count: if the 120 frames take 2
  // s, rot grows by 4 degrees.
  EXPECT_NEAR(clouds.rot - rot, 2 * (engine::time() - t), 1e-3);
  const engine::Vec3 e = dome->transform().euler_angles();
  EXPECT_NEAR(e.x, 18, 1e-2);
  // Compared without wrapping, so this holds only while rot lies in the range of angles that
  // euler_angles returns.
  EXPECT_NEAR(e.y, clouds.rot, 1e-2);
  EXPECT_NEAR(e.z, 0, 1e-2);
}

}  // namespace
}  // namespace kovr
