// The job centre: candidates' years and costs by driving level, the years' word, the recruit button through
// search, candidate and search, the hire into the first free slot and what keeps a hire from happening.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/game.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/office_service.h"
#include "tests/service_fixture.h"

namespace kovr {
namespace {

constexpr const char* kOffice = "/JOB_CENTRE/ZONE";
constexpr const char* kStop = "/UI/CANVAS/STOP_ENGINE_OFFICE";
constexpr const char* kPanel = "/UI/CANVAS/OFFICE_UI";
constexpr const char* kCard = "/UI/CANVAS/DRIVER_UI";
constexpr const char* kSearch = "/UI/CANVAS/OFFICE_UI/SEARCH_BUTTON";
constexpr const char* kRecruit = "/UI/CANVAS/OFFICE_UI/RECRUIT_BUTTON";

engine::StoredSettings& keys() { return engine::stored_settings(); }

class JobCentreTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    load_driving();
    office = &require<OFFICE_SERVICE>(kOffice);
  }
  void TearDown() override {
    engine::random_clear_queue();
    ServiceFixture::TearDown();
  }
  void visit() {
    park(*office, true);
    run_until([] { return visible(kStop); }, 300, "the stop-engine button");
    click(kStop);
    ASSERT_TRUE(visible(kPanel));
  }
  void search() {
    click(kSearch);
    EXPECT_FALSE(recruit_usable());
    run_until([] { return visible(kCard); }, 400, "a candidate");
  }
  bool recruit_usable() { return require<engine::Button>(kRecruit).interactable; }
  std::string text(const std::string& path) { return require<engine::Text>(path).text; }
  // A company with `licences` licences and `drivers` slots taken from the first.
  void company(int licences, int drivers, int money) {
    GAME::MY_COMPANY = 1;
    GAME::PLAYER_LICENSE = licences;
    GAME::PLAYER_MONEY = money;
    for (int n = 1; n <= kDriverSlots; ++n) keys().set_int("DRIVER_" + std::to_string(n), n <= drivers ? 1 : 0);
  }

  OFFICE_SERVICE* office = nullptr;
};

// Over many seeded draws the years and the cost stay in the level's range and reach both ends.
TEST_F(JobCentreTest, CandidateRangesFollowTheLevel) {
  struct Case {
    int level, max_years, max_cost;
  };
  for (const Case c : {Case{1, 2, 16999}, Case{10, 7, 36999}}) {
    SCOPED_TRACE(c.level);
    GAME::PLAYER_LEVEL = c.level;
    engine::random_seed(7);
    int lo_years = 99, hi_years = 0, lo_cost = 1 << 30, hi_cost = 0;
    for (int i = 0; i < 2000; ++i) {
      office->DRIVER_SEARCH();
      lo_years = std::min(lo_years, office->dr_rnd3);
      hi_years = std::max(hi_years, office->dr_rnd3);
      lo_cost = std::min(lo_cost, office->RECRUIT_COST);
      hi_cost = std::max(hi_cost, office->RECRUIT_COST);
      ASSERT_GE(office->dr_rnd2, 30);
      ASSERT_LE(office->dr_rnd2, 59);
    }
    EXPECT_EQ(lo_years, 1);
    EXPECT_EQ(hi_years, c.max_years);
    EXPECT_GE(lo_cost, 9000);
    EXPECT_LE(hi_cost, c.max_cost);
    EXPECT_GT(hi_cost, c.max_cost - 1000);
  }
}

TEST_F(JobCentreTest, YearsWordTurnsAtSix) {
  GAME::LANGUAGE = "RUSSIAN";
  EXPECT_EQ(driver_years_text(5), "5 год");
  EXPECT_EQ(driver_years_text(6), "6 лет");
  GAME::LANGUAGE = "ENGLISH";
  EXPECT_EQ(driver_years_text(5), "5 year");
  EXPECT_EQ(driver_years_text(6), "6 years");
}

