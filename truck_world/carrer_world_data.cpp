// Scene data of the truck and world in "CARRER": the summer map's ground and its grip table, the truck "KOVR_MAIN" with its bodies and the buildings.
#include <array>

#include "core/scene_order.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/vehicle.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/damage_system.h"
#include "truck_world/kovr_truck_data.h"
#include "truck_world/kuzov_select.h"
#include "truck_world/truck_placement_data.h"
#include "truck_world/world_edge.h"

namespace kovr {
namespace {

// The ground kinds under the wheels. Terrain texture i of a map takes the
// entry its list names; the entries' names must differ from the terrain's
// own physics material, or the terrain would match one of them directly.
// Each wheel carries one spray per entry, named after the entry's spray, so
// the names differ too.
const engine::GroundMaterial kGroundKinds[] = {
    {"ROAD", 1.0f, 1.0f, 0.25f, 0.25f, "road", "dust"},
    {"OFFROAD", 0.8f, 0.7f, 0.25f, 0.2f, "gravel", "mud"},
    {"SNOW_ROAD", 0.7f, 0.6f, 0.25f, 0.2f, "snow", "slush"},
    {"SNOW", 0.55f, 0.5f, 0.3f, 0.15f, "deep_snow", "snow"},
};

void fill_ground_materials() {
  engine::GroundMaterials& gm = engine::ground_materials();
  gm.frictions.assign(std::begin(kGroundKinds), std::end(kGroundKinds));
  gm.useTerrainSplatMapForGroundFrictions = true;
  // Road, grass, dirt; on the snow map road, snow, dirt.
  gm.terrainSplatMapIndex_CARRER = {0, 1, 1};
  gm.terrainSplatMapIndex_SNOW_CARRER = {2, 3, 1};
  gm.terrainSplatMapIndex_CLIMB = {1, 1};
}

// A static building collider, placed ahead of a truck pose along its heading.
struct Building {
  const char* name;
  const TruckPose* from;
  float ahead;          // metres along the pose's heading
  engine::Vec3 size;    // across, up, along the heading
};

// The wall the truck meets when it drives straight out of the home pose.
const std::array<Building, 1> kBuildings{{
    {"BUILDING_WALL", &kHomePose, 400.0f, {14, 6, 1.5f}},
}};

void build_ground() {
  const TerrainLayout& L = kCarrerTerrain;
  auto& ground = engine::create_object("Terrain");
  ground.transform().set_position({L.origin_x, L.base_y, L.origin_z});
  auto& terrain = ground.add_component<engine::TerrainCollider>(carrer_terrain_data());
  engine::PhysicsMaterial mat;
  mat.name = "Terrain";
  mat.id = 1;
  mat.dynamic_friction = 0.8f;
  terrain.set_material(mat);
  fill_ground_materials();
  build_map_edge(ground, kSummerBounds, L.base_y + 60);
}

void build_buildings() {
  const TerrainLayout& L = kCarrerTerrain;
  for (const Building& b : kBuildings) {
    const engine::Quat facing = engine::Quat::euler(0, b.from->heading, 0);
    engine::Vec3 at = engine::Vec3{b.from->x, 0, b.from->z} + facing * engine::Vec3::forward() * b.ahead;
    at.y = L.base_y + carrer_terrain_data().height_at_local(at.x - L.origin_x, at.z - L.origin_z) + b.size.y * 0.5f;
    auto& o = engine::create_object(b.name);
    o.transform().set_position_and_rotation(at, facing);
    o.add_component<engine::BoxCollider>(b.size);
  }
}

// The truck stands where a loaded game finds it; its DAMAGE_SYSTEM then places it.
void build_truck() {
  const TruckPose& p = kHomePose;
  engine::GameObject& truck = build_kovr_truck("KOVR_MAIN", {p.x, p.y, p.z}, p.heading);
  truck.set_tag("Player");
  engine::GameObject* cab = truck.find_child("CAB");
  engine::create_object("HANDS_", cab).set_active(false);
  engine::create_object("HANDS_2", cab).set_active(false);
  for (const char* name : {"LIGHT1", "LIGHT2"}) {
    engine::GameObject& l = engine::create_object(name, &truck);
    l.transform().set_local_position({name[5] == '1' ? -0.9f : 0.9f, 1.2f, 3.7f});
    l.add_component<engine::Light>().flare = "headlight_flare";
  }
  engine::GameObject& up = engine::create_object("UP_LIGHT", &truck);
  up.transform().set_local_position({0, 3.1f, 2.6f});
  up.add_component<engine::Light>();
  truck.add_component<DAMAGE_SYSTEM>();
  build_truck_bodies(truck);
}

const bool carrer_world_scene = [] {
  engine::add_scene_contributor("CARRER", scene_order::kWorld, [] {
    build_ground();
    build_truck();
    build_buildings();
  });
  return true;
}();

}  // namespace
}  // namespace kovr
