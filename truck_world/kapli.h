// Rain drops on the glass: scrolls the drop texture down with game time.
#pragma once

#include <memory>

#include "platform/engine.h"
#include "platform/rendering.h"

namespace kovr {

class kapli : public engine::Component {
 public:
  std::shared_ptr<engine::Material> RAIN;  // scene: the rain-drop material
  float offset = 0;                        // the texture offset last computed

  static constexpr float kScrollPerSecond = 0.4f / 10;

  void on_update() override;
};

}  // namespace kovr
