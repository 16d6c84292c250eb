// Scene data of the six regional help points in "CARRER", one at each snow-map destination, and their shared
// panel with the need rows and the three pages. They live in the driving scene itself, beside the island's
// roads, so the map switch never takes them away.
#include <array>
#include <string>
#include <string_view>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "services_garage/help_point.h"
#include "services_garage/service_point.h"

namespace kovr {
namespace {

using enum NodeKind;
// Builds the six help points and the single panel they share. The panel's nodes are created first,
// then each office gets a HELP_POINT wired to those same nodes, its own region id and a building
// beside it. The stop-engine button and the quit button exist once for all six points, so they are
// bound after the loop rather than per point. The points differ only in name, place, heading and
// region.
constexpr std::string_view kStopEngine = "/UI/CANVAS/STOP_ENGINE_HELP";
constexpr std::string_view kPanel = "/UI/CANVAS/HELP_UI";

// The button, the panel and its three pages start hidden; HELP_POINT shows the panel and the page
// that fits. The CAT texts are fixed labels, while the region name and the NEED_CAT rows have no
// text here because open_panel writes them at each opening.
constexpr auto kPanelNodes = std::to_array<SceneNode>({
    {.path = kStopEngine, .kind = Button, .active = false},
    {.path = kPanel, .kind = Image, .active = false, .text = "help_panel"},
    {.path = "/UI/CANVAS/HELP_UI/HELP_NAZVANIE_REGION", .kind = Text},
    {.path = "/UI/CANVAS/HELP_UI/CAT0", .kind = Text, .text = "Стройматериалы / Building materials"},
    {.path = "/UI/CANVAS/HELP_UI/NEED_CAT0", .kind = Text},
    {.path = "/UI/CANVAS/HELP_UI/CAT1", .kind = Text, .text = "Продукты / Food"},
    {.path = "/UI/CANVAS/HELP_UI/NEED_CAT1", .kind = Text},
    {.path = "/UI/CANVAS/HELP_UI/CAT2", .kind = Text, .text = "Топливо / Fuel"},
    {.path = "/UI/CANVAS/HELP_UI/NEED_CAT2", .kind = Text},
    {.path = "/UI/CANVAS/HELP_UI/CAT3", .kind = Text, .text = "Оборудование / Equipment"},
    {.path = "/UI/CANVAS/HELP_UI/NEED_CAT3", .kind = Text},
    {.path = "/UI/CANVAS/HELP_UI/CAT4", .kind = Text, .text = "Лес / Timber"},
    {.path = "/UI/CANVAS/HELP_UI/NEED_CAT4", .kind = Text},
    {.path = "/UI/CANVAS/HELP_UI/CAT5", .kind = Text, .text = "Химия / Chemicals"},
    {.path = "/UI/CANVAS/HELP_UI/NEED_CAT5", .kind = Text},
    {.path = "/UI/CANVAS/HELP_UI/CAT6", .kind = Text, .text = "Товары / Goods"},
    {.path = "/UI/CANVAS/HELP_UI/NEED_CAT6", .kind = Text},
    {.path = "/UI/CANVAS/HELP_UI/CAT7", .kind = Text, .text = "Техника / Machinery"},
    {.path = "/UI/CANVAS/HELP_UI/NEED_CAT7", .kind = Text},
    {.path = "/UI/CANVAS/HELP_UI/HELP_UI_NEED", .kind = Text, .active = false,
     .text = "Региону нужна ваша помощь! / The region needs your help!"},
    {.path = "/UI/CANVAS/HELP_UI/HELP_UI_NORMAL", .kind = Text, .active = false,
     .text = "Спасибо! Регион уже получил помощь. / Thank you! The region has been helped."},
    {.path = "/UI/CANVAS/HELP_UI/HELP_UI_FINISH", .kind = Text, .active = false,
     .text = "Спасибо за помощь региону! Награда: 25000 Руб / Thank you for helping the region! Reward: 25000 Rub"},
    {.path = "/UI/CANVAS/HELP_UI/QUIT", .kind = Button},
});

using Reference = NodeReference<HELP_POINT>;
// Every point receives these same references. The NEED_CAT rows are missing from the table because
// they are elements of an array member, so the build loop wires them one by one.
constexpr auto kReferences = std::to_array<Reference>({
    {&HELP_POINT::HELP_UI, kPanel},
    {&HELP_POINT::HELP_NAZVANIE_REGION, "/UI/CANVAS/HELP_UI/HELP_NAZVANIE_REGION"},
    {&HELP_POINT::HELP_UI_NEED, "/UI/CANVAS/HELP_UI/HELP_UI_NEED"},
    {&HELP_POINT::HELP_UI_NORMAL, "/UI/CANVAS/HELP_UI/HELP_UI_NORMAL"},
    {&HELP_POINT::HELP_UI_FINISH, "/UI/CANVAS/HELP_UI/HELP_UI_FINISH"},
});

using Binding = ButtonBinding<HELP_POINT>;
// Listed once though six points share the button; bind_to_serving takes the table without naming a
// point.
constexpr auto kButtons = std::to_array<Binding>({
    {"/UI/CANVAS/HELP_UI/QUIT", &HELP_POINT::QUIT_},
});

// Each region's office a short way out of its destination, its yard along the way in.
struct Office {
  std::string_view name;
  // Becomes the point's ID and so selects its title, needs and counters; it must stay within 0..5.
  int region;
  // The ground height is not part of the table: the build adds kSnowGround for all offices.
  float x, z, heading;
};
// The region numbers must match the rows of kHelpNeeds: HELP_3 is region 3, whose row asks for 2
// deliveries in each of the eight categories.
constexpr auto kOffices = std::to_array<Office>({
    {"HELP_0", 0, 5540.0f, 1110.0f, 45.0f},  // seaside village
    {"HELP_1", 1, 4860.0f, 1110.0f, 315.0f},  // northern village
    {"HELP_2", 2, 6340.0f, 2040.0f, 45.0f},  // the oilfield
    {"HELP_3", 3, 5480.0f, 1790.0f, 270.0f},  // the sea port
    {"HELP_4", 4, 5540.0f, 2390.0f, 135.0f},  // the weather station
    {"HELP_5", 5, 4860.0f, 2390.0f, 225.0f},  // the factory
});

// Sideways distance of the building from its point, along the point's own x axis.
constexpr float kBuildingAside = 13;

void build_help_points() {
  // The nodes must exist before the loop, which looks up the panel and its rows by path.
  build_nodes(kPanelNodes);
  engine::GameObject& root = engine::create_object("HELP_POINTS");
  for (const Office& o : kOffices) {
    HELP_POINT& point = build_service_point<HELP_POINT>(root, ServicePlace{o.name, {o.x, kSnowGround, o.z}, o.heading}, kStopEngine);
    wire_references(point, std::span<const Reference>(kReferences));
    // Row k belongs to category k + 1: NEED_CAT0 shows the first need, which open_panel reads from
    // counter 1.
    for (int k = 0; k < kHelpCategories; ++k)
      point.NEED_CAT[static_cast<std::size_t>(k)] = node("/UI/CANVAS/HELP_UI/NEED_CAT" + std::to_string(k));
    // Without this every point would keep the default ID 0 and serve the first region.
    point.ID = o.region;
    // A child of the point, so the local offset turns with the office's heading.
    engine::GameObject& building = engine::create_object("BUILDING", &point.game_object());
    building.transform().set_local_position({kBuildingAside, 0, 0});
    building.add_component<engine::Renderer>().set_shared_material(engine::material_asset("HELP_OFFICE"));
    // The box is 5 high and its centre is raised by half of that, so it stands on the point's
    // ground level. It reaches from 9 to 17 along x, leaving the point itself clear of the
    // collider.
    building.add_component<engine::BoxCollider>(engine::Vec3{8, 5, 10}, engine::Vec3{0, 2.5f, 0});
  }
  bind_stop_engine(kStopEngine, HELP_POINT::kMember);
  bind_to_serving(std::span<const Binding>(kButtons));
}

// The constant exists for its initialiser, which registers the builder for "CARRER" during static
// initialisation; the value true carries no meaning.
const bool help_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_help_points);
  return true;
}();

}  // namespace
}  // namespace kovr
