// The car-wash bay's trigger: the view from the truck and the cab interior while the truck is inside.
#pragma once

#include "platform/engine.h"

namespace kovr {

class WASH_CAM_TRIGGER : public engine::Component {
 public:
  static inline bool AFTER_WASH = false;  // the truck has entered a bay since the exit door last closed
  static inline bool CAM_WASH = false;    // the truck stands in a wash bay: the view stays on the truck

  engine::Ref<engine::GameObject> INTERIER;  // the cab interior

  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;
};

}  // namespace kovr
