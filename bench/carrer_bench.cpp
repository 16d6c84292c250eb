// The cost of one frame of the driving scene with the truck on the summer ground.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/app.h"
#include "platform/engine.h"
#include "platform/stored_settings.h"

namespace {

void DrivingSceneFrame(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "kovr-bench-carrer";
  std::filesystem::remove_all(folder);
  engine::reset_engine();
  engine::set_data_folder(folder);
  engine::stored_settings().reset();
  engine::stored_settings().open(folder);
  engine::stored_settings().set_int("ZADANIE_0", 1);
  engine::stored_settings().set_int("START_POSITION", 1);
  engine::load_scene("CARRER");
  engine::step_frames(120);
  for (auto _ : state) engine::step_frame();
  engine::reset_engine();
  engine::stored_settings().reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(DrivingSceneFrame);

}  // namespace
