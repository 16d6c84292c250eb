// People beside the roads: pedestrian groups that cross by day, the people in them, and town citizens.
#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace kovr {

// A group template and the pose it is copied at.
struct PedestrianTemplate {
  std::string name;
  engine::Vec3 position;
  engine::Quat rotation = engine::Quat::identity();
};

// A roadside trigger volume that, now and then, puts a fresh group by the road as the truck passes.
class PEDESTRIAN_PREFAB : public engine::Component {
 public:
  engine::Ref<engine::GameObject> NIGHT_AMBIENT_;
  std::vector<PedestrianTemplate> PREFAB;  // entries 0 and 1
  int rnd2 = 0;
  int rnd = 0;

  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

 private:
  int truck_inside_ = 0;  // the truck's colliders inside: one pass, however many of them cross
};

// The root of a group: waits for a clear road behind it, crosses for a while, then stands.
class PED_CONTROL : public engine::Component {
 public:
  static constexpr float kWalkSeconds = 9.0f;
  static constexpr float kWalkSpeed = 1.7f;
  static constexpr float kEnded = -99999.0f;
  static constexpr int kInterval = 100;
  static constexpr float kRemoveDistance = 250.0f;
  static constexpr float kClearRoad = 40.0f;

  engine::Ref<engine::GameObject> RAY_POS;
  std::vector<engine::Ref<engine::GameObject>> MANS;
  bool walk = false;
  float timer = 0;
  bool LEFT_WALK = false;
  float distance = 0;

  void on_update() override;
};

// One person of a group.
class PED_DIE : public engine::Component {
 public:
  static constexpr int kRunOverSpeed = 5;  // km/h; faster is a run-over

  bool DIE = false;
  engine::Ref<engine::BoxCollider> collider;
  engine::AudioClipHandle DIE_SND;

  void on_collision_enter(const engine::Collision& k) override;
  void on_trigger_enter(engine::Collider& other) override;
};

// Town citizens, shown by day.
class CITIZEN_CONTROL : public engine::Component {
 public:
  engine::Ref<engine::GameObject> OBJ;

  void on_enable() override;
};

}  // namespace kovr
