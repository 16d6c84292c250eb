// The delivery point of the running job, and the delivery report on the finish panel.
#pragma once

#include <array>
#include <string>

#include "platform/engine.h"

namespace engine {
class Collider;
}

namespace kovr {

class CARGO_FINISH : public engine::Component {
 public:
  static inline int V_FINISH = 0;  // the truck stopped at the delivery point; the finish panel is due

  engine::Ref<engine::GameObject> BASE, SPR1, SPR2, SPR3, player;

  void on_create() override;
  void on_trigger_stay(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

 private:
  void tint(const engine::Color& c);
};

namespace cargo {

// What a delivery pays, line by line; a line that does not apply is 0.
struct Pay {
  int main_money = 0, main_xp = 0;
  int fine = 0;  // late fine, 0 or negative
  bool late = false;
  int time_money = 0, time_xp = 0;
  int rush_money = 0, rush_xp = 0;
  int heavy_money = 0, heavy_xp = 0;
  int danger_money = 0, danger_xp = 0;
  int fragile_money = 0, fragile_xp = 0;
  int all_money = 0, all_xp = 0;
};
// The pay of the contract as it stands, for a driver of `level`.
Pay delivery_pay(int level);

// The stars (0..5) and the rating word of an integrity.
int rating_stars(int percent);
const char* rating_word(int percent, bool russian);

// The region counter a snow-map delivery adds to, "REGION_" + region + "_" + index.
struct RegionCounter {
  int region = -1;  // -1: the delivery counts nowhere
  int index = 0;
};
RegionCounter region_counter(const std::string& destination, int column);

}  // namespace cargo

class CARGO_RESULT : public engine::Component {
 public:
  engine::Ref<engine::GameObject> INFO_REYS, PROBEG, TIME_ON_ROAD, FUEL_ON_ROAD, CARGO_PERCENT, RATING_TEXT,
      MAIN_PART_MONEY, MAIN_PART_XP, BONUS_SPEED, BONUS_SPEED_XP, BONUS_SPEED_RUSH, BONUS_SPEED_RUSH_XP, BONUS_KM,
      BONUS_KM_XP, BONUS_DANGER, BONUS_DANGER_XP, BONUS_XRUPK, BONUS_XRUPK_XP, ALL_MONEY, ALL_XP, SHTRAF_TIME,
      SHTRAF_TIME_OBJ, RATE_SND;
  std::array<engine::Ref<engine::GameObject>, 5> RATING;

  int MAIN_PART_MONEY_ = 0, MAIN_PART_XP_ = 0, BONUS_SPEED_ = 0, BONUS_SPEED_XP_ = 0, BONUS_SPEED_RUSH_ = 0,
      BONUS_SPEED_RUSH_XP_ = 0, BONUS_KM_ = 0, BONUS_KM_XP_ = 0, BONUS_DANGER_ = 0, BONUS_DANGER_XP_ = 0,
      BONUS_XRUPK_ = 0, BONUS_XRUPK_XP_ = 0, ALL_MONEY_ = 0, ALL_XP_ = 0, SHTRAF_TIME_ = 0;

  void on_enable() override;
  void SET_RATING();
};

}  // namespace kovr
