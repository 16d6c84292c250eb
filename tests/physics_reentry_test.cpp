// Colliders that leave the physics world and come back: hidden and shown,
// disabled and enabled, alone or as a part of a body. They act as before, and
// the world makes nothing new for them.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/engine.h"
#include "platform/physics.h"

namespace {

using engine::Vec3;

class EnterCount : public engine::Component {
 public:
  void on_trigger_enter(engine::Collider&) override { ++enters; }
  int enters = 0;
};

std::int64_t objects_made() { return engine::physics::step_stats().objects_made; }

engine::GameObject& box(const char* name, const Vec3& at, const Vec3& size, engine::GameObject* parent = nullptr) {
  auto& o = engine::create_object(name, parent);
  o.transform().set_position(at);
  o.add_component<engine::BoxCollider>(size);
  return o;
}

// Where a crate dropped from above `x` comes to rest.
float crate_rests_at(float x) {
  auto& crate = box("CRATE", {x, 6, 0}, {1, 1, 1});
  crate.add_component<engine::Rigidbody>().set_mass(10);
  engine::step_seconds(2);
  const float y = crate.transform().position().y;
  engine::destroy(&crate);
  engine::step_frame();
  return y;
}

struct Way {
  const char* name;
  void (*set)(engine::GameObject&, bool on);
};
const Way kWays[] = {
    {"object hidden", [](engine::GameObject& o, bool on) { o.set_active(on); }},
    {"collider disabled",
     [](engine::GameObject& o, bool on) { o.get_component<engine::BoxCollider>()->set_enabled(on); }},
};

class PhysicsReentryTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::reset_engine(); }
  void TearDown() override { engine::reset_engine(); }
};

TEST_F(PhysicsReentryTest, AStandaloneColliderAndATriggerShownAgainActAsBefore) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    engine::reset_engine();
    engine::create_object("GROUND").add_component<engine::PlaneCollider>();
    auto& pad = box("PAD", {0, 0.5f, 0}, {4, 1, 4});
    auto& gate = box("GATE", {20, 2, 0}, {4, 4, 4});
    gate.get_component<engine::BoxCollider>()->set_trigger(true);
    auto& count = gate.add_component<EnterCount>();
    box("LIFT", {20, 2, 0}, {1, 1, 1}).add_component<engine::Rigidbody>().set_kinematic(true);
    engine::step_frames(3);
    ASSERT_EQ(count.enters, 1);

    auto out_and_back = [&] {
      way.set(pad, false);
      way.set(gate, false);
      engine::step_frames(3);
      way.set(pad, true);
      way.set(gate, true);
      engine::step_frames(3);
    };
    out_and_back();
    EXPECT_EQ(count.enters, 2);
    const std::int64_t made = objects_made();
    const std::uint64_t blocks = engine::physics::library_heap_blocks();
    out_and_back();
    EXPECT_EQ(count.enters, 3);
    EXPECT_EQ(objects_made(), made) << "the pad and the gate come back as they were";
    // What the library freed when they left is what it takes when they come back.
    if (engine::physics::library_memory_pooled()) {
      EXPECT_EQ(engine::physics::library_heap_blocks(), blocks) << "the library took new memory from the heap";
    }
    EXPECT_NEAR(crate_rests_at(0), 1.5f, 0.05f);  // on the pad, not the ground
  }
}

TEST_F(PhysicsReentryTest, APartOfABodyShownAgainActsAsBefore) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    engine::reset_engine();
    engine::create_object("GROUND").add_component<engine::PlaneCollider>();
    auto& cart = box("CART", {0, 0.5f, 0}, {1, 1, 1});
    cart.add_component<engine::Rigidbody>().set_kinematic(true);
    auto& roof = box("ROOF", {0, 2, 0}, {4, 0.5f, 4}, &cart);
    engine::step_frames(3);

    auto out_and_back = [&] {
      way.set(roof, false);
      engine::step_frames(3);
      way.set(roof, true);
      engine::step_frames(3);
    };
    out_and_back();
    const std::int64_t made = objects_made();
    out_and_back();
    EXPECT_EQ(objects_made(), made) << "the roof and the cart's compound come back as they were";
    EXPECT_NEAR(crate_rests_at(0), 2.75f, 0.05f);  // on the roof, not the cart below it
    way.set(roof, false);
    EXPECT_NEAR(crate_rests_at(0), 1.5f, 0.05f);
  }
}

TEST_F(PhysicsReentryTest, ABodyShownAgainFallsAndRestsAsANewOneWould) {
  engine::create_object("GROUND").add_component<engine::PlaneCollider>();
  auto& crate = box("CRATE", {0, 3, 0}, {1, 1, 1});
  auto& rb = crate.add_component<engine::Rigidbody>();
  rb.set_mass(10);
  engine::step_seconds(2);
  ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.05f);

  // Lifted while hidden; it comes back at rest where it was put and falls from there.
  auto out_and_back = [&] {
    crate.set_active(false);
    engine::step_frames(3);
    crate.transform().set_position({0, 3, 0});
    crate.set_active(true);
    engine::step_frames(3);
    EXPECT_LT(crate.transform().position().y, 3.0f);
    EXPECT_GT(crate.transform().position().y, 2.5f);
    engine::step_seconds(2);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb.velocity().length(), 0.0f, 0.05f);
  };
  out_and_back();
  const std::int64_t made = objects_made();
  out_and_back();
  EXPECT_EQ(objects_made(), made) << "the crate's body and compound come back as they were";
}

}  // namespace
