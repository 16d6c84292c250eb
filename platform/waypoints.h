// The waypoint-indicator kit: a record on each marked target, and one settings object for the scene.
//
// The game's own widgets draw the markers from these; the kit keeps each
// waypoint's distance to the player object up to date.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/math.h"

namespace engine {

enum class WaypointDisplay { Icon, IconAndLabel, IconAndDistance, IconLabelAndDistance };
enum class OffScreenStyle { Compass, Clamp };

// The one settings object of a scene; the latest enabled one is current.
class WaypointSettings : public Component {
 public:
  Ref<GameObject> player;
  Ref<GameObject> camera;
  OffScreenStyle off_screen_style = OffScreenStyle::Clamp;
  float safe_margin = 40.0f;     // pixels kept free at the screen edge
  float compass_size = 120.0f;   // pixels, radius of the compass ring
  float pulse_period = 1.0f;     // seconds of one pulse; 0: no pulse
  float distance_falloff = 500.0f;  // metres at which a marker has shrunk to its smallest

  // 0..1 over one pulse period, from game time.
  float pulse(double time) const;
  // 1 at the player, down to min_scale at the fall-off distance and beyond.
  float distance_scale(float distance, float min_scale = 0.5f) const;

  static WaypointSettings* current();

  void on_enable() override;
  void on_disable() override;
};

class Waypoint : public Component {
 public:
  Color icon_tint{};
  std::string label;
  Color font_color{};
  WaypointDisplay display = WaypointDisplay::IconAndDistance;

  // Metres to the current settings' player object, updated every frame; -1
  // while there is no player.
  float distance_to_player() const { return distance_; }

  void on_enable() override;
  void on_update() override;

 private:
  void measure();
  float distance_ = -1.0f;
};

}  // namespace engine
