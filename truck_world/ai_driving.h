// What every AI driver of the game shares: steering at a point, pedals for a speed, backing out when stuck.
#pragma once

#include <algorithm>

#include "platform/math.h"

namespace kovr::ai_driving {

// The wheel towards a direction given in the vehicle's own frame (x right, z
// forward): full lock once it is some 40 degrees off the nose.
inline float steer_towards(const engine::Vec3& local_direction) {
  return std::clamp(local_direction.x * 1.5f, -1.0f, 1.0f);
}

struct Pedals {
  float gas = 0, brake = 0;
};

// Gas falling off to nothing at `cap` km/h and the brake past it, none while a gear changes.
inline Pedals pedals_for_speed(float speed, float cap, bool changing_gear) {
  // A speed of nothing brakes fully rather than divide by it.
  if (cap <= 0) return {0, 1};
  return {changing_gear ? 0.0f : 1.0f - std::clamp(speed / cap, 0.0f, 1.0f), std::clamp((speed - cap) / cap, 0.0f, 1.0f)};
}

// Backing out: standing (slower than kStuckKmh, not rolling forward) for
// kReverseAfter seconds turns the way round until kForwardAfter, or until
// the vehicle is moving well again.
struct StuckTimer {
  static constexpr float kStuckKmh = 5.0f;
  static constexpr float kReverseAfter = 4.0f;
  static constexpr float kForwardAfter = 6.0f;
  static constexpr float kUnstuckKmh = 25.0f;

  float time = 0;

  // The direction to drive in this frame: 1 forward, -1 back.
  int step(float speed_kmh, float forward_mps, int direction, float dt) {
    // Backing out counts on at any speed: a reverse slower than the way-out speed would never end otherwise.
    if ((speed_kmh <= kStuckKmh && forward_mps < 1) || direction == -1) time += dt;
    if (time >= kReverseAfter) direction = -1;
    if (time >= kForwardAfter || speed_kmh >= kUnstuckKmh) {
      direction = 1;
      time = 0;
    }
    return direction;
  }
};

}  // namespace kovr::ai_driving
