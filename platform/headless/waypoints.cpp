// The waypoint kit's state: the scene's current settings and each waypoint's distance to the player.
#include "platform/waypoints.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Holds the settings object enabled last as the scene's current one, and lets waypoints measure
// their distance to its player when enabled and on each update.
Ref<WaypointSettings>& current_settings() {
  static Ref<WaypointSettings> s;
  return s;
}

const bool reset_hook = [] {
  on_engine_reset([] { current_settings().reset(); });
  return true;
}();

}  // namespace

float WaypointSettings::pulse(double time) const {
  if (pulse_period <= 0.0f) return 1.0f;
  // The phase runs 0..1 over a period, so the pulse starts at 0, peaks at 1 halfway and returns to
  // 0.
  const double phase = std::fmod(time, static_cast<double>(pulse_period)) / pulse_period;
  return static_cast<float>(0.5 - 0.5 * std::cos(phase * 2.0 * std::numbers::pi));
}

float WaypointSettings::distance_scale(float distance, float min_scale) const {
  if (distance_falloff <= 0.0f) return 1.0f;
  // With a falloff of 10 and min_scale 0.4, distance 5 gives 0.7; beyond 10 it stays 0.4.
  const float t = clamp01(distance / distance_falloff);
  return 1.0f + (min_scale - 1.0f) * t;
}

WaypointSettings* WaypointSettings::current() { return current_settings().get(); }

void WaypointSettings::on_enable() { current_settings() = ref_as<WaypointSettings>(); }

void WaypointSettings::on_disable() {
  // Settings enabled later may have taken the place; they must stay.
  if (current_settings() == this) current_settings().reset();
}

void Waypoint::on_enable() { measure(); }
void Waypoint::on_update() { measure(); }

void Waypoint::measure() {
  auto* s = WaypointSettings::current();
  if (!s || !s->player) {
    // Negative marks an unknown distance.
    distance_ = -1.0f;
    return;
  }
  distance_ = distance(s->player->transform().position(), transform().position());
}

}  // namespace engine
