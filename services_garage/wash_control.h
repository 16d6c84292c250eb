// The car wash's machinery: spray, rollers and the top roller that rides over the truck's roof.
#pragma once

#include "core/scene_refs.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace kovr {

// A roller's spin about its own axis; the speed is scene data.
class WASH_ROLLER_SPIN : public engine::Component {
 public:
  float degrees_per_second = 360;
  engine::Vec3 axis{0, 1, 0};
  void on_update() override;
};

class wah_roll_y;

class wash_control : public engine::Component {
 public:
  engine::Ref<engine::GameObject> PARTICLES, ROL1, ROL2, ROL3, ROLL;
  void on_fixed_update() override;

 private:
  KeptComponent<WASH_ROLLER_SPIN> spin1_, spin2_, spin3_;
  KeptComponent<engine::Animator> roll_frame_;
  KeptComponent<engine::AudioSource> roll_sound_;
  KeptComponent<wah_roll_y> top_;
};

class wah_roll_y : public engine::Component {
 public:
  float speed = 2;       // descent speed, metres per second
  bool contact = false;  // touching the truck

  void on_enable() override;
  void on_update() override;
  void on_collision_stay(const engine::Collision& c) override;
  void on_collision_exit(const engine::Collision& c) override;
};

}  // namespace kovr
