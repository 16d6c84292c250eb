// The truck's driving loop in "CARRER": fuel and fatigue by skill, warnings, odometer, cruise control, dialogs, micro-sleep and the fatigue pulse.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cargo_career/cargo_mode.h"
#include "core/game.h"
#include "core/report_achievement.h"
#include "core/time_scales.h"
#include "platform/audio.h"
#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/barrier_control.h"
#include "services_garage/benzin_service.h"
#include "services_garage/sleep_service.h"
#include "story_police_events/dps_service_.h"
#include "tests/support/game_fixture.h"
#include "truck_world/damage_system.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

engine::StoredSettings& keys() { return engine::stored_settings(); }

// The truck's slow work runs on frames whose number is a multiple of this. It has to match the
// period in the truck's own code, or the steps and paces worked out below no longer line up with
// the real runs.
constexpr int kPeriodic = 50;

// Drives the truck's per-frame and periodic logic under controlled conditions. drive_ready() loads
// the scene and must come first, because it sets car and systems; engine_on_standing() then pins
// the inputs so that fuel and fatigue can be measured without motion. Tests of accumulators step
// to a periodic frame, overwrite the accumulator and step to the next one, so that exactly one
// known run is added.
class TruckSystemsTest : public GameFixture {
 protected:
  // The truck at home with the fade cleared, a rested driver and a full tank.
  void drive_ready() {
    keys().set_int("ZADANIE_0", 1);
    keys().set_int("START_POSITION", 1);
    // With the wear levels at 1 no part starts out broken; a lights level of 0, for instance,
    // would disable the headlights from the start.
    for (const char* k : {"ENGINE_LEVEL_", "GEAR_LEVEL_", "BRAKE_LEVEL_", "LIGHTS_LEVEL_", "DVORN_LEVEL_",
                          "RUL_LEVEL_", "KUZOV_LEVEL_"})
      keys().set_float(k, 1.0f);
    ASSERT_TRUE(session().load("CARRER").ok);
    hold_story_calls();
    engine::GameObject* truck = engine::find_any("/KOVR_MAIN");
    ASSERT_NE(truck, nullptr);
    car = truck->get_component<VTX_CarControllerV3>();
    systems = truck->get_component<DAMAGE_SYSTEM>();
    ASSERT_TRUE(car && systems);
    seconds(1.5);
    // These are written after the load and the wait, because loading sets the fuel from the stored
    // settings and would overwrite an earlier value.
    GAME::SLEEP = 1;
    GAME::BENZIN_CURRENT = 175;
    GAME::ARCADE_MODE = 0;
  }
  // The engine running with the throttle pinned by the test and no drive at the wheels.
  void engine_on_standing(float gas) {
    // With canControl off the controller takes no input, so the gas, brake and steering values a
    // test writes stay in place. Zero torque lets full throttle burn fuel while the truck stands.
    car->canControl = false;
    car->engineTorque = 0;
    car->engineRunning = true;
    systems->ENGINE_RUN->set_active(false);  // as after a start: the ignition panel is away
    car->gasInput = gas;
    car->brakeInput = 0;
  }
  // Steps to just after the next periodic frame.
  void to_periodic_frame() {
    // The body runs before the test, so a call made on a periodic frame still moves on to the next
    // one, a full 50 frames later.
    do engine::step_frame();
    while (engine::frame_count() % kPeriodic != 0);
  }
  void periodic_runs(int runs) {
    for (int i = 0; i < runs; ++i) to_periodic_frame();
  }
  // Runs of the periodic block an accumulator needs to pass 1, adding `per_run` each run.
  static int runs_to_pass_one(float per_run) {
    // Repeats the additions in float, so rounding matches a real accumulator. The sum has to
    // exceed 1, not just reach it: steps of 0.25 stand at exactly 1 after four runs and pass on
    // the fifth. The cap ends the loop when per_run is 0.
    float acc = 0;
    int n = 0;
    while (acc <= 1 && n < 100000) acc += per_run, ++n;
    return n;
  }

  VTX_CarControllerV3* car = nullptr;
  DAMAGE_SYSTEM* systems = nullptr;
};

