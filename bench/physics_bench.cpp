// The cost of a physics frame: the player's truck, AI cars and fifty static
// props on a height field, all vehicles driving; beside it the same world
// built on Bullet's own types, so each run prints our cost against the library's.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <memory>
#include <vector>

#include "bench/alloc_count.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/vehicle.h"

namespace {

// Times a physics step twice over one layout: build_world makes it from engine objects, RawWorld
// from Bullet's types, and both read the constants, positions and car parameters below. A change
// to these moves both sides together, which keeps the figures comparable. Each driving benchmark
// builds its world, runs 30 steps untimed so the vehicles drop onto their wheels, then times one
// step per iteration. The ray benchmarks build a world and cast into it without stepping it in the
// timed loop.
constexpr int kSamples = 101;
constexpr float kSize = 1000;
constexpr int kProps = 50;

// Gentle bumps a car drives over.
float bump(int x, int z) { return 0.1f * static_cast<float>((x * 7 + z * 3) % 5); }

engine::Vec3 prop_position(int i) {
  // Prop 0 stands at x -120, z -60 and prop 8 at x -80, z -40: x grows with each prop while z
  // repeats every seven.
  return {-120.0f + 5.0f * static_cast<float>(i), 2, -60.0f + static_cast<float>(i % 7) * 20};
}
// The vehicles drive in wide circles on open ground, clear of the props and of each other.
engine::Vec3 car_position(int i) {
  // Four cars to a row, the row coming from the integer division: car 5 gets x -130 and z 370.
  return {-300.0f + 170.0f * static_cast<float>(i % 4), 3, 200.0f + 170.0f * static_cast<float>(i / 4)};
}
const engine::Vec3 kPlayerStart{0, 3, -300};
constexpr float kPlayerSteer = 0.15f;
float car_steer(int) { return 0.1f; }

engine::TestVehicleParams small_car() {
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
  small.maxspeed = 40;
  return small;
}

// Adds to whatever the engine already holds, so callers reset the engine first; otherwise a second
// GROUND and KOVR_MAIN would join the old ones.
void build_world(int cars) {
  engine::TerrainData d = engine::TerrainData::flat({kSize, 0, kSize}, kSamples);
  for (int z = 0; z < d.samples_z; ++z)
    for (int x = 0; x < d.samples_x; ++x) d.set_height(x, z, bump(x, z));
  auto& ground = engine::create_object("GROUND");
  // Shifted by half its size so that the ground spans -500 to 500 on both axes, where RawWorld's
  // centred height field lies.
  ground.transform().set_position({-kSize / 2, 0, -kSize / 2});
  ground.add_component<engine::TerrainCollider>(std::move(d));

  auto& player = engine::build_test_vehicle("KOVR_MAIN", kPlayerStart);
  auto* pc = player.get_component<engine::VehicleController>();
  pc->engineRunning = true;
  pc->AIController = true;
  pc->gasInput = 1;
  pc->steerInput = kPlayerSteer;

  for (int i = 0; i < cars; ++i) {
    auto& car = engine::build_test_vehicle("AI_CAR", car_position(i), small_car());
    auto* c = car.get_component<engine::VehicleController>();
    c->AIController = true;
    c->engineRunning = true;
    c->gasInput = 0.7f;
    c->steerInput = car_steer(i);
  }
  for (int i = 0; i < kProps; ++i) {
    auto& prop = engine::create_object("PROP");
    prop.transform().set_position(prop_position(i));
    // The same box as btBoxShape({1, 2, 1}) in RawWorld, which takes half sizes. At a height of 2
    // its underside is at 0.
    prop.add_component<engine::BoxCollider>(engine::Vec3{2, 4, 2});
  }
  engine::step_frames(30);  // settle
}

// One frame with exactly one physics step.
void PhysicsFrame(benchmark::State& state) {
  engine::reset_engine();
  engine::set_frame_interval(engine::fixed_delta_time());
  build_world(static_cast<int>(state.range(0)));
  // Read after build_world, so the allocations of building and settling stay out of the per-frame
  // figure.
  const std::uint64_t before = bench::allocations(), library_before = bench::library_allocations();
  std::int64_t frames = 0;
  for (auto _ : state) {
    engine::step_frame();
    ++frames;
  }
  // Both differences are taken before the first write to state.counters, since a new entry in that
  // map allocates. The library's blocks are already inside the total, so the two figures must not
  // be added.
  const double allocated = static_cast<double>(bench::allocations() - before);
  const double library = static_cast<double>(bench::library_allocations() - library_before);
  auto stats = engine::physics::step_stats();
  state.counters["bodies"] = stats.bodies;
  state.counters["static"] = stats.static_colliders;
  state.counters["allocs/frame"] = allocated / static_cast<double>(frames);
  state.counters["lib allocs/frame"] = library / static_cast<double>(frames);
  // Metres per second to km/h: 10 becomes 36.
  state.counters["kmh"] = 3.6f * engine::find("KOVR_MAIN")->get_component<engine::Rigidbody>()->velocity().length();
  engine::reset_engine();
}
BENCHMARK(PhysicsFrame)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

// ---- the same world on Bullet's own types ----

struct RawWorld {
  // The order of these members matters, as they are destroyed from the last to the first. The
  // world points at the four above it, bodies point at shapes, and the height field points into
  // heights, so each must be declared after what it uses.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btDefaultVehicleRaycaster raycaster{&world};
  std::vector<float> heights;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
  btRaycastVehicle::btVehicleTuning tuning;

