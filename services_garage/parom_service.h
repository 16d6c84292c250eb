// The ferry pier between the summer and the snow map.
#pragma once

#include "platform/engine.h"
#include "platform/sequence.h"
#include "services_garage/service_point.h"

namespace kovr {

inline constexpr int kFerryPrice = 5000;          // roubles a crossing; no money test
inline constexpr float kFerryLoadingSeconds = 3;  // real time, whatever the time scale

class PAROM_SERVICE : public ServicePoint {
 public:
  static inline int V_PAROM = 0;  // presence flag of the piers
  static inline const ServiceMember kMember{"PAROM_SERVICE", &V_PAROM, ZoneExit::AnyBody};

  engine::Ref<engine::GameObject> PAROM_UI, MONEY, SNOW_BUTTON, SNOW_TEXT, SUMMER_BUTTON, SUMMER_TEXT, UI_CANVAS2,
      BACKGR_LOADING, CAM_SCREENF;

  PAROM_SERVICE() : ServicePoint(kMember) {}

  void TRAVEL();  // the travel button: crosses to the other map
  void QUIT_();   // leave without crossing

 protected:
  bool may_serve() const override;
  void while_button_shows() override;
  void open_panel() override;
};

}  // namespace kovr
