// Scene data of the colours page: the repair station's page in "CARRER", the
// menu garage's in "MENU", the palette with its pixels, and the truck's plates.
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/rendering.h"
#include "platform/texture.h"
#include "platform/ui.h"
#include "services_garage/check_buyui.h"
#include "services_garage/color_picker.h"
#include "services_garage/cto_colors.h"
#include "services_garage/cto_colors_scene.h"
#include "services_garage/nomer_region.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

using enum NodeKind;
using C = CTO_COLORS;

// Builds and wires one colours page in two scenes: under the repair station's panel in "CARRER"
// and under a root of its own in "MENU". In each scene a build pass creates the widgets, the
// palette texture and the components, and in "CARRER" the truck's plates; a wiring pass then finds
// them by path and fills CTO_COLORS with references, asset names and handlers. Table paths are
// relative to the page's root, so both scenes share them, and a renamed node has to change in the
// build rows and the wiring tables alike.
constexpr std::string_view kStationPage = "/CTO_UI/CTO_COLORS_UI";

// The palette: hues across, from pale at the top to dark at the bottom, on a
// card with rounded corners whose soft edge is too thin to pick.
constexpr std::string_view kPalette = "color_palette";
// Both sides must stay at least 12, twice kCornerRadius, or the corner zones in card_alpha
// overlap.
constexpr int kPaletteWidth = 64, kPaletteHeight = 32;
constexpr int kCornerRadius = 6;
// Falls between the two edge alphas of card_alpha: 255 - 40 = 215 lets the 225 ring be picked and
// keeps the 160 ring out, so these numbers change together.
constexpr int kTolerance = 40;  // picks pixels of alpha 215 and more
// Where the palette's top-left corner sits on the screen.
constexpr engine::Vec3 kPaletteAt{1180, 960, 0};

// 0..255 from a 0..1 channel.
std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Alpha by how far inside the card's rounded outline the pixel lies.
std::uint8_t card_alpha(int x, int y) {
  // How deep a coordinate lies in the corner zone: 0 in the middle, 6 on the outermost pixel. With
  // size 64, v = 0 gives 6, v = 5 and v = 58 give 1, and v = 63 gives 6, so the two ends mirror
  // each other.
  const auto corner = [](int v, int size) {
    return v < kCornerRadius ? kCornerRadius - v : v >= size - kCornerRadius ? v - (size - kCornerRadius - 1) : 0;
  };
  const int cx = corner(x, kPaletteWidth), cy = corner(y, kPaletteHeight);
  // On a straight side one of cx and cy is 0, which leaves the plain distance to that side.
  // Halfway up the left side x = 0 gives 0 and alpha 160, x = 1 gives -1 and alpha 225, x = 2
  // gives -2 and alpha 255. The corner pixel (0, 0) gives about 2.5 and alpha 0.
  const float outside = std::sqrt(static_cast<float>(cx * cx + cy * cy)) - kCornerRadius;
  if (outside > 0) return 0;
  if (outside > -1) return 160;  // the soft edge
  if (outside > -2) return 225;
  return 255;
}

engine::PixelTexture palette_pixels() {
  engine::PixelTexture t(kPaletteWidth, kPaletteHeight);
  for (int y = 0; y < kPaletteHeight; ++y)
    for (int x = 0; x < kPaletteWidth; ++x) {
      // Divided by the width, not the width less one, so the last column stops at about 5.9
      // instead of repeating the red of the first.
      const float hue = 6.0f * static_cast<float>(x) / kPaletteWidth;
      const float light = static_cast<float>(y) / (kPaletteHeight - 1);  // rows from the bottom: dark to pale
      // One channel as a clipped triangle wave round the hue circle, shifted by 0, 4 and 2 for
      // red, green and blue. Column 32 has hue 3: red is |3 - 3| - 1, clamped to 0, green |1 - 3|
      // - 1 = 1 and blue |5 - 3| - 1 = 1, which is cyan.
      auto base = [hue](float offset) {
        const float h = std::fmod(hue + offset, 6.0f);
        return std::clamp(std::fabs(h - 3) - 1, 0.0f, 1.0f);
      };
      // The lower half only darkens, the upper half only whitens. At y = 0 a full channel becomes
      // 0.25, stored as 64; at y = 31 white is 0.8, so an empty channel becomes 204 and a full one
      // stays 255.
      const float value = 0.25f + 0.75f * std::min(1.0f, light * 2);
      const float white = std::max(0.0f, light * 2 - 1) * 0.8f;
      auto mix = [&](float c) { return channel((c + (1 - c) * white) * value); };
      t.set_pixel(x, y, mix(base(0)), mix(base(4)), mix(base(2)), card_alpha(x, y));
    }
  return t;
}

