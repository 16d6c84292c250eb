// LANG_CHANGE: a scene label authored in both languages, translated once when it starts.
#pragma once

#include <string>

#include "platform/engine.h"

namespace kovr {

// On a 3D text the Russian text needs "RUSSIAN"; on a UI text the English one
// needs "ENGLISH", so an unset language shows a UI label in Russian (or, with
// PHONE_MESSAGE, as authored). The component then leaves its object: a label
// keeps its text until its scene is built again.
class LANG_CHANGE : public engine::Component {
 public:
  std::string RUS, ENG;
  bool PHONE_MESSAGE = false;  // the Russian text is the one authored on the label
  void on_start() override;
};

}  // namespace kovr
