// The horn shop: the preview, the purchase dialog and the truck's new horn.
#include "services_garage/gudok_.h"

#include <string>

#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/panel_text.h"

namespace kovr {

// Runs the horn shop from choice to purchase. A list entry writes its id into the shared ID,
// PLAY_HORN previews that horn and unlocks the buy button, BUY_ opens the dialog, and ACCEPT
// charges, saves and fits the horn. HORN_SELECT ties the steps together: a preview sets it, ACCEPT
// requires it, and buying, cancelling or enabling the shop again clears it.
const engine::ClassState gudok_state{"GUDOK_", {
    engine::field("ID", GUDOK_::ID),
    engine::field("HORN_SELECT", GUDOK_::HORN_SELECT),
}};

namespace {

// Scrollbar travel per second: from 0 the bar reaches 1 in about 0.14 s.
constexpr float kScrollPace = 7;
const engine::InstanceFields gudok_fields =
    engine::InstanceFields::of<GUDOK_>("GUDOK_", {engine::member("scrl", &GUDOK_::scrl)});
const engine::InstanceFields horn_fields =
    engine::InstanceFields::of<HORN_>("HORN_", {engine::member("ID_", &HORN_::ID_)});

}  // namespace

// Only records the choice; the sound and the buy button wait for PLAY_HORN.
void HORN_::SELECT_HORN() { GUDOK_::ID = ID_; }

// An id the list does not hold plays and sells nothing.
const engine::AudioClipHandle* GUDOK_::horn(int id) const {
  if (id < 0 || id >= static_cast<int>(HORNS.size())) return nullptr;
  return &HORNS[static_cast<std::size_t>(id)];
}

// The source is disabled so the shop opens silent. ID is static and is not reset here, so the last
// chosen horn stays chosen.
void GUDOK_::on_enable() {
  enable(game_object().get_component<engine::AudioSource>(), false);
  HORN_SELECT = false;
  set_interactable(BUY, false);
}

void GUDOK_::on_update() {
  // The bar is driven only until scrl reaches 1, then left alone. The last step may overshoot:
  // 0.95 with a 0.02 s frame gives 1.09.
  if (scrl >= 1) return;
  scrl += kScrollPace * engine::delta_time();
  if (auto* bar = component_of<engine::Scrollbar>(_SCROLL1)) bar->set_value(scrl);
}

void GUDOK_::PLAY_HORN() {
  const engine::AudioClipHandle* clip = horn(ID);
  auto* preview = game_object().get_component<engine::AudioSource>();
  if (!clip || !preview) return;
  HORN_SELECT = true;
  preview->clip = *clip;
  // Enabling again plays it from its start.
  preview->set_enabled(false);
  preview->set_enabled(true);
  set_interactable(BUY, true);
}

// Opens the dialog in place of the accessories page; nothing is charged until ACCEPT.
void GUDOK_::BUY_() {
  show(UI_ACS, false);
  show(BUY_UI, true);
  set_text(BUY_COST, roubles(kPrice));
  if (ID == 0) set_text(BUY_NAME, pick_text("Стандартный гудок", "Standart Horn"));
  else if (ID >= 1 && ID <= 20)
    set_text(BUY_NAME, std::string(pick_text("Гудок №", "Horn №")) + std::to_string(ID));
}

void GUDOK_::ACCEPT() {
  const engine::AudioClipHandle* clip = horn(ID);
  // Everything is tested again before paying; exactly 5000 is enough. A refusal returns before any
  // change, so the dialog stays open.
  if (!HORN_SELECT || !clip || GAME::PLAYER_MONEY < kPrice) return;
  show(BUY_UI, false);
  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(kPrice));
  // The horn is saved at once; its price with it, or a kill here keeps it free.
  key::PLAYER_MONEY.set(GAME::PLAYER_MONEY);
  key::HORN.set(ID);
  engine::stored_settings().save();
  play_at_camera(BUY_AUDIO);
  // Swaps the clip on the truck itself, so the new horn is there without reading the stored id
  // back.
  if (auto* truck_horn = component_of<engine::AudioSource>(COLLIDERS_AUDIO)) truck_horn->clip = *clip;
  SHOW_DIRECT_INTERSTITIAL();
  show(UI_ACS, true);
  HORN_SELECT = false;
  set_interactable(BUY, false);
  show(BUY_UI, false);
}

// The chosen ID is kept, but the horn must be played again before it can be bought.
void GUDOK_::CANCEL_BUY() {
  show(UI_ACS, true);
  HORN_SELECT = false;
  set_interactable(BUY, false);
}

}  // namespace kovr
