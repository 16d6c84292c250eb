// A fuel station: fuel bought litre by litre at the station's own price.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/rendering.h"
#include "services_garage/service_point.h"

namespace kovr {

class BENZIN_SERVICE : public ServicePoint {
 public:
  static inline int V_ZAPRAVKE = 0;  // presence flag of the fuel station
  static inline float BLOW_ = 0;     // above 0 while the fuel stations are burnt
  static inline const ServiceMember kMember{"BENZIN_SERVICE", &V_ZAPRAVKE, ZoneExit::AnyBody};

  // The building's material with its normal and burnt textures.
  std::shared_ptr<engine::Material> GAS_STATION_MAT;
  std::string GAS_STATION_TEX, GAS_STATION_TEX_BLOW;
  // The fuel panel and the under-repair panel shown instead of it.
  engine::Ref<engine::GameObject> ZAPRKAVKA_UI, ZAPRAVKA_REMONT_UI;
  engine::Ref<engine::GameObject> MY_MONEY, LITR_COST, BENZ_CUR_ALL, STATUS, OTMENA_TEXT;  // texts
  engine::Ref<engine::GameObject> BENZ_POLOSA, ICON;                                     // fuel bars
  engine::Ref<engine::GameObject> ZAPR_BUTTON, OTMENA_BUT, OTMENA_BUT2;
  engine::Ref<engine::GameObject> ZAPR_END_AUDIO;  // played once when filling stops

  int LITR_COST_ = 0;       // roubles a litre, 20..39
  float ZAPR = -1;          // fill timer: -1 with the truck away, 0..1 while filling
  int ZAPRAVKA_NOW = 0;     // 1 while filling
  int cost_rnd = 0;         // last price re-roll draw, 0..5
  int REMONT = 0;           // last repair draw, 0..11; 1 closes the station
  float REMONT_TIME = 0;    // seconds of repair left

  BENZIN_SERVICE() : ServicePoint(kMember) {}

  void on_update() override;

  void ZAPRAVKA();  // the fill button
  void OTMENA();    // cancel a fill, or leave

 protected:
  void point_created() override;
  engine::Color zone_tint() const override;
  bool may_serve() const override;
  void while_button_shows() override;
  void open_panel() override;
  void body_left(engine::Collider&) override;
  void truck_left() override;

 private:
  void refresh_panel();
  void money_colour();
  void stop_filling();
  void burn_step(float dt);
};

}  // namespace kovr
