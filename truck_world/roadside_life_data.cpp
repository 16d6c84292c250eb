// Scene data of the life beside the roads: pedestrian spawn points and their group templates, town
// citizens, animal groups and walkers, on both maps.
#include <array>
#include <string>
#include <vector>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "truck_world/animals.h"
#include "truck_world/pedestrians.h"
#include "truck_world/roadside.h"

namespace kovr {
namespace {

// Populates the roadsides of both maps from tables of road spots. Contributors registered at
// start-up call build_life, which finds the map's terrain, creates one root object and hangs
// pedestrian triggers, citizens, animals and, on the summer map, geese under it. Positions come
// from verge_point, with heights read from the terrain, and a spot whose road is not found is left
// out. wire_life then finds that root by its path and passes in the night ambience and the camera,
// so it has to run after the build.
constexpr float kVerge = kRoadWidth * 0.5f + 1.5f;  // a figure's spot beside the paving
constexpr float kGroupAhead = 60.0f;                // where a group stands past its spawn point

// A stretch of road given as a place, the place it leads to, and metres from the first.
struct RoadSpot {
  // Both names must be the two ends of one road in the road table, in either order. Their order
  // decides where along is measured from and which side counts as right.
  const char* place;
  const char* to;
  float along;
};

struct MapLife {
  // wire_life is given this same name with a slash in front, so renaming the root here means
  // changing the path in the contributor too.
  const char* scene_root;
  // Path of the object that carries the terrain collider; without that collider build_life creates
  // nothing for the map.
  const char* ground;
  std::vector<RoadSpot> pedestrians;
  std::vector<RoadSpot> citizens;
};

const MapLife kSummerLife{
    "ROADSIDE_LIFE",
    "/Terrain",
    {{"OZERSK", "SOUTH_CITY", 60}, {"OZERSK", "EAST_SAWMILL", 80}, {"NIZHNEGORSKOYE", "STONE", 50},
     {"SOUTH_CITY", "QUARRY", 70}},
    {{"OZERSK", "HOME", 40}, {"NIZHNEGORSKOYE", "EAST_SAWMILL", 35}, {"SOUTH_CITY", "OZERSK", 45}},
};

const MapLife kSnowLife{
    "SNOW_ROADSIDE_LIFE",
    "/SNOW_GROUND",
    {{"NOYABRSK", "FACTORY", 60}, {"NOYABRSK", "NORTHERN_VILLAGE", 70}},
    {{"NOYABRSK", "SNOW_SEA_PORT", 40}},
};

// Roadside animals: a kind, where its group grazes and how far it is seen.
struct AnimalKind {
  // Also the first part of the animals' object names and of their hit sound: COW gives COW_1 and
  // COW_hit.
  const char* name;
  engine::Vec3 size;
  float speed;
  // Second idle clip, listed after the common "idle" one, so the model needs an animation of this
  // name.
  const char* idle2;
};
constexpr AnimalKind kCow{"COW", {1.2f, 1.6f, 2.4f}, 1.5f, "eat"};
constexpr AnimalKind kSheep{"SHEEP", {0.8f, 1.0f, 1.3f}, 2.0f, "eat"};
constexpr AnimalKind kDeer{"DEER", {0.9f, 1.6f, 1.8f}, 2.5f, "look"};
constexpr AnimalKind kReindeer{"REINDEER", {1.0f, 1.7f, 2.0f}, 2.0f, "look"};

struct AnimalGroup {
  // Points at one of the constants above, which live as long as the program, so the table owns
  // nothing.
  const AnimalKind* kind;
  RoadSpot spot;
  float aside;    // right of the road, metres
  int count;
  bool far_seen;  // a wild herd, seen from afar
  bool elk;       // with a standing elk that has its own death handler
};

// A negative aside puts the group on the left of the road as seen from the first place: the cows
// at -16 stand 16 m left of the way from POLYANA to ZARECHNOYE.
const AnimalGroup kSummerAnimals[] = {
    {&kCow, {"STONE", "POLYANA", 90}, 16, 3, false, false},
    {&kCow, {"POLYANA", "ZARECHNOYE", 60}, -16, 2, false, false},
    {&kSheep, {"NIZHNEGORSKOYE", "SOUTH_SAWMILL", 150}, 15, 4, false, false},
    {&kSheep, {"HOME", "MILITARY_BASE", 220}, -18, 3, false, false},
    {&kDeer, {"FOREST_GROVE", "BEAR_MOUNTAIN", 200}, 25, 3, true, true},
    {&kDeer, {"STONE", "FOREST_GROVE", 250}, -30, 2, true, false},
};
const AnimalGroup kSnowAnimals[] = {
    {&kReindeer, {"NORTHERN_VILLAGE", "SEASIDE_VILLAGE", 300}, 20, 4, true, true},
    {&kReindeer, {"FACTORY", "WEATHER_STATION", 250}, -22, 3, true, false},
};

// Walkers on character controllers, switched on when seen close.
const RoadSpot kSummerWalkers[] = {{"OZERSK", "HOME", 120}, {"POLYANA", "STONE", 70}};

// The height is sampled at the exact x and z, so each figure of a group gets its own ground height
// on a slope.
engine::Vec3 on_ground(const engine::TerrainCollider& ground, float x, float z, float up = 0) {
  return {x, ground.height_at(x, z) + up, z};
}

engine::Quat yaw(float degrees) { return engine::Quat::euler(0, degrees, 0); }

// ---- pedestrian groups ----

engine::GameObject& person(const char* name, engine::GameObject& group, float x) {
  engine::GameObject& o = engine::create_object(name, &group);
  o.transform().set_local_position({x, 0, 0});
  auto& anim = o.add_component<engine::Animation>();
  anim.default_clip = "walk";
  // The clip is named but the component starts disabled, so building a person does not set the
  // walk going.
  anim.set_enabled(false);
  // The box is 1.8 m high and centred at 0.9, which puts its bottom at the person's origin, on the
  // ground.
  auto& box = o.add_component<engine::BoxCollider>(engine::Vec3{0.6f, 1.8f, 0.6f}, engine::Vec3{0, 0.9f, 0});
  box.set_trigger(true);
  auto& p = o.add_component<PED_DIE>();
  p.collider = box.ref_as<engine::BoxCollider>();
  p.DIE_SND = engine::audio_clip("pedestrian_hit", 0.8f);
  return o;
}

// Two or three people abreast, along the road.
engine::GameObject& build_group(const std::string& name, int people, bool left_walk, engine::GameObject* parent) {
  engine::GameObject& g = engine::create_object(name, parent);
  g.set_tag("PEDESTRIAN");
  engine::GameObject& ray = engine::create_object("RAY_POS", &g);
  // Child of the group, 1.5 m above its origin, so it moves and turns with the group.
  ray.transform().set_local_position({0, 1.5f, 0});
  auto& c = g.add_component<PED_CONTROL>();
  c.RAY_POS = ray.ref();
  c.LEFT_WALK = left_walk;
  // Offsets are centred on the group's origin, 1.2 m apart: three people stand at -1.2, 0 and 1.2,
  // two at -0.6 and 0.6.
  for (int i = 0; i < people; ++i)
    c.MANS.push_back(person(("MAN_" + std::to_string(i + 1)).c_str(), g, (static_cast<float>(i) - (people - 1) * 0.5f) * 1.2f).ref());
  return g;
}

void build_pedestrians(const MapLife& m, engine::GameObject& root, const engine::TerrainCollider& ground, const char* prefix) {
  int n = 0;
  for (const RoadSpot& s : m.pedestrians) {
    VergePoint at, right, left;
    // The trigger lies on the road's middle at the spot, and the two groups 60 m further on, one
    // on each verge. All three points are worked out before anything is created, so a failed spot
    // leaves no half-built object and uses up no number.
    if (!verge_point(s.place, s.to, s.along, 0, at) || !verge_point(s.place, s.to, s.along + kGroupAhead, kVerge, right) ||
        !verge_point(s.place, s.to, s.along + kGroupAhead, -kVerge, left))
      continue;
    // The prefix keeps the template names of the two maps apart: PEDESTRIANS_1_A in summer,
    // SNOW_PEDESTRIANS_1_A on the snow map.
    const std::string base = std::string(prefix) + std::to_string(++n);
    // One group faces away from the road and walks back across it; the other faces the road and walks into it.
    const std::string a = base + "_A", b = base + "_B";
    // Only a recipe is registered here; no people are created yet. The name is captured by value
    // because the recipe outlives this loop pass, and a reference to the local string would
    // dangle.
    engine::register_template(a, [a](engine::GameObject* parent) -> engine::GameObject& { return build_group(a, 3, false, parent); });
    engine::register_template(b, [b](engine::GameObject* parent) -> engine::GameObject& { return build_group(b, 2, true, parent); });
    engine::GameObject& o = engine::create_object("PEDESTRIAN_PREFAB_" + std::to_string(n), &root);
    o.transform().set_position_and_rotation(on_ground(ground, at.x, at.z), yaw(at.heading));
    // As wide as the road, 6 m high and 4 m deep along it. The centre at height 3 rests the box on
    // the ground, and the object's yaw turns its width across the road.
    o.add_component<engine::BoxCollider>(engine::Vec3{kRoadWidth, 6, 4}, engine::Vec3{0, 3, 0}).set_trigger(true);
    auto& p = o.add_component<PEDESTRIAN_PREFAB>();
    // Headings grow from +z towards +x, so adding 90 turns to the right of the travel direction.
    // On the right verge that is away from the road, on the left verge towards it.
    p.PREFAB.push_back({a, on_ground(ground, right.x, right.z), yaw(right.heading + 90)});
    p.PREFAB.push_back({b, on_ground(ground, left.x, left.z), yaw(left.heading + 90)});
  }
}

void build_citizens(const MapLife& m, engine::GameObject& root, const engine::TerrainCollider& ground) {
  int n = 0;
  for (const RoadSpot& s : m.citizens) {
    engine::GameObject& holder = engine::create_object(std::string("CITIZENS_") + s.place, &root);
    engine::GameObject& obj = engine::create_object("OBJ", &holder);
    // The citizens hang under this inactive child, while the control sits on the holder, which
    // stays active and can still run.
    obj.set_active(false);
    // Four figures 7 m apart on alternating sides: a spot at 40 gives 40 and 54 on the right, 47
    // and 61 on the left. Each is turned 90 degrees further than the one before, so they do not
    // all face the same way.
    for (int i = 0; i < 4; ++i) {
      VergePoint v;
      if (!verge_point(s.place, s.to, s.along + static_cast<float>(i) * 7, (i % 2 ? -1.0f : 1.0f) * (kVerge + 2), v)) continue;
      // The counter runs on across the holders, so citizen names do not repeat within a map.
      engine::GameObject& c = engine::create_object("CITIZEN_" + std::to_string(++n), &obj);
      c.transform().set_position_and_rotation(on_ground(ground, v.x, v.z), yaw(v.heading + 90.0f * static_cast<float>(i)));
      c.add_component<engine::Animation>().default_clip = "idle";
    }
    holder.add_component<CITIZEN_CONTROL>().OBJ = obj.ref();
  }
}

// ---- animals ----

engine::GameObject& wanderer(const AnimalKind& k, const std::string& name, engine::GameObject& parent, const engine::Vec3& at) {
  engine::GameObject& a = engine::create_object(name, &parent);
  a.transform().set_position(at);
  a.add_component<engine::Animation>().default_clip = "idle";
  // Raising the centre by half the height puts the bottom of the box at the animal's origin,
  // whatever the size of its kind.
  a.add_component<engine::BoxCollider>(k.size, engine::Vec3{0, k.size.y * 0.5f, 0}).set_trigger(true);
  auto& w = a.add_component<WanderBehavior>();
  w.speed = k.speed;
  w.wanderWalkAnimation = "walk";
  w.wanderIdleAnimationList = {"idle", k.idle2};
  w.DEATH_ANIM = "death";
  w.SND = engine::audio_clip(std::string(k.name) + "_hit", 1.0f);
  return a;
}

// Unlike the wanderers it gets no WanderBehavior, so it stays on its spot, and its death goes
// through ANIMAL_DEATH_TRIGGER, which is handed the elk's own box.
engine::GameObject& elk(const std::string& name, engine::GameObject& parent, const engine::Vec3& at) {
  engine::GameObject& e = engine::create_object(name, &parent);
  e.transform().set_position(at);
  e.add_component<engine::Animation>().default_clip = "idle";
  auto& call = e.add_component<engine::AudioSource>();
  call.clip = engine::audio_clip("elk_call", 3.0f);
  // Loops and starts whenever the source is enabled, so no other code has to set the call going.
  call.loop = true;
  call.spatial_blend = 1;
  call.play_on_enable = true;
  auto& box = e.add_component<engine::BoxCollider>(engine::Vec3{1.2f, 2.2f, 2.6f}, engine::Vec3{0, 1.1f, 0});
  box.set_trigger(true);
  auto& d = e.add_component<ANIMAL_DEATH_TRIGGER>();
  d.DEATH_ANIM = "death";
  d.SND = engine::audio_clip("ELK_hit", 1.0f);
  d.cld = box.ref_as<engine::BoxCollider>();
  return e;
}

void build_animals(std::span<const AnimalGroup> groups, engine::GameObject& root, const engine::TerrainCollider& ground) {
  int n = 0;
  for (const AnimalGroup& g : groups) {
    VergePoint v;
    // Skipped before the counter moves on, so holder numbers have no gaps.
    if (!verge_point(g.spot.place, g.spot.to, g.spot.along, g.aside, v)) continue;
    engine::GameObject& holder = engine::create_object("ANIMALS_" + std::to_string(++n), &root);
    holder.transform().set_position(on_ground(ground, v.x, v.z));
    engine::GameObject& obj = engine::create_object("OBJ", &holder);
    obj.transform().set_position(holder.transform().position());
    for (int i = 0; i < g.count; ++i) {
      // Rows of two, 5 m apart: animals 0 to 3 stand at (-2.5, -2.5), (2.5, -2.5), (-2.5, 2.5) and
      // (2.5, 2.5). A fifth would start a new row at z 7.5.
      const float dx = static_cast<float>(i % 2) * 5 - 2.5f, dz = static_cast<float>(i / 2) * 5 - 2.5f;
      wanderer(*g.kind, std::string(g.kind->name) + "_" + std::to_string(i + 1), obj, on_ground(ground, v.x + dx, v.z + dz));
    }
    // The offset (10, 6) is clear of the grid above, which reaches 2.5 m from the centre for
    // groups of up to four.
    if (g.elk) elk("ELK", obj, on_ground(ground, v.x + 10, v.z + 6));
    // Both controls take the same OBJ, so the flag changes only which of them governs the group.
    if (g.far_seen)
      holder.add_component<ANIMAL_CONTROL5>().OBJ = obj.ref();
    else
      holder.add_component<ANIMAL_CONTROL4>().OBJ = obj.ref();
  }
}

void build_walkers(engine::GameObject& root, const engine::TerrainCollider& ground) {
  int n = 0;
  for (const RoadSpot& s : kSummerWalkers) {
    VergePoint v;
    if (!verge_point(s.place, s.to, s.along, 20, v)) continue;
    engine::GameObject& goose = engine::create_object("GOOSE_" + std::to_string(++n), &root);
    goose.transform().set_position(on_ground(ground, v.x, v.z, 0.5f));
    auto& cc = goose.add_component<engine::CharacterController>();
    cc.radius = 0.3f;
    cc.height = 0.8f;
    goose.add_component<engine::Renderer>().set_shared_material(engine::material_asset("goose"));
    // Off until the bird is seen close by.
    auto& walk = goose.add_component<Wander1>();
    // dist_cow gets a reference to this disabled walk; its camera is still unset here and comes
    // from wire_life.
    walk.set_enabled(false);
    goose.add_component<dist_cow>().PCScript2 = walk.ref_as<Wander1>();
  }
}

void build_life(const MapLife& m, std::span<const AnimalGroup> animals, bool walkers, const char* prefix) {
  // The terrain must already exist when this contributor runs, since every height below is read
  // from it.
  const auto* ground = component_at<engine::TerrainCollider>(m.ground);
  if (!ground) return;
  engine::GameObject& root = engine::create_object(m.scene_root);
  build_pedestrians(m, root, *ground, prefix);
  build_citizens(m, root, *ground);
  build_animals(animals, root, *ground);
  if (walkers) build_walkers(root, *ground);
}

// The spawn points' night ambience and the walkers' camera live in the driving scene.
// The snow island is also built on its own, without the driving scene: there they stay unset.
void wire_life(const char* root_path, bool driving_scene) {
  engine::GameObject* root = object_at(root_path);
  // No root means that build_life found no terrain, so there is nothing to wire.
  if (!root) return;
  const auto find = [driving_scene](const char* path) {
    engine::GameObject* o = driving_scene ? object_at(path) : engine::find_any(path);
    return o ? o->ref() : engine::Ref<engine::GameObject>();
  };
  const engine::Ref<engine::GameObject> night = find("/WEATHER/NIGHT_AMBIENT_");
  const engine::Ref<engine::GameObject> camera = find("/Main Camera");
  for (auto* p : root->get_components_in_children<PEDESTRIAN_PREFAB>(true)) p->NIGHT_AMBIENT_ = night;
  for (auto* d : root->get_components_in_children<dist_cow>(true)) d->camera = camera;
}

// The bool exists only so that the registration runs during static initialisation. The driving
// scene wires in a separate slot, while the snow scene wires straight after building, inside the
// same contributor.
const bool roadside_life_scene = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices + 7, [] { build_life(kSummerLife, kSummerAnimals, true, "PEDESTRIANS_"); });
  engine::add_scene_contributor("CARRER", scene_order::kWiring, [] { wire_life("/ROADSIDE_LIFE", true); });
  engine::add_scene_contributor("SNOW_ISLAND", scene_order::kServices + 7, [] {
    build_life(kSnowLife, kSnowAnimals, false, "SNOW_PEDESTRIANS_");
    wire_life("/SNOW_ROADSIDE_LIFE", false);
  });
  return true;
}();

}  // namespace
}  // namespace kovr