// The button comes only with a candidate who may join, and goes with the next search.
TEST_F(JobCentreTest, RecruitButtonThroughSearchCandidateSearch) {
  company(3, 1, 100000);
  visit();
  EXPECT_FALSE(recruit_usable());
  search();
  EXPECT_TRUE(recruit_usable());
  click(kSearch);
  EXPECT_FALSE(recruit_usable()) << "a search withdraws the last candidate's button";
  EXPECT_EQ(office->RECRUIT_COST, 0);
  run_until([] { return visible(kCard); }, 400, "the next candidate");
  // An unaffordable candidate withdraws it too.
  GAME::PLAYER_MONEY = 0;
  search();
  EXPECT_FALSE(recruit_usable());
}

// The hire takes the first free slot with the name as shown, the cost once, and saves.
TEST_F(JobCentreTest, HireFillsTheFirstFreeSlot) {
  company(5, 0, 100000);
  keys().set_int("DRIVER_1", 1);
  GAME::LANGUAGE = "ENGLISH";
  visit();
  engine::random_queue_int(12);  // Ivan
  search();
  const int cost = office->RECRUIT_COST;
  const int years = office->dr_rnd3;
  click(kRecruit);
  EXPECT_EQ(keys().get_int("DRIVER_2"), 1);
  EXPECT_EQ(keys().get_string("DRIVER_2_NAME"), "Ivan");
  EXPECT_EQ(keys().get_int("DRIVER_2_XP"), years);
  EXPECT_EQ(GAME::PLAYER_MONEY, 100000 - cost);
  EXPECT_EQ(text("/UI/CANVAS/OFFICE_UI/FREE_"), "2 / 5");
  EXPECT_FALSE(visible(kCard));
  // The same candidate cannot be hired twice.
  office->DRIVER_RECTRUIT();
  EXPECT_EQ(keys().get_int("DRIVER_3"), 0);
  EXPECT_EQ(GAME::PLAYER_MONEY, 100000 - cost);
  GAME::LANGUAGE = "RUSSIAN";
  EXPECT_EQ(keys().get_string("DRIVER_2_NAME"), "Ivan");
}

// Whatever the button's state, a hire without a company, a licence, a slot or the money changes nothing.
TEST_F(JobCentreTest, HireRefusedWithoutRoom) {
  struct Case {
    const char* what;
    int company, licences, drivers, money;
  };
  const Case cases[] = {
      {"three licences, three drivers", 1, 3, 3, 100000},
      {"five drivers", 1, 5, 5, 100000},
      {"no company", 0, 5, 0, 100000},
      {"money short", 1, 5, 0, 8999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    company(c.licences, c.drivers, c.money);
    GAME::MY_COMPANY = c.company;
    visit();
    search();
    EXPECT_FALSE(recruit_usable());
    office->DRIVER_RECTRUIT();
    EXPECT_EQ(GAME::PLAYER_MONEY, c.money);
    int taken = 0;
    for (int n = 1; n <= kDriverSlots; ++n) taken += keys().get_int("DRIVER_" + std::to_string(n));
    EXPECT_EQ(taken, c.drivers);
    click("/UI/CANVAS/OFFICE_UI/QUIT");
    park(*office, false);
  }
}

// A search runs on game time and only while the truck is at the job centre.
TEST_F(JobCentreTest, SearchTakesThreeGameSecondsAtTheCentre) {
  visit();
  click(kSearch);
  int n = 0;
  while (!visible(kCard) && n < 1000) {
    frames(1);
    ++n;
  }
  EXPECT_NEAR(n * engine::delta_time(), kDriverSearchSeconds, 0.1f);
  EXPECT_EQ(text("/UI/CANVAS/OFFICE_UI/STATUS"), GAME::LANGUAGE == "RUSSIAN" ? "Ожидание" : "Waiting");
  click(kSearch);
  frames(30);
  park(*office, false);
  const float frozen = office->search_time;
  frames(300);
  EXPECT_FLOAT_EQ(office->search_time, frozen);
  EXPECT_FALSE(visible(kCard));
}

}  // namespace
}  // namespace kovr