TEST_F(TruckSystemsTest, FuelAndAlertnessFallBySkillOverMinutesOfFullThrottle) {
  struct Case {
    int eco;
    bool additive;
    int stamina;
    float fuel_factor;     // litres per second of full throttle, times 50
    float stamina_factor;  // fatigue per second, times 50
  };
  // The additive takes the fuel factor one step down the row 7, 6, 5, 4, 3, 2, 1, 1 / 1.5, and one
  // economy level takes it two steps down. The stamina levels 0 to 3 give 2, 1.5, 1 and 0.75.
  const Case cases[] = {
      {0, false, 0, 7, 2},        {0, true, 1, 6, 1.5f}, {1, false, 2, 5, 1}, {1, true, 3, 4, 0.75f},
      {2, false, 0, 3, 2},        {2, true, 0, 2, 2},    {3, false, 2, 1, 1}, {3, true, 3, 1 / 1.5f, 0.75f},
      {4, false, 4, 0, 0},  // skills outside 0..3 count nothing
  };
  drive_ready();
  engine_on_standing(1);
  constexpr int kRuns = 420;  // about six minutes of play
  for (const Case& c : cases) {
    SCOPED_TRACE("eco " + std::to_string(c.eco) + (c.additive ? " with additive" : "") + ", stamina " +
                 std::to_string(c.stamina));
    EXPECT_FLOAT_EQ(fuel_factor(c.eco, c.additive), c.fuel_factor);
    EXPECT_FLOAT_EQ(stamina_factor(c.stamina), c.stamina_factor);
    GAME::PLAYER_XP_ECO = c.eco;
    GAME::PLAYER_XP_STAMINA = c.stamina;
    DAMAGE_SYSTEM::PRISADKA_ = c.additive ? 1 : 0;
    GAME::BENZIN_CURRENT = 175;
    GAME::SLEEP = 1;
    // Zeroing the accumulators just after a periodic run means that the next kRuns runs are the
    // only ones they collect, starting from 0.
    to_periodic_frame();
    systems->benzin_float = 0;
    systems->sleep_float = 0;
    periodic_runs(kRuns);
    const float dt = engine::delta_time();
    // Whole division fits because an accumulator starts again from 0 after passing 1 and drops the
    // excess, so a unit costs the same number of runs whenever it is counted. A part-filled
    // accumulator at the end counts for nothing.
    const int litres = c.fuel_factor > 0 ? kRuns / runs_to_pass_one(dt * c.fuel_factor) : 0;
    const int drops = c.stamina_factor > 0 ? kRuns / runs_to_pass_one(dt * c.stamina_factor) : 0;
    EXPECT_EQ(GAME::BENZIN_CURRENT, 175 - litres);
    EXPECT_NEAR(GAME::SLEEP, 1 - 0.015f * static_cast<float>(drops), 1e-4f);
    if (litres > 0) {
      EXPECT_EQ(at<engine::Text>("/UI/CANVAS/GAME_UI/BENZIN_TXT")->text, std::to_string(175 - litres) + " л");
    }
  }
  // The stated pace: a litre per 1 / 0.14 s of full throttle at economy 0, -0.015 alertness per 25 s at stamina 0.
  const float periodic_seconds = kPeriodic * engine::delta_time();
  // A run adds delta_time times the factor once in 50 frames, so the rate per second is factor /
  // 50 whatever the frame length: 7 / 50 is 0.14 litres, and 2 / 50 is 0.04, which takes 25 s to
  // reach 1. The margins cover rounding up to whole runs.
  EXPECT_NEAR(runs_to_pass_one(engine::delta_time() * 7) * periodic_seconds, 1 / 0.14, 0.5);
  EXPECT_NEAR(runs_to_pass_one(engine::delta_time() * 2) * periodic_seconds, 25, 1);
}

