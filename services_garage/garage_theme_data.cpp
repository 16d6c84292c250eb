// Scene data of "MENU" for the garage designs: the design panel, its previews and the room's textures.
#include <array>
#include <string>
#include <string_view>

#include "cargo_career/carrer_manager.h"
#include "core/menu_manager.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "services_garage/garage_theme.h"

namespace kovr {
namespace {

using enum NodeKind;
using T = GARAGE_THEME;

constexpr auto kDesignNodes = std::to_array<SceneNode>({
    {.path = "/MENU_SOUNDS/BUY", .kind = Audio, .text = "buy", .clip_length = 0.8f},
    {.path = "/MENU_SOUNDS/PAINT", .kind = Audio, .text = "paint_spray", .clip_length = 1.5f},
    {.path = "/MENU_UI/CARRER_MENU/DESIGN_UI", .active = false},
    {.path = "/MENU_UI/CARRER_MENU/DESIGN_UI/TXT", .kind = Text, .text = "ДИЗАЙН ГАРАЖА"},
    {.path = "/MENU_UI/CARRER_MENU/DESIGN_UI/IMG", .kind = Image},
    {.path = "/MENU_UI/CARRER_MENU/DESIGN_UI/CURRENT", .kind = Image, .text = "current_design"},
    {.path = "/MENU_UI/CARRER_MENU/DESIGN_UI/MONEY", .kind = Text},
    {.path = "/MENU_UI/CARRER_MENU/DESIGN_UI/COST", .kind = Text},
    {.path = "/MENU_UI/CARRER_MENU/DESIGN_UI/PREV", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/DESIGN_UI/NEXT", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/DESIGN_UI/BUY", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/DESIGN_UI/BUY/TXT", .kind = Text, .text = "КУПИТЬ"},
    {.path = "/MENU_UI/CARRER_MENU/DESIGN_UI/CLOSE_BTN", .kind = Button},
});

// The previews of the seven rooms: bare brick, the plank walls, the blue
// workshop, tiles, the racing stripes, the loft and the chrome showroom.
constexpr std::array<std::string_view, kGarageDesignCount> kPreviews{
    "garage_preview_brick", "garage_preview_planks", "garage_preview_workshop", "garage_preview_tiles",
    "garage_preview_racing", "garage_preview_loft",  "garage_preview_showroom"};

constexpr auto kReferences = std::to_array<NodeReference<T>>({
    {&T::IMG_GARAGE, "/MENU_UI/CARRER_MENU/DESIGN_UI/IMG"},
    {&T::CURRENT, "/MENU_UI/CARRER_MENU/DESIGN_UI/CURRENT"},
    {&T::PLAYER_MONEY, "/MENU_UI/CARRER_MENU/DESIGN_UI/MONEY"},
    {&T::COST, "/MENU_UI/CARRER_MENU/DESIGN_UI/COST"},
    {&T::BUY_, "/MENU_UI/CARRER_MENU/DESIGN_UI/BUY"},
    {&T::BUY__, "/MENU_SOUNDS/BUY"},
    {&T::PAINT, "/MENU_SOUNDS/PAINT"},
    {&T::CLICK, "/MENU_SOUNDS/CLICK"},
});

constexpr auto kButtons = std::to_array<ButtonBinding<T>>({
    {"/MENU_UI/CARRER_MENU/DESIGN_UI/PREV", &T::PREV},
    {"/MENU_UI/CARRER_MENU/DESIGN_UI/NEXT", &T::NEXT},
    {"/MENU_UI/CARRER_MENU/DESIGN_UI/BUY", &T::BUY},
    // The close drops an unbought preview before the page closes the panel.
    {"/MENU_UI/CARRER_MENU/DESIGN_UI/CLOSE_BTN", &T::CLOSE},
});

void build_design_panel() { build_nodes(kDesignNodes); }

void wire_design_panel() {
  auto* theme = add_component_at<GARAGE_THEME>("/MENU_UI/CARRER_MENU/DESIGN_UI");
  if (!theme) return;
  wire_references(*theme, std::span<const NodeReference<T>>(kReferences));
  bind_buttons(*theme, std::span<const ButtonBinding<T>>(kButtons));
  for (std::string_view p : kPreviews) theme->SPR_GARAGE.emplace_back(p);
  // The room is the menu's, which also puts the bought design up at start.
  if (auto* menu = component_at<MENU_MANAGER>("/MENU_MANAGER")) {
    theme->GARAGE_TEXTURE = menu->GARAGE_TEXTURE;
    theme->GARAGE_MATERIAL = menu->GARAGE_MATERIAL;
  }
  if (auto* page = component_at<CARRER_MANAGER>("/MENU_UI/CARRER_MENU"))
    if (auto* close = component_at<engine::Button>("/MENU_UI/CARRER_MENU/DESIGN_UI/CLOSE_BTN"))
      close->on_click([p = page->ref_as<CARRER_MANAGER>()] {
        if (p) p.get()->CLOSE_DESIGN();
      });
}

const bool design_scene = [] {
  engine::add_scene_contributor("MENU", scene_order::kServices, build_design_panel);
  // After the career page's wiring, whose close this close also runs.
  engine::add_scene_contributor("MENU", scene_order::kWiring + 2, wire_design_panel);
  return true;
}();

}  // namespace
}  // namespace kovr
