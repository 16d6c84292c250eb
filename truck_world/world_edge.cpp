// Map edges and the catch floor.
#include "truck_world/world_edge.h"

#include <cstdio>
#include <optional>
#include <string>

#include "core/scene_order.h"
#include "platform/class_state.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "truck_world/map_changer.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

// The watched truck's position, read-only, for scripts that drive it to the edge.
engine::InstanceField truck_axis(std::string name, int axis) {
  // Reads the position afresh on each call. With no truck wired it returns 0, which looks the same
  // as a truck standing at 0 on that axis. Any axis other than 0 or 1 gives z.
  auto read = [axis](void* o) -> double {
    const engine::GameObject* t = static_cast<WORLD_EDGE*>(o)->KOVR.get();
    if (!t) return 0;
    const engine::Vec3 p = t->transform().position();
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
  };
  // Three functions: the value as text, the value as a number, and a setter that always returns
  // false, which keeps the field read-only. As text 12.5 reads "12.500000".
  return engine::InstanceField{std::move(name), [read](void* o) { return std::to_string(read(o)); },
                               [read](void* o) { return std::optional<engine::FieldValue>(read(o)); },
                               [](void*, const engine::FieldValue&) { return false; }};
}

const engine::InstanceFields edge_fields = engine::InstanceFields::of<WORLD_EDGE>(
    "WORLD_EDGE", {engine::member("CAUGHT", &WORLD_EDGE::CAUGHT), truck_axis("truck_x", 0), truck_axis("truck_y", 1),
                   truck_axis("truck_z", 2)});

constexpr float kWallThickness = 10.0f;
constexpr float kWallHeight = 400.0f;
// Counted in frames, not time: at 60 frames a second the sweep runs twice a second.
constexpr std::int64_t kBodySweepFrames = 30;
constexpr float kPutBackLift = 1.5f;

std::string where(const engine::Vec3& p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return buf;
}

}  // namespace

void build_map_edge(engine::GameObject& parent, const MapBounds& b, float ground_y) {
  const float w = b.max_x - b.min_x, d = b.max_z - b.min_z, t = kWallThickness;
  struct Wall {
    const char* name;
    float x, z, sx, sz;
  };
  // Each centre is moved in by half the thickness so the wall stays inside the bounds. For the
  // summer map the west wall is centred on x = 5 and the east wall on x = 3195. Each wall runs the
  // full side, so they overlap at the corners and leave no gap.
  const Wall walls[] = {
      {"EDGE_WEST", b.min_x + t * 0.5f, b.min_z + d * 0.5f, t, d},
      {"EDGE_EAST", b.max_x - t * 0.5f, b.min_z + d * 0.5f, t, d},
      {"EDGE_SOUTH", b.min_x + w * 0.5f, b.min_z + t * 0.5f, w, t},
      {"EDGE_NORTH", b.min_x + w * 0.5f, b.max_z - t * 0.5f, w, t},
  };
  for (const Wall& wall : walls) {
    engine::GameObject& o = engine::create_object(wall.name, &parent);
    o.transform().set_position({wall.x, ground_y, wall.z});
    // Only a collider is added and no renderer, which is why the wall is unseen.
    o.add_component<engine::BoxCollider>(engine::Vec3{wall.sx, kWallHeight, wall.sz});
  }
}

void WORLD_EDGE::on_update() {
  // The truck is checked every frame, ahead of the frame test, so its fall is not left waiting for
  // the next sweep.
  if (engine::GameObject* truck = KOVR.get(); truck && truck->transform().position().y < kFloorY) put_back(*truck);
  if (engine::frame_count() % kBodySweepFrames != 0) return;
  engine::GameObject* truck = KOVR.get();
  // Only a body can fall; an object already on its way out is left to go.
  engine::physics::for_each_body([&](engine::Rigidbody& rb) {
    engine::GameObject& o = rb.game_object();
    // The truck is exempt because put_back deals with it; this relies on KOVR being wired. A body
    // at exactly kFloorY is still above the limit.
    if (&o == truck || o.destroy_pending() || o.transform().position().y >= kFloorY) return;
    // Only the body that get_component returns counts for its object, and kinematic bodies are
    // skipped since gravity does not move them.
    if (o.get_component<engine::Rigidbody>() != &rb || rb.is_kinematic()) return;
    engine::log("[WORLD_EDGE] " + o.name() + " fell below the floor at " + where(o.transform().position()) +
                "; removed");
    ++CAUGHT;
    engine::destroy(&o);
  });
}

void WORLD_EDGE::put_back(engine::GameObject& truck) {
  // The map comes from the current map flag, not from where the truck fell.
  const WorldMap map = MAP_CHANGER::CURRENT_MAP_SNOW ? WorldMap::Snow : WorldMap::Summer;
  const engine::Vec3 from = truck.transform().position();
  float heading = 0;
  const RoadPoint p = nearest_road_point(map, from.x, from.z, &heading);
  // The height is taken from the terrain at the road point, not from the truck: ground at 10.8
  // puts it at 12.3, to drop the last bit onto its wheels.
  const engine::Vec3 to{p.x, engine::physics::terrain_height(p.x, p.z) + kPutBackLift, p.z};
  truck.transform().set_position_and_rotation(to, engine::Quat::euler(0, heading, 0));
  if (auto* rb = truck.get_component<engine::Rigidbody>()) {
    // Without this the truck would keep its falling speed and spin after the move.
    rb->set_velocity({});
    rb->set_angular_velocity({});
  }
  ++CAUGHT;
  engine::log("[WORLD_EDGE] " + truck.name() + " fell below the floor at " + where(from) +
              "; put back on the road at " + where(to));
}

namespace {

const bool world_edge_scene = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, [] {
    engine::GameObject& o = engine::create_object("WORLD_EDGE");
    o.add_component<WORLD_EDGE>();
  });
  // Wired in a separate stage because both objects must exist by then. If either is missing KOVR
  // stays empty and the truck is not watched.
  engine::add_scene_contributor("CARRER", scene_order::kWiring, [] {
    engine::GameObject* o = engine::find_any("/WORLD_EDGE");
    auto* edge = o ? o->get_component<WORLD_EDGE>() : nullptr;
    engine::GameObject* truck = engine::find_any("/KOVR_MAIN");
    if (edge && truck) edge->KOVR = truck->ref();
  });
  return true;
}();

}  // namespace
}  // namespace kovr
