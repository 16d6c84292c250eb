// The accessory entry's selection: the list's buttons follow the selected
// item, and the page previews it on its next frame.
#include "core/stored_key_names.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "services_garage/accsesuar.h"
#include "services_garage/gudok_.h"
#include "services_garage/panel_text.h"
#include "services_garage/skin_.h"

namespace kovr {
namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kSelected{0.5f, 0.5f, 0.5f, 1};

}  // namespace

void SKIN_::SELECT_ITEM() {
  GUDOK_::HORN_SELECT = false;
  for (engine::GameObject* o : engine::find_all_with_tag(kSkinEntryTag))
    if (auto* image = o->get_component<engine::Image>()) image->color = kWhite;
  ID = ID_;
  if (auto* image = game_object().get_component<engine::Image>()) image->color = kSelected;
  const int value = key::ITEM_[ID_].get();
  // Showing is for an owned item only: a usable state left by another entry goes.
  set_interactable(APPLY, value == 1);
  ACCSESUAR::chk = 1;
  SHOW_ITEM = ID_;
  set_interactable(BUY_, value == 0);
  if (value == 0) COST = COST_;
}

void SKIN_::UPD2() {
  SHOW_ITEM = 0;
  UPD();
}

}  // namespace kovr
