// The menu's settings screen, and the two small components that apply a setting wherever a scene places them.
#pragma once

#include <cstddef>

#include "core/settings_options.h"
#include "platform/engine.h"

namespace kovr {

// The settings panel of "MENU": a main page, four sub-pages and the two reset
// dialogs. It keeps no state; every value lives in the stored settings.
class OPTIONS_MANAGER : public engine::Component {
 public:
  using Object = engine::Ref<engine::GameObject>;
  Object MAIN, VIDEO, AUDIO, CONTROLS, MISC;
  Object DELETE_ALL_SETTING, DELETE_ALL_SAVES;
  Object CLICK;  // an audio source carrying the click clip
  Object CAM1, CAM2, CAM3;
  Object SHADOW, SHADOW2;
  Object CONTROL_4_BUT_TXT;
  // The option buttons, scheme and cruise buttons, sliders and flags, as the
  // settings tables list them.
  SettingsControls controls;

  void on_enable() override;
  void on_update() override;

  // The option buttons' handlers all run this with their group and choice.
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
  void SET_LANGUAGE_RUS();
  void SET_LANGUAGE_ENG();

  void OPEN_VIDEO();
  void CLOSE_VIDEO();
  void OPEN_AUDIO();
  void CLOSE_AUDIO();
  void OPEN_CONTROL();
  void CLOSE_CONTROL();
  void OPEN_MISC();
  void CLOSE_MISC();

  void OPEN_DELETE_ALL_SETTING();
  void CLOSE_DELETE_ALL_SETTING();
  void CANCEL_DELETE_ALL_SETTING();
  void CONFIRM_DELETE_ALL_SETTING();
  void OPEN_DELETE_ALL_SAVES();
  void CLOSE_DELETE_ALL_SAVES();
  void CANCEL_DELETE_ALL_SAVES();
  void CONFIRM_DELETE_ALL_SAVES();

  // The two whole-set resets: each writes its column of the stored key set,
  // saves and quits the application. The names are the game's own.
  static void DELETE_ALL_SETINGS();
  static void DELETE_ALL_SAVES_();

 private:
  void play_click() const;
  void set_control(std::size_t scheme);
  void change_slider(std::size_t slider);
  void change_cruise(std::size_t choice);
  void set_language(std::size_t language);
  void switch_page(const Object& show_page, const Object& hide_page);
  GamepadStatus gamepad() const;
  bool placing_sliders_ = false;  // the enable step moves the sliders without storing
};

// Terrain detail for the terrain it sits beside, whenever it is enabled.
class SET_TERRAIN_DETAIL : public engine::Component {
 public:
  void on_enable() override;
};

// A shadow object that removes itself when shadows are off.
class SHADOW : public engine::Component {
 public:
  void on_create() override;
};

}  // namespace kovr
