// The open world's traffic cars: spawn gates, driving, hard hits, accidents, paint, wheel visuals and lifetime.
#include "truck_world/ai_traffic.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "challenge_modes/racing_comtrol.h"
#include "challenge_modes/racing_track_control.h"
#include "core/game.h"
#include "core/stored_key_names.h"
#include "core/time_scales.h"
#include "platform/class_state.h"
#include "platform/log.h"
#include "platform/random.h"
#include "story_police_events/dps_falied.h"
#include "story_police_events/shtraf.h"
#include "truck_world/damage_system.h"
#include "truck_world/map_changer.h"
#include "truck_world/offence_report.h"
#include "truck_world/road_network.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_mobile_buttons.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

const engine::InstanceFields point_fields = engine::InstanceFields::of<AICAR_POINT>(
    "AICAR_POINT", {engine::member("CREATE_CAR", &AICAR_POINT::CREATE_CAR), engine::member("rnd_car", &AICAR_POINT::rnd_car),
                    engine::member("offraod", &AICAR_POINT::offraod)});
const engine::InstanceFields lifetime_fields = engine::InstanceFields::of<AI_CAR_OFFON>(
    "AI_CAR_OFFON", {engine::member("distance", &AI_CAR_OFFON::distance), engine::member("rnd", &AI_CAR_OFFON::rnd),
                     engine::member("TRAFFIC", &AI_CAR_OFFON::TRAFFIC), engine::member("SPEED", &AI_CAR_OFFON::SPEED),
                     engine::member("off_road", &AI_CAR_OFFON::off_road)});
const engine::InstanceFields driver_fields = engine::InstanceFields::of<AI_Traffic_Car_PRO>(
    "AI_Traffic_Car_PRO",
    {engine::member("Speed", &AI_Traffic_Car_PRO::Speed), engine::member("MaxSpeed", &AI_Traffic_Car_PRO::MaxSpeed),
     engine::member("EngineMoment", &AI_Traffic_Car_PRO::EngineMoment),
     engine::member("breake_far", &AI_Traffic_Car_PRO::breake_far),
     engine::member("currentWaypoint", &AI_Traffic_Car_PRO::currentWaypoint),
     engine::member("inputSteer", &AI_Traffic_Car_PRO::inputSteer),
     engine::member("Can_DRIVE", &AI_Traffic_Car_PRO::Can_DRIVE)});
const engine::InstanceFields collision_fields = engine::InstanceFields::of<AI_COLLISION>(
    "AI_COLLISION", {engine::member("dtp2", &AI_COLLISION::dtp2), engine::member("dtp", &AI_COLLISION::dtp)});

constexpr int kLookAheadInterval = 10;
constexpr int kLifetimeInterval = 80;
constexpr float kHardSteer = 0.3f;
constexpr FineRange kDtpFine{200, 499};
constexpr std::string_view kTruckTrigger = "Player2";
constexpr std::string_view kTruckTag = "Player";

// Both ends included.
int roll(int lo, int hi) { return engine::random_range(lo, hi + 1); }

bool race_running() { return RACING_COMTROL::RACE_NOW || RACING_TRACK_CONTROL::START_NOW; }

// The truck's solid colliders sit on children of the tagged truck object.
bool is_truck(const engine::Collider* c) {
  if (!c) return false;
  if (c->compare_tag(kTruckTag)) return true;
  const engine::Rigidbody* rb = c->attached_rigidbody();
  return rb && rb->game_object().compare_tag(kTruckTag);
}

// The driving cars, for the junctions' turns: kept on enable and disable, never searched for in a frame.
// Handles, not pointers: a world torn down at once runs no entries.
std::vector<engine::Ref<AI_Traffic_Car_PRO>>& live_drivers() {
  static std::vector<engine::Ref<AI_Traffic_Car_PRO>> all = [] {
    std::vector<engine::Ref<AI_Traffic_Car_PRO>> v;
    v.reserve(4 * kTrafficCap);
    return v;
  }();
  return all;
}

