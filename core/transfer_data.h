// The copy of the persistent set between the stored settings and the save file; it sits beside GAME and MENU_MANAGER.
#pragma once

#include "platform/engine.h"

namespace kovr {

class TRANSFER_DATA : public engine::Component {
 public:
  // Successful writes of "SAVE.dat" in this process, for the runner and tests.
  static inline int SAVE_FILE_WRITES = 0;

  // Stored settings -> save store, then the store writes "SAVE.dat" once.
  // False when the store is not open or the file was not written; the
  // previous file is then as it was.
  bool LOCAL_SAVE();
  // Save store -> stored settings, then the settings are saved; a key the
  // store lacks is written as 0, 0.0 or empty. False when the save failed.
  bool LOCAL_LOAD();
};

}  // namespace kovr
