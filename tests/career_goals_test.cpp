// The career goals panel in "MENU": each goal at and below its mark, the bar and the icon, the completion recorded once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cargo_career/targets_.h"
#include "core/report_achievement.h"
#include "platform/game_services.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

// Sets career keys directly in the stored settings, opens the goals panel through the menu buttons
// and checks what it shows. kGoalTable can put each goal just short of its mark or exactly on it,
// and the tests read the labels, the progress count, the bar and the icon. The goals are evaluated
// when the panel opens, so keys have to be set before open_goals(). Closing the panel leads back
// to the career page or, in the run that first completes the career, to the completion panel,
// which must be closed before the goals can be opened again.
constexpr const char* kPage = "/MENU_UI/CARRER_MENU/CARRER_UI";
constexpr const char* kGoals = "/MENU_UI/CARRER_MENU/TARGETS_UI";
constexpr const char* kComplete = "/MENU_UI/CARRER_MENU/COMPLETE_UI";
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kRed{1, 0, 0, 1};

engine::StoredSettings& keys() { return engine::stored_settings(); }

// Writes `count` keys numbered upwards from `from`: ("HOUSE_", 1, 9, 1) sets HOUSE_1 to HOUSE_9.
void set_family(const std::string& prefix, int from, int count, int value) {
  for (int i = from; i < from + count; ++i) keys().set_int(prefix + std::to_string(i), value);
}

// Each goal's keys just short of it (false) or just meeting it (true).
struct Goal {
  const char* name;
  std::function<void(bool)> set;
};

// The order is that of the panel's GOAL_ rows, because the tests use one index for both. A goal
// made of several keys is short by a single one: five drivers leaves DRIVER_5 at 0 and six regions
// leaves REGION_0 at 0. The puzzle row first clears all 25 keys, then sets 23 or 24 of them
// starting from 1. A missing row would leave an empty function, which throws when called.
const Goal kGoalTable[kCareerGoals] = {
    {"story", [](bool m) { keys().set_int("COMPLETE_STORY", m ? 1 : 0); }},
    {"company", [](bool m) { keys().set_int("COMPANY", m ? 1 : 0); }},
    {"five drivers", [](bool m) { set_family("DRIVER_", 1, 5, 1), keys().set_int("DRIVER_5", m ? 1 : 0); }},
    {"level 15", [](bool m) { keys().set_int("PLAYER_LEVEL", m ? 15 : 14); }},
    {"1000 km", [](bool m) { keys().set_int("PLAYER_KILOMETER_ALL", m ? 1000 : 999); }},
    {"100 deliveries", [](bool m) { keys().set_int("CARGO_ALL", m ? 100 : 99); }},
    {"17 pages", [](bool m) { keys().set_int("ALL_BOOK", m ? 17 : 16); }},
    {"every upgrade", [](bool m) { keys().set_int("MAXIMUM_UPGRADE", m ? 1 : 0); }},
    {"company million", [](bool m) { keys().set_int("COMPANY_MONEY_ALL", m ? 1000000 : 999999); }},
    {"nine houses", [](bool m) { set_family("HOUSE_", 1, 9, 1), keys().set_int("HOUSE_9", m ? 1 : 0); }},
    {"six regions", [](bool m) { set_family("REGION_", 0, 6, 1), keys().set_int("REGION_0", m ? 1 : 0); }},
    {"24 pieces", [](bool m) { set_family("PAZL_PART", 0, 25, 0), set_family("PAZL_PART", 1, m ? 24 : 23, 1); }},
};

class CareerGoalsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    boot();
    keys().set_int("CARRER", 1);
  }
  void open_goals() {
    // After a closed goals panel the career page is already showing, so the main menu's button is
    // clicked only when it is not.
    if (!visible(kPage)) click("/MENU_UI/MAIN_MENU_UI/CARRER_BTN");
    click(std::string(kPage) + "/TARGETS_BTN");
    ASSERT_TRUE(visible(kGoals));
  }
  void close_goals() { click(std::string(kGoals) + "/CLOSE_BTN"); }
  engine::Text& label(int goal) {
    return require<engine::Text>(std::string(kGoals) + "/GOAL_" + std::to_string(goal) + "/STATUS");
  }
  TARGETS_& goals() { return require<TARGETS_>(kGoals); }
  float icon_x() { return require(std::string(kGoals) + "/TRUCK").transform().local_position().x; }
  float bar() { return require<engine::Image>(std::string(kGoals) + "/PROGRESS").fill_amount; }
  void meet_all() {
    for (const Goal& g : kGoalTable) g.set(true);
  }
  int completion_reports() {
    auto r = engine::game_services::achievement(std::string(achievement_id(AchievementRole::CareerComplete)));
    // An achievement the service has no record of counts as zero reports.
    return r ? r->reports : 0;
  }
};

TEST_F(CareerGoalsTest, AFreshCareerMeetsNoGoal) {
  open_goals();
  for (int g = 0; g < kCareerGoals; ++g) {
    // No language key is set here, so this also checks the default Russian text.
    EXPECT_EQ(label(g).text, "Не выполнено") << g;
    EXPECT_EQ(label(g).color, kRed) << g;
  }
  EXPECT_EQ(goals().PROGRESS, 0);
  EXPECT_FLOAT_EQ(icon_x(), 425);
  EXPECT_FLOAT_EQ(bar(), 0);
  // With nothing met the icon's mark is its starting point, so it must still be there after half a
  // second.
  frames(30);
  EXPECT_FLOAT_EQ(icon_x(), 425);
}

