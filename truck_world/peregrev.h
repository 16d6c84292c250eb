// The engine's overheating watch on the driving HUD.
#pragma once

#include "platform/engine.h"
#include "platform/vehicle.h"

namespace kovr {

class PEREGREV : public engine::Component {
 public:
  static inline float peregrev_status = 0;  // engine heat: 0 cold, above 0.2 the gauge shows, above 1 boiling
  static inline int peregrev_UPD = 0;       // 1 with the cooling upgrade ("UPG_ITEM8")

  static constexpr float kHotRpm = 6500;     // hard revving above it heats, below it cools
  static constexpr float kResetRpm = 6000;   // the cut ends only below it
  static constexpr float kHardGas = 0.5f;
  static constexpr float kGaugeHeat = 0.2f;
  static constexpr float kBoilHeat = 1.0f;
  static constexpr float kColdHeat = 0.001f;
  static constexpr float kCooling = 0.125f;  // heat per second below kHotRpm
  static constexpr float kUpgradeHeating = 0.5f;  // the cooling system halves every heating term

  engine::Ref<engine::VehicleController> currentCarController;
  engine::Ref<engine::GameObject> overhead;  // the temperature panel
  engine::Ref<engine::GameObject> polosa;    // its bar (image fill)
  engine::Ref<engine::GameObject> engine;    // the warning icon, blinking through its animator
  engine::Ref<engine::GameObject> sound;     // the boiling sound
  int peregrev_predel = 0;                   // 1 = boiled over: gas and brake are cut

  void on_create() override;
  void on_update() override;

 private:
  void set_blinking(bool on);
};

}  // namespace kovr
