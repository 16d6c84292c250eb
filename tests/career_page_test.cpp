// The career page: the money offer pays once per run, the ad-free edition offers nothing, the mode button switches the career.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/link_config.h"
#include "core/menu_manager.h"
#include "core/yandex_sdk.h"
#include "platform/ads.h"
#include "platform/platform_settings.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

namespace primary = engine::primary_ads;
namespace secondary = engine::secondary_ads;

constexpr const char* kPage = "/MENU_UI/CARRER_MENU/CARRER_UI";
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
  engine::ClickResult press_offer(const std::string& offer) {
    return engine::click(engine::find_any(std::string(kPage) + "/" + offer));
  }
  void open_career_page() {
    click("/MENU_UI/MAIN_MENU_UI/CARRER_BTN");
    ASSERT_TRUE(visible(kPage));
  }
  void take_money_offer() {
    ASSERT_EQ(press_offer("MONEY"), engine::ClickResult::Ok);
    frames(1);
    click("/MENU_UI/CARRER_MENU/GET_BONUS/YES_BTN");
  }
  void drive_and_quit_to_the_menu() {
    click(std::string(kPage) + "/START_BTN");
    frames(2);
    ASSERT_EQ(engine::active_scene().name, "CARRER");
    seconds(1);
    click("/UI/CANVAS/PAUSE_BUTTON");
    click("/PAUSE_UI/PAUSE_MAIN/QUIT");
    click("/PAUSE_UI/MENUQUIT/YES");
    frames(2);
    ASSERT_EQ(engine::active_scene().name, "MENU");
  }
};

TEST_F(CareerPageTest, MoneyOfferPaysFiveThousandOnceAcrossADriveAndBack) {
  keys().set_int("PLAYER_MONEY", 1000);
  open_career_page();
  take_money_offer();
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), 6000);
  EXPECT_FALSE(visible(std::string(kPage) + "/MONEY"));

  drive_and_quit_to_the_menu();
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), 6000);
  open_career_page();
  EXPECT_FALSE(visible(std::string(kPage) + "/MONEY"));
  EXPECT_EQ(press_offer("MONEY"), engine::ClickResult::Hidden);
  EXPECT_TRUE(visible(std::string(kPage) + "/FUEL"));  // the other offers are not spent

  // Should the dialog be reached some other way, it pays nothing more.
  require("/MENU_UI/CARRER_MENU/GET_BONUS").set_active(true);
  click("/MENU_UI/CARRER_MENU/GET_BONUS/YES_BTN");
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), 6000);
  EXPECT_EQ(GAME::PLAYER_MONEY, 6000);

  // A new run offers it again.
  boot();
  open_career_page();
  take_money_offer();
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), 11000);
}

TEST_F(CareerPageTest, AdFreeEditionShowsNoOfferAndNoAd) {
  for (const bool ad_free : {false, true}) {
    SCOPED_TRACE(ad_free ? "ad-free edition" : "edition with ads");
    boot();
    BuildEdition::AD_FREE = ad_free;
    ASSERT_TRUE(session().load("MENU").ok);
    ASSERT_EQ(MENU_MANAGER::PREMIUM_VERSION, ad_free);
    // Ads are there to be shown, should anything ask for one.
    std::string error;
    ASSERT_TRUE(engine::set_platform_setting("secondary_rewarded_loads", true, error)) << error;
    seconds(1);
    ASSERT_TRUE(YANDEX_SDK::IsRewardedReady());

    open_career_page();
    for (const Offer& offer : kOffers) {
      SCOPED_TRACE(offer.button);
      EXPECT_EQ(visible(std::string(kPage) + "/" + offer.button), !ad_free);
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
  }
}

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
  const std::string button = std::string(kPage) + "/MODE_BTN";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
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

    click(std::string(kPage) + "/START_BTN");
    frames(2);
    ASSERT_EQ(engine::active_scene().name, "CARRER");
    EXPECT_EQ(GAME::ARCADE_MODE, c.stored_after == 1 ? 1 : 0);
  }
}

}  // namespace
}  // namespace kovr
