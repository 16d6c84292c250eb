// The upgrades page: opening and the list, selecting, the purchase dialog,
// the maximum test and leaving the page.
#include "services_garage/cto_upgrade.h"

#include <array>
#include <string>

#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "platform/camera_effects.h"
#include "platform/class_state.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/cto_colors.h"
#include "services_garage/cto_service.h"
#include "services_garage/cto_stations.h"
#include "services_garage/panel_text.h"
#include "services_garage/podves_change.h"
#include "services_garage/upgrades_data.h"
#include "truck_world/map_changer.h"
#include "truck_world/vtx_wheel_collider.h"

namespace kovr {

// Sells the truck's upgrades around one shared selection, UPGRADE_ID. Enabling the page runs
// opening, which clears the selection and rebuilds the list from the stored keys; SELECT then sets
// the entry and its description, BUY_ swaps the list for the dialog, and ACCEPT_BUY checks the
// entry again, charges, stores the result and reopens the page. The stored keys decide what is
// owned, while the price fields and labels are copies that INIT_UPGRADE refreshes. An entry's id
// range tells whether it is a levelled upgrade, an item or a tyre.
const engine::ClassState cto_upgrade_state{"CTO_UPGRADE", {
    engine::field("UPGRADE_ID", CTO_UPGRADE::UPGRADE_ID),
    engine::field("BACK_WHEELS_HEIGHT", CTO_UPGRADE::BACK_WHEELS_HEIGHT),
    engine::field("FRONT_WHEELS_HEIGHT", CTO_UPGRADE::FRONT_WHEELS_HEIGHT),
}};

namespace {

using U = CTO_UPGRADE;
using Ref = engine::Ref<engine::GameObject>;
using namespace upgrades;

const engine::InstanceFields cto_upgrade_fields = engine::InstanceFields::of<U>(
    "CTO_UPGRADE", {engine::member("TEMP_COST_ITEM", &U::TEMP_COST_ITEM), engine::member("wheels", &U::wheels),
                    engine::member("wheels_temp", &U::wheels_temp), engine::member("ENG_COST_", &U::ENG_COST_),
                    engine::member("TORMOZ_COST_", &U::TORMOZ_COST_),
                    engine::member("CONTROL_COST_", &U::CONTROL_COST_), engine::member("KPP_COST_", &U::KPP_COST_),
                    engine::member("AERO_COST_", &U::AERO_COST_)});

// The list's fields of each levelled upgrade, in entry-id order.
struct LevelFields {
  // The fields are pointers to members, so one loop can serve all five upgrades through
  // this->*f.label and the like.
  Ref U::*label;
  Ref U::*price_label;
  int U::*price;
  Ref U::*bar;
  std::string U::*sprite;
};
// Indexed by id - kFirstLevelled, the same index as levelled(): a row moved here alone would put
// one upgrade's level and price into another's labels.
constexpr std::array<LevelFields, 5> kLevelFields{{
    {&U::ENG_LEVEL, &U::ENG_COST, &U::ENG_COST_, &U::ENG_POLOSA, &U::ENG_SPR},
    {&U::TORMOZ_LEVEL, &U::TORMOZ_COST, &U::TORMOZ_COST_, &U::TORMOZ_POLOSA, &U::TORMOZ_SPR},
    {&U::CONTROL_LEVEL, &U::CONTROL_COST, &U::CONTROL_COST_, &U::CONTROL_POLOSA, &U::CONTROL_SPR},
    {&U::KPP_LEVEL, &U::KPP_COST, &U::KPP_COST_, &U::KPP_POLOSA, &U::KPP_SPR},
    {&U::AERO_LEVEL, &U::AERO_COST, &U::AERO_COST_, &U::AERO_POLOSA, &U::AERO_SPR},
}};
constexpr std::array<Ref U::*, kItems> kItemMarks{&U::UPG_ITEM1, &U::UPG_ITEM2, &U::UPG_ITEM3, &U::UPG_ITEM4,
                                                  &U::UPG_ITEM5, &U::UPG_ITEM6, &U::UPG_ITEM7, &U::UPG_ITEM8,
                                                  &U::UPG_ITEM9, &U::UPG_ITEM10, &U::UPG_ITEM11};

constexpr std::string_view kPlaceholder = "                   -";
constexpr int kDoubleTank = 350;

std::string_view pick(const Bilingual& b) { return pick_text(b.russian, b.english); }

bool levelled_id(int id) { return id >= kFirstLevelled && id <= kLastLevelled; }
bool item_id(int id) { return id >= kFirstItem && id <= kLastItem; }
bool tyre_id(int id) { return id >= kFirstTyre && id <= kLastTyre; }

// The id must have passed levelled_id first, since it is turned straight into an index: entry 3
// reads row 2.
const LevelledUpgrade& upgrade_of(int id) { return levelled()[static_cast<std::size_t>(id - kFirstLevelled)]; }
const LevelFields& fields_of(int id) { return kLevelFields[static_cast<std::size_t>(id - kFirstLevelled)]; }
const OneOffItem& item_of(int id) { return items()[static_cast<std::size_t>(id - kFirstItem)]; }
const TyreOffer& tyre_of(int type) { return tyres()[static_cast<std::size_t>(type)]; }
// The item keys count from 1 while the entry ids start at 6, so entry 6 reads UPG_ITEM[1] and
// entry 16 reads UPG_ITEM[11].
int item_key(int id) { return key::UPG_ITEM[id - kFirstItem + 1].get(); }

}  // namespace

void CTO_UPGRADE::on_enable() { opening(); }

void CTO_UPGRADE::set_buy(bool usable) { set_interactable(BUY, usable); }

void CTO_UPGRADE::opening() {
  CTO_1 = CTO_SERVICE::CTO_1_;
  CTO_2 = CTO_SERVICE::CTO_2_;
  CTO_3 = CTO_SERVICE::CTO_3_;
  show(MAIN_UI_, true);
  show(PODVES_UI_, false);
  // Drops the last selection and its price, so an accept without a new choice finds no entry that
  // can_buy would allow.
  TEMP_COST_ITEM = 0;
  UPGRADE_ID = kNoEntry;
  INIT_UPGRADE();
  show(NO_DESCR, true);
  show(DECR_IMAGE_, false);
  set_text(NAME_, kPlaceholder);
  set_text(COST_, kPlaceholder);
  set_text(DECR_NAME, "");
  set_text(DECR_TEXT, "");
  CHECK_WHEELS();
}

void CTO_UPGRADE::INIT_UPGRADE() {
  const std::string prefix(pick_text("УР.", "LV."));
  for (int id = kFirstLevelled; id <= kLastLevelled; ++id) {
    const LevelFields& f = fields_of(id);
    const int level = upgrade_of(id).key->get();
    set_text(this->*f.label, prefix + std::to_string(level));
    if (level >= kTopLevel) {
      // Runs on each rebuild while the level is at the top, not just when it is reached; the
      // second argument is the upgrade's index, 0 to 4.
      REPORT_ACHIEVEMENT(AchievementRole::TopUpgrade, id - kFirstLevelled);
      this->*f.price = 0;
      set_text(this->*f.price_label, pick_text("Макс. УР", "Max. LV"));
    } else {
      this->*f.price = level_price(id);
      set_text(this->*f.price_label, roubles(this->*f.price));
    }
    set_fill(this->*f.bar, level_bar(level));
  }
  for (int n = 1; n <= kItems; ++n) {
    auto* mark = component_of<engine::Toggle>(this->*kItemMarks[static_cast<std::size_t>(n - 1)]);
    if (!mark) continue;
    // An owned item's mark is ticked with the toggle disabled, an unowned one is left clear and
    // not clickable, so the marks only show ownership.
    if (key::UPG_ITEM[n].get() != 0) {
      mark->is_on = true;
      mark->set_enabled(false);
    } else {
      mark->is_on = false;
      mark->interactable = false;
    }
  }
}

// The next level's price by the stored level; 0 once there is none.
int CTO_UPGRADE::level_price(int id) const {
  const int level = upgrade_of(id).key->get();
  if (level >= kTopLevel) return 0;
  // prices[level] is the cost of the step to level + 1, so level 0 reads the first price. A
  // negative stored level also reads the first price, but can_buy refuses it.
  return upgrade_of(id).prices[static_cast<std::size_t>(level < 0 ? 0 : level)];
}

void CTO_UPGRADE::show_description(std::string_view name, std::string_view text, int price,
                                   const std::string& sprite) {
  set_text(NAME_, name);
  set_text(DECR_NAME, name);
  set_text(COST_, roubles(price));
  set_text(DECR_TEXT, text);
  if (auto* image = component_of<engine::Image>(DECR_IMAGE)) image->sprite = sprite;
  show(NO_DESCR, false);
  show(DECR_IMAGE_, true);
}

void CTO_UPGRADE::SELECT(int id) {
  UPGRADE_ID = id;
  if (levelled_id(id)) {
    const LevelFields& f = fields_of(id);
    const LevelledUpgrade& u = upgrade_of(id);
    // The price comes from the field INIT_UPGRADE filled, so the list must have been rebuilt since
    // the level last changed.
    set_buy(GAME::PLAYER_MONEY >= this->*f.price);
    show_description(pick(u.name), pick(u.text), this->*f.price, this->*f.sprite);
    // At the top level the price field is 0, so the money test above would enable the button for
    // anyone not in debt; this turns it off again.
    if (u.key->get() >= kTopLevel) {
      set_buy(false);
      set_text(this->*f.price_label, pick_text("Макс. УР", "Max. Lv"));
      set_text(COST_, roubles(0));
    }
  } else if (item_id(id)) {
    if (item_key(id) != 0) {
      set_buy(false);
      return;
    }
    const OneOffItem& item = item_of(id);
    // BUY_ takes the price of an item from this field, so it has to be set before the dialog
    // opens.
    TEMP_COST_ITEM = item.price;
    show_description(pick(item.name), pick(item.text), item.price, ITEM_SPR);
    set_buy(GAME::PLAYER_MONEY >= item.price);
  } else if (tyre_id(id)) {
    // The entry's own type and price, shown in the selector too, so an entry
    // never sells at the price the selector left or re-sells the fitted type.
    wheels = id - kFirstTyre;
    show_tyre(true);
    set_text(BUY_ITEM, pick_text(tyre_of(wheels).russian, tyre_of(wheels).english_forward));
    set_text(BUY_COST, roubles(TEMP_COST_ITEM));
  }
}

void CTO_UPGRADE::BUY_() {
  PODVES_CLOSE();
  show(UPGRADE_UI2, false);
  show(BUY_UI, true);
  set_buy(false);
  const int id = UPGRADE_ID;
  // These entries keep their price in TEMP_COST_ITEM; a levelled upgrade has a price field of its
  // own and is handled at the end.
  if (id == kSuspension || item_id(id) || tyre_id(id)) {
    std::string_view name = pick(kSuspensionDialog);
    if (item_id(id)) name = pick(item_of(id).dialog);
    if (tyre_id(id)) name = pick(tyre_of(id - kFirstTyre).dialog);
    set_text(BUY_ITEM, name);
    set_text(BUY_COST, roubles(TEMP_COST_ITEM));
  }
  CTO_COLORS::COST_ = TEMP_COST_ITEM;
  if (levelled_id(id)) {
    const int price = this->*fields_of(id).price;
    set_text(BUY_ITEM, pick(upgrade_of(id).dialog));
    set_text(BUY_COST, roubles(price));
    CTO_COLORS::COST_ = price;
  }
}

// The accept's own guard: what the list would not sell, or the money does
// not cover, is not sold, whatever the dialog's button allowed.
bool CTO_UPGRADE::can_buy(int id) const {
  // Reads the stored level and the price table rather than the list's price field, so an outdated
  // label cannot change the result.
  if (levelled_id(id)) {
    const int level = upgrade_of(id).key->get();
    return level >= 0 && level < kTopLevel && GAME::PLAYER_MONEY >= level_price(id);
  }
  if (item_id(id)) return item_key(id) == 0 && GAME::PLAYER_MONEY >= item_of(id).price;
  // The type already fitted is refused, so the same tyres are not paid for twice in a row.
  if (tyre_id(id)) return key::WHEELS_TYPE.get() != id - kFirstTyre && GAME::PLAYER_MONEY >= tyre_of(id - kFirstTyre).price;
  return id == kSuspension && GAME::PLAYER_MONEY >= kSuspensionPrice;
}

// The stored money follows every charge at once: the purchase itself is saved
// at once, and a purchase kept without its charge would be free.
void CTO_UPGRADE::charge(int price) {
  // The price is widened before the minus sign, so negating even the lowest int cannot overflow.
  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(price));
  key::PLAYER_MONEY.set(GAME::PLAYER_MONEY);
}

