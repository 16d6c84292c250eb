// One wheel's suspension height: the wheel collider's centre, lifted or
// lowered by the suspension page's sliders and set from the stored heights.
#pragma once

#include "platform/engine.h"

namespace kovr {

class PODVES_CHANGE : public engine::Component {
 public:
  bool BACK = false;   // takes the rear height
  bool FRONT = false;  // takes the front height
  engine::Ref<engine::GameObject> BACK_SLIDER, FRONT_SLIDER;

  void on_create() override;

  void CHANGE();  // a slider moved: the preview height onto the wheel
  void APPY();    // stores the preview heights, then shows them
  void EXIT();    // the stored heights back onto the wheel
  void RESET();   // the preview heights to 0
  void APPLY();   // the stored heights onto the wheel

 private:
  void apply(float back, float front);
};

}  // namespace kovr
