// `drive to`: the player's truck driven along the roads through the player's own controls, frame by frame.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "runner/script.h"
#include "runner/session.h"
#include "truck_world/damage_system.h"
#include "truck_world/ai_driving.h"
#include "truck_world/map_changer.h"
#include "truck_world/road_routes.h"
#include "truck_world/vtx_ai_car_controller1.h"

namespace runner {
namespace {

using kovr::RoutePoint;
using kovr::WorldMap;

constexpr float kArriveMetres = 5.0f;       // the goal is reached this close
constexpr float kStopMetres = 4.0f;         // where braking to a stand begins
constexpr float kOffRoadMetres = 15.0f;     // further than this from the route fails
constexpr float kLaneOffset = 2.5f;         // right of a main road's centre line
constexpr float kMainCapKmh = 60.0f;
constexpr float kYardCapKmh = 20.0f;
constexpr float kCrawlKmh = 7.0f;           // the slowest it plans to go round a bend
constexpr float kLateralMps2 = 1.2f;        // a loaded truck leans little
constexpr float kBrakingMps2 = 1.2f;        // what it plans to slow by
constexpr float kNoProgressSeconds = 20.0f; // without 3 m gained, despite gas and backing out: blocked
constexpr float kDefaultKmh = 15.0f;        // the default bound: the route at this speed, plus a minute
constexpr float kStandingKmh = 0.5f;
constexpr float kTurnGainRadians = 0.2f;     // a turn-round gaining this much heading on the way is progress

std::string metres(double m) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f m", m);
  return buf;
}

std::string game_seconds_text(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", s);
  return buf;
}

const char* map_name(WorldMap m) { return m == WorldMap::Snow ? "the snow map" : "the summer map"; }

// The centre line of the whole drive with the metres to each point, and the lane to keep.
struct Line {
  std::vector<RoutePoint> points;
  std::vector<float> at;

  float length() const { return at.empty() ? 0.0f : at.back(); }
  void add(float x, float z, bool yard) {
    if (!points.empty()) {
      const float d = std::hypot(x - points.back().x, z - points.back().z);
      if (d < 0.05f) return;
      at.push_back(at.back() + d);
    } else {
      at.push_back(0);
    }
    points.push_back({x, z, yard});
  }
  // Segment i runs from point i to i + 1.
  std::size_t segment_at(float along) const {
    std::size_t i = 0;
    while (i + 2 < points.size() && at[i + 1] < along) ++i;
    return i;
  }
  // The point `along` metres in, moved `offset` metres to the right of the way.
  void point_at(float along, float offset_right, float& x, float& z, bool& yard) const {
    along = std::clamp(along, 0.0f, length());
    const std::size_t i = segment_at(along);
    const RoutePoint a = points[i], b = points[i + 1];
    const float span = at[i + 1] - at[i];
    const float t = span > 0 ? (along - at[i]) / span : 0.0f;
    const float dx = (b.x - a.x) / std::max(span, 1e-3f), dz = (b.z - a.z) / std::max(span, 1e-3f);
    yard = b.yard;
    const float off = yard ? 0.0f : offset_right;
    // Right of a way heading (dx, dz) is (dz, -dx).
    x = a.x + t * (b.x - a.x) + dz * off;
    z = a.z + t * (b.z - a.z) - dx * off;
  }
  // The nearest point of the segments between `from` and `to` metres: its metres along and distance.
  float project(float x, float z, float from, float to, float& distance) const {
    float best_along = from, best_d2 = 1e30f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      if (at[i + 1] < from || at[i] > to) continue;
      const RoutePoint a = points[i], b = points[i + 1];
      const float dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
      const float t = len2 > 0 ? std::clamp(((x - a.x) * dx + (z - a.z) * dz) / len2, 0.0f, 1.0f) : 0.0f;
      const float cx = a.x + t * dx - x, cz = a.z + t * dz - z, d2 = cx * cx + cz * cz;
      if (d2 < best_d2) best_d2 = d2, best_along = at[i] + t * (at[i + 1] - at[i]);
    }
    distance = std::sqrt(best_d2);
    return best_along;
  }
  // The speed (m/s) to drive at `along` so every bend ahead, and the end, can be met slowing gently.
  float safe_speed(float along, float cap) const {
    float v = cap;
    const float horizon = cap * cap / (2 * kBrakingMps2) + 30.0f;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      const float ahead = at[i] - along;
      if (ahead < -10.0f) continue;
      if (ahead > horizon) break;
      const float ax = points[i].x - points[i - 1].x, az = points[i].z - points[i - 1].z;
      const float bx = points[i + 1].x - points[i].x, bz = points[i + 1].z - points[i].z;
      const float la = std::hypot(ax, az), lb = std::hypot(bx, bz);
      if (la <= 0 || lb <= 0) continue;
      const float turn = std::acos(std::clamp((ax * bx + az * bz) / (la * lb), -1.0f, 1.0f));
      if (turn < 0.02f) continue;
      // A bend drawn as a corner is driven as an arc of about its shorter side's length.
      const float radius = std::max(std::min({la, lb, 25.0f}), 2.0f) / turn;
      const float bend = std::max(std::sqrt(kLateralMps2 * radius), kCrawlKmh / 3.6f);
      v = std::min(v, std::sqrt(bend * bend + 2 * kBrakingMps2 * std::max(0.0f, ahead - 5.0f)));
    }
    const float left = length() - along;
    v = std::min(v, std::max(std::sqrt(2 * kBrakingMps2 * std::max(0.0f, left - kStopMetres)), 1.5f));
    return v;
  }
};

