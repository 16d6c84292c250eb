// The on-screen driving buttons: the horn and the washer, whose states others listen to.
#pragma once

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace kovr {

class VTX_MobileButtons : public engine::Component {
 public:
  static inline int GUDOK_PLAY = 0;  // 1 while the horn sounds
  static inline int FLUID_PLAY = 0;  // 1 while the washer button is held

  engine::Ref<engine::ButtonInput> GUDOK, FLUID;
  engine::Ref<engine::AudioSource> GUDOK_SOURCE;
  float FluidInput = 0, GudokInput = 0;  // last read inputs
  engine::Ref<engine::GameObject> PLAYER;

  void on_update() override;
};

// The HUD speed gauge: its bar, and a blink while the radar detector warns.
class VTX_DashboardInputs : public engine::Component {
 public:
  engine::Ref<engine::GameObject> KMH_, KMH_IMG, needle;
  engine::Ref<engine::VehicleController> carController;
  bool miles = false;
  float speed_angle = 0;  // the needle's angle before it is turned into the z angle

  // The bar's fill for a speed in km/h.
  static float bar_fill(float kmh);
  void on_update() override;
};

}  // namespace kovr
