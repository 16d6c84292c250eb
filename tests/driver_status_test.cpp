// Driver status in "CARRER": promotion by the odometer on the 5000th frames, the title pop-up in both languages, achievements and the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/report_achievement.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"
#include "truck_world/damage_system.h"

namespace kovr {
namespace {

namespace gs = engine::game_services;

// Checks fall on frames whose count divides by this number. The test below measures its waits with
// it, so it has to match the interval the game uses.
constexpr int kCheckFrames = 5000;
constexpr const char* kPopup = "/UI/CANVAS/DRIVER_STATUS_UI";

class DriverStatusTest : public GameFixture {
 protected:
  void SetUp() override {
    // The settings go in before the load, so that the scene can find them when it starts.
    GameFixture::SetUp();
    engine::stored_settings().set_int("ZADANIE_0", 1);
    engine::stored_settings().set_int("START_POSITION", 1);
    ASSERT_TRUE(session().load("CARRER").ok);
    title = &require<engine::Text>("/UI/CANVAS/DRIVER_STATUS_UI/TITLE");
    ASSERT_NE(title, nullptr);
  }
  // Runs up to the frame before the next check, then puts the profile in place for it.
  void before_check(int status, int km) {
    while ((engine::frame_count() + 1) % kCheckFrames != 0) engine::step_frame();
    // The profile is written after the loop, so a check passed on the way cannot act on it.
    // SAVE_GAME and the pop-up are cleared for the same reason: if either is set one frame later,
    // that frame set it.
    GAME::PLAYER_DRIVER_STATUS = status;
    GAME::KILOMETER_ALL = km;
    GAME::SAVE_GAME = false;
    require(kPopup).set_active(false);
  }
  // An achievement without a record counts as zero reports. Counts add up over the cases of a
  // test, so callers compare them with an earlier reading.
  static int reports(int status) {
    const auto record = gs::achievement(std::string(achievement_id(AchievementRole::DriverStatus, status)));
    return record ? record->reports : 0;
  }
  static bool popup_shown() { return require(kPopup).active_in_hierarchy(); }
  engine::Text* title = nullptr;
};

TEST_F(DriverStatusTest, OneCheckClimbsEveryThresholdTheOdometerHasPassed) {
  struct Case {
    int status, km;
    const char* language;
    int after;
    const char* title;  // nullptr: the pop-up stays as it was
    std::vector<int> reported;
  };
  // A check can climb several steps at once: 600 km from status 0 ends at 5 and reports 1 to 5,
  // one report each. From status 10, 3999 km adds and reports just step 11.
  const Case cases[] = {
      {0, 49, "RUSSIAN", 0, nullptr, {}},
      {0, 50, "RUSSIAN", 1, "Новичок", {1}},
      {0, 50, "ENGLISH", 1, "Newbie", {1}},
      {0, 600, "RUSSIAN", 5, "Инструктор", {1, 2, 3, 4, 5}},
      {0, 600, "ENGLISH", 5, "Instructor", {1, 2, 3, 4, 5}},
      {10, 3999, "ENGLISH", 11, "The Legend", {11}},
      {7, 1250, "RUSSIAN", 8, "Профессионал", {8}},
      {11, 9999, "ENGLISH", 11, nullptr, {}},  // the top: no untitled step above it
      {12, 9999, "ENGLISH", 12, nullptr, {}},  // an older career's step above the top stays
      {5, 0, "ENGLISH", 5, nullptr, {}},  // the odometer rolled over: no demotion
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " at " + std::to_string(c.km) + " km, " + c.language);
    GAME::LANGUAGE = c.language;
    before_check(c.status, c.km);
    title->text = "keep";
    std::vector<int> before;
    for (int s = 1; s <= 11; ++s) before.push_back(reports(s));
    engine::step_frame();
    EXPECT_EQ(GAME::PLAYER_DRIVER_STATUS, c.after);
    // The save request and the pop-up are both tied to a change of status, so a check that
    // promotes nobody must leave both off.
    const bool rose = c.after != c.status;
    EXPECT_EQ(GAME::SAVE_GAME, rose);
    EXPECT_EQ(popup_shown(), rose);
    if (c.title) {
      EXPECT_EQ(title->text, c.title);
    }
    for (int s = 1; s <= 11; ++s) {
      const bool expected = std::find(c.reported.begin(), c.reported.end(), s) != c.reported.end();
      // The list starts with status 1, hence the index s - 1. Steps that were not climbed must
      // show no new report.
      EXPECT_EQ(reports(s) - before[static_cast<std::size_t>(s - 1)], expected ? 1 : 0) << "status " << s;
    }
  }
}

TEST_F(DriverStatusTest, ThresholdPassedJustAfterACheckWaitsForTheNextAndIsSaved) {
  // The next frame is a check and runs at 0 km. The 120 km come just after it, so 4999 frames pass
  // without effect and the 5000th climbs two steps at once.
  before_check(0, 0);
  engine::step_frame();
  GAME::KILOMETER_ALL = 120;
  engine::step_frames(kCheckFrames - 1);
  EXPECT_EQ(GAME::PLAYER_DRIVER_STATUS, 0);
  engine::step_frame();
  EXPECT_EQ(engine::frame_count() % kCheckFrames, 0);
  EXPECT_EQ(GAME::PLAYER_DRIVER_STATUS, 2);
  EXPECT_TRUE(GAME::SAVE_GAME);
  // Within these frames the save request is taken and cleared, and the new status can be read back
  // from its stored key.
  engine::step_frames(200);
  EXPECT_FALSE(GAME::SAVE_GAME);
  EXPECT_EQ(key_int("PLAYER_DRIVER_STATUS"), 2);
  click("/UI/CANVAS/DRIVER_STATUS_UI/OK");
  EXPECT_FALSE(popup_shown());
}

}  // namespace
}  // namespace kovr
