// The repair station: a service point whose panel shows the truck's state and
// leads to the repair, colours, upgrades and accessories pages, with the truck
// and the camera held at the station's own pose while it is open.
#pragma once

#include "platform/engine.h"
#include "services_garage/service_point.h"

namespace kovr {

class CTO_SERVICE : public ServicePoint {
 public:
  static inline int V_CTO = 0;  // presence flag of the repair station
  // The summer station last approached; the garage pages place their cameras by them.
  static inline bool CTO_1_ = false;
  static inline bool CTO_2_ = false;
  static inline bool CTO_3_ = false;

  static inline const ServiceMember kMember{"CTO_SERVICE", &V_CTO, ZoneExit::Truck};

  // The panel and its pages.
  engine::Ref<engine::GameObject> CTO_UI, CTO_MAIN_UI, CTO_REPAIR_UI, CTO_COLORS_UI, CTO_UPGRADE_UI, CTO_ACCSES_UI;
  // The main page's readout.
  engine::Ref<engine::GameObject> car_status_img, car_status_text, in_POLICE_SEARCH, DTP_ALL_Text,
      Current_benzin_text, Current_KM_text;
  // Which summer station this zone is; the snow station sets none.
  bool CTO_1 = false, CTO_2 = false, CTO_3 = false;
  // The driving camera with its rig, and the truck moved to the pose.
  engine::Ref<engine::GameObject> CAMERA, PLAYER;

  CTO_SERVICE() : ServicePoint(kMember) {}

  void QUIT_();
  void BACK_MAIN();
  void REPAIR_PAGE();
  void COLORS_PAGE();
  void UPGARDE_PAGE();
  void ACCSES_PAGE();

 protected:
  void truck_in_zone() override;
  engine::Color zone_tint() const override;
  bool may_serve() const override;
  void while_button_shows() override;
  void open_panel() override;

 private:
  void refresh_readout();
  void camera_rig(bool on);
  void main_camera_blur(bool on);
};

}  // namespace kovr
