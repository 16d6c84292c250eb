// The mafia spots and their dialog in the driving scene: the zone, the spot numbers by sector, the mafia cargo list, the leave and the bought licences; and the licence a delivery earns.
#include <gtest/gtest.h>

#include <string>

#include "cargo_career/base_service.h"
#include "cargo_career/cargo_finish.h"
#include "cargo_career/cargo_manager.h"
#include "cargo_career/cargo_mode.h"
#include "cargo_career/offer_card.h"
#include "core/game.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "services_garage/mafia_service_.h"
#include "tests/cargo_road_fixture.h"

namespace kovr {
namespace {

constexpr const char* kStop = "/Canvas/EVENTS/ENGINE_STOP_MAFIA";
constexpr const char* kDialog = "/Canvas/EVENTS/MAFIA_SERVICE";
constexpr const char* kList = "/Canvas/EVENTS/MAFIA_SERVICE/CARGO_LIST_MAFIA/PAGE_MAFIA/LIST";
constexpr const char* kBuy = "/Canvas/EVENTS/MAFIA_SERVICE/LICENSE_MAFIA/BUY";

class MafiaTest : public CargoRoad {
 protected:
  // The spot of sector 6, with the sector the volumes report.
  void open_dialog() {
    engine::GameObject& spot = require("/MAFIA_SPOTS/MAFIA_6");
    park(spot.transform().position(), spot.transform().euler_angles().y);
    ASSERT_TRUE(visible(kStop));
    click(kStop);
    ASSERT_TRUE(visible(kDialog));
  }
  int cards_shown() {
    int n = 0;
    for (engine::GameObject* o : require(kList).children()) n += o->destroy_pending() ? 0 : 1;
    return n;
  }
};

// At a spot: the button, the spot's number from the sector, the dialog with 3 to 5 mafia offers.
TEST_F(MafiaTest, TheSpotOpensTheDialog) {
  open_dialog();
  EXPECT_EQ(GAME::CURRENT_SECTOR, 6);
  EXPECT_EQ(MAFIA_SERVICE_::CURRENT_PLACE, 3);
  EXPECT_EQ(MAFIA_SERVICE_::V_MAFIA, 1);
  EXPECT_TRUE(GAME::BLUR_UI);
  EXPECT_FALSE(car->engineRunning);
  const int made = require<CARGO_GENERATOR>("/Canvas/EVENTS/MAFIA_SERVICE/CARGO_LIST_MAFIA/PAGE_MAFIA").ITEMS;
  EXPECT_GE(made, 3);
  EXPECT_LE(made, 5);
  for (engine::GameObject* o : require(kList).children()) {
    const OfferCard* card = o->get_component<OfferCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->category(), 11);
    EXPECT_NE(card->DESTANATION, 3) << "no offer to the spot's own place";
    EXPECT_EQ(card->SPEED_BONUS_ACTIVE, 0);
  }
}

// Spot numbers by sector; a sector without one keeps the last number.
TEST(MafiaSectors, SpotNumbers) {
  const int table[][2] = {{2, 5}, {3, 1}, {4, 6}, {5, 9}, {6, 3}, {7, 2}, {9, 10}, {11, 4}, {8, 0}, {10, 0}, {1, 0}};
  for (const auto& [sector, place] : table) EXPECT_EQ(MAFIA_SERVICE::place_of_sector(sector), place) << sector;
}

// No button at a spot while a job runs.
TEST_F(MafiaTest, NoServiceDuringAJob) {
  GAME::CARGO_MODE = 1;
  CARGO_MODE::CARGO_PERCENT = 100;  // a job under way, not one failing
  engine::GameObject& spot = require("/MAFIA_SPOTS/MAFIA_6");
  park(spot.transform().position(), spot.transform().euler_angles().y);
  EXPECT_FALSE(visible(kStop));
}

// Leaving drops the chosen card with its mafia flag and the offers of this visit.
TEST_F(MafiaTest, LeavingDropsTheSelection) {
  open_dialog();
  const std::string first = require(kList).children().front()->path();
  click(first);
  EXPECT_TRUE(CARGO_MODE::MAFIA_CARGO_);
  EXPECT_EQ(CARGO_MANAGER::SELECT_GRUZ, 1);
  click("/Canvas/EVENTS/MAFIA_SERVICE/OTMENA");
  EXPECT_FALSE(visible(kDialog));
  EXPECT_EQ(CARGO_MANAGER::SELECT_GRUZ, 0);
  EXPECT_FALSE(CARGO_MODE::MAFIA_CARGO_) << "the police would find mafia goods on the next regular job";
  EXPECT_FALSE(GAME::BLUR_UI);
  EXPECT_TRUE(GAME::SAVE_GAME);
  EXPECT_EQ(car->handbrakeInput, 0);
  EXPECT_EQ(cards_shown(), 0);
  EXPECT_EQ(require<CARGO_GENERATOR>("/Canvas/EVENTS/MAFIA_SERVICE/CARGO_LIST_MAFIA/PAGE_MAFIA").CREATE_ITEMS, 0);
}

// The mafia pick-up from the list: loaded where the truck stands, the dialog closed, the job under way.
TEST_F(MafiaTest, MafiaPickup) {
  open_dialog();
  click(require(kList).children().front()->path());
  click("/Canvas/EVENTS/MAFIA_SERVICE/CARGO_LIST_MAFIA/PICKUP");
  EXPECT_FALSE(visible(kDialog));
  EXPECT_EQ(GAME::CARGO_MODE, 1);
  EXPECT_EQ(MAFIA_SERVICE_::V_MAFIA, 0);
  EXPECT_EQ(CARGO_MODE::GRUZ_OTKUDA, "г. Озерск");
  frames(1);
  EXPECT_TRUE(CARGO_MODE::MAFIA_CARGO_);
  EXPECT_NE(engine::find_any("/FINISH_MAFIA/CAR_MAFIA"), nullptr);
  run_until([] { return visible("/Canvas/EVENTS/GOOD_LUCK_MSG_MAFIA"); }, 400, "the send-off");
  EXPECT_TRUE(car->engineRunning);
}

// Licences: 50000 exactly buys; the fifth disables the button; a press the button missed buys nothing.
TEST_F(MafiaTest, BuyingLicences) {
  open_dialog();
  auto& buy = require<engine::Button>(kBuy);
  GAME::PLAYER_MONEY = 49999;
  GAME::PLAYER_LICENSE = 3;
  frames(1);
  EXPECT_FALSE(buy.interactable);
  GAME::PLAYER_MONEY = 50000;
  frames(1);
  ASSERT_TRUE(buy.interactable);
  click(kBuy);
  EXPECT_EQ(GAME::PLAYER_MONEY, 0);
  EXPECT_EQ(GAME::PLAYER_LICENSE, 4);
  EXPECT_EQ(key_int("LICENSE"), 4);
  EXPECT_TRUE(visible("/Canvas/EVENTS/MAFIA_SERVICE/LICENSE_MAFIA/NEW_LICENSE"));
  EXPECT_EQ(require<engine::Text>("/Canvas/EVENTS/MAFIA_SERVICE/LICENSE_MAFIA/LICENSE").text, "4 / 5");

  GAME::PLAYER_MONEY = 200000;
  frames(1);
  click(kBuy);
  EXPECT_EQ(require<engine::Text>("/Canvas/EVENTS/MAFIA_SERVICE/LICENSE_MAFIA/LICENSE").text, "5 / 5");
  // A second press before the button has caught up.
  buy.click();
  EXPECT_EQ(GAME::PLAYER_LICENSE, 5);
  EXPECT_EQ(GAME::PLAYER_MONEY, 150000);
  frames(1);
  EXPECT_FALSE(buy.interactable);
}

// A delivery with integrity 90 by a company owner of 4 licences earns one with chance 1 in 3; the base grants it.
TEST_F(MafiaTest, ALicenceEarnedByADelivery) {
  auto& report = require<CARGO_RESULT>("/Canvas/EVENTS/CARGO_FINISH_UI");
  GAME::MY_COMPANY = 1;
  CARGO_MODE::CARGO_PERCENT = 90;
  struct Case {
    int owned, draw;
    bool earned;
  };
  for (const Case& c : {Case{4, 1, true}, Case{4, 0, false}, Case{5, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.owned) + " " + std::to_string(c.draw));
    BASE_SERVICE::NEW_LICENSE = false;
    GAME::PLAYER_LICENSE = c.owned;
    engine::random_queue_int(c.draw);
    report.SET_RATING();
    engine::random_clear_queue();
    EXPECT_EQ(BASE_SERVICE::NEW_LICENSE, c.earned);
  }
  GAME::PLAYER_LICENSE = 4;
  BASE_SERVICE::NEW_LICENSE = true;
  run_until([] { return !BASE_SERVICE::NEW_LICENSE; }, 301, "the grant");
  EXPECT_EQ(GAME::PLAYER_LICENSE, 5);
  EXPECT_EQ(key_int("LICENSE"), 5);
  EXPECT_TRUE(visible("/Canvas/EVENTS/LICENSE_UI"));
}

}  // namespace
}  // namespace kovr
