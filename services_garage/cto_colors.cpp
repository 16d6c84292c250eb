// The colours page: paint, gloss and plates, and the purchase dialog they share with the skins.
#include "services_garage/cto_colors.h"

#include <array>
#include <cstddef>

#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/screen_fader.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "platform/camera_effects.h"
#include "platform/class_state.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/cto_service.h"
#include "services_garage/cto_stations.h"
#include "services_garage/panel_text.h"
#include "services_garage/skin_.h"
#include "story_police_events/dps_patrul.h"
#include "story_police_events/dps_service_.h"
#include "truck_world/map_changer.h"

namespace kovr {

const engine::ClassState cto_colors_state{"CTO_COLORS", {
    engine::field("COST_", CTO_COLORS::COST_),
}};

using C = CTO_COLORS;

const engine::InstanceFields cto_colors_fields = engine::InstanceFields::of<C>(
    "CTO_COLORS", {engine::member("GARAGE_MENU", &C::GARAGE_MENU), engine::member("temp_gloss", &C::temp_gloss),
                   engine::member("BUY_COST_", &C::BUY_COST_), engine::member("ID_", &C::ID_),
                   engine::member("buy_", &C::buy_), engine::member("scrl", &C::scrl),
                   engine::member("NAME_FIELD_", &C::NAME_FIELD_),
                   engine::member("REGION_FIELD_", &C::REGION_FIELD_)});

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr int kPaintPrice = 4000;
constexpr int kPlatePrice = 8000;
constexpr int kPreviewFrames = 10;

// One gloss level; its position in kGlosses is the number kept in POLIROVKA_TYPE and temp_gloss.
struct Gloss {
  // A pointer to member, because the cube textures belong to the page object while this table is a
  // constant.
  std::string C::*cube;
  std::string_view label_ru, label_en;  // the page's label
  std::string_view name_ru, name_en;    // the dialog's name
  int price;
};
// The order is part of the stored data: moving an entry would change the gloss of every saved
// truck. Entry 0 is the state without gloss and costs nothing.
constexpr std::array<Gloss, 4> kGlosses{{
    {&C::STANDART_TEXTURE, "Отсутствует [ 0 Руб ]", "Not available [0 Rub]", "Отсутствует (Блеск)",
     "Not available [0 Rub]", 0},
    {&C::GLOSS, "Стандарт [ 5000 Руб ]", "Standart [ 5000 Rub ]", "Стандарт (Блеск)", "Standard (Gloss)", 5000},
    {&C::METTALIC, "Металлик [ 10000 Руб ]", "Metallic [ 10000 Rub ]", "Металлик (Блеск)", "Metallic (Gloss)",
     10000},
    {&C::CHROME, "Хром [ 15000 Руб ]", "Chrome [ 15000 Rub ]", "Хром (Блеск)", "Chrome (Gloss)", 15000},
}};

// The plate close-ups by station, for the bare chassis and the short body.
struct PlateView {
  // NOMER_CHANGE takes chassis for KUZOV_SELECT 0 and body for 1; other bodies get no close-up.
  CameraPose chassis, body;
};
constexpr PerCtoStation<PlateView> kPlateViews{{
    {{{2123, 9.5f, 1536.7f}, {6.53f, -1, 0}}, {{2121.89f, 10.9f, 1536.7f}, {6.53f, -1, 0}}},
    {{{1643.6f, 43, 2337}, {13.8f, -50, 0}}, {{1642, 44.2f, 2337}, {13.8f, -50, 0}}},
    {{{1184.22f, 7.5f, 204.54f}, {14, 0, 0.7f}}, {{1183.2f, 9, 204}, {16.8f, 0, 0.7f}}},
    {{{6404.2f, 20, 2729.465f}, {12.2f, 85.9f, -0.5f}}, {{6404.3f, 21.34f, 2730.53f}, {12.2f, 85.9f, -0.5f}}},
}};

// The skin purchases by dialog id 3, 4, 5.
constexpr std::array<std::string_view, 3> kSkinNamesRu{"Скин (Стандарт)", "Скин (Премиум)", "Скин (3D)"};
// Indexed by dialog id minus 3, in step with the Russian names: id 4 is entry 1, the premium skin.
constexpr std::array<std::string_view, 3> kSkinNamesEn{"Skin (Standart)", "Skin (Premium)", "Skin (3D)"};

constexpr engine::Color kTabChosen{0.7f, 0.7f, 0.7f, 1};
// Just under 1, so that on_update pushes the scroll bars for a moment after the page or a tab
// opens. At 60 frames a second scrl passes 1 on the second frame, and the bars are then left to
// the player.
constexpr float kScrollStart = 0.98f;

// The truck knows skins 0..24; the keys go to 29.
constexpr int kSkinKeys = 30;
constexpr int kKnownSkins = 25;
// Skins from here to 24 have a mask of their own: id 20 uses entry 0 of k3dMasks and id 24 entry
// 4.
constexpr int kFirst3dSkin = 20;
// The values of a skin's key. A key of 0 is neither: APPLY_SKIN refuses it and DELETE_SKINS leaves
// it alone.
constexpr int kOwned = 1, kApplied = 2;

// The panel, buy button and tab tables run in parallel: tab 1 is entry 0 in each.
constexpr engine::Ref<engine::GameObject> C::*kPanels[] = {&C::SKIN_CAT1, &C::SKIN_CAT2, &C::SKIN_CAT3};
constexpr engine::Ref<engine::GameObject> C::*kBuyButtons[] = {&C::BUY_SKIN1, &C::BUY_SKIN2, &C::BUY_SKIN3};
constexpr engine::Ref<engine::GameObject> C::*kTabs[] = {&C::CAT1_BUTT, &C::CAT2_BUTT, &C::CAT3_BUTT};
constexpr engine::Ref<engine::GameObject> C::*kScrolls[] = {&C::SKIN_SCROLL, &C::SKIN_SCROLL1, &C::SKIN_SCROLL2,
                                                            &C::SKIN_SCROLL3};
constexpr engine::Ref<engine::GameObject> C::*k3dParts[] = {&C::SKIN_3D_OBJ1, &C::SKIN_3D_OBJ2, &C::SKIN_3D_OBJ3,
                                                            &C::SKIN_3D_OBJ4, &C::SKIN_3D_OBJ5};
constexpr std::string C::*k3dMasks[] = {&C::KOVR_ALPHA_SKIN3D_1, &C::KOVR_ALPHA_SKIN3D_2, &C::KOVR_ALPHA_SKIN3D_3,
                                        &C::KOVR_ALPHA_SKIN3D_4, &C::KOVR_ALPHA_SKIN3D_5};

// A missing field reads as empty text, so callers handle it like a field left blank.
std::string input_text(const engine::Ref<engine::GameObject>& o) {
  const auto* field = component_of<engine::InputField>(o);
  return field ? field->text() : std::string();
}

void set_input(const engine::Ref<engine::GameObject>& o, std::string_view text) {
  if (auto* field = component_of<engine::InputField>(o)) field->set_text(text);
}

void set_mesh(const engine::Ref<engine::GameObject>& o, std::string_view text) {
  if (auto* mesh = component_of<engine::Text3D>(o)) mesh->text = std::string(text);
}

void tint(const engine::Ref<engine::GameObject>& o, const engine::Color& c) {
  if (auto* image = component_of<engine::Image>(o)) image->color = c;
}

// Wider than the set of skins that can be put on, and it also turns away the -1 that DELETE_SKINS
// stores for no skin.
bool skin_key(int id) { return id >= 0 && id < kSkinKeys; }

}  // namespace

