// The career page: its two layouts, when each bonus offer is due and shows, the ad-free edition, the info panel,
// the garage and the mode button.
#include <gtest/gtest.h>

#include <string>

#include "cargo_career/carrer_manager.h"
#include "core/game.h"
#include "core/link_config.h"
#include "core/menu_manager.h"
#include "core/report_achievement.h"
#include "core/yandex_sdk.h"
#include "platform/ads.h"
#include "platform/game_services.h"
#include "platform/platform_settings.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/web.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

namespace primary = engine::primary_ads;
namespace secondary = engine::secondary_ads;

constexpr const char* kPage = "/MENU_UI/CARRER_MENU/CARRER_UI";
constexpr const char* kInfo = "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX";
struct Offer {
  const char* button;
  const char* dialog;
};
constexpr Offer kOffers[] = {{"MONEY", "GET_BONUS"}, {"FUEL", "GET_FUEL"}, {"REMONT", "GET_REMONT"}};

class CareerPageTest : public GameFixture {
 protected:
  // A second start: the first one greets the player over the main menu.
  void SetUp() override {
    GameFixture::SetUp();
    boot();
  }
  engine::StoredSettings& keys() { return engine::stored_settings(); }
  std::string page(const std::string& child) { return std::string(kPage) + "/" + child; }
  engine::ClickResult press_offer(const std::string& offer) { return engine::click(engine::find_any(page(offer))); }
  // A career past the first story task, so every offer may come due.
  void career_under_way() {
    keys().set_int("CARRER", 1);
    keys().set_int("ZADANIE_0", 1);
  }
  // The secondary network's rewarded ad: the one the page asks about when
  // the internet is down, as it is here.
  void rewarded_ad_ready() {
    std::string error;
    ASSERT_TRUE(engine::set_platform_setting("secondary_rewarded_loads", true, error)) << error;
    run_until([] { return YANDEX_SDK::IsRewardedReady(); }, 300, "a rewarded ad");
  }
  void open_career_page() {
    click("/MENU_UI/MAIN_MENU_UI/CARRER_BTN");
    ASSERT_TRUE(visible(kPage));
    frames(1);
  }
  void take_money_offer() {
    ASSERT_EQ(press_offer("MONEY"), engine::ClickResult::Ok);
    frames(1);
    click("/MENU_UI/CARRER_MENU/GET_BONUS/YES_BTN");
  }
  void drive_and_quit_to_the_menu() {
    click(page("CONTINUE_BTN"));
    frames(2);
    ASSERT_EQ(engine::active_scene().name, "CARRER");
    seconds(1);
    click("/UI/CANVAS/PAUSE_BUTTON");
    click("/PAUSE_UI/PAUSE_MAIN/QUIT");
    click("/PAUSE_UI/MENUQUIT/YES");
    frames(2);
    ASSERT_EQ(engine::active_scene().name, "MENU");
  }
  std::string info(const char* text) { return require<engine::Text>(std::string(kInfo) + "/" + text).text; }
};

// ---- layouts and offers ------------------------------------------------------------------

TEST_F(CareerPageTest, ACareerGetsTheContinueLayoutAndANewPlayerTheStartOne) {
  const char* career_only[] = {"CONTINUE_BTN", "CONTINUE_TXT", "DESIGN_BTN", "GARAGE_BTN", "TARGETS_BTN", "INFO_BOX",
                               "MODE_BTN"};
  for (const int career : {0, 1, 0}) {
    SCOPED_TRACE(career);
    keys().set_int("CARRER", career);
    open_career_page();
    for (const char* o : career_only) EXPECT_EQ(visible(page(o)), career == 1) << o;
    EXPECT_EQ(visible(page("START_BTN")), career == 0);
    EXPECT_FLOAT_EQ(require(page("NEW_CARRER_BTN")).transform().local_position().x, career ? -419.9f : -777.32f);
    click(page("BACK_BTN"));
  }
  // The start and the continue both drive.
  open_career_page();
  click(page("START_BTN"));
  frames(2);
  EXPECT_EQ(engine::active_scene().name, "CARRER");
}