TEST_F(TruckSystemsTest, WorkingTheWheelTiresTheDriverWhicheverWayItTurns) {
  drive_ready();
  engine_on_standing(1);
  // Stamina 2 has the factor 1, so with the wheel straight a run adds plain delta_time, the
  // baseline for the two turned cases.
  GAME::PLAYER_XP_STAMINA = 2;
  float gained[3] = {};
  const float steers[3] = {-1, 0, 1};
  for (int i = 0; i < 3; ++i) {
    car->steerInput = steers[i];
    to_periodic_frame();
    // The first periodic run still adds to whatever was there before; clearing the accumulator
    // after it leaves exactly one run to measure.
    systems->sleep_float = 0;
    to_periodic_frame();
    gained[i] = systems->sleep_float;
  }
  const float wheel_work = 1.0f / 625;
  EXPECT_NEAR(gained[1], engine::delta_time() * 1, 1e-6f);
  EXPECT_NEAR(gained[0], gained[1] + wheel_work, 1e-6f) << "turning left tires as much as turning right";
  EXPECT_NEAR(gained[2], gained[1] + wheel_work, 1e-6f);
}

TEST_F(TruckSystemsTest, ArcadeModeKeepsTheTankAndAlertnessButTheOdometerCounts) {
  drive_ready();
  GAME::ARCADE_MODE = 1;
  systems->UPDATE_BENZIN_UI();
  ASSERT_EQ(GAME::BENZIN_CURRENT, 175);
  GAME::SLEEP = 0.5f;
  // engine_on_standing() sets the torque to 0, so the original value is kept here to let the truck
  // really drive for the odometer part.
  const float torque = car->engineTorque;
  engine_on_standing(1);
  seconds(120);
  EXPECT_EQ(GAME::BENZIN_CURRENT, 175);
  EXPECT_FLOAT_EQ(GAME::SLEEP, 0.5f);
  EXPECT_GT(systems->sleep_float, 1) << "the accumulator keeps growing";
  car->engineTorque = torque;
  car->canControl = true;
  engine::set_driving_input(engine::DrivingInput::Gas, 1);
  seconds(3);
  const int km_before = GAME::KILOMETER_ALL;
  // Only 0.01 km is missing, and at speed / 1000 km per second two seconds at an average above 5
  // km/h cover it. The next whole kilometre is far out of reach, so exactly one is counted.
  systems->kilometr = 0.99f;
  seconds(2);
  engine::set_driving_input(engine::DrivingInput::Gas, 0);
  EXPECT_EQ(GAME::KILOMETER_ALL, km_before + 1);
}

