// Scene data of the weather in "CARRER": effects, ambience, sun flare, sprays, cab glass, HUD weather icon and texts, and WEATHER_CONTROL's references.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

using enum NodeKind;
using W = WEATHER_CONTROL;

// Nodes marked inactive are built but stay off until something activates them. RAIN_ROOF has no
// flag of its own, yet as a child of RAIN_FX it is off whenever its parent is. The tables below
// find these objects by the same path strings, so a path renamed here must be renamed there too.
constexpr auto kWeatherNodes = std::to_array<SceneNode>({
    {.path = "/WEATHER"},
    {.path = "/WEATHER/RAIN_FX", .active = false},
    {.path = "/WEATHER/RAIN_FX/RAIN_ROOF"},
    {.path = "/WEATHER/SNOW_FX", .active = false},
    {.path = "/WEATHER/SNOW_FX2", .active = false},
    {.path = "/WEATHER/THUNDER", .kind = Light, .active = false},
    {.path = "/WEATHER/THUNDER_BOLT", .active = false},
    {.path = "/WEATHER/AIR_BALLONS"},
    {.path = "/WEATHER/DAY_AMBIENT"},
    {.path = "/WEATHER/NIGHT_AMBIENT", .active = false},
    {.path = "/WEATHER/NIGHT_AMBIENT_", .active = false},
    {.path = "/SKY/SUN_LIGHT", .kind = Light},
    {.path = "/KOVR_MAIN/CAB/RAIN_GLS1", .active = false},
    {.path = "/KOVR_MAIN/CAB/RAIN_GLS2", .active = false},
    {.path = "/KOVR_MAIN/CAB/MIRROR", .active = false},
    {.path = "/UI/CANVAS/GAME_UI/WEATHER_IMG", .kind = Image},
    {.path = "/UI/CANVAS/GAME_UI/WEATHER_TEXT", .kind = Text},
    {.path = "/UI/CANVAS/GAME_UI/TEMPER_TEXT", .kind = Text},
});

// Wheel sprays on the truck, in WATER_WHEEL order: the truck's four wheels,
// then the long body's, the tanker's and the low-loader's two.
struct Spray {
  std::string_view name;
  engine::Vec3 at;  // local to the truck
};
// The length comes from WEATHER_CONTROL: one entry too many fails to compile, but one too few
// compiles and leaves a last Spray with an empty name. The position in this table becomes the
// index in WATER_WHEEL, so entries 4 and 5 must stay the long body's pair.
constexpr std::array<Spray, W::kSprayCount> kSprays{{
    {"WATER_WHEEL_0", {-1.0f, 0.2f, 2.1f}},
    {"WATER_WHEEL_1", {1.0f, 0.2f, 2.1f}},
    {"WATER_WHEEL_2", {-1.0f, 0.2f, -1.9f}},
    {"WATER_WHEEL_3", {1.0f, 0.2f, -1.9f}},
    {"WATER_WHEEL_4", {-1.1f, 0.2f, -5.2f}},
    {"WATER_WHEEL_5", {1.1f, 0.2f, -5.2f}},
    {"WATER_WHEEL_6", {-1.1f, 0.2f, -4.6f}},
    {"WATER_WHEEL_7", {1.1f, 0.2f, -4.6f}},
    {"WATER_WHEEL_8", {-1.2f, 0.2f, -6.8f}},
    {"WATER_WHEEL_9", {1.2f, 0.2f, -6.8f}},
}};

struct Particles {
  std::string_view path;
  float rate;
  int max_particles;
};
// The cap, not the rate, holds the rain back at the start: RAIN_FX has a rate of 800 but room for
// 0 particles, so nothing shows until max_particles is raised.
constexpr auto kParticles = std::to_array<Particles>({
    {"/WEATHER/RAIN_FX", 800, 0},  // rain starts at intensity 0
    {"/WEATHER/SNOW_FX", 300, 600},
    {"/WEATHER/SNOW_FX2", 900, 1500},
});