// The page's widgets under its root; the skin lists follow under "SKINS".
std::vector<SceneNode> page_nodes(std::string_view root, std::deque<std::string>& paths) {
  struct Row {
    std::string_view path;
    NodeKind kind;
    bool active = true;
    std::string_view text = {};
    float clip = 0.5f;
  };
  // Parents stand before their children, and the two windows, NOMER_UI and BUY_UI, start hidden.
  // The station's BACK button is not listed because the station panel creates it.
  static constexpr Row rows[] = {
      {"/PAINT_SOUND", Audio, true, "paint_spray", 2.5f},
      {"/PLATE_SOUND", Audio, true, "plate_screws", 1.5f},
      {"/GLOSS_TEXT", Text},
      {"/GLOSS_PREV", Button},
      {"/GLOSS_NEXT", Button},
      {"/GLOSS_BUT", Button},
      {"/PALETTE", Button},
      {"/PALETTE/HANDLE", Image, true, "picker_handle"},
      {"/PAINT_BUT", Button},
      {"/NOMER_TEXT", Text},
      {"/REGION_TEXT", Text},
      {"/NOMER_CHANGE", Button},
      {"/NOMER_UI", Plain, false},
      {"/NOMER_UI/NAME_FIELD", Plain},
      {"/NOMER_UI/REGION_FIELD", Plain},
      {"/NOMER_UI/ACCEPT_NOMER", Button},
      {"/NOMER_UI/CANCEL", Button},
      {"/SKINS", Plain},
      {"/BUY_UI", Plain, false},
      {"/BUY_UI/BUY_NAME", Text},
      {"/BUY_UI/BUY_COST", Text},
      {"/BUY_UI/ACCEPT", Button},
      {"/BUY_UI/CANCEL", Button},
  };
  std::vector<SceneNode> nodes;
  for (const Row& r : rows) {
    // The node only views its path, so the joined string is kept in the caller's deque, where
    // push_back leaves earlier elements in place; a growing vector could move them and leave the
    // views dangling.
    paths.push_back(std::string(root) + std::string(r.path));
    nodes.push_back({.path = paths.back(), .kind = r.kind, .active = r.active, .text = r.text, .clip_length = r.clip});
  }
  return nodes;
}

std::string at(std::string_view root, std::string_view path) { return std::string(root) + std::string(path); }

