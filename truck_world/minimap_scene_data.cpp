// Scene data of the minimap in "CARRER": the map layer, its camera, the truck marker, the 66 route overlays, the job's arrows and the place markers.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/minimap_managment.h"
#include "truck_world/minimap_routes.h"
#include "truck_world/strelka.h"

namespace kovr {
namespace {

using enum NodeKind;
using Obj = engine::Ref<engine::GameObject>;

// Builds the whole minimap in one step: the nodes first, then the map layer, camera, overlays,
// place markers and arrows that hang on them. Two MINIMAP_MANAGMENT components share the work. The
// one on the root keeps the map's visibility up to date, and the one on "STRELKA_" owns the route
// overlays and picks one whenever it is enabled. CargoArrowSwitch receives that object together
// with the two arrows on the truck.
constexpr std::string_view kRoutes = "/MINIMAP/ROUTES";
constexpr std::string_view kTargets = "/MAP_TARGETS";

// Parents stand before their children. The nodes under "/KOVR_MAIN" travel with the truck, while
// those under "/MINIMAP" do not.
constexpr auto kMinimapNodes = std::to_array<SceneNode>({
    {.path = "/MINIMAP"},
    {.path = "/MINIMAP/HIDE", .kind = Image, .text = "minimap_frame"},
    {.path = "/MINIMAP/MINIMAP_2D"},
    {.path = "/MINIMAP/MINIMAP_CAMERA"},
    {.path = kRoutes},
    {.path = "/MINIMAP/ROUTES_1"},
    {.path = "/MINIMAP/ROUTES_1/ROUTE_0", .active = false},
    {.path = "/MINIMAP/STRELKA_", .active = false},
    {.path = "/MINIMAP/HEADING_LOG", .active = false},
    {.path = "/KOVR_MAIN/MINIMAP_PLAYER"},
    {.path = "/KOVR_MAIN/MINIMAP_PLAYER/STRELKA_2", .active = false},
    {.path = "/KOVR_MAIN/MINIMAP_PLAYER/STRELKA_2/ARROW", .kind = Image, .text = "minimap_arrow"},
    {.path = "/KOVR_MAIN/STRELKA", .active = false},
    {.path = "/KOVR_MAIN/STRELKA/ARROW"},
    {.path = kTargets},
});

// The map layer lies flat under the whole summer ground.
constexpr engine::Vec3 kMapLayerAt{1600, -100, 1300};
constexpr float kStrelkaLift = 4.5f;  // the arrow floats above the cab

// The height is left out because it is read from the terrain when the object is placed.
struct Target {
  std::string_view name;
  float x, z;
};
// Where each job's place stands on the summer ground; CARGO_BASE is where
// both arrows point.
constexpr auto kTargetsAt = std::to_array<Target>({
    {"CARGO_BASE", 1700, 1600},      {"OZERSK", 1760, 1480},        {"NIZHNEGORSKOYE", 2800, 1625},
    {"SOUTH_CITY", 1500, 400},       {"NORTH_OILFIELD", 1800, 2450}, {"SEA_PORT", 250, 1300},
    {"BEAR_MOUNTAIN", 3000, 2300},   {"MILITARY_BASE", 600, 2200},   {"FOREST_GROVE", 900, 700},
    {"QUARRY", 2800, 975},           {"STONE", 2300, 300},           {"SOUTH_SAWMILL", 1100, 150},
    {"EAST_SAWMILL", 3100, 1500},
});
// Must spell kTargets and the CARGO_BASE row's name exactly, since the arrows find their target by
// this path.
constexpr std::string_view kArrowTarget = "/MAP_TARGETS/CARGO_BASE";

// The job's arrow objects, which the job switch shows and hides.
constexpr auto kArrows = std::to_array<std::string_view>({
    "/MINIMAP/STRELKA_", "/KOVR_MAIN/STRELKA", "/KOVR_MAIN/MINIMAP_PLAYER/STRELKA_2"});

// World height of the summer ground at a point. The terrain is sampled relative to its own corner,
// so the origin is subtracted first, and the base height is added to the result.
float ground_at(float x, float z) {
  const TerrainLayout& L = kCarrerTerrain;
  return L.base_y + carrer_terrain_data().height_at_local(x - L.origin_x, z - L.origin_z);
}

// Pads to two digits: 7 gives "ROUTE_07" and 65 gives "ROUTE_65". The buffer has ample room for
// that range.
std::string route_name(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "ROUTE_%02d", i);
  return buf;
}

// Serves both copies, which therefore switch the same four objects on the same condition and
// cannot disagree. WAYPOINTS_ is left for the caller.
void wire_minimap(MINIMAP_MANAGMENT& m) {
  m.HIDE = node("/MINIMAP/HIDE");
  m.MINIMAP_2D = node("/MINIMAP/MINIMAP_2D");
  m.MINIMAP_PLAYER = node("/KOVR_MAIN/MINIMAP_PLAYER");
  m.MINIMAP_CAMERA = node("/MINIMAP/MINIMAP_CAMERA");
}

// Both arrows share one target and the single node under "ROUTES_1"; only the object each shows
// while driving differs. A path with no object is skipped.
void wire_arrow(const char* path, const char* shown_while_driving) {
  auto* arrow = add_component_at<LOOK_STRELKA>(path);
  if (!arrow) return;
  arrow->HIDE_ = node(shown_while_driving);
  arrow->BASE = node(kArrowTarget);
  arrow->WAYPOINTS_1 = {node("/MINIMAP/ROUTES_1/ROUTE_0")};
}

// Nothing is built without the truck, because the player marker and both arrows are its children.
// The truck must therefore exist before this step runs.
void build_minimap() {
  if (!object_at("/KOVR_MAIN")) return;
  build_nodes(kMinimapNodes);

  if (engine::GameObject* layer = object_at("/MINIMAP/MINIMAP_2D")) {
    layer->transform().set_position(kMapLayerAt);
    layer->add_component<engine::Renderer>().set_shared_material(engine::material_asset("MINIMAP_SUMMER"));
  }
  if (engine::GameObject* camera = object_at("/MINIMAP/MINIMAP_CAMERA")) {
    camera->add_component<engine::Camera>().depth = 1;
    camera->add_component<MinimapCameraFollow>();
  }
  add_component_at<KOVR_ROT>("/KOVR_MAIN/MINIMAP_PLAYER");
  if (engine::GameObject* arrow = object_at("/KOVR_MAIN/STRELKA")) arrow->transform().set_local_position({0, kStrelkaLift, 0});

  // Filled in counting order, so that position i holds the overlay route_overlay calls i.
  std::vector<Obj> overlays;
  for (int i = 0; i < kRouteOverlayCount; ++i) {
    engine::GameObject& o = engine::create_object(route_name(i), object_at(kRoutes));
    o.add_component<engine::Renderer>().set_shared_material(engine::material_asset("MINIMAP_ROUTE"));
    // Starts dark; the job copy's on_enable lights the one that fits.
    o.set_active(false);
    overlays.push_back(o.ref());
  }

  for (const Target& t : kTargetsAt) {
    engine::GameObject& o = engine::create_object(std::string(t.name), object_at(kTargets));
    o.transform().set_position({t.x, ground_at(t.x, t.z), t.z});
    engine::GameObject& marker = engine::create_object("MARKER", &o);
    marker.add_component<engine::SpriteRenderer>().sprite = "minimap_marker";
    marker.add_component<WAYPOINT_>();
  }

  // Always on: the minimap follows the time scale with or without a job.
  if (engine::GameObject* root = object_at("/MINIMAP")) {
    // This copy gets no overlays, so its own on_enable finds an empty list and lights nothing.
    wire_minimap(root->add_component<MINIMAP_MANAGMENT>());
    auto& arrows = root->add_component<CargoArrowSwitch>();
    for (std::string_view a : kArrows) arrows.ARROWS.push_back(node(a));
  }

  // The job's own copy lights its route each time the job's arrows show.
  if (auto* job_minimap = add_component_at<MINIMAP_MANAGMENT>("/MINIMAP/STRELKA_")) {
    // The node is built inactive, so its references and overlays are in place before it is first
    // enabled.
    wire_minimap(*job_minimap);
    // The list is moved, so the local one must not be used after this.
    job_minimap->WAYPOINTS_ = std::move(overlays);
  }

  // Comes after the loop over kTargetsAt, which creates the CARGO_BASE object that both arrows
  // look up.
  wire_arrow("/KOVR_MAIN/STRELKA", "/KOVR_MAIN/STRELKA/ARROW");
  wire_arrow("/KOVR_MAIN/MINIMAP_PLAYER/STRELKA_2", "/KOVR_MAIN/MINIMAP_PLAYER/STRELKA_2/ARROW");

  // KOVR receives the minimap's player marker here, not the truck's root as it does in
  // MAP_CHANGER.
  if (auto* heading = add_component_at<FOR_MAP_STRELKA>("/MINIMAP/HEADING_LOG"))
    heading->KOVR = node("/KOVR_MAIN/MINIMAP_PLAYER");
}

// One entry is enough, since build_minimap wires what it has just created.
const bool carrer_minimap_scene = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_minimap);
  return true;
}();

}  // namespace
}  // namespace kovr
