// The properties of the driving scene: buying, the panels filled once a visit, collecting the rent, the daily accrual through the sky clock, the rent text and the minimap icon.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/house_service.h"
#include "tests/service_fixture.h"
#include "truck_world/sky_time_module.h"

namespace kovr {
namespace {

constexpr const char* kHouse = "/HOUSES/HOUSE_2";
constexpr const char* kStop = "/UI/CANVAS/STOP_ENGINE_HOUSE";
constexpr const char* kBuyPanel = "/UI/CANVAS/BUY_UI";
constexpr const char* kOwnerPanel = "/UI/CANVAS/HOUSE_UI";

engine::StoredSettings& keys() { return engine::stored_settings(); }

class HouseTest : public ServiceFixture {
 protected:
  void start(int owned = 0, int rent = 0) {
    keys().set_int("HOUSE_2", owned);
    keys().set_int("HOUSE_ARENDA2", rent);
    load_driving();
    house = &require<HOUSE_SERVICE>(kHouse);
  }
  void park(bool at_house) { ServiceFixture::park(*house, at_house); }
  void visit() {
    park(true);
    run_until([] { return visible(kStop); }, 300, "the stop-engine button");
    click(kStop);
  }
  // The clock steps every fifth frame: one step serves the jump, the next wraps the day.
  void jump_18_hours() {
    SKY_TIME_MODULE::ADD_18HOUR = 1;
    frames(11);
  }
  std::string text(const std::string& path) { return require<engine::Text>(path).text; }
  engine::Button& button(const char* path) { return require<engine::Button>(path); }

  HOUSE_SERVICE* house = nullptr;
};

// Money equal to the price buys: the key is set, the owner's panel opens, the icon turns green; one rouble short leaves the button red and unusable.
TEST_F(HouseTest, BuyingTakesThePriceOnce) {
  start();
  struct Case {
    int short_by;
    bool bought;
  };
  for (const Case c : {Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(c.short_by);
    GAME::PLAYER_MONEY = house->CURRENT_PRICE - c.short_by;
    visit();
    EXPECT_TRUE(visible(kBuyPanel));
    EXPECT_EQ(button("/UI/CANVAS/BUY_UI/BUY_BUTTON").interactable, c.bought);
    const engine::Color grey{0.75f, 0.75f, 0.75f, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
    EXPECT_EQ(require<engine::Image>("/UI/CANVAS/BUY_UI/BUY_BUTTON").color, c.bought ? grey : red);
    // The buy step itself also tests the money, whatever the button's state.
    house->BUY_();
    EXPECT_EQ(keys().get_int("HOUSE_2"), c.bought ? 1 : 0);
    EXPECT_EQ(GAME::PLAYER_MONEY, c.bought ? 0 : house->CURRENT_PRICE - 1);
    EXPECT_EQ(visible(kOwnerPanel), c.bought);
    EXPECT_EQ(require<engine::SpriteRenderer>(std::string(kHouse) + "/FORMAP_ICO").color, c.bought ? green : red);
    click(c.bought ? "/UI/CANVAS/HOUSE_UI/QUIT" : "/UI/CANVAS/BUY_UI/QUIT");
    EXPECT_FALSE(GAME::BLUR_UI);
    EXPECT_TRUE(GAME::SAVE_GAME);
    frames(5);
    EXPECT_FALSE(visible(kStop)) << "no button again before the truck has left";
    park(false);
  }
}

// The English panel of the cottage: its kind and daily rent; the kind stays translated.
TEST_F(HouseTest, EnglishPanelsOfTheCottage) {
  keys().set_string("LANGUAGE", "ENGLISH");
  start();
  visit();
  EXPECT_EQ(text("/UI/CANVAS/BUY_UI/TYPE_TEXT"), "Cottage");
  EXPECT_EQ(text("/UI/CANVAS/BUY_UI/ARENDA_TEXT"), "+ 500 Rub / Day");
  EXPECT_EQ(text("/UI/CANVAS/BUY_UI/PRICE_TEXT"), std::to_string(house->CURRENT_PRICE) + " Rub");
  EXPECT_EQ(house->CURRENT_TYPE, "Cottage");
}

// A game day through the sky clock adds the table's rent at the next 200th frame; two days before it add one; the rent is collected at the property.
TEST_F(HouseTest, DailyRentAndCollecting) {
  start(1, 700);
  keys().set_int("HOUSE_3", 0);
  keys().set_int("HOUSE_ARENDA3", 0);
  for (int days : {1, 2}) {
    SCOPED_TRACE(days);
    const int before = keys().get_int("HOUSE_ARENDA2");
    // Just after a 200th frame, so the next one comes after the clock jumps.
    run_until([] { return engine::frame_count() % 200 == 1; }, 220, "a 200th frame");
    // Jumps of 18 hours until a midnight has passed; for a second day, 36 hours more.
    for (int i = 0; i < 3 && !HOUSE_SERVICE::NEW_DAY; ++i) jump_18_hours();
    ASSERT_TRUE(HOUSE_SERVICE::NEW_DAY);
    if (days == 2) {
      jump_18_hours();
      jump_18_hours();
    }
    run_until([] { return !HOUSE_SERVICE::NEW_DAY; }, 220, "the rent accrual");
    EXPECT_EQ(keys().get_int("HOUSE_ARENDA2"), before + 500);
    EXPECT_EQ(keys().get_int("HOUSE_ARENDA3"), 0) << "a property not owned earns nothing";
  }
  EXPECT_EQ(keys().get_int("HOUSE_ARENDA2"), 1700);

  keys().set_int("HOUSE_ARENDA2", 1200);
  GAME::LANGUAGE = "RUSSIAN";
  GAME::PLAYER_MONEY = 100;
  visit();
  EXPECT_TRUE(visible(kOwnerPanel));
  EXPECT_EQ(text("/UI/CANVAS/HOUSE_UI/AVIABLE_"), "1200 Руб");
  ASSERT_TRUE(button("/UI/CANVAS/HOUSE_UI/GET_BUTTON").interactable);
  click("/UI/CANVAS/HOUSE_UI/GET_BUTTON");
  EXPECT_EQ(GAME::PLAYER_MONEY, 1300);
  EXPECT_EQ(keys().get_int("HOUSE_ARENDA2"), 0);
  EXPECT_EQ(text("/UI/CANVAS/HOUSE_UI/AVIABLE_"), "0 Руб");
  EXPECT_FALSE(button("/UI/CANVAS/HOUSE_UI/GET_BUTTON").interactable);
  EXPECT_TRUE(GAME::SAVE_GAME);
}

// The rent text over a property: hidden while not owned, the waiting rent once owned and shown again.
TEST_F(HouseTest, RentTextFollowsOwnershipWhenShown) {
  start(0, 0);
  engine::GameObject& label = require(std::string(kHouse) + "/BUILDING/HOUSE_ARENDA_TEXT");
  EXPECT_FALSE(label.active_self());
  keys().set_int("HOUSE_2", 1);
  keys().set_int("HOUSE_ARENDA2", 900);
  frames(2);
  EXPECT_FALSE(label.active_self()) << "refreshed only when enabled";
  label.set_active(true);
  EXPECT_TRUE(label.active_self());
  EXPECT_EQ(label.get_component<engine::Text3D>()->text, std::string("900") + (GAME::LANGUAGE == "RUSSIAN" ? " Руб" : " Rub"));
}

}  // namespace
}  // namespace kovr