// Builds the page under `root` (which exists) and puts its component there.
void build_page(std::string_view root, bool garage_menu) {
  // Owns the strings the nodes point into, so it has to outlive the build_nodes call.
  std::deque<std::string> paths;
  build_nodes(page_nodes(root, paths));
  build_skin_lists(at(root, "/SKINS"));
  engine::set_pixel_texture(kPalette, palette_pixels());
  if (engine::GameObject* palette = object_at(at(root, "/PALETTE"))) {
    palette->get_component<engine::Image>()->sprite = std::string(kPalette);
    palette->transform().set_position(kPaletteAt);
    auto& picker = palette->add_component<ColorPicker>();
    picker.alphaTolerancy = kTolerance;
    picker.pickerObj = node(at(root, "/PALETTE/HANDLE"));
  }
  // Russian plates: up to six signs and a region of up to three digits.
  if (engine::GameObject* number = object_at(at(root, "/NOMER_UI/NAME_FIELD")))
    number->add_component<engine::InputField>().character_limit = 9;
  if (engine::GameObject* region = object_at(at(root, "/NOMER_UI/REGION_FIELD")))
    region->add_component<engine::InputField>().character_limit = 3;
  // The dialog's accept charges without a test of its own.
  if (auto* gate = add_component_at<CHECK_BUYUI>(at(root, "/BUY_UI/ACCEPT"))) {
    gate->BUY = node(at(root, "/BUY_UI/ACCEPT"));
    gate->IS_ITEMS = false;
  }
  // The root is inactive at this point in both scenes, so GARAGE_MENU is set before the page first
  // opens.
  if (auto* page = add_component_at<C>(root)) page->GARAGE_MENU = garage_menu;
}

// NAME_FIELD and REGION_FIELD are the inputs inside the plate editor; NAME_FIELD__ and
// REGION_FIELD__ are the labels that stay on the page when the editor is closed.
constexpr auto kPageReferences = std::to_array<NodeReference<C>>({
    {&C::GLOSS_TEXT, "/GLOSS_TEXT"},
    {&C::GLOSS_BUT, "/GLOSS_BUT"},
    {&C::PAINT_BUT, "/PAINT_BUT"},
    {&C::BUY_UI, "/BUY_UI"},
    {&C::BUY_NAME, "/BUY_UI/BUY_NAME"},
    {&C::BUY_COST, "/BUY_UI/BUY_COST"},
    {&C::NOMER_UI, "/NOMER_UI"},
    {&C::NAME_FIELD, "/NOMER_UI/NAME_FIELD"},
    {&C::REGION_FIELD, "/NOMER_UI/REGION_FIELD"},
    {&C::ACCEPT_NOMER, "/NOMER_UI/ACCEPT_NOMER"},
    {&C::NAME_FIELD__, "/NOMER_TEXT"},
    {&C::REGION_FIELD__, "/REGION_TEXT"},
});

struct PageButton {
  std::string_view path;
  void (C::*handler)();
};
constexpr auto kPageButtons = std::to_array<PageButton>({
    {"/GLOSS_PREV", &C::PREV_GLOSS},
    {"/GLOSS_NEXT", &C::NEXT_GLOSS},
    {"/NOMER_CHANGE", &C::NOMER_CHANGE},
    {"/NOMER_UI/CANCEL", &C::NOMER_CHANGE_CANCEL},
    {"/BUY_UI/ACCEPT", &C::ACCEPT_BUY},
    {"/BUY_UI/CANCEL", &C::CANCEL_BUY},
});
// The buttons that open the dialog, by purchase id.
struct BuyButton {
  std::string_view path;
  int id;
};
// Kept apart from kPageButtons because BUY_ takes an id. The skins' ids, 3 to 5, are left to
// wire_skin_lists.
constexpr auto kBuyButtons = std::to_array<BuyButton>({
    {"/GLOSS_BUT", 0},
    {"/PAINT_BUT", 1},
    {"/NOMER_UI/ACCEPT_NOMER", 2},
});

// The index is the gloss, 0 to 3, so reordering the array changes which cube a gloss shows.
constexpr std::array<std::string_view, 4> kCubes{"cube_standard", "cube_gloss", "cube_metallic", "cube_chrome"};

