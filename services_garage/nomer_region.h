// The stored plate number and region on a truck model's plate text meshes.
#pragma once

#include "platform/engine.h"

namespace kovr {

class NOMER_REGION : public engine::Component {
 public:
  engine::Ref<engine::GameObject> NOMER, REGION;  // text meshes

  void on_enable() override { CHANGE_REALTIME(); }
  void CHANGE_REALTIME();
};

}  // namespace kovr
