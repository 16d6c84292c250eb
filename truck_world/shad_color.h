// Tints a shadow material with the scene's ambient colour, at start and then every 150th frame.
#pragma once

#include <memory>

#include "platform/engine.h"
#include "platform/rendering.h"

namespace kovr {

class SHAD_COLOR : public engine::Component {
 public:
  std::shared_ptr<engine::Material> MAT;  // scene: the shadow material

  static constexpr int kEveryFrames = 150;

  void on_start() override;
  void on_update() override;

 private:
  void tint();
};

}  // namespace kovr
