// The story scheduler in the driving scene: the choice of the next task, the call timer, the fitness check,
// the preparation screen, completion, cancel, the stadium news and the snow map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cargo_career/cargo_mode.h"
#include "cargo_career/passenger_service.h"
#include "challenge_modes/racing_comtrol.h"
#include "challenge_modes/racing_track_control.h"
#include "core/game.h"
#include "core/time_scales.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "services_garage/cto_service.h"
#include "story_police_events/dps_patrul.h"
#include "tests/story_fixture.h"
#include "truck_world/damage_system.h"
#include "truck_world/map_changer.h"

namespace kovr {
namespace {

// The tests work the scheduler through shared static state: the ZADANIE_n keys, the flags in
// MISSION_MANAGER and GAME, and the timer, which they set by hand. drive_in(n) opens the scene
// with the first n tasks done, so task n is next. The scheduler's tick falls on each hundredth
// frame, and through_tick() runs up to and over it. Hence the usual order: drive in, set flags and
// timer, pass a tick, then read the screen and the flags.
class StorySchedulerTest : public StoryFixture {};

TEST_F(StorySchedulerTest, StoredKeysChooseTheTaskAndItsTimerStart) {
  struct Case {
    std::vector<int> done;  // keys written 1, or the value given after a minus
    int z1 = -1;            // "ZADANIE_1" written with this value when not -1
    // The task and timer on_start must leave. Tasks count from 0, so "upto(3)", with tasks 0 to 2
    // done, expects task 3.
    int task;
    float timer;
  };
  // Gives the keys 0 to n - 1: upto(3) is {0, 1, 2}.
  auto upto = [](int n) {
    std::vector<int> v;
    for (int k = 0; k < n; ++k) v.push_back(k);
    return v;
  };
  // The lowest open task wins over later ones already done: with 0, 1, 2, 4 and 5 done the choice
  // is 3, not 6.
  const Case cases[] = {
      {{}, -1, 0, 9.9f},
      {{0}, -1, 1, -4},
      {{0, 1}, -1, 2, -10},
      {{0}, 2, 3, -15},  // any other value of the second task's key passes on past the third
      {upto(3), -1, 3, -15},
      {upto(8), -1, 8, -20},
      {upto(14), -1, 14, -25},
      {upto(28), -1, 28, -25},
      {upto(30), -1, 30, -25},
      {{0, 1, 2, 4, 5}, -1, 3, -15},
  };
  drive_in(0);
  auto& keys = engine::stored_settings();
  for (const Case& c : cases) {
    SCOPED_TRACE("task " + std::to_string(c.task));
    // All 31 keys are zeroed first, because the cases share one scene and a key left at 1 by the
    // case before would shift the choice.
    for (int k = 0; k < 31; ++k) keys.set_int("ZADANIE_" + std::to_string(k), 0);
    for (int k : c.done) keys.set_int("ZADANIE_" + std::to_string(k), 1);
    // Written after the loop over done, so this value is the one that stands. 2 is neither open
    // (0) nor done (1).
    if (c.z1 >= 0) keys.set_int("ZADANIE_1", c.z1);
    manager().on_start();
    EXPECT_EQ(MISSION_MANAGER::CURRENT_ZADANIE, c.task);
    EXPECT_FLOAT_EQ(manager().ZADANINE_TIMER, c.timer);
    // The literal pins the number itself; this line ties on_start to call_timer_start, so the two
    // cannot drift apart unseen.
    EXPECT_FLOAT_EQ(manager().ZADANINE_TIMER, call_timer_start(c.task));
  }
  // All done: the choice and the timer stay as they were.
  for (int k = 0; k < 31; ++k) keys.set_int("ZADANIE_" + std::to_string(k), 1);
  // 3 is no task's start value in the table, so a timer written again would show. The task number
  // 3 expected below is what the last case left.
  manager().ZADANINE_TIMER = 3;
  manager().on_start();
  EXPECT_EQ(MISSION_MANAGER::CURRENT_ZADANIE, 3);
  EXPECT_FLOAT_EQ(manager().ZADANINE_TIMER, 3);
}

// Tasks 18 and 25 must zero the photo count and leave the cars alone, task 19 the other way round.
// Both counters start at 9, so each check also shows that the counter of the other kind was not
// touched.
TEST_F(StorySchedulerTest, ChoosingAPhotoOrSmashingTaskResetsItsCounter) {
  drive_in(0);
  auto& keys = engine::stored_settings();
  for (int task : {18, 19, 25}) {
    SCOPED_TRACE(task);
    for (int k = 0; k < 31; ++k) keys.set_int("ZADANIE_" + std::to_string(k), k < task ? 1 : 0);
    MISSION_CONTROL::PHOTO_CEHCKPOINTS = 9;
    MISSION_CONTROL::DESTROYED_CARS = 9;
    manager().on_start();
    EXPECT_EQ(MISSION_CONTROL::PHOTO_CEHCKPOINTS, task == 19 ? 9 : 0);
    EXPECT_EQ(MISSION_CONTROL::DESTROYED_CARS, task == 19 ? 0 : 9);
  }
  // A stale photo count no longer carries the task past its call.
  MISSION_CONTROL::PHOTO_CEHCKPOINTS = 0;
  // Six photos would push this task on from any step, so three quiet frames at step 0 show that no
  // count is pushing it.
  MISSION_CONTROL& c = ring(25);
  frames(3);
  EXPECT_EQ(c.EP_, 0);
  EXPECT_TRUE(visible(panel(25, 0)));
}

TEST_F(StorySchedulerTest, TheTimerGrowsOnlyOnHundredthFramesWhileNothingHoldsIt) {
  drive_in(1);
  struct Hold {
    const char* what;
    // Lambdas without captures turn into plain function pointers, so a hold can reach only static
    // state. set(false) must undo what set(true) did, or the hold leaks into the next row.
    void (*set)(bool on);
  };
  const Hold holds[] = {
      {"nothing", [](bool) {}},
      {"cargo job", [](bool on) { GAME::CARGO_MODE = on ? 1 : 0; }},
      {"paused", [](bool on) { engine::set_time_scale(on ? kPausedTimeScale : kDrivingTimeScale); }},
      {"modal panel", [](bool on) { GAME::BLUR_UI = on; }},
      {"chase", [](bool on) { DPS_PATRUL::CHASE = on; }},
      {"task running", [](bool on) { MISSION_MANAGER::IN_MISSION = on; }},
      {"passenger", [](bool on) { PASSENGER_SERVICE::PASSENGER_PICKUP = on; }},
      {"stadium race", [](bool on) { RACING_TRACK_CONTROL::START_NOW = on; }},
  };
  for (const Hold& h : holds) {
    SCOPED_TRACE(h.what);
    // Lines the frame count up with a tick, so that the next 99 frames hold none and the hundredth
    // is one.
    through_tick();
    manager().ZADANINE_TIMER = 0;
    h.set(true);
    frames(99);
    EXPECT_FLOAT_EQ(manager().ZADANINE_TIMER, 0) << "between ticks";
    frames(1);
    // Read before the hold is lifted, so the value belongs to the held tick alone. A free tick
    // adds six scaled frame intervals, although a hundred frames have gone by.
    const float gained = manager().ZADANINE_TIMER;
    h.set(false);
    if (std::string(h.what) == "nothing")
      EXPECT_FLOAT_EQ(gained, 6 * engine::frame_interval() * kDrivingTimeScale);
    else
      EXPECT_FLOAT_EQ(gained, 0);
  }
}

// Each case drives in afresh with a due timer. The first task must ring even with an unfit truck,
// while a later one gives way to the preparation screen.
TEST_F(StorySchedulerTest, ADueCallChecksFuelAndWear) {
  struct Case {
    int done;  // tasks already done
    int fuel;
    // A higher value means a better truck: 0.5 passes and 0.49 does not. The 0.9 row fails on its
    // 99 litres alone.
    float wear;
    bool rings;
    bool preparation;
  };
  const Case cases[] = {
      {1, 100, 0.5f, true, false},   // exactly enough
      {1, 99, 0.9f, false, true},
      {1, 150, 0.49f, false, true},
      {0, 150, 0.3f, true, true},  // the first task rings whatever the truck, with the screen over it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.done) + " done, " + std::to_string(c.fuel) + " L, wear " + std::to_string(c.wear));
    drive_in(c.done);
    manager().ZADANINE_TIMER = 10;
    GAME::BENZIN_CURRENT = c.fuel;
    while (engine::frame_count() % 100 != 99) frames(1);
    // Set one frame before the tick, so the level checked is the case's own, whatever the frames
    // before did to it.
    DAMAGE_SYSTEM::CAR_LEVEL = c.wear;
    // The loop stopped at a count ending in 99, so this single frame is the tick.
    frames(1);
    EXPECT_EQ(visible(task_path(c.done)), c.rings);
    EXPECT_EQ(MISSION_MANAGER::IN_MISSION, c.rings);
    EXPECT_EQ(visible("/UI/CANVAS/podgotovka_UI"), c.preparation);
    // The timer is put far below due, so the call is not raised again on the next ticks while the
    // screen waits.
    if (c.preparation) {
      EXPECT_FLOAT_EQ(manager().ZADANINE_TIMER, -99);
    }
    // The note of a new call comes with every task after the first.
    EXPECT_EQ(visible("/UI/CANVAS/BUSY"), c.rings && c.done > 0);
    if (c.rings) {
      EXPECT_TRUE(visible(panel(c.done, 0)));
    }
  }
}

// The blocks are lifted one at a time, so each failed start has a single cause: first the levels,
// then the repair station, then the snow map.
TEST_F(StorySchedulerTest, ThePreparationScreenStartsTheTaskOnceTheTruckIsFitAndFree) {
  drive_in(1);
  through_tick();
  GAME::BENZIN_CURRENT = 50;
  manager().ZADANINE_TIMER = 10.5f;
  through_tick();
  ASSERT_TRUE(visible("/UI/CANVAS/podgotovka_UI"));
  frames(1);
  // The bar is full at 175 litres, so 50 litres fill about 0.29 of it.
  EXPECT_FLOAT_EQ(require<engine::Image>("/UI/CANVAS/podgotovka_UI/BENZIN").fill_amount, 50.0f / 175);
  EXPECT_EQ(require<engine::Image>("/UI/CANVAS/podgotovka_UI/BENZIN").color, (engine::Color{1, 0, 0, 1}));
  car().engineRunning = true;
  GAME::BENZIN_CURRENT = 100;  // the screen wants more than the tick does
  // 100 litres and 0.5 are enough for the tick, but the screen needs more than either; 101 and
  // 0.51 below clear both limits.
  DAMAGE_SYSTEM::CAR_LEVEL = 0.5f;
  frames(1);
  EXPECT_FALSE(MISSION_MANAGER::IN_MISSION);
  GAME::BENZIN_CURRENT = 101;
  DAMAGE_SYSTEM::CAR_LEVEL = 0.51f;
  CTO_SERVICE::V_CTO = 1;
  frames(1);
  EXPECT_FALSE(MISSION_MANAGER::IN_MISSION) << "at the repair station";
  CTO_SERVICE::V_CTO = 0;
  MAP_CHANGER::CURRENT_MAP_SNOW = true;
  frames(1);
  EXPECT_FALSE(MISSION_MANAGER::IN_MISSION) << "on the snow map";
  MAP_CHANGER::CURRENT_MAP_SNOW = false;
  // Raised again so that the frame which must start the task begins with the engine running,
  // whatever the blocked frames left.
  car().engineRunning = true;
  frames(1);
  EXPECT_TRUE(MISSION_MANAGER::IN_MISSION);
  EXPECT_FALSE(visible("/UI/CANVAS/podgotovka_UI"));
  EXPECT_TRUE(visible(panel(1, 0)));
}

// The first task can run with the preparation screen over it, so it can also end there. Closing
// the screen must not start the task again or drop the COMPLETE flag, which waits for the next
// tick.
TEST_F(StorySchedulerTest, ACompletionUnderThePreparationScreenIsNotLost) {
  drive_in(0);
  DAMAGE_SYSTEM::CAR_LEVEL = 0.3f;
  manager().ZADANINE_TIMER = 10.5f;
  through_tick();
  // Written again after the tick's frames, so the truck is still unfit when the screen is checked.
  DAMAGE_SYSTEM::CAR_LEVEL = 0.3f;
  ASSERT_TRUE(MISSION_MANAGER::IN_MISSION);
  ASSERT_TRUE(visible("/UI/CANVAS/podgotovka_UI"));
  // The first task ends while the screen is still up; then the truck is fit.
  engine::stored_settings().set_int("ZADANIE_0", 1);
  MISSION_MANAGER::COMPLETE = true;
  DAMAGE_SYSTEM::CAR_LEVEL = 1;
  car().engineRunning = true;
  frames(1);
  EXPECT_FALSE(visible("/UI/CANVAS/podgotovka_UI"));
  // The frame that closes the screen is not a tick, so the flag must outlive it; the tick below
  // takes it and moves on to task 1.
  EXPECT_TRUE(MISSION_MANAGER::COMPLETE);
  through_tick();
  EXPECT_FALSE(MISSION_MANAGER::COMPLETE);
  EXPECT_TRUE(visible("/UI/CANVAS/COMPLETE_UI"));
  EXPECT_EQ(MISSION_MANAGER::CURRENT_ZADANIE, 1);
}

TEST_F(StorySchedulerTest, CompletionHidesTheTaskRaisesTheSaveAndChoosesTheNext) {
  drive_in(2);
  MISSION_MANAGER::CURRENT_ZADANIE = 2;
  manager().ZADANINE_TIMER = 10.5f;
  through_tick();
  ASSERT_TRUE(visible(task_path(2)));
  ASSERT_TRUE(visible("/UI/CANVAS/BUSY"));
  // A tick that lands on a save frame would serve the flag at once; take an odd hundred.
  while (engine::frame_count() % 200 != 100) through_tick();
  // Halfway between two ticks, so the completion raised below has to wait for the next one.
  frames(50);
  // The key has to be 1 before the tick, because the next task is chosen from the keys; with it
  // still 0 the choice would be task 2 again.
  engine::stored_settings().set_int("ZADANIE_2", 1);
  MISSION_MANAGER::COMPLETE = true;
  manager().ZADANINE_TIMER = 50;  // no second call in the same tick
  through_tick();
  EXPECT_FALSE(visible(task_path(2)));
  EXPECT_FALSE(MISSION_MANAGER::IN_MISSION);
  EXPECT_FALSE(MISSION_MANAGER::COMPLETE);
  EXPECT_TRUE(visible("/UI/CANVAS/COMPLETE_UI"));
  EXPECT_FALSE(visible("/UI/CANVAS/BUSY")) << "the note of the call goes with its task";
  EXPECT_TRUE(GAME::SAVE_GAME);
  EXPECT_EQ(MISSION_MANAGER::CURRENT_ZADANIE, 3);
  // The start value of task 3 has replaced the 50 set above, which is why the new task does not
  // ring yet.
  EXPECT_FLOAT_EQ(manager().ZADANINE_TIMER, -15);
  EXPECT_FALSE(visible(task_path(3)));
}

TEST_F(StorySchedulerTest, CancelTakesBackWhatTheAttemptPutOnTheTruckAndInTheWorld) {
  drive_in(28);
  // Far below due, so no scheduled call can cut into the attempt driven by hand.
  manager().ZADANINE_TIMER = -1000;
  MISSION_CONTROL& c = ring(28);
  // Handler names count from 1 and tasks from 0, so handler 29 belongs to task 28.
  c.run_handler("START_ZADANIE_29");
  // Raising this flag reports the step as done; the next frame takes it and shows panel 1, whose
  // button loads the whale.
  MISSION_CONTROL::COMPLETE_EP = 1;
  frames(1);
  click(panel(28, 1) + "/BUTTON");
  auto& body = require<engine::Rigidbody>("/KOVR_MAIN");
  ASSERT_FLOAT_EQ(body.mass(), 16000);
  ASSERT_EQ(GAME::KUZOV_SELECT, 2) << "the long body fitted for the load";
  ASSERT_EQ(engine::find_all_with_tag("MISSION").size(), 1u);
  ASSERT_TRUE(visible("/KOVR_MAIN/STORY/WHALE"));
  manager().CANCEL();
  // Read at once: CANCEL only asks for the release, and the body and mass are checked a frame
  // later.
  EXPECT_EQ(CARGO_MODE::PICKUP_GRUZ, -2);
  frames(1);
  EXPECT_TRUE(engine::find_all_with_tag("MISSION").empty());
  EXPECT_EQ(GAME::KUZOV_SELECT, 0) << "the owned body back";
  EXPECT_FLOAT_EQ(body.mass(), 5000);
  EXPECT_FALSE(visible("/KOVR_MAIN/STORY/WHALE"));
  EXPECT_FALSE(visible("/KOVR_MAIN/STORY/IVAN_IN_CABIN"));
  EXPECT_FALSE(visible(task_path(28)));
  EXPECT_FALSE(visible("/PHONE_UI"));
  EXPECT_FALSE(GAME::BLUR_UI);
  EXPECT_FALSE(MISSION_MANAGER::IN_MISSION);
  // A cancelled task waits from -20, not from the -25 it gets when chosen from the keys.
  EXPECT_FLOAT_EQ(manager().ZADANINE_TIMER, -20);
  // The next attempt rings from its call.
  ring(28);
  frames(1);
  EXPECT_EQ(c.EP_, 0);
  EXPECT_TRUE(visible(panel(28, 0)));

  // A race cancelled under way ends the race.
  manager().CANCEL();
  // The step after the call of task 6 starts the race, so one flag and one frame are enough to
  // have it running.
  MISSION_CONTROL& race = ring(6);
  MISSION_CONTROL::COMPLETE_EP = 1;
  frames(1);
  ASSERT_TRUE(RACING_COMTROL::RACE_NOW);
  manager().CANCEL();
  EXPECT_FALSE(RACING_COMTROL::RACE_NOW);
  (void)race;
}

TEST_F(StorySchedulerTest, TheStadiumNewsComesOnceWhileDrivingFree) {
  drive_in(2);
  // Keeps a story call from taking the phone before the news does.
  manager().ZADANINE_TIMER = -1000;
  frames(3);
  EXPECT_FALSE(visible("/PHONE_UI/STADION_NEWS")) << "engine off";
  car().engineRunning = true;
  frames(1);
  ASSERT_TRUE(visible("/PHONE_UI/STADION_NEWS"));
  EXPECT_EQ(engine::stored_settings().get_int("ZADANIE_STADION"), 1);
  EXPECT_TRUE(GAME::BLUR_UI);
  EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI/UI_CANVAS2"));
  click("/PHONE_UI/STADION_NEWS/CLOSE");
  EXPECT_FALSE(visible("/PHONE_UI"));
  EXPECT_FALSE(GAME::BLUR_UI);
  EXPECT_TRUE(visible("/UI/CANVAS/GAME_UI/UI_PLAYER"));
  EXPECT_TRUE(visible("/UI/CANVAS/GAME_UI/UI_CANVAS2"));
  // With the engine running again, only the stored ZADANIE_STADION key can hold the news back.
  car().engineRunning = true;
  frames(5);
  EXPECT_FALSE(visible("/PHONE_UI/STADION_NEWS"));
}

TEST_F(StorySchedulerTest, NoCallComesOnTheSnowMap) {
  drive_in(1);
  MAP_CHANGER::CURRENT_MAP_SNOW = true;
  manager().ZADANINE_TIMER = 50;
  through_tick();
  EXPECT_FALSE(MISSION_MANAGER::IN_MISSION);
  // The due timer is first thrown back to -30 and then grows by one tick, so both parts show in
  // the sum.
  EXPECT_FLOAT_EQ(manager().ZADANINE_TIMER, -30 + 6 * engine::frame_interval() * kDrivingTimeScale);
}

TEST_F(StorySchedulerTest, AfterTheLastTaskTheSchedulerRests) {
  drive_in(5, true);
  frames(1);
  EXPECT_EQ(MISSION_MANAGER::CURRENT_ZADANIE, 5);
  EXPECT_FALSE(manager().enabled());
  // A due timer changes nothing here, since the manager has switched itself off.
  manager().ZADANINE_TIMER = 50;
  through_tick();
  EXPECT_FALSE(MISSION_MANAGER::IN_MISSION);
}

}  // namespace
}  // namespace kovr

