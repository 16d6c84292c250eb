// The truck's lamps: headlights with the broken-glass display, brake and reverse lights, and the indicator lamps.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/rendering.h"
#include "platform/vehicle.h"

namespace kovr {

class VTX_Lights : public engine::Component {
 public:
  // 0 intact; 1 broken, glass sound played; 2 show broken without the sound; 3 broken shown, or restore once mended.
  static inline int play_destr = 0;

  enum LightType { HeadLight = 0, BrakeLight = 1, ReverseLight = 2, Indicator = 3 };
  LightType lightType = HeadLight;
  engine::Ref<engine::VehicleController> carController;  // found above on start when unset
  engine::Ref<engine::GameObject> FARA1, FARA2;
  std::shared_ptr<engine::Material> FARA_NORM, FARA_DESTROY;
  engine::AudioClipHandle DESTROY_CLIP;

  void on_start() override;
  void on_update() override;

 private:
  void broken_display();
  void set_glass(const std::shared_ptr<engine::Material>& m);
};

// An indicator lamp pair seen from outside: lit in the first half of each blink.
class VTX_Light : public engine::Component {
 public:
  engine::Ref<engine::VehicleController> carController;
  engine::Ref<engine::GameObject> LEFT_INDICATOR1, LEFT_INDICATOR2, RIGHT_INDICATOR1, RIGHT_INDICATOR2;
  std::shared_ptr<engine::Material> INDICATOR_ON, INDICATOR_OFF;

  void on_start() override;
  void on_update() override;
};

}  // namespace kovr
