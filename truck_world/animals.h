// Roadside animals: wanderers that flee the horn, their death handlers, the groups' visibility, and a simple walker.
#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/sequence.h"

namespace kovr {

enum class WanderingState { Moving = 0, Pausing = 1 };

// Where an animal stands: the sampled ground above the terrain's own level, plus the level of the current map.
float animal_ground_offset(bool snow_map);

class WanderBehavior : public engine::Component {
 public:
  static constexpr int kInterval = 150;
  static constexpr int kHitSpeed = 20;  // km/h; faster kills
  static constexpr float kFrightDecay = 13.0f;

  float wanderRadius = 8;
  float wanderPauseTimeMin = 2;
  float wanderPauseTimeMax = 6;
  float speed = 2;
  std::string wanderWalkAnimation;
  std::vector<std::string> wanderIdleAnimationList;
  std::string DEATH_ANIM;
  engine::AudioClipHandle SND;
  engine::Vec3 basePosition;
  engine::Vec3 currentDestination;
  WanderingState currentState = WanderingState::Pausing;
  float pauseTimeout = 0;
  int th = 0;
  float speed_ = 0;
  float speed_up = 3;

  void on_create() override;
  void on_update() override;
  void on_trigger_enter(engine::Collider& other) override;

 private:
  void choose_destination();
  void ground();
  void cross_fade(const std::string& clip, float seconds);
};

// A second death handler, on an animal's trigger collider.
class ANIMAL_DEATH_TRIGGER : public engine::Component {
 public:
  std::string DEATH_ANIM;
  engine::AudioClipHandle SND;
  int h = 0;
  engine::Ref<engine::BoxCollider> cld;

  void on_trigger_enter(engine::Collider& other) override;
};

// Shows a group of animals near the camera by day, hides it far away; gone when animals are switched off.
class ANIMAL_CONTROL4 : public engine::Component {
 public:
  static constexpr int kInterval = 400;
  static constexpr float kRange = 250;

  engine::Ref<engine::GameObject> OBJ;
  float distances = 0;
  bool PARKING = false;

  void on_enable() override;
  void on_update() override;
};

class ANIMAL_CONTROL5 : public engine::Component {
 public:
  static constexpr int kInterval = 600;
  static constexpr float kRange = 3500;

  engine::Ref<engine::GameObject> OBJ;
  float distances = 0;

  void on_enable() override;
  void on_update() override;
};

// A walker on a character controller that drifts its heading now and then.
class Wander1 : public engine::Component {
 public:
  float speed = 5;
  float directionChangeInterval = 1;
  float maxHeadingChange = 30;
  float heading = 0;
  engine::Vec3 targetRotation;

  void on_create() override;
  void on_late_update() override;

 private:
  engine::Sequence new_heading();
  engine::Ref<engine::CharacterController> controller_;
};

// Switches its walker on only when seen close to the camera.
class dist_cow : public engine::Component {
 public:
  static constexpr int kInterval = 110;
  static constexpr float kRange = 100;

  engine::Ref<engine::GameObject> camera;
  engine::Ref<Wander1> PCScript2;
  float dist = 0;

  void on_became_visible() override;
};

}  // namespace kovr
