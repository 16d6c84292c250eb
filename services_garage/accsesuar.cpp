// The accessories page: opening in the cab, the two lists, the preview, the
// purchase, showing and taking off, and leaving.
#include "services_garage/accsesuar.h"

#include <string>
#include <string_view>

#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "platform/camera_effects.h"
#include "platform/class_state.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/accessories_data.h"
#include "services_garage/cto_service.h"
#include "services_garage/cto_stations.h"
#include "services_garage/panel_text.h"
#include "services_garage/skin_.h"
#include "truck_world/map_changer.h"

namespace kovr {

// Runs the accessories page, with key::ITEM_[n] as the lasting state: 0 not owned, 1 owned, 2
// shown. Clicking an entry sets SKIN_'s shared selection and raises chk, which on_update turns
// into a preview that stores nothing. Buying, applying and taking off change the stored states,
// then redraw the cab from them and refresh the open list. on_enable moves the camera into the
// cab, and EXIT drops the preview and moves it back.
const engine::ClassState accsesuar_state{"ACCSESUAR", {engine::field("chk", ACCSESUAR::chk)}};

namespace {

using namespace accessories;

const engine::InstanceFields accsesuar_fields = engine::InstanceFields::of<ACCSESUAR>(
    "ACCSESUAR", {engine::member("scrl", &ACCSESUAR::scrl), engine::member("BUY_COST_", &ACCSESUAR::BUY_COST_)});

constexpr engine::Color kTabChosen{0.7f, 0.7f, 0.7f, 1};
constexpr engine::Color kTabWhite{1, 1, 1, 1};
// Just under 1, so on_update pushes the scrollbars for a moment and stops: at 0.016 s a frame,
// 0.98 becomes 0.996, then 1.012.
constexpr float kScrollStart = 0.98f;
// The panels make way for each other: with the second list open the horns come down at x 713, so
// UI2 leaves that side for -711.8.
constexpr engine::Vec3 kSecondPanelLeft{713, 145, -9.4f}, kSecondPanelRight{-711.8f, 145, -9.4f};
constexpr engine::Vec3 kHornsUp{-710, 422, -9.4f}, kHornsDown{713, -37.3f, -9.4f};

// The camera inside the cab at each station.
const PerCtoStation<CameraPose> kCabViews{{
    {{2122.14f, 10.4f, 1543}, {6, 14, 0}},
    {{1638, 44.5f, 2340.5f}, {0, -21.2f, 0}},
    {{1183, 9, 210.4f}, {6.8f, -336.8f, 0}},
    {{6410, 21.7f, 2730}, {6.8f, -272.2f, 0}},
}};

void tint(const engine::Ref<engine::GameObject>& o, const engine::Color& c) {
  if (auto* image = component_of<engine::Image>(o)) image->color = c;
}
void place_local(const engine::Ref<engine::GameObject>& o, const engine::Vec3& at) {
  if (o) o->transform().set_local_position(at);
}
void scroll_to(const engine::Ref<engine::GameObject>& o, float v) {
  if (auto* bar = component_of<engine::Scrollbar>(o)) bar->set_value(v);
}

}  // namespace

// One flag sets both tabs and both lists, so opening one list closes the other.
void ACCSESUAR::tabs(bool first) {
  tint(CAT1_BUTT, first ? kTabChosen : kTabWhite);
  tint(CAT2_BUTT, first ? kTabWhite : kTabChosen);
  show(CAT_1_, first);
  show(CAT_2_, !first);
}

// The camera stays where it is when no station matches the flags.
void ACCSESUAR::station_camera(bool cab) {
  const auto station = cto_station(CTO_1, CTO_2, CTO_3, MAP_CHANGER::CURRENT_MAP_SNOW);
  engine::GameObject* cam = CAMERA.get();
  if (!cam || !station) return;
  place_camera(*cam, cab ? of_station(kCabViews, *station) : of_station(cto_station_poses(), *station).camera);
}

void ACCSESUAR::on_enable() {
  CHECK_ITEMS();
  tabs(true);
  place_local(UI2, kSecondPanelLeft);
  place_local(GUDOK, kHornsUp);
  scrl = kScrollStart;
  for (const auto* o : {&INTERIER, &INTERIER2, &INTERIER3}) show(*o, true);
  show(DRIVER, false);
  show(HANDS, false);
  // Copied before station_camera, which picks the station from these members; EXIT uses the same
  // copies.
  CTO_1 = CTO_SERVICE::CTO_1_;
  CTO_2 = CTO_SERVICE::CTO_2_;
  CTO_3 = CTO_SERVICE::CTO_3_;
  station_camera(true);
}

void ACCSESUAR::SEL_CAT_1() {
  place_local(GUDOK, kHornsUp);
  place_local(UI2, kSecondPanelLeft);
  scrl = kScrollStart;
  tabs(true);
}

void ACCSESUAR::SEL_CAT_2() {
  place_local(GUDOK, kHornsDown);
  place_local(UI2, kSecondPanelRight);
  tabs(false);
  // Restarts the scrollbar push, which ends once scrl reaches 1.
  scrl = kScrollStart;
}

void ACCSESUAR::on_update() {
  // Repeated every frame, so a blur switched on meanwhile does not last while the page is open.
  enable(component_of<engine::BlurEffect>(CAMERA), false);
  if (scrl < 1) {
    scrl += engine::delta_time();
    scroll_to(_SCROLL, scrl);
    scroll_to(_SCROLL1, scrl);
  }
  if (chk == 1) {
    // Back to the stored look first, or the previous preview would stay beside the new one.
    HIDE_ALL();
    preview(SKIN_::SHOW_ITEM);
    chk = 0;
  }
}

// The previewed item in place of what would hide it; out of range, nothing.
void ACCSESUAR::preview(int item) {
  if (item < 0 || item >= kItems) return;
  if (item < kStatic) {
    // Previewing the dog, item 5, hides 4, 6, 7 and 10, while standing items outside the group
    // stay.
    if (in_group(item))
      for (int other : kGroup)
        if (other != item) show(STATIC_[static_cast<std::size_t>(other)], false);
    show(STATIC_[static_cast<std::size_t>(item)], true);
  } else {
    // Hanging items exclude one another: item 13 leaves only DYNAMIC_[2] visible.
    for (const auto& o : DYNAMIC_) show(o, false);
    show(DYNAMIC_[static_cast<std::size_t>(item - kStatic)], true);
  }
}

// Sets all 22 objects, so it also hides a preview; an item merely owned stays hidden.
void ACCSESUAR::CHECK_ITEMS() {
  for (int n = 0; n < kItems; ++n) {
    const auto& o = n < kStatic ? STATIC_[static_cast<std::size_t>(n)] : DYNAMIC_[static_cast<std::size_t>(n - kStatic)];
    show(o, key::ITEM_[n].get() == kShown);
  }
}

// Despite the name, items stored as shown are visible again at the end.
void ACCSESUAR::HIDE_ALL() {
  for (const auto& o : STATIC_) show(o, false);
  for (const auto& o : DYNAMIC_) show(o, false);
  CHECK_ITEMS();
}

void ACCSESUAR::UPD_BUY() {
  // Switching the open list off and on enables its entries afresh; the closed one is enabled when
  // its tab opens.
  for (const auto* list : {&CAT_1_, &CAT_2_})
    if (active_self(*list)) {
      show(*list, false);
      show(*list, true);
    }
}

void ACCSESUAR::BUY_(int) {
  show(GUDOK_UI, false);
  show(BUY_UI, true);
  set_text(BUY_COST, roubles(SKIN_::COST));
  BUY_COST_ = SKIN_::COST;
  if (SKIN_::SHOW_ITEM >= 0 && SKIN_::SHOW_ITEM < kItems)
    set_text(BUY_NAME, pick_text(items()[static_cast<std::size_t>(SKIN_::SHOW_ITEM)].russian,
                                 items()[static_cast<std::size_t>(SKIN_::SHOW_ITEM)].english));
}

void ACCSESUAR::ACCEPT_BUY() {
  // The dialog closes before the checks, so a refused purchase also returns to the lists.
  show(GUDOK_UI, true);
  show(BUY_UI, false);
  const int id = SKIN_::ID;
  // Only a not-owned item sells, and only for money the driver has.
  if (id < 0 || id >= kItems || key::ITEM_[id].get() != 0 || GAME::PLAYER_MONEY < SKIN_::COST) return;
  // The price is widened before it is negated: 9000 less 6500 leaves 2500.
  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(SKIN_::COST));
  key::PLAYER_MONEY.set(GAME::PLAYER_MONEY);
  key::ITEM_[id].set(kOwned);
  engine::stored_settings().save();
  play_at_camera(BUY_AUDIO);
  // The purchase makes the item owned, not shown, so its preview goes until APPLY_ITEM.
  HIDE_ALL();
  UPD_BUY();
  SHOW_AD(AdShowKind::Rewarded);
}

