// Vehicles: wheel colliders, the ground-material table, the vehicle controller, exhaust and the camera rig.
//
// A wheel is a suspension ray with a spring, a damper and tyre friction,
// pushing on the nearest Rigidbody above it during each physics step. The
// controller turns driver input into wheel torques and steer angles; its
// work is split into sub-steps that a derived controller may call in its own
// order with its own additions between them. Public data fields carry the
// names the game's vehicle code uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/sequence.h"

namespace engine {

// Grip against slip: rises to the extremum, then falls to the asymptote.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;
  // The grip coefficient at |slip| (stiffness included).
  float evaluate(float slip) const;
};

struct JointSpring {
  float spring = 35000.0f;  // N per metre of compression
  float damper = 4500.0f;   // N per m/s
  float targetPosition = 0.5f;
};

struct WheelHit {
  Vec3 point;
  Vec3 normal;
  Vec3 forwardDir;
  Vec3 sidewaysDir;
  float force = 0;         // suspension force, N
  float forwardSlip = 0;   // > 0 when the tyre pushes forward harder than it grips
  float sidewaysSlip = 0;  // sideways slip velocity over rolling speed
  Collider* collider = nullptr;
  const PhysicsMaterial* physicsMaterial = nullptr;  // the collider's, valid for the step
};

// ---- ground materials ----------------------------------------------------------

struct GroundMaterial {
  std::string physicMaterial;  // matched against the name of the physics material under the wheel
  float forwardStiffness = 1.0f;
  float sidewaysStiffness = 1.0f;
  float damp = 1.0f;           // the wheel's damping rate on it
  float slip = 0.25f;          // slip above which it sprays
  std::string groundSound;
  std::string groundParticles; // the spray's name
};

// The one table for every vehicle. Entry i of a terrain list is the ground
// material used for terrain texture i.
struct GroundMaterials {
  std::vector<GroundMaterial> frictions;
  bool useTerrainSplatMapForGroundFrictions = false;  // terrain mode
  std::vector<int> terrainSplatMapIndex_CARRER;
  std::vector<int> terrainSplatMapIndex_SNOW_CARRER;
  std::vector<int> terrainSplatMapIndex_CLIMB;
  // The index of the entry for `m`, -1 if none.
  int match(const PhysicsMaterial& m) const;
};
GroundMaterials& ground_materials();

// ---- settings for all vehicles -----------------------------------------------------

class VTX_Settings {
 public:
  enum class ControllerType { Keyboard = 0, Mobile = 1, Custom = 2 };
  static inline ControllerType controllerType = ControllerType::Mobile;
  static inline bool useAccelerometerForSteering = false;  // tilt steering
  static inline bool useSteeringWheelForSteering = false;
  static inline bool useAutomaticGear = true;
  static inline float UIButtonSensitivity = 3.0f;  // on-screen pedals reach full travel in 1/sensitivity s
  static inline float gyroSensitivity = 2.5f;      // tilt sensitivity
};

// ---- wheel --------------------------------------------------------------------------

class WheelCollider : public Component, public physics::StepListener {
 public:
  // Shape and suspension; `center` is the wheel centre with the suspension fully compressed.
  Vec3 center{};
  float radius = 0.5f;
  float mass = 20.0f;
  float suspensionDistance = 0.3f;
  JointSpring suspensionSpring;
  float forceAppPointDistance = 0.0f;  // above the contact point, along the suspension
  float wheelDampingRate = 0.25f;
  WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  // Set by the controller (or an AI driver) each frame.
  float motorTorque = 0;
  float brakeTorque = 0;
  float steerAngle = 0;  // degrees, positive to the right
  // Multiplies the sideways grip; the controller's traction helper sets it.
  float sidewaysGripScale = 1.0f;
  // Stiffnesses when no ground material matches; taken from the curves at the first step.
  float baseForwardStiffness = -1;
  float baseSidewaysStiffness = -1;
  // Spray i follows ground-material entry i; an entry without one sprays nothing.
  std::vector<Ref<ParticleSystem>> groundSprays;
  // The visible wheel: placed at the wheel's world pose after each step.
  Ref<GameObject> wheelModel;

