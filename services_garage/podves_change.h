// The suspension-height shop and the wheel centres it sets.
#pragma once

#include "platform/engine.h"

namespace kovr {

class PODVES_CHANGE : public engine::Component {
 public:
  void APPLY();  // sets the wheel collider's centre from the stored wheel height
};

}  // namespace kovr
