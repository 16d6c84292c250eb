// Scene data of the barriers: boom gates at the sea port and the north oilfield in "CARRER", and the build of every barrier and wash door.
#include "services_garage/barrier_data.h"

#include <array>
#include <cmath>
#include <string>

#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "services_garage/barrier_control.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

// A boom gate across the road into a yard, on the road nearest to its spot.
struct Gate {
  // Names the holder object. The barrier under each holder is called "GATE" for all of them, so
  // this name tells the gates apart.
  std::string_view name;
  // Only a search point: the gate stands where nearest_road_point lands, at the ground height
  // found there.
  float x, z;
};
constexpr auto kGates = std::to_array<Gate>({
    {"BARRIER_SEA_PORT", 2930.0f, 70.0f},
    {"BARRIER_NORTH_OILFIELD", 1990.0f, 200.0f},
});

// As wide as the road, 4 high and, with a reach of 6 each way, 12 long.
constexpr engine::Vec3 kZone{kRoadWidth, 4, kBarrierZoneReach * 2};

void build_gates() {
  engine::GameObject& root = engine::create_object("BARRIERS");
  for (const Gate& g : kGates) {
    float heading = 0;
    const RoadPoint p = nearest_road_point(WorldMap::Summer, g.x, g.z, &heading);
    engine::GameObject& holder = engine::create_object(std::string(g.name), &root);
    // The holder takes the road's heading, so the zone of the barrier built under it lies along
    // the road.
    holder.transform().set_position_and_rotation({p.x, carrer_ground_at(p.x, p.z), p.z},
                                                 engine::Quat::euler(0, heading, 0));
    build_barrier(holder, BarrierPlace{"GATE", {}, BarrierKind::BoomGate});
  }
}

// The constant exists for its initialiser, which registers build_gates while statics are being set
// up.
const bool barrier_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_gates);
  return true;
}();

}  // namespace

BARRIER_CONTROL& build_barrier(engine::GameObject& parent, const BarrierPlace& place) {
  engine::GameObject& o = engine::create_object(std::string(place.name), &parent);
  o.transform().set_local_position(place.local_position);
  // Raised by half its height, so the box spans 0 to 4 above the object's origin instead of
  // sinking half below it.
  o.add_component<engine::BoxCollider>(kZone, engine::Vec3{0, kZone.y * 0.5f, 0}).set_trigger(true);
  auto& barrier = o.add_component<BARRIER_CONTROL>();
  engine::GameObject& mesh = engine::create_object(place.kind == BarrierKind::BoomGate ? "BOOM" : "DOOR", &o);
  mesh.add_component<engine::Renderer>();
  mesh.add_component<CHECK_BARREIR>();
  // The kind settles the animation component and the sounds. WashEntry and WashExit share one
  // branch and differ only in IS_WASHDOOR_EXIT.
  if (place.kind == BarrierKind::BoomGate) {
    o.add_component<engine::Animation>();
    barrier.OPEN = "barrier_open";
    barrier.CLOSE = "barrier_close";
    barrier.SND_OPEN = engine::audio_clip("barrier_motor", 1.5f);
    barrier.SND_CLOSE = barrier.SND_OPEN;
  } else {
    o.add_component<engine::Animator>();
    barrier.IS_WASHDOOR = true;
    barrier.IS_WASHDOOR_EXIT = place.kind == BarrierKind::WashExit;
    barrier.SND_OPEN = engine::audio_clip("wash_door_open", 2.0f);
    barrier.SND_CLOSE = engine::audio_clip("wash_door_close", 2.0f);
  }
  return barrier;
}

}  // namespace kovr
