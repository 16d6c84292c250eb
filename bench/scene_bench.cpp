// Scene changes: unloading a scene full of static colliders.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "platform/engine.h"
#include "platform/app.h"
#include "platform/physics.h"

namespace {

const bool bench_scene = [] {
  engine::register_scene("BENCH_EMPTY", 95);
  return true;
}();

// The frame that replaces a scene of `n` static props with an empty one.
void UnloadStaticColliders(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    engine::reset_engine();
    for (int i = 0; i < n; ++i) {
      auto& prop = engine::create_object("PROP");
      prop.transform().set_position({static_cast<float>(i % 100) * 4.0f, 1, static_cast<float>(i / 100) * 4.0f});
      prop.add_component<engine::BoxCollider>(engine::Vec3{2, 2, 2});
    }
    engine::step_frame();
    engine::load_scene("BENCH_EMPTY");
    state.ResumeTiming();
    engine::step_frame();
  }
  engine::reset_engine();
}
BENCHMARK(UnloadStaticColliders)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);


}  // namespace