struct Sound {
  std::string_view path;
  // A pointer to member, so the table can be constexpr while the clip itself is read from
  // weather_assets() when the scene is built.
  WeatherClip WeatherAssets::*clip;
  float volume;
};
// RAIN_FX also appears in kParticles, so that one object carries both a particle system and a
// sound. Its volume starts at 0, while its child RAIN_ROOF starts at 1.
constexpr auto kSounds = std::to_array<Sound>({
    {"/WEATHER/RAIN_FX", &WeatherAssets::rain, 0},
    {"/WEATHER/RAIN_FX/RAIN_ROOF", &WeatherAssets::rain_outside, 1},
    {"/WEATHER/DAY_AMBIENT", &WeatherAssets::day_ambience, 1},
    {"/WEATHER/NIGHT_AMBIENT", &WeatherAssets::night_forest, 0.3f},
});

// "/SKY" and "/KOVR_MAIN" have no entry of their own in kWeatherNodes; every other path here does.
constexpr auto kReferences = std::to_array<NodeReference<W>>({
    {&W::SKY, "/SKY"},
    {&W::RAIN_FX, "/WEATHER/RAIN_FX"},
    {&W::SNOW_FX, "/WEATHER/SNOW_FX"},
    {&W::SNOW_FX2, "/WEATHER/SNOW_FX2"},
    {&W::THUNDER, "/WEATHER/THUNDER"},
    {&W::THUNDER_BOLT, "/WEATHER/THUNDER_BOLT"},
    {&W::AIR_BALLONS, "/WEATHER/AIR_BALLONS"},
    {&W::SUN_LIGHT, "/SKY/SUN_LIGHT"},
    {&W::DAY_AMBIENT, "/WEATHER/DAY_AMBIENT"},
    {&W::NIGHT_AMBIENT, "/WEATHER/NIGHT_AMBIENT"},
    {&W::NIGHT_AMBIENT_, "/WEATHER/NIGHT_AMBIENT_"},
    {&W::MIRROR, "/KOVR_MAIN/CAB/MIRROR"},
    {&W::IMAGE_UI, "/UI/CANVAS/GAME_UI/WEATHER_IMG"},
    {&W::WEATHER_TEXT, "/UI/CANVAS/GAME_UI/WEATHER_TEXT"},
    {&W::TEMPER_TEXT, "/UI/CANVAS/GAME_UI/TEMPER_TEXT"},
    {&W::RAIN_GLS1, "/KOVR_MAIN/CAB/RAIN_GLS1"},
    {&W::RAIN_GLS2, "/KOVR_MAIN/CAB/RAIN_GLS2"},
    {&W::PLAYER, "/KOVR_MAIN"},
});

struct ClipField {
  engine::AudioClipHandle W::*field;
  WeatherClip WeatherAssets::*clip;
};
// These are the clips handed to the component itself. night_forest and rain_outside are also the
// starting clips of NIGHT_AMBIENT and RAIN_ROOF in kSounds.
constexpr auto kClips = std::to_array<ClipField>({
    {&W::THUDNER_SND, &WeatherAssets::thunder},
    {&W::NIGHT_FOREST, &WeatherAssets::night_forest},
    {&W::NIGHT_FOREST_SNOW, &WeatherAssets::night_forest_snow},
    {&W::RAIN_INSIDE, &WeatherAssets::rain_inside},
    {&W::RAIN_OUTSIDE, &WeatherAssets::rain_outside},
});

struct NameField {
  std::string W::*field;
  // Must not be null once the assets are filled in, because it is assigned to a std::string.
  const char* WeatherAssets::*name;
};
constexpr auto kNames = std::to_array<NameField>({
    {&W::LENS, &WeatherAssets::flare_clear},
    {&W::LENS_, &WeatherAssets::flare_rain},
    {&W::CLEAR_IMG, &WeatherAssets::clear_img},
    {&W::CLOUD_IMG, &WeatherAssets::cloud_img},
    {&W::RAIN_IMG, &WeatherAssets::rain_img},
    {&W::SNOW_IMG, &WeatherAssets::snow_img},
    {&W::SUMMER_STEKLO, &WeatherAssets::summer_steklo},
    {&W::SNOW_STEKLO, &WeatherAssets::snow_steklo},
    {&W::NORM_WHEEL, &WeatherAssets::norm_wheel},
    {&W::SNOW_WHEEL, &WeatherAssets::snow_wheel},
    {&W::NORM_KUZOV, &WeatherAssets::norm_kuzov},
    {&W::SNOW_KUZOV, &WeatherAssets::snow_kuzov},
    {&W::NORM_PRICEP, &WeatherAssets::norm_pricep},
    {&W::SNOW_PRICEP, &WeatherAssets::snow_pricep},
});

