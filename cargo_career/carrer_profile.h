// The new-career wizard: the reset of the career, then the start money, the mode and the plate.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

namespace kovr {

// On the wizard panel; every stage stores its choice and saves at once, so a
// wizard left half-way leaves a whole, reset career behind.
class CARRER_PROFILE : public engine::Component {
 public:
  engine::Ref<engine::GameObject> STADIA1_, STADIA2_, STADIA3_;  // start money, mode, plate
  engine::Ref<engine::Button> CREATE_BUTTON;
  engine::Ref<engine::InputField> FILED1;  // plate number
  engine::Ref<engine::InputField> FILED2;  // plate region
  engine::Ref<engine::GameObject> CLICK, CREATE_CLIP;  // sounds
  bool n = false;  // a plate number was entered
  bool m = false;  // a region was entered

  void on_enable() override;
  void on_update() override;

  void LOW_BALANS();
  void MED_BALANS();
  void HIGH_BALANS();
  void ARCADE();
  void SIMULATOR();
  void END_NOMER();
  void END_NOMER2();
  void CREATE_PROFILE();

 private:
  void start_money(int roubles);
  void career_mode(int mode);
};

}  // namespace kovr