// ---- opening and each frame ----

void CTO_COLORS::open_page() {
  // EXIT calls this method too, so it must bring back everything a preview can change: tab, gloss,
  // colour, camera and plate labels.
  select_tab(1);
  // Copied once: the camera and plate views go by the station the page was opened at, even if the
  // service's own flags change later.
  CTO_1 = CTO_SERVICE::CTO_1_;
  CTO_2 = CTO_SERVICE::CTO_2_;
  CTO_3 = CTO_SERVICE::CTO_3_;
  GAME::POLIROVKA_TYPE = key::POLIROVKA_TYPE.get();
  // Equal to the applied gloss, so on_update keeps the gloss button off until another level is
  // chosen.
  temp_gloss = GAME::POLIROVKA_TYPE;
  scrl = kScrollStart;
  R = key::R_COLOR.get();
  G = key::G_COLOR.get();
  B = key::B_COLOR.get();
  A = key::A_COLOR.get();
  const engine::Color stored{R, G, B, A};
  // Without this the next UPD_CLR would paint the truck in whatever colour the picker held before.
  if (ColorPicker* picker = cPicker.get()) picker->pickedColor = stored;
  if (KOVR_COLOR) {
    // With gloss the reflection is white over the stored paint; without it the reflection takes
    // the paint's colour. Type 0 is handled here in full because UPDATE_GLOSS ignores it.
    if (GAME::POLIROVKA_TYPE != 0) {
      KOVR_COLOR->set_color("_ReflectColor", kWhite);
      KOVR_COLOR->set_main_color(stored);
      UPDATE_GLOSS();
    } else {
      KOVR_COLOR->set_color("_ReflectColor", stored);
      KOVR_COLOR->set_main_color(stored);
      KOVR_COLOR->set_texture("_Cube", STANDART_TEXTURE);
      set_text(GLOSS_TEXT, pick_text(kGlosses[0].label_ru, kGlosses[0].label_en));
    }
  }
  camera_to_station();
  plate_labels();
}