// Each rule as its component finds the stored keys when the page shows.
TEST_F(CareerPageTest, AnOfferIsDueByItsThreshold) {
  struct Case {
    const char* what;
    int litres;
    int double_tank;
    float engine, gear, brake, steering, body;
    bool fuel_due, repair_due;
  };
  const Case cases[] = {
      {"120 L", 120, 0, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, true, false},
      {"121 L", 121, 0, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, false, false},
      {"170 L, double tank", 170, 1, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, true, false},
      {"171 L, double tank", 171, 1, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, false, false},
      {"wear mean 0.65", 175, 0, 0.65f, 0.65f, 0.65f, 0.65f, 0.65f, false, true},
      {"wear mean 0.66", 175, 0, 0.7f, 0.7f, 0.6f, 0.7f, 0.6f, false, false},
      {"a fresh career's 0.62", 175, 0, 0.7f, 0.6f, 0.5f, 0.8f, 0.5f, false, true},
  };
  career_under_way();
  rewarded_ad_ready();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys().set_int("BENZIN_CURRENT", c.litres);
    keys().set_int("BENZIN_DOUBLEBAK", c.double_tank);
    keys().set_float("ENGINE_LEVEL_", c.engine);
    keys().set_float("GEAR_LEVEL_", c.gear);
    keys().set_float("BRAKE_LEVEL_", c.brake);
    keys().set_float("RUL_LEVEL_", c.steering);
    keys().set_float("KUZOV_LEVEL_", c.body);
    // Lights, wipers and the hand brake are no part of it.
    keys().set_float("LIGHTS_LEVEL_", 0.0f);
    keys().set_float("DVORN_LEVEL_", 0.0f);
    keys().set_float("HAND_BRAKE_", 0.0f);
    // Each offer button is shown again for its rule to run.
    require(page("FUEL")).set_active(true);
    require(page("REMONT")).set_active(true);
    open_career_page();
    EXPECT_EQ(CARRER_MANAGER::NEED_SHOW_FUEL, c.fuel_due);
    EXPECT_EQ(CARRER_MANAGER::NEED_SHOW_REMONT, c.repair_due);
    EXPECT_EQ(visible(page("FUEL")), c.fuel_due);
    EXPECT_EQ(visible(page("REMONT")), c.repair_due);
    EXPECT_EQ(GAME::BENZIN_DOUBLEBAK, c.double_tank);
    click(page("BACK_BTN"));
  }
}

// Without a career (and before the first story task for the repair) an offer
// shows only in the frames in which an ad is ready.
TEST_F(CareerPageTest, WithoutACareerADueOfferShowsOnlyWhileAnAdIsReady) {
  keys().set_int("ZADANIE_0", 1);
  keys().set_int("BENZIN_CURRENT", 10);
  ASSERT_TRUE(keys().save());
  boot();
  engine::set_network_reachable(true);  // the primary network is the one asked
  ASSERT_TRUE(session().load("MENU").ok);
  frames(3);
  const int cached = primary::cache_requests(primary::REWARDED_VIDEO);
  open_career_page();
  ASSERT_TRUE(CARRER_MANAGER::NEED_SHOW_FUEL);
  EXPECT_FALSE(visible(page("FUEL")));  // hidden as the page showed
  EXPECT_FALSE(visible(page("MONEY")));
  // Shown again, the page asks for the ad of the offer it found due (its
  // waiting sign belongs to a career, as the money offer does).
  EXPECT_EQ(primary::cache_requests(primary::REWARDED_VIDEO), cached);
  click(page("BACK_BTN"));
  open_career_page();
  EXPECT_GT(primary::cache_requests(primary::REWARDED_VIDEO), cached);
  EXPECT_FALSE(visible(page("MONEY_LOAD")));
  std::string error;
  for (const bool ready : {true, false, true, false}) {
    SCOPED_TRACE(ready);
    ASSERT_TRUE(engine::set_platform_setting("ad_rewarded_loaded", ready, error)) << error;
    frames(1);
    EXPECT_EQ(visible(page("FUEL")), ready);
    EXPECT_FALSE(visible(page("MONEY")));  // never without a career
    EXPECT_FALSE(visible(page("MONEY_LOAD")));
  }
  // With a career the shown offer stays while the ad comes and goes.
  keys().set_int("CARRER", 1);
  ASSERT_TRUE(engine::set_platform_setting("ad_rewarded_loaded", true, error)) << error;
  frames(1);
  ASSERT_TRUE(engine::set_platform_setting("ad_rewarded_loaded", false, error)) << error;
  frames(2);
  EXPECT_TRUE(visible(page("FUEL")));
}

