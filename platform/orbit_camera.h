// The orbit camera: turned round its target by one-finger touch drags, held still while BUSY is set.
//
// A control that takes a touch of its own (a slider, a button held) sets
// OrbitCamera::BUSY; the drag stops, and the flag clears itself once every
// finger is up.
#pragma once

#include "platform/engine.h"
#include "platform/math.h"

namespace engine {

class OrbitCamera;

// Reads the touches and turns its orbit camera.
class OrbitCameraTouchInput : public Component {
 public:
  float degrees_per_pixel = 0.2f;

  void on_update() override;
  int drags() const { return drags_; }

 private:
  bool tracking_ = false;
  Vec2 last_{};
  int drags_ = 0;
};

class OrbitCamera : public Component {
 public:
  static bool BUSY;

  Ref<GameObject> target;
  float distance = 8.0f;
  float yaw = 0.0f;    // degrees round the target
  float pitch = 15.0f; // degrees above the horizon
  float min_pitch = -10.0f;
  float max_pitch = 80.0f;
  // The first view looks along the target's heading, from behind it.
  bool start_behind = false;

  // Its touch input, on the same object.
  OrbitCameraTouchInput* touch_input() const;
  void turn(float yaw_degrees, float pitch_degrees);

  void on_start() override;
  void on_late_update() override;
};

}  // namespace engine
