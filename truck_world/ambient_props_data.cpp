// Scene data of the ambient props: street lamps along the town roads, ambient sounds, billboards, birds,
// sparks, a flickering lamp, falling leaves and the aircraft that cross the sky.
#include <string>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "truck_world/ambient_props.h"
#include "truck_world/roadside.h"

namespace kovr {
namespace {

// Lamps every `spacing` metres on both verges of a town road, `length` metres out from the town.
struct LampRow {
  // Distances are measured from `place` towards `to`, so swapping the two names lights the other
  // end of the same road.
  const char* place;
  const char* to;
  float length;
  bool parking;  // a lit yard: the lamps look at the hour more often
};
constexpr float kLampSpacing = 30.0f;
// Half the road's width plus a metre puts a lamp just off the edge; the sign passed with it picks
// the verge.
constexpr float kLampAside = kRoadWidth * 0.5f + 1.0f;

// The first lamp stands half a spacing out, so 150 m gives 15, 45, 75, 105 and 135: five on each
// verge. The 60 m yard row gives 15 and 45, four lamps in all.
constexpr LampRow kSummerLamps[] = {
    {"OZERSK", "HOME", 150, false},         {"OZERSK", "SOUTH_CITY", 120, false},
    {"OZERSK", "EAST_SAWMILL", 120, false}, {"NIZHNEGORSKOYE", "STONE", 90, false},
    {"SOUTH_CITY", "QUARRY", 90, false},    {"HOME", "OZERSK", 60, true},
};
constexpr LampRow kSnowLamps[] = {
    {"NOYABRSK", "FACTORY", 120, false},
    {"NOYABRSK", "SNOW_SEA_PORT", 120, false},
};

// A sound that is heard by day: a place, a road, how far along and aside.
struct SoundSpot {
  const char* clip;
  const char* place;
  const char* to;
  // Metres from `place`, then metres from the road's middle; a negative `aside` is the opposite
  // verge.
  float along, aside;
};
constexpr SoundSpot kSummerSounds[] = {
    {"forest_birds", "FOREST_GROVE", "STONE", 80, 30},
    {"forest_birds", "SOUTH_SAWMILL", "NIZHNEGORSKOYE", 120, -40},
    {"river", "POLYANA", "ZARECHNOYE", 100, 15},
    {"town_noise", "OZERSK", "HOME", 20, 20},
};
constexpr SoundSpot kSnowSounds[] = {{"gulls", "SNOW_SEA_PORT", "NOYABRSK", 40, 30}};

float ground(const engine::TerrainCollider& g, float x, float z) { return g.height_at(x, z); }

// Lamps and the broken pole refer to this template by name only, so the string here has to match
// theirs.
void register_sparks() {
  engine::register_template("LAMP_SPARKS", [](engine::GameObject* parent) -> engine::GameObject& {
    engine::GameObject& o = engine::create_object("LAMP_SPARKS", parent);
    auto& p = o.add_component<engine::ParticleSystem>();
    p.play_on_enable = true;
    p.start_color = {1, 0.8f, 0.3f, 1};
    // Each copy removes itself after 2 s; without this every burst would leave an object behind in
    // the scene.
    o.add_component<destroyAfter>().destroyTime = 2;
    return o;
  });
}

void build_lamps(std::span<const LampRow> rows, engine::GameObject& root, const engine::TerrainCollider& g) {
  int n = 0;
  for (const LampRow& r : rows)
    for (float along = kLampSpacing * 0.5f; along <= r.length; along += kLampSpacing)
      for (float side : {1.0f, -1.0f}) {
        VergePoint v;
        // A point that can't be found on the road is left out. The number goes up only for lamps
        // that are built, so the names stay consecutive across all rows.
        if (!verge_point(r.place, r.to, along, side * kLampAside, v)) continue;
        engine::GameObject& o = engine::create_object("STREET_LIGHT_" + std::to_string(++n), &root);
        o.transform().set_position_and_rotation({v.x, ground(g, v.x, v.z), v.z}, engine::Quat::euler(0, v.heading, 0));
        engine::GameObject& l = engine::create_object("LIGHT", &o);
        l.transform().set_local_position({0, 7, 0});
        auto& light = l.add_component<engine::Light>();
        light.type = engine::LightType::Spot;
        light.range = 18;
        light.spot_angle = 80;
        light.color = {1, 0.85f, 0.6f, 1};
        // Matches the lamp's starting `status` of 0. Left active, it would burn through the first
        // day, since the lamp puts a light out only after it has put it on.
        l.set_active(false);
        auto& lamp = o.add_component<Street_light>();
        lamp.light = l.ref();
        lamp.PARTICLE = "LAMP_SPARKS";
        lamp.PARKING = r.parking;
      }
}

void build_sounds(std::span<const SoundSpot> spots, engine::GameObject& root, const engine::TerrainCollider& g) {
  int n = 0;
  for (const SoundSpot& s : spots) {
    VergePoint v;
    if (!verge_point(s.place, s.to, s.along, s.aside, v)) continue;
    engine::GameObject& o = engine::create_object("AMBIENT_SOUND_" + std::to_string(++n), &root);
    o.transform().set_position({v.x, ground(g, v.x, v.z) + 2, v.z});
    auto& src = o.add_component<engine::AudioSource>();
    src.clip = engine::audio_clip(s.clip, 20.0f);
    src.loop = true;
    src.spatial_blend = 1;
    src.max_distance = 120;
    // The control added below only mutes and unmutes, so the source has to start by itself and
    // loop; by night it runs on unheard.
    src.play_on_enable = true;
    o.add_component<Audio_source_control>();
  }
}

// The summer map's smaller props.
void build_summer_props(engine::GameObject& root, const engine::TerrainCollider& g) {
  // Billboards by the road into Ozersk: one of two adverts.
  for (int i = 0; i < 2; ++i) {
    VergePoint v;
    // The two boards stand 120 and 200 m from HOME, a full road width from the middle, so half a
    // width clear of the edge.
    if (!verge_point("HOME", "OZERSK", 120.0f + 80.0f * static_cast<float>(i), kRoadWidth, v)) continue;
    engine::GameObject& b = engine::create_object("BILLBOARD_" + std::to_string(i + 1), &root);
    b.transform().set_position_and_rotation({v.x, ground(g, v.x, v.z), v.z}, engine::Quat::euler(0, v.heading - 90, 0));
    engine::GameObject& a = engine::create_object("ADVERT_1", &b);
    a.add_component<engine::Renderer>().set_shared_material(engine::material_asset("advert_tyres"));
    engine::GameObject& c = engine::create_object("ADVERT_2", &b);
    c.add_component<engine::Renderer>().set_shared_material(engine::material_asset("advert_radio"));
    auto& r = b.add_component<REKLAM_SPAWNER>();
    // Both adverts are built visible; the spawner shows the one it draws and hides the other each
    // time it is enabled.
    r.GAME1 = a.ref();
    r.GAME2 = c.ref();
  }
  // A broken pole by the sawmill that sparks.
  if (VergePoint v; verge_point("EAST_SAWMILL", "NORTH_OILFIELD", 60, kLampAside, v)) {
    engine::GameObject& s = engine::create_object("BROKEN_POLE", &root);
    // SPARKLE drops its sparks 1.3 m below this point, so they appear 4.7 m above the ground.
    s.transform().set_position({v.x, ground(g, v.x, v.z) + 6, v.z});
    auto& sp = s.add_component<SPARKLE>();
    sp.SOUND_EFFECT = engine::audio_clip("spark", 0.5f);
    sp.SPARK = "LAMP_SPARKS";
  }
  // The flickering lamp over the quarry gate.
  if (VergePoint v; verge_point("QUARRY", "SOUTH_CITY", 30, kLampAside, v)) {
    engine::GameObject& f = engine::create_object("FLICKER_LAMP", &root);
    f.transform().set_position({v.x, ground(g, v.x, v.z) + 5, v.z});
    f.add_component<engine::Light>().color = {0.9f, 0.9f, 1, 1};
    // FLICK looks for the light on its own object and overwrites its intensity each frame, so only
    // the colour is set here.
    f.add_component<FLICK>();
  }
  // Birds circling over the grove, and its falling leaves.
  if (VergePoint v; verge_point("FOREST_GROVE", "STONE", 100, 40, v)) {
    for (int i = 0; i < 2; ++i) {
      engine::GameObject& b = engine::create_object("BIRD_" + std::to_string(i + 1), &root);
      // The second bird starts 10 m along x and faces the other way, so the two fly separate
      // circles. Both take their height from the ground under the first.
      b.transform().set_position_and_rotation({v.x + 10.0f * static_cast<float>(i), ground(g, v.x, v.z) + 35, v.z},
                                              engine::Quat::euler(0, 180.0f * static_cast<float>(i), 0));
      b.add_component<bird>();
    }
    engine::GameObject& leaves = engine::create_object("FALLING_LEAVES", &root);
    leaves.transform().set_position({v.x, ground(g, v.x, v.z) + 12, v.z});
    leaves.add_component<engine::ParticleSystem>().play_on_enable = true;
    leaves.add_component<LEAVES>();
  }
  // An airliner high across the map, and a crop duster over the fields at Polyana.
  engine::GameObject& liner = engine::create_object("AIRLINER", &root);
  liner.transform().set_position({-200, 900, 1300});
  liner.transform().set_euler_angles({0, 90, 0});
  // `sam` doesn't record where it was placed, so the start is given twice; keep the two equal or
  // the liner will jump elsewhere when it starts over.
  liner.add_component<sam>().start_pos = {-200, 900, 1300};
  if (VergePoint v; verge_point("POLYANA", "ZARECHNOYE", 80, 60, v)) {
    engine::GameObject& duster = engine::create_object("CROP_DUSTER", &root);
    duster.transform().set_position({v.x + 300, ground(g, v.x, v.z) + 20, v.z});
    duster.transform().set_euler_angles({0, 270, 0});
    // Only the end is given, because `sam3` takes its start from the placed position. From 300 m
    // on one side to 300 m on the other is 600 m, 20 s at its 30 m/s.
    duster.add_component<sam3>().END_POS = {v.x - 300, 0, v.z};
  }
  // The sawmill's turning sign.
  if (VergePoint v; verge_point("SOUTH_SAWMILL", "NIZHNEGORSKOYE", 20, kRoadWidth, v)) {
    engine::GameObject& sign = engine::create_object("SAWMILL_SIGN", &root);
    sign.transform().set_position({v.x, ground(g, v.x, v.z) + 4, v.z});
    sign.add_component<sam2>();
  }
}

void build_props(std::span<const LampRow> lamps, std::span<const SoundSpot> sounds, const char* root_name,
                 const char* ground_path, bool summer) {
  const auto* g = component_at<engine::TerrainCollider>(ground_path);
  // Every prop is set on this ground's height, so without it nothing is built, not even an empty
  // root.
  if (!g) return;
  register_sparks();
  engine::GameObject& root = engine::create_object(root_name);
  build_lamps(lamps, root, *g);
  build_sounds(sounds, root, *g);
  if (summer) build_summer_props(root, *g);
}

// Initialising this constant is what registers both maps' builders, before any scene asks for
// them. Each builder looks its ground up by path, so the ground has to be in the scene by its turn
// in the order.
const bool ambient_props_scene = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices + 8,
                                [] { build_props(kSummerLamps, kSummerSounds, "AMBIENT_PROPS", "/Terrain", true); });
  engine::add_scene_contributor("SNOW_ISLAND", scene_order::kServices + 8,
                                [] { build_props(kSnowLamps, kSnowSounds, "SNOW_AMBIENT_PROPS", "/SNOW_GROUND", false); });
  return true;
}();

}  // namespace
}  // namespace kovr