namespace kovr {
namespace {

TEST_F(StorySchedulerTest, AMapSwitchMidTaskCancelsItAndTheSnowMapRingsNothing) {
  drive_in(2);
  manager().ZADANINE_TIMER = 10.5f;
  through_tick();
  MISSION_CONTROL& c = control(2);
  ASSERT_TRUE(visible(task_path(2)));
  // Both panels are clicked through so that the cancel has something to take back: the passenger
  // in the cab and the step's tagged objects.
  click(panel(2, 0) + "/BUTTON");
  MISSION_CONTROL::COMPLETE_EP = 1;
  frames(1);
  click(panel(2, 1) + "/BUTTON");
  ASSERT_EQ(c.EP_, 1);
  ASSERT_FALSE(engine::find_all_with_tag("MISSION").empty());
  // The map is still loading during the single frame that follows, so the task has to be cancelled
  // at the switch and not at the end of the load.
  engine::set_additive_load_delay("SNOW_ISLAND", 2);
  require<MAP_CHANGER>("/MAP_CHANGER").LOAD_SNOWMAP();
  frames(1);
  EXPECT_FALSE(MISSION_MANAGER::IN_MISSION);
  EXPECT_FALSE(visible(task_path(2)));
  EXPECT_FALSE(visible("/KOVR_MAIN/STORY/SEREGA_IN_CABIN"));
  EXPECT_TRUE(engine::find_all_with_tag("MISSION").empty()) << "no stop zone left to end a later attempt's step";
  // The key of task 2 was never set to 1, so the same task stays current. Its timer goes to -30
  // here, lower than the -20 of a plain cancel.
  EXPECT_EQ(MISSION_MANAGER::CURRENT_ZADANIE, 2);
  EXPECT_FLOAT_EQ(manager().ZADANINE_TIMER, -30);
  for (int i = 0; i < 5; ++i) through_tick();
  EXPECT_FALSE(MISSION_MANAGER::IN_MISSION);
}

}  // namespace
}  // namespace kovr

namespace kovr {
namespace {

TEST_F(StorySchedulerTest, ATaskNumberOutOfRangeReachesNoTaskObject) {
  drive_in(1);
  // One past the last task, as the keys run from 0 to 30. Completion must lower the flags without
  // reaching for a task object at this index.
  MISSION_MANAGER::CURRENT_ZADANIE = 31;
  MISSION_MANAGER::IN_MISSION = true;
  MISSION_MANAGER::COMPLETE = true;
  through_tick();
  EXPECT_FALSE(MISSION_MANAGER::IN_MISSION);
  EXPECT_EQ(MISSION_MANAGER::CURRENT_ZADANIE, 1) << "the start step chose again from the keys";
  // The other end of the range: CANCEL must log the number, and task_object() must give null.
  MISSION_MANAGER::CURRENT_ZADANIE = -1;
  manager().CANCEL();
  EXPECT_EQ(manager().task_object(), nullptr);
  EXPECT_TRUE(engine::log_contains("No story task -1"));
}

}  // namespace
}  // namespace kovr
