// check_status: a sign-in icon that shows, by its tint, whether the player is signed in.
#pragma once

#include "platform/engine.h"

namespace kovr {

// On an icon's object, beside its image. The icon is invisible from the
// moment it is shown until the next check, on every 150th frame.
class check_status : public engine::Component {
 public:
  void on_enable() override;
  void on_update() override;
};

}  // namespace kovr
