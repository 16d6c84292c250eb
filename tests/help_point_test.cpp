// The regional help points on the snow map: the need rows against the stored counters, the surplus cut down,
// the reward once per region, the pages, and the all-regions achievement on every exit.
#include <gtest/gtest.h>

#include <string>

#include "cargo_career/passenger_service.h"
#include "core/game.h"
#include "core/report_achievement.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/help_point.h"
#include "story_police_events/dps_patrul.h"
#include "tests/service_fixture.h"
#include "truck_world/map_changer.h"

namespace kovr {
namespace {

constexpr const char* kStop = "/UI/CANVAS/STOP_ENGINE_HELP";
constexpr const char* kPanel = "/UI/CANVAS/HELP_UI";
constexpr const char* kQuit = "/UI/CANVAS/HELP_UI/QUIT";

engine::StoredSettings& keys() { return engine::stored_settings(); }
std::string counter(int r, int c) { return "REGION_" + std::to_string(r) + "_" + std::to_string(c); }
std::string region_key(int r) { return "REGION_" + std::to_string(r); }

class HelpPointTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    engine::stored_settings().set_int("CURRENT_MAP", 1);
    load_driving();
    ASSERT_TRUE(MAP_CHANGER::CURRENT_MAP_SNOW);
  }
  HELP_POINT& point(int r) { return require<HELP_POINT>("/HELP_POINTS/HELP_" + std::to_string(r)); }
  bool button_shows_within(int max_frames) { return ServiceFixture::button_shows_within(kStop, max_frames); }
  void visit(int r) {
    park(point(r), true);
    ASSERT_TRUE(button_shows_within(300)) << "the stop-engine button of region " << r;
    click(kStop);
    ASSERT_TRUE(visible(kPanel));
  }
  void leave(int r) {
    click(kQuit);
    park(point(r), false);
  }
  std::string row(int c) { return require<engine::Text>("/UI/CANVAS/HELP_UI/NEED_CAT" + std::to_string(c - 1)).text; }
  void counts(int r, std::initializer_list<std::pair<int, int>> values) {
    for (auto [c, n] : values) keys().set_int(counter(r, c), n);
  }
  int achievement_reports() {
    const auto record = engine::game_services::achievement(std::string(achievement_id(AchievementRole::AllRegionsHelped)));
    return record ? record->reports : 0;
  }
};

// Region 0's openings: a surplus is cut and paid at once; a missing need pays nothing; a helped region never again.
TEST_F(HelpPointTest, RewardOncePerRegionWhenEveryNeedIsMet) {
  struct Case {
    const char* what;
    int c8;
    int paid;
    const char* page;
  };
  const Case cases[] = {
      {"c8 missing", 0, 0, "/UI/CANVAS/HELP_UI/HELP_UI_NEED"},
      {"every need met, c2 over", 1, kHelpReward, "/UI/CANVAS/HELP_UI/HELP_UI_FINISH"},
      {"helped before", 1, 0, "/UI/CANVAS/HELP_UI/HELP_UI_NORMAL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    counts(0, {{2, 6}, {3, 2}, {4, 3}, {7, 2}, {8, c.c8}});
    GAME::PLAYER_MONEY = 1000;
    visit(0);
    EXPECT_EQ(keys().get_int(counter(0, 2)), 4);
    EXPECT_EQ(row(2), "4 / 4");
    EXPECT_EQ(row(8), std::to_string(c.c8) + " / 1");
    EXPECT_EQ(row(1), "-");
    EXPECT_EQ(GAME::PLAYER_MONEY, 1000 + c.paid);
    EXPECT_TRUE(visible(c.page));
    EXPECT_EQ(keys().get_int(region_key(0)), c.c8);
    leave(0);
    EXPECT_FALSE(visible(c.page));
  }
}

// The button: no passenger aboard and no chase; the zone greens in either case.
TEST_F(HelpPointTest, PassengerOrChaseKeepsTheButtonHidden) {
  PASSENGER_SERVICE::PASSENGER_STATUS = 1;  // a comfortable ride, not one failing
  for (bool* blocker : {&PASSENGER_SERVICE::PASSENGER_PICKUP, &DPS_PATRUL::CHASE}) {
    *blocker = true;
    park(point(3), true);
    EXPECT_FALSE(button_shows_within(120));
    *blocker = false;
    EXPECT_TRUE(button_shows_within(60));
    park(point(3), false);
  }
}

// The achievement comes with the exit after the sixth region is helped, not before.
TEST_F(HelpPointTest, AllRegionsAchievementOnEveryExit) {
  for (int r = 0; r < kHelpRegions; ++r)
    for (int c = 1; c <= kHelpCategories; ++c) keys().set_int(counter(r, c), kHelpNeeds[r][c - 1]);
  GAME::PLAYER_MONEY = 0;
  for (int r = 0; r < kHelpRegions - 1; ++r) {
    visit(r);
    leave(r);
  }
  EXPECT_EQ(achievement_reports(), 0);
  visit(5);
  leave(5);
  EXPECT_EQ(achievement_reports(), 1);
  EXPECT_EQ(GAME::PLAYER_MONEY, kHelpRegions * kHelpReward);
}

}  // namespace
}  // namespace kovr
