// The company's daily report: the day's cargos and income from the hired drivers, and who gets what.
#pragma once

#include "platform/engine.h"

namespace kovr {

// On the report panel "REPORT_UI"; the office's daily trigger shows it, and
// each showing computes and pays one day.
class REPORT : public engine::Component {
 public:
  static constexpr int kRent = 500;

  engine::Ref<engine::GameObject> HEADER, PERSONAL, GRUZZ, ALL_ITOG, DRIVER_ITOG, YOU_ITOG, ARENDA;

  int driver_1 = 0, driver_2 = 0, driver_3 = 0, driver_4 = 0, driver_5 = 0;
  int driver_int = 0;
  int XP_ = 0;
  int gruzz_all = 0;
  int money_all = 0;
  int you_itog_ = 0;
  int driver_itog_ = 0;
  int ARENDA_ = 0;
  int ALL_MONEY = 0;
  int gruz_all_company = 0;
  int money_all_company = 0;

  void on_enable() override;
  // A modal panel over the report closes it: the day is paid already.
  void on_update() override;
  void CLOSE();

 private:
  int& taken(int n);
};

}  // namespace kovr
