// Scene data of the fuel stations in "CARRER": their places, buildings and pumps, the shared fuel panel and the under-repair panel.
#include <array>
#include <string>
#include <string_view>

#include "services_garage/service_spots.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "services_garage/benzin_service.h"
#include "services_garage/service_point.h"
#include "truck_world/carrer_terrain.h"

namespace kovr {
namespace {

using enum NodeKind;
// These paths are spelt out again in the node, reference and button tables below. A renamed node
// has to change in all of them.
constexpr std::string_view kPanel = "/UI/CANVAS/ZAPRKAVKA_UI";
constexpr std::string_view kRepairPanel = "/UI/CANVAS/ZAPRAVKA_REMONT_UI";
constexpr std::string_view kStopEngine = "/UI/CANVAS/STOP_ENGINE_AZS";

// One set of panels for all stations. Both panels and the stop-engine button start inactive and
// come up only when a station shows them. OTMENA_BUT2 is inactive as well, since it belongs to a
// running fill.
constexpr auto kPanelNodes = std::to_array<SceneNode>({
    {.path = kStopEngine, .kind = Button, .active = false},
    {.path = kPanel, .kind = Image, .active = false, .text = "fuel_panel"},
    {.path = "/UI/CANVAS/ZAPRKAVKA_UI/WELCOME_TEXT", .kind = Text},
    {.path = "/UI/CANVAS/ZAPRKAVKA_UI/MY_MONEY", .kind = Text},
    {.path = "/UI/CANVAS/ZAPRKAVKA_UI/LITR_COST", .kind = Text},
    {.path = "/UI/CANVAS/ZAPRKAVKA_UI/BENZ_CUR_ALL", .kind = Text},
    {.path = "/UI/CANVAS/ZAPRKAVKA_UI/STATUS", .kind = Text},
    {.path = "/UI/CANVAS/ZAPRKAVKA_UI/BENZ_POLOSA", .kind = Image, .text = "fuel_bar"},
    {.path = "/UI/CANVAS/ZAPRKAVKA_UI/ICON", .kind = Image, .text = "fuel_icon"},
    {.path = "/UI/CANVAS/ZAPRKAVKA_UI/ZAPR_BUTTON", .kind = Button},
    {.path = "/UI/CANVAS/ZAPRKAVKA_UI/OTMENA_BUT", .kind = Button},
    {.path = "/UI/CANVAS/ZAPRKAVKA_UI/OTMENA_BUT2", .kind = Button, .active = false},
    {.path = "/UI/CANVAS/ZAPRKAVKA_UI/OTMENA_BUT2/OTMENA_TEXT", .kind = Text},
    {.path = "/UI/CANVAS/ZAPRKAVKA_UI/ZAPR_END_AUDIO", .kind = Audio, .text = "fuel_fill_end", .clip_length = 1.2f},
    {.path = kRepairPanel, .kind = Image, .active = false, .text = "fuel_repair_panel"},
    {.path = "/UI/CANVAS/ZAPRAVKA_REMONT_UI/TEXT", .kind = Text,
     .text = "АЗС на ремонте. Приезжайте позже. / The station is under repair. Come back later."},
    {.path = "/UI/CANVAS/ZAPRAVKA_REMONT_UI/OTMENA_BUT", .kind = Button},
});

using Reference = NodeReference<BENZIN_SERVICE>;
// Pairs a member with the node it points to, so every station ends up holding the same panel
// objects. The stop-engine button is absent because build_service_point receives its path
// directly.
constexpr auto kReferences = std::to_array<Reference>({
    {&BENZIN_SERVICE::ZAPRKAVKA_UI, kPanel},
    {&BENZIN_SERVICE::ZAPRAVKA_REMONT_UI, kRepairPanel},
    {&BENZIN_SERVICE::WELCOME_TEXT, "/UI/CANVAS/ZAPRKAVKA_UI/WELCOME_TEXT"},
    {&BENZIN_SERVICE::MY_MONEY, "/UI/CANVAS/ZAPRKAVKA_UI/MY_MONEY"},
    {&BENZIN_SERVICE::LITR_COST, "/UI/CANVAS/ZAPRKAVKA_UI/LITR_COST"},
    {&BENZIN_SERVICE::BENZ_CUR_ALL, "/UI/CANVAS/ZAPRKAVKA_UI/BENZ_CUR_ALL"},
    {&BENZIN_SERVICE::STATUS, "/UI/CANVAS/ZAPRKAVKA_UI/STATUS"},
    {&BENZIN_SERVICE::OTMENA_TEXT, "/UI/CANVAS/ZAPRKAVKA_UI/OTMENA_BUT2/OTMENA_TEXT"},
    {&BENZIN_SERVICE::BENZ_POLOSA, "/UI/CANVAS/ZAPRKAVKA_UI/BENZ_POLOSA"},
    {&BENZIN_SERVICE::ICON, "/UI/CANVAS/ZAPRKAVKA_UI/ICON"},
    {&BENZIN_SERVICE::ZAPR_BUTTON, "/UI/CANVAS/ZAPRKAVKA_UI/ZAPR_BUTTON"},
    {&BENZIN_SERVICE::OTMENA_BUT, "/UI/CANVAS/ZAPRKAVKA_UI/OTMENA_BUT"},
    {&BENZIN_SERVICE::OTMENA_BUT2, "/UI/CANVAS/ZAPRKAVKA_UI/OTMENA_BUT2"},
    {&BENZIN_SERVICE::ZAPR_END_AUDIO, "/UI/CANVAS/ZAPRKAVKA_UI/ZAPR_END_AUDIO"},
});

using Binding = ButtonBinding<BENZIN_SERVICE>;
// Three buttons share OTMENA, which tells cancelling from leaving by ZAPRAVKA_NOW and not by the
// button pressed.
constexpr auto kButtons = std::to_array<Binding>({
    {"/UI/CANVAS/ZAPRKAVKA_UI/ZAPR_BUTTON", &BENZIN_SERVICE::ZAPRAVKA},
    {"/UI/CANVAS/ZAPRKAVKA_UI/OTMENA_BUT", &BENZIN_SERVICE::OTMENA},
    {"/UI/CANVAS/ZAPRKAVKA_UI/OTMENA_BUT2", &BENZIN_SERVICE::OTMENA},
    {"/UI/CANVAS/ZAPRAVKA_REMONT_UI/OTMENA_BUT", &BENZIN_SERVICE::OTMENA},
});

// A station's forecourt (the zone) and, off to its right, the shop building.
// The home station stands where it is put, on the track out of the home
// yard; the others beside the road nearest to their spot.
struct Station {
  std::string_view name;
  // For a station beside the road this is only a spot to search from; otherwise it is the exact
  // place.
  float x, z;
  // Used only when beside_road is false; beside_summer_road is not given it.
  float heading = 0;
  bool beside_road = true;
};

// Only the home station sets the last two fields. The others leave them out and so take the
// defaults, heading 0 and beside the road.
constexpr auto kStations = std::to_array<Station>({
    {"AZS_HOME", 1764.1f, 1539.2f, 85.5f, false},
    {"AZS_OZERSK", 2070.0f, 1720.0f},
    {"AZS_SOUTH_CITY", 2500.0f, 1490.0f},
    {"AZS_NIZHNEGORSKOYE", 1400.0f, 1190.0f},
    {"AZS_SEA_PORT", 2836.0f, 735.0f},  // on the port road where it levels out above the port
    {"AZS_FOREST_GROVE", 760.0f, 1800.0f},
});

// Sideways distance from the station's origin to the middle of the building.
constexpr float kBuildingAside = 14;
constexpr std::string_view kNormalTexture = "gas_station";
constexpr std::string_view kBurntTexture = "gas_station_burnt";

void build_station(engine::GameObject& root, const Station& s) {
  // A station placed by hand still takes its height from the terrain; only x, z and heading come
  // from the table.
  const ServicePlace place = s.beside_road ? beside_summer_road(s.name, s.x, s.z)
                                           : ServicePlace{s.name, {s.x, carrer_ground_at(s.x, s.z), s.z}, s.heading};
  BENZIN_SERVICE& station = build_service_point<BENZIN_SERVICE>(root, place, kStopEngine);
  wire_references(station, std::span<const Reference>(kReferences));
  // One material for every station: the burnt state is theirs together.
  station.GAS_STATION_MAT = engine::material_asset("GAS_STATION");
  // Each station carries both texture names, because any one of them may have to switch the shared
  // material in burn_step.
  station.GAS_STATION_TEX = std::string(kNormalTexture);
  station.GAS_STATION_TEX_BLOW = std::string(kBurntTexture);
  auto& pump = station.game_object().add_component<engine::AudioSource>();
  pump.clip = engine::audio_clip("fuel_pump", 2.0f);
  // Looped, because a fill has no fixed length: the pump sounds until stop_filling or OTMENA stops
  // it.
  pump.loop = true;

  engine::GameObject& building = engine::create_object("BUILDING", &station.game_object());
  // Local to the station, so the building turns with the station's heading and stays on the same
  // side of it.
  building.transform().set_local_position({kBuildingAside, 0, 0});
  building.add_component<engine::Renderer>().set_shared_material(station.GAS_STATION_MAT);
  // Centred at half its height, so the box stands on the station's ground level. It is 8 wide
  // around 14, which covers 10 to 18 to the side and leaves the station's origin clear.
  building.add_component<engine::BoxCollider>(engine::Vec3{8, 4.5f, 10}, engine::Vec3{0, 2.25f, 0});
}

void build_fuel_stations() {
  // The nodes come first, because the stations' references and the button bindings name them by
  // path.
  build_nodes(kPanelNodes);
  engine::GameObject& root = engine::create_object("FUEL_STATIONS");
  for (const Station& s : kStations) build_station(root, s);
  bind_stop_engine(kStopEngine, BENZIN_SERVICE::kMember);
  // Bound once, outside the loop: the buttons belong to the shared panel, not to a particular
  // station.
  bind_to_serving(std::span<const Binding>(kButtons));
}

// Initialising this constant is what registers the builder for the scene.
const bool fuel_station_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_fuel_stations);
  return true;
}();

}  // namespace

// Appends to the list without clearing it. It walks the same table and makes the same beside_road
// choice as build_station, so the two must change together if the spots are to match the built
// stations.
void add_fuel_station_spots(std::vector<GroundStop>& out) {
  for (const Station& s : kStations) out.push_back(s.beside_road ? beside_summer_road_spot(s.x, s.z) : GroundStop{s.x, s.z});
}
}  // namespace kovr
