// The picture of a driving frame at the screen's size, as the window shows it every frame: the truck under way
// west from home with the HUD up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/alloc_count.h"
#include "platform/display.h"
#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/screen_capture.h"
#include "platform/stored_settings.h"
#include "runner/session.h"
#include "runner/window.h"
#include "truck_world/truck_placement_data.h"

namespace {

// The session is set up once: both benchmarks draw the same frame.
runner::Session* driving_session() {
  static std::unique_ptr<runner::Session> session;
  if (session) return session.get();
  runner::SessionOptions options;
  options.data_folder = std::filesystem::temp_directory_path() / "kovr-bench-capture";
  options.fresh = true;
  session = std::make_unique<runner::Session>(options);
  session->boot();
  engine::stored_settings().set_int("ZADANIE_0", 1);
  if (!session->load("CARRER").ok) return nullptr;
  session->frames(72);
  const kovr::TruckPose& home = kovr::kHomePose;
  session->teleport(home.x, home.y, home.z, home.heading + 180);
  session->key("I");
  session->frames(90);
  engine::set_driving_input(engine::DrivingInput::Gas, 1);
  session->frames(180);
  engine::set_driving_input(engine::DrivingInput::Gas, 0);
  return session.get();
}

// The headless screenshot: the world at the screen's full size.
void DrivingFrameCapture(benchmark::State& state) {
  if (!driving_session()) {
    state.SkipWithError("the driving scene did not load");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine::capture_screen());
  state.counters["pixels"] = engine::screen_width() * engine::screen_height();
}
BENCHMARK(DrivingFrameCapture)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The window's picture: the world coarser, scaled up, into a kept image.
void DrivingFrameWindowPicture(benchmark::State& state) {
  if (!driving_session()) {
    state.SkipWithError("the driving scene did not load");
    return;
  }
  engine::RgbImage picture;
  const std::uint64_t before = bench::allocations();
  std::int64_t frames = 0;
  for (auto _ : state) {
    engine::capture_screen_into(picture, runner::window_world_divisor);
    benchmark::DoNotOptimize(picture.pixels().data());
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::allocations() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(DrivingFrameWindowPicture)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
