// HOUSE_SERVICE: buying a property once and collecting its rent; HOUSE_ARENDA_TEXT: the rent over it.
#include "services_garage/house_service.h"

#include <array>
#include <string>
#include <string_view>

#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "services_garage/panel_text.h"

namespace kovr {

// Sells properties and pays out their waiting rent through two panels that the zones share. A zone
// entered by the truck copies its number and price into the static CURRENT_HOUSE_NEW and
// CURRENT_HOUSE_COST; filling the panels, BUY_ and GET_MONEY work from those statics, so
// truck_in_zone has to run before them. Ownership and waiting rent live in stored keys by property
// number, and the icon and rent texts are painted from those keys.
const engine::ClassState house_service_state{"HOUSE_SERVICE", {
    engine::field("V_HOUSE", HOUSE_SERVICE::V_HOUSE),
    engine::field("CURRENT_HOUSE_NEW", HOUSE_SERVICE::CURRENT_HOUSE_NEW),
    engine::field("CURRENT_HOUSE_COST", HOUSE_SERVICE::CURRENT_HOUSE_COST),
    engine::field("NEW_DAY", HOUSE_SERVICE::NEW_DAY),
}};

namespace {

constexpr engine::Color kOwned{0, 1, 0, 1};
constexpr engine::Color kNotOwned{1, 0, 0, 1};
constexpr engine::Color kBuyRed{1, 0, 0, 1};
constexpr engine::Color kBuyGrey{0.75f, 0.75f, 0.75f, 1};

struct KindWord {
  std::string_view russian, english;
};
// fill_panels compares CURRENT_TYPE with the Russian words exactly; a kind missing here stays
// Russian on the English panels.
constexpr auto kKinds = std::to_array<KindWord>({
    {"Квартира", "Apartment"},
    {"Частный дом", "Private house"},
    {"Коттедж", "Cottage"},
    {"Гараж", "Garage"},
    {"Склад", "Stock"},
});

bool valid_house(int n) { return n >= 1 && n <= kHouseCount; }

// A number outside the properties owns nothing and has no rent.
int owned(int n) { return valid_house(n) ? key::HOUSE_[n].get() : 0; }
int waiting_rent(int n) { return valid_house(n) ? key::HOUSE_ARENDA[n].get() : 0; }



void set_usable(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* b = component_of<engine::Button>(o)) b->interactable = on;
}

}  // namespace

void HOUSE_SERVICE::on_enable() {
  engine::log(game_object().name());
  refresh_icon();
}

void HOUSE_SERVICE::refresh_icon() {
  if (auto* icon = component_of<engine::SpriteRenderer>(FORMAP_ICO))
    icon->color = owned(CURRENT_HOUSE) != 0 ? kOwned : kNotOwned;
}

void HOUSE_SERVICE::truck_in_zone() {
  CURRENT_HOUSE_NEW = CURRENT_HOUSE;
  CURRENT_HOUSE_COST = CURRENT_PRICE;
}

void HOUSE_SERVICE::while_button_shows() {
  // The panels are filled once a visit; read_info stays set until truck_left clears it, so
  // GET_MONEY has to rewrite the rent text itself.
  if (!read_info) fill_panels();
}

void HOUSE_SERVICE::fill_panels() {
  const bool affordable = GAME::PLAYER_MONEY >= CURRENT_HOUSE_COST;
  set_usable(BUY_BUTTON, affordable);
  if (auto* image = component_of<engine::Image>(BUY_BUTTON)) image->color = affordable ? kBuyGrey : kBuyRed;
  const int rent = waiting_rent(CURRENT_HOUSE_NEW);
  set_text(AVIABLE_, roubles(rent));
  // The translation overwrites CURRENT_TYPE. On the next visit the English word matches no Russian
  // entry and stays as it is.
  if (!language_is_russian())
    for (const KindWord& k : kKinds)
      if (CURRENT_TYPE == k.russian) CURRENT_TYPE = std::string(k.english);
  set_usable(GET_BUTTON, rent > 0);
  set_text(PRICE_TEXT, roubles(CURRENT_HOUSE_COST));
  set_text(TYPE_TEXT, CURRENT_TYPE);
  set_text(TYPE_TEXT2, CURRENT_TYPE);
  const std::string daily = "+ " + std::to_string(CURRENT_ARENDA) + std::string(pick_text(" Руб / День", " Rub / Day"));
  set_text(ARENDA_TEXT, daily);
  set_text(ARENDA_TEXT2, daily);
  read_info = true;
}

void HOUSE_SERVICE::open_panel() {
  // The test is for the exact 1 that BUY_ stores. A number outside 1..9 reads as 0 and opens the
  // buy panel, where BUY_ then takes no money.
  const bool mine = owned(CURRENT_HOUSE_NEW) == 1;
  show(BUY_UI, !mine);
  show(HOUSE_UI, mine);
}

void HOUSE_SERVICE::BUY_() {
  if (valid_house(CURRENT_HOUSE_NEW) && GAME::PLAYER_MONEY >= CURRENT_HOUSE_COST) {
    // The price is widened before it is negated, so the negation cannot overflow an int. With
    // 250000 roubles and a price of 240000, 10000 remain.
    GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(CURRENT_HOUSE_COST));
    key::HOUSE_[CURRENT_HOUSE_NEW].set(1);
    GAME::SAVE_GAME = true;
    show(BUY_UI, false);
    show(HOUSE_UI, true);
    // The icon colour is read from the stored key, so this has to follow the set(1) above.
    refresh_icon();
  }
  SHOW_AD(AdShowKind::Rewarded);
}

void HOUSE_SERVICE::GET_MONEY() {
  if (valid_house(CURRENT_HOUSE_NEW)) {
    // This is the key, not the amount: the rent must be added before the key is zeroed, or nothing
    // would be paid. With 1000 roubles and 800 waiting, the player ends with 1800 and the key with
    // 0.
    const auto rent = key::HOUSE_ARENDA[CURRENT_HOUSE_NEW];
    GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, rent.get());
    rent.set(0);
  }
  set_text(AVIABLE_, roubles(waiting_rent(CURRENT_HOUSE_NEW)));
  GAME::SAVE_GAME = true;
  set_usable(GET_BUTTON, false);
  SHOW_AD(AdShowKind::Interstitial);
}

void HOUSE_SERVICE::QUIT_() {
  leave_core();
  show(BUY_UI, false);
  show(HOUSE_UI, false);
}

void HOUSE_SERVICE::truck_left() { read_info = false; }

void HOUSE_ARENDA_TEXT::on_enable() {
  const bool mine = owned(ID_) != 0;
  if (auto* text = game_object().get_component<engine::Text3D>()) text->text = roubles(waiting_rent(ID_));
  // A property not owned, or an ID_ outside 1..9, switches off its own text object.
  if (!mine) game_object().set_active(false);
}

}  // namespace kovr
