// A mud or deep-grass zone.
#pragma once

#include "platform/engine.h"

namespace kovr {

class DIRT_ZONE : public engine::Component {
 public:
  static inline bool GRAZZ = false;  // the truck is in mud or deep grass

  void on_start() override;
  void on_trigger_stay(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;
};

}  // namespace kovr
