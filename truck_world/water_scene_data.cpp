// Scene data of the water and mud: the river, the open water of the bays, a puddle and a mud field in "CARRER"; a meltwater stream, slush and a puddle in "SNOW_ISLAND"; the truck's own trigger.
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/dirt_control.h"
#include "truck_world/dirt_zone.h"
#include "truck_world/water_control.h"
#include "truck_world/water_control1.h"
#include "truck_world/water_control2.h"

namespace kovr {
namespace {

enum class Zone { DeepWater, OpenWater, Stream, Splash, Mud };

// A zone's box: its middle, the bottom's height (for the summer map: metres
// above the ground there, when `on_ground`), its size across, up and along
// the heading.
struct ZoneData {
  std::string_view name;
  Zone kind;
  float x, z, bottom;
  bool on_ground;
  float heading;
  engine::Vec3 size;
};

// The river's trigger covers its wet bed from bank to bank (river_data.cpp);
// the mud lies off the road south-east of the home spawn, the puddle on the
// track straight out of it.
constexpr auto kCarrerZones = std::to_array<ZoneData>({
    {"RIVER", Zone::DeepWater, 1190, 1845, 25, false, 0, {140, 10, 24}},
    {"SEA_BAY", Zone::OpenWater, 3100, 45, 0, false, 0, {0, 0, 0}},
    {"PUDDLE_HOME", Zone::Splash, 1788.9f, 1541.1f, 0, true, 85.5f, {6, 4, 10}},
    {"MUD_HOME", Zone::Mud, 1851.5f, 1515.9f, -1, true, 85.5f, {16, 6, 30}},
});

// The snow island's ground lies at 10 away from its bay; a meltwater stream
// crosses the road from the port west to Noyabrsk, slush lies beside it.
constexpr float kSnowGround = 10;
constexpr auto kSnowZones = std::to_array<ZoneData>({
    {"MELT_STREAM", Zone::Stream, 5400, 1737, kSnowGround - 1, false, 90, {20, 5, 8}},
    {"SLUSH", Zone::Mud, 5300, 1762, kSnowGround - 1, false, 90, {16, 5, 24}},
    {"SNOW_PUDDLE", Zone::Splash, 5480, 1736, kSnowGround - 1, false, 90, {6, 4, 8}},
});

// Splash objects per zone: ten, eight for the stream kind; the first carries the sound.
int splash_count(Zone kind) { return kind == Zone::Stream ? 8 : 10; }

std::vector<engine::Ref<engine::GameObject>> build_splashes(engine::GameObject& zone, int count) {
  std::vector<engine::Ref<engine::GameObject>> fx;
  for (int i = 1; i <= count; ++i) {
    engine::GameObject& o = engine::create_object("WATER_FX" + std::to_string(i), &zone);
    const float along = static_cast<float>(i - 1) - static_cast<float>(count - 1) * 0.5f;
    o.transform().set_local_position({0, 0.5f, along});
    auto& ps = o.add_component<engine::ParticleSystem>();
    ps.play_on_enable = true;
    ps.emission_enabled = false;
    ps.rate_over_time = 60;
    if (i == 1) {
      auto& src = o.add_component<engine::AudioSource>();
      src.clip = engine::audio_clip("water_splash", 2.0f);
      src.loop = true;
      src.play_on_enable = true;
      src.set_enabled(false);
    }
    fx.push_back(o.ref());
  }
  return fx;
}

void build_zone(engine::GameObject& root, const ZoneData& z, float ground, const engine::Ref<engine::GameObject>& truck) {
  engine::GameObject& o = engine::create_object(std::string(z.name), &root);
  o.transform().set_position_and_rotation({z.x, ground + z.bottom, z.z}, engine::Quat::euler(0, z.heading, 0));
  if (z.kind != Zone::OpenWater)
    o.add_component<engine::BoxCollider>(z.size, engine::Vec3{0, z.size.y * 0.5f, 0}).set_trigger(true);
  auto fx = z.kind == Zone::Mud ? std::vector<engine::Ref<engine::GameObject>>{} : build_splashes(o, splash_count(z.kind));
  SplashZone* zone = nullptr;
  switch (z.kind) {
    case Zone::DeepWater: zone = &o.add_component<WATER_CONTROL>(); break;
    case Zone::OpenWater: zone = &o.add_component<WATER_CONTROL1>(); break;
    case Zone::Stream: zone = &o.add_component<WATER_CONTROL2>(); break;
    case Zone::Splash: zone = &o.add_component<DIRT_CONTROL>(); break;
    case Zone::Mud: o.add_component<DIRT_ZONE>(); return;
  }
  zone->WATER_FX = std::move(fx);
  zone->PLAYER = truck;
}

engine::Ref<engine::GameObject> player_truck() {
  engine::GameObject* truck = engine::find_any("/KOVR_MAIN");
  if (!truck) engine::log_error("scene data: no /KOVR_MAIN for the water zones");
  return truck ? truck->ref() : engine::Ref<engine::GameObject>();
}

// The splash and mud zones answer to the truck's own tag, carried by a
// trigger around its body.
void build_truck_trigger() {
  engine::GameObject* truck = engine::find_any("/KOVR_MAIN");
  if (!truck) return;
  engine::GameObject& t = engine::create_object("KOVR_TRIGGER", truck);
  t.set_tag(std::string(kTruckTag));
  t.transform().set_local_position({0, 1.6f, 0});
  t.add_component<engine::BoxCollider>(engine::Vec3{2.6f, 2.0f, 7.4f}).set_trigger(true);
}

void build_carrer_water() {
  build_truck_trigger();
  engine::GameObject& root = engine::create_object("WATER_ZONES");
  const auto truck = player_truck();
  for (const ZoneData& z : kCarrerZones) build_zone(root, z, z.on_ground ? carrer_ground_at(z.x, z.z) : 0, truck);
}

void build_snow_water() {
  engine::GameObject& root = engine::create_object("SNOW_WATER_ZONES");
  const auto truck = player_truck();
  for (const ZoneData& z : kSnowZones) build_zone(root, z, 0, truck);
}

const bool water_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_carrer_water);
  engine::add_scene_contributor("SNOW_ISLAND", scene_order::kServices, build_snow_water);
  return true;
}();

}  // namespace
}  // namespace kovr