// The selection and the preview stay, so the same item can be bought again at once.
void ACCSESUAR::CANCEL_BUY() {
  show(GUDOK_UI, true);
  show(BUY_UI, false);
  BUY_COST_ = 0;
}

// The selected item is the one shown, and the one the others make way for.
void ACCSESUAR::APPLY_ITEM() {
  const int id = SKIN_::ID;
  if (id < 0 || id >= kItems || key::ITEM_[id].get() < kOwned) return;
  play_at_camera(APPLY_AUDIO);
  // With 13 shown and 16 applied, 13 drops to owned before 16 becomes shown.
  if (id >= kStatic) {
    for (int n = kStatic; n < kItems; ++n)
      if (key::ITEM_[n].get() == kShown) {
        show(DYNAMIC_[static_cast<std::size_t>(n - kStatic)], false);
        key::ITEM_[n].set(kOwned);
      }
  }
  if (in_group(id))
    for (int other : kGroup)
      if (other != id && key::ITEM_[other].get() == kShown) key::ITEM_[other].set(kOwned);
  key::ITEM_[id].set(kShown);
  engine::stored_settings().save();
  CHECK_ITEMS();
  UPD_BUY();
}

// Takes off everything shown, not just the selected item; all of it stays owned.
void ACCSESUAR::DELETE_ITEM() {
  for (int n = 0; n < kItems; ++n)
    if (key::ITEM_[n].get() == kShown) key::ITEM_[n].set(kOwned);
  HIDE_ALL();
  UPD_BUY();
}

void ACCSESUAR::EXIT() {
  for (const auto* o : {&INTERIER, &INTERIER2, &INTERIER3}) show(*o, false);
  show(DRIVER, true);
  show(HANDS, true);
  // A preview does not stay in the cab: the truck shows what it owns.
  HIDE_ALL();
  station_camera(false);
  enable(component_of<engine::BlurEffect>(CAMERA), true);
  // UI is the page's own object: hiding it stops on_update, which would otherwise switch the blur
  // off again.
  show(UI, false);
  show(MAIN_UI, true);
}

}  // namespace kovr