  RawWorld() {
    world.setGravity({0, -9.81f, 0});
    // Sized once, before the shape is made: Bullet's height field keeps a pointer to these samples
    // and does not copy them, so a later resize would leave it reading freed memory.
    heights.resize(kSamples * kSamples);
    for (int z = 0; z < kSamples; ++z)
      for (int x = 0; x < kSamples; ++x) heights[static_cast<std::size_t>(z * kSamples + x)] = bump(x, z);
    // The range 0 to 0.4 must cover what bump returns, whose highest value is 0.1 * 4. The 1 makes
    // y the up axis.
    auto hf = std::make_unique<btHeightfieldTerrainShape>(kSamples, kSamples, heights.data(), 0.0f, 0.4f, 1, false);
    // 101 samples enclose 100 cells, so each is 1000 / 100 = 10 wide.
    const float cell = kSize / static_cast<float>(kSamples - 1);
    hf->setLocalScaling({cell, 1, cell});
    // Bullet centres a height field on its height range.
    add_static(hf.release(), {0, 0.2f, 0});
    for (int i = 0; i < kProps; ++i) {
      engine::Vec3 p = prop_position(i);
      add_static(new btBoxShape({1, 2, 1}), {p.x, p.y, p.z});
    }
  }

  void add_static(btCollisionShape* shape, const btVector3& at) {
    // Takes ownership of the shape; callers pass a bare new or release() and must not free it.
    shapes.emplace_back(shape);
    // Bullet's vehicle raycaster takes only rigid bodies for ground.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    info.m_friction = 0.6f;
    // There is no motion state to give a position, so the body starts from this transform.
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
    auto o = std::make_unique<btRigidBody>(info);
    // Static bodies are masked out against each other, which spares the broadphase pairs between
    // props and ground.
    world.addRigidBody(o.get(), btBroadphaseProxy::StaticFilter,
                       btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    statics.push_back(std::move(o));
  }

  btRaycastVehicle& add_vehicle(const engine::Vec3& at, const engine::TestVehicleParams& p) {
    // The body box sits on the compound, offset from the centre of mass.
    auto* compound = new btCompoundShape();
    // Half sizes again. The box and the compound are both stored in shapes, because a compound
    // does not own its children.
    auto* box = new btBoxShape({p.body_size.x / 2, p.body_size.y / 2, p.body_size.z / 2});
    shapes.emplace_back(box);
    shapes.emplace_back(compound);
    btVector3 body_centre(0, p.body_lift + p.body_size.y / 2, 0);
    btVector3 com(p.center_of_mass.x, p.center_of_mass.y, p.center_of_mass.z);
    // Bullet puts a body's origin at its centre of mass, so points given from the vehicle's base
    // have com subtracted. With a lift of 0.3, a small car's box centre is at 0.3 + 0.7 = 1.0,
    // which is 0.2 above its com of 0.8.
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), body_centre - com), box);
    btVector3 inertia;
    box->calculateLocalInertia(p.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(p.mass, nullptr, compound, inertia);
    info.m_friction = 0.6f;
    auto body = std::make_unique<btRigidBody>(info);
    // The opposite shift: a car placed at height 3 with its com at 0.8 has its body origin at 3.8.
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z) + com));
    // A body that fell asleep would drop out of the simulation and make the timed step look
    // cheaper.
    body->setActivationState(DISABLE_DEACTIVATION);
    // The wheels' rays (default group) pass through every chassis, as our wheels skip their own body.
    world.addRigidBody(body.get(), btBroadphaseProxy::CharacterFilter,
                       btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::DefaultFilter);
    // Bullet multiplies the suspension force by the chassis mass, so spring and damper are divided
    // by it: 40000 / 1400 is about 28.6. The tuning member is rewritten for each vehicle, which
    // works because addWheel copies its values into the wheel.
    tuning.m_suspensionStiffness = p.spring / p.mass;
    tuning.m_suspensionDamping = p.damper / p.mass;
    tuning.m_suspensionCompression = p.damper / p.mass;
    // Bullet wants this one in centimetres: 0.2 becomes 20.
    tuning.m_maxSuspensionTravelCm = p.suspension_distance * 100;
    tuning.m_maxSuspensionForce = 4 * p.mass * 9.81f;
    auto v = std::make_unique<btRaycastVehicle>(tuning, body.get(), &raycaster);
    // Right, up and forward are x, y and z; the wheel layout below and the steering depend on it.
    v->setCoordinateSystem(0, 1, 2);
    for (int i = 0; i < 4; ++i) {
      // Wheels run front left, front right, rear left, rear right. For a small car wheel 0 is at x
      // -0.8, z 1.35. drive() relies on 0 and 1 being the front pair.
      float x = (i % 2 == 0 ? -0.5f : 0.5f) * p.track;
      float z = (i < 2 ? 0.5f : -0.5f) * p.wheelbase;
      // The hub sits one suspension length above the wheel centre, so a fully extended wheel just
      // touches the vehicle's base height.
      btVector3 hub(x, p.wheel_radius + p.suspension_distance, z);
      v->addWheel(hub - com, {0, -1, 0}, {-1, 0, 0}, p.suspension_distance, p.wheel_radius, tuning, i < 2);
    }
    // As an action the vehicle is updated inside stepSimulation, so its wheel rays and forces are
    // part of the timed step.
    world.addAction(v.get());
    bodies.push_back(std::move(body));
    vehicles.push_back(std::move(v));
    // The reference stays valid when more vehicles are added, since the vector moves the pointers
    // and not the vehicles.
    return *vehicles.back();
  }

  ~RawWorld() {
    // The world outlives these vectors and its destructor walks the objects it still holds, so
    // everything is taken out here while it is alive.
    for (auto& v : vehicles) world.removeAction(v.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& o : statics) world.removeRigidBody(o.get());
  }
};

