// Worn parts acting on the truck in "CARRER", the crash roll with scripted dice, and the wear panel.
#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <initializer_list>
#include <string>

#include "core/game.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"
#include "truck_world/damage_system.h"
#include "truck_world/dvorniki.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

using D = DAMAGE_SYSTEM;

engine::StoredSettings& keys() { return engine::stored_settings(); }

// Stored levels of the seven parts. drive_ready writes 1 to each before the scene loads, so wear
// left by an earlier test cannot reach the truck.
constexpr std::array<const char*, 7> kLevelKeys{"ENGINE_LEVEL_", "GEAR_LEVEL_", "BRAKE_LEVEL_", "LIGHTS_LEVEL_",
                                                "DVORN_LEVEL_",  "RUL_LEVEL_",  "KUZOV_LEVEL_"};

class PartFaultsTest : public GameFixture {
 protected:
  // The truck at home, all parts new, the fade cleared, the driver's hands off the controls.
  void drive_ready() {
    // Stored before the load, so that the scene already finds these values when it starts.
    keys().set_int("ZADANIE_0", 1);
    keys().set_int("START_POSITION", 1);
    for (const char* k : kLevelKeys) keys().set_float(k, 1.0f);
    ASSERT_TRUE(session().load("CARRER").ok);
    engine::GameObject* truck = engine::find_any("/KOVR_MAIN");
    ASSERT_NE(truck, nullptr);
    car = truck->get_component<VTX_CarControllerV3>();
    systems = truck->get_component<D>();
    body = truck->get_component<engine::Rigidbody>();
    ASSERT_TRUE(car && systems && body);
    // Lets the opening fade run out; the driver's state is overwritten only after that, so the
    // start-up cannot undo it.
    seconds(1.5);
    GAME::SLEEP = 1;
    GAME::BENZIN_CURRENT = 175;
    GAME::ARCADE_MODE = 0;
    car->canControl = false;
    car->engineTorque = 0;
    systems->ENGINE_RUN->set_active(false);
    // Numbers still queued would be drawn ahead of the test's own dice and shift every roll.
    engine::random_clear_queue();
  }
  void set_levels(float v) {
    // The levels are static members, so plain float pointers reach them. The stored keys stay as
    // they were.
    for (float* l : {&D::ENGINE_LEVEL, &D::GEAR_LEVEL, &D::BRAKE_LEVEL, &D::LIGHTS_LEVEL, &D::DVORN_LEVEL,
                     &D::RUL_LEVEL, &D::KUZOV_LEVEL})
      *l = v;
  }
  // One frame with the pedals and wheel as given and the truck rolling at `kmh`.
  void drive_frame(float kmh, float gas = 0, float brake = 0, float steer = 0) {
    // The speed the systems read this frame is the one the controller last measured.
    body->set_velocity(car->transform().forward() * (kmh / 3.6f));
    // In km/h, while the velocity above is in metres per second: 36 here is 36 / 3.6 = 10 there.
    car->speed = kmh;
    car->gasInput = gas;
    car->brakeInput = brake;
    car->steerInput = steer;
    engine::step_frame();
  }
  // A hit the collision hook reported, rolled on the next frame with the dice given.
  void crash_with(std::initializer_list<int> ints, std::initializer_list<float> floats) {
    // The first int picks the part: 1 body, 3 wipers, 4 lights, 5 brakes, 6 gearbox, 7 engine, 0
    // none. If the picked part is already broken, the next int is a new pick; after a 4 on intact
    // glass, the next int decides whether the glass breaks. The float is the level lost.
    engine::random_clear_queue();
    for (int i : ints) engine::random_queue_int(i);
    for (float f : floats) engine::random_queue_float(f);
    D::CRASH_ = true;
    engine::step_frame();
  }
  // An icon blinks while its Animator is enabled. The tests see that at levels 0 and 0.05, but not
  // at 0.25 or 0.3.
  bool blinking(const std::string& icon) { return at<engine::Animator>("/UI/CANVAS/CAR_LEVEL_OBJ/" + icon)->enabled(); }

  VTX_CarControllerV3* car = nullptr;
  D* systems = nullptr;
  engine::Rigidbody* body = nullptr;
};

