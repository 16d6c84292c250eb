// The ignition in "CARRER": the key, the start sequence and its timing, the gamepad start, the stop button and the orbit camera.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/game.h"
#include "core/time_scales.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/orbit_camera.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"
#include "truck_world/damage_system.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

// Loads the driving scene from stored settings, works the key, the buttons or the gamepad, and
// checks the panel, the controls and the engine as the start sequence plays out. The sequence
// takes 3 s of game time, so at the driving scale it ends after 3 / 1.1, about 2.73 real seconds,
// and the tests wait just short of that or just past it. The ways in differ: the key runs the
// engine at once, while the START button and the gamepad run it only when the sequence ends.
constexpr std::string_view kPanel = "/UI/CANVAS/ENGINE_RUN";
constexpr std::string_view kControls = "/UI/CANVAS/GAME_UI/UI_PLAYER";
constexpr std::string_view kControls2 = "/UI/CANVAS/GAME_UI/UI_CANVAS2";
constexpr std::string_view kStop = "/UI/CANVAS/GAME_UI/UI_CANVAS2/STOP_KEY";

// Leaves each test at the waiting ignition panel. The three pointers refer to objects of the
// loaded scene, so they hold only while that scene stays loaded.
class IgnitionTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Stored before the load so that the scene starts from these values.
    engine::StoredSettings& keys = engine::stored_settings();
    keys.set_int("ZADANIE_0", 1);
    keys.set_int("START_POSITION", 1);
    for (const char* k : {"ENGINE_LEVEL_", "GEAR_LEVEL_", "BRAKE_LEVEL_", "LIGHTS_LEVEL_", "DVORN_LEVEL_",
                          "RUL_LEVEL_", "KUZOV_LEVEL_"})
      keys.set_float(k, 1.0f);
    keys.set_int("BENZIN_CURRENT", 175);
    ASSERT_TRUE(session().load("CARRER").ok);
    engine::GameObject* truck = engine::find_any("/KOVR_MAIN");
    ASSERT_NE(truck, nullptr);
    car = truck->get_component<VTX_CarControllerV3>();
    systems = truck->get_component<DAMAGE_SYSTEM>();
    key = &require<engine::Scrollbar>("/UI/CANVAS/ENGINE_RUN/ENG_SCROLLBAR");
    // A fatal failure in SetUp keeps the test body from running, so the tests use these pointers
    // without checking them.
    ASSERT_TRUE(car && systems && key);
    seconds(1);
    GAME::SLEEP = 1;
  }
  // Moves the key, lets go and steps one frame. A test that needs the key still held calls
  // set_value alone.
  void turn_key(float to) {
    key->set_value(to);
    key->release();
    engine::step_frame();
  }
  bool stop_interactable() const {
    return require<engine::Button>(kStop).interactable;
  }
  static int plays_of(std::string_view clip) {
    int n = 0;
    // A null clip is skipped before its name is read. The list also holds earlier plays, so a test
    // after a second sound compares two counts.
    for (const engine::ClipAtPoint& p : engine::clips_played_at_point()) n += p.clip && p.clip->name == clip;
    return n;
  }
  VTX_CarControllerV3* car = nullptr;
  DAMAGE_SYSTEM* systems = nullptr;
  engine::Scrollbar* key = nullptr;
};

TEST_F(IgnitionTest, SceneStartShowsThePanelAndKeepsTheControlsAway) {
  EXPECT_TRUE(visible(kPanel));
  EXPECT_FALSE(visible(kControls));
  EXPECT_FALSE(visible(kControls2));
  EXPECT_EQ(plays_of("key_jangle"), 1) << "once for this showing";
  // Forced on from outside to show that the waiting panel hides the controls again on the next
  // frame, not only at scene start.
  require(kControls).set_active(true);
  engine::step_frame();
  EXPECT_FALSE(visible(kControls)) << "hidden again while the panel waits";
  EXPECT_FALSE(car->engineRunning);
}