void CTO_COLORS::on_update() {
  // Buying the level already applied is pointless, so the button works only while the preview
  // differs from it.
  set_interactable(GLOSS_BUT, temp_gloss != GAME::POLIROVKA_TYPE);
  if (scrl < 1) {
    scrl += engine::delta_time();
    for (auto bar : kScrolls)
      if (auto* scroll = component_of<engine::Scrollbar>(this->*bar)) scroll->set_value(scrl);
  }
  // The menu garage needs only the part above. The blur and the regular repaint below belong to
  // the page in the world.
  if (GARAGE_MENU) return;
  enable(component_of<engine::BlurEffect>(CAMERA), false);
  // The preview polls the picker on every tenth frame, so a picked colour shows up without the
  // picker having to report it.
  if (engine::frame_count() % kPreviewFrames == 0) UPD_CLR();
}

// ---- gloss and paint ----

void CTO_COLORS::NEXT_GLOSS() {
  // Wraps round: after level 3 comes 0, and a number beyond the range also lands on 0.
  temp_gloss = temp_gloss >= 3 ? 0 : temp_gloss + 1;
  UPDATE_GLOSS2();
}

void CTO_COLORS::PREV_GLOSS() {
  // The reverse of NEXT_GLOSS: below 0 comes 3.
  temp_gloss = temp_gloss <= 0 ? 3 : temp_gloss - 1;
  UPDATE_GLOSS2();
}

// Shows the applied gloss, levels 1 to 3 only; open_page sets level 0 itself.
void CTO_COLORS::UPDATE_GLOSS() {
  const int g = GAME::POLIROVKA_TYPE;
  if (g < 1 || g > 3) return;
  const Gloss& gloss = kGlosses[static_cast<std::size_t>(g)];
  if (KOVR_COLOR) KOVR_COLOR->set_texture("_Cube", this->*gloss.cube);
  set_text(GLOSS_TEXT, pick_text(gloss.label_ru, gloss.label_en));
}

// Shows the gloss being tried, 0 to 3. Nothing is stored, so leaving the page brings the applied
// one back through open_page.
void CTO_COLORS::UPDATE_GLOSS2() {
  if (temp_gloss < 0 || temp_gloss > 3) return;
  const Gloss& gloss = kGlosses[static_cast<std::size_t>(temp_gloss)];
  if (KOVR_COLOR) KOVR_COLOR->set_texture("_Cube", this->*gloss.cube);
  set_text(GLOSS_TEXT, pick_text(gloss.label_ru, gloss.label_en));
}

