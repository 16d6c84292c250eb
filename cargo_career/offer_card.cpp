// The offer card: its roll at creation, the level lock and the tap that writes the cargo contract.
#include "cargo_career/offer_card.h"

#include <string>

#include "cargo_career/base_service.h"
#include "cargo_career/cargo_catalogue.h"
#include "cargo_career/cargo_manager.h"
#include "cargo_career/cargo_mode.h"
#include "core/game.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "platform/class_state.h"
#include "platform/ui.h"
#include "services_garage/mafia_service_.h"
#include "truck_world/map_changer.h"

namespace kovr {
namespace {

// Makes one cargo offer per card and turns a tapped card into the current contract. on_create
// rolls the offer for the card's category and place, destroys the card if there is no usable job,
// and otherwise fills its fields, texts and icons. CLOSE_ITEM then locks or reorders cards whose
// kind needs a driving level. SELECT_ copies the rolled values into the static fields of
// CARGO_MODE, so the last card tapped decides the contract.
constexpr engine::Color kIdle{0.9f, 0.9f, 0.9f, 0.25f};
constexpr engine::Color kChosen{0, 1, 0, 1};
constexpr engine::Color kDim{1, 1, 1, 0.1f};
constexpr engine::Color kLit{1, 1, 1, 1};

constexpr int kFuel = 4, kElectronics = 7, kSpecial = 10;

void light(const engine::Ref<engine::GameObject>& icon, bool on) {
  if (auto* image = component_of<engine::Image>(icon)) image->color = on ? kLit : kDim;
}

void write(const engine::Ref<engine::GameObject>& o, std::string text) {
  if (auto* t = component_of<engine::Text>(o)) t->text = std::move(text);
}

// SELECT_ takes the destination and cargo name back from the card's texts, so a change to those
// texts also changes the contract. A missing Text gives an empty string.
std::string text_of(const engine::Ref<engine::GameObject>& o) {
  auto* t = component_of<engine::Text>(o);
  return t ? t->text : std::string();
}

void set_background(engine::GameObject& card, const engine::Color& c) {
  if (auto* image = card.get_component<engine::Image>()) image->color = c;
}

// Categories whose cards carry the danger flag they rolled into the contract.
bool writes_danger(int category) { return category >= kFuel; }
// Categories whose rolled kind decides the fragile flag.
bool writes_fragile(int category) { return category == kElectronics || category == kSpecial; }

const engine::InstanceFields card_fields = engine::InstanceFields::of<OfferCard>(
    "OfferCard", {
        engine::member("GENERATE_GRUZ", &OfferCard::GENERATE_GRUZ),
        engine::member("CARGO_WEIGHT", &OfferCard::CARGO_WEIGHT),
        engine::member("MONEY_", &OfferCard::MONEY_),
        engine::member("KM", &OfferCard::KM),
        engine::member("TIME", &OfferCard::TIME),
        engine::member("need_level", &OfferCard::need_level),
    });

}  // namespace

// Class names run behind the categories: category 1 is ITEM_, 4 is ITEM_3 and 11 is ITEM_10.
OfferCard* add_offer_card(engine::GameObject& o, int category) {
  switch (category) {
    case 1: return &o.add_component<ITEM_>();
    case 2: return &o.add_component<ITEM_1>();
    case 3: return &o.add_component<ITEM_2>();
    case 4: return &o.add_component<ITEM_3>();
    case 5: return &o.add_component<ITEM_4>();
    case 6: return &o.add_component<ITEM_5>();
    case 7: return &o.add_component<ITEM_6>();
    case 8: return &o.add_component<ITEM_7>();
    case 9: return &o.add_component<ITEM_8>();
    case 10: return &o.add_component<ITEM_9>();
    case 11: return &o.add_component<ITEM_10>();
    default: return nullptr;
  }
}

void OfferCard::on_create() {
  // All four icons start dim, so the code below only has to light those that the roll calls for.
  for (const auto* icon : {&CARGO_HEIGHT, &CARGO_DANGER, &CARGO_SPEED_TIME, &CARGO_XRUPK}) light(*icon, false);
  set_background(game_object(), kIdle);
  show(CLOSED, false);

  const bool mafia = category_ == cargo::kMafiaCategory;
  const bool russian = language_is_russian();
  // Mafia offers start from that service's own place, the others from the current base.
  const int origin = mafia ? MAFIA_SERVICE_::CURRENT_PLACE : BASE_SERVICE::CURRENT_PLACE;
  const cargo::Offer offer = cargo::roll_offer(category_, origin, MAP_CHANGER::CURRENT_MAP_SNOW, russian);
  GENERATE_GRUZ = offer.kind;
  SPEED_BONUS_ACTIVE = offer.express ? 1 : 0;
  light(CARGO_SPEED_TIME, offer.express);
  // The return matters as well as the destroy: the code below dereferences offer.row, which may be
  // null here.
  if (offer.destination.removed || !offer.row) {
    engine::destroy(&game_object());
    return;
  }
  const cargo::CargoKind& kind = *offer.row;
  DESTANATION = offer.destination.code;
  KM = offer.destination.km;
  TIME = offer.destination.hours;

  if (auto* picture = component_of<engine::Image>(CARGO_IMAGE)) {
    // Compares addresses, not contents, so kind must stay a reference to the catalogue's entry; a
    // copy would never match.
    const bool tanker_variant = &kind == &cargo::chemical_waste_tanker();
    // The tanker's picture comes first, then the single mafia picture, then the one at the kind's
    // index. A negative kind turns into a huge size_t and fails the bound, which keeps the
    // template's picture.
    if (tanker_variant && !CARGO_TEX8_.empty()) picture->sprite = CARGO_TEX8_;
    else if (mafia && !CARGO_TEX.empty()) picture->sprite = CARGO_TEX.front();
    else if (static_cast<std::size_t>(offer.kind) < CARGO_TEX.size()) picture->sprite = CARGO_TEX[static_cast<std::size_t>(offer.kind)];
  }
  CARGO_WEIGHT = offer.weight;
  light(CARGO_HEIGHT, cargo::heavy_icon(kind, offer.weight));
  MONEY_ = offer.value;
  CARGO_KRUPKOST = kind.fragility;
  if ((category_ == kFuel || category_ == kSpecial) && kind.danger) {
    DANGER_BONUS_ACTIVE = 1;
    light(CARGO_DANGER, true);
  }
  fragile_ = writes_fragile(category_) && kind.fragile;
  light(CARGO_XRUPK, fragile_);

  write(CARGO_NAME, cargo::kind_name(kind, russian));
  write(CARGO_MONEY, cargo::value_text(kind, MONEY_, russian));
  write(CARGO_MASSA, cargo::mass_text(kind, offer.mass_figure, russian));
  write(CARGO_XRUPKOST, cargo::fragility_text(kind));
  write(CARGO_DESTANATION, offer.destination.text);
  write(CARGO_KM, cargo::km_text(kind, KM, russian));
  // An express card shows half the hours, rounded down: 7 gives 3:00. TIME keeps the full 7, and
  // SELECT_ passes it on along with the express flag.
  write(CARGO_TIME, std::to_string(offer.express ? TIME / 2 : TIME) + ":00");
  KUZOV_TYPE = kind.body;
  if (kind.level > 0) CLOSE_ITEM(kind.level);
}

// Called only for kinds with a level above 0. A player who has the level gets the card moved to
// the front and need_level stays 0. Otherwise the card is locked and placed by its level, so one
// needing level 5 goes to index 6.
void OfferCard::CLOSE_ITEM(int level) {
  if (GAME::PLAYER_LEVEL >= level) {
    game_object().set_sibling_index(0);
    return;
  }
  need_level = level;
  show(CLOSED, true);
  const std::string lock = language_is_russian() ? "Необходим " + std::to_string(level) + " уровень вождения!"
                                                 : "Required " + std::to_string(level) + " driving level!";
  write(CLOSED_text, lock);
  // Keeps a locked card from being chosen through its button.
  if (auto* button = game_object().get_component<engine::Button>()) button->interactable = false;
  game_object().set_sibling_index(level + 1);
}

void OfferCard::SELECT_() {
  play_at_camera(SELECT_SND);
  GRUZ.clear();
  // Resets every card tagged ITEM, possibly this one too, so the chosen colour has to be set after
  // the loop.
  for (engine::GameObject* card : engine::find_all_with_tag("ITEM")) {
    GRUZ.push_back(card->ref());
    set_background(*card, kIdle);
  }
  CARGO_MANAGER::SELECT_GRUZ = 1;
  set_background(game_object(), kChosen);

  const bool mafia = category_ == cargo::kMafiaCategory;
  CARGO_MODE::GRUZ_KUDA = text_of(CARGO_DESTANATION);
  CARGO_MODE::GRUZ_NAME = text_of(CARGO_NAME);
  // The remaining and the full time start out equal.
  CARGO_MODE::TIME = TIME;
  CARGO_MODE::MAX_TIME = TIME;
  CARGO_MODE::MASSA = CARGO_WEIGHT;
  // Mafia contracts carry no fragility figure, even though the card shows the kind's own text.
  CARGO_MODE::XRUPKOST = mafia ? 0 : CARGO_KRUPKOST;
  CARGO_MODE::MONEY = MONEY_;
  CARGO_MODE::KUZOV = KUZOV_TYPE;
  CARGO_MODE::CARGO_ID = GENERATE_GRUZ;
  CARGO_MODE::CARGO_CATERGORY = category_;
  CARGO_MODE::CARGO_BONUS_SPEED = SPEED_BONUS_ACTIVE;
  CARGO_MODE::CARGO_BONUS_HEIGHT = cargo::contract_heavy(category_, CARGO_WEIGHT) ? 1 : 0;
  CARGO_MODE::CARGO_BONUS_DANGER = writes_danger(category_) ? DANGER_BONUS_ACTIVE : 0;
  CARGO_MODE::CARGO_BONUS_XRUPK = fragile_ ? 1 : 0;
  // A fuel card of weight 7 lights the icon when tapped; at 6 or less the icon stays as on_create
  // left it.
  if (category_ == kFuel && CARGO_WEIGHT > 6) light(CARGO_HEIGHT, true);
  if (category_ == kSpecial || mafia) light(CARGO_XRUPK, fragile_);
  if (mafia) CARGO_MODE::MAFIA_CARGO_ = true;
}

}  // namespace kovr
