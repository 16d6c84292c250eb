// The cargo board of a base or of the mafia dialog, and its category pages.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

namespace kovr {

// One page of offer cards of one category, filled the first time it is shown.
class CARGO_GENERATOR : public engine::Component {
 public:
  std::string ITEM_PREFAB;  // the card template of the page's category
  engine::Ref<engine::GameObject> ParentPanel, SCROLLBAR;
  int CAT = 0;              // card class 0..9 for categories 1..10; the mafia page has another value
  bool mafia_cargo = false;
  int CREATE_ITEMS = 0;     // the page has been filled
  int ITEMS = 0;            // cards made at the last fill
  float scrol_reset = 0;    // seconds of game time left to re-sort the cards

  void on_enable() override;
  void on_late_update() override;
};

class CARGO_MANAGER : public engine::Component {
 public:
  static inline int SELECT_GRUZ = 0;  // an offer card is selected: pick-up may be pressed
  static inline int GENERATE = 0;     // roll every card anew at the board's next opening

  std::vector<engine::Ref<engine::GameObject>> CATEGORY;  // the pages, in dropdown order
  engine::Ref<engine::GameObject> CARGO_SELECT_RUS, CARGO_SELECT_ENG, CARGO_SELECT, GRUZ_PICKUP;

  void on_enable() override;
  void on_update() override;
  void SELET_CATEGORY();
  void DELETE_ITEMS();

 private:
  void show_page(std::size_t index);
};

}  // namespace kovr