// Changes the material only. The colour reaches the stored keys when ACCEPT_BUY handles id 1.
void CTO_COLORS::UPD_CLR() {
  const ColorPicker* picker = cPicker.get();
  if (!picker || !KOVR_COLOR) return;
  KOVR_COLOR->set_main_color(picker->pickedColor);
  KOVR_COLOR->set_color("_ReflectColor", picker->pickedColor);
}

void CTO_COLORS::PAINT_BUTT() { set_interactable(PAINT_BUT, true); }

// ---- the purchase dialog ----

void CTO_COLORS::BUY_(int ID) {
  // Remembered for ACCEPT_BUY and CANCEL_BUY, which take no argument: 0 is gloss, 1 paint, 2 plate
  // and 3 to 5 the skin classes.
  ID_ = ID;
  show(BUY_UI, true);
  auto fill = [this](std::string_view ru, std::string_view en, int price) {
    set_text(BUY_NAME, pick_text(ru, en));
    set_text(BUY_COST, roubles(price));
    BUY_COST_ = price;
  };
  if (ID == 0 && temp_gloss >= 0 && temp_gloss <= 3) {
    const Gloss& gloss = kGlosses[static_cast<std::size_t>(temp_gloss)];
    fill(gloss.name_ru, gloss.name_en, gloss.price);
  } else if (ID == 1) {
    fill("Покрасить", "Paint", kPaintPrice);
  } else if (ID == 2) {
    // The plate editor gives way to the dialog. The typed text stays in its fields, where
    // ACCEPT_BUY reads it.
    show(NOMER_UI, false);
    fill("Смена номера", "Change of number", kPlatePrice);
  } else if (ID >= 3 && ID <= 5) {
    const auto skin = static_cast<std::size_t>(ID - 3);
    // Skins have no price in this file: SKIN_::COST must already hold that of the selected entry.
    fill(kSkinNamesRu[skin], kSkinNamesEn[skin], SKIN_::COST);
  }
  // The shared copy is what buy_affordable compares with the money; BUY_COST_ is what ACCEPT_BUY
  // takes off.
  COST_ = BUY_COST_;
}

void CTO_COLORS::ACCEPT_BUY() {
  if (buy_ == 0) {
    GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(BUY_COST_));
    buy_ = 1;
  }
  buy_ = 0;
  // Paint, plates and skins save their keys at once: the money goes with them,
  // or a kill before the next save keeps the purchase unpaid.
  key::PLAYER_MONEY.set(GAME::PLAYER_MONEY);
  // Closed before the switch, so the result is no longer covered by the dialog.
  show(BUY_UI, false);
  switch (ID_) {
    case 0:
      REPORT_ACHIEVEMENT(AchievementRole::GlossBought);
      play_at_camera(PAINT_AUDIO);
      restart_fade();
      // Brings the applied level up to the previewed one, which switches the gloss button off in
      // the next on_update. This case does not save by itself: that happens after the switch in
      // the menu garage, or in EXIT.
      GAME::POLIROVKA_TYPE = temp_gloss;
      key::POLIROVKA_TYPE.set(temp_gloss);
      break;
    case 1: {
      REPORT_ACHIEVEMENT(AchievementRole::PaintBought);
      restart_fade();
      play_at_camera(PAINT_AUDIO);
      set_interactable(PAINT_BUT, false);
      // Without a picker the purchase falls back to the colour open_page loaded, so the stored
      // paint stays as it was.
      const engine::Color paint = cPicker ? cPicker->pickedColor : engine::Color{R, G, B, A};
      key::R_COLOR.set(paint.r);
      key::G_COLOR.set(paint.g);
      key::B_COLOR.set(paint.b);
      key::A_COLOR.set(paint.a);
      engine::stored_settings().save();
      break;
    }
    case 2:
      restart_fade();
      // Both fields are stored as they stand, so a field left empty empties that part of the
      // plate.
      NAME_FIELD_ = input_text(NAME_FIELD);
      REGION_FIELD_ = input_text(REGION_FIELD);
      key::NOMER.set(NAME_FIELD_);
      key::REGION.set(REGION_FIELD_);
      play_at_camera(TUK_TUK);
      // Must follow the two key writes, since the labels and the meshes are filled from the stored
      // keys.
      plate_labels();
      if (!GARAGE_MENU) stored_plate_on_meshes();
      engine::stored_settings().save();
      // A new plate loses the police.
      DPS_PATRUL::CHASE = false;
      DPS_SERVICE_::DPS_SEARCH_TIME = 0.01f;
      // Ends the close-up that NOMER_CHANGE may have moved the camera to.
      camera_to_station();
      break;
    case 3:
    case 4:
    case 5: buy_skin_done(); break;
    default: break;
  }
  // The menu garage's gloss too: the career page reloads the stored money
  // when the garage is closed without the page's exit.
  if (GARAGE_MENU) engine::stored_settings().save();
  SHOW_AD(AdShowKind::Rewarded);
}

