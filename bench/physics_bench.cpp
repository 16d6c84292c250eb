// The cost of a physics frame: the player's truck, eight AI cars and fifty static props on a height field.
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/vehicle.h"

namespace {

void build_world() {
  engine::TerrainData d = engine::TerrainData::flat({1000, 0, 1000}, 101);
  for (int z = 0; z < d.samples_z; ++z)
    for (int x = 0; x < d.samples_x; ++x) d.set_height(x, z, 0.5f * static_cast<float>((x * 7 + z * 3) % 5));
  auto& ground = engine::create_object("GROUND");
  ground.transform().set_position({-500, 0, -500});
  ground.add_component<engine::TerrainCollider>(std::move(d));

  auto& player = engine::build_test_vehicle("KOVR_MAIN", {0, 3, 0});
  auto* pc = player.get_component<engine::VehicleController>();
  pc->engineRunning = true;
  pc->AIController = true;
  pc->gasInput = 1;
  pc->steerInput = 0.2f;

  engine::TestVehicleParams small;
  small.mass = 1400;
  small.body_size = {1.8f, 1.4f, 4.4f};
  small.center_of_mass = {0, 0.8f, 0};
  small.wheelbase = 2.7f;
  small.track = 1.6f;
  small.wheel_radius = 0.35f;
  small.spring = 40000;
  small.damper = 4000;
  small.engine_torque = 2500;
  small.brake = 2000;
  small.maxspeed = 90;
  for (int i = 0; i < 8; ++i) {
    auto& car = engine::build_test_vehicle("AI_CAR", {-40.0f + 10.0f * static_cast<float>(i), 3, 30}, small);
    auto* c = car.get_component<engine::VehicleController>();
    c->AIController = true;
    c->engineRunning = true;
    c->gasInput = 0.7f;
    c->steerInput = i % 2 ? 0.3f : -0.3f;
  }
  for (int i = 0; i < 50; ++i) {
    auto& prop = engine::create_object("PROP");
    prop.transform().set_position({-120.0f + 5.0f * static_cast<float>(i), 2, -60.0f + static_cast<float>(i % 7) * 20});
    prop.add_component<engine::BoxCollider>(engine::Vec3{2, 4, 2});
  }
  engine::step_frames(30);  // settle
}

// One frame with exactly one physics step.
void PhysicsFrame(benchmark::State& state) {
  engine::reset_engine();
  engine::set_frame_interval(engine::fixed_delta_time());
  build_world();
  for (auto _ : state) engine::step_frame();
  auto stats = engine::physics::step_stats();
  state.counters["bodies"] = stats.bodies;
  state.counters["static"] = stats.static_colliders;
  engine::reset_engine();
}
BENCHMARK(PhysicsFrame)->Unit(benchmark::kMicrosecond);

// Ten suspension-length rays, as an AI driver's look-ahead does each frame.
void RaycastsAmongProps(benchmark::State& state) {
  engine::reset_engine();
  build_world();
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) {
      engine::RaycastHit hit;
      benchmark::DoNotOptimize(
          engine::physics::raycast({static_cast<float>(i), 1.5f, 0}, {0, 0, 1}, hit, 60.0f));
    }
  }
  engine::reset_engine();
}
BENCHMARK(RaycastsAmongProps)->Unit(benchmark::kMicrosecond);

}  // namespace
