// The cost of the frame loop itself: an empty frame and one with many active components.
#include <benchmark/benchmark.h>

#include "core/time_scales.h"
#include "platform/engine.h"

namespace {

// A component that does a little work every frame and physics step.
class Ticker : public engine::Component {
 public:
  void on_update() override { value += engine::delta_time(); }
  void on_fixed_update() override { value -= 0.5f * engine::delta_time(); }
  void on_late_update() override { ++frames; }
  float value = 0;
  int frames = 0;
};

void EmptyFrame(benchmark::State& state) {
  engine::reset_engine();
  for (auto _ : state) engine::step_frame();
  engine::reset_engine();
}
BENCHMARK(EmptyFrame);

void FrameWithActiveComponents(benchmark::State& state) {
  engine::reset_engine();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count / 4; ++i) {
    auto& o = engine::create_object("TICKER");
    for (int k = 0; k < 4; ++k) o.add_component<Ticker>();
  }
  engine::set_time_scale(kovr::kDrivingTimeScale);
  for (auto _ : state) engine::step_frame();
  state.counters["components"] = count;
  engine::reset_engine();
}
BENCHMARK(FrameWithActiveComponents)->Arg(1000);

}  // namespace
