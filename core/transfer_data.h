// The copy of the persistent set between the stored settings and the save file; it sits beside GAME and MENU_MANAGER.
#pragma once

#include "platform/engine.h"

namespace kovr {

class TRANSFER_DATA : public engine::Component {
 public:
  // Stored settings -> save store, then the store writes "SAVE.dat".
  void LOCAL_SAVE();
  // Save store -> stored settings, then the settings are saved.
  void LOCAL_LOAD();
};

}  // namespace kovr
