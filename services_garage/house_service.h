// The properties the player can buy and rent out, and the rent text over each.
#pragma once

#include <array>
#include <string>

#include "platform/engine.h"
#include "services_garage/service_point.h"

namespace kovr {

inline constexpr int kHouseCount = 9;
// Rent a property earns per game day, whole roubles, by property 1..9; the
// daily accrual of GAME adds these.
inline constexpr std::array<int, kHouseCount> kHouseDailyRent{400, 500, 300, 350, 400, 250, 400, 250, 400};
// The daily rent of property 1..9; 0 for any other number.
constexpr int house_daily_rent(int house) {
  return house >= 1 && house <= kHouseCount ? kHouseDailyRent[static_cast<std::size_t>(house - 1)] : 0;
}

class HOUSE_SERVICE : public ServicePoint {
 public:
  static inline int V_HOUSE = 0;               // presence flag of the houses
  static inline int CURRENT_HOUSE_NEW = 0;     // the property whose zone the truck is in
  static inline int CURRENT_HOUSE_COST = 0;    // and its price
  static inline bool NEW_DAY = false;          // a game day has ended; the rent accrual is due
  static inline const ServiceMember kMember{"HOUSE_SERVICE", &V_HOUSE, ZoneExit::AnyBody};

  int CURRENT_HOUSE = 0;     // 1..9
  int CURRENT_PRICE = 0;     // roubles
  int CURRENT_ARENDA = 0;    // daily rent the panel shows
  std::string CURRENT_TYPE;  // the kind, a Russian word; English on the panels in English
  engine::Ref<engine::GameObject> BUY_UI, HOUSE_UI;
  engine::Ref<engine::GameObject> TYPE_TEXT, TYPE_TEXT2, PRICE_TEXT, ARENDA_TEXT, ARENDA_TEXT2, AVIABLE_;
  engine::Ref<engine::GameObject> BUY_BUTTON, GET_BUTTON, FORMAP_ICO;
  bool read_info = false;    // the panels were filled during this visit

  HOUSE_SERVICE() : ServicePoint(kMember) {}

  void on_enable() override;

  void BUY_();       // the buy panel's buy button
  void GET_MONEY();  // the owner's panel's collect button
  void QUIT_();      // leave

 protected:
  void truck_in_zone() override;
  void while_button_shows() override;
  void open_panel() override;
  void truck_left() override;

 private:
  void refresh_icon();
  void fill_panels();
};

// The waiting rent over a property, shown when the object is enabled.
class HOUSE_ARENDA_TEXT : public engine::Component {
 public:
  int ID_ = 0;  // the property, 1..9

  void on_enable() override;
};

}  // namespace kovr
