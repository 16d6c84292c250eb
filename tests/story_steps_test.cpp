// The task step machine and the panel handlers in the driving scene: every step row, the forced completions,
// the race finish by place, the repair, and every opening and step handler with what it leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cargo_career/cargo_mode.h"
#include "challenge_modes/racing_comtrol.h"
#include "core/game.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "story_police_events/explode_check.h"
#include "tests/story_fixture.h"
#include "truck_world/brake_.h"
#include "truck_world/damage_system.h"
#include "truck_world/vtx_camera.h"

namespace kovr {
namespace {

// The props carried under the truck. at_step hides them before each case, so one seen afterwards
// was shown by the step under test. A new prop belongs here too, or it stays on from case to case.
constexpr const char* kProps[] = {
    "IGOR_IN_CABIN", "SEREGA_IN_CABIN", "IVAN_IN_CABIN", "WORKER", "GRUZ_DROVA", "GRUZ_KONTRABANDA", "GRUZ_IGOR",
    "BOXES_VSSTREET", "POTATE", "CARGO_NEW", "CARGO_NEW2", "WHALE",
};
// Props that stand in the world under /STORY_PEOPLE instead of riding with the truck.
constexpr const char* kPlaceProps[] = {"TENT", "OLD_MANS", "MAX", "MILITARY", "MILITARY2"};

// Turns a short prop name into its scene path: "TENT" gives /STORY_PEOPLE/TENT and "WHALE" gives
// /KOVR_MAIN/STORY/WHALE. Any name it does not know is taken for a truck prop, so a new place prop
// must be added to kPlaceProps.
std::string prop_path(const std::string& name) {
  if (name == "FEAR_UI") return "/UI/CANVAS/FEAR_UI";
  for (const char* p : kPlaceProps)
    if (name == p) return "/STORY_PEOPLE/" + name;
  return "/KOVR_MAIN/STORY/" + name;
}

// Drives the step machine and the panel handlers directly, with the scheduler held still. at_step
// puts a task at a chosen step in a scene cleared of earlier props; the test then raises
// COMPLETE_EP and runs a frame, or calls a handler by name, and reads what changed. The tests
// share static flags and stored keys, so each case writes the ones it depends on before it acts. A
// planted object, OLD_PROP, tells whether a step or handler swept the tagged objects away.
class StoryStepsTest : public StoryFixture {
 protected:
  void SetUp() override {
    StoryFixture::SetUp();
    drive_in(0);
    frames(1);
    hold_story_calls();  // the scheduler would close the task ends these tests raise
    // Driving in with no task done may leave the first task running, so the flag and the task
    // objects are all put down before a test begins.
    MISSION_MANAGER::IN_MISSION = false;
    for (int k = 0; k < MISSION_MANAGER::kTasks; ++k) require(task_path(k)).set_active(false);
    frames(1);
  }
  // Task k rung afresh at step ep, with nothing of earlier tasks shown and one old step prop in the world.
  MISSION_CONTROL& at_step(int k, int ep) {
    for (int t = 0; t < MISSION_MANAGER::kTasks; ++t) require(task_path(t)).set_active(false);
    for (const char* p : kProps) require(prop_path(p)).set_active(false);
    for (const char* p : kPlaceProps) require(prop_path(p)).set_active(false);
    require("/UI/CANVAS/FEAR_UI").set_active(false);
    // Removes what earlier steps created; the frame after it lets the removal take effect before
    // the task is rung.
    for (engine::GameObject* o : engine::find_all_with_tag("MISSION")) engine::destroy(o);
    frames(1);
    // Ringing puts up the call panel and begins at step 0, so the truck is given back and the step
    // number written only after it.
    MISSION_CONTROL& c = ring(k);
    c.START_TRUCK();  // as the step's handler left it
    c.EP_ = ep;
    // Created last, or the sweep above would take it as well.
    engine::create_object("OLD_PROP").set_tag("MISSION");
    return c;
  }
  // Searches by name as well as tag, because a step may create tagged objects of its own.
  static bool old_prop_left() {
    for (engine::GameObject* o : engine::find_all_with_tag("MISSION"))
      if (o->name() == "OLD_PROP") return true;
    return false;
  }
  // Joins the names of the clips played since index from, oldest first, as in "car_door,click", so
  // a test checks the order as well as the set. A sound without a clip shows as "?".
  static std::string sounds_since(std::size_t from) {
    const auto& played = engine::clips_played_at_point();
    std::string out;
    for (std::size_t i = from; i < played.size(); ++i) {
      if (!out.empty()) out += ",";
      out += played[i].clip ? played[i].clip->name : "?";
    }
    return out;
  }
};

// What a row does besides changing step and panel. Repair makes the truck new, Race starts a race,
// End completes the task, Fear hides the scare props, SecondLoad puts on the next load with no
// panel, and Generic zeroes the photo count.
enum class Extra { None, Repair, Race, End, Fear, SecondLoad, Generic };

// Puts each task at each step, raises the flag for one frame and checks the new step, the panel,
// the sweep of old props and the extra effect. Effects a row does not name are checked to be
// absent too.
TEST_F(StoryStepsTest, EveryStepRowTakesItsStep) {
  struct Row {
    // A panel of -1 means that none is shown and the phone stays away.
    int k, ep, new_ep, panel;
    bool clears;
    Extra extra = Extra::None;
  };
  using enum Extra;
  // Step and panel numbers usually agree, but task 14 takes step 1 with no panel, so its step 3
  // shows panel 2.
  std::vector<Row> rows = {
      {0, 0, 1, 1, true, Repair}, {0, 1, 2, 2, true},        {1, 0, 1, 1, true},
      {1, 1, 2, -1, true, End},   {2, 0, 1, 1, true},        {2, 1, 2, 2, true},
      {3, 0, 1, 1, false},        {3, 1, 2, 2, false},       {4, 0, 1, 1, false},
      {4, 1, 2, 2, false},        {5, 0, 1, 1, false},       {5, 1, 2, -1, true, End},
      {9, 0, 1, 1, false},        {9, 1, 2, 2, false, Fear}, {10, 0, 1, 1, false},
      {10, 1, 2, 2, false},       {10, 2, 3, 3, false},      {11, 0, 1, 1, false},
      {11, 1, 2, 2, false},       {12, 0, 1, 1, false},      {12, 1, 2, 2, false},
      {12, 2, 3, 3, false},       {12, 3, 4, 4, false},      {13, 0, 1, 1, false},
      {13, 1, 2, 2, false},       {14, 0, 1, 1, false},      {14, 1, 2, -1, true, SecondLoad},
      {14, 2, 3, 2, false},       {18, 0, 1, 1, false},      {18, 1, 2, 2, true, Generic},
      {19, 0, 1, 1, false, Repair}, {19, 1, 2, 2, true},     {23, 0, 1, 1, false},
      {23, 1, 2, 2, false},       {23, 2, 3, 3, false},      {24, 0, 1, 1, true},
      {24, 1, 2, 2, true},        {25, 0, 1, 1, true},       {25, 1, 2, 2, true, Generic},
      {25, 2, 3, 3, true},        {25, 3, 4, 4, true},       {29, 0, 1, 1, true},
      {29, 1, 2, 2, true, Generic}, {29, 2, 3, 3, true},
  };
  // The three race tasks share their rows. Without the finish flag their second step is a generic
  // one showing panel 2; the finish by place has its own test.
  for (int k : {6, 7, 8}) {
    rows.push_back({k, 0, 1, 1, false, Race});
    rows.push_back({k, 1, 2, 2, true, Generic});  // no finish flag
  }
  for (int k : {15, 16, 17, 20, 21, 22}) {
    rows.push_back({k, 0, 1, 1, false});
    rows.push_back({k, 1, 2, 2, false});
  }
  for (int k : {26, 27, 28, 30}) {
    rows.push_back({k, 0, 1, 1, true});
    rows.push_back({k, 1, 2, 2, true, Generic});
  }
  // The table above has 44 rows and the loops add 6, 12 and 8, which makes 70. A step added to the
  // machine without a row here breaks the match.
  ASSERT_EQ(rows.size(), story_step_rows().size()) << "a row for every step the tasks have";
  auto& keys = engine::stored_settings();
  for (const Row& r : rows) {
    SCOPED_TRACE("task " + std::to_string(r.k) + " step " + std::to_string(r.ep));
    MISSION_CONTROL& c = at_step(r.k, r.ep);
    // Three is enough to show a reset to 0, yet below the six photos that force a step. The car
    // count is 0 so that task 19 is not forced either.
    MISSION_CONTROL::PHOTO_CEHCKPOINTS = 3;
    MISSION_CONTROL::DESTROYED_CARS = 0;
    RACING_COMTROL::RACE_NOW = false;
    RACING_COMTROL::in_finish = false;
    keys.set_int("ZADANIE_" + std::to_string(r.k), 0);
    // The level is lowered both in the key and in memory, so that only a repair can bring it to 1.
    keys.set_float("ENGINE_LEVEL_", 0.4f);
    DAMAGE_SYSTEM::ENGINE_LEVEL = 0.4f;
    GAME::RESPECT = 5;
    MISSION_MANAGER::COMPLETE = false;
    // These props are hidden by at_step, so they are put up here first; otherwise the check that
    // the step hides them would pass without it doing so.
    if (r.extra == Fear)
      for (const char* p : {"FEAR_UI", "IGOR_IN_CABIN", "WORKER"}) require(prop_path(p)).set_active(true);
    MISSION_CONTROL::COMPLETE_EP = 1;
    frames(1);
    EXPECT_EQ(c.EP_, r.new_ep);
    // Tasks differ in how many panels they have, so numbers without an object are passed over. Of
    // those present, only the expected one may be visible.
    for (int m = 0; m <= 4; ++m)
      if (engine::find_any(panel(r.k, m))) {
        EXPECT_EQ(visible(panel(r.k, m)), m == r.panel) << "panel " << m;
      }
    EXPECT_EQ(MISSION_CONTROL::COMPLETE_EP, 0);
    EXPECT_EQ(old_prop_left(), !r.clears);
    EXPECT_EQ(visible("/PHONE_UI"), r.panel >= 0);
    EXPECT_EQ(GAME::BLUR_UI, r.panel >= 0);
    EXPECT_EQ(DAMAGE_SYSTEM::ENGINE_LEVEL, r.extra == Repair ? 1.0f : 0.4f);
    EXPECT_EQ(RACING_COMTROL::RACE_NOW, r.extra == Race);
    EXPECT_EQ(MISSION_CONTROL::PHOTO_CEHCKPOINTS, r.extra == Generic ? 0 : 3);
    EXPECT_EQ(MISSION_MANAGER::COMPLETE, r.extra == End);
    EXPECT_EQ(keys.get_int("ZADANIE_" + std::to_string(r.k)), r.extra == End ? 1 : 0);
    if (r.extra == End) {
      EXPECT_FLOAT_EQ(MISSION_MANAGER::BONUS_XP, r.k == 1 ? 0.1f : 0.2f);
      EXPECT_EQ(MISSION_MANAGER::BONUS_MONEY, 0);
      // Task 5 costs one point of respect, 5 down to 4, and raises the notice; task 1 leaves the 5
      // alone.
      EXPECT_EQ(GAME::RESPECT, r.k == 1 ? 5 : 4);
      EXPECT_EQ(GAME::SHOW_RESPECT, r.k == 5);
      EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
      EXPECT_FALSE(visible("/KOVR_MAIN/STORY/IGOR_IN_CABIN"));
    }
    if (r.extra == Fear) {
      for (const char* p : {"FEAR_UI", "IGOR_IN_CABIN", "WORKER"}) EXPECT_FALSE(visible(prop_path(p))) << p;
    }
    if (r.extra == SecondLoad) {
      // The second load is put on at once: body 1, the cargo prop and the props of the next step,
      // with the truck given back to the driver.
      EXPECT_EQ(CARGO_MODE::KUZOV, 1);
      EXPECT_TRUE(visible("/KOVR_MAIN/STORY/GRUZ_KONTRABANDA"));
      EXPECT_NE(engine::find("ZADANIE_14_EP2"), nullptr);
      EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
    }
    // The end of task 5 raises this, and it must not carry over into the rows after it.
    GAME::SHOW_RESPECT = false;
  }
}

TEST_F(StoryStepsTest, AFlagThatMatchesNoRowWaits) {
  // Task 3 has rows for steps 0 and 1 only, so at step 2 the flag finds nothing to take. It must
  // stay raised and the old prop must stay in place.
  MISSION_CONTROL& c = at_step(3, 2);
  MISSION_CONTROL::COMPLETE_EP = 1;
  frames(3);
  EXPECT_EQ(c.EP_, 2);
  EXPECT_EQ(MISSION_CONTROL::COMPLETE_EP, 1);
  EXPECT_TRUE(old_prop_left());
}

TEST_F(StoryStepsTest, ForcedCompletionsTakeTheirSteps) {
  // Five smashed cars end the smashing step; the flag then stays raised with no row to take.
  MISSION_CONTROL& smash = at_step(19, 1);
  // The test never raises COMPLETE_EP itself here; the count of five does it.
  MISSION_CONTROL::DESTROYED_CARS = 5;
  frames(1);
  EXPECT_EQ(smash.EP_, 2);
  EXPECT_TRUE(visible(panel(19, 2)));
  // The count is still five, so the flag goes up again, but task 19 has no row for step 2.
  frames(1);
  EXPECT_EQ(MISSION_CONTROL::COMPLETE_EP, 1);
  EXPECT_EQ(smash.EP_, 2);
  // Cleared so that the count has no part in the tasks that follow.
  MISSION_CONTROL::DESTROYED_CARS = 0;

  // The first photo task is forced at its call only.
  MISSION_CONTROL& photos = at_step(18, 0);
  MISSION_CONTROL::PHOTO_CEHCKPOINTS = 6;
  frames(1);
  EXPECT_EQ(photos.EP_, 1);
  EXPECT_TRUE(visible(panel(18, 1)));
  // The count is still six, yet the task stays at step 1 with the flag down, since photos force
  // this task at step 0 only.
  frames(2);
  EXPECT_EQ(photos.EP_, 1);
  EXPECT_EQ(MISSION_CONTROL::COMPLETE_EP, 0);

  // The later one at any step: its generic step resets the count.
  MISSION_CONTROL& later = at_step(25, 1);
  // This step starts at 1, not at the call, and is forced all the same. Its reset to 0 is what
  // stops the six photos from pushing the task through the next step too.
  MISSION_CONTROL::PHOTO_CEHCKPOINTS = 6;
  frames(1);
  EXPECT_EQ(later.EP_, 2);
  EXPECT_TRUE(visible(panel(25, 2)));
  EXPECT_EQ(MISSION_CONTROL::PHOTO_CEHCKPOINTS, 0);
}

// With the finish flag up, the second step of a race task picks panel and prize by place. Places 1
// to 3 show panels 2 to 4, so second place in task 6 gives panel 3 and 8000.
TEST_F(StoryStepsTest, ARaceFinishShowsThePlaceAndSetsThePrize) {
  struct Case {
    int k, place, panel, prize;
  };
  const Case cases[] = {
      {6, 1, 2, 10000}, {6, 2, 3, 8000},  {6, 3, 4, 5000},  {7, 1, 2, 12000}, {7, 2, 3, 10000},
      {7, 3, 4, 8000},  {8, 1, 2, 20000}, {8, 2, 3, 15000}, {8, 3, 4, 10000},
      // A place never ranked, or out of the field, still leaves the driver a panel: the last place's.
      {6, 0, 4, 5000},  {8, 7, 4, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("task " + std::to_string(c.k) + " place " + std::to_string(c.place));
    MISSION_CONTROL& t = at_step(c.k, 1);
    // 1 is no prize in the table, so a prize left unset would show.
    t.gonorar_race1 = 1;
    RACING_COMTROL::RACE_NOW = true;
    // This flag tells a finish from the generic step, which would show panel 2 whatever the place.
    RACING_COMTROL::in_finish = true;
    RACING_COMTROL::mesto_current = c.place;
    MISSION_CONTROL::COMPLETE_EP = 1;
    frames(1);
    EXPECT_EQ(t.EP_, 2);
    EXPECT_TRUE(visible(panel(c.k, c.panel)));
    EXPECT_TRUE(visible("/PHONE_UI"));
    EXPECT_EQ(t.gonorar_race1, c.prize);
    // Both race flags must be lowered by the step, or the race would count as running, or as
    // finished, after the panel is up.
    EXPECT_FALSE(RACING_COMTROL::RACE_NOW);
    EXPECT_FALSE(RACING_COMTROL::in_finish);
    EXPECT_EQ(MISSION_CONTROL::COMPLETE_EP, 0);
    EXPECT_FALSE(old_prop_left());
    // Every place panel ends the task.
    EXPECT_NE(require<engine::Button>(panel(c.k, c.panel) + "/BUTTON").handler_count(), 0u);
  }
}

// A repair has to reach two places, the live levels and the stored keys, and the store has to be
// written out at once.
TEST_F(StoryStepsTest, RepairMakesTheTruckNewInMemoryAndInItsKeys) {
  auto& keys = engine::stored_settings();
  const char* wear[] = {"ENGINE_LEVEL_", "GEAR_LEVEL_", "BRAKE_LEVEL_", "LIGHTS_LEVEL_", "DVORN_LEVEL_",
                        "RUL_LEVEL_", "KUZOV_LEVEL_", "HAND_BRAKE_"};
  for (const char* k : wear) keys.set_float(k, 0.2f);
  DAMAGE_SYSTEM::GEAR_LEVEL = DAMAGE_SYSTEM::RUL_LEVEL = 0.2f;
  BRAKE_::DAMAGED = 0.2f;
  VTX_CarControllerV3::DESTROY_FARA = 1;
  keys.clear_journal();
  // The first step of task 0 is one of the two that repair, so taking it runs the whole repair.
  at_step(0, 0);
  MISSION_CONTROL::COMPLETE_EP = 1;
  frames(1);
  for (const char* k : wear) EXPECT_EQ(keys.get_float(k), 1.0f) << k;
  for (float level : {DAMAGE_SYSTEM::ENGINE_LEVEL, DAMAGE_SYSTEM::GEAR_LEVEL, DAMAGE_SYSTEM::BRAKE_LEVEL,
                      DAMAGE_SYSTEM::LIGHTS_LEVEL, DAMAGE_SYSTEM::DVORN_LEVEL, DAMAGE_SYSTEM::RUL_LEVEL,
                      DAMAGE_SYSTEM::KUZOV_LEVEL, BRAKE_::DAMAGED})
    EXPECT_EQ(level, 1.0f);
  EXPECT_EQ(VTX_CarControllerV3::DESTROY_FARA, 0);
  // A second store opened on the same folder reads what was saved, not the live copy, so a 1 here
  // proves the write took place.
  engine::StoredSettings disk;
  disk.open(data_folder());
  EXPECT_EQ(disk.get_float("KUZOV_LEVEL_"), 1.0f) << "saved at once";
}

// What every opening and step handler leaves behind.
TEST_F(StoryStepsTest, EveryHandlerDoesItsStepsInOrder) {
  // One handler call and what it must leave. The sounds are listed in the order they play, and
  // race marks the handlers that give the truck back with its engine already running.
  struct Case {
    const char* name;
    int k;
    int creates;  // the step prop template created, or -1
    std::vector<std::string> shown;
    bool clears;
    int cargo;  // the body asked for, 0 none, -1 released, -2 released with the body and the mode cleared
    const char* sounds;
    bool race = false;
  };
  const std::string igor = "IGOR_IN_CABIN", ivan = "IVAN_IN_CABIN", kontra = "GRUZ_KONTRABANDA";
  // The rows written out are the handlers with some effect of their own; the plain openings are
  // added by the loop below.
  std::vector<Case> cases = {
      {"START_ZADANIE_1", 0, 0, {igor, "TEXT_0"}, false, 0, "click,car_door"},
      {"START_ZADANIE_15", 14, 0, {"TEXT_1"}, false, 0, "click"},
      {"START_ZADANIE_25", 24, 0, {"TEXT_2"}, false, 0, "click"},
      {"START_ZADANIE_1_1", 0, 1, {}, false, 0, "click"},
      {"START_ZADANIE_2_1", 1, 1, {}, false, 0, "click"},
      {"START_ZADANIE_3_1", 2, 1, {"SEREGA_IN_CABIN"}, false, 1, "car_door,click"},
      {"START_ZADANIE_4_1", 3, 1, {igor}, true, 0, "car_door,click"},
      {"START_ZADANIE_5_1", 4, 1, {"GRUZ_DROVA"}, true, 1, "click"},
      {"START_ZADANIE_6_1", 5, 1, {igor}, true, 0, "car_door,click"},
      {"START_ZADANIE_7_1", 6, 1, {}, true, 0, "click", true},
      {"START_ZADANIE_8_1", 7, 1, {}, true, 0, "click", true},
      {"START_ZADANIE_9_1", 8, 1, {}, true, 0, "click", true},
      {"START_ZADANIE_10_1", 9, -1, {"WORKER", "FEAR_UI", igor}, true, 0, "car_door,click"},
      {"START_ZADANIE_11_1", 10, -1, {igor}, true, 0, "car_door,click"},
      {"START_ZADANIE_11_2", 10, 1, {}, true, 0, "click"},
      {"START_ZADANIE_12_1", 11, 1, {kontra, igor}, true, 1, "car_door,click"},
      {"START_ZADANIE_13_1", 12, 1, {kontra, igor}, true, 1, "car_door,click"},
      {"START_ZADANIE_13_2", 12, 2, {igor}, true, -2, "car_door,click"},
      {"START_ZADANIE_13_3", 12, -1, {}, false, 0, "click"},
      {"START_ZADANIE_14_1", 13, 1, {"GRUZ_IGOR", igor}, true, 1, "car_door,click"},
      {"START_ZADANIE_15_1", 14, 1, {}, true, 0, "car_door,click"},
      {"START_ZADANIE_16_1", 15, 1, {kontra}, true, 1, "car_door,click"},
      {"START_ZADANIE_17_1", 16, 1, {"BOXES_VSSTREET"}, true, 1, "car_door,click"},
      {"START_ZADANIE_18_1", 17, 1, {}, true, 3, "click"},
      {"START_ZADANIE_20_1", 19, 1, {}, true, 0, "click"},
      {"START_ZADANIE_21_1", 20, 1, {"POTATE"}, true, 1, "click"},
      {"START_ZADANIE_22_1", 21, 1, {"CARGO_NEW"}, true, 1, "click"},
      {"START_ZADANIE_23_1", 22, 1, {"CARGO_NEW2"}, true, 4, "click"},
      {"START_ZADANIE_24_1", 23, 1, {"MAX", "TENT"}, true, 1, "click"},
      {"START_ZADANIE_24_2", 23, 2, {}, true, -1, "click"},
      {"START_ZADANIE_25_1", 24, 1, {ivan}, true, 0, "car_door,click"},
      {"START_ZADANIE_26_1", 25, 1, {ivan}, true, 0, "car_door,click"},
      {"START_ZADANIE_26_2", 25, 2, {}, true, 0, "click"},
      {"START_ZADANIE_26_3", 25, 3, {"OLD_MANS"}, true, 1, "click"},
      {"START_ZADANIE_27_1", 26, 1, {ivan}, true, 3, "car_door,click"},
      {"START_ZADANIE_28_1", 27, 1, {ivan, "MILITARY", "MILITARY2"}, true, 1, "car_door,click"},
      {"START_ZADANIE_29_1", 28, 1, {ivan, "WHALE"}, true, 2, "car_door,click"},
      {"START_ZADANIE_30_1", 29, 1, {ivan}, true, 0, "car_door,click"},
      {"START_ZADANIE_30_2", 29, 2, {ivan, "MILITARY"}, true, 1, "car_door,click"},
      {"START_ZADANIE_31_1", 30, 1, {ivan}, true, 0, "car_door,click"},
  };
  // Adds the openings that only click and create the first props. Tasks 14 and 24 are left out
  // because their openings also show a text and have rows above, as does the opening of task 0.
  for (int n = 2; n <= 31; ++n)
    if (n != 15 && n != 25) cases.push_back({nullptr, n - 1, 0, {}, false, 0, "click"});
  std::vector<std::string> names;
  names.reserve(cases.size());  // the names stay where the cases point
  for (Case& c : cases) {
    if (!c.name) {
      // Handler names count from 1, so k = 30 gives "START_ZADANIE_31".
      names.push_back("START_ZADANIE_" + std::to_string(c.k + 1));
      c.name = names.back().c_str();
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every handler is run from step 1, since it is called by name and not by way of the step row.
    MISSION_CONTROL& t = at_step(c.k, 1);
    frames(1);
    // at_step does not touch the briefing texts, so one shown by an earlier case would pass for
    // this case's own.
    for (int i = 0; i < 3; ++i) require("/UI/CANVAS/STORY_TEXT/TEXT_" + std::to_string(i)).set_active(false);
    // Two handlers also take a prop away, so each gets its prop put up first to make the hiding
    // visible.
    if (std::string(c.name) == "START_ZADANIE_24_2") require(prop_path("TENT")).set_active(true);
    if (std::string(c.name) == "START_ZADANIE_13_2") require(prop_path(kontra)).set_active(true);
    // Starting from 0 and with the cargo mode on, a request (2), a release (-2) and no change (0)
    // can be told apart, and so can the one handler that clears the mode.
    CARGO_MODE::PICKUP_GRUZ = 0;
    CARGO_MODE::KUZOV = 0;
    GAME::CARGO_MODE = 1;
    car().engineRunning = false;
    // Taken just before the call, so the sounds of setting up are not counted.
    const std::size_t sounds = engine::clips_played_at_point().size();
    ASSERT_TRUE(t.run_handler(c.name));
    EXPECT_EQ(sounds_since(sounds), c.sounds);
    if (c.cargo > 0) {
      // Read before the next frame, which may already act on the request and change it.
      EXPECT_EQ(CARGO_MODE::PICKUP_GRUZ, 2);
      EXPECT_EQ(CARGO_MODE::KUZOV, c.cargo);
    } else if (c.cargo < 0) {
      EXPECT_EQ(CARGO_MODE::PICKUP_GRUZ, -2);
    } else {
      EXPECT_EQ(CARGO_MODE::PICKUP_GRUZ, 0);
    }
    EXPECT_EQ(GAME::CARGO_MODE, c.cargo == -2 ? 0 : 1);
    frames(1);
    EXPECT_EQ(old_prop_left(), !c.clears);
    // Props are named by task and template number, as in ZADANIE_12_EP2. Exactly the expected one
    // may exist, and with creates at -1 none may.
    for (int e = 0; e < 4; ++e)
      EXPECT_EQ(engine::find("ZADANIE_" + std::to_string(c.k) + "_EP" + std::to_string(e)) != nullptr, e == c.creates)
          << "props " << e;
    for (const std::string& s : c.shown) {
      const std::string path = s.starts_with("TEXT_") ? "/UI/CANVAS/STORY_TEXT/" + s : prop_path(s);
      EXPECT_TRUE(visible(path)) << s;
    }
    if (std::string(c.name) == "START_ZADANIE_24_2") {
      EXPECT_FALSE(visible(prop_path("TENT")));
    }
    if (std::string(c.name) == "START_ZADANIE_13_2") {
      EXPECT_FALSE(visible(prop_path(kontra)));
    }
    // Every handler puts the phone away and gives the truck back; one calls the next panel up at once.
    if (std::string(c.name) == "START_ZADANIE_11_1") {
      GAME::CARGO_MODE = 0;
      continue;
    }
    for (int m = 0; m <= 4; ++m) {
      if (engine::find_any(panel(c.k, m))) {
        EXPECT_FALSE(visible(panel(c.k, m)));
      }
    }
    EXPECT_FALSE(visible("/PHONE_UI"));
    EXPECT_FALSE(GAME::BLUR_UI);
    // The engine prompt and a running engine exclude each other: a race handler starts the engine
    // itself, the others leave that to the driver.
    EXPECT_EQ(visible("/UI/CANVAS/ENGINE_RUN"), !c.race);
    EXPECT_EQ(car().engineRunning, c.race);
    EXPECT_TRUE(visible("/UI/CANVAS/GAME_UI/UI_CANVAS2"));
    GAME::CARGO_MODE = 0;
  }
}

TEST_F(StoryStepsTest, TheExplosionSiteHandlerMovesTheTruckAndLeavesTheCab) {
  MISSION_CONTROL& t = at_step(12, 3);
  // Mode 1 is the cab view, so the handler must ask for a change of camera; the second half
  // repeats the call from mode 0.
  VTX_Camera::camera_mod = 1;
  t.run_handler("START_ZADANIE_13_3");
  const engine::Transform& truck = require("/KOVR_MAIN").transform();
  EXPECT_NEAR(truck.position().x, 2868, 1e-3);
  EXPECT_NEAR(truck.position().y, 16.58, 1e-3);
  EXPECT_NEAR(truck.position().z, 203.7, 1e-3);
  // The remainder folds whole turns away, so an angle reported as -165 matches 195 just as well.
  EXPECT_NEAR(std::remainder(truck.euler_angles().y - 195.0, 360.0), 0, 1e-2);
  EXPECT_EQ(VTX_Camera::CHANGE_CAM, 1);
  EXPECT_TRUE(explode_check::EXPLODE);
  // Outside the cab the view is left alone.
  VTX_Camera::CHANGE_CAM = 0;
  VTX_Camera::camera_mod = 0;
  at_step(12, 3).run_handler("START_ZADANIE_13_3");
  EXPECT_EQ(VTX_Camera::CHANGE_CAM, 0);
}

TEST_F(StoryStepsTest, TheWhaleMakesTheTruckHeavyAndTheTalkComesWithoutADrive) {
  auto& body = require<engine::Rigidbody>("/KOVR_MAIN");
  // The weight of the load goes into the physics body itself: 16000 with the whale, against the
  // 5000 the truck goes back to after a cancel.
  at_step(28, 1).run_handler("START_ZADANIE_29_1");
  EXPECT_FLOAT_EQ(body.mass(), 16000);

  MISSION_CONTROL& talk = at_step(10, 1);
  // There is nowhere to drive in this step, so the handler raises the flag itself and the next
  // frame moves from step 1 to 2 and shows panel 2.
  talk.run_handler("START_ZADANIE_11_1");
  EXPECT_EQ(MISSION_CONTROL::COMPLETE_EP, 1);
  frames(1);
  EXPECT_EQ(talk.EP_, 2);
  EXPECT_TRUE(visible(panel(10, 2)));
}

TEST_F(StoryStepsTest, TheBriefingGoesWithItsStep) {
  MISSION_CONTROL& t = at_step(14, 0);
  // The opening handler puts the text up for the drive. Taking the step has to hide it, or it
  // would stay on the screen along with panel 1.
  t.run_handler("START_ZADANIE_15");
  EXPECT_TRUE(visible("/UI/CANVAS/STORY_TEXT/TEXT_1"));
  MISSION_CONTROL::COMPLETE_EP = 1;
  frames(1);
  EXPECT_TRUE(visible(panel(14, 1)));
  EXPECT_FALSE(visible("/UI/CANVAS/STORY_TEXT/TEXT_1"));
}

}  // namespace
}  // namespace kovr