struct MaterialField {
  std::shared_ptr<engine::Material> W::*field;
  std::string_view asset;
};
constexpr auto kMaterials = std::to_array<MaterialField>({
    {&W::STEKLO_NORM, "STEKLO_NORM"},
    {&W::DIRT_MAT_WHEEL, "DIRT_MAT_WHEEL"},
    {&W::DIRT_MAT_KOVR, "DIRT_MAT_KOVR"},
    {&W::DIRT_MAT_KUZOV, "DIRT_MAT_KUZOV"},
});

engine::AudioClipHandle clip_of(const WeatherClip& c) { return engine::audio_clip(c.name, c.length); }

void build_effects() {
  // The nodes come first because the loops below look them up by path, and a path that finds
  // nothing is skipped without a message.
  build_nodes(kWeatherNodes);
  const WeatherAssets& assets = weather_assets();
  for (const Particles& p : kParticles)
    if (engine::GameObject* o = object_at(p.path)) {
      auto& ps = o->add_component<engine::ParticleSystem>();
      ps.play_on_enable = true;
      ps.rate_over_time = p.rate;
      ps.max_particles = p.max_particles;
    }
  for (const Sound& s : kSounds)
    if (engine::GameObject* o = object_at(s.path)) {
      auto& src = o->add_component<engine::AudioSource>();
      // The member access binds tighter than .*, so this reads assets.*(s.clip): s.clip picks
      // which clip of the assets to use.
      src.clip = clip_of(assets.*s.clip);
      src.loop = true;
      src.play_on_enable = true;
      src.volume = s.volume;
    }
  // The node table only says that this is a Light. The directional type is set here, so the sun's
  // rotation matters and its position does not.
  if (auto* light = component_at<engine::Light>("/SKY/SUN_LIGHT")) light->type = engine::LightType::Directional;
  // Without a truck no sprays are made. They are created here rather than in kWeatherNodes because
  // each needs its own position.
  if (engine::GameObject* truck = object_at("/KOVR_MAIN"))
    for (const Spray& s : kSprays) {
      engine::GameObject& o = engine::create_object(std::string(s.name), truck);
      // Local, so the spray keeps its place by the wheel as the truck moves and turns.
      o.transform().set_local_position(s.at);
      o.add_component<engine::ParticleSystem>().play_on_enable = true;
      // The particle system is set to play on enable, so activating the object is enough to start
      // the spray.
      o.set_active(false);
    }
}

// Must run after build_effects: the references, sprays and rain source looked up here are created
// there. If the component cannot be added, the effects stay in the scene but nothing is wired to
// them.
void add_weather_control() {
  W* added = add_component_at<W>("/GAME_MANAGMENT");
  if (!added) return;
  W& w = *added;
  wire_references<W>(w, kReferences);
  // Pushed in table order, so WATER_WHEEL[4] refers to "/KOVR_MAIN/WATER_WHEEL_4". The path is
  // built from the same name that build_effects gave the object.
  for (const Spray& s : kSprays) w.WATER_WHEEL.push_back(node("/KOVR_MAIN/" + std::string(s.name)));
  // Refers to the AudioSource component rather than the object; build_effects adds it through the
  // kSounds entry for RAIN_ROOF.
  w.RAIN_ = component_ref<engine::AudioSource>("/WEATHER/RAIN_FX/RAIN_ROOF");
  const WeatherAssets& assets = weather_assets();
  for (const ClipField& c : kClips) w.*c.field = clip_of(assets.*c.clip);
  for (const NameField& n : kNames) w.*n.field = assets.*n.name;
  for (const MaterialField& m : kMaterials) w.*m.field = engine::material_asset(m.asset);
}

const bool carrer_weather_scene = [] {
  // Both steps share one contributor, which fixes their order whatever else is registered at
  // kServices.
  engine::add_scene_contributor("CARRER", scene_order::kServices, [] {
    build_effects();
    add_weather_control();
  });
  return true;
}();

}  // namespace
}  // namespace kovr