// Rear-wheel drive up to the vehicle's top speed; steer as a share of the
// wheel angle our controller gives at cruising speed.
void drive(btRaycastVehicle& v, float force, float steer, float max_kmh) {
  const bool below = v.getCurrentSpeedKmHour() < max_kmh;
  for (int w = 0; w < 4; ++w) {
    if (w < 2) v.setSteeringValue(-steer * 23.0f * SIMD_RADS_PER_DEG, w);
    else v.applyEngineForce(below ? force : 0, w);
  }
}

void RawBulletPhysicsFrame(benchmark::State& state) {
  RawWorld raw;
  const int cars = static_cast<int>(state.range(0));
  struct Driven {
    btRaycastVehicle* v;
    float force, steer, max_kmh;
  };
  std::vector<Driven> driven;
  engine::TestVehicleParams truck;
  // Torque over radius gives the force, halved over two driven wheels. A small car at 0.7 gas gets
  // 0.7 * 2500 / 0.35 / 2 = 2500 per wheel. The truck is added first because the kmh counter reads
  // bodies[0].
  driven.push_back({&raw.add_vehicle(kPlayerStart, truck), truck.engine_torque / truck.wheel_radius / 2,
                    kPlayerSteer, truck.maxspeed});
  const engine::TestVehicleParams small = small_car();
  for (int i = 0; i < cars; ++i)
    driven.push_back({&raw.add_vehicle(car_position(i), small), 0.7f * small.engine_torque / small.wheel_radius / 2,
                      car_steer(i), small.maxspeed});
  const float dt = engine::fixed_delta_time();
  auto step = [&] {
    for (auto& d : driven) drive(*d.v, d.force, d.steer, d.max_kmh);
    // With no substeps allowed, Bullet makes one step of the full dt instead of saving up time, so
    // each call costs one whole step.
    raw.world.stepSimulation(dt, 0, dt);
  };
  for (int i = 0; i < 30; ++i) step();
  for (auto _ : state) step();
  state.counters["bodies"] = static_cast<double>(raw.bodies.size());
  state.counters["static"] = static_cast<double>(raw.statics.size());
  state.counters["kmh"] = 3.6f * raw.bodies[0]->getLinearVelocity().length();
}
BENCHMARK(RawBulletPhysicsFrame)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

// Ten suspension-length rays, as an AI driver's look-ahead does each frame.
void RaycastsAmongProps(benchmark::State& state) {
  engine::reset_engine();
  build_world(8);
  const std::uint64_t before = bench::allocations();
  std::int64_t rounds = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) {
      engine::RaycastHit hit;
      benchmark::DoNotOptimize(
          engine::physics::raycast({static_cast<float>(i), 1.5f, 0}, {0, 0, 1}, hit, 60.0f));
    }
    ++rounds;
  }
  // Ten rays go into each round, hence rounds * 10.
  state.counters["allocs/ray"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(rounds * 10);
  engine::reset_engine();
}
BENCHMARK(RaycastsAmongProps)->Unit(benchmark::kMicrosecond);

void RawBulletRaycastsAmongProps(benchmark::State& state) {
  // No vehicle is added, so these rays can meet only ground and props. No step is needed first:
  // adding a body puts it in the broadphase at once.
  RawWorld raw;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) {
      // Ends 60 ahead along z, the reach the engine's rays are given above.
      btVector3 from(static_cast<float>(i), 1.5f, 0), to = from + btVector3(0, 0, 60);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      raw.world.rayTest(from, to, cb);
      benchmark::DoNotOptimize(cb.hasHit());
    }
  }
}
BENCHMARK(RawBulletRaycastsAmongProps)->Unit(benchmark::kMicrosecond);

}  // namespace