// Closes the dialog without charging. Only the plate (id 2) needs more, because its text may
// already stand on the truck and its camera be moved; a gloss or paint preview stays until the
// page is left.
void CTO_COLORS::CANCEL_BUY() {
  show(BUY_UI, false);
  BUY_COST_ = 0;
  set_text(BUY_NAME, "");
  set_text(BUY_COST, "");
  if (ID_ != 2) return;
  plate_labels();
  if (GARAGE_MENU) return;
  stored_plate_on_meshes();
  // Back from the plate close-up, as the editor's own cancel does.
  camera_to_station();
}

// ---- the plate editor ----

void CTO_COLORS::NOMER_CHANGE() {
  if (!GARAGE_MENU) {
    // Editing starts from the plate the truck has. In the menu garage the fields are left as they
    // are.
    set_input(NAME_FIELD, key::NOMER.get());
    set_input(REGION_FIELD, key::REGION.get());
    set_interactable(ACCEPT_NOMER, false);
    const auto station = cto_station(CTO_1, CTO_2, CTO_3, MAP_CHANGER::CURRENT_MAP_SNOW);
    const int body = GAME::KUZOV_SELECT;
    if (station && (body == 0 || body == 1))
      if (engine::GameObject* cam = CAMERA.get()) {
        const PlateView& view = of_station(kPlateViews, *station);
        place_camera(*cam, body == 0 ? view.chassis : view.body);
      }
  }
  show(NOMER_UI, true);
  // One filled field is enough to open the purchase. Afterwards END_NOMER and END_REGION take over
  // this button.
  set_interactable(ACCEPT_NOMER, !input_text(NAME_FIELD).empty() || !input_text(REGION_FIELD).empty());
}

void CTO_COLORS::NOMER_CHANGE_CANCEL() {
  // Typing has already changed the meshes through END_NOMER_ and END_REGION_, so the stored plate
  // has to be written back over them.
  if (!GARAGE_MENU) {
    stored_plate_on_meshes();
    camera_to_station();
  }
  show(NOMER_UI, false);
}

// Shows the typed number on both plates at once without storing it; END_REGION_ does the same for
// the region.
void CTO_COLORS::END_NOMER_() {
  if (GARAGE_MENU) return;
  const std::string number = input_text(NAME_FIELD);
  set_mesh(NOMER_1, number);
  set_mesh(NOMER_2, number);
}

void CTO_COLORS::END_REGION_() {
  if (GARAGE_MENU) return;
  const std::string region = input_text(REGION_FIELD);
  set_mesh(REGION_1, region);
  set_mesh(REGION_2, region);
}

void CTO_COLORS::END_NOMER() { plate_accept_follows(NAME_FIELD, NAME_FIELD_); }
void CTO_COLORS::END_REGION() { plate_accept_follows(REGION_FIELD, REGION_FIELD_); }

