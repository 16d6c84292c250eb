// Physics: bodies and pose write-back, contacts and their notices, queries, terrain, joints, walkers and agents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/navigation.h"
#include "platform/physics.h"

namespace {

using engine::Vec3;

// Writes every contact notice it hears as "kind:other-object".
class ContactLog : public engine::Component {
 public:
  void on_trigger_enter(engine::Collider& c) override { add("trigger_enter", c); }
  void on_trigger_stay(engine::Collider& c) override { ++trigger_stays; last_stay_other = c.game_object().name(); }
  void on_trigger_exit(engine::Collider& c) override { add("trigger_exit", c); }
  void on_collision_enter(const engine::Collision& k) override {
    add("collision_enter", *k.collider);
    last_speed = k.relative_speed();
    last_contacts = k.contact_count();
    if (!k.contacts.empty()) last_normal = k.contacts.front().normal;
  }
  void on_collision_stay(const engine::Collision&) override { ++collision_stays; }
  void on_collision_exit(const engine::Collision& k) override { add("collision_exit", *k.collider); }
  std::vector<std::string> events;
  int trigger_stays = 0;
  int collision_stays = 0;
  std::string last_stay_other;
  float last_speed = 0;
  int last_contacts = 0;
  Vec3 last_normal;

 private:
  void add(const char* what, engine::Collider& c) { events.push_back(std::string(what) + ":" + c.game_object().name()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::reset_engine(); }
  void TearDown() override { engine::reset_engine(); }

  static engine::GameObject& ground() {
    auto& g = engine::create_object("GROUND");
    g.add_component<engine::PlaneCollider>();
    return g;
  }
  static engine::GameObject& box(const std::string& name, const Vec3& at, const Vec3& size, float mass) {
    auto& o = engine::create_object(name);
    o.transform().set_position(at);
    o.add_component<engine::BoxCollider>(size);
    if (mass > 0) o.add_component<engine::Rigidbody>().set_mass(mass);
    return o;
  }
  static engine::GameObject& trigger(const std::string& name, const Vec3& at, const Vec3& size) {
    auto& o = engine::create_object(name);
    o.transform().set_position(at);
    o.add_component<engine::BoxCollider>(size).set_trigger(true);
    return o;
  }
};

TEST_F(PhysicsTest, BodyFallsRestsAndWritesItsPoseBack) {
  ground();
  auto& b = box("CRATE", {0, 5, 0}, {1, 1, 1}, 10);
  auto* rb = b.get_component<engine::Rigidbody>();
  engine::step_seconds(0.5);
  EXPECT_LT(b.transform().position().y, 5.0f);
  EXPECT_LT(rb->velocity().y, -1.0f);
  engine::step_seconds(3);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(rb->velocity().length(), 0.0f, 0.05f);

  // A pose set by hand teleports the body, keeping it simulated from there.
  b.transform().set_position({10, 3, 0});
  engine::step_frames(2);  // at least one physics step
  EXPECT_NEAR(b.transform().position().x, 10.0f, 1e-3f);
  EXPECT_LT(b.transform().position().y, 3.0f);
  engine::step_seconds(2);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, ForcesAndConstraints) {
  auto& b = box("CRATE", {0, 10, 0}, {1, 1, 1}, 4);
  auto* rb = b.get_component<engine::Rigidbody>();
  rb->set_use_gravity(false);
  engine::step_frame();
  rb->add_force({8, 0, 0}, engine::ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
  rb->add_force({0, 0, 3}, engine::ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().z, 3.0f, 1e-4f);
  rb->set_constraints(engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezeRotation);
  Vec3 before = b.transform().position();
  rb->add_force_at_position({100, 0, 0}, b.transform().position() + Vec3{0, 0.5f, 0}, engine::ForceMode::Impulse);
  engine::step_frames(10);
  EXPECT_NEAR(b.transform().position().x, before.x, 1e-4f);  // frozen along x, even with velocity set before
  EXPECT_GT(b.transform().position().z, before.z + 0.2f);
  EXPECT_NEAR(rb->angular_velocity().length(), 0.0f, 1e-4f);

  rb->set_constraints(engine::RigidbodyConstraints::None);
  rb->set_velocity({});
  rb->add_explosion_force(40, b.transform().position() + Vec3{-1, 0, 0}, 5, 0, engine::ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().x, 40 * (1 - 1.0f / 5) / 4, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4f);
  rb->set_velocity({});
  rb->add_explosion_force(40, b.transform().position() + Vec3{-6, 0, 0}, 5, 0, engine::ForceMode::Impulse);
  EXPECT_EQ(rb->velocity().x, 0.0f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushes) {
  ground();
  auto& pusher = box("PUSHER", {-3, 0.5f, 0}, {1, 1, 1}, 100);
  pusher.get_component<engine::Rigidbody>()->set_kinematic(true);
  auto& crate = box("CRATE", {0, 0.5f, 0}, {1, 1, 1}, 5);
  engine::step_frames(5);
  EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-5f);  // no gravity on a kinematic body
  for (int i = 0; i < 120; ++i) {
    pusher.get_component<engine::Rigidbody>()->move_position(pusher.transform().position() + Vec3{0.05f, 0, 0});
    engine::step_frame();
  }
  EXPECT_GT(crate.transform().position().x, 1.0f);
}

// A body held kinematic and put somewhere else by hand starts from rest when let go; the jump is no speed.
TEST_F(PhysicsTest, ABodyLetGoAfterAMoveWhileKinematicStartsAtRest) {
  ground();
  auto& b = box("TRUCK", {0, 0.5f, 0}, {2, 1, 4}, 1000);
  auto* rb = b.get_component<engine::Rigidbody>();
  rb->set_kinematic(true);
  engine::step_frames(3);
  b.transform().set_position({1500, 0.6f, -800});
  engine::step_frames(1);
  rb->set_kinematic(false);
  engine::step_frames(3);
  EXPECT_LT(rb->velocity().length(), 1.0f);
  engine::step_seconds(1);
  EXPECT_NEAR(b.transform().position().x, 1500.0f, 0.5f);
  EXPECT_NEAR(b.transform().position().z, -800.0f, 0.5f);
}

TEST_F(PhysicsTest, ResetLeavesAnEmptyWorld) {
  ground();
  box("CRATE", {0, 2, 0}, {1, 1, 1}, 1);
  trigger("ZONE", {0, 0, 0}, {4, 4, 4});
  engine::step_frames(3);
  EXPECT_EQ(engine::physics::step_stats().bodies, 1);
  EXPECT_EQ(engine::physics::step_stats().triggers, 1);
  engine::reset_engine();
  EXPECT_FALSE(engine::physics::raycast({0, 10, 0}, {0, -1, 0}));
  engine::step_frames(2);
  EXPECT_EQ(engine::physics::step_stats().bodies, 0);
  EXPECT_EQ(engine::physics::step_stats().static_colliders, 0);
}

// ---- contacts ----------------------------------------------------------------------

TEST_F(PhysicsTest, TriggerEnterStayExitForAFallingBody) {
  auto& zone = trigger("ZONE", {0, 5, 0}, {4, 2, 4});
  auto& zone_log = zone.add_component<ContactLog>();
  auto& b = box("CRATE", {0, 9, 0}, {1, 1, 1}, 1);
  auto& crate_log = b.add_component<ContactLog>();
  engine::step_seconds(3);
  EXPECT_EQ(zone_log.events, (std::vector<std::string>{"trigger_enter:CRATE", "trigger_exit:CRATE"}));
  EXPECT_EQ(crate_log.events, (std::vector<std::string>{"trigger_enter:ZONE", "trigger_exit:ZONE"}));
  EXPECT_GT(zone_log.trigger_stays, 2);
  EXPECT_EQ(zone_log.last_stay_other, "CRATE");
}

// A trigger riding on a body meets the ground only where the surface itself
// reaches into it: over a slope, the box of the slope's triangles is not enough.
TEST_F(PhysicsTest, ATriggerRidingOverAHeightFieldMeetsOnlyItsSurface) {
  engine::TerrainData d = engine::TerrainData::flat({40, 0, 40}, 5);
  for (int z = 0; z < 5; ++z) d.set_height(2, z, 6);  // the ground climbs from 2 at x = -10 to 8 at x = 0
  auto& t = engine::create_object("TERRAIN");
  t.transform().set_position({-20, 2, -20});
  t.add_component<engine::TerrainCollider>(d);
  auto& carrier = engine::create_object("CARRIER");
  carrier.add_component<engine::Rigidbody>().set_kinematic(true);
  auto& skid = trigger("SKID", {}, {2, 1, 2});
  skid.set_parent(&carrier);
  auto& log = skid.add_component<ContactLog>();
  // Over x -8..-6 the surface rises from 3.2 to 4.4.
  carrier.transform().set_position({-7, 5.1f, 0});  // 0.2 m clear of its highest point
  engine::step_frames(10);
  EXPECT_TRUE(log.events.empty());
  carrier.transform().set_position({-7, 4.7f, 0});  // the uphill edge dips 0.2 m in
  engine::step_frames(10);
  EXPECT_EQ(log.events, (std::vector<std::string>{"trigger_enter:TERRAIN"}));
  EXPECT_GT(log.trigger_stays, 5);
  carrier.transform().set_position({-7, 5.1f, 0});
  engine::step_frames(5);
  EXPECT_EQ(log.events, (std::vector<std::string>{"trigger_enter:TERRAIN", "trigger_exit:TERRAIN"}));
}

// A town-sized trigger holds a body's parts each on its own: one leaves while
// the other stays, and a turned part whose box overlaps the corner stays out.
TEST_F(PhysicsTest, TheChildrenOfABodyMeetAHugeTriggerOneByOne) {
  auto& town = trigger("TOWN", {0, 0, 0}, {200, 40, 200});
  auto& log = town.add_component<ContactLog>();
  auto& car = engine::create_object("CAR");
  car.add_component<engine::Rigidbody>().set_kinematic(true);
  auto& cab = box("CAB", {0, 0, 2}, {2, 2, 2}, 0);
  cab.set_parent(&car);
  auto& bed = box("BED", {0, 0, -2}, {2, 1, 4}, 0);
  bed.set_parent(&car);
  engine::step_frames(3);
  auto sorted = [&] {
    auto e = log.events;
    std::sort(e.begin(), e.end());
    return e;
  };
  EXPECT_EQ(sorted(), (std::vector<std::string>{"trigger_enter:BED", "trigger_enter:CAB"}));
  log.events.clear();
  car.transform().set_position({0, 0, 99.5f});  // the cab out past the far side, the bed within
  engine::step_frames(3);
  EXPECT_EQ(log.events, (std::vector<std::string>{"trigger_exit:CAB"}));
  // Turned 45 degrees by the corner: the cab's box overlaps the trigger, the cab
  // itself is 0.7 m clear of it; the bed still reaches in.
  car.transform().set_position_and_rotation({99.786f, 0, 99.786f}, engine::Quat::euler(0, 45, 0));
  engine::step_frames(3);
  EXPECT_EQ(log.events, (std::vector<std::string>{"trigger_exit:CAB"}));
  car.transform().set_position({0, 0, 0});
  engine::step_frames(3);
  EXPECT_EQ(log.events, (std::vector<std::string>{"trigger_exit:CAB", "trigger_enter:CAB"}));
}

// A body driving straight through a turned gate leaves it the step it is clear,
// not when their bounding boxes part some metres on.
TEST_F(PhysicsTest, ABodyCrossingATriggerLeavesItWhenClear) {
  const engine::Quat turn = engine::Quat::euler(0, 45, 0);
  auto& gate = trigger("GATE", {}, {2, 4, 10});
  gate.transform().set_rotation(turn);
  const Vec3 across = turn * Vec3{1, 0, 0};
  auto& car = box("CAR", {}, {1, 1, 1}, 1);
  car.get_component<engine::Rigidbody>()->set_kinematic(true);
  auto& log = car.add_component<ContactLog>();
  float entered = 0, left = 0;
  int stays_after = 0;
  for (float s = -3; s <= 3; s += 0.05f) {
    car.transform().set_position_and_rotation(across * s, turn);
    const int stays = log.trigger_stays;
    const std::size_t seen = log.events.size();
    engine::step_frame();
    if (log.events.size() > seen && log.events.back() == "trigger_enter:GATE") entered = s;
    if (log.events.size() > seen && log.events.back() == "trigger_exit:GATE") left = s;
    if (s > 1.5f && log.trigger_stays > stays) ++stays_after;  // clear once past 1 + 0.5
  }
  EXPECT_EQ(log.events, (std::vector<std::string>{"trigger_enter:GATE", "trigger_exit:GATE"}));
  EXPECT_NEAR(entered, -1.5f, 0.11f);
  EXPECT_NEAR(left, 1.5f, 0.11f);
  EXPECT_EQ(stays_after, 0);
}

// Each pairing of shapes a trigger takes part in meets at contact and parts
// just past it: 5 cm either side of touching along the axis given.
TEST_F(PhysicsTest, TriggersMeetEveryKindOfShapeAtTheirSurfaces) {
  struct Case {
    const char* name;
    void (*carried)(engine::GameObject&);  // the collider on the moving kinematic body
    void (*fixed)(engine::GameObject&);    // the collider standing at the origin
    Vec3 axis;
    float touching;  // distance of the centres along the axis when they touch
  };
  const Case cases[] = {
      {"box trigger and ball",
       [](engine::GameObject& o) { o.add_component<engine::BoxCollider>(Vec3{1, 1, 1}).set_trigger(true); },
       [](engine::GameObject& o) { o.add_component<engine::SphereCollider>(0.5f); }, {1, 0, 0}, 1.0f},
      {"capsule and box trigger",
       [](engine::GameObject& o) { o.add_component<engine::CapsuleCollider>(0.3f, 2.0f); },
       [](engine::GameObject& o) { o.add_component<engine::BoxCollider>(Vec3{1, 1, 1}).set_trigger(true); },
       {0, 0, 1}, 0.8f},
      {"two triggers",
       [](engine::GameObject& o) { o.add_component<engine::BoxCollider>(Vec3{2, 1, 1}).set_trigger(true); },
       [](engine::GameObject& o) { o.add_component<engine::SphereCollider>(0.5f).set_trigger(true); },
       {1, 0, 0}, 1.5f},
      {"ball trigger and plane",
       [](engine::GameObject& o) { o.add_component<engine::SphereCollider>(0.5f).set_trigger(true); },
       [](engine::GameObject& o) { o.add_component<engine::PlaneCollider>(); }, {0, 1, 0}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::reset_engine();
    c.fixed(engine::create_object("FIXED"));
    auto& mover = engine::create_object("MOVER");
    mover.add_component<engine::Rigidbody>().set_kinematic(true);
    auto& part = engine::create_object("PART", &mover);
    c.carried(part);
    auto& log = part.add_component<ContactLog>();
    for (float gap : {0.05f, -0.05f, 0.05f}) {
      mover.transform().set_position(c.axis * (c.touching + gap));
      engine::step_frames(3);
    }
    EXPECT_EQ(log.events, (std::vector<std::string>{"trigger_enter:FIXED", "trigger_exit:FIXED"}));
  }
}

TEST_F(PhysicsTest, StaticCollidersNeverReportAndKinematicBodiesDo) {
  auto& zone = trigger("ZONE", {0, 0, 0}, {4, 4, 4});
  auto& log = zone.add_component<ContactLog>();
  box("WALL", {0, 0, 0}, {1, 1, 1}, 0);  // static, inside the trigger
  engine::step_frames(10);
  EXPECT_TRUE(log.events.empty());
  auto& k = box("LIFT", {0, 0, 0}, {1, 1, 1}, 1);
  k.get_component<engine::Rigidbody>()->set_kinematic(true);
  engine::step_frames(3);
  EXPECT_EQ(log.events, (std::vector<std::string>{"trigger_enter:LIFT"}));
}

TEST_F(PhysicsTest, SwitchingOffGivesNoExitAndBackOnGivesANewEnter) {
  struct Case {
    const char* name;
    void (*off)(engine::GameObject&);
    void (*on)(engine::GameObject&);
  };
  const Case cases[] = {
      {"collider disabled", [](engine::GameObject& o) { o.get_component<engine::BoxCollider>()->set_enabled(false); },
       [](engine::GameObject& o) { o.get_component<engine::BoxCollider>()->set_enabled(true); }},
      {"object hidden", [](engine::GameObject& o) { o.set_active(false); },
       [](engine::GameObject& o) { o.set_active(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::reset_engine();
    auto& zone = trigger("ZONE", {0, 0, 0}, {4, 4, 4});
    auto& log = zone.add_component<ContactLog>();
    auto& k = box("LIFT", {0, 0, 0}, {1, 1, 1}, 1);
    k.get_component<engine::Rigidbody>()->set_kinematic(true);
    engine::step_frames(3);
    c.off(k);
    engine::step_frames(3);
    EXPECT_EQ(log.events, (std::vector<std::string>{"trigger_enter:LIFT"}));
    // Off and on again within one frame still counts as leaving.
    c.on(k);
    engine::step_frames(2);
    c.off(k);
    c.on(k);
    engine::step_frames(2);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"trigger_enter:LIFT", "trigger_enter:LIFT", "trigger_enter:LIFT"}));
  }
  engine::reset_engine();
  auto& zone = trigger("ZONE", {0, 0, 0}, {4, 4, 4});
  auto& log = zone.add_component<ContactLog>();
  auto& k = box("LIFT", {0, 0, 0}, {1, 1, 1}, 1);
  k.get_component<engine::Rigidbody>()->set_kinematic(true);
  engine::step_frames(3);
  engine::destroy(&k);
  engine::step_frames(3);
  EXPECT_EQ(log.events, (std::vector<std::string>{"trigger_enter:LIFT"}));
}

TEST_F(PhysicsTest, CollisionEnterCarriesRelativeSpeedContactsAndReachesTheBody) {
  auto& g = ground();
  auto& ground_log = g.add_component<ContactLog>();
  // A body whose only collider is on a child: both objects hear the contact.
  auto& body = engine::create_object("BALL");
  body.transform().set_position({0, 5.0f + 0.5f, 0});
  body.add_component<engine::Rigidbody>().set_mass(2);
  auto& body_log = body.add_component<ContactLog>();
  auto& shell = engine::create_object("SHELL", &body);
  shell.add_component<engine::SphereCollider>(0.5f);
  auto& shell_log = shell.add_component<ContactLog>();
  engine::step_seconds(2);
  const float impact = std::sqrt(2 * 9.81f * 5.0f);
  ASSERT_FALSE(body_log.events.empty());
  EXPECT_EQ(body_log.events.front(), "collision_enter:GROUND");
  EXPECT_EQ(shell_log.events.front(), "collision_enter:GROUND");
  EXPECT_EQ(ground_log.events.front(), "collision_enter:SHELL");
  EXPECT_NEAR(body_log.last_speed, impact, 0.6f);
  EXPECT_GE(body_log.last_contacts, 1);
  EXPECT_NEAR(body_log.last_normal.y, 1.0f, 1e-3f);  // away from the ground
  EXPECT_GT(body_log.collision_stays, 10);
  EXPECT_EQ(shell.get_component<engine::SphereCollider>()->attached_rigidbody(),
            body.get_component<engine::Rigidbody>());
}

// ---- queries -----------------------------------------------------------------------

TEST_F(PhysicsTest, RaycastsAgainstKnownGeometry) {
  ground();
  box("WALL", {0, 1, 10}, {4, 2, 1}, 0);
  auto& high = box("HIGH", {0, 1, 20}, {4, 2, 1}, 0);
  high.set_layer(8);
  trigger("ZONE", {0, 1, 5}, {2, 2, 2});
  auto& crate = box("CRATE", {0, 1, 0}, {2, 2, 2}, 0);

  engine::RaycastHit hit;
  ASSERT_TRUE(engine::physics::raycast({0, 1, 0}, {0, 0, 1}, hit));  // starts inside CRATE: skipped
  EXPECT_EQ(hit.game_object()->name(), "WALL");
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_FALSE(engine::physics::raycast({0, 1, 0}, {0, 0, 1}, 9.0f));
  ASSERT_TRUE(engine::physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 100, engine::physics::kAllLayers, true));
  EXPECT_EQ(hit.game_object()->name(), "ZONE");
  ASSERT_TRUE(engine::physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.game_object()->name(), "CRATE");
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);

  auto all = engine::physics::raycast_all({0, 1, -5}, {0, 0, 1}, 100);
  std::vector<std::string> names;
  for (auto& h : all) names.push_back(h.game_object()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"CRATE", "WALL", "HIGH"}));
  EXPECT_LT(all[0].distance, all[1].distance);
  all = engine::physics::raycast_all({0, 1, -5}, {0, 0, 1}, 100, ~engine::physics::layer_bit(8));
  EXPECT_EQ(all.size(), 2u);
  EXPECT_EQ(all.back().game_object()->name(), "WALL");

