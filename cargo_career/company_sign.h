// The company's sign in the world: shown once a company exists, its 3D texts written with the name.
#pragma once

#include "platform/engine.h"

namespace kovr {

// Beside the sign. Once the sign is up the component has nothing left to do.
class COMPANY_ACTIVE : public engine::Component {
 public:
  engine::Ref<engine::GameObject> NAME1;  // the sign

  void on_start() override;
  void on_update() override;

 private:
  void check();
};

// On one 3D text of the sign: the name, or the English caption. Written once
// per scene, the first time the sign shows.
class COMPANY_NAME_TEXTMESH : public engine::Component {
 public:
  bool NAME = false;  // clear: the text shows the company name
  bool ENG = false;   // set: the text shows the English caption

  void on_enable() override;
};

}  // namespace kovr