// The field edited last decides whether the plate can be bought.
void CTO_COLORS::plate_accept_follows(const engine::Ref<engine::GameObject>& field, std::string& last) {
  // Clearing the region switches the button off even with a number typed, and typing into either
  // field switches it on again. The last text that was not empty is kept in the member.
  const std::string text = input_text(field);
  if (!text.empty()) last = text;
  set_interactable(ACCEPT_NOMER, !text.empty());
}

void CTO_COLORS::plate_meshes(std::string_view number, std::string_view region) const {
  set_mesh(NOMER_1, number);
  set_mesh(NOMER_2, number);
  set_mesh(REGION_1, region);
  set_mesh(REGION_2, region);
}

void CTO_COLORS::stored_plate_on_meshes() const { plate_meshes(key::NOMER.get(), key::REGION.get()); }

// Shows the stored plate, never the typed one, so it needs calling again after the keys change.
void CTO_COLORS::plate_labels() const {
  set_text(NAME_FIELD__, key::NOMER.get());
  set_text(REGION_FIELD__, key::REGION.get());
}

// ---- leaving ----

void CTO_COLORS::EXIT() {
  for (auto part : k3dParts) show(this->*part, false);
  // Reloading the page from the stored keys is what undoes an unbought colour or gloss on the
  // material.
  open_page();
  if (!GARAGE_MENU) {
    // A plate typed but not bought leaves with the page, as a cancel would.
    stored_plate_on_meshes();
    enable(component_of<engine::BlurEffect>(CAMERA), true);
    show(UI, false);
    show(MAIN_UI, true);
  }
  key::PLAYER_MONEY.set(GAME::PLAYER_MONEY);
  GAME::PLAYER_MONEY = key::PLAYER_MONEY.get();
  engine::stored_settings().save();
}

void CTO_COLORS::restart_fade() const {
  if (GARAGE_MENU) return;
  if (auto* fader = engine::find_component<ScreenFader>()) {
    // Switched on, off and on again, so the fader goes from disabled to enabled even if it was
    // already running, and always ends enabled.
    fader->set_enabled(true);
    fader->set_enabled(false);
    fader->set_enabled(true);
  }
}

// The station's view, by the flags the page took as it opened and the map; none leaves the camera.
void CTO_COLORS::camera_to_station() const {
  if (GARAGE_MENU) return;
  const auto station = cto_station(CTO_1, CTO_2, CTO_3, MAP_CHANGER::CURRENT_MAP_SNOW);
  if (!station) return;
  if (engine::GameObject* cam = CAMERA.get()) place_camera(*cam, of_station(cto_station_poses(), *station).camera);
}

// ---- skins ----

void CTO_COLORS::choose_tab(int tab) {
  // Choosing a tab by hand sends the lists back to the scroll start; select_tab alone does not.
  scrl = kScrollStart;
  select_tab(tab);
}

// The tab tinted, its panel and buy button shown, the others hidden.
void CTO_COLORS::select_tab(int tab) {
  // Hides the others before showing the chosen one. For tab 2, entries 0 and 2 go and entry 1
  // comes up; a number outside 1 to 3 hides all three.
  for (int i = 0; i < 3; ++i) {
    const auto at = static_cast<std::size_t>(i);
    tint(this->*kTabs[at], i + 1 == tab ? kTabChosen : kWhite);
    if (i + 1 != tab) {
      show(this->*kPanels[at], false);
      show(this->*kBuyButtons[at], false);
    }
  }
  if (tab < 1 || tab > 3) return;
  show(this->*kPanels[static_cast<std::size_t>(tab - 1)], true);
  show(this->*kBuyButtons[static_cast<std::size_t>(tab - 1)], true);
}

int CTO_COLORS::shown_tab() const {
  // Goes by each panel's own active flag and returns the first one set, or 0 when none is.
  for (int i = 0; i < 3; ++i)
    if (active_self(this->*kPanels[static_cast<std::size_t>(i)])) return i + 1;
  return 0;
}

