// Scene data of the traffic: the six routes and the spawn points of each map, and the car templates.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/vehicle.h"
#include "truck_world/ai_traffic.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

// Right-hand traffic: a car keeps this far right of the road's middle.
constexpr float kLane = 3.0f;
// A bend's lane point stays this close to the bend's middle, however sharp it is.
constexpr float kLaneBendLimit = 2 * kLane;
// Points along a straight lie no farther apart than this.
constexpr float kLanePointSpacing = 30.0f;
constexpr float kSpawnLift = 0.9f;  // the car's origin above the ground at its body's middle

// A route is a closed walk over the road table: its places in order, back to the first.
struct RouteDef {
  const char* name;
  std::vector<const char*> places;
};

struct SpawnDef {
  int route;          // index into the map's routes
  float along;        // 0..1 of the route's last piece, which leads into its first point
  const char* car;    // template
  bool offroad = false;
  float aside = 0;    // off-road: the template stands this far right of the lane, on the verge
};

struct MapTraffic {
  WorldMap map;
  const char* routes_root;
  const char* points_root;
  const char* ground;
  std::array<RouteDef, 6> routes;
  std::vector<SpawnDef> spawns;
};

// ---- the car templates ----

struct CarBuild {
  const char* name;
  WAYPOINTS_ route;
  bool tractor;
};

constexpr std::array<CarBuild, 8> kCars{{
    {"AI_CAR_1", WAYPOINTS_::FORWARD_1, false},
    {"AI_CAR_2", WAYPOINTS_::BACKWARD_2, false},
    {"AI_CAR_3", WAYPOINTS_::FORWARD_3, false},
    {"AI_CAR_4", WAYPOINTS_::FORWARD_4, false},
    {"AI_TRACTOR_4", WAYPOINTS_::BACKWARD_4, true},
    {"AI_CAR_5", WAYPOINTS_::FORWARD_5, false},
    {"AI_CAR_6", WAYPOINTS_::FORWARD_6, false},
    {"AI_TRACTOR_6", WAYPOINTS_::BACKWARD_6, true},
}};

constexpr std::array<engine::Color, 9> kPaints{{
    {0.75f, 0.1f, 0.1f, 1},   {0.1f, 0.2f, 0.6f, 1},   {0.9f, 0.9f, 0.88f, 1},
    {0.15f, 0.15f, 0.15f, 1}, {0.55f, 0.55f, 0.58f, 1}, {0.2f, 0.45f, 0.2f, 1},
    {0.85f, 0.7f, 0.2f, 1},   {0.4f, 0.25f, 0.15f, 1},  {0.35f, 0.6f, 0.75f, 1},
}};

struct Shape {
  engine::Vec3 body;  // box, across, up, along
  float body_up;      // its middle above the origin
  float track, wheelbase, wheel_radius, suspension, spring, damper;
};
constexpr Shape kCarShape{{1.8f, 1.1f, 4.2f}, 0.25f, 1.6f, 2.6f, 0.35f, 0.25f, 35000, 4500};
constexpr Shape kTractorShape{{2.3f, 1.9f, 5.6f}, 0.6f, 1.9f, 3.4f, 0.45f, 0.3f, 70000, 9000};

