// The minimap with its route overlays.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

namespace kovr {

// Shows the minimap only while driving with no dialog open, or while the
// world map is open; lights the current job's route overlay when enabled.
class MINIMAP_MANAGMENT : public engine::Component {
 public:
  static inline bool CALL_911 = false;  // a rescue call was made; cleared when the minimap is enabled
  static inline std::string KUDA_;      // the job's destination, copied at enable
  static inline std::string OTKUDA_;    // the job's origin, copied at enable

  engine::Ref<engine::GameObject> HIDE, MINIMAP_2D, MINIMAP_PLAYER, MINIMAP_CAMERA;
  std::vector<engine::Ref<engine::GameObject>> WAYPOINTS_;  // route overlays by index

  void on_enable() override;
  void on_update() override;
};

// Keeps the minimap's camera straight above the truck looking down, north up.
class MinimapCameraFollow : public engine::Component {
 public:
  float height = 150;  // metres above the truck: the minimap's zoom

  void on_late_update() override;
};

}  // namespace kovr
