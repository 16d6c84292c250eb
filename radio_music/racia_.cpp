// RACIA_'s rescue buttons: opening and closing the rescue dialog, and the call with its evacuation.
#include "radio_music/racia_.h"

#include <limits>

#include "core/game.h"
#include "core/scene_refs.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "services_garage/_911.h"
#include "story_police_events/dps_patrul.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/map_changer.h"
#include "truck_world/road_network.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

constexpr float kTowHold = 4;        // seconds the towed truck's brakes hold
constexpr int kRustDraws = 5;        // a tow adds rust with chance 1 in 5
constexpr float kTowRust = 0.2f;
constexpr float kDropHeight = 1.5f;  // above the ground at the drop-off
constexpr float kSkyHeight = 1000;
// The snow map's one drop-off.
constexpr const char* kSnowDropOff = "NOYABRSK";

void set_image_on(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* image = component_of<engine::Image>(o)) image->set_enabled(on);
}

// The place of the truck's own map the tow takes it to: on the summer map
// the nearest named place, so each part of the map has its own drop-off.
const RoadPlace* drop_off(const engine::Vec3& at) {
  if (MAP_CHANGER::CURRENT_MAP_SNOW) return road_place(kSnowDropOff);
  const RoadPlace* best = nullptr;
  float best_d = std::numeric_limits<float>::max();
  for (const RoadPlace& p : road_places()) {
    if (p.map != WorldMap::Summer || is_yard_spot(p)) continue;
    const float dx = p.x - at.x, dz = p.z - at.z, d = dx * dx + dz * dz;
    if (d < best_d) best_d = d, best = &p;
  }
  return best;
}

}  // namespace

void RACIA_::hold_truck() {
  if (auto* car = component_of<engine::VehicleController>(player)) {
    car->handbrakeInput = 1;
    car->gasInput = 0;
    car->brakeInput = 1;
    car->steerInput = 0;
    engine_off(*car);
  }
  set_image_on(BRAKE_BUTTON, false);
  show(UI_CANVAS, false);
}

void RACIA_::_OPEN911() {
  if (DPS_PATRUL::CHASE) return;
  for (const auto* screen : {&BENZ_END, &WATER_END, &ENGINE_END, &TURN_END})
    if (active_in_hierarchy(*screen)) return;
  play_at_camera(CLICK);
  show(_911_WINDOW, true);
  hold_truck();
}

void RACIA_::_CLOSE911() {
  play_at_camera(CLICK);
  show(_911_WINDOW, false);
  show(ENGINE_RUN, true);
}

void RACIA_::CALL_911() {
  WEATHER_CONTROL::WATER_LEVEL_ = 0;
  show(_911_WINDOW, false);
  show(ENGINE_RUN, true);
  hold_truck();
  if (!_911::ONLY_BENZ && !_911::ONLY_ENGINE) evacuate();
}

void RACIA_::evacuate() {
  SKY_TIME_MODULE::ADD_3HOUR = 1;
  VTX_CarControllerV3::_911_timer = kTowHold;
  if (GAME::RUST_LEVEL < 1 && engine::random_range(0, kRustDraws) == 1) GAME::RUST_LEVEL += kTowRust;
  if (!player) return;
  const RoadPlace* place = drop_off(player->transform().position());
  if (!place) return;
  // The ground as the physics world has it (the snow map has no height table); the summer table as a fallback.
  float ground = carrer_ground_at(place->x, place->z);
  if (engine::RaycastHit hit; engine::physics::raycast({place->x, kSkyHeight, place->z}, {0, -1, 0}, hit)) ground = hit.point.y;
  player->transform().set_position({place->x, ground + kDropHeight, place->z});
  if (auto* body = player->get_component<engine::Rigidbody>()) body->set_velocity({});
}

}  // namespace kovr