  // A moved static collider is found where it is now.
  crate.transform().set_position({50, 1, 0});
  ASSERT_TRUE(engine::physics::raycast({50, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.game_object()->name(), "CRATE");
}

// Once the world has settled, a step looks only at what changed: each change
// below must still reach it, through a query between frames or the next step.
TEST_F(PhysicsTest, ASettledWorldFollowsMovesScalesParentsAndShowing) {
  ground();
  auto& yard = engine::create_object("YARD");
  auto& shed = box("SHED", {0, 1, 0}, {2, 2, 2}, 0);
  shed.set_parent(&yard);
  auto& truck = engine::create_object("TRUCK");
  truck.transform().set_position({40, 3, 0});
  truck.add_component<engine::Rigidbody>().set_kinematic(true);
  auto& cab = box("CAB", {40, 3, 0}, {2, 2, 2}, 0);
  cab.set_parent(&truck);
  auto top_at = [](float x, float z) {
    engine::RaycastHit hit;
    if (!engine::physics::raycast({x, 20, z}, {0, -1, 0}, hit)) return std::string("-");
    return hit.game_object()->name() + "@" + std::to_string(static_cast<int>(std::lround(hit.point.y * 10))) +
           (hit.rigidbody ? "+body" : "");
  };
  auto settle = [] { engine::step_frames(3); };
  settle();
  ASSERT_EQ(top_at(0, 0), "SHED@20");
  ASSERT_EQ(top_at(40, 0), "CAB@40+body");

  yard.transform().set_position({10, 0, 0});  // an ancestor without a collider moves
  EXPECT_EQ(top_at(0, 0), "GROUND@0");
  EXPECT_EQ(top_at(10, 0), "SHED@20");
  settle();
  yard.transform().set_local_scale({1, 2, 1});  // and grows: the box is twice as high
  EXPECT_EQ(top_at(10, 0), "SHED@40");
  settle();
  yard.set_active(false);
  EXPECT_EQ(top_at(10, 0), "GROUND@0");
  settle();
  yard.set_active(true);
  EXPECT_EQ(top_at(10, 0), "SHED@40");
  settle();
  shed.set_parent(&truck);  // becomes a part of the body where it stands, at the body's scale
  EXPECT_EQ(top_at(10, 0), "SHED@30+body");
  settle();
  shed.set_parent(nullptr);
  EXPECT_EQ(top_at(10, 0), "SHED@30");
  settle();
  cab.transform().set_local_position({0, 0, 5});  // a part moves on its body
  EXPECT_EQ(top_at(40, 0), "GROUND@0");
  EXPECT_EQ(top_at(40, 5), "CAB@40+body");
  settle();
  truck.transform().set_position({60, 3, 0});  // the body is set elsewhere by hand
  EXPECT_EQ(top_at(60, 5), "CAB@40+body");

  // A body takes part enabled or not, also when its object is first shown later.
  auto& late = engine::create_object("LATE");
  late.transform().set_position({80, 10, 0});
  late.set_active(false);
  late.add_component<engine::Rigidbody>().set_enabled(false);
  settle();
  late.set_active(true);
  settle();
  EXPECT_LT(late.transform().position().y, 10.0f);
}

// A trigger carried by a moving parent finds a resting body.
TEST_F(PhysicsTest, ATriggerMovedByItsParentMeetsWhatRests) {
  ground();
  auto& crate = box("CRATE", {20, 0.5f, 0}, {1, 1, 1}, 10);
  auto& log = crate.add_component<ContactLog>();
  auto& crane = engine::create_object("CRANE");
  trigger("HOOK", {0, 1, 0}, {2, 2, 2}).set_parent(&crane);
  engine::step_frames(30);
  ASSERT_EQ(log.events, (std::vector<std::string>{"collision_enter:GROUND"}));
  log.events.clear();
  crane.transform().set_position({20, 0, 0});
  engine::step_frames(3);
  EXPECT_EQ(log.events, (std::vector<std::string>{"trigger_enter:HOOK"}));
  crane.transform().set_position({0, 0, 0});
  engine::step_frames(3);
  EXPECT_EQ(log.events, (std::vector<std::string>{"trigger_enter:HOOK", "trigger_exit:HOOK"}));
}

TEST_F(PhysicsTest, RaycastFindsTheChildColliderOfACompoundBody) {
  auto& body = engine::create_object("TRUCK");
  body.add_component<engine::Rigidbody>().set_use_gravity(false);
  auto& cab = engine::create_object("CAB", &body);
  cab.transform().set_local_position({0, 0, 2});
  cab.add_component<engine::BoxCollider>(Vec3{2, 2, 2});
  auto& bed = engine::create_object("BED", &body);
  bed.transform().set_local_position({0, 0, -2});
  bed.add_component<engine::BoxCollider>(Vec3{2, 1, 4});
  engine::step_frame();
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::physics::raycast({0, 10, -2}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->game_object().name(), "BED");
  EXPECT_EQ(hit.rigidbody, body.get_component<engine::Rigidbody>());
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  ASSERT_TRUE(engine::physics::raycast({0, 10, 2}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->game_object().name(), "CAB");
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
}

// A body's own rays (its wheels) test only what stood around it when the world
// last changed: a change between two rays, or a long ray, must still be seen.
TEST_F(PhysicsTest, RaysFromABodySeeWhatStandsAroundItNow) {
  ground();
  auto& cart = box("CART", {0, 1.5f, 0}, {2, 1, 2}, 5);
  auto* rb = cart.get_component<engine::Rigidbody>();
  rb->set_use_gravity(false);
  auto& step = box("STEP", {0, 0.25f, 0}, {1, 0.5f, 1}, 0);
  auto& kerb = box("KERB", {60, 0.15f, 0}, {1, 0.3f, 1}, 0);
  box("WALL", {30, 3, 0}, {1, 6, 6}, 0);
  engine::step_frame();
  auto down = [&] {
    engine::RaycastHit hit;
    if (!engine::physics::raycast_from_body(rb, {0, 1.2f, 0}, {0, -1, 0}, 1.5f, hit)) return std::string("-");
    return hit.game_object()->name() + "@" + std::to_string(static_cast<int>(std::lround(hit.point.y * 10)));
  };
  EXPECT_EQ(down(), "STEP@5");  // the cart's own box is passed by
  EXPECT_EQ(down(), "STEP@5");
  step.transform().set_position({40, 0.25f, 0});
  kerb.transform().set_position({0, 0.15f, 0});
  EXPECT_EQ(down(), "KERB@3");
  kerb.set_active(false);
  EXPECT_EQ(down(), "GROUND@0");
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::physics::raycast_from_body(rb, {0, 1.5f, 0}, {1, 0, 0}, 50, hit));  // far past the cart
  EXPECT_EQ(hit.game_object()->name(), "WALL");
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingColliders) {
  ground();
  box("NEAR", {2, 0.5f, 0}, {1, 1, 1}, 0);
  box("FAR", {8, 0.5f, 0}, {1, 1, 1}, 0);
  trigger("ZONE", {-2, 0.5f, 0}, {1, 1, 1});
  auto names = [](const std::vector<engine::Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->game_object().name());
    return out;
  };
  EXPECT_EQ(names(engine::physics::overlap_sphere({0, 0.5f, 0}, 2.0f)),
            (std::vector<std::string>{"GROUND", "NEAR", "ZONE"}));
  EXPECT_EQ(names(engine::physics::overlap_sphere({0, 0.5f, 0}, 2.0f, engine::physics::kAllLayers, false)),
            (std::vector<std::string>{"GROUND", "NEAR"}));
  EXPECT_EQ(names(engine::physics::overlap_sphere({0, 3, 0}, 1.0f)), std::vector<std::string>{});
}

// A long box turned a quarter round finds what lies along its new axis and not what lay along the old one.
TEST_F(PhysicsTest, OverlapBoxFindsWhatItsTurnedShapeTouches) {
  ground();
  box("ALONG_X", {4, 0.5f, 0}, {1, 1, 1}, 0);
  box("ALONG_Z", {0, 0.5f, -4}, {1, 1, 1}, 0);
  box("CORNER", {4, 0.5f, 4}, {1, 1, 1}, 0);
  trigger("ZONE", {-4, 0.5f, 0}, {1, 1, 1});
  auto names = [](const std::vector<engine::Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->game_object().name());
    return out;
  };
  using engine::physics::overlap_box;
  // Lifted 0.2 m off the ground, 5 m either way along x.
  const Vec3 centre{0, 0.7f, 0}, half{5, 0.5f, 0.5f};
  EXPECT_EQ(names(overlap_box(centre, half)), (std::vector<std::string>{"ALONG_X", "ZONE"}));
  EXPECT_EQ(names(overlap_box(centre, half, engine::Quat::identity(), engine::physics::kAllLayers, false)),
            std::vector<std::string>{"ALONG_X"});
  EXPECT_EQ(names(overlap_box(centre, half, engine::Quat::euler(0, 90, 0))), std::vector<std::string>{"ALONG_Z"});
  // Turned half as far, it reaches along the diagonal to the corner box only.
  EXPECT_EQ(names(overlap_box({2, 0.7f, 2}, {3.6f, 0.5f, 0.3f}, engine::Quat::euler(0, -45, 0))),
            std::vector<std::string>{"CORNER"});
  EXPECT_EQ(names(overlap_box({0, 0.7f, 0}, {0.5f, 0.5f, 0.5f})), std::vector<std::string>{});
  // Down to the ground it meets the ground too.
  EXPECT_EQ(names(overlap_box({0, 0.4f, 0}, {0.5f, 0.5f, 0.5f})), std::vector<std::string>{"GROUND"});
}