TEST_F(CareerPageTest, MoneyOfferPaysFiveThousandOnceAcrossADriveAndBack) {
  career_under_way();
  keys().set_int("PLAYER_MONEY", 1000);
  keys().set_int("BENZIN_CURRENT", 10);
  rewarded_ad_ready();
  open_career_page();
  take_money_offer();
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), 6000);
  EXPECT_FALSE(visible(page("MONEY")));
  EXPECT_EQ(require<engine::Text>(page("PLAYER_MONEY")).text, "6000 Руб");

  drive_and_quit_to_the_menu();
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), 6000);
  rewarded_ad_ready();
  open_career_page();
  EXPECT_FALSE(visible(page("MONEY")));
  EXPECT_EQ(press_offer("MONEY"), engine::ClickResult::Hidden);
  EXPECT_TRUE(visible(page("FUEL")));  // the other offers are not spent

  // Should the dialog be reached some other way, it pays nothing more.
  require("/MENU_UI/CARRER_MENU/GET_BONUS").set_active(true);
  click("/MENU_UI/CARRER_MENU/GET_BONUS/YES_BTN");
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), 6000);
  EXPECT_EQ(GAME::PLAYER_MONEY, 6000);

  // A new run offers it again: nothing stores the day it was taken.
  boot();
  rewarded_ad_ready();
  open_career_page();
  take_money_offer();
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), 11000);
}

TEST_F(CareerPageTest, AnOfferDialogOpensAndCancelsBackToThePage) {
  career_under_way();
  keys().set_int("BENZIN_CURRENT", 10);
  rewarded_ad_ready();
  open_career_page();
  for (const Offer& o : kOffers) {
    SCOPED_TRACE(o.button);
    const std::string dialog = std::string("/MENU_UI/CARRER_MENU/") + o.dialog;
    click(page(o.button));
    EXPECT_TRUE(visible(dialog));
    EXPECT_FALSE(visible(kPage));
    EXPECT_EQ(field("/MENU_MANAGER:MENU_MANAGER.BLUR_ON"), runner::Value(true));
    click(dialog + "/NO_BTN");
    EXPECT_FALSE(visible(dialog));
    EXPECT_TRUE(visible(kPage));
    EXPECT_EQ(field("/MENU_MANAGER:MENU_MANAGER.BLUR_ON"), runner::Value(false));
  }
}

TEST_F(CareerPageTest, AdFreeEditionShowsNoOfferAndNoAdAndItsBadgeOutsideTheGarage) {
  for (const bool ad_free : {false, true}) {
    SCOPED_TRACE(ad_free ? "ad-free edition" : "edition with ads");
    boot();
    career_under_way();
    keys().set_int("BENZIN_CURRENT", 10);
    BuildEdition::AD_FREE = ad_free;
    ASSERT_TRUE(session().load("MENU").ok);
    ASSERT_EQ(MENU_MANAGER::PREMIUM_VERSION, ad_free);
    rewarded_ad_ready();

    open_career_page();
    EXPECT_EQ(visible("/MENU_UI/CARRER_MENU/PREMIUM"), ad_free);
    for (const Offer& offer : kOffers) {
      SCOPED_TRACE(offer.button);
      EXPECT_EQ(visible(page(offer.button)), !ad_free);
      // Taken as a player would: the offer, then its dialog's accept.
      const engine::ClickResult pressed = press_offer(offer.button);
      EXPECT_EQ(pressed, ad_free ? engine::ClickResult::Hidden : engine::ClickResult::Ok);
      if (pressed == engine::ClickResult::Ok) {
        frames(1);
        click(std::string("/MENU_UI/CARRER_MENU/") + offer.dialog + "/YES_BTN");
      }
      seconds(1.5);  // a shown ad closes and the next one loads
    }
    EXPECT_EQ(secondary::show_count(secondary::AdKind::Rewarded), ad_free ? 0 : 3);
    EXPECT_TRUE(primary::shows().empty());

    click(page("GARAGE_BTN"));
    EXPECT_FALSE(visible("/MENU_UI/CARRER_MENU/PREMIUM"));
    click("/GARAGE_COLORS_UI/CLOSE_BTN");
    EXPECT_EQ(visible("/MENU_UI/CARRER_MENU/PREMIUM"), ad_free);
  }
}

// ---- the garage ---------------------------------------------------------------------------

