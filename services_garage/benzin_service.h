// A fuel station.
#pragma once

#include "platform/engine.h"

namespace kovr {

class BENZIN_SERVICE : public engine::Component {
 public:
  static inline int V_ZAPRAVKE = 0;  // presence flag of the fuel station
  static inline float BLOW_ = 0;     // above 0 while the fuel stations are burnt
};

}  // namespace kovr
