// The vehicle controller: inputs, engine and gearbox, brakes, steering and assists, its sounds; exhaust and camera rig.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/driving_input.h"
#include "platform/input.h"
#include "platform/vehicle.h"

namespace engine {

namespace {

// Runs a car frame by frame and step by step. The early update reads the driver's inputs and
// snapshots them; the late update clamps them and passes through gears, clutch, engine, brakes,
// steering and assists, which leave motor torque, brake torque and steer angle on the wheel
// colliders. Physics callbacks measure the speed afterwards and add anti-roll forces before a
// step. Engine starts and delayed gear changes run as timed sequences, so their flags stay set
// over several frames. The exhaust and the camera rig just read the controller's state.
const InstanceFields controller_fields = InstanceFields::of<VehicleController>(
    "VehicleController",
    {
        member("speed", &VehicleController::speed),
        member("engineRPM", &VehicleController::engineRPM),
        member("engineRunning", &VehicleController::engineRunning),
        member("engineStarting", &VehicleController::engineStarting),
        member("canControl", &VehicleController::canControl),
        member("AIController", &VehicleController::AIController),
        member("gasInput", &VehicleController::gasInput),
        member("brakeInput", &VehicleController::brakeInput),
        member("steerInput", &VehicleController::steerInput),
        member("handbrakeInput", &VehicleController::handbrakeInput),
        member("clutchInput", &VehicleController::clutchInput),
        member("currentGear", &VehicleController::currentGear),
        member("direction", &VehicleController::direction),
        member("changingGear", &VehicleController::changingGear),
        member("gearShiftingDelay", &VehicleController::gearShiftingDelay),
        member("automaticGear", &VehicleController::automaticGear),
        member("engineTorque", &VehicleController::engineTorque),
        member("brake", &VehicleController::brake),
        member("maxspeed", &VehicleController::maxspeed),
        member("steerAngle", &VehicleController::steerAngle),
        member("minimumCollisionForce", &VehicleController::minimumCollisionForce),
        member("resetTime", &VehicleController::resetTime),
        member("ABS", &VehicleController::ABS),
        member("ESP", &VehicleController::ESP),
        member("TCS", &VehicleController::TCS),
        member("lowBeamHeadLightsOn", &VehicleController::lowBeamHeadLightsOn),
        member("highBeamHeadLightsOn", &VehicleController::highBeamHeadLightsOn),
        member("indicatorsOn", &VehicleController::indicatorsOn),
        member("steeringHelper", &VehicleController::steeringHelper),
        member("tractionHelper", &VehicleController::tractionHelper),
        member("driveType", &VehicleController::driveType),
    });

const InstanceFields wheel_fields = InstanceFields::of<WheelCollider>(
    "WheelCollider", {
                         member("motorTorque", &WheelCollider::motorTorque),
                         member("brakeTorque", &WheelCollider::brakeTorque),
                         member("steerAngle", &WheelCollider::steerAngle),
                         member("radius", &WheelCollider::radius),
                         member("suspensionDistance", &WheelCollider::suspensionDistance),
                         member("forceAppPointDistance", &WheelCollider::forceAppPointDistance),
                         member("center", &WheelCollider::center),
                     });

const InstanceFields camera_fields = InstanceFields::of<VehicleCamera>(
    "VehicleCamera", {
                         member("cameraMode", &VehicleCamera::cameraMode),
                         member("distance", &VehicleCamera::distance),
                         member("height", &VehicleCamera::height),
                         member("fieldOfView", &VehicleCamera::fieldOfView),
                     });

// The controller's sources: the child's name, the clip, its length and whether it loops.
struct SoundSlot {
  const char* name;
  // Pointer to the controller's member that receives the created source, so one loop can fill five
  // differently named fields.
  Ref<AudioSource> VehicleController::*field;
  const char* clip;
  float length;
  bool loop;
};
constexpr std::array<SoundSlot, 5> kSoundSlots{{
    {"ENGINE", &VehicleController::engineSound, "engine", 2.0f, true},
    {"ENGINE_START", &VehicleController::engineStartSound, "engine_start", 1.2f, false},
    {"BRAKE", &VehicleController::brakeSound, "brake", 1.0f, true},
    {"BRAKE_SQUEAL", &VehicleController::brakeSquealSound, "brake_squeal", 1.0f, true},
    {"CRASH", &VehicleController::crashSound, "crash", 1.5f, false},
}};

// A loop sounds while `on` holds: started when it has stopped (and may play),
// stopped when `on` no longer holds; a paused source stays paused.
void sound_while(AudioSource& source, bool on) {
  // A paused source counts as going, which keeps play() away from it; it also means a paused loop
  // is stopped once `on` drops.
  const bool going = source.is_playing() || source.is_paused();
  if (on && !going && source.is_active_and_enabled())
    source.play();
  else if (!on && going)
    source.stop();
}

// Yaw in degrees from the forward vector's ground projection: facing +z gives 0, facing +x gives
// 90. The result jumps between 180 and -180, so a difference of two headings has to be wrapped.
float heading_of(const Quat& q) {
  Vec3 f = q * Vec3::forward();
  return std::atan2(f.x, f.z) * kRad2Deg;
}

}  // namespace

// ---- sounds and sprays on scene objects ----

GameObject& add_vehicle_sounds(VehicleController& controller) {
  GameObject& sounds = create_object("SOUNDS", &controller.game_object());
  for (const SoundSlot& slot : kSoundSlots) {
    GameObject& o = create_object(slot.name, &sounds);
    auto& source = o.add_component<AudioSource>();
    source.clip = audio_clip(slot.clip, slot.length);
    source.loop = slot.loop;
    source.spatial_blend = 1;
    source.min_distance = 5;
    source.max_distance = 150;
    // The engine and brake loops start silent; the controller sets their volume each frame.
    source.volume = slot.loop ? 0.0f : 1.0f;
    // The member access binds before the pointer-to-member operator, so this writes the controller
    // field named by the slot.
    controller.*slot.field = source.ref_as<AudioSource>();
  }
  return sounds;
}

// Builds one spray per ground material, in table order. GroundMaterialPass switches sprays by that
// same index, so the table has to be filled first and keep its order afterwards.
void add_ground_sprays(WheelCollider& wheel) {
  const GroundMaterials& gm = ground_materials();
  wheel.groundSprays.clear();
  // Bottom of the tyre at full extension: with a suspension distance of 0.2 and a radius of 0.35
  // the spray sits 0.55 below the wheel centre.
  const Vec3 contact = wheel.center - Vec3::up() * (wheel.suspensionDistance + wheel.radius);
  for (std::size_t i = 0; i < gm.frictions.size(); ++i) {
    const std::string& spray = gm.frictions[i].groundParticles;
    GameObject& o = create_object(spray.empty() ? "SPRAY_" + std::to_string(i) : spray, &wheel.game_object());
    o.transform().set_local_position(contact);
    auto& p = o.add_component<ParticleSystem>();
    p.play_on_enable = true;
    // The system plays from the start but emits nothing; the wheel's ground pass toggles emission
    // alone.
    p.emission_enabled = false;
    p.start_speed = 1;
    wheel.groundSprays.push_back(p.ref_as<ParticleSystem>());
  }
}

// ---- helpers ----

Rigidbody* VehicleController::rigid() const {
  // The lookup is repeated only when the object layout version has moved on. A missing body is
  // cached as null too, so callers check the result.
  if (body_layout_ != GameObject::layout_version()) {
    body_ = game_object().get_component<Rigidbody>();
    body_layout_ = GameObject::layout_version();
  }
  return body_;
}

// Refills and returns one shared member vector, so a later call overwrites what an earlier one
// returned. Don't call it again inside a loop over its result. Unset wheels are skipped, so an
// index does not identify a position on the car.
const std::vector<WheelCollider*>& VehicleController::wheels() const {
  std::vector<WheelCollider*>& out = wheels_;
  out.clear();
  for (auto* w : {FrontLeftWheelCollider.get(), FrontRightWheelCollider.get(), RearLeftWheelCollider.get(),
                  RearRightWheelCollider.get()})
    if (w) out.push_back(w);
  for (auto& r : ExtraRearWheelsCollider)
    if (r) out.push_back(r.get());
  return out;
}

// Piecewise linear multiplier over the fraction of the maximum rpm, held flat beyond both ends.
// With points (0, 0.5) and (1, 1) and a maximum of 6000, 3000 rpm gives x = 0.5 and a result of
// 0.75. The points must ascend in x, because the first segment that reaches x wins.
float VehicleController::torque_curve(float rpm) const {
  if (engineTorqueCurve.empty()) return 1.0f;
  float x = maxEngineRPM > 0 ? rpm / maxEngineRPM : 0;
  if (x <= engineTorqueCurve.front().x) return engineTorqueCurve.front().y;
  for (std::size_t i = 1; i < engineTorqueCurve.size(); ++i) {
    const Vec2& a = engineTorqueCurve[i - 1];
    const Vec2& b = engineTorqueCurve[i];
    if (x <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : b.y;
  }
  return engineTorqueCurve.back().y;
}

// Gear 0 is the first forward gear and anything negative is reverse. A gear above the top one uses
// the last ratio. The backward sign of the drive comes from `direction` in Engine(), not from
// here.
float VehicleController::gear_ratio(int gear) const {
  if (gear < 0) return reverseGearRatio;
  if (gearRatios.empty()) return 1.0f;
  return gearRatios[static_cast<std::size_t>(std::min(gear, totalGears() - 1))];
}

// ---- engine start and gears ----

Sequence VehicleController::start_sequence_steps(std::uint64_t token) {
  engineStarting = true;
  if (AudioSource* s = engineStartSound.get()) s->play();
  co_await wait_seconds(engineStartDuration);
  // KillEngine() or a newer start has changed the token during the wait, so this start is stale
  // and must not switch the engine on.
  if (token != start_token_) co_return;
  engineStarting = false;
  engineRunning = true;
  if (AudioSource* s = engineSound.get()) s->play();
}

void VehicleController::StartEngine() {
  if (engineRunning || engineStarting) return;
  // Incrementing first makes this sequence the holder of the current token and outdates any
  // earlier one that is still waiting.
  start_sequence(*this, start_sequence_steps(++start_token_));
}

void VehicleController::KillEngine() {
  // Cancels a start that is still waiting; without this the engine would come on after having been
  // switched off.
  ++start_token_;
  engineRunning = false;
  engineStarting = false;
  if (AudioSource* s = engineSound.get()) s->stop();
}

void VehicleController::KillOrStartEngine() {
  // A start in progress counts as on, so toggling during the starter sound cancels it.
  if (engineRunning || engineStarting)
    KillEngine();
  else
    StartEngine();
}

// The old gear and direction stay in force during the delay. Meanwhile `changingGear` opens the
// clutch, zeroes the motor torque and blocks further shifts.
Sequence VehicleController::gear_sequence_steps(int gear) {
  changingGear = true;
  co_await wait_seconds(gearShiftingDelay);
  currentGear = gear;
  direction = gear < 0 ? -1 : 1;
  changingGear = false;
}

void VehicleController::ChangeGear(int gear) {
  // A request made during a shift is dropped, not queued.
  if (changingGear) return;
  // -1 is reverse. The upper bound stays at 0 or above, so gear 0 can be chosen even with no gears
  // listed.
  gear = std::clamp(gear, -1, std::max(0, totalGears() - 1));
  // Without a delay the change happens at once and `changingGear` is not raised, so torque is not
  // interrupted.
  if (gearShiftingDelay <= 0) {
    currentGear = gear;
    direction = gear < 0 ? -1 : 1;
    return;
  }
  start_sequence(*this, gear_sequence_steps(gear));
}

// ---- entries ----

void VehicleController::on_enable() {
  // Sequences end with deactivation: nothing is left half-done.
  changingGear = false;
  // `engineRunning` is left alone: an engine that was running before the object was hidden is
  // still running, while an interrupted start must be requested again.
  engineStarting = false;
}

void VehicleController::on_start() {
  if (!FrontLeftWheelCollider || !FrontRightWheelCollider || !RearLeftWheelCollider || !RearRightWheelCollider) {
    // Sort the children's wheels by their place: front pair (largest z), rear pair, extras.
    auto found = game_object().get_components_in_children<WheelCollider>(true);
    // Wheel centres are compared in the vehicle's own space, so the result doesn't depend on where
    // the car stands or faces when it starts.
    auto local = [&](WheelCollider* w) { return transform().inverse_transform_point(w->transform().transform_point(w->center)); };
    // Wheels at z 1.3, 1.3, -1.2 and -1.2 come out as front pair, then rear pair. Ties keep the
    // order in which the children were found.
    std::stable_sort(found.begin(), found.end(), [&](auto* a, auto* b) { return local(a).z > local(b).z; });
    // With fewer than four wheels nothing is assigned, and the later steps skip the references
    // that stay empty.
    if (found.size() >= 4) {
      // The smaller local x becomes the left wheel. References that were already set are kept;
      // just the empty ones are filled.
      auto pick = [&](std::size_t i, std::size_t j, Ref<WheelCollider>& left, Ref<WheelCollider>& right) {
        WheelCollider* l = local(found[i]).x <= local(found[j]).x ? found[i] : found[j];
        WheelCollider* r = l == found[i] ? found[j] : found[i];
        if (!left) left = l->ref_as<WheelCollider>();
        if (!right) right = r->ref_as<WheelCollider>();
      };
      pick(0, 1, FrontLeftWheelCollider, FrontRightWheelCollider);
      pick(2, 3, RearLeftWheelCollider, RearRightWheelCollider);
      if (ExtraRearWheelsCollider.empty())
        for (std::size_t i = 4; i < found.size(); ++i) ExtraRearWheelsCollider.push_back(found[i]->ref_as<WheelCollider>());
    }
  }
  // The marker's world position is converted to vehicle space, which the centre of mass is given
  // in.
  if (Rigidbody* rb = rigid(); rb && COM)
    rb->set_center_of_mass(transform().inverse_transform_point(COM->transform().position()));
  // The global setting can turn the automatic gearbox off but not on, and it is sampled here once,
  // not followed later.
  automaticGear = automaticGear && VTX_Settings::useAutomaticGear;
  // Brings the sign in line with a gear that was set before the start.
  direction = currentGear < 0 ? -1 : 1;
}

// Reading early and applying late leaves a gap in which other components can change the inputs for
// the current frame.
void VehicleController::on_early_update() { TakeInputs(); }

void VehicleController::on_late_update() { ApplyInputs(); }

void VehicleController::TakeInputs() {
  if (!AIController && canControl) Inputs();
  // Taken after reading and before others can interfere, this records what the driver asked for.
  // RestoreInputs() returns to it, and Gearbox() uses its brake value to tell the driver's braking
  // from someone else's.
  driver_ = {gasInput, brakeInput, steerInput, handbrakeInput};
}

// Runs again although Inputs() clamps already, because an AI or another component may have written
// the fields since.
void VehicleController::ClampInputs() {
  gasInput = clamp01(gasInput);
  brakeInput = clamp01(brakeInput);
  steerInput = std::clamp(steerInput, -1.0f, 1.0f);
  handbrakeInput = clamp01(handbrakeInput);
}

// The order matters. Engine() and Braking() write fresh torques that RevLimiter() and ABSTCSESP()
// then cut or raise, so running those earlier would lose their effect. TractionHelper() reads the
// angle set by Steering(), and the inputs are restored only after every step has used them.
void VehicleController::ApplyInputs() {
  ClampInputs();
  Gearbox();
  Clutch();
  Sounds();
  Engine();
  Braking();
  RevLimiter();
  Steering();
  SteeringHelper();
  TractionHelper();
  ABSTCSESP();
  Stability();
  Lights();
  RestoreInputs();
}

// Drops changes made for one frame: if the driver's brake is 0 and a component set it to 1, the
// car brakes with 1 in this frame and the field returns to 0. An AI's inputs are kept until it
// writes new ones.
void VehicleController::RestoreInputs() {
  if (AIController) return;
  gasInput = driver_.gas;
  brakeInput = driver_.brake;
  steerInput = driver_.steer;
  handbrakeInput = driver_.handbrake;
}

void VehicleController::on_collision_enter(const Collision& k) { CollisionHook(k); }

void VehicleController::after_physics_step(float) {
  if (!created()) return;
  // Length of the whole velocity, sideways and vertical parts included, so it is never negative:
  // 10 units per second reads as 36. Code that needs the travel direction projects the velocity
  // itself.
  if (Rigidbody* rb = rigid()) speed = rb->velocity().length() * 3.6f;
}

// ---- sub-steps ----

void VehicleController::Inputs() {
  if (AIController || !canControl) return;
  float dt = delta_time();
  switch (VTX_Settings::controllerType) {
    case VTX_Settings::ControllerType::Keyboard: {
      // One axis serves both pedals: 0.7 gives gas 0.7 and brake 0, while -0.4 gives gas 0 and
      // brake 0.4.
      float v = get_axis("Vertical");
      gasInput = clamp01(v);
      brakeInput = clamp01(-v);
      steerInput = std::clamp(get_axis("Horizontal"), -1.0f, 1.0f);
      handbrakeInput = get_key("Space") ? 1.0f : 0.0f;
      break;
    }
    // At a sensitivity of 3 and a frame of 0.02 s a pedal moves 0.06, so full travel takes about
    // 17 frames. A sensitivity of zero or less makes it jump at once.
    case VTX_Settings::ControllerType::Mobile: {
      // The on-screen pedals travel at the button sensitivity; the wheel and hand brake follow at once.
      float step = VTX_Settings::UIButtonSensitivity > 0 ? VTX_Settings::UIButtonSensitivity * dt : 1.0f;
      // Their travel is kept apart from the inputs, which components may change for one frame.
      gas_pedal_ = move_towards(gas_pedal_, clamp01(driving_input(DrivingInput::Gas)), step);
      brake_pedal_ = move_towards(brake_pedal_, clamp01(driving_input(DrivingInput::Brake)), step);
      gasInput = gas_pedal_;
      brakeInput = brake_pedal_;
      steerInput = std::clamp(driving_input(DrivingInput::Steer), -1.0f, 1.0f);
      handbrakeInput = clamp01(driving_input(DrivingInput::Handbrake));
      break;
    }
    case VTX_Settings::ControllerType::Custom:
      gasInput = clamp01(get_axis("GAS_JOYSTICK"));
      brakeInput = clamp01(get_axis("BRAKE_JOYSTICK"));
      steerInput = std::clamp(get_axis("Horizontal_JOYSTICK"), -1.0f, 1.0f);
      handbrakeInput = get_button("HANDBRAKE_JOYSTICK") ? 1.0f : 0.0f;
      break;
  }
  if (get_key_down("I")) KillOrStartEngine();
}

void VehicleController::Gearbox() {
  if (!automaticGear || changingGear || !engineRunning) return;
  int last = totalGears() - 1;
  // Signed speed along the nose, on the same scale as `speed`; negative means rolling backwards.
  float forward_speed = 0;
  if (Rigidbody* rb = rigid()) forward_speed = dot(rb->velocity(), transform().forward()) * 3.6f;
  if (currentGear >= 0) {
    // Reverse only when the driver brakes at standstill, not for a hold of the brakes.
    const float brake_asked = AIController ? brakeInput : std::min(brakeInput, driver_.brake);
    // If a component holds brakeInput at 1 while the driver's brake is 0, the smaller value is 0
    // and the car stays out of reverse. An AI has no separate driver value, so its brake counts
    // directly.
    if (speed < 3 && brake_asked > 0.5f && gasInput < 0.1f && forward_speed < 1) {
      ChangeGear(-1);
      return;
    }
    // Needing gas and forward motion keeps a car that revs on the spot from climbing through the
    // gears. One call shifts one gear at most, and the down threshold has to lie well below the up
    // threshold or the box will hunt between two gears.
    if (engineRPM >= gearShiftUpRPM && currentGear < last && gasInput > 0.1f && forward_speed > 1)
      ChangeGear(currentGear + 1);
    else if (engineRPM <= gearShiftDownRPM && currentGear > 0)
      ChangeGear(currentGear - 1);
  } else if (speed < 3 && gasInput > 0.5f && brakeInput < 0.1f) {
    // Reverse is left just near standstill and with clear gas, straight into the first forward
    // gear.
    ChangeGear(0);
  }
}

// 1 means open and 0 fully engaged; Engine() uses the value to blend free revs with wheel-driven
// revs.
void VehicleController::Clutch() {
  if (changingGear || !engineRunning) {
    clutchInput = 1;
    return;
  }
  // Slips while pulling away, engaged from about walking pace.
  float target = gas_pedal() > 0.05f ? 1.0f - clamp01(speed / 12.0f) : (speed < 3 ? 1.0f : 0.0f);
  // With gas at speed 6 the target is 0.5, and from 12 upwards it is 0. Off the gas the clutch
  // opens below 3 and is engaged above. The full travel takes 0.2 s.
  clutchInput = move_towards(clutchInput, target, 5.0f * delta_time());
}

// Volumes come first, because the second step decides from them which loops should be sounding.
void VehicleController::Sounds() {
  SoundVolumes();
  PlayAudibleLoops();
}

void VehicleController::SoundVolumes() {
  if (AudioSource* s = engineSound.get()) {
    // Idle sounds at 0.35 and full gas at 1; the pitch runs from 0.8 at rest to 1.7 at the maximum
    // rpm.
    s->volume = engineRunning ? 0.35f + 0.65f * gas_pedal() : 0;
    s->pitch = 0.8f + 0.9f * (maxEngineRPM > 0 ? engineRPM / maxEngineRPM : 0);
  }
  // One wheel off the ground is enough to silence both brake sounds.
  float grounded_speed = speed;
  for (auto* w : wheels())
    if (!w->is_grounded()) grounded_speed = 0;
  if (AudioSource* s = brakeSound.get()) s->volume = clamp01(brake_pedal()) * clamp01(grounded_speed / 20.0f) * 0.5f;
  // The squeal needs more speed than the plain brake sound to peak: at full pedal and speed 20
  // both are 0.5, while at 40 this reaches 1 and the other stays at 0.5.
  if (AudioSource* s = brakeSquealSound.get()) s->volume = clamp01(brake_pedal()) * clamp01(grounded_speed / 40.0f);
}

// Once per frame, so a loop that stays audible is never restarted. A running
// engine keeps its loop going, also after its object was hidden and shown again.
void VehicleController::PlayAudibleLoops() {
  for (const Ref<AudioSource>* r : {&engineSound, &brakeSound, &brakeSquealSound})
    if (AudioSource* s = r->get()) sound_while(*s, s->volume > kAudibleVolume);
}

void VehicleController::Engine() {
  float dt = delta_time();
  const auto& all = wheels();
  std::vector<WheelCollider*>& driven = driven_;
  driven.clear();
  // Any type that is neither rear nor front drive passes both tests and drives all wheels. Extra
  // rear wheels belong to the rear axle.
  if (driveType != DriveType::RearWheelDrive) {
    if (auto* w = FrontLeftWheelCollider.get()) driven.push_back(w);
    if (auto* w = FrontRightWheelCollider.get()) driven.push_back(w);
  }
  if (driveType != DriveType::FrontWheelDrive) {
    if (auto* w = RearLeftWheelCollider.get()) driven.push_back(w);
    if (auto* w = RearRightWheelCollider.get()) driven.push_back(w);
    for (auto& r : ExtraRearWheelsCollider)
      if (r) driven.push_back(r.get());
  }
  float wheel_rpm = 0;
  // Absolute values, so rolling backwards raises the engine speed just as rolling forwards does.
  for (auto* w : driven) wheel_rpm += std::fabs(w->rpm());
  if (!driven.empty()) wheel_rpm /= static_cast<float>(driven.size());
  float ratio = gear_ratio(currentGear) * finalRatio;
  float gas = clamp01(gas_pedal());
  if (!engineRunning) {
    // A stopped engine runs down by 3000 rpm per second, so from 6000 it takes two seconds.
    engineRPM = move_towards(engineRPM, 0, 3000.0f * dt);
    for (auto* w : all) w->motorTorque = 0;
    return;
  }
  float linked = minEngineRPM + wheel_rpm * ratio;
  // Revs the engine would reach unloaded: with limits of 1000 and 7000, full gas gives 1000 + 6000
  // * 0.7 = 5200.
  float free_rpm = minEngineRPM + gas * (maxEngineRPM - minEngineRPM) * 0.7f;
  // An open clutch follows the free revs and a closed one the wheels. The ceiling lies 5% above
  // the maximum so that engineRPM can reach the point where RevLimiter() cuts in.
  float target = std::clamp(linked + (free_rpm - linked) * clutchInput, minEngineRPM, maxEngineRPM * 1.05f);
  // Closes a tenth of the gap per 0.01 s; the clamp keeps a long frame from overshooting the
  // target.
  engineRPM += (target - engineRPM) * clamp01(10.0f * dt);
  float first = gear_ratio(0) > 0 ? gear_ratio(0) : 1.0f;
  // Dividing by the first ratio makes `engineTorque` the total in first gear. With ratios of 4 in
  // first and 2 in third, third gear delivers half. `finalRatio` affects the revs but not the
  // torque.
  float torque = engineTorque * torque_curve(engineRPM) * gas * gear_ratio(currentGear) / first;
  if (changingGear) torque = 0;
  float limit = direction >= 0 ? maxspeed : maxReverseSpeed;
  // With a limit of 200, speed 199 leaves half the torque and 200 or more leaves none.
  torque *= clamp01((limit - speed) / 2.0f);  // the governor fades the torque out at the top speed
  float each = driven.empty() ? 0 : torque / static_cast<float>(driven.size()) * static_cast<float>(direction);
  // Clearing every wheel first keeps old torque from lingering on an axle that is no longer driven
  // after `driveType` changes.
  for (auto* w : all) w->motorTorque = 0;
  for (auto* w : driven) w->motorTorque = each;
}

void VehicleController::Braking() {
  float pedal = clamp01(brake_pedal());
  float front = brake * pedal;
  // The rear gets half the foot brake, and the hand brake acts on the rear alone. These values are
  // rewritten every frame, so a cut or boost by the assists lasts until the next call.
  float rear = front * 0.5f;
  float hand = handbrakeTorque * clamp01(handbrakeInput);
  if (auto* w = FrontLeftWheelCollider.get()) w->brakeTorque = front;
  if (auto* w = FrontRightWheelCollider.get()) w->brakeTorque = front;
  if (auto* w = RearLeftWheelCollider.get()) w->brakeTorque = rear + hand;
  if (auto* w = RearRightWheelCollider.get()) w->brakeTorque = rear + hand;
  for (auto& r : ExtraRearWheelsCollider)
    if (r) r->brakeTorque = rear + hand;
}

void VehicleController::RevLimiter() {
  // Must follow Engine(), which has just updated the rpm and written the torques that are zeroed
  // here.
  rev_cut_ = engineRPM >= maxEngineRPM;
  if (!rev_cut_) return;
  for (auto* w : wheels()) w->motorTorque = 0;
}

void VehicleController::Steering() {
  float k = highspeedsteerAngleAtspeed > 0 ? clamp01(speed / highspeedsteerAngleAtspeed) : 1.0f;
  // Blends from the low-speed to the high-speed angle: with 40 and 10 and a reference speed of
  // 100, speed 50 allows 25 degrees. A reference of zero or less applies the high-speed angle
  // throughout.
  float max_angle = steerAngle + (highspeedsteerAngle - steerAngle) * k;
  float angle = std::clamp(steerInput, -1.0f, 1.0f) * max_angle;
  if (auto* w = FrontLeftWheelCollider.get()) w->steerAngle = angle;
  if (auto* w = FrontRightWheelCollider.get()) w->steerAngle = angle;
}

void VehicleController::SteeringHelper() {
  float heading = heading_of(transform().rotation());
  Rigidbody* rb = rigid();
  // Needs a movable body and every wheel on the ground; in the air the velocity is left to the
  // physics.
  bool grounded = rb && !rb->is_kinematic();
  for (auto* w : wheels())
    if (!w->is_grounded()) grounded = false;
  if (steeringHelper && grounded && have_heading_) {
    float turned = heading - old_heading_;
    // Crossing the seam from 179 to -179 gives -358, which becomes the true turn of 2 degrees.
    // Larger jumps, such as a car being repositioned, fail the 10 degree test below and leave the
    // velocity alone.
    if (turned > 180) turned -= 360;
    if (turned < -180) turned += 360;
    // Swing the velocity with the heading, so the body goes where it points.
    if (std::fabs(turned) < 10) {
      // With a strength of 0.5, a turn of 2 degrees swings the velocity by 1 degree.
      Quat swing = Quat::angle_axis(turned * steerHelperLinearVelStrength, Vec3::up());
      rb->set_velocity(swing * rb->velocity());
    }
    Vec3 w = rb->angular_velocity();
    Vec3 up = transform().up();
    float yaw = dot(w, up);
    // Damps the spin about the car's own up axis and leaves pitch and roll untouched. At strength
    // 1 and a 0.02 s frame it removes 2% of the yaw rate.
    rb->set_angular_velocity(w - up * (yaw * steerHelperAngularVelStrength * clamp01(delta_time() * 10.0f) * 0.1f));
  }
  // Stored even when the helper did nothing, so the turn made in the air or while it was off isn't
  // applied in one go later.
  old_heading_ = heading;
  have_heading_ = true;
}

void VehicleController::TractionHelper() {
  // Written to both front wheels on every call, so the grip returns to full as soon as the
  // conditions end.
  float scale = 1.0f;
  Rigidbody* rb = rigid();
  WheelCollider* fl = FrontLeftWheelCollider.get();
  if (tractionHelper && rb && fl) {
    Vec3 up = transform().up();
    Vec3 v = rb->velocity();
    // Removes the part along the car's up axis, leaving the motion in its ground plane. Below a
    // speed of 1 the direction is too uncertain to use.
    v = (v - up * dot(v, up));
    if (v.length() > 1.0f) {
      Vec3 dir = v.normalized();
      // Signed angle in radians between nose and travel direction. The clamp keeps rounding just
      // beyond 1 from turning the arcsine into NaN.
      float slide = -std::asin(std::clamp(dot(cross(transform().forward(), dir), up), -1.0f, 1.0f));
      float yaw_rate = dot(rb->angular_velocity(), up);
      // Counter-steering while sliding: ease the front grip so the tail comes round gently.
      if (slide * fl->steerAngle < 0) scale = 1.0f - clamp01(tractionHelperStrength * std::fabs(yaw_rate));
    }
  }
  if (fl) fl->sidewaysGripScale = scale;
  if (auto* fr = FrontRightWheelCollider.get()) fr->sidewaysGripScale = scale;
}

void VehicleController::ABSTCSESP() {
  ABSAct = TCSAct = ESPAct = false;
  underSteering = overSteering = false;
  for (auto* w : wheels()) {
    if (!w->is_grounded()) continue;
    const WheelHit& h = w->hit();
    // The slip comes from the wheel's last physics step. Requiring the foot pedal keeps ABS from
    // releasing a wheel held by the hand brake alone.
    if (ABS && w->brakeTorque > 0 && brake_pedal() > 0.1f && h.forwardSlip < -ABSThreshold) {
      w->brakeTorque = 0;
      ABSAct = true;
    }
    // Multiplying by the direction makes drive slip positive in reverse as well, so one threshold
    // serves both ways.
    if (TCS && w->motorTorque != 0 && h.forwardSlip * static_cast<float>(direction) > TCSThreshold) {
      w->motorTorque *= 0.5f;
      TCSAct = true;
    }
  }
  Rigidbody* rb = rigid();
  WheelCollider* fl = FrontLeftWheelCollider.get();
  WheelCollider* rl = RearLeftWheelCollider.get();
  // The left wheels stand in for their axles here, so both must be on the ground to give usable
  // slip values.
  if (!ESP || !rb || !fl || !rl || !fl->is_grounded() || !rl->is_grounded()) return;
  float front_slip = std::fabs(fl->hit().sidewaysSlip);
  float rear_slip = std::fabs(rl->hit().sidewaysSlip);
  // Both comparisons are strict, so equal slip on the two axles counts as neither state and ESP
  // stays out.
  underSteering = front_slip > ESPThreshold && front_slip > rear_slip;
  overSteering = rear_slip > ESPThreshold && rear_slip > front_slip;
  if (!underSteering && !overSteering) return;
  ESPAct = true;
  // Brake the wheel on the inside of the slide to turn the body back.
  float yaw_rate = dot(rb->angular_velocity(), transform().up());
  bool left = (yaw_rate > 0) == overSteering;
  WheelCollider* w = underSteering ? (left ? RearRightWheelCollider.get() : rl)
                                   : (left ? FrontRightWheelCollider.get() : fl);
  // Taking the larger value keeps stronger braking that is already there. As this follows the ABS
  // loop, it can brake a wheel that ABS has just released.
  if (w) w->brakeTorque = std::max(w->brakeTorque, brake * 0.5f);
}

// Just arms the anti-roll bars; their forces belong to the physics step, which may run more or
// less often than the frame.
void VehicleController::Stability() { stability_on_ = true; }

void VehicleController::before_physics_step(float) {
  Rigidbody* rb = created() ? rigid() : nullptr;
  if (!stability_on_ || !rb || rb->is_kinematic() || antiRoll <= 0 || !game_object().active_in_hierarchy()) return;
  // Anti-roll bars: push the compressed side up and pull the extended side down.
  auto bar = [&](WheelCollider* l, WheelCollider* r) {
    if (!l || !r) return;
    // With 0.10 compression on the right, 0.04 on the left and an `antiRoll` of 5000, this is 300:
    // up on the right, down on the left. A wheel in the air gets no force.
    float f = (r->compression() - l->compression()) * antiRoll;
    Vec3 up = transform().up();
    if (l->is_grounded()) rb->add_force_at_position(up * -f, l->hit().point);
    if (r->is_grounded()) rb->add_force_at_position(up * f, r->hit().point);
  };
  bar(FrontLeftWheelCollider.get(), FrontRightWheelCollider.get());
  bar(RearLeftWheelCollider.get(), RearRightWheelCollider.get());
}

void VehicleController::Lights() {
  if (indicatorsOn == Indicators::Off) {
    // Restarting from zero gives the next use of the indicators a full first period.
    indicatorTimer = 0;
    return;
  }
  indicatorTimer += delta_time();
  // Subtracting the period instead of zeroing the timer keeps the overshoot, so the rhythm doesn't
  // drift with the frame rate.
  if (indicatorTimer >= 1.0f) indicatorTimer -= 1.0f;
}

void VehicleController::CollisionHook(const Collision& k) {
  // Despite its name, the minimum is compared with the relative speed of the impact.
  if (k.contact_count() == 0 || k.relative_speed() < minimumCollisionForce) return;
  AudioSource* s = crashSound.get();
  if (!s) return;
  // An impact at 10 sounds at half volume, and from 20 upwards at full.
  s->volume = clamp01(k.relative_speed() / 20.0f);
  s->play();
}

// ---- exhaust ----

void Exhaust::on_start() {
  // A controller set beforehand is kept; otherwise the one found on this object or its parents is
  // used.
  if (!carController)
    if (auto* c = game_object().get_component_in_parent<VehicleController>()) carController = c->ref_as<VehicleController>();
  if (!smoke)
    if (auto* p = game_object().get_component<ParticleSystem>()) smoke = p->ref_as<ParticleSystem>();
}

void Exhaust::on_update() {
  ParticleSystem* s = smoke.get();
  if (!s) return;
  VehicleController* car = carController.get();
  if (!car || !car->engineRunning) {
    s->emission_enabled = false;
    return;
  }
  float gas = clamp01(car->gas_pedal());
  // The smoke stops at speed 35 and above. The values below grow linearly with the gas pedal.
  s->emission_enabled = car->speed < 35;
  s->rate_over_time = minEmission + (maxEmission - minEmission) * gas;
  s->start_size = minSize + (maxSize - minSize) * gas;
  s->start_speed = 1.0f + 3.0f * gas;
  s->start_color = boostFlameColor;
}

// ---- camera rig ----

void VehicleCamera::ChangeCamera() {
  // With three modes this runs 0, 1, 2, 0. A count of zero or less selects mode 0 and avoids a
  // division by zero.
  cameraMode = cameraSwitchCount > 0 ? (cameraMode + 1) % cameraSwitchCount : 0;
  // Makes the next follow view start right behind the car instead of swinging round from an old
  // angle.
  placed_ = false;
}

void VehicleCamera::on_late_update() {
  VehicleController* car = playerCar.get();
  // The search runs just while no car is set, and its result is remembered.
  if (!car) {
    if (auto* c = find_component<VehicleController>()) {
      playerCar = c->ref_as<VehicleController>();
      car = c;
    }
  }
  if (!car) return;
  float dt = delta_time();
  smoothedSpeed += (car->speed - smoothedSpeed) * clamp01(dt * 2.0f);
  // A mode without an entry in the table keeps the current field of view.
  if (cameraMode >= 0 && static_cast<std::size_t>(cameraMode) < targetFieldOfView.size())
    fieldOfView = targetFieldOfView[static_cast<std::size_t>(cameraMode)];
  // A fixed camera still gets its field of view and smoothed speed, but isn't moved.
  if (fixedCamera) return;
  const Transform& target = car->transform();
  Transform& t = transform();
  // Mode 0 is the follow view whatever its marker; another mode without a marker falls back to it.
  if (cameraMode > 0 && static_cast<std::size_t>(cameraMode) < viewMarkers.size() && viewMarkers[static_cast<std::size_t>(cameraMode)]) {
    const Transform& m = viewMarkers[static_cast<std::size_t>(cameraMode)]->transform();
    t.set_position_and_rotation(m.position(), m.rotation());
    return;
  }
  float want_yaw = heading_of(target.rotation());
  if (!placed_) yaw_ = want_yaw;
  // Wrapped so the camera takes the short way: from 170 to -170 the raw -340 becomes 20. Loops are
  // used because `yaw_` accumulates and may be several turns away.
  float d = want_yaw - yaw_;
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  yaw_ += d * clamp01(rotationDamping * dt);
  placed_ = true;
  Quat yaw = Quat::angle_axis(yaw_, Vec3::up());
  // Only the yaw places the camera, so the car's pitch and roll don't swing it up, down or
  // sideways.
  Vec3 pos = target.position() - yaw * Vec3::forward() * distance + Vec3{0, height, 0};
  t.set_position(pos);
  t.look_at(target.position() + Vec3{0, 1, 0});
}

}  // namespace engine
