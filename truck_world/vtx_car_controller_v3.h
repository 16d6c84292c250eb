// The truck's vehicle controller: the platform's controller with the game's holds, brakes, crash report, overturn and freeze.
#pragma once

#include "platform/engine.h"
#include "platform/vehicle.h"

namespace kovr {

// Whole km/h truncated toward 0; a speed no int can hold (infinite, NaN or
// out of range) gives the smallest int, as the game's speed checks expect.
int whole_kmh(float kmh);

// True when the object carries one of the game's AI drivers.
bool has_ai_driver(const engine::GameObject& object);

class VTX_CarControllerV3 : public engine::VehicleController {
 public:
  static inline int CAR_SPEED = 0;     // the player truck's whole km/h, refreshed every 50th frame
  static inline int DESTROY_FARA = 0;  // 1 = headlights broken
  static inline float _911_timer = 0;  // seconds left of the tow hold

  // Collision force with and without the reinforced frame (relative speed, m/s).
  static constexpr float kFrameCollisionForce = 18.0f;
  static constexpr float kCollisionForce = 15.0f;
  static constexpr float kCrashSpeed = 30.0f;  // km/h above which a counted hit damages

  // The speed going into the current physics step: what a hit reported in
  // that step happened at (the step itself already shows the speed after it).
  float collisionSpeed = 0;

  bool player() const { return !AIController; }

  void on_create() override;
  void on_start() override;
  // The driver's inputs, before any game component's per-frame step.
  void on_early_update() override;
  void on_update() override;
  // The inputs as the game's passes left them drive the wheels (see docs/ARCHITECTURE.md).
  void on_late_update() override;
  void on_fixed_update() override;

  // Bound to the gear buttons of the manual gearbox.
  void GEAR_UP();
  void GEAR_DOWN();
  // Freezes the truck again until the next fade has cleared.
  void RES();

 protected:
  void Sounds() override;
  void Engine() override;
  void Braking() override;
  void CollisionHook(const engine::Collision& k) override;

 private:
  void freeze_until_faded_in();
  void refresh_car_speed();
  void overturn_check();
  void grip_drag();
  void turn_steering_wheel();
  // The pedal that brakes in the current direction.
  void hold_brake_pedal();
};

}  // namespace kovr