TEST_F(PhysicsTest, HeightFieldHeightsTextureWeightsAndMaterial) {
  engine::TerrainData d = engine::TerrainData::flat({40, 0, 40}, 5);
  // A ridge along x = 20 and a bump at one corner.
  for (int z = 0; z < 5; ++z) d.set_height(2, z, 6);
  d.set_height(4, 4, 10);
  d.set_texture_grid(4, 4, 3);
  d.set_weight(3, 0, 0, 0.2f);
  d.set_weight(3, 0, 2, 0.8f);
  auto& t = engine::create_object("TERRAIN");
  t.transform().set_position({-20, 2, -20});
  auto& tc = t.add_component<engine::TerrainCollider>(d);
  engine::PhysicsMaterial mat;
  mat.name = "Terrain";
  mat.id = 7;
  tc.set_material(mat);
  engine::step_frame();

  struct Probe {
    float x, z, expected;
  };
  const Probe probes[] = {
      {0, 0, 8},        // on the ridge
      {-5, 5, 5},       // half-way up the ridge's slope
      {-20, -20, 2},    // corner
      {17, 17, 6},      // the bump's cell, far triangle
      {12, 11, 2},      // the same cell, near triangle (its three corners are low)
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.z));
    float h = engine::physics::terrain_height(p.x, p.z);
    EXPECT_NEAR(h, p.expected, 1e-3f);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::physics::raycast({p.x, 50, p.z}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, h, 1e-3f);  // the sampled height is the collision surface
    EXPECT_EQ(hit.collider, &tc);
    EXPECT_EQ(engine::physics::physics_material(*hit.collider), mat);
  }
  EXPECT_FLOAT_EQ(engine::physics::terrain_texture_weight(2, 17, -18), 0.8f);
  EXPECT_FLOAT_EQ(engine::physics::terrain_texture_weight(0, 17, -18), 0.2f);
  EXPECT_FLOAT_EQ(engine::physics::terrain_texture_weight(0, -15, -15), 1.0f);
  EXPECT_FLOAT_EQ(engine::physics::terrain_texture_weight(0, 100, 100), 0.0f);
  EXPECT_EQ(engine::physics::active_terrain(0, 0), &tc);
}

