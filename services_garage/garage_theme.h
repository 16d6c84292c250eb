// The menu garage's interior designs: browsed on the room itself, one bought at a time.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/rendering.h"

namespace kovr {

inline constexpr int kGarageDesignCount = 7;
// Roubles, by design; only the current design is stored, so going back to an
// earlier one costs it again.
inline constexpr std::array<int, kGarageDesignCount> kGarageDesignPrice{5000, 7000, 9000, 12000, 15000, 18000, 25000};

// On the design panel of the career page.
class GARAGE_THEME : public engine::Component {
 public:
  using Object = engine::Ref<engine::GameObject>;
  std::vector<std::string> GARAGE_TEXTURE;  // the room's textures by design
  std::shared_ptr<engine::Material> GARAGE_MATERIAL;
  std::vector<std::string> SPR_GARAGE;  // preview pictures by design
  Object IMG_GARAGE;                    // image: the browsed design's picture
  Object CURRENT;                       // the "current design" marker
  Object PLAYER_MONEY, COST;            // texts
  int COST_ = 0;                        // the browsed design's price
  int CURRENT_DESINGN = 0;              // the browsed design
  int DESIGN = 0;                       // the bought design as last read
  Object BUY_;                          // the buy button
  Object BUY__, PAINT, CLICK;           // sounds

  void on_enable() override;
  void NEXT();
  void PREV();
  void BUY();
  void CLOSE();
  void CHECK_DESING();

 private:
  void buy_state();
  void write_money();
  void write_cost();
  void show_design(int design);
};

}  // namespace kovr
