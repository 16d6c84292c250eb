// The lamp cycles of the traffic lights and the switch that turns them to their night blink.
#include "truck_world/traffic_light.h"

#include "core/scene_refs.h"
#include "truck_world/sky_time_module.h"

namespace kovr {
namespace {

// A lamp left unchanged by a step.
enum Lamp { Off, On, Keep };

struct DayStep {
  Lamp red, yellow, green;
  float seconds;
};

// Green, its two blinks, green with yellow; red, its two blinks, red with yellow: 50 s in all.
constexpr DayStep kDayCycle[] = {
    {Off, Off, On, 25},  {Keep, Keep, Off, 1}, {Keep, Keep, On, 1}, {Keep, Keep, Off, 1},
    {Keep, Keep, On, 1}, {Keep, On, Keep, 1},  {On, Off, Off, 15},  {Off, Keep, Keep, 1},
    {On, Keep, Keep, 1}, {Off, Keep, Keep, 1}, {On, Keep, Keep, 1}, {Keep, On, Keep, 1},
};

void set(const engine::Ref<engine::GameObject>& lamp, Lamp l) {
  if (l != Keep) show(lamp, l == On);
}

}  // namespace

void TRAFFIC_LIGHT::on_create() {
  if (engine::GameObject* n = engine::find_path("/GAME_MANAGMENT/TLL")) N = n->ref();
}

void TRAFFIC_LIGHT::on_start() { engine::start_sequence(*this, cycle()); }

engine::Sequence TRAFFIC_LIGHT::cycle() {
  for (;;) {
    if (active_in_hierarchy(N)) {
      show(Red, false);
      show(Green, false);
      show(Yellow, true);
      co_await engine::wait_real_seconds(1);
      show(Yellow, false);
      co_await engine::wait_real_seconds(1);
      continue;
    }
    for (const DayStep& s : kDayCycle) {
      set(Red, s.red);
      set(Yellow, s.yellow);
      set(Green, s.green);
      co_await engine::wait_real_seconds(s.seconds);
    }
  }
}

void TLL_CONTROL::on_create() { check(); }

void TLL_CONTROL::on_update() {
  if (engine::frame_count() % kInterval == 0) check();
}

void TLL_CONTROL::check() {
  const int hour = SKY_TIME_MODULE::GAME_HOUR;
  const bool night = hour >= kFirstHour && hour <= kLastHour;
  if (TLL && TLL->active_self() != night) TLL->set_active(night);
}

}  // namespace kovr
