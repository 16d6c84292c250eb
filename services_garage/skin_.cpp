// The shop list entry: refresh, a skin's and an accessory's selection, and SKIN_'s class-level fields.
#include "services_garage/skin_.h"

#include "core/language.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/ui.h"
#include "services_garage/accsesuar.h"
#include "services_garage/cto_colors.h"
#include "services_garage/gudok_.h"
#include "services_garage/panel_text.h"

namespace kovr {

// Class-level fields are listed by name here. ID and COST are shared by skins and accessories, so
// a selection in one list replaces that of the other.
const engine::ClassState skin_state{"SKIN_", {
    engine::field("ID", SKIN_::ID),
    engine::field("COST", SKIN_::COST),
    engine::field("SHOW_ITEM", SKIN_::SHOW_ITEM),
}};

const engine::InstanceFields skin_fields = engine::InstanceFields::of<SKIN_>(
    "SKIN_", {engine::member("ID_", &SKIN_::ID_), engine::member("COST_", &SKIN_::COST_),
              engine::member("IS_ITEM", &SKIN_::IS_ITEM)});

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kSelected{0.5f, 0.5f, 0.5f, 1};

// Works by tag, so it clears the highlight of any tagged entry it finds, not just those of one
// list.
void whiten_entries() {
  for (engine::GameObject* o : engine::find_all_with_tag(kSkinEntryTag))
    if (auto* image = o->get_component<engine::Image>()) image->color = kWhite;
}

}  // namespace

// ID_ indexes the key table directly and must be a valid id for the list that IS_ITEM chooses.
int SKIN_::stored_value() const { return IS_ITEM ? key::ITEM_[ID_].get() : key::SKIN[ID_].get(); }

void SKIN_::UPD() {
  whiten_entries();
  // Both buttons start locked, and only the owned state below unlocks apply. Buying needs a
  // selection first, so a refresh never enables it.
  set_interactable(BUY_, false);
  set_interactable(APPLY, false);
  auto* image = game_object().get_component<engine::Image>();
  if (image) image->color = kWhite;
  const int value = stored_value();
  if (value != 0) set_text(TEXT_, "");
  if (value == 1) {
    set_text(TEXT_, pick_text("Куплено", "Purchased"));
    set_interactable(APPLY, true);
  } else if (value == 2) {
    set_text(TEXT_, pick_text("Применено", "Applied"));
  } else if (value == 0) {
    set_text(TEXT_, roubles(COST_));
    CTO_COLORS::COST_ = COST_;
  }
  if (image) image->sprite = IMAGE_;
}

// Highlights this entry, publishes its id and sets the buttons from the stored state. Whitening
// comes first, or it would wipe this entry's own grey.
void SKIN_::SELECT() {
  whiten_entries();
  ID = ID_;
  if (auto* image = game_object().get_component<engine::Image>()) image->color = kSelected;
  switch (key::SKIN[ID_].get()) {
    case 0:
      // The price is published only for a skin not yet owned; for the other states COST keeps its
      // earlier value.
      COST = COST_;
      set_interactable(BUY_, true);
      set_interactable(APPLY, false);
      break;
    case 1:
      set_interactable(APPLY, true);
      set_interactable(BUY_, false);
      break;
    case 2:
      set_interactable(BUY_, false);
      set_interactable(APPLY, false);
      break;
    default: set_interactable(BUY_, false); break;
  }
}

// An accessory also asks the page for its preview; showing is for an owned
// item only, so a usable apply left by another entry goes.
void SKIN_::SELECT_ITEM() {
  // Choosing an accessory ends a horn selection, so the two are not selected together.
  GUDOK_::HORN_SELECT = false;
  whiten_entries();
  ID = ID_;
  if (auto* image = game_object().get_component<engine::Image>()) image->color = kSelected;
  const int value = key::ITEM_[ID_].get();
  set_interactable(APPLY, value == 1);
  ACCSESUAR::chk = 1;
  // UPD2 writes 0 here to end the preview, so an accessory with id 0 would store the same value as
  // no preview.
  SHOW_ITEM = ID_;
  set_interactable(BUY_, value == 0);
  if (value == 0) COST = COST_;
}

void SKIN_::UPD2() {
  SHOW_ITEM = 0;
  UPD();
}

}  // namespace kovr
