// The AI driver of controller vehicles: heads for a point past obstacles, sets throttle and brake, backs out when stuck.
#pragma once

#include "platform/engine.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "truck_world/ai_driving.h"

namespace kovr {

class VTX_AICarController1 : public engine::Component {
 public:
  static constexpr float kGasScale = 7.0f;
  static constexpr float kStuckKmh = ai_driving::StuckTimer::kStuckKmh;
  static constexpr float kReverseAfter = ai_driving::StuckTimer::kReverseAfter;
  static constexpr float kForwardAfter = ai_driving::StuckTimer::kForwardAfter;
  static constexpr float kUnstuckKmh = ai_driving::StuckTimer::kUnstuckKmh;

  engine::Ref<engine::VehicleController> carController;
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<engine::WaypointsContainer> waypointsContainer;
  int currentWaypoint = 0;
  int obstacleLayers = engine::physics::kAllLayers;
  int wideRayLength = 20;
  int tightRayLength = 20;
  int sideRayLength = 3;
  float rayInput = 0;
  bool raycasting = false;
  float resetTime = 0;
  float steerInput = 0;
  float gasInput = 0;
  float brakeInput = 0;
  bool limitSpeed = false;
  float maximumSpeed = 100.0f;
  bool smoothedSteer = true;
  float maximumSpeedInBrakeZone = 0;
  bool inBrakeZone = false;
  bool ignoreWaypointNow = false;
  engine::Ref<engine::NavigationAgent> navigator;
  engine::Ref<engine::GameObject> navigatorObject;
  engine::Ref<engine::GameObject> WAYPOITNS;

  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_late_update() override;

 protected:
  // Where the driver heads: false when there is nowhere to go (the driver then switches off).
  virtual bool destination(engine::Vec3& out);

 private:
  void bind();
  void navigation(engine::VehicleController& car, const engine::Vec3& target);
  void obstacle_rays(engine::VehicleController& car);
  void hand_over(engine::VehicleController& car);
  void unstick(engine::VehicleController& car);
  float route_steer_ = 0;
};

// A stretch of road with a speed to slow to; the race AI reads it on entry.
class VTX_AIBrakeZone : public engine::Component {
 public:
  float targetSpeed = 50.0f;  // km/h
};

// Tunes an AI vehicle's engine to the player's engine upgrade.
class add_torque : public engine::Component {
 public:
  void on_enable() override;
};

}  // namespace kovr
