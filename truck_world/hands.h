// The driver's arms in the cab: hand targets that follow the steering wheel, handed to the animator's IK.
#pragma once

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/rendering.h"

namespace kovr {

class hands : public engine::Component, public engine::AnimatorIkListener {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> KOVR;
  float ikWeightLeft1 = 1, ikWeightRight1 = 1;
  engine::Ref<engine::GameObject> leftIkTarget, rightIkTarget, leftIkTarget2, hintLeft, hintRight;
  engine::Quat leftHandDefaulRot = engine::Quat::identity(), rightHandDefaulRot = engine::Quat::identity();
  engine::Vec3 leftHandDefaultPos{}, rightHandDefaultPos{};
  float speed = 0;  // km/h
  float lowestSpeedAtSteer = 20;
  float lowSpeedSteerAngle = 45, highSpeedSteerAngle = 10;
  float steerWheelRotateFactor = 8;
  float steerwheelOffset = 0;
  float steerWheelAngle = 0, oldAngle = 0, newAngle = 0, timer = 0;
  float steerangle = 0;
  float rightHandAngle = 0, leftHandAngle = 0;

  // The hand angles (0..60) for a wheel angle, as the per-frame step works them out.
  struct Angles {
    float right, left, clamped;  // clamped: the wheel angle the left hand then uses
  };
  static Angles hand_angles(float wheel_angle);

  void on_start() override;
  void on_update() override;
  void on_animator_ik(int layer) override;
};

}  // namespace kovr
