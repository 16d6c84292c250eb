// The alternative-store edition's marker component of the menu scene.
#pragma once

#include "platform/engine.h"

namespace kovr {

// Sits on the first object of "MENU", so its enable step has set the flag
// before MENU_MANAGER decides on the game-services sign-in.
class RUSTORE : public engine::Component {
 public:
  // Kept across scene loads; written whenever a RUSTORE is enabled.
  static inline bool RUSTOREAPPLICATION = false;

  bool ACTIVE = false;  // scene value: this build is the alternative-store edition
  // Objects that edition does without.
  engine::Ref<engine::GameObject> DISABLE_OBJ, DISABLE_OBJ2, DISABLE_OBJ3;

  void on_enable() override;
};

}  // namespace kovr
