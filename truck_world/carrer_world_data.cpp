// Scene data of the truck and world in "CARRER": the summer map's ground and the truck "KOVR_MAIN".
#include "core/scene_order.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/vehicle.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/damage_system.h"
#include "truck_world/truck_placement_data.h"

namespace kovr {
namespace {

// The truck's own numbers.
const engine::TestVehicleParams kKovrTruck = {
    .mass = 5000.0f,
    .body_size = {2.5f, 1.8f, 7.2f},
    .body_lift = 0.7f,
    .center_of_mass = {0, 1.4f, 0.3f},
    .wheel_radius = 0.55f,
    .track = 2.2f,
    .wheelbase = 4.6f,
    .suspension_distance = 0.3f,
    .spring = 150000.0f,
    .damper = 15000.0f,
    .engine_torque = 6000.0f,
    .brake = 5000.0f,
    .maxspeed = 65.0f,
};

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
}

// The truck stands where a loaded game finds it; the placement moves it.
void build_truck() {
  const TruckPose& p = kHomePose;
  engine::GameObject& truck = engine::build_test_vehicle("KOVR_MAIN", {p.x, p.y, p.z}, kKovrTruck);
  truck.set_tag("Player");
  truck.transform().set_rotation(engine::Quat::euler(0, p.heading, 0));
  truck.add_component<DAMAGE_SYSTEM>();
  engine::GameObject& cab = engine::create_object("CAB", &truck);
  cab.transform().set_local_position({0, 2.2f, 2.4f});
  engine::create_object("HANDS_", &cab).set_active(false);
  engine::create_object("HANDS_2", &cab).set_active(false);
  for (const char* name : {"LIGHT1", "LIGHT2"}) {
    engine::GameObject& l = engine::create_object(name, &truck);
    l.transform().set_local_position({name[5] == '1' ? -0.9f : 0.9f, 1.2f, 3.7f});
    l.add_component<engine::Light>().flare = "headlight_flare";
  }
}

const bool carrer_world_scene = [] {
  engine::add_scene_contributor("CARRER", scene_order::kWorld, [] {
    build_ground();
    build_truck();
  });
  return true;
}();

}  // namespace
}  // namespace kovr