// ---- joints, walkers and agents ------------------------------------------------------

TEST_F(PhysicsTest, FixedJointHoldsUntilItBreaksAndIsInertWhenHidden) {
  auto& anchor = box("POST", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, 1);
  anchor.get_component<engine::Rigidbody>()->set_kinematic(true);
  auto& load = box("LOAD", {0, 4, 0}, {0.5f, 0.5f, 0.5f}, 10);
  auto& joint = load.add_component<engine::ConfigurableJoint>();
  joint.set_anchor({0, 1, 0});
  joint.set_connected_body(anchor.get_component<engine::Rigidbody>());
  engine::step_seconds(2);
  EXPECT_NEAR(load.transform().position().y, 4.0f, 0.05f);

  load.set_active(false);
  load.set_active(true);
  joint.set_enabled(true);
  engine::step_seconds(0.2);
  EXPECT_NEAR(load.transform().position().y, 4.0f, 0.05f);

  auto& hidden = box("HIDDEN_POST", {5, 5, 0}, {0.5f, 0.5f, 0.5f}, 1);
  hidden.get_component<engine::Rigidbody>()->set_kinematic(true);
  auto& loose = box("LOOSE", {5, 4, 0}, {0.5f, 0.5f, 0.5f}, 10);
  auto& j2 = loose.add_component<engine::FixedJoint>();
  j2.set_connected_body(hidden.get_component<engine::Rigidbody>());
  hidden.set_active(false);
  engine::step_seconds(0.5);
  EXPECT_LT(loose.transform().position().y, 3.5f);  // the joint does nothing without its other body

  joint.break_force = 500;
  joint.set_anchor({0, 1, 0});
  engine::step_frame();
  load.get_component<engine::Rigidbody>()->add_force({0, -5000, 0}, engine::ForceMode::Impulse);
  engine::step_seconds(0.5);
  EXPECT_FALSE(load.get_component<engine::ConfigurableJoint>());
  EXPECT_LT(load.transform().position().y, 3.0f);
}

