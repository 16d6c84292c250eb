// The cargo board and its offer cards in a base's panel: the fill, reopening, regeneration, the order of locked cards, the lock, the express hours and the contract each card class writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cargo_career/cargo_catalogue.h"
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

class CargoBoardTest : public CargoRoad {
 protected:
  std::vector<OfferCard*> page_cards(const std::string& list) {
    std::vector<OfferCard*> out;
    for (engine::GameObject* o : require(list).children())
      if (!o->destroy_pending())
        if (auto* c = o->get_component<OfferCard>()) out.push_back(c);
    return out;
  }
  std::vector<int> values(int category) {
    std::vector<int> v;
    for (OfferCard* c : page_cards(cards(category))) v.push_back(c->MONEY_);
    return v;
  }
  // Leaves the board and the zone, and comes back for another visit.
  void reopen() {
    click(std::string(kPanel) + "/OTMENA");
    park({1729.25f, 10.8f, 1536.45f}, 85.5f);  // home, well away from any base
    ASSERT_EQ(BASE_SERVICE::V_BASE, 0);
    open_base(BASE_SERVICE::CURRENT_PLACE);
  }
  // A card of `category` made under a list of `siblings` plain rows, its draws queued.
  OfferCard& make_card(int category, std::initializer_list<int> draws, int siblings = 0) {
    engine::GameObject& list = engine::create_object("TEST_LIST_" + std::to_string(++lists_));
    for (int i = 0; i < siblings; ++i) engine::create_object("ROW", &list);
    for (int d : draws) engine::random_queue_int(d);
    engine::GameObject& card = engine::instantiate("ITEM_CARD_" + std::to_string(category), {}, {}, &list);
    engine::random_clear_queue();
    return *card.get_component<OfferCard>();
  }
  int lists_ = 0;
  static std::string text(const engine::Ref<engine::GameObject>& o) { return o->get_component<engine::Text>()->text; }
};

// Opening twice shows the same cards; a delivery's regeneration rolls the shown page anew.
TEST_F(CargoBoardTest, SameCardsOnReopeningNewOnesAfterRegeneration) {
  open_base(3);
  const std::vector<int> first = values(1);
  ASSERT_GE(first.size(), 1u);
  EXPECT_LE(require<CARGO_GENERATOR>(page(1)).ITEMS, 8);
  EXPECT_GE(require<CARGO_GENERATOR>(page(1)).ITEMS, 6);
  reopen();
  EXPECT_EQ(values(1), first);

  CARGO_MANAGER::GENERATE = 1;
  reopen();
  frames(1);
  EXPECT_EQ(CARGO_MANAGER::GENERATE, 0);
  EXPECT_NE(values(1), first);
  EXPECT_EQ(require<CARGO_GENERATOR>(page(2)).CREATE_ITEMS, 0) << "other pages roll when first shown";
}

// A page makes 6 to 8 cards; cards that hit their origin go, so a page may show fewer.
TEST_F(CargoBoardTest, APageMakesSixToEightCards) {
  open_base(3);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    CARGO_MANAGER::GENERATE = 1;
    reopen();
    frames(1);
    const int made = require<CARGO_GENERATOR>(page(1)).ITEMS;
    EXPECT_GE(made, 6);
    EXPECT_LE(made, 8);
    EXPECT_LE(static_cast<int>(page_cards(cards(1)).size()), made);
    for (OfferCard* c : page_cards(cards(1))) EXPECT_NE(c->DESTANATION, 3) << "no card to its own base";
  }
}

// At level 0 the bulk page holds locked cards: after the 0.2 s of sorting none sits above an open one.
TEST_F(CargoBoardTest, NoLockedCardAboveAnOpenOneAfterTheSort) {
  GAME::PLAYER_LEVEL = 0;
  open_base(3);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    CARGO_MANAGER::GENERATE = 1;
    reopen();
    frames(15);
    EXPECT_EQ(require<CARGO_GENERATOR>(page(1)).scrol_reset, 0.0f);
    bool locked_seen = false;
    for (OfferCard* c : page_cards(cards(1))) {
      if (c->need_level > 0) locked_seen = true;
      else EXPECT_FALSE(locked_seen) << "an open card below a locked one";
    }
  }
}

// Coal needs level 2: at level 1 it is locked, in English, and goes to place 3; at 2 it is open and goes first.
TEST_F(CargoBoardTest, CoalLock) {
  GAME::LANGUAGE = "ENGLISH";
  BASE_SERVICE::CURRENT_PLACE = 3;
  // kind Coal, no express, destination 1, hours +0, weight 6, value +0
  const std::initializer_list<int> coal = {6, 0, 1, 0, 6, 0};
  GAME::PLAYER_LEVEL = 1;
  OfferCard& locked = make_card(1, coal, 5);
  EXPECT_EQ(text(locked.CARGO_NAME), "Coal");
  EXPECT_EQ(locked.need_level, 2);
  EXPECT_TRUE(locked.CLOSED->active_self());
  EXPECT_EQ(text(locked.CLOSED_text), "Required 2 driving level!");
  EXPECT_FALSE(locked.game_object().get_component<engine::Button>()->interactable);
  EXPECT_EQ(locked.game_object().sibling_index(), 3);
  EXPECT_EQ(engine::click(&locked.game_object()), engine::ClickResult::NotInteractable);
  EXPECT_EQ(CARGO_MANAGER::SELECT_GRUZ, 0) << "a locked card cannot be tapped";

  GAME::PLAYER_LEVEL = 2;
  OfferCard& open = make_card(1, coal, 5);
  EXPECT_EQ(open.need_level, 0);
  EXPECT_FALSE(open.CLOSED->active_self());
  EXPECT_EQ(open.game_object().sibling_index(), 0);
}

