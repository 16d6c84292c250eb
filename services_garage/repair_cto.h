// The repair station's repair page: eight parts of the truck, each with its
// level, a tick box and a price; the ticked parts rise to new together and
// each is paid for as it is finished.
#pragma once

#include <span>

#include "core/stored_key_names.h"
#include "platform/engine.h"

namespace kovr {

// A part's price in roubles at `level`: k - level * k, or with eloquence 2 or
// more k - level * m, in 32-bit floats. With the smaller m a worn part costs
// more with the skill than without it; only a broken part costs k either way.
float repair_price(float k, float m, float level, int eloquence);

class REPAIR_CTO : public engine::Component {
 public:
  // Per part: tick box, percent text and bar.
  engine::Ref<engine::GameObject> ENGINE_TOGGLE, KUZOV_TOGGLE, RUL_TOGGLE, LIGHT_TOGGLE, BRAKE_TOGGLE, KPP_TOGGLE,
      DVORN_TOGGLE, HANDBRAKE_TOGGLE;
  engine::Ref<engine::GameObject> ENGINE_PERCENT, KUZOV_PERCENT, RUL_PERCENT, LIGHT_PERCENT, BRAKE_PERCENT,
      KPP_PERCENT, DVORN_PERCENT, HANDBRAKE_PERCENT;
  engine::Ref<engine::GameObject> ENGINE_LINE, KUZOV_LINE, RUL_LINE, LIGHT_LINE, BRAKE_LINE, KPP_LINE, DVORN_LINE,
      HANDBRAKE_LINE;
  engine::Ref<engine::GameObject> OTMENA_BUTTON, REPAIR_BUTTON, MARKALL_BUTTON;
  engine::Ref<engine::GameObject> ITOG_, MY_MONEY, STATUS_;

  int ITOG = 0;         // whole roubles of the ticked parts
  bool REPAIR_ = false;  // a repair is running
  // Each part's price in roubles; 0 while its tick box is off.
  float ENGINE_COST = 0, KUZOV_COST = 0, RUL_COST = 0, LIGHT_COST = 0, BRAKE_COST = 0, KPP_COST = 0,
        DVORN_COST = 0, HANDBRAKE_COST = 0;

  void on_enable() override;
  void on_update() override;

  void REPAIR();
  void Select_all();

  // One part of the page, in the page's order.
  struct Part {
    float* level;
    const FloatKey* key;  // set to new when the part is finished
    float k, m;
    bool red_band;  // the bar turns red when nearly broken
    bool lights;    // finishing it mends the headlights
    engine::Ref<engine::GameObject> REPAIR_CTO::*toggle;
    engine::Ref<engine::GameObject> REPAIR_CTO::*percent;
    engine::Ref<engine::GameObject> REPAIR_CTO::*line;
    float REPAIR_CTO::*cost;
  };
  static std::span<const Part> parts();

 private:
  bool ticked(const Part& p) const;
  bool any_ticked() const;
  void show_level(const Part& p);
  void refresh_idle();
  void colour_bars();
  void progress();
  void finish(const Part& p);
  void set_status(bool repairing);
  void show_total();
  int total() const;
  void sound(bool on);
};

}  // namespace kovr
