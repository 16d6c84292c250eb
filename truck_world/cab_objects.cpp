// The cab's gauges, gadgets, steering-wheel follower, pinned objects and mirror.
#include "truck_world/cab_objects.h"

#include "core/game.h"
#include "core/scene_refs.h"
#include "truck_world/cab_refs.h"
#include "platform/class_state.h"
#include "platform/input.h"
#include "truck_world/peregrev.h"

namespace kovr {
namespace {

// Drives the moving parts of the cab. The gauge scripts turn a speed, engine speed, fuel or heat
// reading into an angle through small pure functions and write it to their own transform, finding
// the vehicle controller through a cached reference. The fan and the radar-detector box share one
// script that flips a switch on a tap and then applies it to their parts. The remaining scripts
// copy the steering wheel's turn, hold a fixed pose, set up body interpolation once, and run the
// mirror camera.
const engine::InstanceFields interier_fields = engine::InstanceFields::of<INTERIER_CONTROL>(
    "INTERIER_CONTROL", {engine::member("switch_", &INTERIER_CONTROL::switch_),
                         engine::member("IS_FAN", &INTERIER_CONTROL::IS_FAN),
                         engine::member("IS_ANTIRADAR", &INTERIER_CONTROL::IS_ANTIRADAR)});

const engine::InstanceFields dash_fields = engine::InstanceFields::of<DASH>("DASH", {engine::member("angle", &DASH::angle)});
const engine::InstanceFields dash1_fields =
    engine::InstanceFields::of<DASH1>("DASH1", {engine::member("angle", &DASH1::angle)});
const engine::InstanceFields dash2_fields =
    engine::InstanceFields::of<DASH2>("DASH2", {engine::member("angle", &DASH2::angle)});
const engine::InstanceFields dash3_fields =
    engine::InstanceFields::of<DASH3>("DASH3", {engine::member("angle", &DASH3::angle)});
const engine::InstanceFields dash4_fields =
    engine::InstanceFields::of<DASH4>("DASH4", {engine::member("angle", &DASH4::angle)});

// Uses the global frame count, so parts with the same interval refresh in the same frame.
bool every(int frames) { return engine::frame_count() % frames == 0; }

// The two positions differ in z alone, by 0.01, which makes the button sink when switched on.
constexpr engine::Vec3 kButtonOn{0, -0.08f, 0.04f};
constexpr engine::Vec3 kButtonOff{0, -0.08f, 0.05f};

}  // namespace

// The needle is at 0 degrees at 63 km/h: standing still gives 94.5 and 100 km/h gives -55.5.
float speedometer_angle(float speed_kmh) { return (speed_kmh - 63.0f) * -1.5f; }
// Zero degrees falls at 3600 rpm; a stopped engine gives 90 and 2000 rpm gives 40.
float tachometer_angle(float engine_rpm) { return -(engine_rpm / 40.0f - 90.0f); }
// One full turn for each 9 km/h, since 9 * 40 is 360.
float odometer_drum_angle(float speed_kmh) { return speed_kmh * 40.0f; }
// Each tank size has its own scale. 320 litres in the double tank give -45; 180 in the single one
// give 310, the same direction as -50. Empty, they give 55 and 410 (50).
float fuel_needle_angle(int litres, bool double_tank) {
  const float l = static_cast<float>(litres);
  return double_tank ? -l / 3.2f + 55.0f : -l / 1.8f + 410.0f;
}
// At 750 rpm and no heat the angle is 135; a heat of 1 adds 50 and makes it 185.
float temperature_needle_angle(float engine_rpm, float heat) { return engine_rpm / 150.0f + 130.0f + heat * 50.0f; }

void DASH::on_update() {
  engine::VehicleController* car = controller_above(currentCarController, *this);
  // Without a controller the needle stays where it was.
  if (!car) return;
  angle = speedometer_angle(car->speed);
  transform().set_local_euler_angles({0, 0, angle + jitter_.next()});
}

void DASH1::on_create() { speed_rot = -150; }

void DASH1::on_late_update() {
  engine::VehicleController* car = controller_above(currentCarController, *this);
  if (!car) return;
  angle = tachometer_angle(car->engineRPM);
  transform().set_local_euler_angles({0, 0, angle + jitter_.next()});
}

void DASH2::on_late_update() {
  engine::VehicleController* car = controller_above(currentCarController, *this);
  if (!car || !every(5)) return;
  angle = odometer_drum_angle(car->speed);
  transform().set_local_euler_angles({angle, 0, 0});
}

void DASH3::show_fuel() {
  angle = fuel_needle_angle(GAME::BENZIN_CURRENT, GAME::BENZIN_DOUBLEBAK == 1);
  transform().set_local_euler_angles({3, 179, angle});
}
// Drawn on enabling, so a cab that reappears shows the current fuel without waiting for the
// 200-frame refresh.
void DASH3::on_enable() { show_fuel(); }
void DASH3::on_start() { show_fuel(); }
void DASH3::on_update() {
  if (every(200)) show_fuel();
}

void DASH4::show_heat() {
  engine::VehicleController* car = controller_above(currentCarController, *this);
  // With no truck found the needle still shows the heat, with engine speed taken as 0.
  const float rpm = car ? car->engineRPM : 0.0f;
  angle = temperature_needle_angle(rpm, PEREGREV::peregrev_status);
  transform().set_local_euler_angles({3, 179, angle});
}
void DASH4::on_start() { show_heat(); }
void DASH4::on_late_update() {
  if (every(10)) show_heat();
}

void INTERIER_CONTROL::on_enable() {
  if (IS_ANTIRADAR) game_object().set_active(GAME::ANTIRADAR_ == 1);
}

void INTERIER_CONTROL::on_start() { switch_ = false; }

void INTERIER_CONTROL::on_late_update() {
  if (engine::pointer_released()) {
    if (const engine::Camera* cam = engine::main_camera()) {
      const engine::Vec2 p = engine::pointer_position();
      const engine::Ray ray = cam->screen_point_to_ray({p.x, p.y, 0});
      if (engine::physics::raycast(ray.origin, ray.direction, hit, cam->far_clip, engine::physics::kDefaultRaycastLayers, true)) {
        engine::GameObject* struck = hit.game_object();
        // The detector is tapped on a separate box object, the fan on the object that carries this
        // script.
        if (IS_ANTIRADAR && antiradar && struck == antiradar.get()) switch_ = !switch_;
        if (IS_FAN && struck == &game_object()) switch_ = !switch_;
      }
    }
  }
  // The state is applied in each late update, not just after a tap, so the parts also match
  // switch_ on the first one.
  if (IS_FAN) {
    if (auto* spinner = component_of<rotate>(motor)) spinner->set_enabled(switch_);
    if (auto* anim = component_of<engine::Animator>(motor2)) anim->set_enabled(switch_);
    if (button) button->transform().set_local_position(switch_ ? kButtonOn : kButtonOff);
  }
  if (IS_ANTIRADAR) {
    // The sense is reversed for the detector: switch_ false shows antiradar_on, so it starts
    // switched on and the first tap turns it off.
    show(antiradar_off, switch_);
    show(antiradar_on, !switch_);
  }
}

void rotate::on_late_update() { transform().rotate(axis * engine::delta_time()); }

void rul::on_update() {
  if (!RU) return;
  // Just the model's z angle is taken, and it becomes a turn about the up axis that replaces the
  // whole rotation.
  const float z = RU->transform().euler_angles().z;
  transform().set_rotation(engine::Quat::angle_axis(z, engine::Vec3::up()));
}

void POS_::on_start() {
  if (PARENT) game_object().set_parent(PARENT.get(), true);
}

void POS_::on_update() {
  // Rewritten each update, so a change made elsewhere to this pose does not last. The negative x
  // scale mirrors the object.
  transform().set_local_position({-0.1f, -0.1f, 0});
  transform().set_local_scale({-0.85f, 0.87f, 0.85f});
  transform().set_local_euler_angles({-244.2f, -97.4f, 29.31f});
}

void interpolate::on_start() {
  if (auto* body = game_object().get_component<engine::Rigidbody>())
    body->set_interpolation(engine::RigidbodyInterpolation::Interpolate);
  // The setting is made once, so the component has nothing further to do.
  set_enabled(false);
}

void VTX_Mirror::set_up() {
  if (auto* c = game_object().get_component<engine::Camera>()) cam = c->ref_as<engine::Camera>();
  mirrored = true;
  if (auto* car = game_object().get_component_in_parent<engine::VehicleController>())
    carController = car->ref_as<engine::VehicleController>();
}

void VTX_Mirror::on_late_update() {
  // Body types 2 and 3 raise the mirror from 1.0 to 2.1 so it can look over them.
  const bool tall = GAME::KUZOV_SELECT == 2 || GAME::KUZOV_SELECT == 3;
  transform().set_local_position({0, tall ? 2.1f : 1.0f, 0.23f});
  transform().set_local_euler_angles({26.8f, 180, 0});
  // The first late update just finds the references; the camera is switched from the next one on.
  // An object without a camera tries again each time.
  if (!cam) {
    set_up();
    return;
  }
  const engine::VehicleController* car = carController.get();
  // A missing controller counts as not being driven and turns the mirror camera off.
  cam->set_enabled(car && car->canControl);
}

}  // namespace kovr