TEST_F(CareerGoalsTest, EachGoalIsMetAtItsMarkAndNotJustBelow) {
  keys().set_string("LANGUAGE", "ENGLISH");
  for (int g = 0; g < kCareerGoals; ++g) {
    for (const bool met : {false, true}) {
      SCOPED_TRACE(std::string(kGoalTable[g].name) + (met ? " met" : " short"));
      kGoalTable[g].set(met);
      open_goals();
      EXPECT_EQ(label(g).text, met ? "Done" : "Not done");
      EXPECT_EQ(label(g).color, met ? kGreen : kRed);
      // Goals stay met as the loop moves on, so the count is cumulative: at index 3 it is 3 while
      // that goal is short and 4 once it is met.
      EXPECT_EQ(goals().PROGRESS, g + (met ? 1 : 0));
      close_goals();
    }
  }
  click(std::string(kComplete) + "/CLOSE_BTN");  // every goal was met
  // A 25th puzzle key on top of the board's 24 keeps the goal met.
  keys().set_int("PAZL_PART0", 1);
  open_goals();
  EXPECT_EQ(label(11).text, "Done");
  EXPECT_EQ(goals().PROGRESS, 12);
}

TEST_F(CareerGoalsTest, HousesAreCountedAfreshAtEachShowing) {
  set_family("HOUSE_", 1, 5, 1);
  for (int showing = 0; showing < 3; ++showing) {
    // Each opening counts the houses again. A total carried over would read 10 at the second
    // showing and wrongly meet the goal of nine.
    open_goals();
    EXPECT_EQ(goals().houses, 5);
    EXPECT_EQ(label(9).color, kRed);
    close_goals();
  }
}

TEST_F(CareerGoalsTest, TheIconDrivesToItsMarkAtTwoHundredUnitsASecond) {
  for (int g = 0; g < 5; ++g) kGoalTable[g].set(true);
  open_goals();
  // Five goals put the mark at 840, which is 415 units from the start at 425. The bar shows 0.4
  // and not 5 / 12, so it is no plain fraction of the goals.
  EXPECT_EQ(goals().NEED_X_POS, 840);
  EXPECT_FLOAT_EQ(bar(), 0.4f);
  seconds(1);
  // 425 + 200 after one second, with two frames of travel as slack.
  EXPECT_NEAR(icon_x(), 625, 200.0 / 60 * 2);
  seconds(2);  // 415 units need 2.1 s
  const float stopped = icon_x();
  EXPECT_GE(stopped, 840);
  // The icon stops on the first frame at or past its mark, so it may overshoot by less than one
  // frame's step of 3.33 units.
  EXPECT_LT(stopped, 840 + 200.0f / 60 + 0.01f);
  frames(10);
  EXPECT_FLOAT_EQ(icon_x(), stopped);
  // Shown again, it starts from the left once more.
  close_goals();
  open_goals();
  EXPECT_NEAR(icon_x(), 425, 200.0 / 60 + 0.01);  // the click's frame
}

// Recorded once: the first completion opens the completion panel on every
// close of the goals in that run; a later run only reports the achievement.
TEST_F(CareerGoalsTest, TheFirstCompletionIsRecordedOnceAndALaterRunOnlyReportsIt) {
  // All goals are met before the first opening, so opening the panel is what records the
  // completion; the checks below run before it is closed.
  meet_all();
  open_goals();
  EXPECT_EQ(goals().PROGRESS, 12);
  EXPECT_EQ(bar(), 1);
  EXPECT_FALSE(visible(std::string(kGoals) + "/FINISH"));
  EXPECT_TRUE(TARGETS_::COKMPLETE);
  EXPECT_EQ(completion_reports(), 1);
  // A second settings object reads the folder afresh, which proves that the key reached the disk
  // and not just memory.
  engine::StoredSettings disk;
  disk.open(data_folder());
  EXPECT_EQ(disk.get_int("COMPLETE_CARRER"), 1);

  close_goals();
  EXPECT_TRUE(visible(kComplete));
  EXPECT_FALSE(visible(kPage));
  click(std::string(kComplete) + "/CLOSE_BTN");
  EXPECT_TRUE(visible(kPage));
  // Reopening in the same run must lead to the completion panel again, although the completion is
  // already recorded.
  open_goals();
  close_goals();
  EXPECT_TRUE(visible(kComplete));
  click(std::string(kComplete) + "/CLOSE_BTN");

  // The goal keys were set in memory, so they are saved before the restart for the new run to find
  // them.
  ASSERT_TRUE(keys().save());
  boot();
  open_goals();
  EXPECT_EQ(goals().PROGRESS, 12);
  // The stored completion key keeps this flag down in a later run, and closing the goals then
  // leads back to the career page.
  EXPECT_FALSE(TARGETS_::COKMPLETE);
  EXPECT_EQ(completion_reports(), 1);  // a new run: reported again, once
  close_goals();
  EXPECT_FALSE(visible(kComplete));
  EXPECT_TRUE(visible(kPage));
}

}  // namespace
}  // namespace kovr