engine::GameObject& build_car(const CarBuild& b, engine::GameObject* parent) {
  const Shape& s = b.tractor ? kTractorShape : kCarShape;
  engine::GameObject& car = engine::create_object(b.name, parent);
  car.add_component<engine::Rigidbody>().set_angular_drag(0.5f);
  auto& audio = car.add_component<engine::AudioSource>();
  audio.clip = engine::audio_clip(b.tractor ? "tractor_engine" : "car_engine", 2.0f);
  audio.loop = true;
  audio.play_on_enable = true;

  engine::GameObject& body = engine::create_object("BODY", &car);
  body.transform().set_local_position({0, s.body_up, 0});
  body.add_component<engine::BoxCollider>(s.body);
  body.add_component<engine::Renderer>().set_shared_material(engine::material_asset("traffic_car"));
  auto& paint = body.add_component<RANDOM_COLOR>();
  engine::Color* slots[] = {&paint.Color1, &paint.Color2, &paint.Color3, &paint.Color4, &paint.Color5,
                            &paint.Color6, &paint.Color7, &paint.Color8, &paint.Color9};
  for (std::size_t i = 0; i < kPaints.size(); ++i) *slots[i] = kPaints[i];
  auto& hit = body.add_component<AI_COLLISION>();
  engine::GameObject& fire = engine::create_object("COLLISION_FIRE", &car);
  fire.set_active(false);
  hit.COLLISION_FIRE = fire.ref();

  engine::GameObject& brake = engine::create_object("BRAKE_LIGHT", &car);
  brake.transform().set_local_position({0, s.body_up, -s.body.z * 0.5f});
  brake.set_active(false);
  engine::GameObject& night = engine::create_object("NIGHT_LIGHT", &car);
  night.transform().set_local_position({0, s.body_up, s.body.z * 0.5f});
  night.add_component<engine::Light>();
  night.set_active(false);

  auto& life = car.add_component<AI_CAR_OFFON>();
  life.CAR_OBJ = car.ref();
  life.NIGHT_LIGHT = night.ref();
  life.BIP_SND = engine::audio_clip("car_beep", 0.4f);
  auto& driver = car.add_component<AI_Traffic_Car_PRO>();
  driver.WAYPOINTS = b.route;
  driver.TRACTOR = b.tractor;
  driver.BreakeLight = brake.ref();

  struct Wheel {
    const char* name;
    float side, along;
    engine::Ref<engine::WheelCollider> AI_Traffic_Car_PRO::*slot;
  };
  const Wheel wheels[] = {{"WHEEL_FL", -1, 1, &AI_Traffic_Car_PRO::F_L_Wheel},
                          {"WHEEL_FR", 1, 1, &AI_Traffic_Car_PRO::F_R_Wheel},
                          {"WHEEL_RL", -1, -1, &AI_Traffic_Car_PRO::B_L_Wheel},
                          {"WHEEL_RR", 1, -1, &AI_Traffic_Car_PRO::B_R_Wheel}};
  for (const Wheel& w : wheels) {
    const engine::Vec3 at{w.side * s.track * 0.5f, s.body_up - s.body.y * 0.5f, w.along * s.wheelbase * 0.5f};
    engine::GameObject& o = engine::create_object(w.name, &car);
    o.transform().set_local_position(at);
    auto& wc = o.add_component<engine::WheelCollider>();
    wc.radius = s.wheel_radius;
    wc.suspensionDistance = s.suspension;
    wc.suspensionSpring.spring = s.spring;
    wc.suspensionSpring.damper = s.damper;
    driver.*w.slot = wc.ref_as<engine::WheelCollider>();
    engine::GameObject& mesh = engine::create_object(std::string(w.name) + "_MODEL", &car);
    auto& align = mesh.add_component<WheelAlign>();
    align.CorrespondingCollider = wc.ref_as<engine::WheelCollider>();
    align.RotationValue_NEED = w.side < 0 ? 180.0f : 0.0f;
    align.speed_IN_CAR = driver.ref_as<AI_Traffic_Car_PRO>();
  }
  return car;
}

const bool car_templates = [] {
  for (const CarBuild& b : kCars)
    engine::register_template(b.name, [&b](engine::GameObject* parent) -> engine::GameObject& { return build_car(b, parent); });
  return true;
}();

// ---- routes and spawn points ----

const MapTraffic kSummer{
    WorldMap::Summer,
    "/CAR_WAYPOINT_SUMMER",
    "/CAR_TRAFFIC_SUMMER",
    "/Terrain",
    {{
        {"waypoints1", {"OZERSK", "OZERSK"}},
        {"waypoints2", {"HOME", "OZERSK", "EAST_SAWMILL", "NIZHNEGORSKOYE", "STONE", "HOME"}},
        {"waypoints3", {"HOME", "STONE", "NIZHNEGORSKOYE", "EAST_SAWMILL", "OZERSK", "HOME"}},
        {"waypoints4",
         {"OZERSK", "SOUTH_CITY", "QUARRY", "SEA_PORT", "NORTH_OILFIELD", "EAST_SAWMILL", "OZERSK"}},
        {"waypoints5",
         {"OZERSK", "EAST_SAWMILL", "NORTH_OILFIELD", "SEA_PORT", "QUARRY", "SOUTH_CITY", "OZERSK"}},
        {"waypoints6",
         {"HOME", "OZERSK", "SOUTH_CITY", "QUARRY", "SEA_PORT", "NORTH_OILFIELD", "EAST_SAWMILL",
          "NIZHNEGORSKOYE", "STONE", "HOME"}},
    }},
    {
        {0, 0.35f, "AI_CAR_1"},
        {0, 0.75f, "AI_CAR_1"},
        {1, 0.5f, "AI_CAR_2"},
        {2, 0.6f, "AI_CAR_3"},
        {3, 0.5f, "AI_CAR_4"},
        {3, 0.8f, "AI_TRACTOR_4"},
        {4, 0.6f, "AI_CAR_5"},
        {5, 0.4f, "AI_TRACTOR_6", true, 14},
        {5, 0.7f, "AI_CAR_6"},
    },
};