  bool is_grounded() const { return grounded_; }
  bool ground_hit(WheelHit& out) const {
    out = hit_;
    return grounded_;
  }
  const WheelHit& hit() const { return hit_; }
  float rpm() const { return rpm_; }
  // 0 fully extended .. suspensionDistance fully compressed.
  float compression() const { return compression_; }
  int ground_material_index() const { return matched_; }
  void world_pose(Vec3& position, Quat& rotation) const {
    position = pose_position_;
    rotation = pose_rotation_;
  }
  Rigidbody* attached_rigidbody() const;

 protected:
  // The ground-material pass of this wheel's friction step: stiffness, damping and spray from the table.
  void GroundMaterialPass();
  // Runs right after the ground-material pass, with the matched entry (-1 if none).
  virtual void AfterGroundMaterials(int matched_index);

 private:
  void before_physics_step(float dt) override;
  void after_physics_step(float dt) override;
  bool grounded_ = false;
  WheelHit hit_;
  float rpm_ = 0;
  float spin_ = 0;       // degrees
  float compression_ = 0;
  float last_compression_ = 0;
  int matched_ = -1;
  // The body found by attached_rigidbody, kept while nothing is added,
  // destroyed or re-parented.
  mutable Rigidbody* body_ = nullptr;
  mutable std::uint64_t body_layout_ = ~std::uint64_t{0};
  Vec3 pose_position_;
  Quat pose_rotation_ = Quat::identity();
  // The steer turn, rebuilt only when the angle changes (rear wheels never do).
  const Quat& steer_rotation();
  std::uint32_t steer_bits_ = 0x7fc00000u;  // a NaN: the first call builds it
  Quat steer_rotation_ = Quat::identity();
};

// ---- vehicle controller --------------------------------------------------------------

enum class DriveType { AllWheelDrive, FrontWheelDrive, RearWheelDrive };

// What the driver asked for in this frame, before any component changed it.
struct DriverInputs {
  float gas = 0, brake = 0, steer = 0, handbrake = 0;
};
enum class Indicators { Off = 0, Right = 1, Left = 2, All = 3 };

class VehicleController : public Component, public physics::StepListener {
 public:
  // Wheels; on start, unset ones are found among the children by their place.
  Ref<WheelCollider> FrontLeftWheelCollider;
  Ref<WheelCollider> FrontRightWheelCollider;
  Ref<WheelCollider> RearLeftWheelCollider;
  Ref<WheelCollider> RearRightWheelCollider;
  std::vector<Ref<WheelCollider>> ExtraRearWheelsCollider;
  Ref<GameObject> COM;            // centre-of-mass marker
  Ref<GameObject> SteeringWheel;  // the cab's steering-wheel model

  // State and switches.
  bool canControl = true;
  bool engineRunning = false;
  bool engineStarting = false;
  bool AIController = false;
  float engineStartDuration = 1.0f;  // seconds from the key to a running engine

  // Driver inputs: gas, brake and hand brake 0..1, steer -1..1.
  float gasInput = 0;
  float brakeInput = 0;
  float steerInput = 0;
  float handbrakeInput = 0;
  float clutchInput = 0;

  // Engine.
  float engineTorque = 2000.0f;  // N·m on the driven wheels together, first gear, full gas
  float engineRPM = 0;
  float minEngineRPM = 1000.0f;
  float maxEngineRPM = 7000.0f;
  // Torque factor against rpm / maxEngineRPM, as (x, factor) points.
  std::vector<Vec2> engineTorqueCurve{{0.0f, 0.6f}, {0.5f, 1.0f}, {1.0f, 0.75f}};
  float maxspeed = 180.0f;          // km/h
  float maxReverseSpeed = 20.0f;    // km/h
  float speed = 0;                  // km/h: body speed × 3.6
  DriveType driveType = DriveType::RearWheelDrive;

  // Gearbox: currentGear -1 is reverse, 0.. forward.
  std::vector<float> gearRatios{4.2f, 2.7f, 1.8f, 1.3f, 1.0f};
  float reverseGearRatio = 4.0f;
  float finalRatio = 15.0f;
  int currentGear = 0;
  int direction = 1;  // 1 forward, -1 reverse
  bool changingGear = false;
  float gearShiftingDelay = 0.35f;
  bool automaticGear = true;
  float gearShiftUpRPM = 6000.0f;
  float gearShiftDownRPM = 3000.0f;

  // Brakes: `brake` is the full brake torque of a front wheel; rear wheels get half.
  float brake = 3000.0f;
  float handbrakeTorque = 6000.0f;  // on each rear wheel at full hand brake

