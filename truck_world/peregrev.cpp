// PEREGREV: heat from hard revving, the gauge, the boil-over cut and cooling.
#include "truck_world/peregrev.h"

#include "core/scene_refs.h"
#include "platform/class_state.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "truck_world/dirt_zone.h"

namespace kovr {

// Turns hard revving into engine heat, and heat into a gauge, a warning and a cut of the pedals.
// An update first acts on the heat left by the previous one, then heats or cools it for the next.
// The heat is static, while the boil-over latch belongs to the instance; on_create clears both.
const engine::ClassState peregrev_state{"PEREGREV", {
    engine::field("peregrev_status", PEREGREV::peregrev_status),
    engine::field("peregrev_UPD", PEREGREV::peregrev_UPD),
}};

namespace {

const engine::InstanceFields peregrev_fields = engine::InstanceFields::of<PEREGREV>(
    "PEREGREV", {engine::member("peregrev_predel", &PEREGREV::peregrev_predel)});

constexpr engine::Color kIconIdle{1, 1, 1, 0.9f};

// Heat per second of hard revving: the engine's own term (not in mud, where
// the wheels turn slowly), then the term that rises once the gauge shows.
constexpr float kOpenHeating = 1.0f / 30;
// Out of mud and without the upgrade, 1/30 + 1/40 a second reaches 0.2 in about 3.4 s; 1/30 + 1/8
// then reaches 1 in about 5 s more.
constexpr float kWarmHeating = 1.0f / 40;
constexpr float kHotHeating = 1.0f / 8;

}  // namespace

void PEREGREV::on_create() {
  peregrev_status = 0;
  show(overhead, false);
  if (auto* bar = component_of<engine::Image>(polosa)) bar->fill_amount = 0;
  peregrev_predel = 0;
  if (auto* blink = component_of<engine::Animator>(engine)) blink->set_enabled(false);
}

void PEREGREV::set_blinking(bool on) {
  if (auto* blink = component_of<engine::Animator>(engine)) blink->set_enabled(on);
}

void PEREGREV::on_update() {
  const float dt = engine::delta_time();
  engine::VehicleController* car = currentCarController.get();
  const float rpm = car ? car->engineRPM : 0;

  if (overhead && overhead->active_in_hierarchy())
    if (auto* bar = component_of<engine::Image>(polosa)) bar->fill_amount = peregrev_status;

  if (peregrev_status > kBoilHeat) {
    // A latch: falling back under kBoilHeat does not release it. At 0.125 a second, draining from
    // 1 takes about 8 s.
    peregrev_predel = 1;
    show(sound, true);
    set_blinking(true);
  }
  if (peregrev_predel == 1 && car) {
    car->gasInput = 0;
    car->brakeInput = 0;
  }

  if (peregrev_status > kGaugeHeat) {
    show(overhead, true);
  } else if (peregrev_status < kColdHeat && rpm < kResetRpm) {
    // Between kColdHeat and kGaugeHeat neither branch runs, so the panel keeps its last state.
    peregrev_predel = 0;
    peregrev_status = 0;
    show(sound, false);
    set_blinking(false);
    if (auto* icon = component_of<engine::Image>(engine)) icon->color = kIconIdle;
    show(overhead, false);
  }

  // Read after the cut, so a boiled-over engine has gas 0 and cannot heat further.
  const float gas = car ? car->gasInput : 0;
  if (rpm > kHotRpm && gas > kHardGas) {
    const float scale = peregrev_UPD == 1 ? kUpgradeHeating : 1.0f;
    if (!DIRT_ZONE::GRAZZ) peregrev_status += dt * kOpenHeating * scale;
    peregrev_status += dt * (peregrev_status < kGaugeHeat ? kWarmHeating : kHotHeating) * scale;
  }
  if (rpm < kHotRpm && peregrev_status > 0) peregrev_status -= dt * kCooling;
}

}  // namespace kovr