TEST_F(PartFaultsTest, WornBodyLightsAndWipersShowInTheCab) {
  struct Case {
    float body;
    int armoured;
    bool cracked, shattered;
  };
  // The two glass objects exclude each other: 0.3 shows only the cracked one, 0.1 only the
  // shattered one. Armour hides both at the same levels, and as all cases share one scene, the
  // fourth also proves that glass shown by the third is taken away again.
  const Case cases[] = {
      {0.6f, 0, false, false}, {0.3f, 0, true, false}, {0.1f, 0, false, true},
      {0.3f, 1, false, false}, {0.1f, 1, false, false},
  };
  drive_ready();
  for (const Case& c : cases) {
    SCOPED_TRACE("body " + std::to_string(c.body) + (c.armoured ? " armoured" : ""));
    D::KUZOV_LEVEL = c.body;
    systems->KUZOV_BRONA = c.armoured;
    engine::step_frame();
    EXPECT_EQ(visible("/KOVR_MAIN/CAB/BREAK_GLAS1"), c.cracked);
    EXPECT_EQ(visible("/KOVR_MAIN/CAB/BREAK_GLAS2"), c.shattered);
  }

  auto* lights = at<engine::Button>("/UI/CANVAS/GAME_UI/UI_CANVAS2/LIGHTS");
  auto* wipers = at<engine::Button>("/UI/CANVAS/GAME_UI/UI_CANVAS2/DVORNIK");
  // Switched on first, so that finding them off later is the work of the worn levels and not of a
  // default.
  car->lowBeamHeadLightsOn = car->highBeamHeadLightsOn = true;
  Dvorniki::SWITCH = true;
  D::LIGHTS_LEVEL = 0.09f;
  D::DVORN_LEVEL = 0.09f;
  // The glass flag is static and could be left over; cleared, it leaves the level as the only
  // reason for the lamps to go out.
  VTX_CarControllerV3::DESTROY_FARA = 0;
  engine::step_frame();
  EXPECT_FALSE(car->lowBeamHeadLightsOn || car->highBeamHeadLightsOn) << "dead lamps, intact glass";
  EXPECT_FALSE(lights->interactable);
  EXPECT_FALSE(Dvorniki::SWITCH);
  EXPECT_FALSE(wipers->interactable);
  // The limit itself: 0.09 disables both buttons, exactly 0.1 gives them back.
  D::LIGHTS_LEVEL = D::DVORN_LEVEL = 0.1f;
  engine::step_frame();
  EXPECT_TRUE(lights->interactable && wipers->interactable);
  VTX_CarControllerV3::DESTROY_FARA = 1;
  // Lit again by hand because the dead lamps switched it off. The level is still a sufficient 0.1,
  // so only the broken glass can put it out now.
  car->lowBeamHeadLightsOn = true;
  engine::step_frame();
  EXPECT_FALSE(car->lowBeamHeadLightsOn) << "broken glass";
  EXPECT_FALSE(lights->interactable);
}

