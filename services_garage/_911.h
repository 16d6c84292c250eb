// The rescue dialog: evacuation, fuel delivery and engine repair, ordered over the CB radio.
#pragma once

#include "platform/engine.h"

namespace kovr {

class _911 : public engine::Component {
 public:
  static inline bool ONLY_BENZ = false;    // the order has fuel delivery and no evacuation
  static inline bool ONLY_ENGINE = false;  // the order has engine repair and no evacuation

  engine::Ref<engine::GameObject> EVAC_TOGL, BENZ_TOGL, ENGINE_TOGL;                    // toggles
  engine::Ref<engine::GameObject> EVAC_TOGL_COST, BENZ_TOGL__COST, ENGINE_TOGL_COST;    // their prices
  engine::Ref<engine::GameObject> ITOG_COST, welcome;                                   // texts
  engine::Ref<engine::GameObject> CALL_BUTTON, CANCEL_BUTTON;
  engine::Ref<engine::GameObject> EVAC_SND, BENZ_REMONT, ENG_REMONT;                    // sounds
  engine::Ref<engine::GameObject> ENGINE_RUN;  // the engine-run panel, the way back to driving

  int evac_ = 0;     // 1000..2999
  int benz_ = 0;     // 50 litres at 20..34 roubles
  int engine_ = 0;   // 1000..1999
  int _911_itog = 0; // the total charged on the call

  void on_enable() override;
  void on_update() override;

  void SEL_();   // any toggle changed: the total and the flags
  void CALL_();  // the call button: charges and performs the chosen services
};

}  // namespace kovr