// Hidden and shown again, so that its entries refresh.
void CTO_COLORS::refresh_shown_tab() {
  // Read before the panels are hidden, since afterwards shown_tab would find none. Buy buttons are
  // not touched here.
  const int tab = shown_tab();
  if (tab == 0) return;
  for (auto panel : kPanels) show(this->*panel, false);
  for (int i = 0; i < 3; ++i) tint(this->*kTabs[static_cast<std::size_t>(i)], i + 1 == tab ? kTabChosen : kWhite);
  show(this->*kPanels[static_cast<std::size_t>(tab - 1)], true);
}

void CTO_COLORS::show_buy_button(int tab) {
  // Tab 0, the answer of shown_tab with no panel up, hides all three buttons.
  for (int i = 0; i < 3; ++i) show(this->*kBuyButtons[static_cast<std::size_t>(i)], i + 1 == tab);
}

void CTO_COLORS::buy_skin_done() {
  REPORT_ACHIEVEMENT(AchievementRole::SkinBought);
  set_interactable(APPLY_BUTTON, false);
  // The bought skin becomes owned, not applied: putting it on is a separate step through
  // APPLY_SKIN.
  if (skin_key(SKIN_::ID)) key::SKIN[SKIN_::ID].set(kOwned);
  engine::stored_settings().save();
  refresh_shown_tab();
}

void CTO_COLORS::APPLY_SKIN() {
  // The apply button follows whichever entry refreshed last, and the
  // selection is shared with the accessory lists: only a skin the truck
  // knows and the driver owns is put on.
  const int id = SKIN_::ID;
  if (id < 0 || id >= kKnownSkins) return;
  const int state = key::SKIN[id].get();
  if (state != kOwned && state != kApplied) return;
  restart_fade();
  play_at_camera(PAINT_AUDIO);
  const int current = key::CURRENT_SKIN.get();
  // The old skin steps down before the new one is marked. When both are the same skin, its key
  // goes to owned and then back to applied, so the order matters.
  if (skin_key(current)) key::SKIN[current].set(kOwned);
  key::SKIN[id].set(kApplied);
  key::CURRENT_SKIN.set(id);
  engine::stored_settings().save();
  // Taken before the refresh, then used to bring back the buy button that belongs to the tab.
  const int tab = shown_tab();
  refresh_shown_tab();
  show_buy_button(tab);
}

void CTO_COLORS::DELETE_SKINS() {
  const int id = SKIN_::ID;
  if (KOVR_ALPHA) {
    // Ids below 20, negative ones included, get the normal mask. Id 22 gets entry 2 of the 3D
    // masks, and ids from 25 up leave the texture alone.
    if (id < kFirst3dSkin)
      KOVR_ALPHA->set_main_texture(KOVR_ALPHA_NORM);
    else if (id < kKnownSkins)
      KOVR_ALPHA->set_main_texture(this->*k3dMasks[static_cast<std::size_t>(id - kFirst3dSkin)]);
  }
  for (auto part : k3dParts) show(this->*part, false);
  // Turns every applied mark back into owned across all 30 keys. Skins never bought stay at 0, so
  // taking a skin off neither loses nor grants one.
  for (int n = 0; n < kSkinKeys; ++n)
    if (const int v = key::SKIN[n].get(); v != 0 && v != kOwned) key::SKIN[n].set(kOwned);
  // No skin is on: skin_key refuses -1, so the next APPLY_SKIN has no old skin to step down.
  key::CURRENT_SKIN.set(-1);
  engine::stored_settings().save();
  // All three panels go first, so that the first one's entries refresh even when it was up.
  for (auto panel : kPanels) show(this->*panel, false);
  select_tab(1);
}

// Null outside the "MENU" scene, or when the page object or its component is missing, so callers
// must check the result.
CTO_COLORS* menu_garage_colours() {
  if (engine::active_scene().name != "MENU") return nullptr;
  engine::GameObject* page = engine::find_any(kMenuGarageColours);
  return page ? page->get_component<CTO_COLORS>() : nullptr;
}

}  // namespace kovr
