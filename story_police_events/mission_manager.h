// The story scheduler of the driving scene.
#pragma once

#include "platform/engine.h"

namespace kovr {

class MISSION_MANAGER : public engine::Component {
 public:
  static inline bool IN_MISSION = false;  // a story task, race or rally is running
  static inline bool COMPLETE = false;    // the running task's last step is done
  static inline int CURRENT_ZADANIE = 0;  // index of the chosen task, 0..30

  void CANCEL();             // aborts the running story task
  void on_start() override;  // picks the first unfinished task; the map switch calls it after CANCEL
};

}  // namespace kovr
