// The truck's vehicle controller: the game's sub-steps between the platform's, its brakes, crash report and overturn.
#include "truck_world/vtx_car_controller_v3.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cargo_career/cargo_control.h"
#include "cargo_career/passenger_service.h"
#include "challenge_modes/racing_comtrol.h"
#include "challenge_modes/traffic_managment.h"
#include "challenge_modes/vtx_ai_car_controller_racing.h"
#include "core/game.h"
#include "core/screen_fader.h"
#include "platform/class_state.h"
#include "platform/input.h"
#include "truck_world/brake_.h"
#include "truck_world/damage_system.h"
#include "truck_world/dirt_zone.h"
#include "truck_world/vtx_ai_car_controller.h"
#include "truck_world/vtx_ai_car_controller1.h"
#include "truck_world/water_control.h"
#include "truck_world/water_control1.h"
#include "truck_world/water_control2.h"
#include "truck_world/weather_control.h"

namespace kovr {

const engine::ClassState vtx_car_controller_v3_state{"VTX_CarControllerV3", {
    engine::field("CAR_SPEED", VTX_CarControllerV3::CAR_SPEED),
    engine::field("DESTROY_FARA", VTX_CarControllerV3::DESTROY_FARA),
    engine::field("_911_timer", VTX_CarControllerV3::_911_timer),
}};

namespace {

const engine::InstanceFields controller_fields = engine::InstanceFields::of<VTX_CarControllerV3>(
    "VTX_CarControllerV3", {
                               engine::member("collisionSpeed", &VTX_CarControllerV3::collisionSpeed),
                           });

constexpr int kDrivingSceneIndex = 4;
constexpr int kCarSpeedInterval = 50;
constexpr float kTruckMass = 5000.0f;

// Overturn: the roll a truck cannot drive at, the speed it must be below, and how long it lies there.
constexpr float kRollMin = 60.0f, kRollMax = 300.0f;
constexpr float kOverturnSpeed = 5.0f;
constexpr float kOverturnSeconds = 5.0f;
constexpr float kOverturnClockCap = 5.1f;
constexpr float kRightingLift = 3.0f;

// Braking torques of the game's own brake rules.
constexpr float kHandbrakeLockFront = 999999.0f, kHandbrakeLockRear = 99999.0f;
constexpr float kTowHold = 10000.0f, kTowHoldRearRight = 1000.0f;
constexpr float kTowTimerFloor = 0.1f;

bool in_deep_water() { return WATER_CONTROL::IN_WATER || WATER_CONTROL1::IN_WATER1 || WATER_CONTROL2::IN_WATER2; }

void set_brake(engine::WheelCollider* w, float torque) {
  if (w) w->brakeTorque = std::max(0.0f, torque);
}

}  // namespace

int whole_kmh(float kmh) {
  constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
  const double v = std::trunc(static_cast<double>(kmh));
  if (!std::isfinite(v) || v < lo || v > hi) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

bool has_ai_driver(const engine::GameObject& object) {
  return object.has_component<VTX_AICarController>() || object.has_component<VTX_AICarController1>() ||
         object.has_component<VTX_AICarController_RACING>();
}

// ---- creation and start ----

void VTX_CarControllerV3::on_create() {
  // A traffic or police car made mid-drive must not mend the player's
  // headlights or cancel a tow: only the player's truck starts these afresh.
  if (has_ai_driver(game_object())) return;
  DESTROY_FARA = 0;
  CAR_SPEED = 0;
  _911_timer = 0;
}

void VTX_CarControllerV3::on_start() {
  VehicleController::on_start();
  // An AI driver may have claimed the controller already; never hand it back to the player.
  AIController = AIController || has_ai_driver(game_object());
  if (player()) {
    if (engine::Rigidbody* rb = rigid()) {
      if (COM) rb->set_center_of_mass(transform().inverse_transform_point(COM->transform().position()));
      rb->set_mass(kTruckMass);
    }
  }
  minimumCollisionForce = GAME::RAMA_ == 1 ? kFrameCollisionForce : kCollisionForce;
  // Before the first physics step, so the truck waits exactly where it was placed.
  freeze_until_faded_in();
}

// ---- the frame ----

void VTX_CarControllerV3::on_early_update() { TakeInputs(); }

void VTX_CarControllerV3::on_update() {
  freeze_until_faded_in();
  if (player() && canControl) refresh_car_speed();
}

void VTX_CarControllerV3::on_late_update() {
  ClampInputs();
  // The driver's pedal or a brake the game applies: either ends cruise control.
  if (player() && (brakeInput > 0 || driver_inputs().brake > 0) && DAMAGE_SYSTEM::CC_ENABLE)
    DAMAGE_SYSTEM::CC_ENABLE = false;
  // An AI driver needs the gearbox too; the sounds and the overturn are the player's.
  if (canControl) {
    Gearbox();
    Clutch();
  }
  if (player() && canControl) {
    Sounds();
    overturn_check();
  }
  Engine();
  Braking();
  RevLimiter();
  Steering();
  SteeringHelper();
  TractionHelper();
  ABSTCSESP();
  Stability();
  Lights();
  if (player()) grip_drag();
  RestoreInputs();
}

void VTX_CarControllerV3::on_fixed_update() { collisionSpeed = speed; }

void VTX_CarControllerV3::freeze_until_faded_in() {
  engine::Rigidbody* rb = rigid();
  if (!rb) return;
  const bool frozen = !ScreenFader::YES && player() && engine::active_scene().build_index == kDrivingSceneIndex;
  if (rb->is_kinematic() != frozen) rb->set_kinematic(frozen);
}

void VTX_CarControllerV3::refresh_car_speed() {
  if (engine::frame_count() % kCarSpeedInterval == 0) CAR_SPEED = whole_kmh(speed);
}

void VTX_CarControllerV3::overturn_check() {
  engine::Rigidbody* rb = rigid();
  if (!rb || rb->is_kinematic() || speed >= kOverturnSpeed) return;
  const float roll = transform().euler_angles().z;
  if (roll <= kRollMin || roll >= kRollMax) return;
  if (resetTime < kOverturnClockCap) resetTime += engine::delta_time();
  if (DAMAGE_SYSTEM::TURNTRUCK == -1) {
    // The rescue has come: stand the truck up where it lies.
    transform().set_position_and_rotation(transform().position() + engine::Vec3{0, kRightingLift, 0},
                                          engine::Quat::identity());
    resetTime = 0;
  } else if (resetTime > kOverturnSeconds && DAMAGE_SYSTEM::TURNTRUCK == 0) {
    DAMAGE_SYSTEM::TURNTRUCK = 1;
  }
}

void VTX_CarControllerV3::grip_drag() {
  engine::Rigidbody* rb = rigid();
  if (!rb) return;
  float drag = WEATHER_CONTROL::WEATHER_STATUS == "RAIN" ? 0.3f : 0.77f;
  if (steerInput > 0.75f && speed > 30) drag = 0.05f;
  rb->set_angular_drag(drag);
}

void VTX_CarControllerV3::hold_brake_pedal() {
  // In reverse the platform drives with the brake pedal and brakes with gas.
  if (direction >= 0)
    brakeInput = 1;
  else
    gasInput = 1;
}

void VTX_CarControllerV3::turn_steering_wheel() {
  engine::GameObject* wheel = SteeringWheel.get();
  engine::WheelCollider* fl = FrontLeftWheelCollider.get();
  if (!wheel || !fl) return;
  const float turn = (fl->steerAngle - 30.0f) * -6.0f / 1.5f;
  wheel->transform().set_rotation(transform().rotation() * engine::Quat::euler(20.0f, 0.0f, turn));
}

// ---- sub-steps with the game's additions ----

void VTX_CarControllerV3::Sounds() {
  if (GAME::JOYSTICK_ENABLE == 1) handbrakeInput = engine::get_button("HANDBRAKE_JOYSTICK") ? 1.0f : 0.0f;
  SoundVolumes();
  if (direction != 1 || DIRT_ZONE::GRAZZ || in_deep_water())
    if (engine::AudioSource* squeal = brakeSquealSound.get()) squeal->volume = 0;
  if (handbrakeInput > 0 && speed > 5) {
    if (BRAKE_::DAMAGED > 0)
      BRAKE_::DAMAGED -= engine::delta_time() * static_cast<float>(CAR_SPEED) / 3000.0f;
    if (engine::AudioSource* brakes = brakeSound.get()) brakes->volume = 0.7f;
  }
  PlayAudibleLoops();
}

void VTX_CarControllerV3::Engine() {
  if (!engineRunning) hold_brake_pedal();
  if (player() && (GAME::BLUR_UI || RACING_COMTROL::start_race)) {
    hold_brake_pedal();
    handbrakeInput = 1;
  }
  turn_steering_wheel();
  VehicleController::Engine();
}

void VTX_CarControllerV3::Braking() {
  if (!player()) {
    // An AI car's brakes know nothing of the player's hand brake, mud or tow.
    VehicleController::Braking();
    return;
  }
  engine::WheelCollider* fl = FrontLeftWheelCollider.get();
  engine::WheelCollider* fr = FrontRightWheelCollider.get();
  engine::WheelCollider* rl = RearLeftWheelCollider.get();
  engine::WheelCollider* rr = RearRightWheelCollider.get();
  auto rear = [&](float torque) {
    set_brake(rl, torque);
    set_brake(rr, torque);
    for (auto& w : ExtraRearWheelsCollider) set_brake(w.get(), torque);
  };
  auto every = [&](float torque) {
    set_brake(fl, torque);
    set_brake(fr, torque);
    rear(torque);
  };

  if (handbrakeInput > 0.1f && BRAKE_::DAMAGED < 1.0f) {
    set_brake(fl, kHandbrakeLockFront);
    set_brake(fr, kHandbrakeLockFront);
    rear(kHandbrakeLockRear);
  } else {
    // The pedal that brakes in the current direction (gas while reversing).
    const float front = brake * engine::clamp01(brake_pedal());
    set_brake(fl, front);
    set_brake(fr, front);
    rear(front * 0.5f);
  }

  if (DIRT_ZONE::GRAZZ && speed > 5) every(speed * (speed > 40 ? 1500.0f : 600.0f) - engineRPM);

  if (_911_timer > 0) {
    _911_timer -= engine::delta_time();
    if (_911_timer < kTowTimerFloor) _911_timer = 0;
    set_brake(fl, kTowHold);
    set_brake(fr, kTowHold);
    set_brake(rl, kTowHold);
    for (auto& w : ExtraRearWheelsCollider) set_brake(w.get(), kTowHold);
    set_brake(rr, kTowHoldRearRight);
  }

  if (in_deep_water() && speed > 10) every(speed * 50.0f - engineRPM / 500.0f);
}

void VTX_CarControllerV3::CollisionHook(const engine::Collision& k) {
  if (k.collider && k.collider->compare_tag("car") && !TRAFFIC_MANAGMENT::END_GAME && CAR_SPEED > 40) {
    TRAFFIC_MANAGMENT::STATUSRACE = -3;
    TRAFFIC_MANAGMENT::END_GAME = true;
  }
  if (player() && k.contact_count() > 0 && k.relative_speed() >= minimumCollisionForce) {
    // Assigned, not raised: a slow counted hit clears an earlier crash.
    const bool damaging = collisionSpeed > kCrashSpeed;
    PASSENGER_SERVICE::PASSENGER_DAMAGED = damaging;
    DAMAGE_SYSTEM::CRASH_ = damaging;
    CARGO_CONTROL::DAMAGED = damaging;
  }
  VehicleController::CollisionHook(k);
}

// ---- buttons ----

void VTX_CarControllerV3::GEAR_UP() {
  if (currentGear < totalGears() - 1 && !changingGear) ChangeGear(currentGear + 1);
}

void VTX_CarControllerV3::GEAR_DOWN() {
  if (currentGear >= 0) ChangeGear(currentGear - 1);
}

void VTX_CarControllerV3::RES() { ScreenFader::YES = false; }

}  // namespace kovr
