// The wash machinery follows a running wash; the top roller sinks onto the roof and rides up over it.
#include "services_garage/wash_control.h"

#include "core/scene_refs.h"
#include "platform/rendering.h"
#include "services_garage/service_point.h"
#include "services_garage/wash_service_.h"

namespace kovr {
namespace {

constexpr float kTopSpeed = 2;       // metres per second
constexpr float kRise = 3;           // metres per second while touching
constexpr float kBrake = 5;          // speed lost per second of contact
constexpr float kLowest = -5;        // local height
constexpr float kRestHeight = 1;     // local height when the wash stops

bool is_truck(const engine::Collision& c) {
  if (c.collider && c.collider->compare_tag(kServiceTruckTag)) return true;
  return c.rigidbody && c.rigidbody->game_object().compare_tag(kServiceTruckTag);
}

}  // namespace

void WASH_ROLLER_SPIN::on_update() {
  transform().set_local_rotation(transform().local_rotation() *
                                 engine::Quat::euler(axis * (degrees_per_second * engine::delta_time())));
}

void wash_control::on_fixed_update() {
  const bool running = WASH_SERVICE_::WASH_START_;
  show(PARTICLES, running);
  enable(spin1_.of(ROL1), running);
  enable(spin2_.of(ROL2), running);
  enable(spin3_.of(ROL3), running);
  if (auto* frame = roll_frame_.of(ROLL)) frame->set_enabled(running);
  if (auto* sound = roll_sound_.of(ROLL)) {
    if (running && !sound->is_playing()) sound->play();
    if (!running && sound->is_playing()) sound->stop();
  }
  auto* top = top_.of(ROL3);
  if (!running && ROL3) {
    const engine::Vec3 at = ROL3->transform().local_position();
    ROL3->transform().set_local_position({at.x, kRestHeight, at.z});
  }
  enable(top, running);
}

void wah_roll_y::on_enable() { speed = kTopSpeed; }

void wah_roll_y::on_update() {
  const float dt = engine::delta_time();
  engine::Transform& t = transform();
  if (!contact && speed < kTopSpeed) speed += dt;
  if (!contact && t.local_position().y > kLowest) t.set_position(t.position() - engine::Vec3{0, dt * speed, 0});
  if (contact) t.set_position(t.position() + engine::Vec3{0, dt * kRise, 0});
}

void wah_roll_y::on_collision_stay(const engine::Collision& c) {
  if (!is_truck(c)) return;
  if (speed > 0) speed -= engine::delta_time() * kBrake;
  contact = true;
}

void wah_roll_y::on_collision_exit(const engine::Collision& c) {
  if (is_truck(c)) contact = false;
}

}  // namespace kovr
