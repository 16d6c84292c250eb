// Roadside animals: wandering, the horn's fright, a fast hit, the groups' visibility and the simple walker.
#include "truck_world/animals.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "core/scene_refs.h"
#include "platform/class_state.h"
#include "platform/rendering.h"
#include "platform/sky.h"
#include "story_police_events/dps_falied.h"
#include "story_police_events/shtraf.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/map_changer.h"
#include "truck_world/offence_report.h"
#include "truck_world/roadside.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/vtx_mobile_buttons.h"

namespace kovr {
namespace {

// Runs the roadside animals. A wanderer alternates between pausing and walking to random points
// around its home, speeds up when the horn sounds, and switches itself off when the truck hits it
// fast enough; both death handlers share one hit test and one fine. The group scripts measure the
// distance from the main camera to their object every few hundred frames and show or hide it. The
// simple walker stands apart: a sequence picks headings, and the late update turns towards them
// and moves the character controller. The slower checks count frames, so their real pace follows
// the frame rate.
const engine::InstanceFields wander_fields = engine::InstanceFields::of<WanderBehavior>(
    "WanderBehavior", {engine::member("speed", &WanderBehavior::speed), engine::member("speed_", &WanderBehavior::speed_),
                       engine::member("speed_up", &WanderBehavior::speed_up), engine::member("th", &WanderBehavior::th),
                       engine::member("pauseTimeout", &WanderBehavior::pauseTimeout)});
const engine::InstanceFields death_fields =
    engine::InstanceFields::of<ANIMAL_DEATH_TRIGGER>("ANIMAL_DEATH_TRIGGER", {engine::member("h", &ANIMAL_DEATH_TRIGGER::h)});
const engine::InstanceFields group4_fields = engine::InstanceFields::of<ANIMAL_CONTROL4>(
    "ANIMAL_CONTROL4", {engine::member("distances", &ANIMAL_CONTROL4::distances), engine::member("PARKING", &ANIMAL_CONTROL4::PARKING)});
const engine::InstanceFields group5_fields = engine::InstanceFields::of<ANIMAL_CONTROL5>(
    "ANIMAL_CONTROL5", {engine::member("distances", &ANIMAL_CONTROL5::distances)});

constexpr FineRange kAnimalFine{1300, 1999};
// The levels the two maps' terrains stand at (the snow island's ground is built at this height).
constexpr float kSnowGroundLevel = 10.0f;

// The comparison is strict: at exactly kHitSpeed (20) the animal is unharmed, just above it the
// hit counts.
bool fast_truck(const engine::Collider& other) {
  return other.compare_tag("Player") && VTX_CarControllerV3::CAR_SPEED > WanderBehavior::kHitSpeed;
}

// Both death handlers report through here, so the fine range is the same whichever of them catches
// the hit.
void fine_animal() { offence_report(SHTRAF::ANIMAL_, kAnimalFine, &DPS_FALIED::ANIMAL_, kAnimalFine); }

// Without a main camera the result is the world origin, and distances are then measured from
// there.
engine::Vec3 camera_position() {
  engine::Camera* cam = engine::main_camera();
  return cam ? cam->transform().position() : engine::Vec3{};
}

// Near the camera by day: shown; far: hidden; near at night: as it is.
void follow_camera(const engine::Ref<engine::GameObject>& obj, float& distances, float range) {
  // With the object gone, distances keeps its last value.
  if (!obj) return;
  distances = engine::distance(camera_position(), obj->transform().position());
  if (distances > range) {
    show(obj, false);
    return;
  }
  // A scene without a sky object behaves as at night: a near group keeps the visibility it had.
  const SKY_TIME_MODULE* sky = engine::find_component<SKY_TIME_MODULE>();
  if (sky && sky->is_day()) show(obj, true);
}

}  // namespace

// This level takes the place of the terrain object's own height, which ground() subtracts first.
float animal_ground_offset(bool snow_map) { return snow_map ? kSnowGroundLevel : kCarrerTerrain.base_y; }

// ---- wandering ----

void WanderBehavior::on_create() {
  // The fright state is reset here, so values set earlier for speed_ and speed_up do not survive,
  // while speed does.
  speed_ = 0;
  speed_up = 3;
  // Home is fixed once; later destinations are chosen around it.
  basePosition = transform().position();
  choose_destination();
  // With pauseTimeout at its default 0 the pause ends in the first update, and the animal sets off
  // at once.
  currentState = WanderingState::Pausing;
  if (auto* a = game_object().get_component<engine::Animation>(); a && !wanderIdleAnimationList.empty())
    a->play(wanderIdleAnimationList.front());
  transform().set_euler_angles({0, static_cast<float>(looks_random(0, 360)), 0});
  ground();
}

void WanderBehavior::on_update() {
  const float dt = engine::delta_time();
  if (engine::frame_count() % kInterval == 0) {
    // The speed_ == 0 test keeps a held horn from adding speed_up twice. With the defaults, speed
    // goes from 2 to 5 once and returns to 2 when the fright ends.
    if (VTX_MobileButtons::GUDOK_PLAY == 1 && speed_ == 0) {
      speed_ = 1;
      speed += speed_up;
      choose_destination();
      currentState = WanderingState::Moving;
      cross_fade(wanderWalkAnimation, 0.2f);
    }
    if (speed_ > 0) {
      // Taken off once per check with that single frame's time. At 60 frames a second it is about
      // 0.217, so speed_ runs 0.78, 0.57, 0.35, 0.13 and ends at the fifth check, 600 frames after
      // the first.
      speed_ -= kFrightDecay * dt;
      if (speed_ < 0.1f) {
        speed_ = 0;
        speed -= speed_up;
      }
    }
    ground();
  }
  if (currentState == WanderingState::Moving) {
    engine::Vec3 to = currentDestination;
    // The target is brought to the animal's own height, so it does not tilt and arrival is judged
    // on the flat.
    to.y = transform().position().y;
    const engine::Vec3 here = transform().position();
    // Standing on the target gives no direction to look in, so the old heading is kept.
    if ((to - here).sqr_length() > 1e-8f) transform().look_at(to);
    transform().translate(transform().forward() * (speed * dt));
    // A frightened animal runs on past its point.
    if (engine::distance(to, transform().position()) < 0.1f && speed_ == 0) {
      pauseTimeout = looks_random(wanderPauseTimeMin, wanderPauseTimeMax);
      currentState = WanderingState::Pausing;
      if (!wanderIdleAnimationList.empty())
        cross_fade(wanderIdleAnimationList[static_cast<std::size_t>(
                       looks_random(0, static_cast<int>(wanderIdleAnimationList.size())))],
                   0.2f);
    }
  } else {
    pauseTimeout -= dt;
    if (pauseTimeout <= 0) {
      choose_destination();
      currentState = WanderingState::Moving;
      cross_fade(wanderWalkAnimation, 0.2f);
    }
  }
}

// th lets one hit through. Disabling the component stops the wandering, so no later update can
// replace the death clip with a walk or idle one.
void WanderBehavior::on_trigger_enter(engine::Collider& other) {
  if (th != 0 || !fast_truck(other)) return;
  play_at_camera(SND);
  cross_fade(DEATH_ANIM, 0.1f);
  set_enabled(false);
  if (auto* box = game_object().get_component<engine::BoxCollider>()) box->set_enabled(false);
  fine_animal();
  th = 1;
}

void WanderBehavior::choose_destination() {
  // The offset is scaled by wanderRadius around home, not around the present spot, so repeated
  // walks do not add up to a drift.
  float x = 0, z = 0;
  looks_random_in_circle(x, z);
  currentDestination = basePosition + engine::Vec3{x * wanderRadius, 0, z * wanderRadius};
}

void WanderBehavior::ground() {
  engine::Vec3 p = transform().position();
  // Off the terrain the height is left as it was.
  const engine::TerrainCollider* terrain = engine::physics::active_terrain(p.x, p.z);
  if (!terrain) return;
  // For example, a height of 12.5 on a terrain placed at 10 leaves 2.5, and the snow map's level
  // of 10 puts the animal at 12.5.
  const float sampled = terrain->height_at(p.x, p.z) - terrain->transform().position().y;
  p.y = sampled + animal_ground_offset(MAP_CHANGER::CURRENT_MAP_SNOW);
  transform().set_position(p);
}

void WanderBehavior::cross_fade(const std::string& clip, float seconds) {
  // A missing Animation or an empty clip name is skipped, so the movement works without animation
  // data.
  if (auto* a = game_object().get_component<engine::Animation>(); a && !clip.empty()) a->cross_fade(clip, seconds);
}

// ---- the other death handler ----

void ANIMAL_DEATH_TRIGGER::on_trigger_enter(engine::Collider& other) {
  if (h != 0 || !fast_truck(other)) return;
  // The animal's own sound source goes before the death sound is played at the camera.
  if (auto* src = game_object().get_component<engine::AudioSource>()) engine::destroy(src);
  if (cld) engine::destroy(cld.get());
  play_at_camera(SND);
  // The animation is looked up through the parents, because this handler sits on a trigger
  // collider.
  if (auto* a = game_object().get_component_in_parent<engine::Animation>(); a && !DEATH_ANIM.empty())
    a->cross_fade(DEATH_ANIM, 0.2f);
  fine_animal();
  h = 1;
  set_enabled(false);
}

// ---- groups ----

void ANIMAL_CONTROL4::on_enable() {
  // A group marked PARKING survives the switch that removes the others; ANIMAL_CONTROL5 has no
  // such exception.
  if (GAME::ANIMAL == 0 && !PARKING) engine::destroy(&game_object());
}

void ANIMAL_CONTROL4::on_update() {
  // At 60 frames a second this is a check about every 6.7 seconds, so visibility can lag the
  // camera by that much.
  if (engine::frame_count() % kInterval == 0) follow_camera(OBJ, distances, kRange);
}

void ANIMAL_CONTROL5::on_enable() {
  if (GAME::ANIMAL == 0) engine::destroy(&game_object());
}

void ANIMAL_CONTROL5::on_update() {
  if (engine::frame_count() % kInterval == 0) follow_camera(OBJ, distances, kRange);
}

// ---- the simple walker ----

void Wander1::on_create() {
  if (auto* cc = game_object().get_component<engine::CharacterController>()) controller_ = cc->ref_as<engine::CharacterController>();
  heading = static_cast<float>(looks_random(0, 360));
  transform().set_euler_angles({0, heading, 0});
  engine::start_sequence(*this, new_heading());
}

engine::Sequence Wander1::new_heading() {
  for (;;) {
    // The range is cut at 0 and 360 rather than wrapped: from 350 with a change of 30 the next
    // heading lies between 320 and 360.
    const float lo = std::clamp(heading - maxHeadingChange, 0.0f, 360.0f);
    const float hi = std::clamp(heading + maxHeadingChange, 0.0f, 360.0f);
    heading = looks_random(lo, hi);
    targetRotation = {0, heading, 0};
    co_await engine::wait_seconds(directionChangeInterval);
  }
}

void Wander1::on_late_update() {
  // The angles move as a vector: turned towards the target and scaled in length along the way.
  const engine::Vec3 from = transform().euler_angles();
  // The interval also sets the turning rate: 1 gives t of about 0.017 per frame at 60 frames a
  // second, 2 gives twice that.
  const float t = std::clamp(engine::delta_time() * directionChangeInterval, 0.0f, 1.0f);
  const float la = from.length(), lb = targetRotation.length();
  // This plain blend stands when either vector is close to zero or the two are nearly parallel,
  // where the divisions below would break down. Two pure headings are parallel, so 10 towards 40
  // at t 0.5 gives 25.
  engine::Vec3 angles = engine::lerp(from, targetRotation, t);
  if (la > 1e-4f && lb > 1e-4f) {
    const engine::Vec3 a = from / la, b = targetRotation / lb;
    // Rounding can push the dot product just past 1, for which acos has no result.
    const float omega = std::acos(std::clamp(engine::dot(a, b), -1.0f, 1.0f));
    if (omega > 1e-4f) {
      const float s = std::sin(omega);
      const engine::Vec3 dir = a * (std::sin((1 - t) * omega) / s) + b * (std::sin(t * omega) / s);
      angles = dir * (la + (lb - la) * t);
    }
  }
  transform().set_euler_angles(angles);
  engine::CharacterController* cc = controller_.get();
  if (!cc) return;
  const engine::Vec3 forward = transform().forward();
  cc->simple_move(forward * (speed * 2));
  cc->simple_move(forward * (speed * 2.5f));
}

void dist_cow::on_became_visible() {
  if (engine::frame_count() % kInterval != 0 || !camera) return;
  dist = engine::distance(transform().position(), camera->transform().position());
  // The walker is stopped at kRange or beyond and started again below it.
  if (Wander1* w = PCScript2.get()) w->set_enabled(dist < kRange);
}

}  // namespace kovr