TEST_F(PartFaultsTest, ACrashRollDamagesOnePartAndForcesBrokenPartsToZero) {
  struct Case {
    const char* what;
    float start;  // every level before the hit
    std::initializer_list<int> ints;
    float drop;
    float* hit;   // the level that changes; nullptr: none
    float after;
    float panel;  // seconds the panel is set to
  };
  // A healthy part just loses the drop, 1 - 0.25 = 0.75 for the body. The gearbox would keep 0.25
  // - 0.2 = 0.05, but so small a rest is forced to 0, and with a part at 0 the panel is set to 1
  // second instead of 4.
  const Case cases[] = {
      {"body", 1, {1}, 0.25f, &D::KUZOV_LEVEL, 0.75f, 4},
      {"wipers", 1, {3}, 0.35f, &D::DVORN_LEVEL, 0.65f, 4},
      {"engine", 1, {7}, 0.2f, &D::ENGINE_LEVEL, 0.8f, 4},
      {"nothing", 1, {0}, 0.3f, nullptr, 0, 4},
      {"a worn gearbox breaks", 0.25f, {6}, 0.2f, &D::GEAR_LEVEL, 0, 1},
  };
  drive_ready();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_levels(c.start);
    // The previous case left the panel running, and a hit during that time does no damage. The
    // timer must be back at 0 before the next roll.
    systems->SHOW_ALERT = 0;
    engine::step_frame();
    crash_with(c.ints, {c.drop});
    EXPECT_FALSE(D::CRASH_);
    EXPECT_FLOAT_EQ(systems->SHOW_ALERT, c.panel);
    // Levels are matched by address, so the six parts not hit must keep their start value; with
    // nullptr none matches and all seven must.
    for (float* l : {&D::ENGINE_LEVEL, &D::GEAR_LEVEL, &D::BRAKE_LEVEL, &D::LIGHTS_LEVEL, &D::DVORN_LEVEL,
                     &D::RUL_LEVEL, &D::KUZOV_LEVEL})
      EXPECT_FLOAT_EQ(*l, l == c.hit ? c.after : c.start);
    // The hit sets the timer; the panel object is checked one frame later.
    engine::step_frame();
    EXPECT_TRUE(visible("/UI/CANVAS/CAR_LEVEL_OBJ"));
  }
  // Still the state of the last case: gearbox at 0, every other part at 0.25.
  EXPECT_TRUE(blinking("GEAR_IMG"));
  EXPECT_FALSE(blinking("ENGINE_IMG"));
  EXPECT_FLOAT_EQ(at<engine::Image>("/UI/CANVAS/CAR_LEVEL_OBJ/GEAR_IMG/GEAR_IMG_LEV")->fill_amount, 0);
}

TEST_F(PartFaultsTest, ARollOnABrokenPartRollsAgainAndEndsWhenNothingIsLeft) {
  drive_ready();
  D::ENGINE_LEVEL = 0;
  // Both sevens land on the dead engine and are thrown again; the 5 then takes 0.2 off the brakes,
  // 1 - 0.2 = 0.8.
  crash_with({7, 7, 5}, {0.2f});
  EXPECT_FLOAT_EQ(D::BRAKE_LEVEL, 0.8f);
  EXPECT_EQ(systems->select_item, 5);
  EXPECT_FLOAT_EQ(systems->SHOW_ALERT, 1) << "a part stands at 0";

  // Everything broken: the roll ends at once without waiting for a 0.
  set_levels(0);
  systems->SHOW_ALERT = 0;
  engine::step_frame();
  // No drop is queued because none should be drawn: the 3 names a broken part, and the pick ends
  // as 0.
  crash_with({3}, {});
  EXPECT_EQ(systems->select_item, 0);
  EXPECT_FALSE(D::CRASH_);
}

TEST_F(PartFaultsTest, HeadlightsBreakOnTheRollOrWhenAlmostGone) {
  struct Case {
    int guard;
    float start;
    int d;
    bool broken;
  };
  // A roll of 1 breaks the glass with or without the guard; 0, 2 and 3 leave it whole unless the
  // remaining level is too low.
  const Case cases[] = {
      {0, 1, 1, true}, {0, 1, 2, false}, {0, 1, 0, false}, {1, 1, 1, true}, {1, 1, 3, false},
      {0, 0.4f, 2, true},  // 0.1 left: below 0.11 it breaks whatever the roll
  };
  drive_ready();
  for (const Case& c : cases) {
    SCOPED_TRACE("guard " + std::to_string(c.guard) + " from " + std::to_string(c.start) + " d " +
                 std::to_string(c.d));
    keys().set_int("UPG_ITEM4", c.guard);
    VTX_CarControllerV3::DESTROY_FARA = 0;
    D::LIGHTS_LEVEL = c.start;
    systems->SHOW_ALERT = 0;
    engine::step_frame();
    // The list of played clips grows over the cases, so only entries after this count belong to
    // the coming hit.
    const std::size_t sounds = engine::clips_played_at_point().size();
    crash_with({4, c.d}, {0.3f});
    EXPECT_EQ(VTX_CarControllerV3::DESTROY_FARA, c.broken ? 1 : 0) << "intact glass always reads 0";
    // Breaking glass also wipes out the level: a start of 1 ends at 0, not at 0.7.
    EXPECT_FLOAT_EQ(D::LIGHTS_LEVEL, c.broken ? 0 : c.start - 0.3f);
    const auto& played = engine::clips_played_at_point();
    const bool sound = std::any_of(played.begin() + static_cast<std::ptrdiff_t>(sounds), played.end(),
                                   [](const engine::ClipAtPoint& p) { return p.clip->name == "headlight_glass_break"; });
    EXPECT_EQ(sound, c.broken);
  }
  // Already broken: no roll for the glass.
  VTX_CarControllerV3::DESTROY_FARA = 1;
  D::LIGHTS_LEVEL = 1;
  systems->SHOW_ALERT = 0;
  engine::step_frame();
  // With the glass already gone the lights lose only the drop, 1 - 0.3 = 0.7; the fall to 0
  // belongs to the moment of breaking.
  crash_with({4, 2}, {0.3f});
  EXPECT_EQ(VTX_CarControllerV3::DESTROY_FARA, 1);
  EXPECT_FLOAT_EQ(D::LIGHTS_LEVEL, 0.7f);
}