TEST_F(CareerPageTest, TheGarageSwapsTheViewAndClosingCleansTheDisplayTruck) {
  keys().set_int("CARRER", 1);
  keys().set_int("PLAYER_MONEY", 10000);
  open_career_page();
  click(page("GARAGE_BTN"));
  // A paint job in the garage: its price stays paid once the garage closes.
  click("/GARAGE_COLORS_UI/PAINT_BUT");
  click("/GARAGE_COLORS_UI/BUY_UI/ACCEPT");
  const int paid = GAME::PLAYER_MONEY;
  ASSERT_LT(paid, 10000);
  EXPECT_TRUE(visible("/GARAGE_COLORS_UI"));
  EXPECT_FALSE(visible(kPage));
  EXPECT_FALSE(visible("/CAMERA_1"));
  EXPECT_FALSE(visible("/MENU_WORLD/MAIN_BACKGROUND"));
  EXPECT_TRUE(visible("/MENU_WORLD/GARAGE_BACKGROUND"));

  // The garage dressed the display truck up.
  auto paint = engine::material_asset("KOVR_COLOR");
  auto skin = engine::material_asset("KOVR_SKIN");
  paint->set_main_color({1, 0, 0, 1});
  skin->set_main_texture("skin_3");
  // An unbought room design was left on the wall.
  keys().set_int("GARAGE_DESIGN", 2);
  engine::material_asset("GARAGE_WALL")->set_main_texture("garage_design_5");

  click("/GARAGE_COLORS_UI/CLOSE_BTN");
  EXPECT_TRUE(visible(kPage));
  EXPECT_TRUE(visible("/CAMERA_1"));
  EXPECT_TRUE(visible("/MENU_WORLD/MAIN_BACKGROUND"));
  EXPECT_FALSE(visible("/MENU_WORLD/GARAGE_BACKGROUND"));
  EXPECT_EQ(paint->main_color(), (engine::Color{0, 0.68f, 1, 1}));
  EXPECT_EQ(paint->get_color("_ReflectColor"), (engine::Color{0, 0.68f, 1, 1}));
  EXPECT_EQ(paint->get_texture("_Cube"), "gloss_standard_cube");
  EXPECT_EQ(skin->main_texture(), "");
  EXPECT_EQ(skin->main_color(), (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(engine::material_asset("GARAGE_WALL")->main_texture(), "garage_design_2");
  engine::StoredSettings disk;
  disk.open(data_folder());
  EXPECT_EQ(disk.get_int("PLAYER_MONEY"), paid);
  click(page("BACK_BTN"));
  open_career_page();
  EXPECT_EQ(require<engine::Text>(page("PLAYER_MONEY")).text, std::to_string(paid) + " Руб");
}

// ---- the info panel ---------------------------------------------------------------------

TEST_F(CareerPageTest, AFreshCareersInfoPanel) {
  keys().set_int("CARRER", 1);
  keys().set_int("CARRER_MODE", 1);
  keys().set_int("PLAYER_LEVEL", 3);
  keys().set_int("PLAYER_KILOMETER_ALL", 412);
  keys().set_string("LANGUAGE", "ENGLISH");
  open_career_page();
  EXPECT_EQ(info("MODE"), "ARCADE");
  EXPECT_EQ(info("MONEY"), "2500 Rub");
  EXPECT_EQ(info("LEVEL"), "3 Lv");
  EXPECT_EQ(info("ALL_KM"), "412 Km");
  EXPECT_EQ(info("DTP"), "0");
  EXPECT_EQ(info("ORDERS"), "0");
  EXPECT_EQ(info("LICENSE"), "0 / 5");
  EXPECT_EQ(info("DRIVERS"), "0 / 5");
  EXPECT_EQ(info("BOOKS"), "0 / 17");
  EXPECT_EQ(info("PUZZLE"), "0 / 24");
  EXPECT_EQ(info("REGION"), "0 / 6");
  EXPECT_EQ(info("REPUTATION"), "NEUTRAL");
  EXPECT_EQ(info("STAJ"), "Rookie");
  EXPECT_EQ(GAME::LANGUAGE, "ENGLISH");

  // Each frame the money follows the stored key.
  keys().set_int("PLAYER_MONEY", -300);
  frames(1);
  EXPECT_EQ(info("MONEY"), "-300 Rub");

  // Counted afresh at each showing; piece 0 counts like the others.
  keys().set_string("LANGUAGE", "RUSSIAN");
  keys().set_int("CARRER_MODE", 0);
  for (const int i : {0, 7, 24}) keys().set_int("PAZL_PART" + std::to_string(i), 1);
  keys().set_int("PAZL_PART3", 2);  // only a 1 is a found piece
  keys().set_int("DRIVER_2", 1);
  keys().set_int("REGION_4", 1);
  keys().set_int("ALL_BOOK", 17);
  for (int showing = 0; showing < 2; ++showing) {
    click(page("BACK_BTN"));
    open_career_page();
    EXPECT_EQ(info("PUZZLE"), "3 / 24");
  }
  EXPECT_EQ(info("MODE"), "СИМУЛЯТОР");
  EXPECT_EQ(info("LEVEL"), "3 ур.");
  EXPECT_EQ(info("DRIVERS"), "1 / 5");
  EXPECT_EQ(info("REGION"), "1 / 6");
  EXPECT_EQ(info("BOOKS"), "17 / 17");
  EXPECT_EQ(info("REPUTATION"), "НЕЙТРАЛЬНЫЙ");
}

TEST_F(CareerPageTest, ReputationTitlesAndTheirTwoAchievements) {
  struct Case {
    int respect;
    const char* title;
  };
  // The ends last: their achievements are reported once a run.
  const Case cases[] = {{1, "RELIABLE"},   {2, "FRIENDLY"},  {3, "POSITIVE"}, {4, "PEACEFUL"},
                        {5, "NEUTRAL"},    {6, "SUSPICIOUS"}, {7, "SUSPECT"},  {8, "DANGEROUS"},
                        {9, "RISKY"},      {0, "LEGISLATIVE"}, {10, "BANDIT"}};
  const auto reported = [](AchievementRole role) {
    return engine::game_services::achievement(std::string(achievement_id(role))).has_value();
  };
  keys().set_int("CARRER", 1);
  keys().set_string("LANGUAGE", "ENGLISH");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.respect);
    keys().set_int("RESPECT", c.respect);
    open_career_page();
    EXPECT_EQ(info("REPUTATION"), c.title);
    EXPECT_EQ(GAME::RESPECT, c.respect);
    EXPECT_EQ(reported(AchievementRole::RespectLawAbiding), c.respect == 0 || c.respect == 10);
    EXPECT_EQ(reported(AchievementRole::RespectBandit), c.respect == 10);
    click(page("BACK_BTN"));
  }
  // A saved respect past either end reads as that end.
  for (const Case c : {Case{13, "BANDIT"}, Case{-2, "LEGISLATIVE"}}) {
    keys().set_int("RESPECT", c.respect);
    open_career_page();
    EXPECT_EQ(info("REPUTATION"), c.title) << c.respect;
    click(page("BACK_BTN"));
  }
}