void release_controls() {
  for (auto input : {engine::DrivingInput::Gas, engine::DrivingInput::Brake, engine::DrivingInput::Steer,
                     engine::DrivingInput::Handbrake})
    engine::set_driving_input(input, 0.0f);
}

void set_controls(float gas, float brake, float steer, float handbrake) {
  engine::set_driving_input(engine::DrivingInput::Gas, gas);
  engine::set_driving_input(engine::DrivingInput::Brake, brake);
  engine::set_driving_input(engine::DrivingInput::Steer, steer);
  engine::set_driving_input(engine::DrivingInput::Handbrake, handbrake);
}

}  // namespace

StepResult Session::drive_to(const std::string& goal, double game_seconds) {
  engine::GameObject* truck = engine::find_any("/" + std::string(player_truck_name));
  auto* car = truck ? truck->get_component<engine::VehicleController>() : nullptr;
  if (!car) return StepResult::fail("drive to: no " + std::string(player_truck_name) + " in scene " +
                                    engine::active_scene().name);
  auto* body = truck->get_component<engine::Rigidbody>();
  const WorldMap map = kovr::MAP_CHANGER::CURRENT_MAP_SNOW ? WorldMap::Snow : WorldMap::Summer;

  // The goal: a place of the road table, or an object standing on the truck's map.
  float gx = 0, gz = 0;
  bool object_goal = false;
  if (goal.starts_with("/")) {
    engine::GameObject* o = engine::find_any(goal);
    if (!o) return StepResult::fail("drive to: nothing at " + goal);
    gx = o->transform().position().x;
    gz = o->transform().position().z;
    object_goal = true;
  } else {
    const kovr::RoadPlace* place = kovr::road_place(goal);
    if (!place) return StepResult::fail("drive to " + goal + ": no such place in the road table");
    if (place->map != map)
      return StepResult::fail("drive to " + goal + ": the place is on " + map_name(place->map) +
                              ", the truck is on " + map_name(map));
    gx = place->x;
    gz = place->z;
  }
  if (kovr::GAME::BENZIN_CURRENT <= 0) return StepResult::fail("drive to " + goal + ": out of fuel, the tank is empty");
  if (!car->engineRunning) return StepResult::fail("drive to " + goal + ": the engine is off (start it first)");

  const engine::Vec3 start = truck->transform().position();
  const kovr::RoadRoute road = kovr::road_route(map, start.x, start.z, gx, gz);
  if (!road.found) return StepResult::fail("drive to " + goal + ": no road leads there from the truck");
  Line line;
  // Onto the road from where the truck stands, along it, and for an object the last stretch off it.
  line.add(start.x, start.z, road.points.front().yard);
  for (const RoutePoint& p : road.points) line.add(p.x, p.z, p.yard);
  if (object_goal) line.add(gx, gz, true);
  if (line.points.size() < 2) line.add(gx + 0.1f, gz, true);

  const double bound = game_seconds >= 0 ? game_seconds : line.length() / (kDefaultKmh / 3.6) + 60.0;
  const double t0 = engine::time(), real0 = engine::real_time_since_startup();
  // A game held still (a dialog's pause) must not hold the run for ever.
  const double real_bound = bound * 2 + 30;
  const auto here = [&](float along) {
    const engine::Vec3 p = truck->transform().position();
    const kovr::RoadPlace* near = kovr::nearest_road_place(map, p.x, p.z);
    return std::string("near ") + (near ? near->name : "no place") + ", " +
           metres(std::max(0.0f, line.length() - along)) + " left";
  };
  // A tired driver nods off at speed and the truck swerves: the failure says so.
  auto* systems = truck->get_component<kovr::DAMAGE_SYSTEM>();
  const auto fail = [&](float along, const std::string& why) {
    release_controls();
    const bool asleep = systems && systems->DEEP_SLEEP;
    return StepResult::fail("drive to " + goal + ": " + why + (asleep ? ", the driver asleep at the wheel" : "") + " (" +
                            here(along) + ", after " + game_seconds_text(engine::time() - t0) + ")");
  };

  kovr::ai_driving::StuckTimer stuck;
  int wish = 1;  // 1 forward, -1 backing out
  float along = 0, best_along = 0, progress_mark = 0;
  double progress_time = t0;
  double driven = 0;
  engine::Vec3 last = start;
  bool stopping = false;
  int standing_frames = 0;
  // Turning round where the way lies behind: legs forward and back at full lock, as in a narrow yard.
  bool turning = false;
  int leg = 1;
  float leg_metres = 0;
  double leg_time = t0;
  float turn_mark = 0;  // the bearing to the way when the turn-round last gained on it
  for (long long frame = 0;; ++frame) {
    if (game_quit()) return fail(along, "the game quit");
    const engine::Vec3 p = truck->transform().position();
    driven += std::hypot(p.x - last.x, p.z - last.z);
    last = p;
    float off = 0;
    along = line.project(p.x, p.z, along - 10.0f, along + 30.0f, off);
    best_along = std::max(best_along, along);
    const double now = engine::time();
    const float to_goal = std::hypot(gx - p.x, gz - p.z);

    if (kovr::GAME::BENZIN_CURRENT <= 0) return fail(along, "out of fuel");
    // Something lying at the goal may take the truck as its front meets it (a history page opens its reader,
    // a modal panel that stops the engine): that is an arrival too.
    if (!car->engineRunning && !car->engineStarting && kovr::GAME::BLUR_UI && to_goal <= kArriveMetres + 3.0f) {
      release_controls();
      step(1);
      return StepResult::pass("arrived at " + goal + ": " + metres(driven) + " driven in " +
                              game_seconds_text(engine::time() - t0) + ", taken by a panel " + metres(to_goal) +
                              " from it");
    }
    // A stop the truck has reached may switch the engine off itself (a delivery marker does): that is an arrival.
    if (!car->engineRunning && !car->engineStarting && !(stopping && to_goal <= kArriveMetres))
      return fail(along, "stalled, the engine stopped");
    if (now - t0 > bound) return fail(along, "out of time, " + game_seconds_text(bound) + " passed");
    if (engine::real_time_since_startup() - real0 > real_bound || frame >= max_frames)
      return fail(along, "out of time, the game stood still");
    if (!stopping && off > kOffRoadMetres) return fail(along, "off the road, " + metres(off) + " from the route");
    if (best_along - progress_mark >= 3.0f) {
      progress_mark = best_along;
      progress_time = now;
    }
    if (!stopping && now - progress_time > kNoProgressSeconds)
      return fail(along, "blocked, no way forward for " + game_seconds_text(kNoProgressSeconds) +
                             " despite gas and backing out");

    if (!stopping && to_goal <= kStopMetres) stopping = true;
    if (stopping && to_goal > kArriveMetres + 3.0f) stopping = false;  // rolled past: go round again

    const engine::Vec3 forward_v = body ? truck->transform().inverse_transform_direction(body->velocity())
                                        : engine::Vec3{0, 0, 0};
    const float speed = car->speed;
    if (stopping) {
      // Brake to a stand, the hand brake for the last of it (the pedal held at a stand would pick reverse).
      if (speed < kStandingKmh) {
        if (++standing_frames >= 15) {
          release_controls();
          step(1);
          if (car->speed < kStandingKmh && std::hypot(gx - truck->transform().position().x,
                                                      gz - truck->transform().position().z) <= kArriveMetres) {
            return StepResult::pass("arrived at " + goal + ": " + metres(driven) + " driven in " +
                                    game_seconds_text(engine::time() - t0) + ", " +
                                    metres(std::hypot(gx - truck->transform().position().x,
                                                      gz - truck->transform().position().z)) +
                                    " from it");
          }
          standing_frames = 0;
          continue;
        }
      } else {
        standing_frames = 0;
      }
      set_controls(0, speed > 4.0f ? 1.0f : 0.3f, 0, speed > 4.0f ? 0.0f : 1.0f);
      step(1);
      continue;
    }

    // Where to head: a point ahead along the way, short in yards so a zigzag's next leg is never cut to.
    float lx = 0, lz = 0;
    bool yard = false;
    line.point_at(along, kLaneOffset, lx, lz, yard);
    const float mps = speed / 3.6f;
    const float look = yard ? std::clamp(4.0f + 0.5f * mps, 5.0f, 8.0f) : std::clamp(6.0f + 1.0f * mps, 8.0f, 25.0f);
    line.point_at(along + look, kLaneOffset, lx, lz, yard);
    if (along + look >= line.length()) lx = gx, lz = gz;
    engine::Vec3 local = truck->transform().inverse_transform_direction({lx - p.x, 0, lz - p.z});
    local.y = 0;
    const float len = std::hypot(local.x, local.z);
    if (len > 1e-3f) local = local * (1.0f / len);
    float steer = kovr::ai_driving::steer_towards(local);
    const float lock = local.x < 0 ? -1.0f : 1.0f;
    if (!turning && local.z < -0.2f && speed < 8.0f) {
      turning = true;
      leg = 1;
      leg_metres = 0;
      leg_time = now;
      turn_mark = std::atan2(std::fabs(local.x), local.z);
    }
    if (turning) {
      // Swinging the nose round to the way is headway too: a turn-round in a narrow yard takes a while.
      if (const float bearing = std::atan2(std::fabs(local.x), local.z); bearing < turn_mark - kTurnGainRadians) {
        turn_mark = bearing;
        progress_time = now;
      }
      if (local.z > 0.5f) {
        // Facing the way: forward from here, whatever the last leg's crawl and reverse made of the stuck timer.
        turning = false;
        stuck.time = 0;
        wish = 1;
      } else {
        leg_metres += static_cast<float>(std::hypot(forward_v.x, forward_v.z) * engine::delta_time());
        // A leg ends when it has gone its few metres, nears the road's edge or gets nowhere.
        if (leg_metres > 9.0f || (off > 9.0f && leg_metres > 2.0f) || now - leg_time > 8.0) {
          leg = -leg;
          leg_metres = 0;
          leg_time = now;
        }
        if (leg == 1)
          set_controls(car->direction < 0 && speed > 3 ? 0.0f : (speed < 6 ? 0.6f : 0.0f), 0, lock, 0);
        else
          set_controls(0, car->direction < 0 ? (speed < 6 ? 0.8f : 0.0f) : 1.0f, -lock, 0);
        step(1);
        continue;
      }
    }
    // Behind the nose: full lock round to it.
    if (local.z < 0) steer = lock;

    const float cap = line.safe_speed(along, (yard ? kYardCapKmh : kMainCapKmh) / 3.6f) * 3.6f;
    if (speed > 2 * kovr::ai_driving::StuckTimer::kStuckKmh && wish == 1) stuck.time = 0;
    wish = stuck.step(speed, forward_v.z, wish, engine::delta_time());
    if (wish == 1) {
      const kovr::ai_driving::Pedals pedals = kovr::ai_driving::pedals_for_speed(speed, cap, car->changingGear);
      const float gas = std::min(1.0f, kovr::VTX_AICarController1::kGasScale * pedals.gas);
      // Out of reverse: the gas at a stand puts the gearbox forward again.
      set_controls(car->direction < 0 && speed > 3 ? 0.0f : gas, std::min(1.0f, 3.0f * pedals.brake), steer, 0);
    } else {
      // Backing out as a player does: the brake at a stand picks reverse, then drives it.
      set_controls(0, 1, -steer, 0);
    }
    step(1);
  }
}

}  // namespace runner