TEST_F(PartFaultsTest, TheWearPanelShowsForItsTimeAndSwallowsCrashesMeanwhile) {
  drive_ready();
  D::ENGINE_LEVEL = 0.05f;
  D::BRAKE_LEVEL = 0.3f;
  // The static flag is a request, used up within one frame; the instance's SHOW_ALERT is the timer
  // that then runs.
  D::SHOW_ALERT_ = true;
  engine::step_frame();
  EXPECT_FALSE(D::SHOW_ALERT_);
  EXPECT_TRUE(blinking("ENGINE_IMG"));
  EXPECT_FALSE(blinking("BRAKE_IMG"));
  EXPECT_FLOAT_EQ(at<engine::Image>("/UI/CANVAS/CAR_LEVEL_OBJ/BRAKE_IMG/BRAKE_IMG_LEV")->fill_amount, 0.3f);
  engine::step_frame();
  EXPECT_TRUE(visible("/UI/CANVAS/CAR_LEVEL_OBJ"));
  const engine::Color red{1, 0, 0, 0.9f}, yellow{1, 1, 0, 0.9f}, white{1, 1, 1, 0.9f};
  EXPECT_EQ(at<engine::Image>("/UI/CANVAS/CAR_LEVEL_OBJ/ENGINE_IMG")->color, red);
  EXPECT_EQ(at<engine::Image>("/UI/CANVAS/CAR_LEVEL_OBJ/BRAKE_IMG")->color, yellow);
  EXPECT_EQ(at<engine::Image>("/UI/CANVAS/CAR_LEVEL_OBJ/GEAR_IMG")->color, white);
  // Only five of the seven levels enter the average: (0.05 + 0.3 + 1 + 1 + 1) / 5 = 0.67.
  EXPECT_NEAR(D::CAR_LEVEL, (0.05f + 0.3f + 3) / 5, 1e-6f);

  // The flag is cleared although nothing is damaged, so the hit is dropped and not kept for when
  // the panel closes.
  crash_with({1}, {0.25f});
  EXPECT_FALSE(D::CRASH_);
  EXPECT_FLOAT_EQ(D::KUZOV_LEVEL, 1) << "no damage while the panel shows";
  // The two waits bracket the panel's 4 seconds: still shown after about 3.5, gone after about
  // 4.1.
  seconds(3.5);
  EXPECT_TRUE(visible("/UI/CANVAS/CAR_LEVEL_OBJ"));
  seconds(0.6);
  EXPECT_FALSE(visible("/UI/CANVAS/CAR_LEVEL_OBJ"));
  EXPECT_FLOAT_EQ(systems->SHOW_ALERT, 0);

  // Arcade: the hit waits, harmless, until the panel is opened from its icon.
  GAME::ARCADE_MODE = 1;
  crash_with({1}, {0.25f});
  EXPECT_TRUE(D::CRASH_);
  EXPECT_FALSE(visible("/UI/CANVAS/CAR_LEVEL_OBJ"));
  // Opening the panel by hand discards the waiting hit, and the body stays at 1.
  click("/UI/CANVAS/GAME_UI/CAR_LEVEL_ANIMATE");
  EXPECT_FALSE(D::CRASH_);
  EXPECT_TRUE(visible("/UI/CANVAS/CAR_LEVEL_OBJ"));
  EXPECT_FLOAT_EQ(D::KUZOV_LEVEL, 1);
}

