// The controller vehicles' AI driver, the police car's pursuit driver and the engine tuning of AI vehicles.
#include "truck_world/vtx_ai_car_controller1.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/log.h"
#include "platform/random.h"
#include "truck_world/vtx_ai_car_controller.h"
#include "truck_world/vtx_camera.h"

namespace kovr {
namespace {

// Drives a vehicle by itself through its VehicleController. In each late update destination picks
// a point, navigation turns the route there into steering and pedals, obstacle_rays measures what
// is in the way, hand_over passes the result to the vehicle and unstick may flip its direction.
// The steps talk through member fields, and because the rays come after navigation, steering uses
// the ray results of the frame before. The police driver replaces only the destination and adds a
// distance check for the siren, while add_torque works apart from the drivers and sets engine
// values when enabled.
const engine::InstanceFields driver_fields = engine::InstanceFields::of<VTX_AICarController1>(
    "VTX_AICarController1",
    {engine::member("currentWaypoint", &VTX_AICarController1::currentWaypoint),
     engine::member("rayInput", &VTX_AICarController1::rayInput),
     engine::member("raycasting", &VTX_AICarController1::raycasting),
     engine::member("resetTime", &VTX_AICarController1::resetTime),
     engine::member("steerInput", &VTX_AICarController1::steerInput),
     engine::member("gasInput", &VTX_AICarController1::gasInput),
     engine::member("brakeInput", &VTX_AICarController1::brakeInput),
     engine::member("limitSpeed", &VTX_AICarController1::limitSpeed),
     engine::member("maximumSpeed", &VTX_AICarController1::maximumSpeed),
     engine::member("inBrakeZone", &VTX_AICarController1::inBrakeZone),
     engine::member("maximumSpeedInBrakeZone", &VTX_AICarController1::maximumSpeedInBrakeZone),
     engine::member("ignoreWaypointNow", &VTX_AICarController1::ignoreWaypointNow)});

// Fixes the type to float, so calls can mix floats with whole-number bounds; std::clamp itself
// needs all three arguments to have one type. lo must not exceed hi.
float clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }

// A ray's share of the steering: hits on the right (positive angles) steer left.
struct Ray {
  // Degrees from straight ahead, turned about the vehicle's up axis.
  float angle;
  // Points at the driver's own setting, so both rays of a pair share one length and each vehicle
  // can have different ones.
  int VTX_AICarController1::*length;
  float near_weight;  // the contribution at d = 0; it falls linearly to 0 at d = 1
};
// The pairs mirror each other, so equally near hits on both sides cancel out. A wide right ray of
// length 20 that hits at 5 has d = 0.25 and adds -0.5 * 0.75 = -0.375.
constexpr Ray kRays[] = {
    {20, &VTX_AICarController1::wideRayLength, -0.5f}, {-20, &VTX_AICarController1::wideRayLength, 0.5f},
    {7, &VTX_AICarController1::tightRayLength, -1.0f}, {-7, &VTX_AICarController1::tightRayLength, 1.0f},
    {90, &VTX_AICarController1::sideRayLength, -1.0f}, {-90, &VTX_AICarController1::sideRayLength, 1.0f},
};

}  // namespace

// Looks up only the references that are still empty, so it can run from both on_create and
// on_start: the second call fills what the first could not find and leaves the rest alone.
void VTX_AICarController1::bind() {
  if (!carController)
    if (auto* c = game_object().get_component<engine::VehicleController>()) {
      carController = c->ref_as<engine::VehicleController>();
      // Set together with the reference, so these flags are written once, when the controller is
      // first found.
      c->AIController = true;
      c->engineRunning = true;
    }
  if (!rigid)
    if (auto* rb = game_object().get_component<engine::Rigidbody>()) rigid = rb->ref_as<engine::Rigidbody>();
  if (!waypointsContainer && WAYPOITNS)
    if (auto* w = WAYPOITNS->get_component<engine::WaypointsContainer>())
      waypointsContainer = w->ref_as<engine::WaypointsContainer>();
}

// A vehicle put together at run time may get its controller after the driver.
void VTX_AICarController1::on_start() { bind(); }

