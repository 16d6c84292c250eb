// The career info panel of the career page: the stored career summed up.
#pragma once

#include "platform/engine.h"

namespace kovr {

// Reads the stored keys, not the record, so it shows the career as last saved.
class INFO_BOX_CARRER : public engine::Component {
 public:
  using Object = engine::Ref<engine::GameObject>;
  // Texts.
  Object MODE, MONEY, LEVEL, ALL_KM, DTP, ORDERS, LICENSE, DRIVERS, BOOKS, PUZZLE, REGION, REPUTATION, STAJ;
  int rty = 0;  // puzzle pieces found
  int driver_1 = 0, driver_2 = 0, driver_3 = 0, driver_4 = 0, driver_5 = 0, driver_int = 0;
  int book = 0;
  int reg_1 = 0, reg_2 = 0, reg_3 = 0, reg_4 = 0, reg_5 = 0, reg_6 = 0, region_ = 0;

  void on_enable() override;
  void on_update() override;

 private:
  int shown_money_ = 0;
  bool money_written_ = false;
  void write_money();
};

}  // namespace kovr
