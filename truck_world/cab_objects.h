// The cab: needles and drum of the five gauges, the fan and the radar-detector box, the steering-wheel follower,
// pinned objects, the rear-view mirror and the empty camera mount markers.
#pragma once

#include <random>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/vehicle.h"

namespace kovr {

// Mount points of the camera rig's inside views.
class VTXCapotCamera : public engine::Component {};
class VTXHoodCamera : public engine::Component {};
class VTXWheelCamera : public engine::Component {};
class VTXWheelCameraS : public engine::Component {};

// A needle's tremble: its own source, so the cab never takes draws from the game's random sequence.
class NeedleJitter {
 public:
  static constexpr float kJitter = 0.9f;  // degrees either way
  float next() { return dist_(gen_); }

 private:
  std::minstd_rand gen_{17};
  std::uniform_real_distribution<float> dist_{-kJitter, kJitter};
};

// The needles' angles (degrees) as the gauges draw them, without the jitter.
float speedometer_angle(float speed_kmh);
float tachometer_angle(float engine_rpm);
float odometer_drum_angle(float speed_kmh);
float fuel_needle_angle(int litres, bool double_tank);
float temperature_needle_angle(float engine_rpm, float heat);

// Speedometer needle.
class DASH : public engine::Component {
 public:
  float angle = 0;  // the angle last set (degrees, before the jitter)
  engine::Ref<engine::VehicleController> currentCarController;
  float speed_rot = 0;
  void on_update() override;

 private:
  NeedleJitter jitter_;
};

// Tachometer needle.
class DASH1 : public engine::Component {
 public:
  float angle = 0;  // the angle last set (degrees, before the jitter)
  engine::Ref<engine::VehicleController> currentCarController;
  float speed_rot = 0;
  void on_create() override;
  void on_late_update() override;

 private:
  NeedleJitter jitter_;
};

// Odometer drum.
class DASH2 : public engine::Component {
 public:
  float angle = 0;  // the angle last set (degrees, before the jitter)
  engine::Ref<engine::VehicleController> currentCarController;
  void on_late_update() override;
};

// Fuel needle: lags the tank by up to 200 frames.
class DASH3 : public engine::Component {
 public:
  float angle = 0;  // the angle last set (degrees, before the jitter)
  void on_enable() override;
  void on_start() override;
  void on_update() override;

 private:
  void show_fuel();
};

// Temperature needle: lags by up to 10 frames.
class DASH4 : public engine::Component {
 public:
  float angle = 0;  // the angle last set (degrees, before the jitter)
  engine::Ref<engine::VehicleController> currentCarController;
  void on_start() override;
  void on_late_update() override;

 private:
  void show_heat();
};

// The fan or the radar-detector box, switched by a tap on it.
class INTERIER_CONTROL : public engine::Component {
 public:
  bool IS_FAN = false;
  bool IS_ANTIRADAR = false;
  bool switch_ = false;
  engine::Ref<engine::GameObject> motor, motor2, button, antiradar, antiradar_on, antiradar_off;
  engine::RaycastHit hit;

  void on_enable() override;
  void on_start() override;
  void on_late_update() override;
};

// Turns its object by `axis` degrees per second about its own axes.
class rotate : public engine::Component {
 public:
  engine::Vec3 axis{};
  void on_late_update() override;
};

// The steering wheel seen in the cab follows the model the controller turns.
class rul : public engine::Component {
 public:
  engine::Ref<engine::GameObject> RU;
  void on_update() override;
};

// Pins its object to a parent at a fixed, mirrored pose.
class POS_ : public engine::Component {
 public:
  engine::Ref<engine::GameObject> PARENT;
  void on_start() override;
  void on_update() override;
};

// Smooths its rigid body's motion between physics steps.
class interpolate : public engine::Component {
 public:
  void on_start() override;
};

// The rear-view mirror's camera: mirrored, raised over the long bodies, on only while the truck is driven.
class VTX_Mirror : public engine::Component {
 public:
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::VehicleController> carController;
  bool mirrored = false;  // the projection is flipped in x

  void on_late_update() override;

 private:
  void set_up();
};

}  // namespace kovr
