// The step machine of one story task.
#pragma once

#include "platform/engine.h"

namespace kovr {

class MISSION_CONTROL : public engine::Component {
 public:
  void START_ZADANIE_1();  // opening of the first story task
};

}  // namespace kovr