int layer_of(const engine::Collision& k) {
  if (k.game_object && k.game_object->layer() == kHardHitLayer) return kHardHitLayer;
  return k.rigidbody ? k.rigidbody->game_object().layer() : (k.game_object ? k.game_object->layer() : 0);
}

}  // namespace

const char* route_object_name(WAYPOINTS_ route) {
  switch (route) {
    case WAYPOINTS_::FORWARD_1: return "waypoints1";
    case WAYPOINTS_::BACKWARD_2: return "waypoints2";
    case WAYPOINTS_::FORWARD_3: return "waypoints3";
    case WAYPOINTS_::BACKWARD_3:
    case WAYPOINTS_::FORWARD_4:
    case WAYPOINTS_::BACKWARD_4: return "waypoints4";
    case WAYPOINTS_::FORWARD_5:
    case WAYPOINTS_::BACKWARD_5: return "waypoints5";
    case WAYPOINTS_::FORWARD_6:
    case WAYPOINTS_::BACKWARD_6: return "waypoints6";
  }
  return "waypoints1";
}

// ---- spawn points ----

void AICAR_POINT::on_trigger_enter(engine::Collider& other) {
  if (!other.compare_tag(kTruckTrigger)) return;
  // The truck carries more than one such collider: the first one in starts the pass.
  if (++truck_inside_ > 1) return;
  if (race_running()) return;
  rnd_car = roll(0, 1);
  if (rnd_car != 1) return;
  if (!driving_not_paused() || CREATE_CAR || DAMAGE_SYSTEM::CARS_TRAFFIC >= kTrafficCap) return;
  engine::GameObject* car = nullptr;
  if (offraod) {
    rnd_car = roll(0, 4);
    if (rnd_car != 1) return;
    car = &engine::instantiate(CAR1, CAR1_POSITION, CAR1_ROTATION);
  } else {
    car = &engine::instantiate(CAR1, transform().position(), transform().rotation());
  }
  if (auto* life = car->get_component<AI_CAR_OFFON>(); life && !car->destroy_pending()) life->counted_by_spawn();
  DAMAGE_SYSTEM::CARS_TRAFFIC = std::min(DAMAGE_SYSTEM::CARS_TRAFFIC + 1, kTrafficCap);
  CREATE_CAR = true;
}

void AICAR_POINT::on_trigger_exit(engine::Collider& other) {
  if (!other.compare_tag(kTruckTrigger)) return;
  truck_inside_ = std::max(0, truck_inside_ - 1);
  if (truck_inside_ > 0) return;
  if (!RACING_COMTROL::RACE_NOW && CREATE_CAR) CREATE_CAR = false;
}

// ---- lifetime ----

void AI_CAR_OFFON::on_create() {
  if (!TRAFFIC) PLAYER = GAME::PLAYER;
}

void AI_CAR_OFFON::on_update() {
  if (TRAFFIC) {
    const float step = static_cast<float>(SPEED) * engine::delta_time();
    transform().translate({TRAFFIC_SIDE ? step : -step, 0, 0});
  }
  if (engine::frame_count() % kLifetimeInterval != 0) return;
  engine::GameObject* body = CAR_OBJ ? CAR_OBJ.get() : &game_object();
  if (!TRAFFIC) {
    if (engine::GameObject* truck = PLAYER.get()) {
      distance = (truck->transform().position() - body->transform().position()).length();
      if (distance < kHornDistance && VTX_MobileButtons::GUDOK_PLAY == 1 && rnd == 0 && BIP_SND)
        engine::play_clip_at_point(BIP_SND, body->transform().position());
    }
  }
  const int hour = SKY_TIME_MODULE::GAME_HOUR;
  if (NIGHT_LIGHT) NIGHT_LIGHT->set_active(WEATHER_CONTROL::WEATHER_STATUS == "RAIN" || hour < 6 || hour > 18);
  if (TRAFFIC) {
    engine::Camera* cam = engine::main_camera();
    if (cam && transform().position().x < cam->transform().position().x - kMoverBehindCamera) engine::destroy(&game_object());
    return;
  }
  if (distance > kRemoveDistance) return remove("far behind");
  // A car that has rolled over or left the roads would stay where it lies; it goes the same way.
  const engine::Vec3 at = body->transform().position();
  if (body->transform().up().y < kOverturnedUp) return remove("overturned");
  const WorldMap map = MAP_CHANGER::CURRENT_MAP_SNOW ? WorldMap::Snow : WorldMap::Summer;
  off_road = road_distance(map, at.x, at.z);
  if (off_road > kOffRoadDistance) return remove("off the road");
}

