// The explosion set piece of the contraband task: three blasts, then the building lies in ruins.
#pragma once

#include <string>

#include "platform/engine.h"

namespace kovr {

class explode_check : public engine::Component {
 public:
  static inline bool EXPLODE = false;  // the set piece is running

  // Where each blast goes off (placed in the world), and the blast's effect.
  engine::Ref<engine::GameObject> boom1, boom2, boom3;
  std::string BOOM;
  engine::Ref<engine::GameObject> OLD, NEW, NEW2;  // the building whole, as it falls, as it stays
  float bomb_timer = 0;
  int act1 = 0, act2 = 0, act3 = 0;

  void on_enable() override;
  void on_update() override;

 private:
  void blast(const engine::Ref<engine::GameObject>& at);
};

}  // namespace kovr
