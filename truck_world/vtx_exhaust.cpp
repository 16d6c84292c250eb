// The truck's exhaust smoke and heat haze, following the player's gas, speed and engine speed.
#include "truck_world/vtx_exhaust.h"

#include <algorithm>

#include "platform/random.h"
#include "truck_world/dirt_zone.h"
#include "truck_world/water_control.h"
#include "truck_world/water_control1.h"

namespace kovr {
namespace {

constexpr float kHazeSpeed = 20.0f;     // km/h below which the hot air shows
constexpr float kSmokeSpeed = 35.0f;    // km/h from which the smoke is blown away
constexpr float kGasPressed = 0.05f;
constexpr float kGasRate = 35.0f, kIdleRate = 10.0f;
constexpr int kColourInterval = 30;

}  // namespace

void VTX_Exhaust::quiet() {
  if (HAZE) HAZE->set_active(false);
  if (smoke) smoke->emission_enabled = false;
}

void VTX_Exhaust::on_update() {
  engine::VehicleController* car = carController.get();
  if (!car || car->AIController || !car->engineRunning || WATER_CONTROL::IN_WATER || WATER_CONTROL1::IN_WATER1 ||
      DIRT_ZONE::GRAZZ) {
    quiet();
    return;
  }
  if (HAZE) HAZE->set_active(car->speed < kHazeSpeed);
  engine::ParticleSystem* s = smoke.get();
  if (!s) return;
  if (car->speed >= kSmokeSpeed) {
    s->emission_enabled = false;
    return;
  }
  s->emission_enabled = true;
  // The pedal that drives, which in reverse is the brake pedal.
  const float gas = car->gas_pedal();
  const float rate = minEmission + (maxEmission - minEmission) * engine::clamp01(gas);
  if (gas > kGasPressed) {
    s->rate_over_time = std::min(rate, kGasRate);
    s->start_speed = engine::random_range(1.0f, 2.0f) * gas * 3.5f;
    s->start_size = engine::random_range(2.0f, 3.0f) * (car->speed > 30 ? car->speed / 60.0f : 1.0f);
    if (engine::frame_count() % kColourInterval == 0) {
      if (car->engineRPM > 2000) s->start_color = flame1color;
      if (car->engineRPM > 3000) s->start_color = flame2color;
      if (car->engineRPM > 4000) s->start_color = flame3color;
    }
  } else {
    s->start_color = boostFlameColor;
    s->rate_over_time = std::min(rate, kIdleRate);
    s->start_speed = engine::random_range(2.0f, 3.0f);
    s->start_size = engine::random_range(1.0f, 2.0f);
  }
}

}  // namespace kovr
