// CHANGE_MODE: the career page's mode button, simulator or arcade.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/ui.h"

namespace kovr {

// Sits on the button; its image takes the mode's colour. The driving scene
// reads the mode when it starts.
class CHANGE_MODE : public engine::Component {
 public:
  engine::Ref<engine::Text> TXT;                // the label
  std::string LANG;                             // the stored language, read when enabled
  engine::Ref<engine::GameObject> CARRER_OBJ;  // the career page, refreshed after a change

  // The label and colour of the stored mode.
  void on_enable() override;
  // The button: simulator and arcade swap; a mode the game never writes is
  // left as it is, with nothing saved or refreshed.
  void CHANGE_LANG();
};

}  // namespace kovr