void AI_CAR_OFFON::uncount() {
  if (!counted_) return;
  counted_ = false;
  DAMAGE_SYSTEM::CARS_TRAFFIC = std::max(0, DAMAGE_SYSTEM::CARS_TRAFFIC - 1);
}

void AI_CAR_OFFON::remove(const char* why) {
  if (game_object().destroy_pending()) return;
  uncount();
  engine::log("[AI_CAR_OFFON] " + game_object().name() + " removed: " + why);
  engine::destroy(&game_object());
}

// Whatever removed the car (the world's floor, its scene going), it leaves the count once.
void AI_CAR_OFFON::on_destroy() { uncount(); }

// ---- driving ----

void AI_Traffic_Car_PRO::on_create() {
  if (engine::GameObject* route = engine::find(route_object_name(WAYPOINTS))) waypoint = route->ref();
  RIGID = game_object().get_component<engine::Rigidbody>() ? game_object().get_component<engine::Rigidbody>()->ref_as<engine::Rigidbody>()
                                                          : engine::Ref<engine::Rigidbody>();
  breake_far2 = 3;
  if (auto* audio = game_object().get_component<engine::AudioSource>()) {
    ENGINE_AUDIO = audio->ref_as<engine::AudioSource>();
    audio->pitch = engine::random_range(0.9f, 1.2f);
    audio->max_distance = 50;
  }
  waypoints_transf.clear();
  if (engine::GameObject* route = waypoint.get()) {
    // The route object itself, then everything beneath it in hierarchy order.
    auto walk = [this](auto& self, engine::GameObject& o) -> void {
      waypoints_transf.push_back(o.ref());
      for (engine::GameObject* c : o.children()) self(self, *c);
    };
    walk(walk, *route);
  }
  MaxSpeed = 15;
  if (engine::Rigidbody* rb = RIGID.get()) {
    rb->set_center_of_mass({0, -0.5f, 0});
    rb->set_mass(TRACTOR ? 2000.0f : 700.0f);
  }
}

void AI_Traffic_Car_PRO::on_enable() {
  on_disable();
  live_drivers().push_back(ref_as<AI_Traffic_Car_PRO>());
}

void AI_Traffic_Car_PRO::on_disable() {
  auto& all = live_drivers();
  std::erase_if(all, [this](const engine::Ref<AI_Traffic_Car_PRO>& r) { return !r || r.get() == this; });
}

void AI_Traffic_Car_PRO::on_destroy() { on_disable(); }

