// The driving camera rig: the class-level view state the game adds to it.
#pragma once

#include "platform/engine.h"

namespace kovr {

class VTX_Camera : public engine::Component {
 public:
  static inline int camera_mod = 0;         // 1 while the cab view is active
  static inline int CHANGE_CAM = 0;         // 1 = leave the current inside view once
  static inline bool POLICE_SIREN = false;  // show the police light on the rig
};

}  // namespace kovr
