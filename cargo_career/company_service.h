// The player's company office: the purchase, the name, the office screen, the driver list and the daily report's trigger.
#pragma once

#include <array>
#include <string>

#include "platform/engine.h"
#include "services_garage/service_point.h"

namespace kovr {

inline constexpr int kCompanyPrice = 300000;
// Founding in the simulator needs this driving level; arcade needs none.
inline constexpr int kCompanyLevel = 5;
inline constexpr int kDriverSlots = 5;

// "Год" up to four years, "Лет" from five.
std::string driver_years_text(int years, bool russian);

// On the office's zone object in "CARRER". The company is founded when the
// first name is confirmed; the purchase is charged then too, so a run that
// ends with the naming panel open has neither paid nor founded.
class COMPANY_SERVICE : public ServicePoint {
 public:
  static inline int V_COMPANY = 0;     // presence flag of the office
  static inline bool NEW_DAY = false;  // a new game day has begun; the daily report is due
  static inline const ServiceMember kMember{"COMPANY_SERVICE", &V_COMPANY, ZoneExit::AnyBody};

  COMPANY_SERVICE() : ServicePoint(kMember) {}

  // Cached slot keys and their sum, read on creation, when the office screen
  // is entered and when the driver list closes.
  int driver_1 = 0, driver_2 = 0, driver_3 = 0, driver_4 = 0, driver_5 = 0;
  int driver_int = 0;
  // Each driver's day: 1 on the road, 0 at rest; rolled with each report.
  int STATUS_DR1 = 0, STATUS_DR2 = 0, STATUS_DR3 = 0, STATUS_DR4 = 0, STATUS_DR5 = 0;

  engine::Ref<engine::GameObject> MYCOMP_BUY_UI, NEED_LEVEL, BUY_BUTTON, SET_NAME_UI, NAME_FIELD, NAME;
  engine::Ref<engine::GameObject> MYCOMP_UI, welcome_text, welcome_text2, lider_text, Drivers_text, Money_24, Money_all,
      GRUZ_all, LICENSE;
  engine::Ref<engine::GameObject> DRIVERS_UI, DR1_OBJ, DR2_OBJ, DR3_OBJ, DR4_OBJ, DR5_OBJ, DR1_EMPTY, DR2_EMPTY,
      DR3_EMPTY, DR4_EMPTY, DR5_EMPTY, DR1_BACK, DR2_BACK, DR3_BACK, DR4_BACK, DR5_BACK, DR1_DELETE, DR2_DELETE,
      DR3_DELETE, DR4_DELETE, DR5_DELETE;
  std::array<engine::Ref<engine::GameObject>, kDriverSlots> DRIVER_NAME, DRIVER_XP, DRIVER_MONEY, DRIVER_STATUS;
  engine::Ref<engine::GameObject> REPORT_UI;

  void on_update() override;

  // Buttons bound in the scene; the stop-engine button is the point's.
  void BUY_COMPANY();
  void CHANGE_NAME();
  void END_NAME();
  void CHANGE_NAME_AGAIN();
  void DRIVERS_OPEN();
  void DRIVERS_CLOSE();
  void DRIVER1_DELETE();
  void DRIVER2_DELETE();
  void DRIVER3_DELETE();
  void DRIVER4_DELETE();
  void DRIVER5_DELETE();
  void QUIT_();
  // Opens and fills the office screen.
  void ENTER_TO_COMPANY();

  // Bought and waiting for its first name.
  bool purchase_pending() const { return purchase_pending_; }

 private:
  struct Slot {
    int& taken;
    int& status;
    const engine::Ref<engine::GameObject>& card;
    const engine::Ref<engine::GameObject>& empty;
    const engine::Ref<engine::GameObject>& back;
    const engine::Ref<engine::GameObject>& remove;
  };
  Slot slot(int n);
  void read_slots();
  void show_driver_count();
  void delete_driver(int n);
  void found_company();
  void point_created() override;
  void open_panel() override;

  bool purchase_pending_ = false;
};

}  // namespace kovr
