// The ferry piers: the gate, the crossing's price, map flag and clock jump, the arrival after three seconds of
// real time with the one snow tutorial and the ad outside the ad-free edition, and an arrival that outlives its pier.
#include <gtest/gtest.h>

#include "cargo_career/cargo_mode.h"
#include "cargo_career/passenger_service.h"
#include "core/game.h"
#include "core/menu_manager.h"
#include "core/yandex_sdk.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/platform_settings.h"
#include "platform/stored_settings.h"
#include "services_garage/parom_service.h"
#include "story_police_events/dps_patrul.h"
#include "story_police_events/mission_manager.h"
#include "tests/service_fixture.h"
#include "truck_world/map_changer.h"
#include "truck_world/sky_time_module.h"

namespace kovr {
namespace {

constexpr const char* kSummerPier = "/PAROM/PAROM_SUMMER";
constexpr const char* kSnowPier = "/PAROM/PAROM_SNOW";
constexpr const char* kStop = "/UI/CANVAS/STOP_ENGINE_PAROM";
constexpr const char* kPanel = "/UI/CANVAS/PAROM_UI";
constexpr const char* kLoading = "/UI/CANVAS/BACKGR_LOADING";
constexpr const char* kEngineRun = "/UI/CANVAS/ENGINE_RUN";

engine::StoredSettings& keys() { return engine::stored_settings(); }

class FerryTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    load_driving();
  }
  void TearDown() override {
    engine::set_time_scale(1);
    ServiceFixture::TearDown();
  }
  void at_pier(const char* path) {
    ServiceFixture::park(require<PAROM_SERVICE>(path), true);
  }
  bool button_shows_within(int max_frames) { return ServiceFixture::button_shows_within(kStop, max_frames); }
  void open(const char* pier) {
    at_pier(pier);
    ASSERT_TRUE(button_shows_within(300)) << "the stop-engine button at " << pier;
    click(kStop);
    ASSERT_TRUE(visible(kPanel));
  }
  // Crosses from the pier; returns the frames until the loading screen went.
  int cross(const char* pier, const char* travel_button) {
    open(pier);
    click(travel_button);
    EXPECT_TRUE(visible(kLoading));
    EXPECT_TRUE(GAME::BLUR_UI);
    EXPECT_FALSE(visible(kEngineRun));
    EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI/UI_CANVAS2"));
    int n = 0;
    while (visible(kLoading) && n < 2000) {
      frames(1);
      ++n;
    }
    EXPECT_FALSE(visible(kLoading));
    return n;
  }
  int cross_to_snow() { return cross(kSummerPier, "/UI/CANVAS/PAROM_UI/SNOW_BUTTON"); }
  int cross_to_summer() { return cross(kSnowPier, "/UI/CANVAS/PAROM_UI/SUMMER_BUTTON"); }
};