  // Steering.
  float steerAngle = 40.0f;            // at standstill, degrees
  float highspeedsteerAngle = 15.0f;   // at highspeedsteerAngleAtspeed and above
  float highspeedsteerAngleAtspeed = 100.0f;
  bool steeringHelper = true;
  float steerHelperLinearVelStrength = 0.1f;
  float steerHelperAngularVelStrength = 0.1f;
  bool tractionHelper = true;
  float tractionHelperStrength = 0.1f;
  float antiRoll = 20000.0f;  // N per metre of compression difference across an axle

  // Assists (switches and whether each acted in the last frame).
  bool ABS = true, TCS = true, ESP = true;
  bool ABSAct = false, TCSAct = false, ESPAct = false;
  float ABSThreshold = 0.35f;
  float TCSThreshold = 0.5f;
  float ESPThreshold = 0.5f;
  bool underSteering = false, overSteering = false;

  // Crash and overturn.
  float minimumCollisionForce = 5.0f;  // relative speed, m/s
  float resetTime = 0;

  // Lights.
  bool lowBeamHeadLightsOn = false;
  bool highBeamHeadLightsOn = false;
  Indicators indicatorsOn = Indicators::Off;
  float indicatorTimer = 0;  // 0..1 s blink cycle

  // Sounds: sources on scene objects (add_vehicle_sounds); one that is not set stays silent.
  Ref<AudioSource> engineSound;
  Ref<AudioSource> engineStartSound;
  Ref<AudioSource> brakeSound;
  Ref<AudioSource> brakeSquealSound;
  Ref<AudioSource> crashSound;

  // Starts a stopped engine (a short timed start), stops a running or starting one.
  void KillOrStartEngine();
  void StartEngine();
  void KillEngine();
  // Changes to `gear` after gearShiftingDelay (ignored while a change runs).
  void ChangeGear(int gear);
  int totalGears() const { return static_cast<int>(gearRatios.size()); }
  Rigidbody* rigid() const;
  // The wheels that are set: front left, front right, rear left, rear right,
  // extras. The list is refilled on each call and kept, so a frame allocates nothing.
  const std::vector<WheelCollider*>& wheels() const;
  // The inputs as taken at the start of this frame (by the input step, or as
  // an AI driver or a test left them).
  const DriverInputs& driver_inputs() const { return driver_; }
  // The pedals as the drive train sees them: in reverse the brake pedal drives and gas brakes.
  float gas_pedal() const { return direction >= 0 ? gasInput : brakeInput; }
  float brake_pedal() const { return direction >= 0 ? brakeInput : gasInput; }

  void on_start() override;
  void on_enable() override;
  // A frame: the inputs are taken before any per-frame step (TakeInputs);
  // components may change gasInput, brakeInput, steerInput and handbrakeInput
  // in their per-frame steps; after those the inputs drive the wheels
  // (ApplyInputs) and then go back to what was taken, so a change acts on
  // this one frame and never piles up.
  void on_early_update() override;
  void on_late_update() override;
  void on_collision_enter(const Collision& k) override;

 protected:
  // The player's input step (Inputs) unless an AI drives or control is off; then the driver's values are kept.
  void TakeInputs();
  // Clamps the inputs (gas, brake, hand brake 0..1, steer -1..1) and runs the sub-steps below, Gearbox to Lights.
  void ApplyInputs();
  void ClampInputs();
  // The taken inputs back in the fields; an AI driver's own values stay.
  void RestoreInputs();
  // The sub-steps of a frame, in this order.
  virtual void Inputs();
  virtual void Gearbox();
  virtual void Clutch();
  // The engine's and the brakes' volumes and pitch (SoundVolumes), then PlayAudibleLoops.
  virtual void Sounds();
  void SoundVolumes();
  // Each of those loops sounds while its volume is above kAudibleVolume.
  void PlayAudibleLoops();
  static constexpr float kAudibleVolume = 0.01f;
  virtual void Engine();
  virtual void Braking();
  virtual void RevLimiter();
  virtual void Steering();
  virtual void SteeringHelper();
  virtual void TractionHelper();
  virtual void ABSTCSESP();
  // Keeps the anti-roll bars working in the physics steps that follow.
  virtual void Stability();
  virtual void Lights();
  // A hit of the body: plays the crash sound when it is hard enough.
  virtual void CollisionHook(const Collision& k);

