// The cargo job's direction arrow and the small minimap marker components beside it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

namespace kovr {

// Turns on the spot, horizontally, toward its target.
class LOOK_STRELKA : public engine::Component {
 public:
  static inline std::string KUDA_;    // the job's destination, copied at enable
  static inline std::string OTKUDA_;  // the job's origin, copied at enable
  static inline int WAYPOINT_ = 0;

  engine::Ref<engine::GameObject> HIDE_;  // shown only while driving
  engine::Ref<engine::GameObject> BASE;   // the target
  float turnSpeed = 5;
  std::vector<engine::Ref<engine::GameObject>> WAYPOINTS_1;  // only the first is ever lit
  engine::Vec3 posCam;
  engine::Quat lastPos;

  void on_enable() override;
  void on_late_update() override;
};

// The truck marker on the minimap: lies flat and turns with the truck's heading.
class KOVR_ROT : public engine::Component {
 public:
  void on_update() override;
};

// A marker the player can switch off in the settings; read once, at creation.
class WAYPOINT_ : public engine::Component {
 public:
  void on_create() override;
};

// Writes its transform's heading quaternion to the debug log every frame.
class FOR_MAP_STRELKA : public engine::Component {
 public:
  engine::Ref<engine::GameObject> KOVR;

  void on_update() override;
};

// Shows the job's arrow objects when a load is picked up, hides them when the
// job ends or the cargo is lost. It only watches the job event code: the
// cargo controller consumes it.
class CargoArrowSwitch : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> ARROWS;

  void on_update() override;

 private:
  int last_event_ = 0;
  int last_percent_ = 0;
};

}  // namespace kovr
