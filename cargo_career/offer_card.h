// An offer card on a page of the cargo board: it rolls one job when made and writes it into the contract when tapped.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

namespace kovr {

// The eleven card classes share everything but their category, which picks
// their kinds from the catalogue and the few rules of their own.
class OfferCard : public engine::Component {
 public:
  // Scene references of the card template.
  engine::Ref<engine::GameObject> CARGO_IMAGE, CARGO_HEIGHT, CARGO_DANGER, CARGO_SPEED_TIME, CARGO_XRUPK, CARGO_NAME,
      CARGO_MONEY, CARGO_MASSA, CARGO_XRUPKOST, CARGO_DESTANATION, CARGO_KM, CARGO_TIME, CLOSED, CLOSED_text,
      SELECT_SND;
  // The kinds' pictures by kind index; the chemical waste tanker's is CARGO_TEX8_.
  std::vector<std::string> CARGO_TEX;
  std::string CARGO_TEX8_;

  // What the card rolled.
  int GENERATE_GRUZ = 0, CARGO_WEIGHT = 0, CARGO_KRUPKOST = 0, MONEY_ = 0, KUZOV_TYPE = 0;
  int DESTANATION = 0, KM = 0, TIME = 0;
  int SPEED_BONUS_ACTIVE = 0, DANGER_BONUS_ACTIVE = 0;
  int need_level = 0;  // the driving level a locked card needs; 0 open
  std::vector<engine::Ref<engine::GameObject>> GRUZ;  // the cards found at the last tap

  int category() const { return category_; }
  bool fragile() const { return fragile_; }

  void on_create() override;
  void CLOSE_ITEM(int level);
  void SELECT_();

 protected:
  explicit OfferCard(int category) : category_(category) {}

 private:
  int category_;
  bool fragile_ = false;  // the rolled kind is fragile goods
};

class ITEM_ : public OfferCard { public: ITEM_() : OfferCard(1) {} };
class ITEM_1 : public OfferCard { public: ITEM_1() : OfferCard(2) {} };
class ITEM_2 : public OfferCard { public: ITEM_2() : OfferCard(3) {} };
class ITEM_3 : public OfferCard { public: ITEM_3() : OfferCard(4) {} };
class ITEM_4 : public OfferCard { public: ITEM_4() : OfferCard(5) {} };
class ITEM_5 : public OfferCard { public: ITEM_5() : OfferCard(6) {} };
class ITEM_6 : public OfferCard { public: ITEM_6() : OfferCard(7) {} };
class ITEM_7 : public OfferCard { public: ITEM_7() : OfferCard(8) {} };
class ITEM_8 : public OfferCard { public: ITEM_8() : OfferCard(9) {} };
class ITEM_9 : public OfferCard { public: ITEM_9() : OfferCard(10) {} };
class ITEM_10 : public OfferCard { public: ITEM_10() : OfferCard(11) {} };

// Adds the card class of a category (1..11) to an object; nothing outside.
OfferCard* add_offer_card(engine::GameObject& o, int category);

}  // namespace kovr
