// HINT_: a zone in the world that may raise a location hint when the truck drives into it.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine.h"

namespace kovr {

class HINT_ : public engine::Component {
 public:
  // A hint is waiting; the truck systems show it and clear the flag.
  static inline bool HINT = false;
  static inline int HINT_TYPE = 0;  // 1..10, by the zone's kind

  std::string HINT_TYPE_;  // "WASH", "BASE", ... (scene data)
  int RND = 0;             // the last roll

  void on_trigger_enter(engine::Collider& other) override;
};

// The hint kind of a zone's kind text; 0 for a text no hint knows.
int hint_type_of(std::string_view zone_kind);

}  // namespace kovr