// An express card of 13 hours shows 6:00; the contract gets the full 13, and the load halves it.
TEST_F(CargoBoardTest, ExpressHours) {
  BASE_SERVICE::CURRENT_PLACE = 1;
  // Sand, express, to North oilfield (14 km), hours -1, weight 4, value +0
  OfferCard& card = make_card(1, {0, 1, 4, -1, 4, 0});
  EXPECT_EQ(card.TIME, 13);
  EXPECT_EQ(card.SPEED_BONUS_ACTIVE, 1);
  EXPECT_EQ(text(card.CARGO_TIME), "6:00");
  card.SELECT_();
  EXPECT_EQ(CARGO_MODE::TIME, 13);
  EXPECT_EQ(CARGO_MODE::MAX_TIME, 13);
  EXPECT_EQ(CARGO_MODE::CARGO_BONUS_SPEED, 1);
  CARGO_MODE::PICKUP_GRUZ = 1;
  GAME::CARGO_MODE = 1;
  frames(1);
  EXPECT_EQ(CARGO_MODE::TIME, 6);
}

// Each card class writes its contract: category, hours, value, body, and its own flags.
TEST_F(CargoBoardTest, TheContractPerCardClass) {
  BASE_SERVICE::CURRENT_PLACE = 3;
  MAFIA_SERVICE_::CURRENT_PLACE = 3;
  for (int category = 1; category <= cargo::kCategories; ++category) {
    for (int kind = 0; kind < static_cast<int>(cargo::category(category)->kinds.size()); ++kind) {
      SCOPED_TRACE(std::to_string(category) + "/" + std::to_string(kind));
      CARGO_MODE::MAFIA_CARGO_ = false;
      CARGO_MODE::CARGO_BONUS_DANGER = 1;  // a dangerous job before: a new contract clears what it does not set
      CARGO_MODE::CARGO_BONUS_XRUPK = 1;
      // kind, express 0, destination 1 (fixed kinds skip it), then the rest as drawn
      OfferCard& card = make_card(category, {kind, 0, 1, 0});
      if (card.game_object().destroy_pending()) continue;
      card.SELECT_();
      const cargo::CargoKind* row = cargo::cargo_kind(category, kind);
      EXPECT_EQ(CARGO_MODE::CARGO_CATERGORY, category);
      EXPECT_EQ(CARGO_MODE::CARGO_ID, kind);
      EXPECT_EQ(CARGO_MODE::TIME, card.TIME);
      EXPECT_EQ(CARGO_MODE::MAX_TIME, card.TIME);
      EXPECT_EQ(CARGO_MODE::MONEY, card.MONEY_);
      EXPECT_EQ(CARGO_MODE::MASSA, card.CARGO_WEIGHT);
      EXPECT_EQ(CARGO_MODE::KUZOV, card.KUZOV_TYPE);
      EXPECT_EQ(CARGO_MODE::GRUZ_KUDA, text(card.CARGO_DESTANATION));
      EXPECT_EQ(CARGO_MODE::GRUZ_NAME, text(card.CARGO_NAME));
      const bool heavy = category != 2 && category != 11 && card.CARGO_WEIGHT > 6;
      EXPECT_EQ(CARGO_MODE::CARGO_BONUS_HEIGHT, heavy ? 1 : 0);
      const bool danger = category == 4 || (category == 10 && row->danger);
      EXPECT_EQ(CARGO_MODE::CARGO_BONUS_DANGER, danger ? 1 : 0);
      const bool fragile = (category == 7 || category == 10) && row->fragile;
      EXPECT_EQ(CARGO_MODE::CARGO_BONUS_XRUPK, fragile ? 1 : 0);
      EXPECT_EQ(CARGO_MODE::MAFIA_CARGO_, category == 11);
      EXPECT_EQ(CARGO_MODE::XRUPKOST, category == 11 ? 0 : row->fragility);
      EXPECT_EQ(CARGO_MANAGER::SELECT_GRUZ, 1);
      CARGO_MANAGER::SELECT_GRUZ = 0;
    }
  }
}

// A second tap dims the first card and takes the contract; the language stays that of the card's making.
TEST_F(CargoBoardTest, TheLastTapWins) {
  open_base(1);
  const std::vector<OfferCard*> shown = page_cards(cards(1));
  ASSERT_GE(shown.size(), 2u);
  OfferCard* a = shown[0];
  OfferCard* b = shown[1];
  click(a->game_object().path());
  EXPECT_EQ(a->game_object().get_component<engine::Image>()->color, (engine::Color{0, 1, 0, 1}));
  GAME::LANGUAGE = "ENGLISH";
  b->SELECT_();
  EXPECT_EQ(a->game_object().get_component<engine::Image>()->color, (engine::Color{0.9f, 0.9f, 0.9f, 0.25f}));
  EXPECT_EQ(CARGO_MODE::MONEY, b->MONEY_);
  EXPECT_EQ(CARGO_MODE::GRUZ_NAME, cargo::cargo_kind(1, b->GENERATE_GRUZ)->ru);
}

}  // namespace
}  // namespace kovr
