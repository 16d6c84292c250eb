// The picture of a driving frame at the screen's size, as the window shows it every frame: the truck under way
// west from home with the HUD up.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/display.h"
#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/screen_capture.h"
#include "platform/stored_settings.h"
#include "runner/session.h"
#include "truck_world/truck_placement_data.h"

namespace {

void DrivingFrameCapture(benchmark::State& state) {
  runner::SessionOptions options;
  options.data_folder = std::filesystem::temp_directory_path() / "kovr-bench-capture";
  options.fresh = true;
  runner::Session session(options);
  session.boot();
  engine::stored_settings().set_int("ZADANIE_0", 1);
  if (!session.load("CARRER").ok) {
    state.SkipWithError("the driving scene did not load");
    return;
  }
  session.frames(72);
  const kovr::TruckPose& home = kovr::kHomePose;
  session.teleport(home.x, home.y, home.z, home.heading + 180);
  session.key("I");
  session.frames(90);
  engine::set_driving_input(engine::DrivingInput::Gas, 1);
  session.frames(180);
  engine::set_driving_input(engine::DrivingInput::Gas, 0);
  for (auto _ : state) benchmark::DoNotOptimize(engine::capture_screen());
  state.counters["pixels"] = engine::screen_width() * engine::screen_height();
}
BENCHMARK(DrivingFrameCapture)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
