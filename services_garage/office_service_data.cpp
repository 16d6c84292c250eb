// Scene data of the job centre in "CARRER": its yard in town, the panel with the search and the hire, and the
// candidate card.
#include <array>
#include <string_view>

#include "services_garage/service_spots.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/rendering.h"
#include "platform/physics.h"
#include "services_garage/office_service.h"
#include "services_garage/service_point.h"

namespace kovr {
namespace {

using enum NodeKind;
// Static initialisation registers one contributor for the "CARRER" scene. When it runs, it creates
// the panel nodes, then the service point in its yard, and then joins references and buttons to
// them by path. The path strings are the only link between the node table, the OFFICE_SERVICE
// fields and the click handlers. The yard's coordinates serve twice: for the zone and for the list
// of ground stops.
constexpr std::string_view kStopEngine = "/UI/CANVAS/STOP_ENGINE_OFFICE";

// The candidate card is a sibling of OFFICE_UI, not its child, so it has its own inactive flag,
// and switching the panel object does not switch the card with it.
constexpr auto kPanelNodes = std::to_array<SceneNode>({
    {.path = kStopEngine, .kind = Button, .active = false},
    {.path = "/UI/CANVAS/OFFICE_UI", .kind = Image, .active = false, .text = "jobcentre_panel"},
    {.path = "/UI/CANVAS/OFFICE_UI/WELCOME_TEXT", .kind = Text},
    {.path = "/UI/CANVAS/OFFICE_UI/MY_MONEY", .kind = Text},
    {.path = "/UI/CANVAS/OFFICE_UI/LICENSE", .kind = Text},
    {.path = "/UI/CANVAS/OFFICE_UI/FREE_", .kind = Text},
    {.path = "/UI/CANVAS/OFFICE_UI/RECRUIT", .kind = Text},
    {.path = "/UI/CANVAS/OFFICE_UI/STATUS", .kind = Text},
    {.path = "/UI/CANVAS/OFFICE_UI/STATUS_BIG", .kind = Text},
    {.path = "/UI/CANVAS/OFFICE_UI/STATUS_IMG", .kind = Image, .text = "jobcentre_search_bar"},
    {.path = "/UI/CANVAS/OFFICE_UI/SEARCH_BUTTON", .kind = Button},
    {.path = "/UI/CANVAS/OFFICE_UI/RECRUIT_BUTTON", .kind = Button},
    {.path = "/UI/CANVAS/OFFICE_UI/QUIT", .kind = Button},
    {.path = "/UI/CANVAS/DRIVER_UI", .kind = Image, .active = false, .text = "jobcentre_candidate_card"},
    {.path = "/UI/CANVAS/DRIVER_UI/DRIVER_NAME", .kind = Text},
    {.path = "/UI/CANVAS/DRIVER_UI/DRIVER_AGE", .kind = Text},
    {.path = "/UI/CANVAS/DRIVER_UI/DRIVER_XP", .kind = Text},
    {.path = "/UI/CANVAS/DRIVER_UI/DRIVER_CAR", .kind = Text},
});

using Reference = NodeReference<OFFICE_SERVICE>;
// Each path must repeat a kPanelNodes path letter for letter; the compiler cannot compare them, so
// rename both together. WELCOME_TEXT is not declared in OFFICE_SERVICE itself but inherited from
// ServicePoint.
constexpr auto kReferences = std::to_array<Reference>({
    {&OFFICE_SERVICE::OFFICE_UI, "/UI/CANVAS/OFFICE_UI"},
    {&OFFICE_SERVICE::WELCOME_TEXT, "/UI/CANVAS/OFFICE_UI/WELCOME_TEXT"},
    {&OFFICE_SERVICE::MY_MONEY, "/UI/CANVAS/OFFICE_UI/MY_MONEY"},
    {&OFFICE_SERVICE::LICENSE, "/UI/CANVAS/OFFICE_UI/LICENSE"},
    {&OFFICE_SERVICE::FREE_, "/UI/CANVAS/OFFICE_UI/FREE_"},
    {&OFFICE_SERVICE::RECRUIT, "/UI/CANVAS/OFFICE_UI/RECRUIT"},
    {&OFFICE_SERVICE::STATUS, "/UI/CANVAS/OFFICE_UI/STATUS"},
    {&OFFICE_SERVICE::STATUS_BIG, "/UI/CANVAS/OFFICE_UI/STATUS_BIG"},
    {&OFFICE_SERVICE::STATUS_IMG, "/UI/CANVAS/OFFICE_UI/STATUS_IMG"},
    {&OFFICE_SERVICE::RECRUIT_BUTTON, "/UI/CANVAS/OFFICE_UI/RECRUIT_BUTTON"},
    {&OFFICE_SERVICE::DRIVER_UI, "/UI/CANVAS/DRIVER_UI"},
    {&OFFICE_SERVICE::DRIVER_NAME, "/UI/CANVAS/DRIVER_UI/DRIVER_NAME"},
    {&OFFICE_SERVICE::DRIVER_AGE, "/UI/CANVAS/DRIVER_UI/DRIVER_AGE"},
    {&OFFICE_SERVICE::DRIVER_XP, "/UI/CANVAS/DRIVER_UI/DRIVER_XP"},
    {&OFFICE_SERVICE::DRIVER_CAR, "/UI/CANVAS/DRIVER_UI/DRIVER_CAR"},
});

using Binding = ButtonBinding<OFFICE_SERVICE>;
// The search and quit buttons are reached only through these rows; they have no reference field in
// the class.
constexpr auto kButtons = std::to_array<Binding>({
    {"/UI/CANVAS/OFFICE_UI/SEARCH_BUTTON", &OFFICE_SERVICE::SEARCH_},
    {"/UI/CANVAS/OFFICE_UI/RECRUIT_BUTTON", &OFFICE_SERVICE::DRIVER_RECTRUIT},
    {"/UI/CANVAS/OFFICE_UI/QUIT", &OFFICE_SERVICE::QUIT_},
});

// In town, a block from the flats on the main street.
constexpr float kOfficeX = 1950.0f, kOfficeZ = 1450.0f;
constexpr float kBuildingAside = 15;

void build_job_centre() {
  build_nodes(kPanelNodes);
  OFFICE_SERVICE& office = build_service_point<OFFICE_SERVICE>(
      engine::create_object("JOB_CENTRE"), beside_summer_road("ZONE", kOfficeX, kOfficeZ), kStopEngine);
  wire_references(office, std::span<const Reference>(kReferences));
  // Created as a child of the service point, so the offset below is local and the building follows
  // the yard's place and turn.
  engine::GameObject& building = engine::create_object("BUILDING", &office.game_object());
  building.transform().set_local_position({kBuildingAside, 0, 0});
  building.add_component<engine::Renderer>().set_shared_material(engine::material_asset("JOB_CENTRE"));
  // The box is 8 high and its centre is raised by 4, half of that, so it stands on the yard's
  // ground level instead of sinking into it.
  building.add_component<engine::BoxCollider>(engine::Vec3{12, 8, 16}, engine::Vec3{0, 4, 0});
  bind_stop_engine(kStopEngine, OFFICE_SERVICE::kMember);
  bind_to_serving(std::span<const Binding>(kButtons));
}

// The constant is there for its initialiser, which does the registering; its value is not read.
const bool office_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_job_centre);
  return true;
}();

}  // namespace

// Appends without clearing, so entries already in the list stay.
void add_office_spots(std::vector<GroundStop>& out) { out.push_back(beside_summer_road_spot(kOfficeX, kOfficeZ)); }
}  // namespace kovr