bool AI_Traffic_Car_PRO::give_way() const {
  const engine::Vec3 at = transform().position();
  const WorldMap map = MAP_CHANGER::CURRENT_MAP_SNOW ? WorldMap::Snow : WorldMap::Summer;
  const RoadPlace* junction = nullptr;
  float mine = kJunctionReach;
  for (const RoadPlace* p : road_junctions(map)) {
    const float d = std::hypot(p->x - at.x, p->z - at.z);
    if (d < mine) {
      mine = d;
      junction = p;
    }
  }
  if (!junction || mine < kJunctionCore) return false;
  // Only on the way in: a car on its way out clears the junction, whatever is behind it.
  const engine::Vec3 facing = transform().forward();
  if (facing.x * (junction->x - at.x) + facing.z * (junction->z - at.z) <= 0) return false;
  for (const engine::Ref<AI_Traffic_Car_PRO>& r : live_drivers()) {
    const AI_Traffic_Car_PRO* other = r.get();
    if (!other || other == this || other->Speed == kStopped) continue;
    const engine::Vec3 o = other->transform().position();
    const float d = std::hypot(junction->x - o.x, junction->z - o.z);
    // Nearer the middle goes first, so the waits never run round in a circle.
    if (d < mine || (d == mine && std::less<const AI_Traffic_Car_PRO*>{}(other, this))) return true;
  }
  return false;
}

void AI_Traffic_Car_PRO::each_wheel(float motor, float brake) {
  for (auto* w : {F_L_Wheel.get(), F_R_Wheel.get(), B_L_Wheel.get(), B_R_Wheel.get()}) {
    if (!w) continue;
    if (motor >= 0) w->motorTorque = motor;
    w->brakeTorque = brake;
  }
}

void AI_Traffic_Car_PRO::brake_all() {
  if (BreakeLight) BreakeLight->set_active(true);
  EngineMoment = 0;
  each_wheel(-1, kBrakeTorque);  // the motor torque keeps its last value
}

void AI_Traffic_Car_PRO::on_fixed_update() {
  engine::Rigidbody* rb = RIGID.get();
  if (!rb) return;
  Speed = std::nearbyint(rb->velocity().length());
  breake_far = Speed > 6 ? Speed / 1.5f + 4 : breake_far2 + 1.5f;
  if (inputSteer < -kHardSteer || inputSteer > kHardSteer) breake_far = 0;
  if (engine::frame_count() % kLookAheadInterval == 0) {
    // Along the lane ahead, not straight on: in a bend the ray stays off the other lane and the verge.
    // The ground itself (a rise ahead) is no reason to stop.
    engine::Vec3 dir = heading_to_ - transform().position();
    dir.y = 0;
    dir = dir.length() > 0.1f ? dir.normalized() : transform().forward();
    engine::RaycastHit hit;
    Can_DRIVE = breake_far <= 0 || !engine::physics::raycast(transform().position(), dir, hit, breake_far) ||
                dynamic_cast<engine::TerrainCollider*>(hit.collider) != nullptr;
    yielding_ = joined_ && give_way();
    if (yielding_) Can_DRIVE = false;
  }
  if (Can_DRIVE) {
    drive();
  } else {
    // Its place on the route goes on while it brakes: a car that rolls past its point ahead would
    // otherwise look back along the lane and wait for the car behind it.
    if (!steer_to_route()) return;
    brake_all();
  }
}

void AI_Traffic_Car_PRO::drive() {
  engine::Rigidbody* rb = RIGID.get();
  EngineMoment = kCruiseTorque;
  const engine::Vec3 v = rb->velocity();
  if (v.length() > MaxSpeed) rb->set_velocity(v.normalized() * MaxSpeed);
  if (!steer_to_route()) return;
  // Speed along the car's own heading: rolling back on a rise counts as slow.
  const float speed = engine::dot(v, transform().forward());
  const bool braking = speed > target_speed_ + 1.0f;
  if (BreakeLight && (braking || Speed > 1)) BreakeLight->set_active(braking);
  if (braking) {
    each_wheel(0, std::fmin((speed - target_speed_) * rb->mass() * 0.15f, kBrakeTorque));
  } else {
    each_wheel(speed < target_speed_ ? EngineMoment : 0, 0);
  }
  for (auto* w : {F_L_Wheel.get(), F_R_Wheel.get()})
    if (w) w->steerAngle = inputSteer * kSteerDegrees;
}

