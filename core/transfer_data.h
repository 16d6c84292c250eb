// The copy of the persistent set between the stored settings and the save file; it sits beside GAME and MENU_MANAGER.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/save_store.h"

namespace kovr {

class TRANSFER_DATA : public engine::Component {
 public:
  // Successful writes of "SAVE.dat" in this process, for the runner and tests.
  static inline int SAVE_FILE_WRITES = 0;

  // Stored settings -> save store, then the store writes "SAVE.dat" once.
  // False when the store is not open or the file was not written; the
  // previous file is then as it was.
  bool LOCAL_SAVE();
  // LOCAL_SAVE with the file written off the frame: the copy and its sealing
  // happen now, done(written, document) comes with a later frame (false at
  // once when the store is not open).
  void local_save_in_background(std::function<void(bool written, const std::string& document)> done);
  // Save store -> stored settings, then the settings are saved; a key the
  // store lacks is written as 0, 0.0 or empty. False when the save failed.
  bool LOCAL_LOAD();
};

// The keys every save of the driving scene writes (the profile write and the
// map), in the save file's types: a document without one of them is no
// whole save of this game.
std::span<const std::string_view> keys_every_save_writes();
// The first key of that group the store lacks in its type, or empty.
std::string missing_save_key(const engine::SaveStore& store);

// Start-up, before the first launch is decided: when the stored settings
// came up without a whole file while "SAVE.dat" holds a career, the save
// file is the surviving copy of the persistent set. Copies it back as
// LOCAL_LOAD does, writes the first-launch defaults of the keys outside the
// set, and saves. True when it restored.
bool restore_persistent_set_from_save_file();

}  // namespace kovr
