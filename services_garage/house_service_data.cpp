// Scene data of the nine properties in "CARRER": their places, prices and kinds, the rent text over each, their minimap icons and the two house panels.
#include <array>
#include <string>
#include <string_view>

#include "services_garage/service_spots.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "services_garage/house_service.h"
#include "services_garage/service_point.h"
#include "truck_world/carrer_terrain.h"

namespace kovr {
namespace {

using enum NodeKind;
// Builds the property zones of the "CARRER" scene from one table and registers that work as a
// scene contributor. build_houses makes the two panels, then one HOUSE_SERVICE per table row with
// its building, rent text and minimap icon, and last connects the buttons. The panels exist once
// and every service refers to the same ones, while the number, price, daily rent and kind belong
// to the single service. add_house_spots reads the same table, so the ground stops follow the
// zones.
constexpr std::string_view kStopEngine = "/UI/CANVAS/STOP_ENGINE_HOUSE";

// Each panel stands before its own children. The stop button and both panels start hidden;
// open_panel later shows one panel or the other.
constexpr auto kPanelNodes = std::to_array<SceneNode>({
    {.path = kStopEngine, .kind = Button, .active = false},
    {.path = "/UI/CANVAS/BUY_UI", .kind = Image, .active = false, .text = "house_buy_panel"},
    {.path = "/UI/CANVAS/BUY_UI/TYPE_TEXT", .kind = Text},
    {.path = "/UI/CANVAS/BUY_UI/PRICE_TEXT", .kind = Text},
    {.path = "/UI/CANVAS/BUY_UI/ARENDA_TEXT", .kind = Text},
    {.path = "/UI/CANVAS/BUY_UI/BUY_BUTTON", .kind = Button},
    {.path = "/UI/CANVAS/BUY_UI/QUIT", .kind = Button},
    {.path = "/UI/CANVAS/HOUSE_UI", .kind = Image, .active = false, .text = "house_owner_panel"},
    {.path = "/UI/CANVAS/HOUSE_UI/TYPE_TEXT2", .kind = Text},
    {.path = "/UI/CANVAS/HOUSE_UI/ARENDA_TEXT2", .kind = Text},
    {.path = "/UI/CANVAS/HOUSE_UI/AVIABLE_", .kind = Text},
    {.path = "/UI/CANVAS/HOUSE_UI/GET_BUTTON", .kind = Button},
    {.path = "/UI/CANVAS/HOUSE_UI/QUIT", .kind = Button},
});

using Reference = NodeReference<HOUSE_SERVICE>;
// FORMAP_ICO is not in this list because the icon is separate for each property; build_property
// sets that reference itself.
constexpr auto kReferences = std::to_array<Reference>({
    {&HOUSE_SERVICE::BUY_UI, "/UI/CANVAS/BUY_UI"},
    {&HOUSE_SERVICE::HOUSE_UI, "/UI/CANVAS/HOUSE_UI"},
    {&HOUSE_SERVICE::TYPE_TEXT, "/UI/CANVAS/BUY_UI/TYPE_TEXT"},
    {&HOUSE_SERVICE::PRICE_TEXT, "/UI/CANVAS/BUY_UI/PRICE_TEXT"},
    {&HOUSE_SERVICE::ARENDA_TEXT, "/UI/CANVAS/BUY_UI/ARENDA_TEXT"},
    {&HOUSE_SERVICE::BUY_BUTTON, "/UI/CANVAS/BUY_UI/BUY_BUTTON"},
    {&HOUSE_SERVICE::TYPE_TEXT2, "/UI/CANVAS/HOUSE_UI/TYPE_TEXT2"},
    {&HOUSE_SERVICE::ARENDA_TEXT2, "/UI/CANVAS/HOUSE_UI/ARENDA_TEXT2"},
    {&HOUSE_SERVICE::AVIABLE_, "/UI/CANVAS/HOUSE_UI/AVIABLE_"},
    {&HOUSE_SERVICE::GET_BUTTON, "/UI/CANVAS/HOUSE_UI/GET_BUTTON"},
});

using Binding = ButtonBinding<HOUSE_SERVICE>;
constexpr auto kButtons = std::to_array<Binding>({
    {"/UI/CANVAS/BUY_UI/BUY_BUTTON", &HOUSE_SERVICE::BUY_},
    {"/UI/CANVAS/BUY_UI/QUIT", &HOUSE_SERVICE::QUIT_},
    {"/UI/CANVAS/HOUSE_UI/GET_BUTTON", &HOUSE_SERVICE::GET_MONEY},
    {"/UI/CANVAS/HOUSE_UI/QUIT", &HOUSE_SERVICE::QUIT_},
});

// A property: its number, price and kind, and the yard the driver parks in.
// The cottage stands where it is put, beside the track out of the home yard
// past the puddle; the others beside the road nearest to their spot.
struct Property {
  std::string_view name;
  int number;
  int price;
  std::string_view kind;
  float x, z;
  // Used only when beside_road is false; a roadside place gets its position and heading from
  // beside_summer_road.
  float heading = 0;
  bool beside_road = true;
};

// The number picks the stored keys and the daily rent, so it must be unique and within 1..9. The
// kind must be spelled as in kKinds to be translated, and it also ends the material name. HOUSE_6
// costs 85000 and earns 250 a day, so it pays for itself after 340 days.
constexpr auto kProperties = std::to_array<Property>({
    {"HOUSE_1", 1, 240000, "Квартира", 2100.0f, 1650.0f},
    {"HOUSE_2", 2, 360000, "Коттедж", 1818.9f, 1543.5f, 85.5f, false},
    {"HOUSE_3", 3, 170000, "Частный дом", 1300.0f, 1150.0f},
    {"HOUSE_4", 4, 210000, "Склад", 2760.0f, 930.0f},
    {"HOUSE_5", 5, 250000, "Квартира", 2280.0f, 1580.0f},
    {"HOUSE_6", 6, 85000, "Гараж", 1211.0f, 1389.0f},
    {"HOUSE_7", 7, 230000, "Частный дом", 700.0f, 1880.0f},
    {"HOUSE_8", 8, 95000, "Гараж", 1060.0f, 1620.0f},
    {"HOUSE_9", 9, 280000, "Склад", 2817.0f, 826.0f},
});

// Moves the building along the zone's local x axis, which leaves the parking place itself free of
// its collider.
constexpr float kBuildingAside = 14;
constexpr float kRentTextHeight = 9;
constexpr float kIconHeight = 40;

void build_property(engine::GameObject& root, const Property& p) {
  // For HOUSE_2 the table's x, z and heading are kept and only the height is looked up from the
  // ground; for the other rows x and z are the spot from which a roadside place is found.
  const ServicePlace place = p.beside_road ? beside_summer_road(p.name, p.x, p.z)
                                           : ServicePlace{p.name, {p.x, carrer_ground_at(p.x, p.z), p.z}, p.heading};
  HOUSE_SERVICE& house = build_service_point<HOUSE_SERVICE>(root, place, kStopEngine);
  wire_references(house, std::span<const Reference>(kReferences));
  house.CURRENT_HOUSE = p.number;
  house.CURRENT_PRICE = p.price;
  // Taken from the table in the header rather than repeated in the property row, so the panel has
  // no second figure to keep in step. Number 3 gives 300.
  house.CURRENT_ARENDA = house_daily_rent(p.number);
  house.CURRENT_TYPE = std::string(p.kind);

  engine::GameObject& building = engine::create_object("BUILDING", &house.game_object());
  building.transform().set_local_position({kBuildingAside, 0, 0});
  // The asset name holds the Russian kind, for example "HOUSE_Гараж". It is built from the table
  // row because CURRENT_TYPE may later be turned into English.
  building.add_component<engine::Renderer>().set_shared_material(engine::material_asset("HOUSE_" + std::string(p.kind)));
  // The box is 6 high with its centre at 3, so it stands on the building's base instead of being
  // half sunk in it.
  building.add_component<engine::BoxCollider>(engine::Vec3{9, 6, 11}, engine::Vec3{0, 3, 0});

  engine::GameObject& rent = engine::create_object("HOUSE_ARENDA_TEXT", &building);
  // The height counts from the building, which is the parent here; the icon below hangs from the
  // zone and so stays over the parking place.
  rent.transform().set_local_position({0, kRentTextHeight, 0});
  rent.add_component<engine::Text3D>();
  rent.add_component<HOUSE_ARENDA_TEXT>().ID_ = p.number;

  engine::GameObject& icon = engine::create_object("FORMAP_ICO", &house.game_object());
  icon.transform().set_local_position({0, kIconHeight, 0});
  icon.add_component<engine::SpriteRenderer>().sprite = "minimap_house";
  house.FORMAP_ICO = icon.ref();
}

void build_houses() {
  // The panels come first because the references and button bindings made afterwards name their
  // paths.
  build_nodes(kPanelNodes);
  engine::GameObject& root = engine::create_object("HOUSES");
  for (const Property& p : kProperties) build_property(root, p);
  bind_stop_engine(kStopEngine, HOUSE_SERVICE::kMember);
  bind_to_serving(std::span<const Binding>(kButtons));
}

// The lambda runs during static initialisation, which registers the builder without a call from
// elsewhere; the bool exists just to carry that initialiser.
const bool house_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_houses);
  return true;
}();

}  // namespace

void add_house_spots(std::vector<GroundStop>& out) {
  // Makes the same beside_road choice as build_property; the two must change together, or a stop
  // would lie away from its zone. Entries are appended and what out already holds is kept.
  for (const Property& p : kProperties) out.push_back(p.beside_road ? beside_summer_road_spot(p.x, p.z) : GroundStop{p.x, p.z});
}
}  // namespace kovr
