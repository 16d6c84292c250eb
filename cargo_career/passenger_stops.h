// The passenger job's companions: the roadside pick-up stop, the waiting figure, the drop-off trigger, the pay-out and the roadside trigger of a ride.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/math.h"
#include "services_garage/service_point.h"

namespace kovr {

// The pick-up stop, spawned at run time by the roadside spawner. Its zone
// step tests no presence flag and asks for no camera change; the button is
// bound to PASSENGER_SERVICE::STOP_ENGINE.
class PASSENGER_ : public ServicePoint {
 public:
  static const ServiceMember kMember;
  engine::Ref<engine::GameObject> PASSENGER_UI;  // the offer panel

  PASSENGER_() : ServicePoint(kMember) {}

 protected:
  void point_created() override;
  engine::Color zone_tint() const override;
  bool may_serve() const override;
  void open_panel() override {}
};

// The waiting figure: tells the job which rider to seat, and goes when refused, taken or far.
class PASSENGER_CONTROL : public engine::Component {
 public:
  int ID = 0;
  float distance = 0;
  void on_create() override;
  void on_update() override;
};

// On the drop-off marker: the truck stopped inside it.
class PASSENGER_FINISH : public engine::Component {
 public:
  static inline bool V_FINISH_PASSENGER = false;
  engine::Ref<engine::GameObject> BASE, SPR1, SPR2, SPR3, player;
  void on_create() override;
  void on_update() override;
  void on_trigger_stay(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

 private:
  void tint(const engine::Color& c);
};

// Beside the road: while a passenger rides, may place an object once in a while.
class PASSENGER_PREFAB : public engine::Component {
 public:
  engine::Vec3 POSITION, ROTATION;
  std::string PREFAB;
  int rnd = 0;
  void on_trigger_enter(engine::Collider& other) override;
};

// On the drop-off report: pays the fare and gives the passenger's verdict each time it shows.
class PASSENGER_COMPLETE : public engine::Component {
 public:
  static inline int MONEY = 0;  // the fare, written at acceptance
  engine::Ref<engine::GameObject> MONEY_, COMFORT_, TEXT_ITOG;
  int comfort = 0;
  void on_enable() override;
};

// The passenger's verdict on a ride of `comfort` per cent, in the game's language.
std::string_view passenger_verdict(int comfort);

}  // namespace kovr
