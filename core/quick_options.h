// The pause menu's quick settings in the driving scene: a subset of the settings, applied to the running drive at once.
#pragma once

#include <cstddef>

#include "core/settings_options.h"
#include "platform/engine.h"

namespace kovr {

class QUICK_OPTIONS : public engine::Component {
 public:
  using Object = engine::Ref<engine::GameObject>;
  Object MAIN_PAGE, GAME_PAGE, SOUND_PAGE, CONTROL_PAGE;
  Object CONTROL_4_BUT_TXT;
  Object INDICATORS, INDICATORS_WHEEL, INDICATORS_ACC;  // the HUD's steering buttons, wheel and tilt sets
  Object PLAYER_UI;                                      // the HUD's on-screen controls
  Object RADIO_VOLUME;                                   // the cab radio's music source; may be unset
  SettingsControls controls;

  void on_enable() override;
  void on_update() override;

  // The game-setting buttons' handlers all run this with their group and choice.
  void OPTION(std::size_t group, std::size_t choice);

  void SET_CONTROL_1();
  void SET_CONTROL_2();
  void SET_CONTROL_3();
  void SET_CONTROL_4();
  void CHANGE_CONTROL_SPEED();
  void CHANGE_ACS_SPEED();
  void CHANGE_CC_60();
  void CHANGE_CC_80();
  void CHANGE_CC_100();
  void CHANGE_MASTER_VOLUME();
  void CHANGE_RADIO_VOLUME();
  void CHANGE_ENGINE_VOLUME();

  void OPEN_GAME_PAGE();
  void CLOSE_GAME_PAGE();
  void OPEN_SOUND_PAGE();
  void CLOSE_SOUND_PAGE();
  void OPEN_CONTROL_PAGE();
  void CLOSE_CONTROL_PAGE();

 private:
  void set_control(std::size_t scheme);
  void change_slider(std::size_t slider);
  void change_cruise(std::size_t choice);
  void switch_page(const Object& show_page, const Object& hide_page);
  GamepadStatus gamepad() const;
  bool placing_sliders_ = false;
};

}  // namespace kovr
