// The job centre: searching for truck drivers and hiring them into the company.
#pragma once

#include <string>

#include "platform/engine.h"
#include "services_garage/service_point.h"

namespace kovr {

inline constexpr int kDriverSlots = 5;
inline constexpr float kDriverSearchSeconds = 3;  // game time

class OFFICE_SERVICE : public ServicePoint {
 public:
  static inline int V_OFFICE = 0;  // presence flag of the job centre
  static inline const ServiceMember kMember{"OFFICE_SERVICE", &V_OFFICE, ZoneExit::AnyBody};

  int RECRUIT_COST = 0;  // the shown candidate's cost; 0 while searching and before the first search
  int dr_rnd = 0;        // name row
  int dr_rnd4 = 0;       // truck row
  int dr_rnd2 = 0;       // age
  int dr_rnd3 = 0;       // years of experience
  bool search_ = false;
  float search_time = 0;  // 0..1
  int driver_1 = 0, driver_2 = 0, driver_3 = 0, driver_4 = 0, driver_5 = 0;
  int driver_int = 0;  // drivers hired

  engine::Ref<engine::GameObject> OFFICE_UI, MY_MONEY, LICENSE, FREE_, RECRUIT, STATUS, STATUS_BIG, STATUS_IMG,
      RECRUIT_BUTTON, DRIVER_UI, DRIVER_NAME, DRIVER_AGE, DRIVER_XP, DRIVER_CAR;

  OFFICE_SERVICE() : ServicePoint(kMember) {}

  void on_update() override;

  void SEARCH_();
  void DRIVER_SEARCH();
  void DRIVER_RECTRUIT();
  void QUIT_();

  // The shown candidate may join: a company, a free licence and slot, the money.
  bool may_hire() const;

 protected:
  void open_panel() override;

 private:
  void read_slots();
  void set_recruit_usable(bool on);
  bool candidate_ = false;  // a candidate is on the card and not hired yet
};

// The years of experience with their word: " год" / " year" up to 5, " лет" / " years" from 6.
std::string driver_years_text(int years);

}  // namespace kovr
