// JOYSTICK_MENU_CONTROL: a panel's buttons worked with the gamepad, or the world map's step buttons clicked by the stick.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace kovr {

class JOYSTICK_MENU_CONTROL : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> BUTTONS;  // navigation order; each carries an image and a button
  int current = 0;
  int max = 0;
  float Input1 = 0;
  float delay = 0;
  bool GLOBAL_MAP_CONTROL = false;
  // The map's step buttons: 0 left, 1 right, 2 up, 3 down.
  std::vector<engine::Ref<engine::GameObject>> GL_BUTTONS;

  void on_enable() override;
  void on_update() override;

 private:
  bool usable(int index) const;
  // The next shown button from `current` in steps of `step`, wrapping at the ends.
  void move(int step);
  void highlight();
  void map_step();

  // Off in the menu scene and without the gamepad, until the panel is shown again.
  bool idle_ = false;
};

}  // namespace kovr
