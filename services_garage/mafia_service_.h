// The mafia spots: their zones, the one dialog they share with its cargo list, and the licence panel.
#pragma once

#include "platform/engine.h"
#include "services_garage/service_point.h"

namespace kovr {

// The dialog every mafia spot opens.
class MAFIA_SERVICE_ : public engine::Component {
 public:
  static inline int CURRENT_PLACE = 0;  // place code of the mafia spot: the origin of a mafia job
  static inline int V_MAFIA = 0;        // presence flag of the mafia dialog

  engine::Ref<engine::GameObject> MAFIA_UI, UI_CANVAS, BRAKE_BUTTON, UI_STOP_ENGINE, ENGINE_RUN, player;
  engine::Ref<engine::GameObject> CARGO_LIST;  // the mafia cargo list in the dialog

  void on_start() override;
  void STOP_ENGINE();
  void OTMENA();
  void HIDE_UI();
};

// A mafia spot's zone. Spots stand in sector scenes and meet the shared
// dialog and its button by path when they start.
class MAFIA_SERVICE : public ServicePoint {
 public:
  static inline const ServiceMember kMember{
      .class_name = "MAFIA_SERVICE", .flag = &MAFIA_SERVICE_::V_MAFIA, .exit = ZoneExit::Truck, .green_255 = true};

  engine::Ref<engine::GameObject> MAFIA_UI;

  MAFIA_SERVICE() : ServicePoint(kMember) {}
  void on_start() override;

  // The spot number of a map sector; 0 for a sector without one.
  static int place_of_sector(int sector);

 protected:
  bool may_serve() const override;
  void while_button_shows() override;
  void open_panel() override;
};

// The licence panel in the dialog: up to five licences at 50000 each.
class LICENSE_MAFIA : public engine::Component {
 public:
  static constexpr int kPrice = 50000;
  static constexpr int kMaxLicences = 5;
  engine::Ref<engine::GameObject> BUY, LICENSE, NEW_LICENSE;

  void on_enable() override;
  void on_update() override;
  void BUY_();

 private:
  static bool may_buy();
  void write_count();
};

}  // namespace kovr
