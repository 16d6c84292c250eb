// The repair station's upgrades page through the station's panel: levelled upgrades with their prices, labels,
// bars and top-level achievement, one-off items, the maximum flag, the accept's guard and the page's exit.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/report_achievement.h"
#include "core/stored_key_names.h"
#include "platform/game_services.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/cto_upgrade.h"
#include "tests/garage_page_fixture.h"
#include "truck_world/map_changer.h"

namespace kovr {
namespace {

constexpr const char* kPage = kUpgradePage;

class UpgradesTest : public UpgradePageFixture {
 protected:
  void open_page(int money, const char* language = "RUSSIAN") { GaragePageFixture::open_page(money, language); }
  void buy(const std::string& row) {
    click(at("/MAIN_/LIST/" + row));
    buy_shown();
  }
  static int reports(AchievementRole role, int index = 0) {
    auto a = engine::game_services::achievement(std::string(achievement_id(role, index)));
    return a ? a->reports : 0;
  }
  // The stored money was written, and saved to disk after that.
  static void expect_money_saved(int money) {
    EXPECT_EQ(key::PLAYER_MONEY.get(), money);
    const auto& s = engine::stored_settings();
    ASSERT_TRUE(s.last_write_index("PLAYER_MONEY") && s.last_save_index());
    EXPECT_GT(*s.last_save_index(), *s.last_write_index("PLAYER_MONEY")) << "the charge waits for a save";
  }
};

// Engine power at level 3: the last step with the money exactly covering it, and one rouble short.
TEST_F(UpgradesTest, EngineTopLevelByMoney) {
  struct Case {
    const char* language;
    int money;
    bool sold;
    const char* level_label;
    const char* price_label;
    const char* price_on_select;
    const char* top_on_select;
  };
  const Case cases[] = {
      {"RUSSIAN", 90000, true, "УР.4", "Макс. УР", "0 Руб", "Макс. УР"},
      {"ENGLISH", 90000, true, "LV.4", "Max. LV", "0 Rub", "Max. Lv"},
      {"ENGLISH", 89999, false, "LV.3", "90000 Rub", "90000 Rub", "90000 Rub"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.money));
    key::ENGINE_LEVEL.set(3);
    open_page(c.money, c.language);
    const int reported = reports(AchievementRole::TopUpgrade, 0);
    click(at("/MAIN_/LIST/ITEM_2"));
    click(at("/MAIN_/LIST/ENGINE"));
    EXPECT_EQ(buy_usable(), c.sold);
    EXPECT_EQ(page_text("/MAIN_/DESCR/DECR_NAME"), c.language[0] == 'R' ? "Мощность двигателя" : "Engine power");
    // Short of money the dialog is opened past the list's button: its accept stays unusable and sells nothing.
    auto& page = require<CTO_UPGRADE>(kPage);
    if (c.sold) click(at("/MAIN_/BUY"));
    else page.BUY_();
    EXPECT_EQ(page_text("/BUY_UI/BUY_ITEM"),
              c.language[0] == 'R' ? "Мощность двигателя (АПГРЕЙД)" : "Engine power (UPGRADE)");
    frames(1);
    EXPECT_EQ(require<engine::Button>(at("/BUY_UI/ACCEPT")).interactable, c.sold);
    if (c.sold) click(at("/BUY_UI/ACCEPT"));
    else page.ACCEPT_BUY();
    EXPECT_FALSE(visible(at("/BUY_UI")));
    EXPECT_EQ(key::ENGINE_LEVEL.get(), c.sold ? 4 : 3);
    EXPECT_EQ(GAME::PLAYER_MONEY, c.sold ? 0 : c.money);
    if (c.sold) expect_money_saved(0);
    EXPECT_EQ(page_text("/MAIN_/LIST/ENGINE/LEVEL"), c.level_label);
    EXPECT_EQ(page_text("/MAIN_/LIST/ENGINE/COST"), c.price_label);
    EXPECT_FLOAT_EQ(require<engine::Image>(at("/MAIN_/LIST/ENGINE/POLOSA")).fill_amount, c.sold ? 1.0f : 0.75f);
    EXPECT_EQ(reports(AchievementRole::TopUpgrade, 0) > reported, c.sold);
    EXPECT_EQ(page_text("/MAIN_/DESCR/NAME_"), "                   -") << "the selection is cleared";
    click(at("/MAIN_/LIST/ENGINE"));
    EXPECT_EQ(page_text("/MAIN_/DESCR/COST_"), c.price_on_select);
    EXPECT_EQ(page_text("/MAIN_/LIST/ENGINE/COST"), c.top_on_select);
    EXPECT_FALSE(buy_usable());
    TearDown();
    SetUp();
  }
}

// An owned item leaves the description of the entry before it; a free one shows its own, with its two spellings.
TEST_F(UpgradesTest, ItemsByOwnership) {
  key::UPG_ITEM[2].set(1);
  open_page(100000);
  EXPECT_TRUE(require<engine::Toggle>(at("/MAIN_/LIST/ITEM_2/MARK")).is_on);
  EXPECT_FALSE(require<engine::Toggle>(at("/MAIN_/LIST/ITEM_2/MARK")).enabled()) << "an owned mark is locked";
  EXPECT_FALSE(require<engine::Toggle>(at("/MAIN_/LIST/ITEM_3/MARK")).interactable);
  click(at("/MAIN_/LIST/BRAKES"));
  click(at("/MAIN_/LIST/ITEM_2"));
  EXPECT_FALSE(buy_usable());
  EXPECT_EQ(page_text("/MAIN_/DESCR/DECR_NAME"), "Тормозная система");
  EXPECT_EQ(page_text("/MAIN_/DESCR/COST_"), "10000 Руб");

  click(at("/MAIN_/LIST/ITEM_7"));
  EXPECT_TRUE(buy_usable());
  EXPECT_EQ(page_text("/MAIN_/DESCR/NAME_"), "Бронированные стёкла");
  EXPECT_EQ(page_text("/MAIN_/DESCR/COST_"), "28000 Руб");
  click(at("/MAIN_/BUY"));
  EXPECT_EQ(page_text("/BUY_UI/BUY_ITEM"), "Бронированные стекла");
  EXPECT_EQ(page_text("/BUY_UI/BUY_COST"), "28000 Руб");
  frames(1);
  click(at("/BUY_UI/ACCEPT"));
  EXPECT_EQ(key::UPG_ITEM[7].get(), 1);
  EXPECT_EQ(GAME::PLAYER_MONEY, 72000);
  expect_money_saved(72000);
  EXPECT_TRUE(require<engine::Toggle>(at("/MAIN_/LIST/ITEM_7/MARK")).is_on);
  // Cancelling charges nothing and clears the selection.
  click(at("/MAIN_/LIST/ITEM_1"));
  click(at("/MAIN_/BUY"));
  click(at("/BUY_UI/CANCEL"));
  EXPECT_EQ(GAME::PLAYER_MONEY, 72000);
  EXPECT_EQ(key::UPG_ITEM[1].get(), 0);
  EXPECT_EQ(CTO_UPGRADE::UPGRADE_ID, 0);
  EXPECT_TRUE(visible(at("/MAIN_/DESCR/NO_DESCR")));
}

// Only the purchase that completes every level and every item sets the flag, whichever kind it is.
TEST_F(UpgradesTest, MaximumUpgradeOnTheLastPurchase) {
  struct Case {
    const char* what;
    int aero;       // stored aerodynamics level
    int cooling;    // stored "UPG_ITEM8"
    const char* row;
    int flag;
  };
  const Case cases[] = {
      {"the last level", 3, 1, "AERO", 1},
      {"the last item", 4, 0, "ITEM_8", 1},
      {"a level while an item is missing", 3, 0, "AERO", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const IntKey* k : {&key::ENGINE_LEVEL, &key::BRAKE_LEVEL, &key::CONTROL_LEVEL, &key::GEAR_LEVEL}) k->set(4);
    key::AERO_LEVEL.set(c.aero);
    for (int n = 1; n <= 11; ++n) key::UPG_ITEM[n].set(1);
    key::UPG_ITEM[8].set(c.cooling);
    open_page(200000);
    EXPECT_EQ(key::MAXIMUM_UPGRADE.get(), 0);
    buy(c.row);
    EXPECT_EQ(key::MAXIMUM_UPGRADE.get(), c.flag);
    TearDown();
    SetUp();
  }
}

// Leaving the page with the extra tank bought: the gauges and the refuelling capacity both take it at once.
TEST_F(UpgradesTest, AdditionalTankAtExit) {
  open_page(50000);
  const int capacity = GAME::BENZIN_ALL;
  ASSERT_EQ(capacity, 175);
  click(at("/BACK"));
  EXPECT_EQ(GAME::BENZIN_DOUBLEBAK, 0) << "no tank, the flag as it was";
  EXPECT_EQ(GAME::BENZIN_ALL, 175);
  EXPECT_TRUE(visible("/CTO_UI/CTO_MAIN_UI"));
  click("/CTO_UI/CTO_MAIN_UI/UPGARDE_PAGE");
  buy("ITEM_9");
  EXPECT_EQ(key::UPG_ITEM[9].get(), 1);
  EXPECT_EQ(GAME::BENZIN_DOUBLEBAK, 0) << "taken when the page is left";
  click(at("/BACK"));
  EXPECT_EQ(GAME::BENZIN_DOUBLEBAK, 1);
  EXPECT_EQ(GAME::BENZIN_ALL, 350);
  EXPECT_FALSE(visible(kPage));
}

// On the snow map the exit puts the camera at the snow station, even with a summer flag left from earlier.
TEST_F(UpgradesTest, SnowStationCameraAtExit) {
  CTO_SERVICE::CTO_2_ = true;
  start(true);
  ASSERT_TRUE(MAP_CHANGER::CURRENT_MAP_SNOW);
  open_station(CtoStation::Snow);
  click("/CTO_UI/CTO_MAIN_UI/UPGARDE_PAGE");
  require("/Main Camera").transform().set_position({0, 0, 0});
  click(at("/BACK"));
  const CameraPose& snow = of_station(cto_station_poses(), CtoStation::Snow).camera;
  EXPECT_LE(engine::distance(require("/Main Camera").transform().position(), snow.position), 0.01f);
}

}  // namespace
}  // namespace kovr