// Puts the navigation agent on a child object of its own, so that on_late_update can move it to
// the front axle without moving the vehicle.
void VTX_AICarController1::on_create() {
  bind();
  engine::GameObject& nav = engine::create_object("Navigator", &game_object());
  nav.transform().set_local_position({});
  auto& agent = nav.add_component<engine::NavigationAgent>();
  agent.radius = 1;
  agent.speed = 1;
  agent.height = 1;
  agent.avoidancePriority = 99;
  // It only points the way; the vehicle carries it.
  agent.updatePosition = false;
  agent.updateRotation = false;
  navigator = agent.ref_as<engine::NavigationAgent>();
  navigatorObject = nav.ref();
  game_object().set_layer(0);
}

// Writes the plain scaled throttle. While the vehicle can be controlled, hand_over replaces it
// later in the frame with a value that respects direction and speed limit.
void VTX_AICarController1::on_update() {
  if (engine::VehicleController* car = carController.get()) car->gasInput = kGasScale * gasInput;
}

void VTX_AICarController1::on_late_update() {
  engine::VehicleController* car = carController.get();
  if (!car) return;
  engine::WheelCollider* fl = car->FrontLeftWheelCollider.get();
  if (engine::GameObject* nav = navigatorObject.get(); nav && fl) {
    // Keeps the navigator on the vehicle's centre line at the front axle: a wheel at local (-1,
    // 0.5, 3) puts it at (0, 0.5, 3). This comes before the canControl check, so it also holds
    // while the vehicle is not under control.
    const engine::Vec3 axle = transform().inverse_transform_point(fl->transform().position());
    nav->transform().set_local_position({0, axle.y, axle.z});
  }
  if (!car->canControl) return;
  engine::Vec3 target;
  // With no destination the driver disables itself, and nothing in this class enables it again.
  if (!destination(target)) {
    set_enabled(false);
    return;
  }
  navigation(*car, target);
  obstacle_rays(*car);
  hand_over(*car);
  unstick(*car);
}

bool VTX_AICarController1::destination(engine::Vec3& out) {
  engine::WaypointsContainer* w = waypointsContainer.get();
  if (!w) {
    engine::log("Waypoints Container Couldn't Found!");
    return false;
  }
  if (w->waypoints.empty()) {
    engine::log("Waypoints Container Doesn't Have Any Waypoints!");
    return false;
  }
  // An index the container does not hold heads for its first point.
  const std::size_t i =
      currentWaypoint >= 0 && currentWaypoint < static_cast<int>(w->waypoints.size()) ? currentWaypoint : 0;
  engine::GameObject* p = w->waypoints[i].get();
  // An empty waypoint entry also counts as nowhere to go, though without a log message.
  if (!p) return false;
  out = p->transform().position();
  return true;
}

void VTX_AICarController1::navigation(engine::VehicleController& car, const engine::Vec3& target) {
  engine::NavigationAgent* agent = navigator.get();
  // Without an agent this stays 0, and only the obstacle rays steer.
  route_steer_ = 0;
  if (agent) {
    // Read before the new target is set, so the steering follows the route to the target given
    // earlier.
    route_steer_ = ai_driving::steer_towards(transform().inverse_transform_direction(agent->desired_velocity()));
    agent->set_destination(target);
  }
  // In reverse the steering is mirrored, because the same wheel angle swings the nose the other
  // way. Going forward, a strong ray result replaces the route instead of adding to it.
  if (car.direction == 1)
    steerInput = ignoreWaypointNow ? rayInput : route_steer_ + rayInput;
  else
    steerInput = -route_steer_ - rayInput;
  // Needed because the rays alone can reach 0.5 + 1 + 1 = 2.5 when all three on one side hit at
  // close range.
  steerInput = clamp(steerInput, -1, 1);

  const float speed = car.speed;
  if (inBrakeZone) {
    const ai_driving::Pedals p = ai_driving::pedals_for_speed(speed, maximumSpeedInBrakeZone, car.changingGear);
    brakeInput = p.brake;
    gasInput = p.gas;
  } else {
    // Brakes in bends from speed 25 up, by a quarter of the steering: 0.8 gives 0.2, and full lock
    // gives 0.25.
    brakeInput = speed >= 25 ? std::fabs(steerInput) * 0.25f : 0.0f;
    // No throttle during a gear change and full throttle below speed 10. Above that, a route steer
    // of 1 with clear rays gives 1 - 0.2 = 0.8, and the result never falls below 0.5.
    if (car.changingGear)
      gasInput = 0;
    else if (speed < 10)
      gasInput = 1;
    else
      gasInput = clamp(1 + std::fabs(rayInput) / 5 - std::fabs(route_steer_) / 5, 0.5f, 1);
  }
}