// Does nothing if the page was not built. `truck` may be null, as in the menu garage, and is only
// handed on to the skin lists.
void wire_page(std::string_view root, WEATHER_CONTROL* truck) {
  C* page = component_at<C>(root);
  if (!page) return;
  for (const NodeReference<C>& r : kPageReferences) page->*r.field = node(at(root, r.path));
  page->UI = node(root);
  page->cPicker = component_ref<ColorPicker>(at(root, "/PALETTE"));
  page->KOVR_COLOR = engine::material_asset("KOVR_COLOR");
  page->STANDART_TEXTURE = std::string(kCubes[0]);
  page->GLOSS = std::string(kCubes[1]);
  page->METTALIC = std::string(kCubes[2]);
  page->CHROME = std::string(kCubes[3]);
  page->KOVR_ALPHA = engine::material_asset("KOVR_ALPHA");
  page->KOVR_ALPHA_NORM = "kovr_alpha_norm";
  const std::array<std::string C::*, 5> masks{&C::KOVR_ALPHA_SKIN3D_1, &C::KOVR_ALPHA_SKIN3D_2, &C::KOVR_ALPHA_SKIN3D_3,
                                              &C::KOVR_ALPHA_SKIN3D_4, &C::KOVR_ALPHA_SKIN3D_5};
  // The names count from 1 and the array from 0: KOVR_ALPHA_SKIN3D_1 gets "kovr_alpha_3d_1".
  for (std::size_t i = 0; i < masks.size(); ++i) page->*masks[i] = "kovr_alpha_3d_" + std::to_string(i + 1);
  if (auto* paint = component_at<engine::AudioSource>(at(root, "/PAINT_SOUND"))) page->PAINT_AUDIO = paint->clip;
  if (auto* plate = component_at<engine::AudioSource>(at(root, "/PLATE_SOUND"))) page->TUK_TUK = plate->clip;

  // The handlers hold a Ref and test it on each call, so a tap that arrives after the page is gone
  // is dropped.
  const engine::Ref<C> self = page->ref_as<C>();
  for (const PageButton& b : kPageButtons)
    if (auto* button = component_at<engine::Button>(at(root, b.path)))
      button->on_click([self, handler = b.handler] {
        if (C* p = self.get()) (p->*handler)();
      });
  for (const BuyButton& b : kBuyButtons)
    if (auto* button = component_at<engine::Button>(at(root, b.path)))
      button->on_click([self, id = b.id] {
        if (C* p = self.get()) p->BUY_(id);
      });
  // A tap on the palette is the pointer entering, pressing and leaving; a
  // new pick may be bought again, and the menu garage shows it at once.
  if (auto* palette = component_at<engine::Button>(at(root, "/PALETTE")))
    palette->on_click([self, picker = page->cPicker] {
      // The picker goes first, because UPD_CLR puts the picked colour on the body and would
      // otherwise show the previous pick.
      if (ColorPicker* p = picker.get()) {
        p->OnEnter();
        p->OnClick();
        p->OnExit();
      }
      if (C* c = self.get()) {
        c->PAINT_BUTT();
        if (c->GARAGE_MENU) c->UPD_CLR();
      }
    });
  if (auto* number = component_at<engine::InputField>(at(root, "/NOMER_UI/NAME_FIELD"))) {
    // The two handlers differ by one underscore: END_NOMER_ runs while typing, END_NOMER when the
    // input ends. The region field below follows the same pattern.
    number->on_value_changed([self](const std::string&) {
      if (C* c = self.get()) c->END_NOMER_();
    });
    number->on_end_edit([self](const std::string&) {
      if (C* c = self.get()) c->END_NOMER();
    });
  }
  if (auto* region = component_at<engine::InputField>(at(root, "/NOMER_UI/REGION_FIELD"))) {
    region->on_value_changed([self](const std::string&) {
      if (C* c = self.get()) c->END_REGION_();
    });
    region->on_end_edit([self](const std::string&) {
      if (C* c = self.get()) c->END_REGION();
    });
  }
  wire_skin_lists(*page, at(root, "/SKINS"), truck);
}

// ---- "CARRER": the station's page and the truck's plates ----

constexpr std::string_view kPlates[] = {"/KOVR_MAIN/PLATE_FRONT", "/KOVR_MAIN/PLATE_BACK"};