TEST_F(IgnitionTest, KeyStartsOnlyWhenTurnedPastNinetyFivePercent) {
  // Exactly 0.95 is not enough; the key has to pass it.
  turn_key(0.95f);
  EXPECT_TRUE(visible(kPanel));
  EXPECT_FALSE(car->engineRunning);
  // SCRL_DELAY is 1 while the released key springs back and 0 once it rests.
  EXPECT_FLOAT_EQ(systems->SCRL_DELAY, 1);

  turn_key(0.96f);
  EXPECT_FALSE(visible(kPanel));
  EXPECT_TRUE(car->engineRunning) << "the key runs the engine at once";
  EXPECT_FLOAT_EQ(key->value(), 0);
  EXPECT_FLOAT_EQ(systems->SCRL_DELAY, 0);
  EXPECT_EQ(plays_of("ignition_start"), 1);
  EXPECT_FALSE(visible(kControls)) << "the controls come back with the sequence";
  EXPECT_FALSE(stop_interactable());

  // Set so that the check after the wait can show that the end of the sequence clears it.
  GAME::BLUR_UI = true;
  seconds(3.0 / 1.1 + 0.1);
  EXPECT_TRUE(visible(kControls));
  EXPECT_TRUE(visible(kControls2));
  EXPECT_TRUE(require<engine::Image>("/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button").enabled());
  EXPECT_TRUE(visible("/KOVR_MAIN/CAB/LIGHTS_"));
  EXPECT_TRUE(visible("/KOVR_MAIN/BRAKE_LIGHT"));
  EXPECT_TRUE(stop_interactable());
  EXPECT_FALSE(GAME::BLUR_UI);
  EXPECT_TRUE(car->engineRunning);
}

TEST_F(IgnitionTest, ReleasedKeySpringsBackInAFifthOfASecond) {
  // At scale 1 the spring's 0.2 s is the same in real time: at 0.1 s the key is still on its way,
  // at 0.25 s it is home.
  engine::set_time_scale(1);
  turn_key(0.5f);
  seconds(0.1);
  EXPECT_GT(key->value(), 0.1f);
  EXPECT_FLOAT_EQ(systems->SCRL_DELAY, 1);
  seconds(0.15);
  EXPECT_FLOAT_EQ(key->value(), 0);
  EXPECT_FLOAT_EQ(systems->SCRL_DELAY, 0);
  EXPECT_TRUE(visible(kPanel));
}

TEST_F(IgnitionTest, StartRightsTheOverturnStateAndSwitchesTheOrbitCameraOff) {
  engine::GameObject* cam = systems->CAMERA.get();
  ASSERT_NE(cam, nullptr);
  // The scene's own orbit camera, on before the engine starts.
  auto& orbit = *cam->get_component<engine::OrbitCamera>();
  auto& touch = *cam->get_component<engine::OrbitCameraTouchInput>();
  EXPECT_TRUE(orbit.enabled());
  // Moved without a release, so the key counts as held and the orbit camera must see the finger as
  // taken.
  key->set_value(0.4f);
  EXPECT_TRUE(engine::OrbitCamera::BUSY) << "the key holds the finger";
  key->set_value(0);
  // Both overturn states have to be put back to 0 by a start.
  for (int state : {1, 2}) {
    SCOPED_TRACE(state);
    DAMAGE_SYSTEM::TURNTRUCK = state;
    // The first round's click hid the panel, so the second needs it shown again before its button
    // can be clicked.
    systems->ENGINE_RUN->set_active(true);
    click("/UI/CANVAS/ENGINE_RUN/START");
    EXPECT_EQ(DAMAGE_SYSTEM::TURNTRUCK, 0);
    EXPECT_FALSE(visible(kPanel));
  }
  EXPECT_FALSE(orbit.enabled());
  EXPECT_FALSE(touch.enabled());
  seconds(3);
  EXPECT_TRUE(car->engineRunning) << "the button's start runs the engine when the sequence ends";
}