void CTO_UPGRADE::ACCEPT_BUY() {
  const int id = UPGRADE_ID;
  if (can_buy(id)) {
    if (id == kSuspension) {
      charge(kSuspensionPrice);
      // The paid change is what gets stored, on every wheel.
      for (PODVES_CHANGE* wheel : engine::find_components<PODVES_CHANGE>()) wheel->APPY();
      engine::stored_settings().save();
    } else if (levelled_id(id)) {
      play_at_camera(UPGRADE_AUDIO);
      // Charge before raising the level: level_price reads the stored level, so the other order
      // would take the price of the following step.
      charge(level_price(id));
      const IntKey& level = *upgrade_of(id).key;
      level.set(level.get() + 1);
      // Saved after both writes, so the money and the new level reach storage together.
      engine::stored_settings().save();
    } else if (item_id(id)) {
      charge(item_of(id).price);
      key::UPG_ITEM[id - kFirstItem + 1].set(1);
      play_at_camera(UPGRADE_AUDIO);
      engine::stored_settings().save();
    } else if (tyre_id(id)) {
      REPORT_ACHIEVEMENT(AchievementRole::TyresBought);
      charge(tyre_of(id - kFirstTyre).price);
      key::WHEELS_TYPE.set(id - kFirstTyre);
      play_at_camera(WHEEL_AUDIO);
      engine::stored_settings().save();
      CHANGE_WHEELS();
      // The wheels turn the models now shown and grip as the new tyres do.
      for (VTX_WheelCollider* wheel : engine::find_components<VTX_WheelCollider>()) wheel->CHANGE_WHEELS();
    }
  }
  // From here on the steps run after a refused accept too: the dialog closes and the page is
  // rebuilt from the stored keys.
  close_dialog();
  CHECK_BUY_();
  opening();
  SHOW_AD(AdShowKind::Rewarded);
}