bool AI_Traffic_Car_PRO::route_point(int i, engine::Vec3& out) const {
  if (i < 0 || i >= static_cast<int>(waypoints_transf.size())) return false;
  engine::GameObject* p = waypoints_transf[static_cast<std::size_t>(i)].get();
  if (!p) return false;
  out = p->transform().position();
  return true;
}

// The route object is its first point and its last child lies on it again: the lap goes on at P1.
int AI_Traffic_Car_PRO::next_point(int i) const {
  const int n = static_cast<int>(waypoints_transf.size());
  return i + 1 < n ? i + 1 : std::min(1, n - 1);
}

int AI_Traffic_Car_PRO::previous_point(int i) const {
  const int n = static_cast<int>(waypoints_transf.size());
  return i > 0 ? i - 1 : std::max(0, n - 2);
}

namespace {

engine::Vec3 flat(engine::Vec3 v) {
  v.y = 0;
  return v;
}

// How far along a-b the point p lies, 0 at a and 1 at b, and the piece's length.
float along_piece(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& p, float& length) {
  const engine::Vec3 ab = flat(b - a);
  length = ab.length();
  return length > 1e-3f ? engine::dot(flat(p - a), ab) / (length * length) : 1.0f;
}

}  // namespace

void AI_Traffic_Car_PRO::join_route() {
  joined_ = true;
  if (F_L_Wheel && B_L_Wheel)
    wheelbase_ = std::fmax(1.0f, (F_L_Wheel->transform().local_position() - B_L_Wheel->transform().local_position()).length());
  const int n = static_cast<int>(waypoints_transf.size());
  const engine::Vec3 at = transform().position();
  const engine::Vec3 facing = flat(transform().forward());
  float best = std::numeric_limits<float>::max();
  for (int i = 1; i < n; ++i) {
    engine::Vec3 a, b;
    if (!route_point(i - 1, a) || !route_point(i, b)) continue;
    float length = 0;
    const float t = std::clamp(along_piece(a, b, at, length), 0.0f, 1.0f);
    if (length < 1e-3f) continue;
    const engine::Vec3 dir = flat(b - a) * (1.0f / length);
    // A piece the car faces away from is another lane's way: it counts as far.
    const float d = (flat(a + (b - a) * t - at)).length() + (engine::dot(dir, facing) < 0.3f ? 1000.0f : 0.0f);
    if (d < best) {
      best = d;
      currentWaypoint = i;
    }
  }
}

engine::Vec3 AI_Traffic_Car_PRO::point_ahead(float ahead) const {
  engine::Vec3 a, b;
  if (!route_point(previous_point(currentWaypoint), a) || !route_point(currentWaypoint, b)) return transform().position();
  float length = 0;
  const float t = std::clamp(along_piece(a, b, transform().position(), length), 0.0f, 1.0f);
  engine::Vec3 from = a + (b - a) * t;
  float left = ahead;
  int i = currentWaypoint;
  // A few pieces at most: points lie no closer than a few metres.
  for (int step = 0; step < 8; ++step) {
    const float piece = flat(b - from).length();
    if (piece >= left) return from + (b - from) * (left / std::fmax(piece, 1e-3f));
    left -= piece;
    from = b;
    i = next_point(i);
    if (!route_point(i, b)) break;
  }
  return from;
}

