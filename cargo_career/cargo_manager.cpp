// The cargo board: its pages, their fill with offer cards, the regeneration and the pick-up button.
#include "cargo_career/cargo_manager.h"

#include "cargo_career/offer_card.h"
#include "core/game.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "platform/class_state.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "services_garage/mafia_service_.h"

namespace kovr {

// Runs the cargo board as two cooperating parts. Opening the board hides its pages and shows one
// of them, and a page that becomes enabled fills itself with a random number of offer cards, once,
// then re-sorts them for a moment. A new roll is asked for through GENERATE and carried out at the
// next opening, by destroying the tagged cards and clearing each page's CREATE_ITEMS mark. The
// pick-up button follows SELECT_GRUZ every frame.
const engine::ClassState cargo_manager_state{"CARGO_MANAGER", {
    engine::field("SELECT_GRUZ", CARGO_MANAGER::SELECT_GRUZ),
    engine::field("GENERATE", CARGO_MANAGER::GENERATE),
}};

namespace {

const engine::InstanceFields generator_fields = engine::InstanceFields::of<CARGO_GENERATOR>(
    "CARGO_GENERATOR", {
        engine::member("CAT", &CARGO_GENERATOR::CAT),
        engine::member("CREATE_ITEMS", &CARGO_GENERATOR::CREATE_ITEMS),
        engine::member("ITEMS", &CARGO_GENERATOR::ITEMS),
        engine::member("scrol_reset", &CARGO_GENERATOR::scrol_reset),
    });

constexpr int kMafiaBoardPage = 0;

void set_scroll(const engine::Ref<engine::GameObject>& bar, float value) {
  if (auto* s = component_of<engine::Scrollbar>(bar)) s->set_value(value);
}

}  // namespace

void CARGO_GENERATOR::on_enable() {
  scrol_reset = 0.2f;
  set_scroll(SCROLLBAR, 1);
  if (CREATE_ITEMS == 1) return;
  // The upper bound is exclusive: a mafia page gets 3 to 5 cards, a regular one 6 to 8.
  ITEMS = mafia_cargo ? engine::random_range(3, 6) : engine::random_range(6, 9);
  engine::GameObject* list = ParentPanel.get();
  if (list && engine::has_template(ITEM_PREFAB))
    for (int i = 0; i < ITEMS; ++i) engine::instantiate(ITEM_PREFAB, {}, engine::Quat::identity(), list);
  CREATE_ITEMS = 1;
}

void CARGO_GENERATOR::on_late_update() {
  if (scrol_reset <= 0) return;
  scrol_reset -= engine::delta_time();
  if (CAT >= 0 && CAT <= 9) {
    for (engine::GameObject* o : engine::find_all_with_tag("ITEM")) {
      const OfferCard* card = o->get_component<OfferCard>();
      // The tag search is not limited to this page, so cards of other categories are skipped here;
      // CAT 3 sorts the cards of category 4.
      if (!card || card->category() != CAT + 1) continue;
      const auto* button = o->get_component<engine::Button>();
      // Cards without a level requirement move to the front. A disabled one is pushed back by its
      // requirement: at index 2 with need_level 5 it asks for index 10.
      if (card->need_level == 0) o->set_sibling_index(0);
      else if (button && !button->interactable) o->set_sibling_index(o->sibling_index() * card->need_level);
    }
    // on_enable has already put the bar at 1, so the step through 0.99 makes the second call a
    // real change of value.
    set_scroll(SCROLLBAR, 0.99f);
    set_scroll(SCROLLBAR, 1);
  }
  // Sorting ends below 0.1, not at 0: with 0.03 s frames the timer goes 0.17, 0.14, 0.11, 0.08,
  // which makes four passes.
  if (scrol_reset < 0.1f) scrol_reset = 0;
}

void CARGO_MANAGER::on_enable() {
  if (MAFIA_SERVICE_::V_MAFIA == 0) CARGO_SELECT = language_is_russian() ? CARGO_SELECT_RUS : CARGO_SELECT_ENG;
  if (GENERATE == 1) {
    for (const auto& page : CATEGORY) show(page, true);
    for (engine::GameObject* o : engine::find_all_with_tag("ITEM")) engine::destroy(o);
    for (const auto& page : CATEGORY) {
      // Cleared only after the pages were shown, because enabling a page sets this mark to 1;
      // cleared earlier, a page could stay marked as filled with its cards gone.
      if (auto* generator = component_of<CARGO_GENERATOR>(page)) generator->CREATE_ITEMS = 0;
      show(page, false);
    }
    GENERATE = 0;
  }
  for (const auto& page : CATEGORY) show(page, false);
  if (game_object().name() == "CARGO_LIST_MAFIA") {
    show_page(kMafiaBoardPage);
  } else if (auto* dropdown = component_of<engine::Dropdown>(CARGO_SELECT)) {
    show_page(static_cast<std::size_t>(dropdown->value()));
  }
}

void CARGO_MANAGER::show_page(std::size_t index) {
  // A negative dropdown value becomes a huge index in the cast to size_t, so it ends here too.
  if (index >= CATEGORY.size()) {
    engine::scene_data_error("the cargo board " + game_object().path() + " has no page " + std::to_string(index));
    return;
  }
  show(CATEGORY[index], true);
}

void CARGO_MANAGER::on_update() {
  if (auto* button = component_of<engine::Button>(GRUZ_PICKUP)) button->interactable = SELECT_GRUZ == 1;
}

void CARGO_MANAGER::SELET_CATEGORY() {
  for (const auto& page : CATEGORY) show(page, false);
  if (auto* dropdown = component_of<engine::Dropdown>(CARGO_SELECT)) show_page(static_cast<std::size_t>(dropdown->value()));
}

void CARGO_MANAGER::DELETE_ITEMS() {
  for (const auto& page : CATEGORY) show(page, true);
  for (engine::GameObject* o : engine::find_all_with_tag("ITEM")) engine::destroy(o);
}

}  // namespace kovr
