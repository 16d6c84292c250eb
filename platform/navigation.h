// Navigation agent: walks its object straight towards a destination over the ground.
//
// There is no path search: the desired velocity points at the destination
// (or is set by hand for a test) and the agent keeps its object on the
// terrain or the collider below it.
#pragma once

#include <optional>

#include "platform/engine.h"

namespace engine {

class NavigationAgent : public Component {
 public:
  float radius = 0.5f;
  float speed = 3.5f;         // m/s
  float height = 2.0f;
  float acceleration = 8.0f;  // m/s²
  float angularSpeed = 120.0f;  // degrees per second of turning towards the motion
  float stoppingDistance = 0.0f;
  int avoidancePriority = 50;
  bool isStopped = false;
  bool updatePosition = true;
  bool updateRotation = true;

  void set_destination(const Vec3& target);
  Vec3 destination() const { return destination_; }
  bool has_path() const { return has_destination_; }
  void reset_path();
  float remaining_distance() const;
  // Towards the destination at `speed`; zero on arrival, when stopped or without a destination.
  Vec3 desired_velocity() const;
  Vec3 velocity() const { return velocity_; }
  // Overrides the desired velocity (a scripted walker); nullopt gives it back.
  void set_desired_velocity_override(std::optional<Vec3> v) { override_ = v; }
  // Puts the agent at `p` at once.
  void warp(const Vec3& p);

  void on_update() override;

 private:
  Vec3 destination_{};
  bool has_destination_ = false;
  Vec3 velocity_{};
  std::optional<Vec3> override_;
};

}  // namespace engine
