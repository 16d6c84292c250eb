// The driving scene's frame: the truck driving west from home on open ground,
// engine started, gas held and the tank topped up, with allocations counted.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/alloc_count.h"
#include "core/game.h"
#include "platform/app.h"
#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "platform/vehicle.h"
#include "runner/session.h"
#include "truck_world/ai_traffic.h"
#include "truck_world/damage_system.h"
#include "truck_world/truck_placement_data.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace {

void start_driving_scene(const std::filesystem::path& folder) {
  engine::reset_engine();
  engine::set_data_folder(folder);
  engine::stored_settings().reset();
  engine::stored_settings().open(folder);
  engine::stored_settings().set_int("ZADANIE_0", 1);
  engine::load_scene("CARRER");
  engine::step_frame();
  benchmark::DoNotOptimize(engine::find("KOVR_MAIN"));
}

// From a fresh engine to the first frame of the driving scene with the truck
// in it. The first run in the process builds the ground as well: this file's
// benchmarks run first, so the cold figure is that of a real start.
// Steps a frame per iteration; sets the heap allocations a frame (all, and
// the physics library's among them), counted before the counters' own
// entries are made.
void timed_frames(benchmark::State& state) {
  const std::uint64_t before = bench::allocations(), library_before = bench::library_allocations();
  std::int64_t frames = 0;
  for (auto _ : state) {
    engine::step_frame();
    ++frames;
  }
  const auto per_frame = [&](std::uint64_t n) { return static_cast<double>(n) / static_cast<double>(frames ? frames : 1); };
  const double allocs = per_frame(bench::allocations() - before);
  const double library = per_frame(bench::library_allocations() - library_before);
  state.counters["allocs/frame"] = allocs;
  state.counters["lib allocs/frame"] = library;
}

void StartToDrivableTruck(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "kovr-bench-start";
  std::filesystem::remove_all(folder);
  for (auto _ : state) start_driving_scene(folder);
  engine::reset_engine();
  engine::stored_settings().reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(StartToDrivableTruck)->Name("StartToDrivableTruck/cold")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StartToDrivableTruck)->Name("StartToDrivableTruck/warm")->Unit(benchmark::kMillisecond);

void DrivingSceneFrame(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "kovr-bench-carrer";
  runner::SessionOptions options;
  options.data_folder = folder;
  options.fresh = true;
  runner::Session session(options);
  session.boot();
  auto& keys = engine::stored_settings();
  keys.set_int("ZADANIE_0", 1);
  keys.set_int("START_POSITION", 1);
  session.load("CARRER");
  engine::GameObject* truck = engine::find_any("/KOVR_MAIN");
  auto* car = truck ? truck->get_component<kovr::VTX_CarControllerV3>() : nullptr;
  if (!car) {
    state.SkipWithError("no truck in the driving scene");
    return;
  }
  session.frames(72);
  const kovr::TruckPose& home = kovr::kHomePose;
  session.teleport(home.x, home.y, home.z, home.heading + 180);
  kovr::GAME::SLEEP = 1;
  kovr::GAME::BENZIN_CURRENT = 175;
  session.key("I");
  session.frames(90);
  engine::set_driving_input(engine::DrivingInput::Gas, 1);
  for (int i = 0; i < 40 * 60 && car->speed < 80; ++i) engine::step_frame();
  timed_frames(state);
  state.counters["kmh"] = car->speed;
  engine::set_driving_input(engine::DrivingInput::Gas, 0);
}
// Twenty seconds of driving stay on the open ground west of home.
BENCHMARK(DrivingSceneFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// The truck driving round in circles by Ozersk while the town block's traffic is at its cap.
void DrivingSceneFrameWithTraffic(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "kovr-bench-traffic";
  std::filesystem::remove_all(folder);
  engine::reset_engine();
  engine::set_data_folder(folder);
  engine::stored_settings().reset();
  engine::stored_settings().open(folder);
  engine::stored_settings().set_int("ZADANIE_0", 1);
  engine::stored_settings().set_int("START_POSITION", 1);
  engine::load_scene("CARRER");
  engine::step_frames(120);
  engine::GameObject* truck = kovr::GAME::PLAYER.get();
  truck->transform().set_position({2130, engine::physics::terrain_height(2130, 1740) + 1, 1740});
  engine::step_frames(60);
  if (auto* car = truck->get_component<engine::VehicleController>()) {
    car->KillOrStartEngine();
    engine::step_seconds(car->engineStartDuration + 0.2);
  }
  engine::set_driving_input(engine::DrivingInput::Gas, 0.6f);
  engine::set_driving_input(engine::DrivingInput::Steer, 0.7f);
  // The cars spread round the block, each where its route goes on.
  engine::GameObject* route = engine::find("waypoints1");
  const auto& points = route->children();
  for (int i = 0; i < kovr::kTrafficCap; ++i) {
    engine::GameObject* from = i == 0 ? route : points[static_cast<std::size_t>(i) % points.size()];
    const engine::Vec3 at = from->transform().position() + engine::Vec3{0, 1, 0};
    auto& car = engine::instantiate("AI_CAR_1", at, engine::Quat::identity());
    if (auto* life = car.get_component<kovr::AI_CAR_OFFON>()) life->counted_by_spawn();
    engine::step_frames(40);
  }
  kovr::DAMAGE_SYSTEM::CARS_TRAFFIC = kovr::kTrafficCap;
  engine::step_frames(600);
  timed_frames(state);
  state.counters["cars"] = kovr::DAMAGE_SYSTEM::CARS_TRAFFIC;
  const auto stats = engine::physics::step_stats();
  state.counters["bodies"] = stats.bodies;
  state.counters["static"] = stats.static_colliders;
  state.counters["triggers"] = stats.triggers;
  engine::reset_driving_inputs();
  engine::reset_engine();
  engine::stored_settings().reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(DrivingSceneFrameWithTraffic);

}  // namespace
