// Scene data of the traffic lights: a head on every road into the busier junctions of both maps, the
// red-light trigger across the incoming lane beneath each red lamp, and the night switch.
#include <cmath>
#include <string>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "story_police_events/red_light_check.h"
#include "truck_world/road_network.h"
#include "truck_world/roadside.h"
#include "truck_world/traffic_light.h"

namespace kovr {
namespace {

constexpr const char* kSummerJunctions[] = {"OZERSK", "NIZHNEGORSKOYE", "STONE", "EAST_SAWMILL"};
constexpr const char* kSnowJunctions[] = {"NOYABRSK", "SNOW_SEA_PORT"};

constexpr float kStopLine = 16.0f;  // metres from the junction's middle
constexpr float kLane = 3.0f;       // the incoming lane's middle, right of the road's
constexpr float kHeadAside = kRoadWidth * 0.5f + 1.5f;

engine::GameObject& lamp(const char* name, engine::GameObject& head, float up, engine::Color colour) {
  engine::GameObject& o = engine::create_object(name, &head);
  o.transform().set_local_position({0, up, 0});
  auto& light = o.add_component<engine::Light>();
  light.color = colour;
  light.range = 12;
  o.set_active(false);
  return o;
}

void build_head(engine::GameObject& root, const std::string& name, const RoadArm& arm, const engine::TerrainCollider& ground) {
  // Traffic comes in along -dir; its right is to the left of dir.
  const engine::Vec3 dir{arm.dx, 0, arm.dz};
  const engine::Vec3 right{-arm.dz, 0, arm.dx};
  const engine::Quat facing = engine::Quat::look_rotation(dir);
  const engine::Vec3 stop{arm.x + arm.dx * kStopLine, 0, arm.z + arm.dz * kStopLine};
  engine::Vec3 at = stop + right * kHeadAside;
  at.y = ground.height_at(at.x, at.z);
  engine::GameObject& head = engine::create_object(name, &root);
  head.transform().set_position_and_rotation(at, facing);
  engine::GameObject& red = lamp("Red", head, 4.2f, {1, 0.1f, 0.05f, 1});
  engine::GameObject& yellow = lamp("Yellow", head, 3.6f, {1, 0.75f, 0.1f, 1});
  engine::GameObject& green = lamp("Green", head, 3.0f, {0.2f, 1, 0.3f, 1});
  engine::GameObject& check = engine::create_object("RED_LIGHT_CHECK", &red);
  engine::Vec3 line = stop + right * kLane;
  line.y = ground.height_at(line.x, line.z);
  check.transform().set_position_and_rotation(line, facing);
  check.add_component<engine::BoxCollider>(engine::Vec3{2 * kLane, 5, 3}, engine::Vec3{0, 2.5f, 0}).set_trigger(true);
  check.add_component<red_light_check>();
  auto& light = head.add_component<TRAFFIC_LIGHT>();
  light.Red = red.ref();
  light.Yellow = yellow.ref();
  light.Green = green.ref();
}

void build_lights(std::span<const char* const> junctions, const char* root_name, const char* ground_path) {
  const auto* ground = component_at<engine::TerrainCollider>(ground_path);
  if (!ground) return;
  engine::GameObject& root = engine::create_object(root_name);
  int n = 0;
  for (const char* place : junctions)
    for_each_road_arm(place, [&](const RoadArm& arm) { build_head(root, "TRAFFIC_LIGHT_" + std::to_string(++n), arm, *ground); });
}

void build_summer() {
  // The switch before the heads, so they see it as it stands for the hour.
  engine::GameObject* managment = object_at("/GAME_MANAGMENT");
  if (!managment) return;
  engine::GameObject& tll = engine::create_object("TLL", managment);
  tll.set_active(false);
  engine::GameObject& sw = engine::create_object("TRAFFIC_LIGHTS_NIGHT");
  sw.add_component<TLL_CONTROL>().TLL = tll.ref();
  build_lights(kSummerJunctions, "TRAFFIC_LIGHTS", "/Terrain");
}

const bool traffic_light_scene = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices + 6, build_summer);
  engine::add_scene_contributor("SNOW_ISLAND", scene_order::kServices + 6,
                                [] { build_lights(kSnowJunctions, "SNOW_TRAFFIC_LIGHTS", "/SNOW_GROUND"); });
  return true;
}();

}  // namespace
}  // namespace kovr
