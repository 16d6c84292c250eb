// A rest stop: the driver sleeps in the cab, 1 % of alertness a step, each step paid.
#pragma once

#include <string>

#include "platform/engine.h"
#include "services_garage/service_point.h"

namespace kovr {

// "Energy: 45 %": the whole percent of an alertness of 0..1.
std::string energy_text(float alertness);

class SLEEP_SERVICE : public ServicePoint {
 public:
  static inline int V_STOYANKE = 0;  // presence flag of the rest stop
  static inline int SLP = 0;         // 1 while a rest has stepped and is not finished or cancelled
  static inline const ServiceMember kMember{"SLEEP_SERVICE", &V_STOYANKE, ZoneExit::AnyBody};

  engine::Ref<engine::GameObject> ZAPRKAVKA_UI;  // the rest panel
  engine::Ref<engine::GameObject> MY_MONEY, SLEEP_COST, PERCENT_ENERGY, STATUS_TEXT, OTMENA_TEXT;  // texts
  engine::Ref<engine::GameObject> SLEEP_POLOSA;  // the alertness bar
  engine::Ref<engine::GameObject> ZAPR_BUTTON, OTMENA_BUTTON, OTMENA_BUTTON2;
  engine::Ref<engine::GameObject> CAMERA;         // the camera rig's object
  engine::Ref<engine::GameObject> ZAPR_END_AUDIO;

  int SLEEP_COST_ = 0;  // roubles; a 1 % step costs a fifth of it
  float SLEEP = -1;     // step timer: -1 with the truck away, 0..1 while resting
  int SLEEP_NOW = 0;    // 1 while resting
  int cost_rnd = 0;     // last price re-roll draw, 0..4
  float yy = 0;         // the resting view's yaw, degrees

  SLEEP_SERVICE() : ServicePoint(kMember) {}

  void on_update() override;

  void ZAPRAVKA();  // start resting
  void OTMENA();    // cancel a rest, or leave

 protected:
  void point_created() override;
  engine::Color zone_tint() const override;
  bool may_serve() const override;
  void while_button_shows() override;
  void open_panel() override;
  void body_left(engine::Collider&) override;
  void truck_left() override;

 private:
  void rest_step();
  void finish_rest();
  void stop_sound();
  void rig_on(bool on);
};

}  // namespace kovr