// ---- the mode button --------------------------------------------------------------------

TEST_F(CareerPageTest, ModeButtonSwapsSimulatorAndArcadeAndTheNextDriveFollows) {
  const engine::Color simulator{0.0f, 0.8f, 1.0f, 0.9f};
  const engine::Color arcade{0.2f, 1.0f, 0.0f, 0.9f};
  struct Case {
    int stored;
    const char* language;
    const char* label_before;
    engine::Color colour_before;
    int stored_after;
    const char* label_after;
    engine::Color colour_after;
  };
  const Case cases[] = {
      {0, "RUSSIAN", "РЕЖИМ: СИМУЛЯТОР", simulator, 1, "РЕЖИМ: АРКАДА", arcade},
      {1, "ENGLISH", "MODE: ARCADE", arcade, 0, "MODE: SIMULATOR", simulator},
      // A mode the game never writes shows the simulator and stays as it is.
      {2, "ENGLISH", "MODE: SIMULATOR", simulator, 2, "MODE: SIMULATOR", simulator},
  };
  const std::string button = page("MODE_BTN");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    keys().set_int("CARRER", 1);
    keys().set_int("CARRER_MODE", c.stored);
    keys().set_string("LANGUAGE", c.language);
    ASSERT_TRUE(keys().save());
    boot();
    open_career_page();
    auto* image = at<engine::Image>(button);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(at<engine::Text>(button + "/TXT")->text, c.label_before);
    EXPECT_EQ(image->color, c.colour_before);
    EXPECT_EQ(field(button + ":CHANGE_MODE.LANG"), runner::Value(std::string(c.language)));

    const int saves = keys().save_count();
    click(button);
    EXPECT_EQ(keys().get_int("CARRER_MODE"), c.stored_after);
    EXPECT_EQ(at<engine::Text>(button + "/TXT")->text, c.label_after);
    EXPECT_EQ(image->color, c.colour_after);
    EXPECT_EQ(keys().save_count(), saves + (c.stored_after != c.stored ? 1 : 0));
    EXPECT_TRUE(visible(kPage));

    click(page("CONTINUE_BTN"));
    frames(2);
    ASSERT_EQ(engine::active_scene().name, "CARRER");
    EXPECT_EQ(GAME::ARCADE_MODE, c.stored_after == 1 ? 1 : 0);
  }
}

}  // namespace
}  // namespace kovr