void build_station_page() {
  build_page(kStationPage, false);
  for (std::string_view plate : kPlates) {
    engine::GameObject* truck = object_at("/KOVR_MAIN");
    // The page is already built here, so without the truck only the plates are left out.
    if (!truck) return;
    // create_object takes a bare name and the parent separately: "/KOVR_MAIN/PLATE_FRONT" is cut
    // to "PLATE_FRONT".
    engine::GameObject& o = engine::create_object(std::string(plate.substr(plate.rfind('/') + 1)), truck);
    engine::create_object("NOMER", &o).add_component<engine::Text3D>();
    engine::create_object("REGION", &o).add_component<engine::Text3D>();
    auto& meshes = o.add_component<NOMER_REGION>();
    meshes.NOMER = node(std::string(plate) + "/NOMER");
    meshes.REGION = node(std::string(plate) + "/REGION");
  }
}

void wire_station_page() {
  engine::GameObject* record = object_at("/GAME_MANAGMENT");
  // Stays null if the object or its component is missing; the skin lists then get no truck and
  // BACK only calls EXIT.
  WEATHER_CONTROL* look = record ? record->get_component<WEATHER_CONTROL>() : nullptr;
  wire_page(kStationPage, look);
  C* page = component_at<C>(kStationPage);
  if (!page) return;
  page->CAMERA = node("/Main Camera");
  page->MAIN_UI = node("/CTO_UI/CTO_MAIN_UI");
  // The _1 fields are the front plate and the _2 fields the back one, after the order of kPlates.
  page->NOMER_1 = node(std::string(kPlates[0]) + "/NOMER");
  page->NOMER_2 = node(std::string(kPlates[1]) + "/NOMER");
  page->REGION_1 = node(std::string(kPlates[0]) + "/REGION");
  page->REGION_2 = node(std::string(kPlates[1]) + "/REGION");
  const std::array<engine::Ref<engine::GameObject> C::*, 5> parts{&C::SKIN_3D_OBJ1, &C::SKIN_3D_OBJ2, &C::SKIN_3D_OBJ3,
                                                                  &C::SKIN_3D_OBJ4, &C::SKIN_3D_OBJ5};
  for (std::size_t i = 0; i < parts.size(); ++i) page->*parts[i] = node("/KOVR_MAIN/SKIN_3D_OBJ" + std::to_string(i + 1));
  // Back to the station's main page, the truck wearing what is stored again.
  if (auto* back = component_at<engine::Button>(std::string(kStationPage) + "/BACK"))
    back->on_click([self = page->ref_as<C>(), look = look ? look->ref_as<WEATHER_CONTROL>() : engine::Ref<WEATHER_CONTROL>()] {
      // EXIT has to come first: it returns the body to the stored look, and the skins are then
      // applied on top of that.
      if (C* p = self.get()) p->EXIT();
      if (WEATHER_CONTROL* w = look.get()) w->APPLY_SKINS();
    });
}

// ---- "MENU": the garage's page, shown and left by the career page ----

void build_menu_page() {
  // The constant is a path, so its leading slash is cut off to get the object's name.
  engine::GameObject& root = engine::create_object(std::string(kMenuGarageColours.substr(1)));
  root.add_component<engine::Canvas>();
  // Hidden before build_page adds the component, so that the page does not open before the wiring
  // pass has filled its references.
  root.set_active(false);
  build_page(kMenuGarageColours, true);
}

// The references that wire_station_page adds for the camera, the main page and the plate meshes
// are not set here.
void wire_menu_page() { wire_page(kMenuGarageColours, nullptr); }

// Initialising this constant registers the four passes. The + 5 puts the build behind the station
// panel's, registered at kServices, which creates the root that build_station_page needs.
const bool cto_colors_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices + 5, build_station_page);
  engine::add_scene_contributor("CARRER", scene_order::kWiring, wire_station_page);
  engine::add_scene_contributor("MENU", scene_order::kServices + 5, build_menu_page);
  engine::add_scene_contributor("MENU", scene_order::kWiring, wire_menu_page);
  return true;
}();

}  // namespace
}  // namespace kovr