TEST_F(IgnitionTest, GamepadStartsOnlyWithTheGamepadOnAndRunsTheEngineAtTheEnd) {
  engine::GameObject* cam = systems->CAMERA.get();
  auto& orbit = *cam->get_component<engine::OrbitCamera>();
  DAMAGE_SYSTEM::TURNTRUCK = 2;
  GAME::JOYSTICK_ENABLE = 0;
  press("START_ENGINE");
  EXPECT_TRUE(visible(kPanel));
  // An ignored press must leave the overturn state alone as well as the panel.
  EXPECT_EQ(DAMAGE_SYSTEM::TURNTRUCK, 2);

  GAME::JOYSTICK_ENABLE = 1;
  press("START_ENGINE");
  EXPECT_FALSE(visible(kPanel));
  EXPECT_EQ(DAMAGE_SYSTEM::TURNTRUCK, 0);
  EXPECT_FALSE(car->engineRunning) << "not before the sequence ends";
  EXPECT_TRUE(orbit.enabled()) << "the gamepad path leaves the orbit camera alone";
  // With the gamepad the touch pedals stay away; the cab controls come back.
  seconds(3.0 / 1.1 - 0.2);
  // About 2.53 s have passed, just short of the end at 2.73 s; the 0.3 s that follow carry it
  // across.
  EXPECT_FALSE(visible(kControls2));
  EXPECT_FALSE(car->engineRunning);
  seconds(0.3);
  EXPECT_TRUE(car->engineRunning);
  EXPECT_TRUE(visible(kControls2));
}

TEST_F(IgnitionTest, PausedGameStretchesTheStartWait) {
  turn_key(1);
  engine::set_time_scale(kPausedTimeScale);
  // At a scale of 1e-4, 5 real seconds add only 0.0005 s of game time, so the wait hardly moves.
  seconds(5);
  EXPECT_FALSE(visible(kControls));
  engine::set_time_scale(kDrivingTimeScale);
  // 3 s at 1.1 make 3.3 s of game time, enough for the whole sequence even if nothing had counted
  // before.
  seconds(3);
  EXPECT_TRUE(visible(kControls));
}

TEST_F(IgnitionTest, StopButtonShowsThePanelBesideTheControlsAndRingsTheKeysAgain) {
  turn_key(1);
  seconds(3);
  ASSERT_TRUE(stop_interactable());
  // Scene start has already rung the keys, so the stop is judged by the increase.
  const int jangles = plays_of("key_jangle");
  click(std::string(kStop));
  EXPECT_TRUE(visible(kPanel));
  EXPECT_FALSE(car->engineRunning);
  EXPECT_FALSE(stop_interactable());
  // This flag marks a stop by the button. The controls stay up beside the panel then, unlike at
  // scene start, and the next start clears it.
  EXPECT_TRUE(systems->STOP_KEY);
  // Long enough to catch a later frame hiding the controls or ringing the keys a second time.
  frames(30);
  EXPECT_TRUE(visible(kControls)) << "left visible after the stop button";
  EXPECT_FALSE(car->engineRunning);
  EXPECT_EQ(plays_of("key_jangle"), jangles + 1);

  turn_key(1);
  seconds(3);
  EXPECT_FALSE(systems->STOP_KEY);
  EXPECT_TRUE(car->engineRunning);
}

TEST_F(IgnitionTest, StopDuringTheControllersOwnStartKeepsTheEngineOff) {
  // This starts the engine through the controller, without the panel's sequence; the stop arrives
  // while engineStarting is still true.
  press("I");
  ASSERT_TRUE(car->engineStarting);
  systems->STOP_ENGINE();
  seconds(2);
  EXPECT_FALSE(car->engineRunning) << "the start under way does not bring the engine back behind the panel";
  EXPECT_TRUE(visible(kPanel));
}

TEST_F(IgnitionTest, EmptyTankStopsTheStartedEngineAtTheNextCheck) {
  GAME::BENZIN_CURRENT = 0;
  turn_key(1);
  seconds(3);
  // The key starts the engine even on an empty tank; the extra frames give the fuel check time to
  // come round and stop it.
  frames(50);
  EXPECT_FALSE(car->engineRunning);
  EXPECT_TRUE(visible("/UI/CANVAS/BENZ_END"));
}

}  // namespace
}  // namespace kovr
