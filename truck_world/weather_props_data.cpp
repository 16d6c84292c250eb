// Scene data of the weather props in "CARRER": a rain shelter and a wind trigger beside the home spawn, heat haze over the road, the cloud dome, the drops on the cab glass and the truck's shadow.
#include <array>
#include <string>
#include <string_view>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/cloud_control.h"
#include "truck_world/heat_haze_plane.h"
#include "truck_world/hide_rain.h"
#include "truck_world/kapli.h"
#include "truck_world/shad_color.h"
#include "truck_world/wind_treigger.h"

namespace kovr {
namespace {

constexpr std::string_view kRoot = "/WEATHER_PROPS";

// Ground height of the summer map at (x, z).
float ground_at(float x, float z) {
  const TerrainLayout& L = kCarrerTerrain;
  return L.base_y + carrer_terrain_data().height_at_local(x - L.origin_x, z - L.origin_z);
}

// A trigger volume standing on the ground: x and z of its middle, its size.
struct Volume {
  std::string_view name;
  float x, z;
  float yaw;
  engine::Vec3 size;
};

engine::GameObject& build_volume(const Volume& v) {
  engine::GameObject& o = engine::create_object(std::string(v.name), object_at(kRoot));
  o.transform().set_position_and_rotation({v.x, ground_at(v.x, v.z), v.z}, engine::Quat::euler(0, v.yaw, 0));
  auto& box = o.add_component<engine::BoxCollider>(v.size, engine::Vec3{0, v.size.y * 0.5f, 0});
  box.set_trigger(true);
  return o;
}

// The carport stands 26 m to the side of the home pose (1729.25, 10.8, 1536.45),
// clear of the road out, so a drive or a teleport can reach it.
constexpr auto kShelters = std::to_array<Volume>({
    {"SHELTER_HOME", 1729.25f, 1510.0f, 85.5f, {6, 6, 12}},
});

struct Wind {
  Volume volume;
  std::string_view effect;  // child holding the effect
};
constexpr auto kWinds = std::to_array<Wind>({
    {{"WIND_FIELD_HOME", 1729.25f, 1566.0f, 85.5f, {20, 8, 20}}, "WIND_FX"},
});

// Haze over the road ahead of the home pose, metres above the ground.
struct Haze {
  std::string_view name;
  float x, z;
  float lift;
};
constexpr auto kHazes = std::to_array<Haze>({
    {"HEAT_HAZE_0", 1789.0f, 1541.0f, 1.5f},
    {"HEAT_HAZE_1", 1849.0f, 1546.0f, 1.5f},
});

// Objects carrying a material prop: where, and the material asset.
struct Tinted {
  std::string_view path;
  std::string_view material;
};
constexpr Tinted kRainDrops{"/KOVR_MAIN/CAB/RAIN_DROPS", "RAIN_DROPS"};
constexpr Tinted kShadow{"/KOVR_MAIN/SHADOW", "TRUCK_SHADOW"};

constexpr auto kPropNodes = std::to_array<SceneNode>({
    {.path = kRoot},
    {.path = "/WEATHER_PROPS/CLOUD_DOME"},
    {.path = kRainDrops.path},
    {.path = kShadow.path},
});

constexpr engine::Vec3 kCloudDomeAt{1729.25f, 10.8f, 1536.45f};

// The prop's renderer; its material goes to the prop's component as well.
template <class Prop>
Prop* add_tinted(const Tinted& t) {
  engine::GameObject* o = object_at(t.path);
  if (!o) return nullptr;
  o->add_component<engine::Renderer>().set_shared_material(engine::material_asset(t.material));
  return &o->add_component<Prop>();
}

void build_weather_props() {
  if (!object_at("/KOVR_MAIN/CAB")) return;
  build_nodes(kPropNodes);
  for (const Volume& v : kShelters) build_volume(v).add_component<hide_RAIN>();
  for (const Wind& w : kWinds) {
    engine::GameObject& o = build_volume(w.volume);
    engine::GameObject& effect = engine::create_object(std::string(w.effect), &o);
    effect.add_component<engine::ParticleSystem>().play_on_enable = true;
    effect.set_active(false);
    o.add_component<WIND_TREIGGER>().WIND_OBJ = effect.ref();
  }
  for (const Haze& h : kHazes) {
    engine::GameObject& o = engine::create_object(std::string(h.name), object_at(kRoot));
    o.transform().set_position({h.x, ground_at(h.x, h.z) + h.lift, h.z});
    o.add_component<engine::Renderer>().set_shared_material(engine::material_asset("HEAT_HAZE"));
    o.add_component<HeatHazePlane>();
  }
  if (engine::GameObject* dome = object_at("/WEATHER_PROPS/CLOUD_DOME")) {
    dome->transform().set_position(kCloudDomeAt);
    dome->add_component<cloud_control>();
  }
  if (auto* drops = add_tinted<kapli>(kRainDrops)) drops->RAIN = engine::material_asset(kRainDrops.material);
  if (auto* shadow = add_tinted<SHAD_COLOR>(kShadow)) shadow->MAT = engine::material_asset(kShadow.material);
}

const bool carrer_weather_props_scene = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_weather_props);
  return true;
}();

}  // namespace
}  // namespace kovr
