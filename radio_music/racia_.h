// The CB radio of the cab and its rescue call.
#pragma once

#include "platform/engine.h"

namespace kovr {

class RACIA_ : public engine::Component {
 public:
  void _OPEN911();   // the rescue button: opens the rescue dialog and holds the truck
  void _CLOSE911();  // closes the rescue dialog
  void CALL_911();   // the rescue call itself
};

}  // namespace kovr
