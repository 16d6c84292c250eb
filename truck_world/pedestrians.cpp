// Pedestrian groups, their people and the town citizens.
#include "truck_world/pedestrians.h"

#include <algorithm>

#include "challenge_modes/racing_comtrol.h"
#include "core/game.h"
#include "core/scene_refs.h"
#include "platform/class_state.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "story_police_events/shtraf.h"
#include "truck_world/offence_report.h"
#include "truck_world/roadside.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

// Spawns a pedestrian group when the truck enters a trigger volume, walks its people over the road
// and handles the truck hitting one. PED_CONTROL and PED_DIE meet through DIE: once a contact sets
// it, the group's loops leave that person alone. Walking runs per frame, the distance and
// clear-road tests at intervals. Citizens are separate, decided when their component is enabled.
const engine::InstanceFields spawn_fields = engine::InstanceFields::of<PEDESTRIAN_PREFAB>(
    "PEDESTRIAN_PREFAB", {engine::member("rnd2", &PEDESTRIAN_PREFAB::rnd2), engine::member("rnd", &PEDESTRIAN_PREFAB::rnd)});
const engine::InstanceFields group_fields = engine::InstanceFields::of<PED_CONTROL>(
    "PED_CONTROL", {engine::member("walk", &PED_CONTROL::walk), engine::member("timer", &PED_CONTROL::timer),
                    engine::member("LEFT_WALK", &PED_CONTROL::LEFT_WALK), engine::member("distance", &PED_CONTROL::distance)});
const engine::InstanceFields person_fields =
    engine::InstanceFields::of<PED_DIE>("PED_DIE", {engine::member("DIE", &PED_DIE::DIE)});

constexpr FineRange kRunOverFine{2500, 3999};

engine::Animation* animation_of(engine::GameObject& o) { return o.get_component<engine::Animation>(); }

// Sets the clip, switches the animation on and plays it.
void play(engine::GameObject& o, const char* clip) {
  engine::Animation* a = animation_of(o);
  if (!a) return;
  a->default_clip = clip;
  a->set_enabled(true);
  a->play(clip);
}

void face_random(engine::GameObject& o) {
  o.transform().set_local_euler_angles({0, static_cast<float>(looks_random(0, 360)), 0});
}

float camera_distance(const engine::Vec3& p) {
  engine::Camera* cam = engine::main_camera();
  // With no camera the distance reads 0, so the group is kept rather than removed.
  return cam ? engine::distance(cam->transform().position(), p) : 0.0f;
}

}  // namespace

// ---- spawn points ----

void PEDESTRIAN_PREFAB::on_trigger_enter(engine::Collider& other) {
  if (!other.compare_tag("Player2")) return;
  // Counted before the other tests, so that exits balance entries even when nothing may spawn.
  // Three colliders entering give 1, 2 and 3, and the first alone goes on.
  if (++truck_inside_ > 1) return;
  if (active_in_hierarchy(NIGHT_AMBIENT_) || RACING_COMTROL::RACE_NOW || GAME::PED != 1) return;
  // The upper bound is excluded: 0, 1 or 2, so one draw in three spawns.
  rnd2 = engine::random_range(0, 3);
  if (rnd2 != 1) return;
  // At most one group lives at a time.
  for (engine::GameObject* g : engine::find_all_with_tag("PEDESTRIAN")) engine::destroy(g);
  rnd = engine::random_range(0, 2);
  if (static_cast<std::size_t>(rnd) >= PREFAB.size()) return;
  const PedestrianTemplate& t = PREFAB[static_cast<std::size_t>(rnd)];
  engine::instantiate(t.name, t.position, t.rotation);
}

void PEDESTRIAN_PREFAB::on_trigger_exit(engine::Collider& other) {
  // Held at zero, as a count of -1 would let two colliders of one pass reach the draw.
  if (other.compare_tag("Player2")) truck_inside_ = std::max(0, truck_inside_ - 1);
}

// ---- a group ----

void PED_CONTROL::on_update() {
  if (walk) {
    timer += engine::delta_time();
    if (timer > kWalkSeconds) {
      for (const auto& m : MANS) {
        auto* p = component_of<PED_DIE>(m);
        if (!p || p->DIE) continue;
        play(*m, "idle");
        face_random(*m);
      }
      // walk stays true, which bars a second start below, and the far negative timer keeps both
      // branches idle.
      timer = kEnded;
    } else if (timer > 0) {
      // Over the full 9 s at 1.7 a second this adds up to about 15.3 units.
      const float step = kWalkSpeed * engine::delta_time() * (LEFT_WALK ? 1.0f : -1.0f);
      for (const auto& m : MANS) {
        auto* p = component_of<PED_DIE>(m);
        if (!p || p->DIE) continue;
        const engine::GameObject* parent = m->parent();
        const engine::Vec3 axis = parent ? parent->transform().forward() : engine::Vec3::forward();
        m->transform().translate(axis * step);
      }
    }
  }
  if (engine::frame_count() % kInterval != 0) return;
  distance = camera_distance(transform().position());
  if (distance > kRemoveDistance) {
    engine::destroy(&game_object());
    return;
  }
  if (walk || !RAY_POS) return;
  // The ray runs against the group's forward; a hit puts the start off to the next check, 100
  // frames later.
  if (engine::physics::raycast(RAY_POS->transform().position(), -transform().forward(), kClearRoad)) return;
  for (const auto& m : MANS) {
    auto* p = component_of<PED_DIE>(m);
    if (!p || p->DIE) continue;
    if (engine::Animation* a = animation_of(*m)) a->set_enabled(true);
  }
  walk = true;
}

// ---- a person ----

void PED_DIE::on_collision_enter(const engine::Collision&) {
  // A solid contact ends this person's walk without a fine, and DIE then also blocks the run-over
  // below.
  DIE = true;
  play(game_object(), "idle");
}

void PED_DIE::on_trigger_enter(engine::Collider& other) {
  if (!other.compare_tag("Player") || DIE || VTX_CarControllerV3::CAR_SPEED <= kRunOverSpeed) return;
  // No caught item is passed, so a chase adds nothing; the death follows whether or not a fine was
  // drawn.
  offence_report(SHTRAF::NAEZD_, kRunOverFine);
  if (collider) collider->set_enabled(false);
  DIE = true;
  face_random(game_object());
  play(game_object(), "death");
  play_at_camera(DIE_SND);
}

// ---- citizens ----

void CITIZEN_CONTROL::on_enable() {
  // Read once per enabling: 7 and 18 both count, and a later change of hour hides nothing here.
  const int hour = SKY_TIME_MODULE::GAME_HOUR;
  if (hour >= 7 && hour <= 18 && GAME::CITIZENS == 1) show(OBJ, true);
}

}  // namespace kovr
