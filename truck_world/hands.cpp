// The driver's hands: a speed-dependent steering range, a smoothed wheel angle, and hand poses from it.
#include "truck_world/hands.h"

#include <algorithm>
#include <cmath>

#include "platform/class_state.h"
#include "platform/vehicle.h"

namespace kovr {
namespace {

// Each frame on_update turns the steering input and speed into a target, eases steerWheelAngle
// toward it, and offsets the hand targets from the resting poses kept by on_start. on_animator_ik
// then passes the targets' world poses to the animator. The hand angles come from the wheel angle
// of the previous frame, because steerangle is copied before the easing. on_start has to run
// first, or the offsets would start from unset poses.
const engine::InstanceFields hands_fields = engine::InstanceFields::of<hands>(
    "hands", {engine::member("steerWheelAngle", &hands::steerWheelAngle), engine::member("steerangle", &hands::steerangle),
              engine::member("rightHandAngle", &hands::rightHandAngle),
              engine::member("leftHandAngle", &hands::leftHandAngle), engine::member("speed", &hands::speed)});

constexpr float kHandShift = 0.0013f;  // metres of sideways hand travel per degree

}  // namespace

// The right hand bends twice as the wheel goes negative: -160 gives 20 and -190 gives 50, then
// -200 gives -80, clamped to 0, until past -280 it rises again to 20 at -300 and 60 at -340.
hands::Angles hands::hand_angles(float s) {
  Angles a{};
  float wheel = s;
  if (s < -340) {
    wheel = -340;
    a.right = 60;
  } else if (s > 340) {
    wheel = 340;
    a.right = 0;
  } else {
    a.right = s < -190 ? -s - 280 : -140 - s;
  }
  a.right = std::clamp(a.right, 0.0f, 60.0f);
  // The wheel angle the left hand reads is kept within 0..50, so the left hand never moves.
  a.clamped = std::clamp(wheel, 0.0f, 50.0f);
  a.left = std::clamp(a.clamped > 190 ? a.clamped - 280 : a.clamped - 140, 0.0f, 60.0f);
  return a;
}

void hands::on_start() {
  if (auto* a = game_object().get_component<engine::Animator>()) anim = a->ref_as<engine::Animator>();
  if (rightIkTarget) {
    // Each frame's offset is applied to this stored pose and not to the current one, so offsets do
    // not add up.
    rightHandDefaulRot = rightIkTarget->transform().local_rotation();
    rightHandDefaultPos = rightIkTarget->transform().local_position();
  }
  if (leftIkTarget) {
    leftHandDefaulRot = leftIkTarget->transform().local_rotation();
    leftHandDefaultPos = leftIkTarget->transform().local_position();
  }
}

void hands::on_update() {
  const engine::VehicleController* car = KOVR ? KOVR->get_component<engine::VehicleController>() : nullptr;
  const float steer = car ? car->steerInput : 0.0f;
  // Dividing by 3.6 turns km/h into m/s: at 36 with lowestSpeedAtSteer 20 the result is 10 / 20 =
  // 0.5, halfway between the two ranges. A limit of 0 or less selects the high-speed range and
  // avoids the division.
  const float t = lowestSpeedAtSteer > 0 ? std::clamp(speed / 3.6f / lowestSpeedAtSteer, 0.0f, 1.0f) : 1.0f;
  const float range = lowSpeedSteerAngle + (highSpeedSteerAngle - lowSpeedSteerAngle) * t;
  const float target = range * steer;
  steerangle = steerWheelAngle;
  timer += engine::delta_time() * steerWheelRotateFactor;
  // The timer is cleared after each good step, so the share covered is one frame's time times the
  // factor: 0.02 s at a factor of 5 closes a tenth of the gap.
  const float next = oldAngle + (target * 10 + steerwheelOffset - oldAngle) * std::clamp(timer, 0.0f, 1.0f);
  // A NaN stored in oldAngle would spoil every later angle, so such a step is dropped and the old
  // angle kept.
  if (!std::isnan(next)) {
    newAngle = next;
    steerWheelAngle = oldAngle = newAngle;
    timer = 0;
  }
  const Angles a = hand_angles(steerangle);
  rightHandAngle = a.right;
  steerangle = a.clamped;
  leftHandAngle = a.left;
  if (rightIkTarget) {
    engine::Transform& r = rightIkTarget->transform();
    // At the full 60 degrees the hand tilts by -60, rolls by 30 and moves 60 * 0.0013 = 0.078
    // sideways.
    r.set_local_rotation(rightHandDefaulRot * engine::Quat::euler(-rightHandAngle, 0, rightHandAngle / 2));
    r.set_local_position(rightHandDefaultPos + engine::Vec3{rightHandAngle * -kHandShift, 0, 0});
  }
  if (leftIkTarget) {
    engine::Transform& l = leftIkTarget->transform();
    l.set_local_rotation(leftHandDefaulRot * engine::Quat::euler(-leftHandAngle, 0, -leftHandAngle / 2));
    l.set_local_position(leftHandDefaultPos + engine::Vec3{leftHandAngle * kHandShift, 0, 0});
    if (steerangle < -60 && leftIkTarget2) {
      const float k = std::clamp(steerangle / -30 - 2, 0.0f, 1.0f);
      const engine::Transform& grip = leftIkTarget2->transform();
      l.set_position(engine::lerp(l.position(), grip.position(), k));
      l.set_rotation(engine::slerp(l.rotation(), grip.rotation(), k));
      if (anim) anim->set_bool("leftOpen", true);
    } else if (anim) {
      anim->set_bool("leftOpen", false);
    }
  }
}

void hands::on_animator_ik(int) {
  engine::Animator* a = anim.get();
  if (!a) return;
  using engine::AvatarIKGoal;
  using engine::AvatarIKHint;
  // One weight for each side drives the elbow hint and the hand's position and rotation together,
  // so an arm blends in or out as a whole.
  a->set_ik_hint_position_weight(AvatarIKHint::LeftElbow, ikWeightLeft1);
  a->set_ik_hint_position_weight(AvatarIKHint::RightElbow, ikWeightRight1);
  if (hintLeft) a->set_ik_hint_position(AvatarIKHint::LeftElbow, hintLeft->transform().position());
  if (hintRight) a->set_ik_hint_position(AvatarIKHint::RightElbow, hintRight->transform().position());
  a->set_ik_position_weight(AvatarIKGoal::LeftHand, ikWeightLeft1);
  a->set_ik_position_weight(AvatarIKGoal::RightHand, ikWeightRight1);
  a->set_ik_rotation_weight(AvatarIKGoal::LeftHand, ikWeightLeft1);
  a->set_ik_rotation_weight(AvatarIKGoal::RightHand, ikWeightRight1);
  if (leftIkTarget) {
    a->set_ik_position(AvatarIKGoal::LeftHand, leftIkTarget->transform().position());
    a->set_ik_rotation(AvatarIKGoal::LeftHand, leftIkTarget->transform().rotation());
  }
  if (rightIkTarget) {
    a->set_ik_position(AvatarIKGoal::RightHand, rightIkTarget->transform().position());
    a->set_ik_rotation(AvatarIKGoal::RightHand, rightIkTarget->transform().rotation());
  }
}

}  // namespace kovr