TEST_F(TruckSystemsTest, WarningsRiseShowHideAndComeBackUnlessAtTheService) {
  struct Case {
    const char* name;
    int litres;
    float alertness;
    bool at_pump, at_rest_stop;
    const char* popup;  // nullptr: neither pop-up ever shows
    double first_s;     // game seconds to the first showing
    double again_s;     // game seconds from hiding to the next showing
  };
  // Both limits are strict: 39 litres warn and 40 do not, alertness 0.29 warns and 0.3 does not.
  // Standing at the matching service suppresses the warning even below the limit.
  const Case cases[] = {
      {"39 litres", 39, 1, false, false, "/UI/CANVAS/BENZ_UI", 25, 325},
      {"40 litres", 40, 1, false, false, nullptr, 0, 0},
      {"39 litres at the pump", 39, 1, true, false, nullptr, 0, 0},
      {"alertness 0.29", 175, 0.29f, false, false, "/UI/CANVAS/SLEEP_UI", 25, 360},
      {"alertness 0.3", 175, 0.3f, false, false, nullptr, 0, 0},
      {"alertness 0.29 at the rest stop", 175, 0.29f, false, true, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh load for each case keeps warning timers from the previous case out of the measured
    // times.
    drive_ready();
    engine_on_standing(0);
    GAME::PLAYER_XP_STAMINA = 9;  // alertness stays where the case puts it
    GAME::BENZIN_CURRENT = c.litres;
    GAME::SLEEP = c.alertness;
    BENZIN_SERVICE::V_ZAPRAVKE = c.at_pump ? 1 : 0;
    SLEEP_SERVICE::V_STOYANKE = c.at_rest_stop ? 1 : 0;
    std::vector<std::pair<bool, double>> changes;  // shown/hidden and when
    bool fuel_seen = false, sleep_seen = false;
    const double start = engine::time();
    bool was = false;
    for (int run = 0; run < 900; ++run) {
      to_periodic_frame();
      fuel_seen |= visible("/UI/CANVAS/BENZ_UI");
      sleep_seen |= visible("/UI/CANVAS/SLEEP_UI");
      const bool now = c.popup && visible(c.popup);
      // Only changes are recorded, and the state starts as hidden, so the entries alternate:
      // shown, hidden, shown again. That is why three are needed below. Visibility is sampled on
      // periodic frames, so the times are accurate to about one run.
      if (now != was) changes.emplace_back(now, engine::time() - start);
      was = now;
    }
    if (!c.popup) {
      EXPECT_FALSE(fuel_seen);
      EXPECT_FALSE(sleep_seen);
      continue;
    }
    ASSERT_GE(changes.size(), 3u);
    EXPECT_TRUE(changes[0].first);
    EXPECT_NEAR(changes[0].second, c.first_s, 2.5);
    EXPECT_FALSE(changes[1].first);
    EXPECT_LT(changes[1].second - changes[0].second, 8) << "hides after a few seconds";
    EXPECT_TRUE(changes[2].first);
    EXPECT_NEAR(changes[2].second - changes[1].second, c.again_s, 15);
  }
}

TEST_F(TruckSystemsTest, EmptyTankStopsTheEngineHoldsTheBrakeUntilTheDialogIsClosed) {
  drive_ready();
  engine_on_standing(1);
  GAME::BENZIN_CURRENT = 1;
  for (int run = 0; run < 40 && GAME::BENZIN_CURRENT > 0; ++run) to_periodic_frame();
  ASSERT_EQ(GAME::BENZIN_CURRENT, 0);
  EXPECT_FALSE(car->engineRunning);
  EXPECT_TRUE(visible("/UI/CANVAS/BENZ_END"));
  EXPECT_FALSE(visible("/UI/CANVAS/BENZ_UI")) << "no low-fuel warning on an empty tank";
  // The brake torque on the wheels is checked one frame after the engine stopped, so the
  // controller gets a step in which to apply it.
  engine::step_frame();
  EXPECT_GE(car->FrontLeftWheelCollider->brakeTorque, car->brake) << "the wheels held";
  periodic_runs(10);
  EXPECT_FALSE(visible("/UI/CANVAS/BENZ_UI"));
  click("/UI/CANVAS/BENZ_END/OK");
  EXPECT_FALSE(visible("/UI/CANVAS/BENZ_END"));
  // Found again only once the engine runs.
  periodic_runs(2);
  EXPECT_FALSE(visible("/UI/CANVAS/BENZ_END"));
  // The tank is still empty. Setting the flag by hand is enough for the next periodic run to find
  // that out again, stop the engine and reopen the dialog.
  car->engineRunning = true;
  to_periodic_frame();
  EXPECT_FALSE(car->engineRunning);
  EXPECT_TRUE(visible("/UI/CANVAS/BENZ_END"));
}

TEST_F(TruckSystemsTest, OdometerCountsKmWithExperienceOutsideJobsAndWrapsAtTenThousand) {
  struct Case {
    const char* name;
    int cargo_mode, km_xp, km_all;
    int km_after, km_xp_after, probeg_after;
    float xp_gain;
    const char* shown;
  };
  // Outside a job a kilometre raises km_xp, and the 20th (19 + 1) resets it to 0 and pays 0.1
  // experience. During a cargo job km_xp stands still at 19 and PROBEG counts instead. 9999 + 1
  // wraps the total to 0.
  const Case cases[] = {
      {"an ordinary km", 0, 5, 120, 121, 6, 0, 0, "00121"},
      {"the 20th km", 0, 19, 120, 121, 0, 0, 0.1f, "00121"},
      {"a km of a cargo job", 1, 19, 120, 121, 19, 1, 0, "00121"},
      {"9999 km", 0, 0, 9999, 0, 1, 0, 0, "00000"},
  };
  drive_ready();
  engine::set_driving_input(engine::DrivingInput::Gas, 1);
  car->StartEngine();
  seconds(3);
  ASSERT_GT(car->speed, 5);
  engine::set_driving_input(engine::DrivingInput::Gas, 0.3f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GAME::CARGO_MODE = c.cargo_mode;
    CARGO_MODE::CARGO_PERCENT = 100;  // a job under way, not one failing
    GAME::KILOMETER_ALL = c.km_all;
    GAME::PLAYER_XP = 0.3f;
    CARGO_MODE::PROBEG = 0;
    systems->km_xp = c.km_xp;
    to_periodic_frame();
    // Set just after a periodic run, 0.9999 leaves so little to go that the single run below
    // completes the kilometre. The accumulator then has to read exactly 0, so the excess is not
    // carried over.
    systems->kilometr = 0.9999f;
    to_periodic_frame();
    EXPECT_EQ(GAME::KILOMETER_ALL, c.km_after);
    EXPECT_FLOAT_EQ(systems->kilometr, 0);
    EXPECT_EQ(systems->km_xp, c.km_xp_after);
    EXPECT_EQ(CARGO_MODE::PROBEG, c.probeg_after);
    EXPECT_FLOAT_EQ(GAME::PLAYER_XP, 0.3f + c.xp_gain);
    EXPECT_EQ(visible("/UI/CANVAS/XP_FREE_UP"), c.xp_gain > 0);
    EXPECT_EQ(at<engine::Text>("/UI/CANVAS/GAME_UI/KILOMETERS")->text, c.shown);
    seconds(3.5);
    EXPECT_FALSE(visible("/UI/CANVAS/XP_FREE_UP")) << "the bonus pop-up goes by itself";
  }
  // The pace: speed / 1000 odometer km per second of play.
  GAME::CARGO_MODE = 0;
  to_periodic_frame();
  systems->kilometr = 0;
  to_periodic_frame();
  ASSERT_GT(car->speed, 5);
  // Speed / 1000 km per second, added once per 50 frames, makes 50 * delta_time * speed / 1000 a
  // run, which is delta_time * speed / 20.
  EXPECT_NEAR(systems->kilometr, engine::delta_time() * car->speed / 20, 1e-5f);
  engine::set_driving_input(engine::DrivingInput::Gas, 0);
}

TEST_F(TruckSystemsTest, CruiseControlHoldsThrottleUpToTheSetSpeedAndBrakingEndsIt) {
  drive_ready();
  car->StartEngine();
  seconds(1.5);
  ASSERT_TRUE(car->engineRunning);
  // Braking ends cruise control, so the click has to wait until the brake input is back to 0. The
  // count keeps a brake that never lets go from hanging the test.
  for (int i = 0; i < 120 && car->brakeInput > 0; ++i) engine::step_frame();  // the parked brake lets go
  // This is set after the load, because loading fills CC_SPEED from its stored key.
  DAMAGE_SYSTEM::CC_SPEED = 30;
  auto* cc = at<engine::Image>("/UI/CANVAS/GAME_UI/UI_CANVAS2/CC");
  ASSERT_NE(cc, nullptr);
  engine::GameObject* canvas = engine::find_any("/UI/CANVAS/GAME_UI/UI_CANVAS2");
  canvas->set_active(true);  // the driving controls, as after the engine start
  EXPECT_EQ(cc->color, (engine::Color{0.8f, 0.8f, 0.8f, 1}));
  click("/UI/CANVAS/GAME_UI/UI_CANVAS2/CC");
  ASSERT_TRUE(DAMAGE_SYSTEM::CC_ENABLE);
  EXPECT_EQ(cc->color, (engine::Color{0.2f, 0.7f, 0.2f, 1}));
  // The test gives no gas here, so the truck gains speed through cruise control alone; after 2400
  // frames the loop gives up and the assertion below reports it.
  for (int i = 0; car->speed < 30 && i < 60 * 40; ++i) engine::step_frame();
  ASSERT_GE(car->speed, 30) << "the truck reaches the set speed on its own";
  EXPECT_TRUE(DAMAGE_SYSTEM::CC_ENABLE);
  engine::set_driving_input(engine::DrivingInput::Brake, 1);
  frames(2);
  engine::set_driving_input(engine::DrivingInput::Brake, 0);
  EXPECT_FALSE(DAMAGE_SYSTEM::CC_ENABLE);
  EXPECT_EQ(cc->color, (engine::Color{0.8f, 0.8f, 0.8f, 1}));
  for (int i = 0; i < 120 && car->brakeInput > 0; ++i) engine::step_frame();
  click("/UI/CANVAS/GAME_UI/UI_CANVAS2/CC");
  EXPECT_TRUE(DAMAGE_SYSTEM::CC_ENABLE);
  click("/UI/CANVAS/GAME_UI/UI_CANVAS2/CC");
  EXPECT_FALSE(DAMAGE_SYSTEM::CC_ENABLE);
}

TEST_F(TruckSystemsTest, OverturnDialogReportsEveryFrameUntilAcknowledged) {
  drive_ready();
  engine_on_standing(0);
  const std::string id(achievement_id(AchievementRole::TruckOverturned));
  // An achievement the service has no record of counts as 0 reports, so the check before the
  // overturn works without one.
  auto reports = [&] {
    auto a = engine::game_services::achievement(id);
    return a ? a->reports : 0;
  };
  frames(3);
  EXPECT_EQ(reports(), 0);
  EXPECT_FALSE(visible("/UI/CANVAS/TURN_END"));
  // State 1 opens the dialog and reports on each frame, and OK moves it to 2. In state 2 the
  // report count must stop growing, which the last five frames check.
  DAMAGE_SYSTEM::TURNTRUCK = 1;
  frames(5);
  EXPECT_TRUE(visible("/UI/CANVAS/TURN_END"));
  EXPECT_EQ(reports(), 5) << "not signed in: every frame's report goes out";
  click("/UI/CANVAS/TURN_END/OK");
  EXPECT_EQ(DAMAGE_SYSTEM::TURNTRUCK, 2);
  EXPECT_FALSE(visible("/UI/CANVAS/TURN_END"));
  EXPECT_FALSE(car->engineRunning);
  const int after = reports();
  frames(5);
  EXPECT_EQ(reports(), after);
}

TEST_F(TruckSystemsTest, RescueDialogKeepsTheEngineOffAndShowsTheCondition) {
  drive_ready();
  engine_on_standing(0);
  require("/UI/CANVAS/_911_UI").set_active(true);
  // The other three parts counted in the condition are still at 1 from drive_ready(), so it is
  // (0.5 + 0 + 1 + 1 + 1) / 5 = 0.7.
  DAMAGE_SYSTEM::ENGINE_LEVEL = 0.5f;
  DAMAGE_SYSTEM::KUZOV_LEVEL = 0.0f;
  engine::step_frame();
  EXPECT_FALSE(car->engineRunning);
  EXPECT_FLOAT_EQ(DAMAGE_SYSTEM::CAR_LEVEL, 0.7f);
  EXPECT_FLOAT_EQ(at<engine::Image>("/UI/CANVAS/GAME_UI/CAR_LEVEL_ANIMATE/CAR_LEVEL_IMG")->fill_amount, 0.7f);
  // Starting is tried with the dialog open and again after closing it, with the same wait, so the
  // dialog is the only difference between the two results.
  car->StartEngine();
  seconds(2);
  EXPECT_FALSE(car->engineRunning);
  require("/UI/CANVAS/_911_UI").set_active(false);
  car->StartEngine();
  seconds(2);
  EXPECT_TRUE(car->engineRunning);
}

TEST_F(TruckSystemsTest, MicroSleepRollsOnlyWhenDrowsyAboveThirtyFiveAndTakesTheWheel) {
  struct Case {
    float alertness;
    int car_speed;
    bool rolls;
  };
  // Both conditions are strict: alertness 0.1 does not roll even at 60, and speed 35 does not roll
  // where 36 does.
  const Case cases[] = {{0.05f, 36, true}, {0.05f, 35, false}, {0.1f, 60, false}, {0.05f, 120, true}};
  drive_ready();
  engine_on_standing(0);
  for (const Case& c : cases) {
    SCOPED_TRACE("alertness " + std::to_string(c.alertness) + " at " + std::to_string(c.car_speed));
    GAME::SLEEP = c.alertness;
    VTX_CarControllerV3::CAR_SPEED = c.car_speed;
    // A roll lands in 0 to 3699, so -1 can only survive if no roll was made in this frame.
    systems->ds_rnd = -1;
    engine::step_frame();
    if (c.rolls) {
      EXPECT_GE(systems->ds_rnd, 0);
      EXPECT_LT(systems->ds_rnd, 3700);
    } else {
      EXPECT_EQ(systems->ds_rnd, -1);
    }
    EXPECT_FALSE(systems->DEEP_SLEEP && !c.rolls);
  }
  GAME::SLEEP = 0.05f;
  VTX_CarControllerV3::CAR_SPEED = 50;
  // The list of played clips also holds earlier sounds, so its length is noted here and only later
  // entries are searched for the micro-sleep sound.
  const std::size_t sounds_before = engine::clips_played_at_point().size();
  // At 1 chance in 3700 a frame, 60000 frames without a micro-sleep have a probability of about
  // e^-16, less than one in a million.
  int waited = 0;
  while (!systems->DEEP_SLEEP && waited < 60000) engine::step_frame(), ++waited;
  ASSERT_TRUE(systems->DEEP_SLEEP) << "1 chance in 3700 a frame";
  EXPECT_TRUE(systems->ds_timer >= 3.9f && systems->ds_timer <= 5);
  EXPECT_TRUE(systems->ds_turn >= -3 && systems->ds_turn <= 2);
  EXPECT_TRUE(visible("/UI/CANVAS/SLEEP_SPR3"));
  EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI/UI_PLAYER"));
  EXPECT_FALSE(at<engine::Image>("/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button")->enabled());
  bool heard = false;
  const auto& played = engine::clips_played_at_point();
  for (std::size_t i = sounds_before; i < played.size(); ++i) heard |= played[i].clip->name == "micro_sleep";
  EXPECT_TRUE(heard);
  // The timer starts at 5 seconds at most, so this wait outlasts the longest micro-sleep.
  seconds(5.5);
  EXPECT_FALSE(systems->DEEP_SLEEP);
  EXPECT_FLOAT_EQ(systems->ds_timer, 0);
  EXPECT_FALSE(visible("/UI/CANVAS/SLEEP_SPR3"));
  EXPECT_TRUE(visible("/UI/CANVAS/GAME_UI/UI_PLAYER"));
  EXPECT_TRUE(at<engine::Image>("/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button")->enabled());
}

TEST_F(TruckSystemsTest, FatiguePulseDimsBelowAQuarterAndPausesUnderPanels) {
  struct Case {
    float alertness;
    bool pulses;
    float alpha_min, alpha_max;
  };
  // The pulse needs alertness below 0.25, so 0.25 itself shows nothing. At 0.2 the overlay peaks
  // at 0.5 to 0.6 opacity, at 0.1 at 0.8 to 1.
  const Case cases[] = {{0.3f, false, 0, 0}, {0.25f, false, 0, 0}, {0.2f, true, 0.5f, 0.6f}, {0.1f, true, 0.8f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("alertness " + std::to_string(c.alertness));
    drive_ready();
    GAME::SLEEP = c.alertness;
    GAME::PLAYER_XP_STAMINA = 9;
    const double start = engine::time();
    std::optional<double> shown_at, hidden_at, again_at;
    float peak = 0;
    // The loop runs on game time, which a pause could freeze, so the step count bounds it as well.
    // 120 seconds are enough for a second pulse: the first comes at 3 and the next at most 104
    // later.
    for (int steps = 0; engine::time() - start < 120; ++steps) {
      ASSERT_LT(steps, 120 * 60) << "game time stopped";
      engine::step_frame();
      const bool on = visible("/UI/CANVAS/SLEEP_OBJ");
      if (on && !shown_at) shown_at = engine::time() - start;
      // The colour is sampled only during the first showing, so peak belongs to a single pulse.
      // Red, green and blue have to stay at 1, because only the opacity may change.
      if (on && shown_at && !hidden_at) {
        const engine::Color colour = at<engine::Image>("/UI/CANVAS/SLEEP_OBJ/SLEEP_SPR")->color;
        EXPECT_EQ(colour.r + colour.g + colour.b, 3) << "white";
        peak = std::max(peak, colour.a);
      }
      if (!on && shown_at && !hidden_at) hidden_at = engine::time() - start;
      if (on && hidden_at && !again_at) again_at = engine::time() - start;
    }
    if (!c.pulses) {
      EXPECT_FALSE(shown_at.has_value());
      continue;
    }
    ASSERT_TRUE(shown_at && hidden_at && again_at);
    EXPECT_NEAR(*shown_at, 3, 0.1);
    EXPECT_GE(peak, c.alpha_min - 0.03f);
    EXPECT_LE(peak, c.alpha_max + 0.03f);
    EXPECT_GE(*again_at - *shown_at, 53 - 0.5);
    EXPECT_LE(*again_at - *shown_at, 104);
    // A modal panel ends the pulse at once.
    GAME::BLUR_UI = true;
    engine::step_frame();
    EXPECT_FALSE(visible("/UI/CANVAS/SLEEP_OBJ"));
    EXPECT_FLOAT_EQ(systems->sleep_, 0);
    GAME::BLUR_UI = false;
  }
}

TEST_F(TruckSystemsTest, BarrierHintShowsWhileIdlingAndAGoClearsTheRequest) {
  struct Case {
    const char* name;
    float gas;
    float wanted;
    bool blur;
    bool shown;
    int barrier_after;
  };
  // Gas hides the hint and also clears the request to 0. A police search or an open panel only
  // hides the hint, and the request stays at 1.
  const Case cases[] = {
      {"idling", 0, 0, false, true, 1},
      {"pulling away", 0.5f, 0, false, false, 0},
      {"wanted by the police", 0, 0.5f, false, false, 1},
      {"a panel open", 0, 0, true, false, 1},
  };
  drive_ready();
  engine_on_standing(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The request is raised again for each case, since pulling away clears it and the following
    // cases would otherwise start without one.
    BARRIER_CONTROL::BARRIER_ = 1;
    car->gasInput = c.gas;
    DPS_SERVICE_::DPS_SEARCH_TIME = c.wanted;
    GAME::BLUR_UI = c.blur;
    engine::set_time_scale(kDrivingTimeScale);
    to_periodic_frame();
    EXPECT_EQ(visible("/UI/CANVAS/BARRIER_MSG"), c.shown);
    EXPECT_EQ(BARRIER_CONTROL::BARRIER_, c.barrier_after);
  }
}

TEST_F(TruckSystemsTest, GamepadThrottleReachesTheWheelsOnPeriodicFramesWhileTheEngineRuns) {
  drive_ready();
  engine_on_standing(0);  // the controller itself takes no input
  // engine_on_standing() set the torque to 0, so it gets a value again; with none, the stick's
  // throttle could not show up at the wheels.
  car->engineTorque = 6000;
  car->brake = 0;
  GAME::JOYSTICK_ENABLE = 1;
  engine::set_axis("GAS_JOYSTICK", 0.6f);
  auto drive = [&] { return std::fabs(car->RearLeftWheelCollider->motorTorque); };
  to_periodic_frame();
  EXPECT_GT(drive(), 0) << "the stick's throttle on a periodic frame";
  engine::step_frame();
  EXPECT_EQ(drive(), 0) << "only on periodic frames";
  engine::set_axis("GAS_JOYSTICK", -0.5f);
  to_periodic_frame();
  EXPECT_EQ(drive(), 0) << "a pulled-back stick is no throttle";
  // The stick goes back to the 0.6 that drove the wheels before, so the missing torque is down to
  // the stopped engine.
  car->engineRunning = false;
  engine::set_axis("GAS_JOYSTICK", 0.6f);
  to_periodic_frame();
  EXPECT_EQ(drive(), 0);
  EXPECT_FALSE(visible("/KOVR_MAIN/UP_LIGHT")) << "the extra light goes off with the engine";
  // The axis value lives in the engine and not in the scene, so it is put back to 0 for whatever
  // runs next.
  engine::set_axis("GAS_JOYSTICK", 0);
}

}  // namespace
}  // namespace kovr