float AI_Traffic_Car_PRO::bend_speed() const {
  // Each bend ahead lets through less the sharper it turns; the car starts braking for it in time.
  constexpr float kScan = 90.0f;
  // Still turning out of a bend, it waits with the gas until the wheels are nearly straight.
  float allowed =
      std::fmax(kBendSpeedMin, MaxSpeed - (MaxSpeed - kBendSpeedMin) * std::fmin(1.0f, std::fabs(inputSteer) * kSteerSlowing));
  engine::Vec3 prev, here;
  if (!route_point(previous_point(currentWaypoint), prev) || !route_point(currentWaypoint, here)) return allowed;
  float dist = flat(here - transform().position()).length();
  int i = currentWaypoint;
  for (int step = 0; step < 12 && dist < kScan; ++step) {
    const int j = next_point(i);
    engine::Vec3 next;
    if (!route_point(j, next)) break;
    const engine::Vec3 in = flat(here - prev), out = flat(next - here);
    const float li = in.length(), lo = out.length();
    if (li > 1e-3f && lo > 1e-3f) {
      const float turn = std::acos(std::clamp(engine::dot(in, out) / (li * lo), -1.0f, 1.0f)) * engine::kRad2Deg;
      if (turn > 8.0f) {
        const float ease = std::clamp(1.0f - (turn - 8.0f) / 112.0f, 0.0f, 1.0f);
        const float at_bend = kBendSpeedMin + (MaxSpeed - kBendSpeedMin) * ease * std::sqrt(ease);
        // It has to be down to the bend's speed where it turns in, short of the point.
        const float before = std::fmax(0.0f, dist - turn_in(turn));
        allowed = std::fmin(allowed, std::sqrt(at_bend * at_bend + 2 * kBendDecel * before));
      }
    }
    dist += lo;
    prev = here;
    here = next;
    i = j;
  }
  return allowed;
}

float AI_Traffic_Car_PRO::turn_in(float turn) const {
  // The arc at full lock meets both lanes' lines this far from where they cross; a longer car turns in sooner.
  // The tyres slip and the wheels take a moment to come round, so the arc is a quarter wider than the lock's.
  constexpr float kArcSlip = 1.25f;
  const float radius = kArcSlip * wheelbase_ / std::tan(kSteerDegrees * engine::kDeg2Rad);
  const float half = std::clamp(turn, 0.0f, 150.0f) * 0.5f * engine::kDeg2Rad;
  return std::clamp(radius * std::tan(half), kReachDistance, kLookAheadMax);
}

bool AI_Traffic_Car_PRO::steer_to_route() {
  if (!waypoint || waypoints_transf.empty()) {
    // The route is gone (or was never there): the car goes with it rather than drive blind.
    if (auto* life = game_object().get_component_in_parent<AI_CAR_OFFON>()) life->remove("no route");
    brake_all();
    return false;
  }
  if (currentWaypoint < 0 || currentWaypoint >= static_cast<int>(waypoints_transf.size())) currentWaypoint = 0;
  engine::Vec3 here;
  if (!route_point(currentWaypoint, here)) {
    if (auto* life = game_object().get_component_in_parent<AI_CAR_OFFON>()) life->remove("no route");
    brake_all();
    return false;
  }
  if (!joined_) {
    join_route();
    route_point(currentWaypoint, here);
  }
  const engine::Vec3 at = transform().position();
  // Past a point once over the line that halves its bend, or close to it.
  for (int step = 0; step < 4; ++step) {
    engine::Vec3 prev, next;
    if (!route_point(previous_point(currentWaypoint), prev) || !route_point(next_point(currentWaypoint), next)) break;
    engine::Vec3 in = flat(here - prev), out = flat(next - here);
    if (in.length() > 1e-3f) in = in.normalized();
    if (out.length() > 1e-3f) out = out.normalized();
    engine::Vec3 across = in + out;
    if (across.length() < 0.1f) across = in;
    const engine::Vec3 to_car = flat(at - here);
    const float turn = std::acos(std::clamp(engine::dot(in, out), -1.0f, 1.0f)) * engine::kRad2Deg;
    if (to_car.length() >= turn_in(turn) && engine::dot(to_car, across) < 0) break;
    currentWaypoint = next_point(currentWaypoint);
    if (!route_point(currentWaypoint, here)) break;
  }
  const float speed = std::fmax(0.0f, engine::dot(RIGID ? RIGID->velocity() : engine::Vec3{}, transform().forward()));
  const float ahead = std::clamp(3.0f + 0.6f * speed, kLookAheadMin, kLookAheadMax);
  engine::Vec3 target = point_ahead(ahead);
  heading_to_ = target;
  target.y = at.y;
  RPWaypoint = transform().inverse_transform_point(target);
  const float length = RPWaypoint.length();
  // Steering for the arc through the point ahead, from the wheelbase; behind the car, full lock its way.
  float steer = 0;
  if (length > 0.1f) {
    const float sin_to = RPWaypoint.x / length;
    steer = RPWaypoint.z > 0 ? std::atan2(2 * wheelbase_ * sin_to, length) * engine::kRad2Deg / kSteerDegrees
                             : (sin_to >= 0 ? 1.0f : -1.0f);
  }
  inputSteer = std::clamp(steer, -1.0f, 1.0f);
  target_speed_ = bend_speed();
  return true;
}

