// The open world's traffic: roadside spawn points, the traffic car's components and the highway mode's simple movers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/sequence.h"
#include "platform/vehicle.h"

namespace kovr {

// Live open-world traffic cars never exceed this; the density setting does not change it.
inline constexpr int kTrafficCap = 7;
// What stands on this physics layer stops a traffic car it hits hard: the truck.
inline constexpr int kHardHitLayer = 13;

// Which route a car follows; each value finds its route object by name.
enum class WAYPOINTS_ {
  FORWARD_1 = 0,
  BACKWARD_2 = 1,
  FORWARD_3 = 2,
  BACKWARD_3 = 3,
  FORWARD_4 = 4,
  BACKWARD_4 = 5,
  FORWARD_5 = 6,
  BACKWARD_5 = 7,
  FORWARD_6 = 8,
  BACKWARD_6 = 9,
};
// "waypoints1" .. "waypoints6".
const char* route_object_name(WAYPOINTS_ route);

// A roadside trigger volume that copies its car template when the truck passes.
class AICAR_POINT : public engine::Component {
 public:
  // Scene values.
  std::string CAR1;          // the car template
  engine::Vec3 CAR1_POSITION;  // the template's own pose, where an off-road point puts its copy
  engine::Quat CAR1_ROTATION = engine::Quat::identity();
  bool offraod = false;

  bool CREATE_CAR = false;  // spawned during the truck's current pass
  int rnd_car = 0;

  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

 private:
  int truck_inside_ = 0;  // the truck's colliders inside: one pass, however many of them cross
};

// The car's lifetime: lights, horn reply and removal; or a highway mover.
class AI_CAR_OFFON : public engine::Component {
 public:
  static constexpr float kRemoveDistance = 360.0f;
  static constexpr float kHornDistance = 80.0f;
  static constexpr float kMoverBehindCamera = 250.0f;
  // A car this far from every road of its map, or lying on its side, is gone for good.
  static constexpr float kOffRoadDistance = 60.0f;
  static constexpr float kOverturnedUp = 0.5f;

  engine::Ref<engine::GameObject> PLAYER;
  float distance = 0;
  engine::Ref<engine::GameObject> NIGHT_LIGHT;
  engine::Ref<engine::GameObject> CAR_OBJ;
  int rnd = 0;
  engine::AudioClipHandle BIP_SND;
  bool TRAFFIC = false;
  bool TRAFFIC_SIDE = false;
  int SPEED = 0;
  float off_road = 0;  // metres from the nearest road's middle, at the last lifetime check

  void on_create() override;
  void on_update() override;
  void on_destroy() override;

  // A spawn point counted this car in CARS_TRAFFIC; its removal, whichever way, takes it off once.
  void counted_by_spawn() { counted_ = true; }
  bool counted() const { return counted_; }
  // Destroys the car and takes it off the count.
  void remove(const char* why);

 private:
  void uncount();
  bool counted_ = false;
};

// Drives the car along its route: it steers for a point a little way ahead on the route's lane,
// slows before bends, and brakes for what stands in its way along that lane.
class AI_Traffic_Car_PRO : public engine::Component {
 public:
  static constexpr float kCruiseTorque = 550.0f;
  static constexpr float kBrakeTorque = 8155.0f;
  static constexpr float kSteerDegrees = 30.0f;
  static constexpr float kReachDistance = 6.0f;
  // The steering point lies this far ahead along the route: more at speed, less in a bend.
  static constexpr float kLookAheadMin = 5.0f;
  static constexpr float kLookAheadMax = 14.0f;
  // What a bend lets through, from a slight one down to a turn at a junction, in m/s.
  static constexpr float kBendSpeedMin = 4.0f;
  static constexpr float kBendDecel = 2.5f;  // m/s per second of braking before a bend
  static constexpr float kSteerSlowing = 2.0f;  // half a lock's steering is a bend's slowest
  static constexpr float kHardHit = 7.0f;
  static constexpr float kStopped = -99.0f;
  // Within this of a junction's middle, a car coming in waits for every other one nearer the middle:
  // the lanes of turning cars cross there, and a sharp turn comes out wide.
  static constexpr float kJunctionReach = 40.0f;
  // Nearer than this, a car is in the junction and clears it.
  static constexpr float kJunctionCore = 8.0f;

  WAYPOINTS_ WAYPOINTS = WAYPOINTS_::FORWARD_1;
  engine::Vec3 RPWaypoint;
  engine::Ref<engine::WheelCollider> F_L_Wheel, F_R_Wheel, B_L_Wheel, B_R_Wheel;
  engine::Ref<engine::GameObject> BreakeLight;
  engine::Ref<engine::GameObject> waypoint;
  float EngineMoment = 350.0f;
  float Speed = 0;
  float MaxSpeed = 1.0f;
  bool TRACTOR = false;
  float breake_far = 10.0f;
  float breake_far2 = 0;
  int currentWaypoint = 0;
  float inputSteer = 0;
  bool Can_DRIVE = true;
  std::vector<engine::Ref<engine::GameObject>> waypoints_transf;
  engine::Ref<engine::AudioSource> ENGINE_AUDIO;
  engine::Ref<engine::Rigidbody> RIGID;

  void on_create() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  void on_fixed_update() override;
  void on_collision_enter(const engine::Collision& k) override;
  // Stops the car for good.
  void STOP();
  // What the bends ahead let the car drive at, m/s.
  float target_speed() const { return target_speed_; }
  // Waiting at a junction for another car nearer its middle.
  bool yielding() const { return yielding_; }

 private:
  void drive();
  bool steer_to_route();
  void brake_all();
  void each_wheel(float motor, float brake);
  bool route_point(int i, engine::Vec3& out) const;
  int next_point(int i) const;
  int previous_point(int i) const;
  // The piece of the route nearest the car that runs its way: where a new car joins it.
  void join_route();
  // The point `ahead` metres along the route from the car's place on the piece into currentWaypoint.
  engine::Vec3 point_ahead(float ahead) const;
  // The speed the bends within braking distance allow.
  float bend_speed() const;
  // How far before a bend's point, turning `turn` degrees, the car at full lock has to turn in.
  float turn_in(float turn) const;
  // Another live car is nearer the middle of the junction this one is coming into.
  bool give_way() const;

  bool joined_ = false;
  bool yielding_ = false;
  float target_speed_ = 0;
  engine::Vec3 heading_to_;  // where the look-ahead ray points
  float wheelbase_ = 2.6f;
};

// Counts the truck's first hit in the accidents and reports each hit as an offence.
class AI_COLLISION : public engine::Component {
 public:
  static constexpr float kFireSeconds = 16.0f;
  engine::Ref<engine::GameObject> COLLISION_FIRE;
  bool dtp2 = false;
  int dtp = 0;

  void on_collision_enter(const engine::Collision& k) override;

 private:
  engine::Sequence fire_out();
};

// One of nine paints, drawn once.
class RANDOM_COLOR : public engine::Component {
 public:
  engine::Color Color1, Color2, Color3, Color4, Color5, Color6, Color7, Color8, Color9;
  int rand = 0;
  std::shared_ptr<engine::Material> mat;

  void on_create() override;
};

// A wheel mesh following its wheel collider and turning with the car's speed.
class WheelAlign : public engine::Component {
 public:
  engine::Ref<engine::WheelCollider> CorrespondingCollider;
  float RotationValue = 0;
  float RotationValue_NEED = 0;
  engine::Vec3 ColliderCenterPoint;
  engine::Ref<AI_Traffic_Car_PRO> speed_IN_CAR;

  void on_fixed_update() override;
};

}  // namespace kovr