const MapTraffic kSnow{
    WorldMap::Snow,
    "/SNOW_WAYPOINTS",
    "/SNOW_TRAFFIC",
    "/SNOW_GROUND",
    {{
        {"waypoints1", {"NOYABRSK", "NOYABRSK"}},
        {"waypoints2", {"NOYABRSK", "NORTHERN_VILLAGE", "SEASIDE_VILLAGE", "SNOW_SEA_PORT", "NOYABRSK"}},
        {"waypoints3", {"NOYABRSK", "SNOW_SEA_PORT", "SEASIDE_VILLAGE", "NORTHERN_VILLAGE", "NOYABRSK"}},
        {"waypoints4", {"NOYABRSK", "FACTORY", "WEATHER_STATION", "RUSSIAN_OILFIELD", "SNOW_SEA_PORT", "NOYABRSK"}},
        {"waypoints5", {"NOYABRSK", "SNOW_SEA_PORT", "RUSSIAN_OILFIELD", "WEATHER_STATION", "FACTORY", "NOYABRSK"}},
        {"waypoints6",
         {"NOYABRSK", "NORTHERN_VILLAGE", "SEASIDE_VILLAGE", "SNOW_SEA_PORT", "RUSSIAN_OILFIELD",
          "WEATHER_STATION", "FACTORY", "NOYABRSK"}},
    }},
    {
        {0, 0.4f, "AI_CAR_1"},
        {0, 0.8f, "AI_CAR_1"},
        {1, 0.5f, "AI_CAR_2"},
        {2, 0.5f, "AI_CAR_3"},
        {3, 0.6f, "AI_TRACTOR_4"},
        {4, 0.5f, "AI_CAR_5"},
        {5, 0.5f, "AI_CAR_6", true, 14},
    },
};

// The road from `a` to `b` through its bends, `a` left out; a town block from a place back to itself.
// Yard roads are dead ends to a bay or a drop: no route uses them.
void append_road(WorldMap map, const char* a, const char* b, std::vector<RoadPoint>& out) {
  for (const Road& r : roads()) {
    const RoadPlace* from = road_place(r.from);
    if (r.yard || !from || from->map != map) continue;
    const std::string_view f = r.from, t = r.to;
    if (f == a && t == b) {
      for (const RoadPoint& p : r.bends) out.push_back(p);
    } else if (f == b && t == a && f != t) {
      for (auto it = r.bends.rbegin(); it != r.bends.rend(); ++it) out.push_back(*it);
    } else {
      continue;
    }
    const RoadPlace* end = road_place(b);
    out.push_back({end->x, end->z});
    return;
  }
  engine::log_error(std::string("scene data: no road from ") + a + " to " + b);
}

// The route's corners along the middle of the road, the first one again at the end.
std::vector<RoadPoint> route_line(WorldMap map, const RouteDef& r) {
  std::vector<RoadPoint> line;
  const RoadPlace* start = road_place(r.places.front());
  line.push_back({start->x, start->z});
  for (std::size_t i = 1; i < r.places.size(); ++i) append_road(map, r.places[i - 1], r.places[i], line);
  return line;
}

RoadPoint right_of(RoadPoint a, RoadPoint b) {
  const float dx = b.x - a.x, dz = b.z - a.z, len = std::hypot(dx, dz);
  return len > 0 ? RoadPoint{dz / len, -dx / len} : RoadPoint{0, 0};
}

// The route's corners moved into the right-hand lane of the way they are driven.
std::vector<RoadPoint> lane_corners(const std::vector<RoadPoint>& line) {
  const std::size_t n = line.size();
  std::vector<RoadPoint> lane(n);
  if (n < 3) return line;
  for (std::size_t i = 0; i < n; ++i) {
    // The walk is closed: the last corner is the first.
    const RoadPoint prev = i > 0 ? line[i - 1] : line[n - 2];
    const RoadPoint next = i + 1 < n ? line[i + 1] : line[1];
    const RoadPoint in = right_of(prev, line[i]), out = right_of(line[i], next);
    // Where the two lane lines, each kLane right of its piece, cross: kLane / cos(half the turn) out
    // along the bend's bisector, held to kLaneBendLimit so a sharp bend keeps it near the road.
    const float cos_turn = in.x * out.x + in.z * out.z;
    RoadPoint miter{in.x + out.x, in.z + out.z};
    const float len = std::hypot(miter.x, miter.z);
    float reach = kLaneBendLimit;
    if (len > 1e-3f) {
      reach = std::fmin(kLane * len / (1 + cos_turn), kLaneBendLimit);
      miter = {miter.x / len, miter.z / len};
    } else {
      miter = in;  // turning right back: the lane of the way in
    }
    lane[i] = {line[i].x + miter.x * reach, line[i].z + miter.z * reach};
  }
  return lane;
}

