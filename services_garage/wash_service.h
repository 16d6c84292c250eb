// A car-wash bay's wash zone: the service point where the driver stops to open the wash menu.
#pragma once

#include "platform/engine.h"
#include "services_garage/service_point.h"

namespace kovr {

class WASH_SERVICE : public ServicePoint {
 public:
  static inline int V_WASH = 0;  // presence flag of the car-wash bay
  static inline const ServiceMember kMember{"WASH_SERVICE", &V_WASH, ZoneExit::AnyBody, /*camera_at_press=*/false};

  engine::Ref<engine::GameObject> WASH_UI;  // the wash menu, carrying WASH_SERVICE_
  engine::Ref<engine::GameObject> PLAYER;   // the truck, released at leaving
  engine::Ref<engine::GameObject> CAMERA;   // the camera rig's object
  bool WASH_CITY = false;                   // the city bay

  WASH_SERVICE() : ServicePoint(kMember) {}

  void QUIT_();  // the menu's leave button

 protected:
  engine::Color zone_tint() const override;
  bool may_serve() const override;
  void while_button_shows() override;
  void open_panel() override;
};

}  // namespace kovr