TEST_F(PartFaultsTest, StallsEndInEngineFailureAfterTheEighth) {
  drive_ready();
  D::ENGINE_LEVEL = 0.2f;
  car->engineRunning = true;
  // Starting at 6 saves six stalls: the loop produces the seventh, which recovers, and the eighth,
  // which does not.
  systems->ENGINE_DANGER_STATUS = 6;
  for (int stall = 7; stall <= 8; ++stall) {
    SCOPED_TRACE("stall " + std::to_string(stall));
    // With a worn engine and full gas, a roll of 1 sets off the stall on the next frame.
    engine::random_queue_int(1);
    drive_frame(0, 1);
    EXPECT_TRUE(visible("/UI/CANVAS/GAME_UI/DAMAGED_OBJ"));
    EXPECT_EQ(systems->ENGINE_DANGER_STATUS, stall);
    drive_frame(0, 1);
    EXPECT_FALSE(car->engineRunning) << "held off";
    seconds(5);
    if (stall == 7) {
      EXPECT_TRUE(car->engineRunning) << "started again after 5 s";
      EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI/DAMAGED_OBJ"));
    }
  }
  // No third stall was rolled: the count goes from 8 to 9 when the eighth one's wait runs out, and
  // the failure dialog opens in place of a restart.
  EXPECT_EQ(systems->ENGINE_DANGER_STATUS, 9);
  EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_END"));
  EXPECT_FALSE(car->engineRunning);
  click("/UI/CANVAS/ENGINE_END/OK");
  frames(5);
  EXPECT_FALSE(visible("/UI/CANVAS/ENGINE_END")) << "the dialog stays closed";
  EXPECT_FALSE(car->engineRunning);
}

TEST_F(PartFaultsTest, AStallOnAnEmptyTankEndsWithTheEngineOff) {
  drive_ready();
  D::ENGINE_LEVEL = 0.2f;
  car->engineRunning = true;
  engine::random_queue_int(1);
  drive_frame(0, 1);
  ASSERT_TRUE(visible("/UI/CANVAS/GAME_UI/DAMAGED_OBJ"));
  // Emptied in the middle of the stall, so that there is no fuel when the 5 seconds are over and
  // the engine would start again.
  GAME::BENZIN_CURRENT = 0;
  seconds(5.5);
  EXPECT_FALSE(car->engineRunning);
  EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI/DAMAGED_OBJ"));
  EXPECT_FLOAT_EQ(systems->ENGINE_r, 0) << "ready for the next stall once started again";

  // Refuelled and started again, it runs: that stall is over.
  GAME::BENZIN_CURRENT = 50;
  // drive_frame left the pedal at full gas, the state in which these tests provoke a stall;
  // released, it keeps a new one out of the check.
  car->gasInput = 0;
  car->KillOrStartEngine();
  seconds(1.5);
  ASSERT_TRUE(car->engineRunning);
  seconds(1);
  EXPECT_TRUE(car->engineRunning);
  EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI/DAMAGED_OBJ"));
  // The stall was counted once; neither the empty tank nor the restart adds to it.
  EXPECT_EQ(systems->ENGINE_DANGER_STATUS, 1);
}

// Worn steering and brakes are measured on the moving truck (truck_inputs_test.cpp).
TEST_F(PartFaultsTest, WornGearsShiftSlowlyAndJumpAboveFiveKmh) {
  drive_ready();
  systems->GEAR_SHIFT = 0.3f;
  D::GEAR_LEVEL = 0.05f;
  // The order matters, as all three are drawn from one queue within a single frame: the delay,
  // whether a gear jumps, and the gear it jumps to.
  engine::random_queue_int(2);  // shift delay
  engine::random_queue_int(1);  // a gear jump
  engine::random_queue_int(3);  // to third
  drive_frame(36);
  EXPECT_FLOAT_EQ(car->gearShiftingDelay, 2);
  EXPECT_EQ(car->currentGear, 3);
  // Below 5 km/h nothing is queued, and the delay returns to GEAR_SHIFT although the gearbox is
  // still at 0.05.
  drive_frame(4);
  EXPECT_FLOAT_EQ(car->gearShiftingDelay, 0.3f) << "the healthy delay when slow";
}

}  // namespace
}  // namespace kovr