  float torque_curve(float rpm) const;
  float gear_ratio(int gear) const;

 private:
  void before_physics_step(float dt) override;
  void after_physics_step(float dt) override;
  Sequence start_sequence_steps(std::uint64_t token);
  Sequence gear_sequence_steps(int gear);
  std::uint64_t start_token_ = 0;
  DriverInputs driver_;
  float gas_pedal_ = 0, brake_pedal_ = 0;  // the on-screen pedals' travel
  float old_heading_ = 0;
  bool have_heading_ = false;
  bool rev_cut_ = false;
  bool stability_on_ = false;
  mutable std::vector<WheelCollider*> wheels_;
  std::vector<WheelCollider*> driven_;
  // The body found by rigid(), kept as the wheel keeps its own.
  mutable Rigidbody* body_ = nullptr;
  mutable std::uint64_t body_layout_ = ~std::uint64_t{0};
};

// ---- exhaust ------------------------------------------------------------------------------

// Smoke from the exhaust pipe, following the vehicle's gas and engine.
class Exhaust : public Component {
 public:
  Ref<VehicleController> carController;  // found above on start when unset
  Ref<ParticleSystem> smoke;             // found on this object on start when unset
  Color boostFlameColor{0.3f, 0.3f, 0.3f, 0.5f};
  float minEmission = 5.0f;
  float maxEmission = 35.0f;
  float minSize = 1.0f;
  float maxSize = 3.0f;

  void on_start() override;
  void on_update() override;
};

// ---- sounds and particles on scene objects ----------------------------------------------

// The controller's sounds as sources on the children of a "SOUNDS" object under
// its own ("ENGINE", "ENGINE_START", "BRAKE", "BRAKE_SQUEAL", "CRASH"), set in
// its fields. Returns the "SOUNDS" object.
GameObject& add_vehicle_sounds(VehicleController& controller);

// One spray per entry of the ground-material table as it stands, each a
// particle system on a child of the wheel named after the entry's spray
// (its index when it has none), set in the wheel's groundSprays.
void add_ground_sprays(WheelCollider& wheel);

// ---- camera rig -----------------------------------------------------------------------------

// Views of the vehicle: view 0 follows behind, views 1.. sit on their markers.
class VehicleCamera : public Component {
 public:
  Ref<VehicleController> playerCar;
  std::vector<Ref<GameObject>> viewMarkers;  // marker of view i (index 0 unused)
  std::vector<float> targetFieldOfView{50, 60, 60, 60};
  int cameraSwitchCount = 4;
  int cameraMode = 0;
  float distance = 8.0f;
  float height = 3.0f;
  float rotationDamping = 3.0f;
  float heightDamping = 2.0f;
  float fieldOfView = 50.0f;
  float smoothedSpeed = 0;
  bool fixedCamera = false;  // stops tracking while set

  void ChangeCamera();
  void on_late_update() override;

 private:
  float yaw_ = 0;
  bool placed_ = false;
};

// ---- AI routes ------------------------------------------------------------------------------

// An ordered list of points an AI driver can be sent to.
class WaypointsContainer : public Component {
 public:
  std::vector<Ref<GameObject>> waypoints;
};

// ---- test vehicles ----------------------------------------------------------------------------

// A plain four-wheeled vehicle for tests, benchmarks and test scenes: a body
// box, four wheels on children, a Rigidbody and a VehicleController. The
// defaults are the player's truck.
struct TestVehicleParams {
  float mass = 5000.0f;
  Vec3 body_size{2.5f, 1.6f, 7.0f};
  float body_lift = 0.7f;             // underside of the body above the object's origin
  Vec3 center_of_mass{0, 1.4f, 0.2f};
  float wheel_radius = 0.55f;
  float track = 2.2f;                 // between left and right wheels
  float wheelbase = 4.6f;
  float suspension_distance = 0.3f;
  float spring = 150000.0f;
  float damper = 15000.0f;
  float engine_torque = 6000.0f;
  float brake = 5000.0f;
  float maxspeed = 65.0f;
};
GameObject& build_test_vehicle(std::string name, const Vec3& position, const TestVehicleParams& params = {},
                               GameObject* parent = nullptr);

}  // namespace engine