// The lane through its corners, with points between them on long straights.
std::vector<RoadPoint> lane_points(const std::vector<RoadPoint>& corners) {
  std::vector<RoadPoint> out;
  if (corners.empty()) return out;
  out.push_back(corners.front());
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const RoadPoint a = corners[i - 1], b = corners[i];
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.z - a.z) / kLanePointSpacing)));
    for (int k = 1; k < pieces; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(pieces);
      out.push_back({a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t});
    }
    out.push_back(b);
  }
  return out;
}

float ground_at(const engine::TerrainCollider& ground, float x, float z) { return ground.height_at(x, z); }

// The summer map's roots are the map switch's; the snow island brings its own.
engine::GameObject* root_for(const MapTraffic& m, const char* path) {
  return m.map == WorldMap::Summer ? object_at(path) : &engine::create_object(path + 1);
}

void build_traffic(const MapTraffic& m) {
  engine::GameObject* routes_root = root_for(m, m.routes_root);
  engine::GameObject* points_root = root_for(m, m.points_root);
  const engine::TerrainCollider* ground_ptr = component_at<engine::TerrainCollider>(m.ground);
  if (!routes_root || !points_root || !ground_ptr) return;
  engine::GameObject& routes = *routes_root;
  engine::GameObject& points = *points_root;
  const engine::TerrainCollider& ground = *ground_ptr;
  std::vector<std::vector<RoadPoint>> corners;
  for (const RouteDef& r : m.routes) {
    corners.push_back(lane_corners(route_line(m.map, r)));
    const std::vector<RoadPoint> lane = lane_points(corners.back());
    // The route object is its first point; the others lie beneath it in order.
    engine::GameObject& route = engine::create_object(r.name, &routes);
    route.transform().set_position({lane[0].x, ground_at(ground, lane[0].x, lane[0].z), lane[0].z});
    for (std::size_t i = 1; i < lane.size(); ++i) {
      engine::GameObject& p = engine::create_object("P" + std::to_string(i), &route);
      p.transform().set_position({lane[i].x, ground_at(ground, lane[i].x, lane[i].z), lane[i].z});
    }
  }
  int n = 0;
  for (const SpawnDef& s : m.spawns) {
    // On the route's last straight piece, heading into its first point along the lane.
    const std::vector<RoadPoint>& lane = corners[static_cast<std::size_t>(s.route)];
    const RoadPoint a = lane[lane.size() - 2], b = lane.back();
    const RoadPoint at{a.x + (b.x - a.x) * s.along, a.z + (b.z - a.z) * s.along};
    const float heading = std::atan2(b.x - a.x, b.z - a.z) * engine::kRad2Deg;
    const engine::Quat facing = engine::Quat::euler(0, heading, 0);
    engine::GameObject& o = engine::create_object("AICAR_POINT_" + std::to_string(++n), &points);
    o.transform().set_position_and_rotation({at.x, ground_at(ground, at.x, at.z) + kSpawnLift, at.z}, facing);
    // The volume lies behind the spawn and across both lanes, so the truck that
    // sets it off is never where the car appears.
    auto& volume = o.add_component<engine::BoxCollider>(engine::Vec3{24, 8, 40}, engine::Vec3{-kLane, 3, -45});
    volume.set_trigger(true);
    auto& point = o.add_component<AICAR_POINT>();
    point.CAR1 = s.car;
    point.offraod = s.offroad;
    if (s.offroad) {
      const RoadPoint r = right_of(a, b);
      const RoadPoint verge{at.x + r.x * s.aside, at.z + r.z * s.aside};
      point.CAR1_POSITION = {verge.x, ground_at(ground, verge.x, verge.z) + kSpawnLift, verge.z};
      point.CAR1_ROTATION = facing;
    }
  }
}

// The truck: what a traffic car's hard-hit check knows it by.
void mark_truck() {
  engine::GameObject* truck = object_at("/KOVR_MAIN");
  if (!truck) return;
  truck->set_layer(kHardHitLayer);
  for (engine::Collider* c : truck->get_components_in_children<engine::Collider>(true))
    if (!c->is_trigger()) c->game_object().set_layer(kHardHitLayer);
}

const bool traffic_scene = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices + 5, [] { build_traffic(kSummer); });
  engine::add_scene_contributor("CARRER", scene_order::kWiring + 10, mark_truck);
  engine::add_scene_contributor("SNOW_ISLAND", scene_order::kServices, [] { build_traffic(kSnow); });
  return true;
}();

}  // namespace
}  // namespace kovr