void AI_Traffic_Car_PRO::on_collision_enter(const engine::Collision& k) {
  if (layer_of(k) != kHardHitLayer || k.contacts.empty()) return;
  const engine::Vec3 n = k.contacts.front().normal;
  const float strength =
      std::fabs(engine::dot(n, k.relative_velocity)) * (1.0f - std::fabs(engine::dot(n, transform().up())));
  if (strength < kHardHit) return;
  if (auto* audio = ENGINE_AUDIO.get()) audio->set_enabled(false);
  Can_DRIVE = false;
  each_wheel(0, kBrakeTorque);
  Speed = kStopped;
}

void AI_Traffic_Car_PRO::STOP() {
  if (auto* audio = ENGINE_AUDIO.get()) audio->set_enabled(false);
  Can_DRIVE = false;
  each_wheel(0, kBrakeTorque);
  Speed = kStopped;
  set_enabled(false);
}

// ---- accidents ----

void AI_COLLISION::on_collision_enter(const engine::Collision& k) {
  // One hit is one offence, however many points the bodies touch at.
  const bool by_truck = std::any_of(k.contacts.begin(), k.contacts.end(),
                                    [](const engine::ContactPoint& c) { return is_truck(c.other_collider); });
  if (!by_truck) return;
  if (!dtp2) {
    ++GAME::DTP_ALL;
    key::DTP_ALL.set(GAME::DTP_ALL);
    dtp2 = true;
  }
  if (dtp == 0) offence_report(SHTRAF::DTP_, kDtpFine, &DPS_FALIED::DTP_, kDtpFine);
  if (COLLISION_FIRE) COLLISION_FIRE->set_active(true);
  engine::start_sequence(*this, fire_out());
}

engine::Sequence AI_COLLISION::fire_out() {
  co_await engine::wait_seconds(kFireSeconds);
  if (COLLISION_FIRE) COLLISION_FIRE->set_active(false);
}

// ---- paint ----

void RANDOM_COLOR::on_create() {
  if (auto* r = game_object().get_component<engine::Renderer>()) mat = r->material();
  rand = roll(1, 9);
  const engine::Color* colours[] = {&Color1, &Color2, &Color3, &Color4, &Color5, &Color6, &Color7, &Color8, &Color9};
  if (mat) mat->set_color("_CarColor", *colours[rand - 1]);
  set_enabled(false);
}

// ---- wheel visuals ----

void WheelAlign::on_fixed_update() {
  engine::WheelCollider* wc = CorrespondingCollider.get();
  AI_Traffic_Car_PRO* car = speed_IN_CAR.get();
  if (!wc) return;
  const engine::Transform& t = wc->transform();
  ColliderCenterPoint = t.transform_point(wc->center);
  transform().set_position(ColliderCenterPoint - t.up() * (wc->suspensionDistance * 0.5f));
  transform().set_rotation(t.rotation() * engine::Quat::euler(RotationValue, wc->steerAngle, RotationValue_NEED));
  if (!car) return;
  RotationValue += 2 * car->Speed;
  if (car->Speed == AI_Traffic_Car_PRO::kStopped) set_enabled(false);
}

}  // namespace kovr