TEST_F(PhysicsTest, CharacterWalksOnTheGroundStopsAtWallsAndSetsOffTriggers) {
  ground();
  box("WALL", {0, 1, 5}, {10, 2, 1}, 0);
  auto& zone = trigger("ZONE", {0, 1, 2}, {10, 2, 1});
  auto& log = zone.add_component<ContactLog>();
  auto& walker = engine::create_object("WALKER");
  walker.transform().set_position({0, 3, 0});
  auto& cc = walker.add_component<engine::CharacterController>();
  cc.set_center({0, 1, 0});
  for (int i = 0; i < 60; ++i) {
    cc.simple_move({0, 0, 0});
    engine::step_frame();
  }
  EXPECT_TRUE(cc.is_grounded());
  EXPECT_NEAR(walker.transform().position().y, 0.0f, 0.05f);
  for (int i = 0; i < 240; ++i) {
    cc.simple_move({0, 0, 3});
    engine::step_frame();
  }
  EXPECT_NEAR(walker.transform().position().z, 5 - 0.5f - cc.radius, 0.1f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"trigger_enter:WALKER", "trigger_exit:WALKER"}));
}

TEST_F(PhysicsTest, NavigationAgentSteersStraightToItsDestinationOnTheGround) {
  engine::TerrainData d = engine::TerrainData::flat({100, 0, 100}, 3);
  d.set_height(2, 2, 10);
  auto& t = engine::create_object("TERRAIN");
  t.transform().set_position({-50, 0, -50});
  t.add_component<engine::TerrainCollider>(d);
  auto& o = engine::create_object("NAVIGATOR");
  auto& agent = o.add_component<engine::NavigationAgent>();
  agent.speed = 4;
  agent.set_destination({0, 0, 20});
  engine::step_frame();
  EXPECT_NEAR(agent.remaining_distance(), 20.0f, 0.5f);
  EXPECT_NEAR(agent.desired_velocity().normalized().z, 1.0f, 1e-3f);
  engine::step_seconds(2);
  EXPECT_NEAR(o.transform().position().z, 7.0f, 1.0f);
  EXPECT_NEAR(o.transform().position().y, engine::physics::terrain_height(0, o.transform().position().z), 1e-3f);
  engine::step_seconds(5);
  EXPECT_NEAR(o.transform().position().z, 20.0f, agent.stoppingDistance + 0.1f);
  EXPECT_LT(agent.remaining_distance(), 0.5f);
  EXPECT_EQ(agent.desired_velocity().length(), 0.0f);
}

}  // namespace
