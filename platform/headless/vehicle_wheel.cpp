// Wheel colliders: suspension ray, spring and damper, tyre friction with the ground-material pass.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <cmath>

#include "platform/vehicle.h"

namespace engine {

namespace {

// Turns the torques and steer angle set on a wheel into forces on its rigid body. Before a physics
// step a ray down the suspension finds the ground, spring and damper give the load, the ground
// material sets the tyre's stiffness, and friction limits the forces along and across the tyre.
// After the step the resulting rpm and compression pose the wheel model. The material table is
// shared by all wheels, and its name matches are remembered for one step.
const ClassState vtx_settings_state{
    "VTX_Settings",
    {
        field("controllerType", VTX_Settings::controllerType, VTX_Settings::ControllerType::Mobile),
        field("useAccelerometerForSteering", VTX_Settings::useAccelerometerForSteering, false),
        field("useSteeringWheelForSteering", VTX_Settings::useSteeringWheelForSteering, false),
        field("useAutomaticGear", VTX_Settings::useAutomaticGear, true),
        field("UIButtonSensitivity", VTX_Settings::UIButtonSensitivity, 3.0f),
        field("gyroSensitivity", VTX_Settings::gyroSensitivity, 2.5f),
    }};

GroundMaterials& table() {
  static GroundMaterials t;
  return t;
}

// The names matched during one physics step: every wheel of every vehicle
// asks about the few materials it stands on, and neither the table nor a
// collider's material changes within a step.
struct MatchMemo {
  // No step has been seen yet, so the first match() starts a fresh memo.
  std::int64_t step = -1;
  const GroundMaterials* table = nullptr;
  int used = 0;
  // Keyed by the material's address, which is why the entries are dropped when the step or the
  // table changes.
  std::array<std::pair<const PhysicsMaterial*, int>, 8> entries{};
};

MatchMemo& memo() {
  static MatchMemo m;
  return m;
}

// The value itself is unimportant: its initializer registers the reset hook. The memo is cleared
// along with the table, so entries from before the reset can't answer for a step with the same
// number.
const bool ground_materials_reset = [] {
  on_engine_reset([] {
    table() = GroundMaterials{};
    memo() = MatchMemo{};
  });
  return true;
}();

constexpr float kRadPerSecToRpm = 60.0f / (2.0f * 3.14159265f);

float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace

GroundMaterials& ground_materials() { return table(); }

// Returns the index of the first entry with the material's name, or -1. Misses are remembered too,
// so an unlisted material costs one search per step.
int GroundMaterials::match(const PhysicsMaterial& m) const {
  MatchMemo& memo = engine::memo();
  const std::int64_t step = physics::step_stats().steps;
  if (memo.step != step || memo.table != this) {
    memo.step = step;
    memo.table = this;
    memo.used = 0;
  }
  for (int i = 0; i < memo.used; ++i)
    if (memo.entries[static_cast<std::size_t>(i)].first == &m) return memo.entries[static_cast<std::size_t>(i)].second;
  int found = -1;
  for (std::size_t i = 0; i < frictions.size(); ++i)
    if (frictions[i].physicMaterial == m.name) {
      found = static_cast<int>(i);
      break;
    }
  // When the memo is full the result is still returned; that material is just searched for again
  // next time.
  if (memo.used < static_cast<int>(memo.entries.size())) memo.entries[static_cast<std::size_t>(memo.used++)] = {&m, found};
  return found;
}

float WheelFrictionCurve::evaluate(float slip) const {
  float s = std::fabs(slip);
  float v;
  if (s <= extremumSlip)
    v = extremumSlip > 0 ? s / extremumSlip * extremumValue : extremumValue;
  else if (s >= asymptoteSlip)
    v = asymptoteValue;
  else
    v = extremumValue + (asymptoteValue - extremumValue) * (s - extremumSlip) / (asymptoteSlip - extremumSlip);
  return v * stiffness;
}

Rigidbody* WheelCollider::attached_rigidbody() const {
  if (body_layout_ != GameObject::layout_version()) {
    body_ = game_object().get_component_in_parent<Rigidbody>();
    body_layout_ = GameObject::layout_version();
  }
  return body_;
}

void WheelCollider::GroundMaterialPass() {
  GroundMaterials& gm = ground_materials();
  int matched = grounded_ && hit_.physicsMaterial ? gm.match(*hit_.physicsMaterial) : -1;
  if (matched >= 0) {
    const GroundMaterial& m = gm.frictions[static_cast<std::size_t>(matched)];
    forwardFriction.stiffness = m.forwardStiffness;
    sidewaysFriction.stiffness = m.sidewaysStiffness;
    wheelDampingRate = m.damp;
  } else {
    forwardFriction.stiffness = baseForwardStiffness;
    sidewaysFriction.stiffness = baseSidewaysStiffness;
  }
  // Only the spray of the matched material can emit, since sprays and materials share their index.
  // On the ground the slip tested is still the previous step's, because this pass runs before
  // friction is worked out.
  for (std::size_t i = 0; i < groundSprays.size(); ++i) {
    ParticleSystem* spray = groundSprays[i].get();
    if (!spray) continue;
    bool on = false;
    if (static_cast<int>(i) == matched) {
      float slip = gm.frictions[i].slip;
      on = std::fabs(hit_.sidewaysSlip) > slip || std::fabs(hit_.forwardSlip) > slip * 0.6f;
    }
    spray->emission_enabled = on;
  }
  matched_ = matched;
  AfterGroundMaterials(matched);
}

void WheelCollider::AfterGroundMaterials(int) {}

void WheelCollider::before_physics_step(float dt) {
  if (!created() || !is_active_and_enabled()) {
    grounded_ = false;
    return;
  }
  // Negative means not captured yet. The curve's own stiffness must be saved before the ground
  // pass first overwrites it.
  if (baseForwardStiffness < 0) baseForwardStiffness = forwardFriction.stiffness;
  if (baseSidewaysStiffness < 0) baseSidewaysStiffness = sidewaysFriction.stiffness;
  Rigidbody* rb = attached_rigidbody();
  const Transform& t = transform();
  Quat rot = t.rotation();
  Vec3 up = rot * Vec3::up();
  Vec3 top = t.transform_point(center);
  float reach = suspensionDistance + radius;
  RaycastHit h;
  grounded_ = rb && physics::raycast_from_body(rb, top, -up, reach, h);
  if (!grounded_) {
    compression_ = 0;
    last_compression_ = 0;
    hit_.collider = nullptr;
    hit_.physicsMaterial = nullptr;
    hit_.force = 0;
    hit_.forwardSlip = hit_.sidewaysSlip = 0;
    // Inertia of a solid disc, with a floor that keeps the division sound for tiny wheels.
    float inertia = std::max(0.05f, 0.5f * mass * radius * radius);
    float w = rpm_ / kRadPerSecToRpm;
    float accel = (motorTorque - brakeTorque * sign(w)) / inertia - wheelDampingRate * w;
    float nw = w + accel * dt;
    // A brake can stop the wheel but not spin it backwards, so a change of sign ends at zero.
    if (brakeTorque > 0 && sign(nw) != sign(w)) nw = 0;
    rpm_ = nw * kRadPerSecToRpm;
    GroundMaterialPass();
    return;
  }
  hit_.point = h.point;
  hit_.normal = h.normal;
  hit_.collider = h.collider;
  hit_.physicsMaterial = &physics::physics_material(*h.collider);
  float x = reach - h.distance;  // compression from full extension
  compression_ = std::min(x, suspensionDistance);
  // In the air the previous value is 0, so a landing shows up as fast compression and the damper
  // resists it.
  float xdot = (x - last_compression_) / dt;
  last_compression_ = x;
  GroundMaterialPass();

  float spring = suspensionSpring.spring * compression_;
  // Past the end of travel a spring ten times as stiff takes over: at 30000 with 0.2 of travel, a
  // compression of 0.21 gives 6000 plus 3000.
  float bump = x > suspensionDistance ? (x - suspensionDistance) * suspensionSpring.spring * 10.0f : 0.0f;
  // The suspension can push the body but not pull it down, however fast it extends.
  float load = std::max(0.0f, spring + suspensionSpring.damper * xdot + bump);
  hit_.force = load;
  if (rb->is_kinematic() || load <= 0) {
    hit_.forwardSlip = hit_.sidewaysSlip = 0;
    return;
  }

  Vec3 n = h.normal;
  Vec3 fwd0 = rot * (steer_rotation() * Vec3::forward());
  Vec3 fwd = (fwd0 - n * dot(fwd0, n)).normalized();
  Vec3 side = cross(n, fwd);
  hit_.forwardDir = fwd;
  hit_.sidewaysDir = side;
  Vec3 v = rb->point_velocity(h.point);
  float v_long = dot(v, fwd);
  float v_lat = dot(v, side);
  Vec3 g = physics::gravity();
  float g_len = std::max(g.length(), 1e-3f);
  // The floor keeps the carried mass below from growing without limit on steep ground.
  float flatness = std::max(0.3f, -dot(n, g) / g_len);
  // The share of the body this wheel carries, for the forces that stop its sliding.
  float m_eff = std::min(load / (g_len * flatness), rb->mass());

  // Along the tyre: drive, rolling resistance and the brake (which can hold the vehicle still).
  float f_drive = motorTorque / radius;
  float f_roll = -sign(v_long) * std::min(0.015f * load, std::fabs(m_eff * v_long / dt));
  // Force that would bring this share of the body to rest within one step, including the pull of
  // gravity along the slope.
  float f_stop = -m_eff * (v_long / dt + dot(g, fwd));
  float f_brake_max = brakeTorque / radius;
  // The brake adds no more than is needed to stop: with no drive or rolling force and a limit of
  // 2000, a need of -5000 gives -2000, while a need of -800 gives -800.
  float demand = f_drive + f_roll + std::clamp(f_stop - f_drive - f_roll, -f_brake_max, f_brake_max);
  float peak_long = std::max(1e-4f, forwardFriction.extremumValue * forwardFriction.stiffness * load);
  float ratio = std::fabs(demand) / peak_long;
  float f_long;
  if (ratio <= 1) {
    f_long = demand;
    hit_.forwardSlip = sign(demand) * ratio * forwardFriction.extremumSlip;
  } else {
    // Demand beyond the grip becomes slip: 1.5 times the peak with an extremum slip of 0.4 gives
    // 0.6, and the curve then returns less force.
    float s = ratio * forwardFriction.extremumSlip;
    f_long = sign(demand) * forwardFriction.evaluate(s) * load;
    hit_.forwardSlip = sign(demand) * s;
  }

  // Across the tyre: full grip up to the extremum slip, sliding grip beyond it.
  // Against the rolling speed, but never below walking pace: a tyre at rest grips before it slides.
  float slip_lat = v_lat / std::max(std::fabs(v_long), 3.0f);
  hit_.sidewaysSlip = slip_lat;
  float grip_lat = (std::fabs(slip_lat) <= sidewaysFriction.extremumSlip
                        ? sidewaysFriction.extremumValue * sidewaysFriction.stiffness
                        : sidewaysFriction.evaluate(slip_lat)) *
                   sidewaysGripScale;
  // Aims to remove 60% of the sideways speed in one step and to cancel gravity across the slope,
  // within the grip available.
  float f_lat_need = -m_eff * (0.6f * v_lat / dt + dot(g, side));
  float lat_max = grip_lat * load;
  float f_lat = std::clamp(f_lat_need, -lat_max, lat_max);

  // One friction budget for both directions.
  float budget = std::max(peak_long, lat_max);
  float total = std::sqrt(f_long * f_long + f_lat * f_lat);
  // Both parts shrink by the same factor, so the direction is kept: 3000 and 4000 against a budget
  // of 4000 become 2400 and 3200.
  if (total > budget && total > 0) {
    f_long *= budget / total;
    f_lat *= budget / total;
  }

  // The wheel counts as locked when the demand exceeds the grip and acts against the drive while
  // braking.
  if (ratio > 1 && sign(demand) != sign(f_drive) && brakeTorque > 0)
    rpm_ = 0;  // locked by the brake
  else
    rpm_ = (v_long + (ratio > 1 ? hit_.forwardSlip * std::max(std::fabs(v_long), 1.0f) : 0.0f)) / radius *
           kRadPerSecToRpm;

  Vec3 force = up * load + fwd * f_long + side * f_lat;
  // Raising the point of application shortens the lever with which the tyre forces tilt the body.
  rb->add_force_at_position(force, h.point + up * forceAppPointDistance);
}

// Used for both the friction direction and the visible pose, so the two agree on the same turn.
const Quat& WheelCollider::steer_rotation() {
  // Keyed by the angle's bits, so -0 and NaN build their own turn as before.
  const auto bits = std::bit_cast<std::uint32_t>(steerAngle);
  if (bits != steer_bits_ || std::isnan(steerAngle)) {
    steer_bits_ = bits;
    steer_rotation_ = Quat::angle_axis(steerAngle, Vec3::up());
  }
  return steer_rotation_;
}

void WheelCollider::after_physics_step(float dt) {
  if (!created() || !is_active_and_enabled()) return;
  const Transform& t = transform();
  Quat rot = t.rotation();
  Vec3 up = rot * Vec3::up();
  // One rpm is 6 degrees per second, so 60 rpm turns the wheel 7.2 degrees in 0.02 s.
  spin_ = wrap_degrees(spin_ + rpm_ * 6.0f * dt);
  // The unused travel lowers the wheel from its mount; in the air the compression is 0 and it
  // hangs at full extension.
  pose_position_ = t.transform_point(center) - up * (suspensionDistance - compression_);
  // Applied from right to left: spin about the axle, then steer, then the vehicle's rotation.
  // Another order would tilt the axle as the wheel turns.
  pose_rotation_ = rot * steer_rotation() * Quat::angle_axis(spin_, Vec3::right());
  if (GameObject* model = wheelModel.get()) model->transform().set_position_and_rotation(pose_position_, pose_rotation_);
}

}  // namespace engine
