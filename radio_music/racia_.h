// The CB radio of the cab and its rescue call.
#pragma once

#include "platform/engine.h"

namespace kovr {

class RACIA_ : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _911_WINDOW;  // the rescue dialog
  engine::Ref<engine::GameObject> player, UI_CANVAS, BRAKE_BUTTON, ENGINE_RUN;
  engine::Ref<engine::GameObject> BENZ_END, WATER_END, ENGINE_END, TURN_END;  // the stranding screens
  engine::Ref<engine::GameObject> CLICK;        // the button click

  void _OPEN911();   // the rescue button: opens the rescue dialog and holds the truck
  void _CLOSE911();  // closes the rescue dialog
  void CALL_911();   // the rescue call itself

 private:
  void hold_truck();
  void evacuate();
};

}  // namespace kovr
