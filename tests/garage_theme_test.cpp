// The garage designs panel of the career page: browsing on the room, the buy button's state, the purchase and the close.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/garage_theme.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

constexpr const char* kPanel = "/MENU_UI/CARRER_MENU/DESIGN_UI";
// The buy button's two expected tints: price within the player's money, and price above it.
const engine::Color kUsable{0.8f, 0.8f, 0.8f, 0.9f};
const engine::Color kTooDear{1, 0, 0, 0.7f};

class GarageThemeTest : public GameFixture {
 protected:
  // Boots to the main menu, then stores CARRER before any test opens the career page.
  void SetUp() override {
    GameFixture::SetUp();
    boot();
    keys().set_int("CARRER", 1);
  }
  engine::StoredSettings& keys() { return engine::stored_settings(); }
  std::string panel(const char* child) { return std::string(kPanel) + "/" + child; }
  // Clicks through from the main menu, so a test that opens the panel a second time this way must
  // first go back there. A failed ASSERT here leaves only this helper, not the calling test.
  void open_designs() {
    click("/MENU_UI/MAIN_MENU_UI/CARRER_BTN");
    click("/MENU_UI/CARRER_MENU/CARRER_UI/DESIGN_BTN");
    ASSERT_TRUE(visible(kPanel));
  }
  GARAGE_THEME& theme() { return require<GARAGE_THEME>(kPanel); }
  // Reads the wall material itself rather than the panel's state, so it tells what the room really
  // shows.
  std::string room() { return engine::material_asset("GARAGE_WALL")->main_texture(); }
  bool can_buy() { return require<engine::Button>(panel("BUY")).interactable; }
  engine::Color buy_colour() { return require<engine::Image>(panel("BUY")).color; }
  // Steps forward (or back) to the design.
  void browse_to(int design) {
    while (theme().CURRENT_DESINGN != design) click(panel("NEXT"));
  }
};

TEST_F(GarageThemeTest, BrowsingStartsAtTheFirstDesignAndWrapsBothWays) {
  // Design 3 is stored as the bought one, yet browsing begins at 0. The 5000 equals the price of
  // design 0, so the button must be usable with exactly enough money.
  keys().set_int("GARAGE_DESIGN", 3);
  keys().set_int("PLAYER_MONEY", 5000);
  open_designs();
  EXPECT_EQ(theme().CURRENT_DESINGN, 0);
  EXPECT_EQ(room(), "garage_design_0");
  EXPECT_EQ(require<engine::Text>(panel("COST")).text, "5000 Руб");
  EXPECT_EQ(require<engine::Text>(panel("MONEY")).text, "5000 Руб");
  EXPECT_FALSE(visible(panel("CURRENT")));
  EXPECT_TRUE(can_buy());
  EXPECT_EQ(buy_colour(), kUsable);

  // One step back from 0 lands on 6, the last design, and one step forward returns to 0. At 25000
  // against 5000 it is also the case that is too dear.
  click(panel("PREV"));
  EXPECT_EQ(theme().CURRENT_DESINGN, 6);
  EXPECT_EQ(room(), "garage_design_6");
  EXPECT_EQ(require<engine::Image>(panel("IMG")).sprite, "garage_preview_showroom");
  EXPECT_EQ(require<engine::Text>(panel("COST")).text, "25000 Руб");
  EXPECT_FALSE(can_buy());
  EXPECT_EQ(buy_colour(), kTooDear);
  click(panel("NEXT"));
  EXPECT_EQ(theme().CURRENT_DESINGN, 0);
  // The bought one is marked and cannot be bought again.
  browse_to(3);
  EXPECT_TRUE(visible(panel("CURRENT")));
  EXPECT_FALSE(can_buy());
}

TEST_F(GarageThemeTest, TheDearestDesignNeedsAllOfItsPrice) {
  for (const int money : {25000, 24999}) {
    SCOPED_TRACE(money);
    keys().set_int("PLAYER_MONEY", money);
    open_designs();
    click(panel("PREV"));
    ASSERT_EQ(theme().COST_, 25000);
    EXPECT_EQ(can_buy(), money == 25000);
    EXPECT_EQ(buy_colour(), money == 25000 ? kUsable : kTooDear);
    // Calls the engine's click directly because a refusal is an expected result here: with 24999
    // the button must not accept the press and the money must stay as it was.
    EXPECT_EQ(engine::click(engine::find_any(panel("BUY"))) == engine::ClickResult::Ok, money == 25000);
    EXPECT_EQ(keys().get_int("PLAYER_MONEY"), money == 25000 ? 0 : money);
    click(panel("CLOSE_BTN"));
    // Returns to the main menu, where open_designs starts on the next pass.
    click("/MENU_UI/CARRER_MENU/CARRER_UI/BACK_BTN");
  }
}

TEST_F(GarageThemeTest, EachPurchasePaysTheDesignsPriceAgain) {
  keys().set_int("PLAYER_MONEY", 40000);
  open_designs();
  int money = 40000;
  // Design 4 is bought, replaced by 1 and bought again at full price, so only the current design
  // counts as owned. The balance goes 40000, 25000, 18000, 3000. Reaching 1 from 4 relies on NEXT
  // wrapping past 6.
  for (const auto& [design, price] : {std::pair{4, 15000}, std::pair{1, 7000}, std::pair{4, 15000}}) {
    SCOPED_TRACE(design);
    browse_to(design);
    click(panel("BUY"));
    money -= price;
    // A second settings object opened on the same folder sees what was written there, so these
    // checks fail if the purchase changed only the values in memory.
    engine::StoredSettings disk;
    disk.open(data_folder());
    EXPECT_EQ(disk.get_int("PLAYER_MONEY"), money);
    EXPECT_EQ(disk.get_int("GARAGE_DESIGN"), design);
    EXPECT_EQ(GAME::PLAYER_MONEY, money);
    EXPECT_EQ(require<engine::Text>(panel("MONEY")).text, std::to_string(money) + " Руб");
    EXPECT_TRUE(visible(panel("CURRENT")));
    EXPECT_FALSE(can_buy());
  }
  EXPECT_EQ(money, 3000);
}

TEST_F(GarageThemeTest, ClosingPutsTheBoughtDesignBackOnTheRoom) {
  keys().set_int("GARAGE_DESIGN", 2);
  // A debt, to check that a negative balance is shown in red.
  keys().set_int("PLAYER_MONEY", -50);
  open_designs();
  EXPECT_EQ(require<engine::Text>(panel("MONEY")).color, (engine::Color{1, 0, 0, 1}));
  browse_to(5);
  EXPECT_EQ(room(), "garage_design_5");
  click(panel("CLOSE_BTN"));
  EXPECT_EQ(room(), "garage_design_2");
  EXPECT_FALSE(visible(kPanel));
  EXPECT_TRUE(visible("/MENU_UI/CARRER_MENU/CARRER_UI"));

  // A stored design the room has no texture for leaves the room as it is.
  keys().set_int("GARAGE_DESIGN", 9);
  // Closing left the career page open, so its button is pressed directly instead of going through
  // open_designs.
  click("/MENU_UI/CARRER_MENU/CARRER_UI/DESIGN_BTN");
  // Puts a design other than the earlier 2 on the wall, so the last check can tell "left as it is"
  // from a return to the previously bought one.
  browse_to(1);
  click(panel("CLOSE_BTN"));
  EXPECT_EQ(room(), "garage_design_1");
}

}  // namespace
}  // namespace kovr
