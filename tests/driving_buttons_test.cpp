// The driving buttons in "CARRER": the headlight switch and broken lamps, indicators, wipers, horn and washer,
// the engine-off rules and the lamps' lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/audio.h"
#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "tests/cab_fixture.h"
#include "truck_world/dvorniki.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/vtx_dashboard_button.h"
#include "truck_world/vtx_lights.h"
#include "truck_world/vtx_mobile_buttons.h"

namespace kovr {
namespace {

constexpr const char* kLights = "/UI/CANVAS/GAME_UI/UI_CANVAS2/LIGHTS";
constexpr const char* kLeft = "/UI/CANVAS/GAME_UI/UI_CANVAS2/LEFT_IND";
constexpr const char* kRight = "/UI/CANVAS/GAME_UI/UI_CANVAS2/RIGHT_IND";
constexpr const char* kAll = "/UI/CANVAS/GAME_UI/UI_CANVAS2/ALL_IND";
constexpr const char* kWipers = "/UI/CANVAS/GAME_UI/UI_CANVAS2/DVORNIK";

class DrivingButtonsTest : public CabFixture {
 protected:
  engine::Color tint(const char* path) { return require<engine::Image>(path).color; }
  std::string glass() { return require<engine::Renderer>("/KOVR_MAIN/LIGHT1").shared_material()->name; }
  float headlight() { return require<engine::Light>("/KOVR_MAIN/LIGHT1").intensity; }
  // Counts the entries of the play list with this clip name and skips those without a clip. Tests
  // compare the result with an earlier count instead of expecting a fixed number.
  int plays_of(const std::string& clip) {
    int n = 0;
    for (const engine::ClipAtPoint& p : engine::clips_played_at_point()) n += p.clip && p.clip->name == clip;
    return n;
  }
  // Runs frames until the lamps' next broken-glass check has run.
  void past_glass_check() {
    // The first frame is run unconditionally, so a call made when the remainder is already 1 goes
    // on to the next check. From frame 26, for example, it stops at 51.
    frames(1);
    while (engine::frame_count() % 25 != 1) frames(1);
  }
};

TEST_F(DrivingButtonsTest, HeadlightSwitchCyclesOffLowHighOff) {
  using B = VTX_UIDashboardButton;
  EXPECT_EQ(tint(kLights), B::kOffTint);
  struct Step {
    bool low, high;
    engine::Color tint;
    const char* icon;
    const char* glass;
    float range;
  };
  // Each row is the state after one more press, starting from off. Low and high beam share the lit
  // glass and differ in tint, icon and range; off goes back to the low beam icon.
  const Step steps[] = {
      {true, false, B::kLowTint, "low_beam", "FARA_ON", 100},
      {true, true, B::kHighTint, "high_beam", "FARA_ON", 150},
      {false, false, B::kOffTint, "low_beam", "FARA_NORM", 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.glass + std::to_string(s.high));
    click(kLights);
    EXPECT_EQ(car->lowBeamHeadLightsOn, s.low);
    EXPECT_EQ(car->highBeamHeadLightsOn, s.high);
    EXPECT_EQ(tint(kLights), s.tint);
    EXPECT_EQ(require<engine::Image>(kLights).sprite, s.icon);
    EXPECT_EQ(glass(), s.glass);
    EXPECT_EQ(visible("/KOVR_MAIN/UP_LIGHT"), s.low);
    EXPECT_FLOAT_EQ(headlight(), s.low ? 3.0f : 0.0f);
    // Range is compared while a beam is on; the 0 in the last row is a filler that no check reads.
    if (s.low) {
      EXPECT_FLOAT_EQ(require<engine::Light>("/KOVR_MAIN/LIGHT1").range, s.range);
    }
  }
}

TEST_F(DrivingButtonsTest, BrokenHeadlightsShowBrokenOnEveryPressAndChangeNothing) {
  click(kLights);
  ASSERT_TRUE(car->lowBeamHeadLightsOn);
  VTX_CarControllerV3::DESTROY_FARA = 1;
  // The count is taken before the glass check, so the two comparisons below measure just the
  // sounds of this breakage.
  const int sounds = plays_of("lamp_glass_break");
  past_glass_check();
  // The value 1 marks a breakage whose sound has been played. Later checks find it and stay
  // silent, which the second glass check below confirms.
  EXPECT_EQ(VTX_Lights::play_destr, 1);
  EXPECT_EQ(plays_of("lamp_glass_break"), sounds + 1) << "the glass breaks audibly once";
  EXPECT_FALSE(car->lowBeamHeadLightsOn) << "a broken lamp puts the beams out";
  EXPECT_EQ(glass(), "FARA_DESTROY");
  // The switch is not interactable while broken; its click and the gamepad still show the broken state.
  GAME::JOYSTICK_ENABLE = 1;
  // Each press is checked on its own. Checking just the end would prove little, since a working
  // switch is back at off after three presses.
  for (int i = 0; i < 3; ++i) {
    require<VTX_UIDashboardButton>(kLights).OnClick();
    EXPECT_FALSE(car->lowBeamHeadLightsOn);
    press("LIGHTS_JOYSTICK");
    EXPECT_FALSE(car->lowBeamHeadLightsOn);
    EXPECT_EQ(tint(kLights), VTX_UIDashboardButton::kBrokenTint);
  }
  past_glass_check();
  EXPECT_EQ(plays_of("lamp_glass_break"), sounds + 1) << "once, not every check";

  // The repair: intact glass within 25 frames, the switch usable again.
  VTX_CarControllerV3::DESTROY_FARA = 0;
  // The value 3 is the state that a silent breakage ends in. With the damage flag at 0, the next
  // check has to bring it back to 0 from there too.
  VTX_Lights::play_destr = 3;
  past_glass_check();
  EXPECT_EQ(VTX_Lights::play_destr, 0);
  EXPECT_EQ(glass(), "FARA_NORM");
  click(kLights);
  EXPECT_TRUE(car->lowBeamHeadLightsOn);
}

TEST_F(DrivingButtonsTest, WornOutLightsAtSceneStartShowBrokenWithoutSound) {
  VTX_CarControllerV3::DESTROY_FARA = 1;
  // Starting from 2 instead of 0 makes the check move on to 3 and show the broken glass without
  // playing the clip.
  VTX_Lights::play_destr = 2;
  const int sounds = plays_of("lamp_glass_break");
  past_glass_check();
  EXPECT_EQ(VTX_Lights::play_destr, 3);
  EXPECT_EQ(glass(), "FARA_DESTROY");
  past_glass_check();
  EXPECT_EQ(plays_of("lamp_glass_break"), sounds);
}

TEST_F(DrivingButtonsTest, IndicatorsAreExclusiveAndTheLampsBlink) {
  struct Case {
    std::vector<const char*> presses;
    engine::Indicators result;
  };
  // The last press decides: the same button again turns the indicators off, another button
  // replaces the current mode. Right followed by all gives All, not a mix.
  const Case cases[] = {
      {{kLeft}, engine::Indicators::Left},
      {{kLeft, kLeft}, engine::Indicators::Off},
      {{kLeft, kRight}, engine::Indicators::Right},
      {{kRight, kAll}, engine::Indicators::All},
      {{kAll, kAll}, engine::Indicators::Off},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    // The mode is set directly, so each case starts from off whatever the previous one left on.
    car->indicatorsOn = engine::Indicators::Off;
    for (const char* p : c.presses) click(p);
    EXPECT_EQ(car->indicatorsOn, c.result);
    for (const char* p : {kLeft, kRight, kAll}) {
      // Comparing pointers is enough here, because both lists hold the same path constants. A lit
      // side button has alpha 0.8, the button for all 0.9, and an unlit one 0.5.
      const bool lit = p == c.presses.back() && c.result != engine::Indicators::Off;
      EXPECT_EQ(tint(p).a, lit ? (p == kAll ? 0.9f : 0.8f) : 0.5f) << p;
    }
  }
  // Left on: the left lamps go on and off with the blink, the right ones stay off.
  car->indicatorsOn = engine::Indicators::Off;
  click(kLeft);
  auto material = [](const char* lamp) { return require<engine::Renderer>(lamp).shared_material()->name; };
  bool seen_on = false, seen_off = false;
  // Seventy frames are a little over a second at 60 frames per second, and must contain both a lit
  // and a dark phase. The right lamp is checked on each of them.
  for (int i = 0; i < 70; ++i) {
    frames(1);
    const std::string left = material("/KOVR_MAIN/INDICATORS/LEFT_FRONT");
    (left == "INDICATOR_ON" ? seen_on : seen_off) = true;
    EXPECT_EQ(material("/KOVR_MAIN/INDICATORS/RIGHT_REAR"), "INDICATOR_OFF");
  }
  EXPECT_TRUE(seen_on && seen_off);
}

TEST_F(DrivingButtonsTest, WithoutControlTheButtonsOnlyTint) {
  car->canControl = false;
  click(kLights);
  EXPECT_FALSE(car->lowBeamHeadLightsOn);
  click(kLeft);
  EXPECT_EQ(car->indicatorsOn, engine::Indicators::Off);
  EXPECT_EQ(tint(kLeft).a, 0.5f) << "no indicator on: nothing to show";
  // The mode is set on the car itself, as the buttons cannot do it without control. The click must
  // then tint the left button as lit, because All includes the left side, and leave the mode
  // alone.
  car->indicatorsOn = engine::Indicators::All;
  click(kLeft);
  EXPECT_EQ(car->indicatorsOn, engine::Indicators::All);
  EXPECT_EQ(tint(kLeft), (engine::Color{1, 0.6f, 0, 0.8f}));
  // The starting value is remembered instead of assumed: the first click must keep it, and the
  // click after control returns must flip it.
  const bool abs = car->ABS;
  click("/UI/CANVAS/GAME_UI/UI_CANVAS2/ABS");
  EXPECT_EQ(car->ABS, abs);
  car->canControl = true;
  click("/UI/CANVAS/GAME_UI/UI_CANVAS2/ABS");
  EXPECT_EQ(car->ABS, !abs);
  EXPECT_EQ(tint("/UI/CANVAS/GAME_UI/UI_CANVAS2/ABS"), (engine::Color{0.25f, 0.25f, 0.25f, 0.85f}));
}

TEST_F(DrivingButtonsTest, WipersRunFromTheButtonAndStopWithTheEngine) {
  click(kWipers);
  EXPECT_TRUE(Dvorniki::SWITCH);
  frames(1);
  // Two objects stand for the left wiper: DVORN_LEFT is visible while the wipers run and
  // DVORN_LEFT1 while they rest. Stopping the engine has to swap them back.
  EXPECT_TRUE(visible("/KOVR_MAIN/CAB/WIPERS/DVORN_LEFT"));
  EXPECT_FALSE(visible("/KOVR_MAIN/CAB/WIPERS/DVORN_LEFT1"));
  EXPECT_TRUE(require<engine::Animator>("/KOVR_MAIN/CAB/WIPERS/DVORN_RIGHT").is_playing());
  EXPECT_TRUE(require<engine::AudioSource>("/KOVR_MAIN/CAB/WIPERS").enabled());
  EXPECT_FLOAT_EQ(tint(kWipers).r, 0.65f);
  // The beam is turned on first, so that the checks after KillEngine can see it go out.
  click(kLights);
  ASSERT_TRUE(car->lowBeamHeadLightsOn);

  car->KillEngine();
  frames(2);
  EXPECT_FALSE(Dvorniki::SWITCH);
  EXPECT_FALSE(car->lowBeamHeadLightsOn);
  EXPECT_FALSE(visible("/KOVR_MAIN/CAB/WIPERS/DVORN_LEFT"));
  EXPECT_TRUE(visible("/KOVR_MAIN/CAB/WIPERS/DVORN_LEFT1"));
  EXPECT_FALSE(require<engine::AudioSource>("/KOVR_MAIN/CAB/WIPERS").enabled());
  EXPECT_EQ(tint(kLights), VTX_UIDashboardButton::kOffTint);
  EXPECT_FLOAT_EQ(headlight(), 0);
}

TEST_F(DrivingButtonsTest, GamepadSwitchesLightsAndWipers) {
  GAME::JOYSTICK_ENABLE = 1;
  press("LIGHTS_JOYSTICK");
  EXPECT_TRUE(car->lowBeamHeadLightsOn);
  press("DVORNIKI_JOYSTICK");
  EXPECT_TRUE(Dvorniki::SWITCH);
  GAME::JOYSTICK_ENABLE = 0;
  // The wipers are still on from the press before. If this press were handled, it would toggle
  // them off, so an unchanged true shows that it was ignored.
  press("DVORNIKI_JOYSTICK");
  EXPECT_TRUE(Dvorniki::SWITCH) << "ignored without the gamepad setting";
}

TEST_F(DrivingButtonsTest, HornAndWasherFollowTheirButtonsOneFrameLate) {
  auto* horn = &require<engine::AudioSource>("/KOVR_MAIN/CAB/HORN");
  click("/UI/CANVAS/GAME_UI/UI_PLAYER/GUDOK");
  EXPECT_EQ(VTX_MobileButtons::GUDOK_PLAY, 0) << "read this frame, sounded the next";
  frames(1);
  EXPECT_EQ(VTX_MobileButtons::GUDOK_PLAY, 1);
  EXPECT_TRUE(horn->enabled());
  EXPECT_FALSE(horn->mute);
  frames(1);
  EXPECT_EQ(VTX_MobileButtons::GUDOK_PLAY, 0);
  EXPECT_FALSE(horn->enabled());

  // The key is held over two frames: one to read it and one to sound the horn. Letting go takes
  // two frames as well.
  engine::set_held("GUDOK", true);
  frames(2);
  EXPECT_EQ(VTX_MobileButtons::GUDOK_PLAY, 1) << "the horn key";
  engine::set_held("GUDOK", false);
  frames(2);
  EXPECT_EQ(VTX_MobileButtons::GUDOK_PLAY, 0);

  // The pressed flag is set directly, since the button has to stay down over more than one frame.
  require<engine::ButtonInput>("/UI/CANVAS/GAME_UI/UI_PLAYER/FLUID").pressed = true;
  frames(1);
  EXPECT_FALSE(VTX_MobileButtons::FLUID_PLAY);
  frames(1);
  EXPECT_TRUE(VTX_MobileButtons::FLUID_PLAY);
  require<engine::ButtonInput>("/UI/CANVAS/GAME_UI/UI_PLAYER/FLUID").pressed = false;
  frames(2);
  EXPECT_FALSE(VTX_MobileButtons::FLUID_PLAY);
}

TEST_F(DrivingButtonsTest, BrakeAndReverseLampsFollowThePedalsAndTheBeam) {
  auto* stop = &require<engine::Light>("/KOVR_MAIN/STOP_LAMP");
  auto* reverse = &require<engine::Light>("/KOVR_MAIN/REVERSE_LAMP");
  // The lamp follows ten times the brake input, held between a floor and 1. An input of 0.05 gives
  // 0.5, and 0.1 already gives full light. With the low beam on, the floor is 0.3, so the lamp
  // glows without braking.
  auto expected_stop = [this] {
    return std::clamp(car->brakeInput * 10, car->lowBeamHeadLightsOn ? 0.3f : 0.0f, 1.0f);
  };
  const float pedals[] = {0, 0.05f, 1};
  for (bool beam : {false, true}) {
    // A click happens only when the beam differs from the wanted state. The first round therefore
    // needs none, and the second goes one step from off to low.
    if (car->lowBeamHeadLightsOn != beam) click(kLights);
    for (float pedal : pedals) {
      SCOPED_TRACE(std::to_string(pedal) + (beam ? " low beam" : ""));
      engine::set_driving_input(engine::DrivingInput::Brake, pedal);
      frames(2);
      EXPECT_FLOAT_EQ(stop->intensity, expected_stop());
      EXPECT_FLOAT_EQ(reverse->intensity, car->direction == -1 ? 1.0f : 0.0f);
    }
  }
  // The pedal is released so that its last value of 1 does not stay set.
  engine::set_driving_input(engine::DrivingInput::Brake, 0);
}

TEST_F(DrivingButtonsTest, SpeedBarFillByRange) {
  // The fill is speed / 180 plus an offset that depends on the range: 0.18 at 24, 0.15 from 25 to
  // 110, and 0.11 at 111. The pairs sit on both sides of each change: 24 gives about 0.313 and 25
  // about 0.289.
  const float cases[][2] = {{0, 0.18f}, {24, 24 / 180.0f + 0.18f}, {25, 25 / 180.0f + 0.15f},
                            {110, 110 / 180.0f + 0.15f}, {111, 111 / 180.0f + 0.11f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(VTX_DashboardInputs::bar_fill(c[0]), c[1]) << c[0];
  GAME::RADAR_ALERT = true;
  frames(25);
  EXPECT_TRUE(require<engine::Animator>("/UI/CANVAS/GAME_UI/SPEED_GAUGE").enabled());
  GAME::RADAR_ALERT = false;
  frames(25);
  EXPECT_FALSE(require<engine::Animator>("/UI/CANVAS/GAME_UI/SPEED_GAUGE").enabled());
  EXPECT_EQ(require<engine::Image>("/UI/CANVAS/GAME_UI/SPEED_GAUGE").color, (engine::Color{1, 1, 1, 0.7f}));
}

}  // namespace
}  // namespace kovr
