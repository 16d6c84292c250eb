// CHANGE_LANG: the first start's welcome panel, which gives the language its first value and switches it.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/ui.h"

namespace kovr {

class CHANGE_LANG : public engine::Component {
 public:
  bool SWITCH = false;  // English chosen
  engine::Ref<engine::Image> IMG;
  std::string RUS, ENG;  // the flag sprites
  engine::Ref<engine::Text> TEXT, TEXT2, TEXT3;  // language name, confirm caption, greeting
  engine::Ref<engine::GameObject> welcome_rus, welcome_eng;

  // Takes the device's language, stores it in "LANGUAGE" and saves.
  void on_enable() override;
  // The flag button: the other language, stored in "LANGUAGE" but not saved;
  // the next save of the stored settings carries it.
  void CHANGE();

 private:
  void set_language(bool english);
  void show_language(bool english);
};

}  // namespace kovr
