// The sky component's clock: the hour moves with game time and wraps, refresh timers run down.
#include "platform/sky.h"

#include <cmath>

#include "platform/class_state.h"
#include "platform/rendering.h"

namespace engine {
namespace {

// Keeps the sky's hour in the range 0 to 24 and decides when the light and ambient refreshes fall
// due. Each update moves the clock, then runs both timers, then calls on_sky_update, so that hook
// sees the new hour and this frame's due flags; ambient light is set last.
const InstanceFields sky_fields = InstanceFields::of<SkyBase>(
    "SkyBase", {member("hour", &SkyBase::hour), member("sunrise_hour", &SkyBase::sunrise_hour),
                member("sunset_hour", &SkyBase::sunset_hour), member("progress_time", &SkyBase::progress_time),
                member("day_length_minutes", &SkyBase::day_length_minutes), member("weather", &SkyBase::weather),
                member("clouds", &SkyBase::clouds)});

bool run_down(float& timer, float interval) {
  timer += delta_time();
  // The small margin lets a sum that rounding left just short of the interval still fire.
  if (timer + 1e-6f < interval) return false;
  timer = 0;
  return true;
}

}  // namespace

void SkyBase::check_range() {
  if (hour >= 0.0f && hour < 24.0f) return;
  hour = std::fmod(hour, 24.0f);
  if (hour < 0.0f) hour += 24.0f;
  // Adding 24 to a tiny negative hour can round to exactly 24.
  if (hour >= 24.0f) hour = 0.0f;
}

void SkyBase::clock_step() {
  if (progress_time && day_length_minutes > 0.0f) hour += delta_time() * 24.0f / (day_length_minutes * 60.0f);
  check_range();
}

void SkyBase::on_start() { set_ambient_light(current_ambient()); }

void SkyBase::on_update() {
  clock_step();
  light_due_ = run_down(light_timer_, light_update_interval);
  ambient_due_ = run_down(ambient_timer_, ambient_update_interval);
  on_sky_update();
  if (ambient_due_) set_ambient_light(current_ambient());
}

}  // namespace engine
