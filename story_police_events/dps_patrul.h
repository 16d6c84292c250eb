// A police patrol post; its class-level fields are the police flags.
#pragma once

#include "platform/engine.h"

namespace kovr {

class DPS_PATRUL : public engine::Component {
 public:
  static inline bool CHASE = false;           // a chase, or the wanted period after an escape, is on
  static inline bool IN_VIEW_ZONE = false;    // a patrol post was within 140 m at its last check
  static inline bool SHOW_SHTRAF_UI = false;  // open the on-the-spot fine window
  static inline bool SECTOR_CHANGED = false;  // a map sector was entered during a chase
};

}  // namespace kovr
