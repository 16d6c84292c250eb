// A rain shelter (a roof, a bridge): a trigger volume that tells the weather the truck is covered while it rains.
#pragma once

#include "platform/engine.h"

namespace kovr {

class hide_RAIN : public engine::Component {
 public:
  static inline int HIDE_R = 0;  // 1 while the truck is under a shelter during rain

  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_stay(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;
  void on_disable() override;

  bool truck_inside() const { return truck_colliders_ > 0; }

 private:
  void truck_left();

  int truck_colliders_ = 0;  // the truck's colliders inside the volume
};

}  // namespace kovr
