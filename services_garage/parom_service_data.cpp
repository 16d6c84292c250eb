// Scene data of the two ferry piers in "CARRER": the summer pier at the sea port, the snow pier at the island's
// landing, the ferry panel and the loading screen. Both piers live in the driving scene itself, never in a map
// sector, so the map switch leaves them standing.
#include <array>
#include <string_view>

#include "services_garage/service_spots.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/ui.h"
#include "services_garage/parom_service.h"
#include "services_garage/service_point.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/map_changer.h"

namespace kovr {
namespace {

using enum NodeKind;
constexpr std::string_view kStopEngine = "/UI/CANVAS/STOP_ENGINE_PAROM";
constexpr std::string_view kSnowButton = "/UI/CANVAS/PAROM_UI/SNOW_BUTTON";
constexpr std::string_view kSummerButton = "/UI/CANVAS/PAROM_UI/SUMMER_BUTTON";

constexpr auto kPanelNodes = std::to_array<SceneNode>({
    {.path = kStopEngine, .kind = Button, .active = false},
    {.path = "/UI/CANVAS/PAROM_UI", .kind = Image, .active = false, .text = "ferry_panel"},
    {.path = "/UI/CANVAS/PAROM_UI/TITLE", .kind = Text, .text = "Паром / Ferry"},
    {.path = "/UI/CANVAS/PAROM_UI/PRICE", .kind = Text, .text = "5000 Руб / 5000 Rub"},
    {.path = "/UI/CANVAS/PAROM_UI/MONEY", .kind = Text},
    {.path = kSnowButton, .kind = Button},
    {.path = "/UI/CANVAS/PAROM_UI/SNOW_TEXT", .kind = Text, .text = "На остров / To the island"},
    {.path = kSummerButton, .kind = Button},
    {.path = "/UI/CANVAS/PAROM_UI/SUMMER_TEXT", .kind = Text, .text = "На материк / To the mainland"},
    {.path = "/UI/CANVAS/PAROM_UI/QUIT", .kind = Button},
    {.path = "/UI/CANVAS/BACKGR_LOADING", .kind = Image, .active = false, .text = "ferry_loading"},
    {.path = "/UI/CANVAS/BACKGR_LOADING/TEXT", .kind = Text, .text = "Загрузка... / Loading..."},
});

using Reference = NodeReference<PAROM_SERVICE>;
constexpr auto kReferences = std::to_array<Reference>({
    {&PAROM_SERVICE::PAROM_UI, "/UI/CANVAS/PAROM_UI"},
    {&PAROM_SERVICE::MONEY, "/UI/CANVAS/PAROM_UI/MONEY"},
    {&PAROM_SERVICE::SNOW_BUTTON, kSnowButton},
    {&PAROM_SERVICE::SNOW_TEXT, "/UI/CANVAS/PAROM_UI/SNOW_TEXT"},
    {&PAROM_SERVICE::SUMMER_BUTTON, kSummerButton},
    {&PAROM_SERVICE::SUMMER_TEXT, "/UI/CANVAS/PAROM_UI/SUMMER_TEXT"},
    {&PAROM_SERVICE::UI_CANVAS2, "/UI/CANVAS/GAME_UI/UI_CANVAS2"},
    {&PAROM_SERVICE::BACKGR_LOADING, "/UI/CANVAS/BACKGR_LOADING"},
    {&PAROM_SERVICE::CAM_SCREENF, "/SCREEN_FADER"},
});

using Binding = ButtonBinding<PAROM_SERVICE>;
constexpr auto kButtons = std::to_array<Binding>({
    {"/UI/CANVAS/PAROM_UI/QUIT", &PAROM_SERVICE::QUIT_},
});
constexpr auto kTravelButtons = std::to_array<Binding>({
    {kSnowButton, &PAROM_SERVICE::TRAVEL},
    {kSummerButton, &PAROM_SERVICE::TRAVEL},
});

// Each pier a little behind the spot where the map switch lands the truck,
// so the truck drives off the ferry and out of the zone.
constexpr engine::Vec3 kPierZone{10, 6, 16};
constexpr float kSummerPierX = 2966.9f, kSummerPierZ = 60.3f;

std::array<ServicePlace, 2> piers() {
  return {{
      {"PAROM_SUMMER", {kSummerPierX, carrer_ground_at(kSummerPierX, kSummerPierZ), kSummerPierZ}, 3.2f, kPierZone},
      {"PAROM_SNOW", {5553.3f, kSnowGround, 1709.3f}, 184.8f, kPierZone},
  }};
}

void bind_map_switch(std::string_view path, void (MAP_CHANGER::*load)()) {
  auto* button = component_at<engine::Button>(path);
  auto* maps = component_at<MAP_CHANGER>("/MAP_CHANGER");
  if (!button || !maps) return;
  button->on_click([maps = maps->ref_as<MAP_CHANGER>(), load] {
    if (maps) (maps.get()->*load)();
  });
}

void build_piers() {
  build_nodes(kPanelNodes);
  engine::GameObject& root = engine::create_object("PAROM");
  for (const ServicePlace& place : piers()) {
    PAROM_SERVICE& pier = build_service_point<PAROM_SERVICE>(root, place, kStopEngine);
    wire_references(pier, std::span<const Reference>(kReferences));
  }
  bind_stop_engine(kStopEngine, PAROM_SERVICE::kMember);
  bind_to_serving(std::span<const Binding>(kButtons));
}

// The map switch runs beside the crossing on the same travel buttons, first:
// leaving a map cancels whatever story task was on, and that brings the
// driving HUD back; the crossing then puts its loading screen over it.
void bind_travel_to_map_switch() {
  bind_map_switch(kSnowButton, &MAP_CHANGER::LOAD_SNOWMAP);
  bind_map_switch(kSummerButton, &MAP_CHANGER::LOAD_SUMMERMAP);
  bind_to_serving(std::span<const Binding>(kTravelButtons));
}

const bool parom_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_piers);
  engine::add_scene_contributor("CARRER", scene_order::kWiring, bind_travel_to_map_switch);
  return true;
}();

}  // namespace

void add_pier_spots(std::vector<GroundStop>& out) { out.push_back({kSummerPierX, kSummerPierZ}); }
}  // namespace kovr
