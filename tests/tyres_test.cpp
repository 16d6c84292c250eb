// The upgrades page's tyre selector and tyre entries, and the suspension page with the wheels' PODVES_CHANGE.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/report_achievement.h"
#include "core/stored_key_names.h"
#include "platform/camera_effects.h"
#include "platform/game_services.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "services_garage/cto_upgrade.h"
#include "services_garage/podves_change.h"
#include "tests/garage_page_fixture.h"
#include "truck_world/vtx_wheel_collider.h"

namespace kovr {
namespace {

constexpr const char* kPage = kUpgradePage;

class TyresTest : public UpgradePageFixture {
 protected:
  void open_page(int money, const char* language = "ENGLISH") { GaragePageFixture::open_page(money, language); }
  void accept() { buy_shown(); }
  static float wheel_height(const char* wheel) {
    return require<engine::WheelCollider>(std::string("/KOVR_MAIN/") + wheel).center.y;
  }
  void slide(const char* slider, float v) {
    require<engine::Slider>(at(std::string("/PODVES_UI/") + slider)).set_value(v);
  }
};

// Fitted standard tyres: stepping either way shows each type's name, price and whether it sells.
TEST_F(TyresTest, SelectorBothWays) {
  struct Step {
    bool forward;
    const char* label;
    const char* price;
    int entry;
  };
  const Step steps[] = {
      {true, "Off-Road Tires", "10000 Rub", 18},
      {true, "High-way Tires", "15000 Rub", 19},
      {true, "Standart tires", "5000 Rub", 17},
      {false, "High-way tires", "15000 Rub", 19},
      {false, "Off-Road Tires", "10000 Rub", 18},
  };
  for (int money : {9999, 10000, 15000}) {
    SCOPED_TRACE(money);
    open_page(money);
    EXPECT_EQ(page_text("/MAIN_/LIST/TYRES/WHEELS_TEXT"), "Standart tires");
    for (const Step& s : steps) {
      SCOPED_TRACE(s.label);
      click(at(s.forward ? "/MAIN_/LIST/TYRES/NEXT" : "/MAIN_/LIST/TYRES/PREV"));
      EXPECT_EQ(page_text("/MAIN_/LIST/TYRES/WHEELS_TEXT"), s.label);
      EXPECT_EQ(page_text("/MAIN_/DESCR/NAME_"), s.label);
      EXPECT_EQ(page_text("/MAIN_/DESCR/COST_"), s.price);
      EXPECT_EQ(CTO_UPGRADE::UPGRADE_ID, s.entry);
      const int price = std::stoi(s.price);
      EXPECT_EQ(buy_usable(), s.entry != 17 && money >= price);
    }
    TearDown();
    SetUp();
  }
}

// A tyre entry sells its own type at its own price, whatever the selector showed; the fitted type never sells.
TEST_F(TyresTest, EntryStraightAfterOpening) {
  open_page(12000);
  click(at("/MAIN_/LIST/TYRES/OFFROAD"));
  EXPECT_EQ(page_text("/MAIN_/DESCR/COST_"), "10000 Rub");
  EXPECT_TRUE(buy_usable());
  click(at("/MAIN_/LIST/TYRES/STANDARD"));
  EXPECT_FALSE(buy_usable()) << "the fitted type";
  require<CTO_UPGRADE>(kPage).ACCEPT_BUY();
  EXPECT_EQ(GAME::PLAYER_MONEY, 12000);
  click(at("/MAIN_/LIST/TYRES/NEXT"));
  click(at("/MAIN_/LIST/TYRES/HIGHWAY"));
  EXPECT_FALSE(buy_usable()) << "15000 is not covered";
  click(at("/MAIN_/LIST/TYRES/OFFROAD"));
  click(at("/MAIN_/BUY"));
  EXPECT_EQ(page_text("/BUY_UI/BUY_ITEM"), "Off-Road tires");
  EXPECT_EQ(page_text("/BUY_UI/BUY_COST"), "10000 Rub");
  frames(1);
  click(at("/BUY_UI/ACCEPT"));
  EXPECT_EQ(GAME::PLAYER_MONEY, 2000);
  EXPECT_EQ(key::WHEELS_TYPE.get(), 1);
}

// Off-road tyres bought: the stored type, the models, the achievement, and the selector starting there next time.
TEST_F(TyresTest, OffRoadPurchase) {
  open_page(30000);
  auto reports = [] {
    auto a = engine::game_services::achievement(std::string(achievement_id(AchievementRole::TyresBought)));
    return a ? a->reports : 0;
  };
  const int before = reports();
  click(at("/MAIN_/LIST/TYRES/NEXT"));
  accept();
  EXPECT_EQ(key::WHEELS_TYPE.get(), 1);
  EXPECT_EQ(GAME::PLAYER_MONEY, 20000);
  EXPECT_EQ(key::PLAYER_MONEY.get(), 20000);
  EXPECT_GT(reports(), before);
  for (const char* model : {"VEZD_WHEELS", "VEZD_WHEELS2"}) EXPECT_TRUE(visible(std::string("/KOVR_MAIN/") + model));
  for (const char* model : {"STD_WHEELS", "STD_WHEELS2", "HIGH_WHEELS", "HIGH_WHEELS2"})
    EXPECT_FALSE(visible(std::string("/KOVR_MAIN/") + model)) << model;
  EXPECT_EQ(require<CTO_UPGRADE>(kPage).wheels_temp, 1);
  auto& rear = require<VTX_WheelCollider>("/KOVR_MAIN/WHEEL_RL");
  EXPECT_EQ(rear.wheelModel.get(), &require("/KOVR_MAIN/VEZD_WHEELS")) << "the shown model turns with the wheel";
  EXPECT_FLOAT_EQ(rear.forwardFriction.extremumValue, kTyreTypes[1].forward[1]);
  click(at("/BACK"));
  click("/CTO_UI/CTO_MAIN_UI/UPGARDE_PAGE");
  EXPECT_EQ(page_text("/MAIN_/LIST/TYRES/WHEELS_TEXT"), "Off-Road Tires");
  click(at("/MAIN_/LIST/TYRES/PREV"));
  click(at("/MAIN_/LIST/TYRES/NEXT"));
  EXPECT_FALSE(buy_usable()) << "fitted now";
}

// The suspension page: sliders start from the stored heights and move the wheels; only the paid accept stores.
TEST_F(TyresTest, SuspensionChange) {
  key::BACK_WHEELS.set(0.1f);
  key::FRONT_WHEELS.set(0.1f);
  open_page(8000);
  EXPECT_FLOAT_EQ(wheel_height("WHEEL_RL"), 0.1f) << "applied when the scene starts";
  EXPECT_FLOAT_EQ(wheel_height("WHEEL_FR"), 0.1f);
  // Level ground for the drive in; the held truck may stand askew.
  key::FRONT_WHEELS.set(-0.05f);
  for (int opening = 0; opening < 2; ++opening) {
    click(at("/MAIN_/LIST/PODVES"));
    EXPECT_TRUE(visible(at("/PODVES_UI")));
    EXPECT_FLOAT_EQ(require<engine::Slider>(at("/PODVES_UI/BACK_SLIDER")).value(), 0.1f);
    EXPECT_FLOAT_EQ(require<engine::Slider>(at("/PODVES_UI/FRONT_SLIDER")).value(), -0.05f);
    frames(2);
    EXPECT_TRUE(GAME::BLUR_UI) << "the station's panel is still the open modal one";
    EXPECT_FALSE(require<engine::BlurEffect>("/Main Camera").enabled()) << "the truck seen sharp";
    slide("BACK_SLIDER", 0.2f);
    slide("FRONT_SLIDER", 0.15f);
    EXPECT_FLOAT_EQ(wheel_height("WHEEL_RR"), 0.2f);
    EXPECT_FLOAT_EQ(wheel_height("WHEEL_FL"), 0.15f);
    click(at("/PODVES_UI/CLOSE"));
    EXPECT_FLOAT_EQ(wheel_height("WHEEL_RR"), 0.1f) << "the unpaid preview goes";
    EXPECT_FLOAT_EQ(wheel_height("WHEEL_FR"), -0.05f);
    EXPECT_FALSE(visible(at("/PODVES_UI")));
  }
  // A cancelled dialog stores nothing either.
  click(at("/MAIN_/LIST/PODVES"));
  slide("BACK_SLIDER", 0.25f);
  click(at("/PODVES_UI/BUY"));
  EXPECT_EQ(page_text("/BUY_UI/BUY_ITEM"), "Change height suspension");
  EXPECT_EQ(page_text("/BUY_UI/BUY_COST"), "5000 Rub");
  click(at("/BUY_UI/CANCEL"));
  EXPECT_FLOAT_EQ(key::BACK_WHEELS.get(), 0.1f);
  EXPECT_FLOAT_EQ(wheel_height("WHEEL_RL"), 0.1f);
  EXPECT_EQ(GAME::PLAYER_MONEY, 8000);
  // The accept charges and writes the money at once, the sliders as they stood.
  click(at("/MAIN_/LIST/PODVES"));
  click(at("/PODVES_UI/BUY"));
  EXPECT_TRUE(GAME::BLUR_UI);
  frames(1);
  click(at("/BUY_UI/ACCEPT"));
  EXPECT_EQ(GAME::PLAYER_MONEY, 3000);
  EXPECT_EQ(key::PLAYER_MONEY.get(), 3000);
  EXPECT_FLOAT_EQ(key::BACK_WHEELS.get(), 0.1f);
  EXPECT_FLOAT_EQ(key::FRONT_WHEELS.get(), -0.05f);
  EXPECT_FALSE(engine::stored_settings().has_unsaved_writes());
  // A moved and paid change is stored and stays on the wheels.
  GAME::PLAYER_MONEY = 5000;
  click(at("/MAIN_/LIST/PODVES"));
  slide("BACK_SLIDER", -0.2f);
  click(at("/PODVES_UI/BUY"));
  frames(1);
  click(at("/BUY_UI/ACCEPT"));
  EXPECT_FLOAT_EQ(key::BACK_WHEELS.get(), -0.2f);
  EXPECT_FLOAT_EQ(wheel_height("WHEEL_RL"), -0.2f);
  EXPECT_FLOAT_EQ(wheel_height("WHEEL_FL"), -0.05f);
  // Leaving the page straight from the suspension view puts the view back.
  click(at("/MAIN_/LIST/PODVES"));
  slide("FRONT_SLIDER", 0.2f);
  click(at("/BACK"));
  frames(2);
  EXPECT_TRUE(GAME::BLUR_UI);
  EXPECT_TRUE(require<engine::BlurEffect>("/Main Camera").enabled());
  EXPECT_FLOAT_EQ(wheel_height("WHEEL_FL"), -0.05f);
  EXPECT_FALSE(visible(kPage));
}

// A wheel taking both heights ends on the front one, whether previewed, reset or stored.
TEST_F(TyresTest, WheelWithBothFlagsTakesTheFront) {
  open_page(0);
  key::BACK_WHEELS.set(0.2f);
  key::FRONT_WHEELS.set(-0.1f);
  auto& podves = require<PODVES_CHANGE>("/KOVR_MAIN/WHEEL_RL");
  podves.FRONT = true;
  podves.APPLY();
  EXPECT_FLOAT_EQ(wheel_height("WHEEL_RL"), -0.1f);
  click(at("/MAIN_/LIST/PODVES"));
  slide("BACK_SLIDER", 0.05f);
  slide("FRONT_SLIDER", 0.12f);
  EXPECT_FLOAT_EQ(wheel_height("WHEEL_RL"), 0.12f);
  EXPECT_FLOAT_EQ(wheel_height("WHEEL_RR"), 0.05f);
  click(at("/PODVES_UI/RESET"));
  EXPECT_FLOAT_EQ(wheel_height("WHEEL_RL"), 0);
  EXPECT_FLOAT_EQ(CTO_UPGRADE::BACK_WHEELS_HEIGHT, 0);
}

}  // namespace
}  // namespace kovr
