// Scene data of the two maps: MAP_CHANGER with its objects in "CARRER", the sector volumes of both maps and the snow island's ground.
#include <string>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "services_garage/cto_stations.h"
#include "truck_world/map_changer.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/sector_systems.h"
#include "truck_world/world_edge.h"

namespace kovr {
namespace {

using NK = NodeKind;

// Lays out both maps for MAP_CHANGER. The "CARRER" scene gets the switch, its puzzle screens and
// the summer volumes in one step, and a later wiring step looks the objects up by path and stores
// them in MAP_CHANGER. The "SNOW_ISLAND" scene builds its own volumes and ground when it loads.
// Each volume hands its scene name and sector number to a SECTOR_SYSTEMS, and MAP_CHANGER compares
// that name with the sector scenes when it unloads a map, so the names must agree.
constexpr SceneNode kMapNodes[] = {
    {.path = "/MAP_CHANGER"},
    {.path = "/CAR_TRAFFIC_SUMMER"},
    {.path = "/CAR_WAYPOINT_SUMMER"},
    {.path = "/OLD_ROAD"},
    {.path = "/AIR_LINERS"},
    {.path = "/KOVR_MAIN/KOVR_FORMAP_SNOW"},
    {.path = "/KOVR_MAIN/KOVR_FORMAP_SNOW2"},
    {.path = "/KOVR_MAIN/CAB/USHANKA", .active = false},
    {.path = "/PUZZLE", .active = false},
    {.path = "/PUZZLE2", .kind = NK::Canvas, .active = false},
    {.path = "/PUZZLE2/PUZZLE_TEXT", .kind = NK::Text, .text = "0 / 24"},
    {.path = "/PUZZLE2/CLOSE", .kind = NK::Button},
    {.path = "/PUZZLE_UI", .kind = NK::Canvas, .active = false},
    {.path = "/PUZZLE_UI/CLOSE", .kind = NK::Button},
};

// The summer ground (x 0..3200, z 0..2600) in four bands from the coast
// inland. Volumes reach 200 m above and below the ground.
constexpr float kVolumeHeight = 400;

// A rectangle on the ground plane, in world coordinates. The scene name serves twice, as the
// object's name and as the volume's MAP_NAME.
struct Volume {
  const char* scene;
  int sector;
  float min_x, min_z, max_x, max_z;
};

// Neighbouring rows share their edges, so the tiles cover the ground without a gap. The summer
// arrival at x 2966, z 35 falls in the SEA_PORT row, the sector LOAD_SUMMERMAP loads itself.
// Sector numbers run on into the snow table, which starts at 15.
constexpr Volume kSummerVolumes[] = {
    {"BEACH", 1, 0, 0, 800, 650},
    {"BEACH2", 2, 800, 0, 1600, 650},
    {"OIL_BASE", 3, 1600, 0, 2400, 650},
    {"SEA_PORT", 4, 2400, 0, 3200, 650},
    {"FOREST_ZONE1", 5, 0, 650, 800, 1300},
    {"VILLAGE", 6, 800, 650, 1600, 1300},
    {"STROYKA", 7, 1600, 650, 2400, 1300},
    {"CARRERS", 8, 2400, 650, 3200, 1300},
    {"FOREST_ZONE2", 9, 0, 1300, 800, 1950},
    {"VILLAGE2", 10, 800, 1300, 1600, 1950},
    {"GOROD", 11, 1600, 1300, 2400, 1950},
    {"GOROD2", 12, 2400, 1300, 3200, 1950},
    {"GORA", 13, 0, 1950, 1600, 2600},
    {"MILITARY", 14, 1600, 1950, 3200, 2600},
};

// The snow island lies east of the summer map, its port on the west shore.
constexpr Volume kSnowVolumes[] = {
    {"S_VILLAGE", 15, 4400, 700, 5200, 1400},
    {"S_VILLAGE2", 16, 5200, 700, 6000, 1400},
    {"S_GOROD", 17, 4400, 1400, 5200, 2100},
    {"S_SEAPORT", 18, 5200, 1400, 6000, 2100},
    {"FABRICA", 19, 4400, 2100, 5200, 2800},
    {"METESTATION", 20, 5200, 2100, 6000, 2800},
    {"SEVER_OILBASE", 21, 6000, 1400, 6800, 2800},
};

// The snow island's flat ground, its top just under the ferry's landing.
constexpr float kSnowGroundTop = 10.0f;

// Makes one root object and a child trigger for each row, for either map.
void build_volumes(const char* root_name, std::span<const Volume> volumes) {
  engine::GameObject& root = engine::create_object(root_name);
  for (const Volume& v : volumes) {
    engine::GameObject& o = engine::create_object(v.scene, &root);
    // A box is placed by its centre: BEACH2, 800 to 1600 by 0 to 650, lands at x 1200, z 325. With
    // y at 0 and a height of 400 it spans -200 to 200, which also takes in the snow ground at 10.
    o.transform().set_position({(v.min_x + v.max_x) * 0.5f, 0, (v.min_z + v.max_z) * 0.5f});
    // The box has to be a trigger, or the truck would hit its sides instead of driving in.
    o.add_component<engine::BoxCollider>(engine::Vec3{v.max_x - v.min_x, kVolumeHeight, v.max_z - v.min_z})
        .set_trigger(true);
    auto& s = o.add_component<SECTOR_SYSTEMS>();
    s.current_sector = v.sector;
    s.MAP_NAME = v.scene;
    s.dynamic_loading = true;
  }
}

void build_snow_island() {
  build_volumes("SNOW_SECTORS", kSnowVolumes);
  engine::GameObject& ground = engine::create_object("SNOW_GROUND");
  // These are the outer limits of kSnowVolumes, so a row that reaches further needs them widened
  // too. The corner from x 6000, z 700 to x 6800, z 1400 has ground but no volume.
  const float min_x = 4400, max_x = 6800, min_z = 700, max_z = 2800;
  // The terrain is placed by its low corner, unlike the volumes, which are placed by their
  // centres.
  ground.transform().set_position({min_x, kSnowGroundTop, min_z});
  // Painted once per process, like the summer ground.
  static const engine::TerrainData data = [&] {
    // 5 m cells, so the frozen bay can be dug in and a road lies level across.
    engine::TerrainData d = engine::TerrainData::flat({max_x - min_x, 0, max_z - min_z}, 481);
    // The depth is 2100 m, so 5 m cells need 420 steps and 421 samples, against 481 for the 2400 m
    // width. Set this before the heights are sized, because their count is the product of both.
    d.samples_z = 421;
    d.heights.assign(static_cast<std::size_t>(d.samples_x * d.samples_z), 0.0f);
    // The repair station's yard stands on a rise by the oil field.
    const StationPose& cto = of_station(cto_station_poses(), CtoStation::Snow);
    // The steps from here to the paint all work on the same data, so their order matters: the yard
    // is raised before roads are graded to it, and the paint comes after the last change of
    // height.
    heap_pad(d, min_x, min_z, kSnowGroundTop, {cto.truck.x, cto.truck.y, cto.truck.z, 25, 50});
    const engine::Vec3 ferry = kSnowArrival.position;
    // The roads are tied to the repair yard and the ferry landing. The landing's height is 11, one
    // metre above the ground top.
    const GroundPin pins[] = {{cto.truck.x, cto.truck.y, cto.truck.z}, {ferry.x, ferry.y, ferry.z, true}};
    grade_roads(d, WorldMap::Snow, min_x, min_z, kSnowGroundTop, pins, {});
    dig_water_beds(d, min_x, min_z, kSnowGroundTop, snow_water_beds());
    paint_ground(d, WorldMap::Snow, min_x, min_z);
    return d;
  }();
  // The data is static and outlives this object, so another load of the scene reuses it without
  // shaping the ground again.
  auto& terrain = ground.add_component<engine::TerrainCollider>(data);
  engine::PhysicsMaterial mat;
  mat.name = "Terrain";
  mat.id = 1;
  mat.dynamic_friction = 0.8f;
  terrain.set_material(mat);
  build_map_edge(ground, {min_x, min_z, max_x, max_z}, kSnowGroundTop);
}

// Ties a button to a MAP_CHANGER method. The click holds a reference and resolves it when pressed,
// so a press does nothing if the reference is empty by then. A path without a button is skipped.
void bind(const char* path, void (MAP_CHANGER::*handler)(), const engine::Ref<MAP_CHANGER>& maps) {
  auto* button = component_at<engine::Button>(path);
  if (!button) return;
  button->on_click([maps, handler] {
    if (MAP_CHANGER* m = maps.get()) (m->*handler)();
  });
}

// The nodes come first, because the component is added to an object found by its path.
void build_map_changer() {
  build_nodes(kMapNodes);
  add_component_at<MAP_CHANGER>("/MAP_CHANGER");
  build_volumes("SECTORS", kSummerVolumes);
}

// Paths such as "/Main Camera" and "/SKY" are not in kMapNodes, so other contributors must have
// built them before this step runs.
void wire_map_changer() {
  MAP_CHANGER* m = component_at<MAP_CHANGER>("/MAP_CHANGER");
  if (!m) return;
  m->VTX_cAM = node("/Main Camera");
  m->PUZZLE = node("/PUZZLE");
  m->PUZZLE2 = node("/PUZZLE2");
  m->PUZZLE_UI = node("/PUZZLE_UI");
  m->PUZZLE_TEXT = node("/PUZZLE2/PUZZLE_TEXT");
  m->UI_BUTTONS = node("/UI/CANVAS/GAME_UI/UI_PLAYER");
  m->UI_BRAKE = node("/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button");
  m->KOVR_FORMAP_SNOW = node("/KOVR_MAIN/KOVR_FORMAP_SNOW");
  m->KOVR_FORMAP_SNOW2 = node("/KOVR_MAIN/KOVR_FORMAP_SNOW2");
  m->CAR_TRAFFIC_SUMMER = node("/CAR_TRAFFIC_SUMMER");
  m->CAR_WAYPOINT_SUMMER = node("/CAR_WAYPOINT_SUMMER");
  m->USHANKA = node("/KOVR_MAIN/CAB/USHANKA");
  // For the season change MAP_CHANGER searches the loaded scenes if this object or SKY lacks the
  // component, but its snow daylight in on_update relies on SKY alone.
  m->GAME_MANAGMENT = node("/GAME_MANAGMENT");
  m->SKY = node("/SKY");
  m->OLD_TERRAIN = node("/Terrain");
  m->OLD_ROAD = node("/OLD_ROAD");
  m->KOVR = node("/KOVR_MAIN");
  m->AIR_LINERS = node("/AIR_LINERS");
  const engine::Ref<MAP_CHANGER> maps = m->ref_as<MAP_CHANGER>();
  bind("/PUZZLE2/CLOSE", &MAP_CHANGER::CLOSE_PUZZLE, maps);
  bind("/PUZZLE_UI/CLOSE", &MAP_CHANGER::CLOSE_CLOSE_PUZZLE, maps);
  // The sector volumes know the truck by its body's tag.
  if (engine::GameObject* body = object_at("/KOVR_MAIN/BODY"); body && body->compare_tag("Untagged"))
    body->set_tag(std::string(kTruckSectorTag));
}

// Initialising this constant registers the builders. The two "CARRER" entries carry different
// order values, because wiring needs the objects that building creates.
const bool map_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_map_changer);
  engine::add_scene_contributor("CARRER", scene_order::kWiring, wire_map_changer);
  engine::add_scene_contributor("SNOW_ISLAND", scene_order::kWorld, build_snow_island);
  return true;
}();

}  // namespace
}  // namespace kovr
