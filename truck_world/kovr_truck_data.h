// The KOVR truck's build: its numbers as a table and the builder that makes a drivable truck object from them.
#pragma once

#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/math.h"

namespace kovr {

struct KovrTruckParams {
  float mass = 5000.0f;
  engine::Vec3 body_size{2.5f, 1.8f, 7.2f};
  float body_lift = 0.7f;                  // underside of the body above the object's origin
  engine::Vec3 center_of_mass{0, 1.4f, 0.3f};
  float wheel_radius = 0.55f;
  float wheel_mass = 60.0f;
  float track = 2.2f;                      // between left and right wheels
  float wheelbase = 4.6f;
  float suspension_distance = 0.3f;
  float spring = 150000.0f;
  float damper = 15000.0f;
  float force_app_point_distance = 0.3f;   // within every tyre type's range
  float engine_torque = 9000.0f;
  float brake = 5000.0f;
  float maxspeed = 90.0f;                  // km/h
  float steer_angle = 35.0f;
};

inline constexpr KovrTruckParams kKovrTruck{};

// The truck object: body box, Rigidbody, VTX_CarControllerV3, four VTX_WheelCollider
// wheels (the rear pair marked) each with one spray per entry of the
// ground-material table (so the table is filled first), the centre-of-mass
// marker "COM", the cab "CAB" with the steering-wheel model "RUL", the front
// and the three pairs of rear tyre models, the controller's sound sources
// under "SOUNDS", and the exhaust "EXHAUST" with its smoke particles and its
// heat haze "HAZE".
// `before_controller` runs on the bare object first: an AI driver added there
// is on the object when the controller wakes.
engine::GameObject& build_kovr_truck(std::string name, const engine::Vec3& position, float heading,
                                     const KovrTruckParams& params = kKovrTruck, engine::GameObject* parent = nullptr,
                                     const std::function<void(engine::GameObject&)>& before_controller = {});

}  // namespace kovr