void VTX_AICarController1::obstacle_rays(engine::VehicleController& car) {
  engine::WheelCollider* fl = car.FrontLeftWheelCollider.get();
  engine::Vec3 origin = transform().position();
  // Casts from the height of the front wheel's object rather than from the vehicle's own origin; x
  // and z stay those of the vehicle.
  if (fl) origin.y = fl->transform().position().y;
  const engine::Vec3 forward = transform().forward(), up = transform().up();
  // Comparing roots excludes every collider in the vehicle's own hierarchy, not just the one on
  // this object.
  engine::GameObject* self = &game_object().root();
  float sum = 0;
  bool any = false;
  for (const Ray& r : kRays) {
    const float length = static_cast<float>(this->*r.length);
    // A length of 0 switches a pair off and also keeps the division below from dividing by zero.
    if (length <= 0) continue;
    engine::RaycastHit hit;
    const engine::Vec3 dir = engine::Quat::angle_axis(r.angle, up) * forward;
    if (!engine::physics::raycast(origin, dir, hit, length, obstacleLayers)) continue;
    if (!hit.collider || hit.collider->is_trigger() || &hit.collider->game_object().root() == self) continue;
    const float d = clamp(hit.distance / length, 0, 1);
    sum += r.near_weight * (1 - d);
    any = true;
  }
  raycasting = any;
  rayInput = any ? sum : 0.0f;
  // A single tight ray of length 20 passes this limit when it hits nearer than 10. A single wide
  // ray cannot, since its share is at most 0.5.
  ignoreWaypointNow = any && std::fabs(rayInput) > 0.5f;
}

void VTX_AICarController1::hand_over(engine::VehicleController& car) {
  if (car.direction == 1) {
    float gas = kGasScale * gasInput;
    // Full throttle up to nine tenths of maximumSpeed, then a straight fall to zero: with a
    // maximum of 100, a speed of 95 leaves half.
    if (limitSpeed) gas *= clamp(10 - 10 * clamp(car.speed / maximumSpeed, 0, 1), 0, 1);
    car.gasInput = gas;
  } else {
    car.gasInput = 0;
  }
  // Moves a share of the remaining difference each frame: at 0.02 s it is 0.4, and from 0.05 s on
  // the steering reaches its target at once.
  if (smoothedSteer)
    car.steerInput += (steerInput - car.steerInput) * clamp(engine::delta_time() * 20, 0, 1);
  else
    car.steerInput = steerInput;
  // In reverse the driver's throttle goes to the brake input, without kGasScale, while the gas
  // input is held at 0 above.
  car.brakeInput = car.direction == 1 ? brakeInput : gasInput;
}

// The timer object lives for one call only; its time is kept in resetTime between frames. The
// direction it returns takes effect in the next frame's navigation and hand_over.
void VTX_AICarController1::unstick(engine::VehicleController& car) {
  engine::Rigidbody* rb = rigid.get();
  const float forward = rb ? transform().inverse_transform_direction(rb->velocity()).z : 0.0f;
  ai_driving::StuckTimer timer{resetTime};
  car.direction = timer.step(car.speed, forward, car.direction, engine::delta_time());
  resetTime = timer.time;
}

// ---- the police car ----

bool VTX_AICarController::destination(engine::Vec3& out) {
  engine::GameObject* truck = GAME::PLAYER.get();
  if (!truck) return false;
  out = truck->transform().position();
  return true;
}

void VTX_AICarController::on_fixed_update() {
  engine::GameObject* truck = GAME::PLAYER.get();
  if (!truck) return;
  // A shared flag that VTX_Camera reads in its late update to show or hide the siren object. A
  // distance of exactly kSirenDistance still counts as close.
  VTX_Camera::POLICE_SIREN = (truck->transform().position() - transform().position()).length() <= kSirenDistance;
}

// ---- engine tuning ----

void add_torque::on_enable() {
  auto* car = game_object().get_component<engine::VehicleController>();
  if (!car) return;
  const int level = key::ENGINE_LEVEL.get();
  // Level 2 draws a torque between 8000 and 11000. Neighbouring levels overlap, and a level
  // outside 0 to 4 keeps the torque the vehicle already has, while the top speed below is drawn at
  // any level.
  if (level >= 0 && level <= 4) {
    const int low = 6000 + 1000 * level;
    car->engineTorque = static_cast<float>(engine::random_range(low, low + 3000));
  }
  car->maxspeed = static_cast<float>(engine::random_range(45, 53));
}

}  // namespace kovr