// Each blocker alone keeps the button hidden however long the truck stands at the pier.
TEST_F(FerryTest, BlockedPierShowsNoButton) {
  struct Case {
    const char* what;
    void (*apply)(bool on);
  };
  const Case cases[] = {
      {"story task 0 not done", [](bool on) { keys().set_int("ZADANIE_0", on ? 0 : 1); }},
      {"cargo job", [](bool on) { GAME::CARGO_MODE = on ? 1 : 0; CARGO_MODE::CARGO_PERCENT = 100; }},
      {"passenger aboard", [](bool on) { PASSENGER_SERVICE::PASSENGER_PICKUP = on; PASSENGER_SERVICE::PASSENGER_STATUS = 1; }},
      {"story task running", [](bool on) { MISSION_MANAGER::IN_MISSION = on; }},
      {"police chase", [](bool on) { DPS_PATRUL::CHASE = on; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.apply(true);
    at_pier(kSummerPier);
    EXPECT_FALSE(button_shows_within(240));
    c.apply(false);
    EXPECT_TRUE(button_shows_within(60));
    ServiceFixture::park(require<PAROM_SERVICE>(kSummerPier), false);
  }
}

// No money test: 3000 roubles cross and leave -2000; the map flag, its stored key and the clock move on.
TEST_F(FerryTest, CrossingFlipsTheMapAndTakesThePrice) {
  GAME::PLAYER_MONEY = 3000;
  const int hour = SKY_TIME_MODULE::GAME_HOUR;
  open(kSummerPier);
  EXPECT_TRUE(visible("/UI/CANVAS/PAROM_UI/SNOW_BUTTON"));
  EXPECT_FALSE(visible("/UI/CANVAS/PAROM_UI/SUMMER_BUTTON"));
  EXPECT_EQ(require<engine::Text>("/UI/CANVAS/PAROM_UI/MONEY").text, "3000 Руб");
  click("/UI/CANVAS/PAROM_UI/SNOW_BUTTON");
  EXPECT_EQ(GAME::PLAYER_MONEY, -2000);
  EXPECT_EQ(keys().get_int("CURRENT_MAP"), 1);
  EXPECT_TRUE(MAP_CHANGER::CURRENT_MAP_SNOW);
  EXPECT_FALSE(visible(kPanel));
  frames(12);
  const int later = (SKY_TIME_MODULE::GAME_HOUR - hour + 24) % 24;
  EXPECT_TRUE(later == 18 || later == 19) << later;
}

// Three seconds of real time, whatever the time scale; then the loading screen goes and the driver restarts.
TEST_F(FerryTest, ArrivalWaitsThreeRealSeconds) {
  int first = 0;
  for (const float scale : {1.0f, 0.25f, 2.0f}) {
    SCOPED_TRACE(scale);
    engine::set_time_scale(scale);
    const int n = MAP_CHANGER::CURRENT_MAP_SNOW ? cross_to_summer() : cross_to_snow();
    if (first == 0) first = n;
    EXPECT_NEAR(n, first, 2);
    EXPECT_NEAR(n * engine::unscaled_delta_time(), kFerryLoadingSeconds, 0.1f);
    EXPECT_FALSE(GAME::BLUR_UI);
    EXPECT_TRUE(GAME::SAVE_GAME);
    EXPECT_TRUE(visible(kEngineRun));
    engine::set_time_scale(1);
  }
}

// The tutorial comes at the first arrival on the snow map only, in either edition.
TEST_F(FerryTest, SnowTutorialOnceInBothEditions) {
  for (const bool premium : {false, true}) {
    SCOPED_TRACE(premium);
    MENU_MANAGER::PREMIUM_VERSION = premium;
    keys().set_int("TUTORIAL_2", 0);
    cross_to_snow();
    EXPECT_EQ(keys().get_int("TUTORIAL_2"), 1);
    EXPECT_TRUE(visible(kEngineRun));
    EXPECT_FALSE(GAME::BLUR_UI);
    run_until([] { return visible("/TUTORIAL_UI2"); }, 600, "the snow tutorial");
    click("/TUTORIAL_UI2/CLOSE");
    keys().set_int("TUTORIAL_2", 0);
    cross_to_summer();
    EXPECT_EQ(keys().get_int("TUTORIAL_2"), 0);
  }
  MENU_MANAGER::PREMIUM_VERSION = false;
}

// The arrival asks for a rewarded ad in the edition with ads only; the ad-free one arrives the same way without it.
TEST_F(FerryTest, ArrivalAdOnlyOutsideTheAdFreeEdition) {
  std::string error;
  ASSERT_TRUE(engine::set_platform_setting("secondary_rewarded_loads", true, error)) << error;
  for (const bool ad_free : {false, true}) {
    SCOPED_TRACE(ad_free ? "ad-free edition" : "edition with ads");
    MENU_MANAGER::PREMIUM_VERSION = ad_free;
    run_until([] { return YANDEX_SDK::IsRewardedReady(); }, 3000, "a rewarded ad to be ready");
    const int before = engine::secondary_ads::show_count(engine::secondary_ads::AdKind::Rewarded);
    const auto primary_before = engine::primary_ads::shows().size();
    MAP_CHANGER::CURRENT_MAP_SNOW ? cross_to_summer() : cross_to_snow();
    EXPECT_FALSE(GAME::BLUR_UI);
    EXPECT_TRUE(visible(kEngineRun));
    EXPECT_EQ(engine::secondary_ads::show_count(engine::secondary_ads::AdKind::Rewarded) - before, ad_free ? 0 : 1);
    EXPECT_EQ(engine::primary_ads::shows().size(), primary_before);
    frames(120);  // a shown ad closes by itself
  }
  MENU_MANAGER::PREMIUM_VERSION = false;
}

// A pier taken away during the loading screen still lets the driver arrive.
TEST_F(FerryTest, ArrivalOutlivesItsPier) {
  open(kSummerPier);
  click("/UI/CANVAS/PAROM_UI/SNOW_BUTTON");
  engine::destroy(&require(kSummerPier));
  run_until([] { return !visible(kLoading); }, 400, "the loading screen to go");
  EXPECT_FALSE(GAME::BLUR_UI);
  EXPECT_TRUE(visible(kEngineRun));
}

}  // namespace
}  // namespace kovr
