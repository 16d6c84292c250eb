// Scene changes: unloading a scene full of static colliders.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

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
    // A few physics steps put the props into the world and let the
    // broadphase move them to its tree of things at rest, as it does a couple
    // of steps after any load: the timed frame only takes them out.
    engine::step_frames(4);
    engine::load_scene("BENCH_EMPTY");
    state.ResumeTiming();
    engine::step_frame();
  }
  engine::reset_engine();
}
BENCHMARK(UnloadStaticColliders)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The library's own cost of the same unload: as many static boxes at rest,
// each with its own shape, taken out of a Bullet world and freed.
void RawBulletUnloadStaticColliders(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  btDefaultCollisionConfiguration config;
  for (auto _ : state) {
    state.PauseTiming();
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setForceUpdateAllAabbs(false);
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (int i = 0; i < n; ++i) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(1, 1, 1)));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shapes.back().get());
      btTransform t;
      t.setIdentity();
      t.setOrigin(btVector3(static_cast<float>(i % 100) * 4.0f, 1, static_cast<float>(i / 100) * 4.0f));
      o->setWorldTransform(t);
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      // At rest, as the game's static colliders are: the library never updates them.
      o->setActivationState(ISLAND_SLEEPING);
      world.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      objects.push_back(std::move(o));
    }
    for (int step = 0; step < 3; ++step) world.stepSimulation(0.02f, 0);
    state.ResumeTiming();
    // Newest first, as the engine frees a scene's objects.
    for (std::size_t i = objects.size(); i-- > 0;) {
      world.removeCollisionObject(objects[i].get());
      objects[i].reset();
      shapes[i].reset();
    }
  }
}
BENCHMARK(RawBulletUnloadStaticColliders)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