void CTO_UPGRADE::close_dialog() {
  show(UPGRADE_UI2, true);
  show(BUY_UI, false);
  set_buy(false);
}

void CTO_UPGRADE::CANCEL_BUY() {
  close_dialog();
  // An unpaid suspension preview goes back to the stored heights.
  for (PODVES_CHANGE* wheel : engine::find_components<PODVES_CHANGE>()) wheel->EXIT();
  opening();
}

// Sets MAXIMUM_UPGRADE once all five levels are exactly kTopLevel and all eleven items are exactly
// 1. The first miss returns; tyres and suspension do not count.
void CTO_UPGRADE::CHECK_BUY_() {
  for (const LevelledUpgrade& u : levelled())
    if (u.key->get() != kTopLevel) return;
  for (int n = 1; n <= kItems; ++n)
    if (key::UPG_ITEM[n].get() != 1) return;
  key::MAXIMUM_UPGRADE.set(1);
  engine::stored_settings().save();
}

void CTO_UPGRADE::station_camera() {
  // Uses the flags the page copied in opening. With no station, or no camera, the view stays where
  // it is.
  const auto station = cto_station(CTO_1, CTO_2, CTO_3, MAP_CHANGER::CURRENT_MAP_SNOW);
  if (engine::GameObject* cam = CAM.get(); cam && station)
    place_camera(*cam, of_station(cto_station_poses(), *station).camera);
}

void CTO_UPGRADE::EXIT() {
  // Leaving from the suspension view puts its camera, blur and preview back too.
  if (active_self(PODVES_UI_)) PODVES_CLOSE();
  for (PODVES_CHANGE* wheel : engine::find_components<PODVES_CHANGE>()) wheel->EXIT();
  station_camera();
  // Item 9, entry 14, is the one with an effect here: owning it sets the double tank flag and size
  // each time the page is left.
  if (key::UPG_ITEM[9].get() == 1) {
    GAME::BENZIN_DOUBLEBAK = 1;
    // Refuelling fills the tank the gauges now show.
    GAME::BENZIN_ALL = kDoubleTank;
  }
  show(UPGRADE_UI, false);
  show(MAIN_UI, true);
}

}  // namespace kovr
