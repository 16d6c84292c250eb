// The story tasks' ends and the completion pop-up in the driving scene: what every end button gives and takes,
// the pop-up's reward lines, one payment per task end, its close with the ad, and no phone panel left up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cargo_career/cargo_mode.h"
#include "core/game.h"
#include "core/menu_manager.h"
#include "core/yandex_sdk.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/platform_settings.h"
#include "platform/ui.h"
#include "story_police_events/hide_mc.h"
#include "story_police_events/mission_steps.h"
#include "tests/story_fixture.h"

namespace kovr {
namespace {

constexpr const char* kPopup = "/UI/CANVAS/COMPLETE_UI";
constexpr const char* kPeople[] = {"IGOR_IN_CABIN", "SEREGA_IN_CABIN", "IVAN_IN_CABIN", "WORKER", "GRUZ_DROVA",
                                   "GRUZ_KONTRABANDA", "GRUZ_IGOR", "BOXES_VSSTREET", "POTATE", "CARGO_NEW",
                                   "CARGO_NEW2", "WHALE", "OLD_MANS", "MAX", "MILITARY", "MILITARY2"};

std::string prop_path(const std::string& name) {
  for (const char* p : {"TENT", "OLD_MANS", "MAX", "MILITARY", "MILITARY2"})
    if (name == p) return "/STORY_PEOPLE/" + name;
  return "/KOVR_MAIN/STORY/" + name;
}

class StoryRewardsTest : public StoryFixture {
 protected:
  void SetUp() override {
    StoryFixture::SetUp();
    drive_in_with_calls_held();
    frames(1);
  }
  // Task k rung afresh with its panel m up, as the step before it left the phone.
  MISSION_CONTROL& at_panel(int k, int m) {
    for (int t = 0; t < MISSION_MANAGER::kTasks; ++t) require(task_path(t)).set_active(false);
    frames(1);
    MISSION_CONTROL& c = ring(k);
    c.START_TRUCK();
    c.EP_ = m;
    c.HIDE_UI_();
    require("/PHONE_UI").set_active(true);
    require(panel(k, m)).set_active(true);
    return c;
  }
  static int highest_panel(int k) {
    int m = -1;
    for (int i = 0; i <= 4; ++i)
      if (engine::find_any(panel(k, i))) m = i;
    return m;
  }
  static std::string sounds_since(std::size_t from) {
    const auto& played = engine::clips_played_at_point();
    std::string out;
    for (std::size_t i = from; i < played.size(); ++i) {
      if (!out.empty()) out += ",";
      out += played[i].clip ? played[i].clip->name : "?";
    }
    return out;
  }
  static std::string text_of(const std::string& path) { return require<engine::Text>(path).text; }
  int stored_money() {
    engine::StoredSettings disk;
    disk.open(data_folder());
    return disk.get_int("PLAYER_MONEY");
  }
};

enum class Load { Kept, Released, FullyReleased };
enum class Extra { None, HomePose, ExplosionPose, LightTruck, Save, LastTask };

// Every task's end: the reward set, respect, key, and what comes off the truck, in order.
TEST_F(StoryRewardsTest, EveryEndSetsItsRewardAndTakesTheTaskOffTheTruck) {
  struct Row {
    int k;
    int money;
    float xp;
    int respect;
    std::vector<std::string> hidden;
    Load load;
    bool car_door;
    bool photo_reset = false;
    Extra extra = Extra::None;
  };
  using enum Load;
  using enum Extra;
  const std::string igor = "IGOR_IN_CABIN", ivan = "IVAN_IN_CABIN", kontra = "GRUZ_KONTRABANDA";
  const std::vector<Row> rows = {
      {0, 1000, 0.1f, -1, {igor}, Kept, true, false, HomePose},
      {2, 4000, 0.2f, -1, {"SEREGA_IN_CABIN"}, FullyReleased, true},
      {3, 0, 0.3f, -1, {igor}, Kept, true},
      {4, 0, 0.2f, -1, {"GRUZ_DROVA"}, Released, false},
      // The race tasks pay the prize of their place: second here.
      {6, 8000, 0.4f, -1, {}, Kept, false},
      {7, 10000, 0.4f, -1, {}, Kept, false},
      {8, 15000, 0.4f, -1, {}, Kept, false},
      {9, 5000, 0.3f, 1, {igor, "WORKER"}, Kept, false},
      {10, 0, 0.5f, -1, {igor}, Kept, true},
      {11, 10000, 0.3f, 1, {igor, kontra}, FullyReleased, true},
      {12, 0, 0.6f, -2, {igor, kontra}, Kept, true, false, ExplosionPose},
      {13, 5000, 0.2f, -1, {"GRUZ_IGOR", igor}, FullyReleased, true},
      {14, 6000, 0.2f, -1, {kontra}, FullyReleased, true},
      {15, 8000, 0.2f, -1, {kontra}, FullyReleased, false},
      {16, 8000, 0.25f, -1, {"BOXES_VSSTREET"}, FullyReleased, true},
      {17, 10000, 0.2f, -1, {"BOXES_VSSTREET"}, FullyReleased, false},
      {18, 7000, 0.3f, -1, {}, Kept, false},
      {19, 15000, 0.5f, 2, {}, Kept, false},
      {20, 0, 0.2f, -1, {"POTATE"}, Released, false},
      {21, 8000, 0.3f, -1, {"CARGO_NEW"}, Released, false},
      {22, 15000, 0.3f, -1, {"CARGO_NEW2"}, Released, false},
      {23, 5000, 0.5f, -1, {"MAX"}, Kept, false, false, Save},
      {24, 0, 0.1f, -1, {ivan}, Kept, true},
      {25, 5000, 0.2f, -1, {"OLD_MANS", ivan}, Released, true, true},
      {26, 10000, 0.2f, -1, {ivan}, Released, true, true},
      {27, 12000, 0.3f, -1, {"MILITARY", "MILITARY2", ivan}, Released, true, true},
      {28, 20000, 0.5f, -1, {"WHALE", ivan}, Released, true, true, LightTruck},
      {29, 15000, 0.3f, -1, {"MILITARY", ivan}, Released, true, true},
      {30, 0, 0.1f, -1, {ivan}, Kept, true, false, LastTask},
  };
  ASSERT_EQ(rows.size(), 29u) << "every task but the two that end in the step machine";
  auto& keys = engine::stored_settings();
  auto& body = require<engine::Rigidbody>("/KOVR_MAIN");
  const float mass = body.mass();
  for (const Row& r : rows) {
    SCOPED_TRACE("task " + std::to_string(r.k));
    const int m = highest_panel(r.k);
    MISSION_CONTROL& c = at_panel(r.k, m);
    for (const char* p : kPeople) require(prop_path(p)).set_active(true);
    c.gonorar_race1 = story_race_prize(r.k, 2);
    CARGO_MODE::PICKUP_GRUZ = 0;
    CARGO_MODE::KUZOV = 1;
    GAME::CARGO_MODE = 1;
    MISSION_CONTROL::PHOTO_CEHCKPOINTS = 3;
    MISSION_MANAGER::BONUS_MONEY = 777;  // left from an earlier end
    MISSION_MANAGER::COMPLETE = false;
    MISSION_MANAGER::REWARD_DUE = false;
    GAME::RESPECT = 5;
    GAME::SHOW_RESPECT = false;
    GAME::SAVE_GAME = false;
    keys.set_int("ZADANIE_" + std::to_string(r.k), 0);
    keys.set_int("COMPLETE_STORY", 0);
    body.set_mass(16000);
    const std::size_t sounds = engine::clips_played_at_point().size();

    // By name, so what the handler leaves is seen before a frame's world takes the released load.
    const std::string name = r.k == 23 ? "END_ZADANIE_24_" : "END_ZADANIE_" + std::to_string(r.k + 1);
    ASSERT_TRUE(c.run_handler(name));

    EXPECT_EQ(MISSION_MANAGER::BONUS_MONEY, r.money);
    EXPECT_FLOAT_EQ(MISSION_MANAGER::BONUS_XP, r.xp);
    EXPECT_TRUE(MISSION_MANAGER::REWARD_DUE);
    EXPECT_TRUE(MISSION_MANAGER::COMPLETE);
    EXPECT_EQ(GAME::RESPECT, 5 + r.respect);
    EXPECT_TRUE(GAME::SHOW_RESPECT);
    EXPECT_EQ(keys.get_int("ZADANIE_" + std::to_string(r.k)), 1);
    EXPECT_EQ(keys.get_int("COMPLETE_STORY"), r.extra == LastTask ? 1 : 0);
    EXPECT_EQ(sounds_since(sounds), r.car_door ? "click,car_door" : "click");
    for (const char* p : kPeople) {
      bool gone = false;
      for (const std::string& h : r.hidden) gone = gone || h == p;
      EXPECT_EQ(visible(prop_path(p)), !gone) << p;
    }
    EXPECT_EQ(CARGO_MODE::PICKUP_GRUZ, r.load == Kept ? 0 : -2);
    EXPECT_EQ(CARGO_MODE::KUZOV, r.load == FullyReleased ? 0 : 1);
    EXPECT_EQ(GAME::CARGO_MODE, r.load == FullyReleased ? 0 : 1);
    EXPECT_EQ(MISSION_CONTROL::PHOTO_CEHCKPOINTS, r.photo_reset ? 0 : 3);
    EXPECT_EQ(GAME::SAVE_GAME, r.extra == Save);
    EXPECT_FLOAT_EQ(body.mass(), r.extra == LightTruck ? 6000 : 16000);
    if (r.extra == HomePose || r.extra == ExplosionPose) {
      const StoryTruckPose want =
          story_pose(r.extra == HomePose ? StoryPose::FirstTaskEnd : StoryPose::ExplosionTaskEnd);
      const engine::Transform& truck = require("/KOVR_MAIN").transform();
      EXPECT_NEAR(truck.position().x, want.x, 0.05);
      EXPECT_NEAR(truck.position().z, want.z, 0.05);
      EXPECT_NEAR(std::remainder(truck.euler_angles().y - want.heading, 360.0), 0, 0.1);
    }
    // The phone is away and the truck is the driver's again, its engine to be started.
    EXPECT_FALSE(visible("/PHONE_UI"));
    EXPECT_FALSE(visible(panel(r.k, m)));
    EXPECT_FALSE(GAME::BLUR_UI);
    EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
    EXPECT_TRUE(visible("/UI/CANVAS/GAME_UI/UI_CANVAS2"));
  }
  body.set_mass(mass);
  GAME::CARGO_MODE = 0;
}

// Every button of every phone panel of the 31 tasks runs a handler that is there, so no panel can stay up; the
// ends among them raise the completion.
TEST_F(StoryRewardsTest, EveryPanelButtonRunsAHandlerAndTheEndsPutThePhoneAway) {
  ASSERT_FALSE(engine::log_contains("No story handler"));
  int buttons = 0;
  for (int k = 0; k < MISSION_MANAGER::kTasks; ++k) {
    int ends = 0;
    for (int m = 0; m <= 4; ++m) {
      if (!engine::find_any(panel(k, m))) continue;
      SCOPED_TRACE("task " + std::to_string(k) + " panel " + std::to_string(m));
      at_panel(k, m);
      MISSION_MANAGER::COMPLETE = false;
      GAME::CARGO_MODE = 0;
      click(panel(k, m) + "/BUTTON");
      ++buttons;
      EXPECT_FALSE(engine::log_contains("No story handler"));
      EXPECT_FALSE(visible(panel(k, m)));
      if (!MISSION_MANAGER::COMPLETE) continue;
      ++ends;
      EXPECT_FALSE(visible("/PHONE_UI"));
      EXPECT_FALSE(GAME::BLUR_UI);
      EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
      EXPECT_TRUE(visible("/UI/CANVAS/GAME_UI/UI_CANVAS2"));
    }
    // Two tasks end in the step machine; a race ends from each place's panel, the first photo task from two.
    const int want = k == 1 || k == 5 ? 0 : story_race_task(k) ? 3 : k == 18 ? 2 : 1;
    EXPECT_EQ(ends, want) << "task " << k;
  }
  EXPECT_GT(buttons, 31 * 2);
  GAME::CARGO_MODE = 0;
}

TEST_F(StoryRewardsTest, ThePopUpWritesTheRewardInBothLanguages) {
  struct Case {
    int money;
    float xp;
    const char* language;
    const char* money_line;
    const char* xp_line;
  };
  const Case cases[] = {
      {1000, 0.1f, "RUSSIAN", "+ 1000 Руб", "+ 10% Опыта"},  {1000, 0.1f, "ENGLISH", "+ 1000 Rub", "+ 10% XP"},
      {8000, 0.25f, "RUSSIAN", "+ 8000 Руб", "+ 25% Опыта"}, {8000, 0.25f, "ENGLISH", "+ 8000 Rub", "+ 25% XP"},
      {0, 0.6f, "RUSSIAN", "+ 0 Руб", "+ 60% Опыта"},        {0, 0.6f, "ENGLISH", "+ 0 Rub", "+ 60% XP"},
      // A half goes to the even neighbour.
      {5, 0.125f, "ENGLISH", "+ 5 Rub", "+ 12% XP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.xp));
    GAME::LANGUAGE = c.language;
    MISSION_MANAGER::BONUS_MONEY = c.money;
    MISSION_MANAGER::BONUS_XP = c.xp;
    require(kPopup).set_active(false);
    require(kPopup).set_active(true);
    EXPECT_EQ(text_of(std::string(kPopup) + "/MONEY"), c.money_line);
    EXPECT_EQ(text_of(std::string(kPopup) + "/XP"), c.xp_line);
  }
  require(kPopup).set_active(false);
}

// A task's end pays once, however often the pop-up shows, and the money is on disk at once; a task with no money
// of its own pays none, not the sum left from the task before.
TEST_F(StoryRewardsTest, EachTaskEndPaysOnceAndTheMoneyIsSavedAtOnce) {
  GAME::LANGUAGE = "RUSSIAN";
  GAME::PLAYER_MONEY = 2500;
  GAME::PLAYER_XP = 0.3f;
  manager().set_enabled(true);
  at_panel(2, highest_panel(2));
  click(panel(2, highest_panel(2)) + "/BUTTON");
  through_tick();
  ASSERT_TRUE(visible(kPopup));
  EXPECT_EQ(GAME::PLAYER_MONEY, 6500);
  EXPECT_FLOAT_EQ(GAME::PLAYER_XP, 0.5f);
  EXPECT_EQ(stored_money(), 6500) << "saved at once";
  EXPECT_FLOAT_EQ(key_float("PLAYER_XP"), 0.5f);
  EXPECT_EQ(require<HIDE_MC>(kPopup).ga, 1);

  // Shown again over the same end: the same lines, nothing more paid.
  require(kPopup).set_active(false);
  require(kPopup).set_active(true);
  EXPECT_EQ(text_of(std::string(kPopup) + "/MONEY"), "+ 4000 Руб");
  EXPECT_EQ(GAME::PLAYER_MONEY, 6500);
  EXPECT_FLOAT_EQ(GAME::PLAYER_XP, 0.5f);
  EXPECT_EQ(stored_money(), 6500);
  require(kPopup).set_active(false);

  // Ivan's first ride pays experience only.
  manager().set_enabled(false);
  at_panel(24, highest_panel(24));
  click(panel(24, highest_panel(24)) + "/BUTTON");
  manager().set_enabled(true);
  through_tick();
  ASSERT_TRUE(visible(kPopup));
  EXPECT_EQ(text_of(std::string(kPopup) + "/MONEY"), "+ 0 Руб");
  EXPECT_EQ(text_of(std::string(kPopup) + "/XP"), "+ 10% Опыта");
  EXPECT_EQ(GAME::PLAYER_MONEY, 6500);
  EXPECT_FLOAT_EQ(GAME::PLAYER_XP, 0.6f);
  EXPECT_EQ(stored_money(), 6500);
}

// A task's reward on a balance at the top of the range stops there, held and saved, never wrapped below 0.
TEST_F(StoryRewardsTest, ARewardOnAFullBalanceStopsAtTheTop) {
  GAME::LANGUAGE = "RUSSIAN";
  GAME::PLAYER_MONEY = 2147483000;
  manager().set_enabled(true);
  at_panel(2, highest_panel(2));
  click(panel(2, highest_panel(2)) + "/BUTTON");
  through_tick();
  ASSERT_TRUE(visible(kPopup));
  EXPECT_EQ(text_of(std::string(kPopup) + "/MONEY"), "+ 4000 Руб");
  EXPECT_EQ(GAME::PLAYER_MONEY, 2147483647);
  EXPECT_EQ(stored_money(), 2147483647);
}

// The pop-up stays up 4.9 s of game time with the pause button away, then closes: with a rewarded ad in the edition
// with ads, without one in the ad-free edition.
TEST_F(StoryRewardsTest, ThePopUpClosesAfterItsSecondsWithTheAdOnlyInTheFullEdition) {
  std::string error;
  ASSERT_TRUE(engine::set_platform_setting("secondary_rewarded_loads", true, error)) << error;
  for (const bool ad_free : {false, true}) {
    SCOPED_TRACE(ad_free ? "ad-free edition" : "edition with ads");
    MENU_MANAGER::PREMIUM_VERSION = ad_free;
    ASSERT_TRUE(run_until([] { return YANDEX_SDK::IsRewardedReady(); }, 3000, "a rewarded ad to be ready"));
    const int ads = engine::secondary_ads::show_count(engine::secondary_ads::AdKind::Rewarded);
    const auto primary = engine::primary_ads::shows().size();
    const std::size_t sounds = engine::clips_played_at_point().size();
    require(kPopup).set_active(true);
    EXPECT_EQ(sounds_since(sounds), "task_complete");
    EXPECT_FALSE(visible("/UI/CANVAS/PAUSE_BUTTON"));
    double up = 0;
    while (visible(kPopup) && up < 6) {
      frames(1);
      up += engine::delta_time();
    }
    EXPECT_GT(up, 4.85);
    EXPECT_LT(up, 4.95);
    EXPECT_FALSE(visible(kPopup));
    EXPECT_TRUE(visible("/UI/CANVAS/PAUSE_BUTTON"));
    EXPECT_EQ(engine::secondary_ads::show_count(engine::secondary_ads::AdKind::Rewarded) - ads, ad_free ? 0 : 1);
    EXPECT_EQ(engine::primary_ads::shows().size(), primary);
    frames(120);  // a shown ad closes by itself
  }
  MENU_MANAGER::PREMIUM_VERSION = false;
}

}  // namespace
}  // namespace kovr
