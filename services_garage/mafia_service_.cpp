// The mafia spots' zones, their shared dialog and the licence panel.
#include "services_garage/mafia_service_.h"

#include <string>

#include "cargo_career/cargo_manager.h"
#include "cargo_career/cargo_mode.h"
#include "core/game.h"
#include "core/saturating.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "truck_world/vtx_camera.h"

namespace kovr {

const engine::ClassState mafia_service_state{"MAFIA_SERVICE_", {
    engine::field("CURRENT_PLACE", MAFIA_SERVICE_::CURRENT_PLACE),
    engine::field("V_MAFIA", MAFIA_SERVICE_::V_MAFIA),
}};

namespace {

// Spot numbers by map sector.
struct SectorSpot {
  int sector, place;
};
constexpr SectorSpot kSectorSpots[] = {{2, 5}, {3, 1}, {4, 6}, {5, 9}, {6, 3}, {7, 2}, {9, 10}, {11, 4}};

constexpr std::string_view kEvents = "/Canvas/EVENTS";

// The dialog and its button are hidden most of the time, and path lookups
// see shown objects only: they are found under their shown parent.
engine::Ref<engine::GameObject> event_object(std::string_view name) {
  engine::GameObject* events = engine::find_path(kEvents);
  engine::GameObject* o = events ? events->find_child(name) : nullptr;
  return o ? o->ref() : engine::Ref<engine::GameObject>();
}

engine::VehicleController* truck_of(const engine::Ref<engine::GameObject>& player) {
  return component_of<engine::VehicleController>(player);
}

}  // namespace

// ---- the zone --------------------------------------------------------------

int MAFIA_SERVICE::place_of_sector(int sector) {
  for (const SectorSpot& s : kSectorSpots)
    if (s.sector == sector) return s.place;
  return 0;
}

void MAFIA_SERVICE::on_start() {
  player = GAME::PLAYER;
  UI_STOP_ENGINE = event_object("ENGINE_STOP_MAFIA");
  MAFIA_UI = event_object("MAFIA_SERVICE");
}

bool MAFIA_SERVICE::may_serve() const { return GAME::CARGO_MODE == 0 && !active_self(MAFIA_UI); }

void MAFIA_SERVICE::while_button_shows() {
  if (const int place = place_of_sector(GAME::CURRENT_SECTOR)) MAFIA_SERVICE_::CURRENT_PLACE = place;
}

// The shared dialog opens from its own button.
void MAFIA_SERVICE::open_panel() { show(MAFIA_UI, true); }

// ---- the dialog ------------------------------------------------------------

void MAFIA_SERVICE_::on_start() {
  CURRENT_PLACE = 0;
  V_MAFIA = 0;
}

void MAFIA_SERVICE_::STOP_ENGINE() {
  show(MAFIA_UI, true);
  GAME::BLUR_UI = true;
  show(UI_STOP_ENGINE, false);
  if (auto* brake = component_of<engine::Image>(BRAKE_BUTTON)) brake->set_enabled(false);
  show(UI_CANVAS, false);
  if (engine::VehicleController* truck = truck_of(player)) {
    engine_off(*truck);
    truck->handbrakeInput = 1;
  }
  V_MAFIA = 1;
  VTX_Camera::CHANGE_CAM = 1;
}

void MAFIA_SERVICE_::OTMENA() {
  if (engine::VehicleController* truck = truck_of(player)) truck->handbrakeInput = 0;
  GAME::SAVE_GAME = true;
  GAME::BLUR_UI = false;
  show(ENGINE_RUN, true);
  show(MAFIA_UI, false);
  CARGO_MANAGER::SELECT_GRUZ = 0;
  // Leaving without a job drops the chosen mafia card with its flag, or the
  // next regular job would carry mafia goods.
  if (GAME::CARGO_MODE == 0) CARGO_MODE::MAFIA_CARGO_ = false;
  for (engine::GameObject* o : engine::find_all_with_tag("MAFIA")) engine::destroy(o);
  // The offers were made for this spot: the next visit rolls its own.
  if (engine::GameObject* list = CARGO_LIST.get()) {
    for (CARGO_GENERATOR* page : list->get_components_in_children<CARGO_GENERATOR>(true)) {
      if (engine::GameObject* cards = page->ParentPanel.get())
        for (engine::GameObject* card : cards->children())
          if (card->compare_tag("ITEM")) engine::destroy(card);
      page->CREATE_ITEMS = 0;
    }
  }
}

void MAFIA_SERVICE_::HIDE_UI() { show(MAFIA_UI, false); }

// ---- the licence panel -----------------------------------------------------

bool LICENSE_MAFIA::may_buy() { return GAME::PLAYER_LICENSE <= kMaxLicences - 1 && GAME::PLAYER_MONEY >= kPrice; }

void LICENSE_MAFIA::write_count() {
  if (auto* t = component_of<engine::Text>(LICENSE)) t->text = std::to_string(key::LICENSE.get()) + " / 5";
}

void LICENSE_MAFIA::on_enable() { write_count(); }

void LICENSE_MAFIA::on_update() {
  if (auto* b = component_of<engine::Button>(BUY)) b->interactable = may_buy();
}

void LICENSE_MAFIA::BUY_() {
  // The button follows the money and the count only once a frame: a second
  // press in the same frame must not buy a sixth licence or spend money not there.
  if (!may_buy()) return;
  show(NEW_LICENSE, true);
  GAME::PLAYER_LICENSE += 1;
  key::LICENSE.set(GAME::PLAYER_LICENSE);
  engine::stored_settings().save();
  GAME::PLAYER_LICENSE = key::LICENSE.get();
  GAME::SAVE_GAME = true;
  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(kPrice));
  write_count();
  SHOW_AD(AdShowKind::Rewarded);
}

}  // namespace kovr
