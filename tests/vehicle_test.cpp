// The vehicle: the truck on its suspension, engine and gears, brakes, steering, reverse, roll-over, hits and repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/class_state.h"
#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/vehicle.h"

namespace {

using engine::Vec3;

// Drives a simulated truck one 60 Hz frame at a time and compares its motion with worked-out
// figures or bounds. ContactLog keeps trigger and collision events as text in the order they
// arrive, while the fixture builds ground and truck, starts the engine and holds the pedals and
// steering as a callback samples each frame. Tests that use truck, car or rb call build() first,
// and again after a reset_engine(), because the reset clears the world those pointers lead into.
// The later tests put in a derived controller and derived wheels with their own hooks, and the
// last one drives a scene loaded by name.
class ContactLog : public engine::Component {
 public:
  void on_trigger_enter(engine::Collider& c) override { events.push_back("trigger_enter:" + c.game_object().name()); }
  void on_trigger_exit(engine::Collider& c) override { events.push_back("trigger_exit:" + c.game_object().name()); }
  void on_collision_enter(const engine::Collision& k) override {
    events.push_back("collision_enter:" + k.game_object->name());
    // Only the first hit with a nonzero speed is kept, so later bumps against the rolling crate do
    // not overwrite it. Zero doubles as "not hit yet", which the crate test relies on.
    if (k.game_object->name() == "CRATE" && crate_speed == 0) crate_speed = k.relative_speed();
  }
  std::vector<std::string> events;
  float crate_speed = 0;
};

// Angle between the truck's up axis and the world's: 0 upright, 90 on its side, 180 on its roof.
// Pitch counts as well as roll.
float roll_degrees(const engine::Transform& t) {
  // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN; the
  // clamp prevents that.
  return std::acos(std::clamp(engine::dot(t.up(), Vec3::up()), -1.0f, 1.0f)) * engine::kRad2Deg;
}

// Compass-style heading: 0 along +z, 90 along +x. It jumps from 180 to -180, so a caller adding up
// turns has to unwrap the difference.
float heading_degrees(const engine::Transform& t) {
  Vec3 f = t.forward();
  return std::atan2(f.x, f.z) * engine::kRad2Deg;
}

class VehicleTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::reset_engine(); }
  void TearDown() override { engine::reset_engine(); }

  // Flat height field ground of 2 km square centred on the origin, and the truck on it.
  void build(const engine::TerrainData* terrain = nullptr, const Vec3& at = {0, 0.3f, 0},
             const engine::Quat& facing = engine::Quat::identity()) {
    auto& g = engine::create_object("GROUND");
    engine::TerrainData d = terrain ? *terrain : engine::TerrainData::flat({2000, 0, 2000}, 21);
    // The height field extends from its corner, so it is moved back by half its size: a 2000 m
    // square starts at -1000 and the origin lies in its middle.
    g.transform().set_position({-d.size.x / 2, 0, -d.size.z / 2});
    g.add_component<engine::TerrainCollider>(d);
    truck = &engine::build_test_vehicle("KOVR_MAIN", at);
    truck->transform().set_rotation(facing);
    car = truck->get_component<engine::VehicleController>();
    rb = truck->get_component<engine::Rigidbody>();
  }
  // KillOrStartEngine() is a toggle, so this must be called with the engine off. The extra 0.1 s
  // carries the run past the end of the start sequence.
  void start_engine() {
    car->KillOrStartEngine();
    engine::step_seconds(car->engineStartDuration + 0.1);
    ASSERT_TRUE(car->engineRunning);
  }
  // Holds the inputs for `seconds`, calling `each` after every frame.
  template <class F>
  void drive(float gas, float brake, float steer, double seconds, F each) {
    engine::set_driving_input(engine::DrivingInput::Gas, gas);
    engine::set_driving_input(engine::DrivingInput::Brake, brake);
    engine::set_driving_input(engine::DrivingInput::Steer, steer);
    // Rounded up to whole frames: 0.5 s gives 30, and a fraction of a frame still gets one.
    int frames = static_cast<int>(std::ceil(seconds * 60));
    for (int i = 0; i < frames; ++i) {
      engine::step_frame();
      each();
    }
  }
  void drive(float gas, float brake, float steer, double seconds) {
    drive(gas, brake, steer, seconds, [] {});
  }
  // Signed speed along the nose in km/h: rolling backwards at 5 m/s gives -18, where the length of
  // the velocity would give +18.
  float forward_speed() const { return engine::dot(rb->velocity(), truck->transform().forward()) * 3.6f; }

  engine::GameObject* truck = nullptr;
  engine::VehicleController* car = nullptr;
  engine::Rigidbody* rb = nullptr;
};

TEST_F(VehicleTest, SettlesOnItsSuspension) {
  build();
  engine::step_seconds(3);
  EXPECT_NEAR(rb->velocity().length(), 0.0f, 0.02f);
  EXPECT_LT(roll_degrees(truck->transform()), 0.5f);
  Vec3 settled = truck->transform().position();
  EXPECT_NEAR(settled.x, 0.0f, 0.01f);
  EXPECT_NEAR(settled.z, 0.0f, 0.05f);
  engine::step_seconds(5);
  EXPECT_LT(engine::distance(truck->transform().position(), settled), 0.005f);  // no creeping
  // A quarter of the weight is 5000 * 9.81 / 4 = 12262.5 N, which a 150000 N/m spring carries at
  // about 0.082 m. The 35% band below leaves room for axles that are not loaded equally.
  const float expected = 5000 * 9.81f / 4 / 150000;  // static compression of one spring
  for (auto* w : car->wheels()) {
    EXPECT_TRUE(w->is_grounded());
    EXPECT_NEAR(w->compression(), expected, expected * 0.35f);
    engine::WheelHit hit;
    ASSERT_TRUE(w->ground_hit(hit));
    EXPECT_EQ(hit.collider->game_object().name(), "GROUND");
    EXPECT_NEAR(hit.force, 5000 * 9.81f / 4, 5000 * 9.81f / 4 * 0.35f);
  }
  EXPECT_LT(car->speed, 0.1f);
}

TEST_F(VehicleTest, AcceleratesThroughTheGearsAndHoldsItsTopSpeed) {
  build();
  start_engine();
  std::vector<int> gears;
  // Started at opposite extremes so the first sample replaces both; with no samples the checks on
  // them would fail.
  float top_band_min = 1e9f, top_band_max = 0;
  float t = 0;
  drive(1, 0, 0, 60, [&] {
    t += 1.0f / 60;
    // A gear is logged only when it differs from the last one, so the list holds the shifts
    // themselves. A downshift or a skipped gear breaks the +1 check after the run.
    if (gears.empty() || gears.back() != car->currentGear) gears.push_back(car->currentGear);
    // Only the last 15 of the 60 seconds count. Checking both the lowest and the highest speed
    // there rules out a truck that merely passes through 65 km/h or hunts around it.
    if (t > 45) {
      top_band_min = std::min(top_band_min, car->speed);
      top_band_max = std::max(top_band_max, car->speed);
    }
    EXPECT_LE(car->engineRPM, car->maxEngineRPM * 1.06f);
  });
  ASSERT_GE(gears.size(), 4u);
  for (std::size_t i = 1; i < gears.size(); ++i) EXPECT_EQ(gears[i], gears[i - 1] + 1);  // up one gear at a time
  EXPECT_NEAR(top_band_min, 65.0f, 3.0f);
  EXPECT_NEAR(top_band_max, 65.0f, 3.0f);
  EXPECT_NEAR(car->speed, rb->velocity().length() * 3.6f, 1e-3f);
  EXPECT_EQ(car->direction, 1);
  EXPECT_LT(std::fabs(truck->transform().position().x), 2.0f);  // straight ahead
}

TEST_F(VehicleTest, StopsWithinTheDistanceItsBrakesAllow) {
  build();
  start_engine();
  drive(1, 0, 0, 60, [] {});
  ASSERT_GT(car->speed, 55.0f);
  const float v0 = rb->velocity().length();
  const Vec3 from = truck->transform().position();
  // Front wheels get the full brake torque, rear wheels half.
  const float decel = (2 * 5000.0f + 2 * 2500.0f) / 0.55f / 5000.0f;
  float stopped_after = -1;
  float d = 0;
  float t = 0;
  drive(0, 1, 0, 8, [&] {
    t += 1.0f / 60;
    // The first frame below 0.5 km/h is latched, because a brake held on from standstill selects
    // reverse and would move the truck away from its stopping point.
    if (stopped_after < 0 && car->speed < 0.5f) {
      stopped_after = t;
      d = engine::distance(truck->transform().position(), from);
    }
  });
  ASSERT_GT(stopped_after, 0);
  // From 65 km/h, v0 is about 18.06 m/s, so the ideal is about 29.9 m and the accepted range about
  // 23.9 to 34.4 m. The 9.81 m/s² limit gives about 16.6 m.
  float ideal = v0 * v0 / (2 * decel);
  EXPECT_GT(d, ideal * 0.8f);
  EXPECT_LT(d, ideal * 1.15f);
  EXPECT_GT(d, v0 * v0 / (2 * 9.81f));  // never better than the tyres' grip
  EXPECT_NEAR(stopped_after, v0 / decel, 0.8f);
}

TEST_F(VehicleTest, SteersInACircle) {
  build();
  start_engine();
  // Four seconds straight ahead get the truck rolling before the wheel is turned.
  drive(0.4f, 0, 0, 4);
  std::vector<Vec3> lap;
  float turned = 0;
  float last = heading_degrees(truck->transform());
  drive(0.6f, 0, 1, 40, [&] {
    float h = heading_degrees(truck->transform());
    float d = h - last;
    // Undoes the jump at 180: going from 179 to -179 gives -358, which becomes +2. This holds as
    // long as the truck turns less than half a circle per frame.
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    last = h;
    // Only the second lap is sampled. The first includes the entry into the turn, and a partial
    // lap would pull the average of the points away from the circle's centre.
    if (turned >= 360 && turned < 720) lap.push_back(truck->transform().position());
    turned += d;
  });
  ASSERT_GT(turned, 720.0f);  // turning right, at least two full turns
  Vec3 c{};
  for (auto& p : lap) c += p;
  c = c / static_cast<float>(lap.size());
  float mean = 0;
  for (auto& p : lap) mean += engine::distance(Vec3{p.x, 0, p.z}, Vec3{c.x, 0, c.z});
  mean /= static_cast<float>(lap.size());
  float spread = 0;
  // The largest departure from the mean radius, with height left out. With a mean of 8 m, no point
  // of the lap may be more than 0.8 m off.
  for (auto& p : lap) spread = std::max(spread, std::fabs(engine::distance(Vec3{p.x, 0, p.z}, Vec3{c.x, 0, c.z}) - mean));
  EXPECT_LT(spread, mean * 0.1f);
  EXPECT_GT(mean, 4.0f);
  EXPECT_LT(mean, 16.0f);
  EXPECT_GT(car->FrontLeftWheelCollider->steerAngle, 20.0f);
  EXPECT_LT(roll_degrees(truck->transform()), 15.0f);
}

TEST_F(VehicleTest, ReversesWithTheBrakePedalFromStandstill) {
  build();
  start_engine();
  drive(0, 1, 0, 2);
  EXPECT_EQ(car->currentGear, -1);
  EXPECT_EQ(car->direction, -1);
  // Taken once reverse is engaged, so the 5 m below are covered in reverse gear. The truck faces
  // +z, so backing up lowers z.
  float z0 = truck->transform().position().z;
  drive(0, 1, 0, 8);
  EXPECT_LT(truck->transform().position().z, z0 - 5);
  EXPECT_LT(forward_speed(), -5.0f);
  EXPECT_LE(car->speed, car->maxReverseSpeed + 1);
  // Gas in reverse brakes, then selects the forward gears again at standstill.
  drive(1, 0, 0, 6);
  // Reverse is -1 and the forward gears count from 0. Six seconds may include upshifts, so no
  // particular gear is expected.
  EXPECT_EQ(car->currentGear >= 0, true);
  EXPECT_GT(forward_speed(), 1.0f);
}

TEST_F(VehicleTest, TipsOverOnASteepSideSlopeButNotOnAGentleOne) {
  // Parked across a slope rising along x, wheels on the ground, engine off. The
  // loaded truck tips at about 40 degrees, before its tyres would slide (45).
  struct Case {
    float slope;
    bool tips;
  };
  for (const Case c : {Case{20, false}, Case{43, true}}) {
    SCOPED_TRACE(c.slope);
    engine::reset_engine();
    // 41 samples over 200 m are 5 m apart, the same 5 used in the height formula; changing one
    // without the other would change the slope.
    engine::TerrainData d = engine::TerrainData::flat({200, 0, 200}, 41);
    for (int z = 0; z < d.samples_z; ++z)
      for (int x = 0; x < d.samples_x; ++x)
        d.set_height(x, z, static_cast<float>(x) * 5 * std::tan(c.slope * engine::kDeg2Rad));
    build(&d, {0, 0, 0});
    // The height can only be asked for once the ground exists, so the truck is built at the origin
    // and then lifted. At x = 0, 100 m up a 20 degree slope, the ground is about 36.4 m high.
    float h = engine::physics::terrain_height(0, 0);
    // Turned by the slope's own angle so that all wheels meet the ground together, from 0.2 m up;
    // a level truck would drop onto one side and could tip from that alone.
    truck->transform().set_position_and_rotation({0, h + 0.2f, 0}, engine::Quat::euler(0, 0, c.slope));
    float max_roll = 0;
    for (int i = 0; i < 300; ++i) {
      engine::step_frame();
      // The peak is kept, not the final angle, since a truck that goes over may roll on and come
      // to rest at another one.
      max_roll = std::max(max_roll, roll_degrees(truck->transform()));
    }
    // The truck already leans by the slope's angle at the start, so the gentle case allows 20 + 5
    // degrees, while 43 must grow past 60 to count as tipping.
    if (c.tips)
      EXPECT_GT(max_roll, 60.0f);
    else
      EXPECT_LT(max_roll, c.slope + 5);
  }
}

TEST_F(VehicleTest, PassesATriggerAndHitsACrate) {
  build();
  auto& log = truck->add_component<ContactLog>();
  auto& zone = engine::create_object("ZONE");
  // The zone covers z from 28 to 32 and the crate's near face is at 69.25, so the truck can leave
  // the trigger well before the hit.
  zone.transform().set_position({0, 1.5f, 30});
  zone.add_component<engine::BoxCollider>(Vec3{10, 3, 4}).set_trigger(true);
  auto& zone_log = zone.add_component<ContactLog>();
  auto& crate = engine::create_object("CRATE");
  crate.transform().set_position({0, 0.75f, 70});
  crate.add_component<engine::BoxCollider>(Vec3{1.5f, 1.5f, 1.5f});
  crate.add_component<engine::Rigidbody>().set_mass(200);
  start_engine();
  float speed_at_hit = 0;
  drive(1, 0, 0, 20, [&] {
    // Updated until the hit is logged, so it keeps the speed from the frame before the impact had
    // slowed the truck. The crate stands still, so the relative speed should match it.
    if (log.crate_speed == 0) speed_at_hit = rb->velocity().length();
  });
  ASSERT_GE(log.events.size(), 3u);
  EXPECT_EQ(log.events[0], "trigger_enter:ZONE");
  EXPECT_EQ(log.events[1], "trigger_exit:ZONE");
  // Third in the list also means that rolling on the ground raised no collision event before the
  // crate.
  EXPECT_EQ(log.events[2], "collision_enter:CRATE");
  // The zone sees the child object that holds the truck's collider, BODY, whereas the truck's own
  // log names the zone.
  EXPECT_EQ(zone_log.events, (std::vector<std::string>{"trigger_enter:BODY", "trigger_exit:BODY"}));
  EXPECT_NEAR(log.crate_speed, speed_at_hit, 1.5f);
  EXPECT_GT(crate.transform().position().z, 75.0f);
  EXPECT_GE(car->crashSound->play_count, 1);
}

TEST_F(VehicleTest, AScriptedRunRepeatsBitForBit) {
  auto run = [this] {
    // The reset is inside the run so that both begin from the same state; anything left over from
    // the first would show up as a difference in the second.
    engine::reset_engine();
    build();
    start_engine();
    drive(1, 0, 0.3f, 6);
    drive(0.5f, 0, -1, 4);
    drive(0, 1, 0, 3);
    struct Pose {
      Vec3 p;
      engine::Quat q;
      float speed;
    } pose{truck->transform().position(), truck->transform().rotation(), car->speed};
    return pose;
  };
  auto a = run();
  auto b = run();
  // Compares bytes rather than values, so even 0.0 against -0.0 counts as a difference.
  EXPECT_EQ(std::memcmp(&a.p, &b.p, sizeof a.p), 0);
  EXPECT_EQ(std::memcmp(&a.q, &b.q, sizeof a.q), 0);
  EXPECT_EQ(a.speed, b.speed);
  // Two runs that never moved would match as well, so the truck must have covered real ground.
  EXPECT_GT(engine::distance(a.p, Vec3{0, 0, 0}), 20.0f);
}

// ---- controller plumbing ---------------------------------------------------------

TEST_F(VehicleTest, EngineStartsAfterAShortSequenceAndTheIKeyToggles) {
  build();
  car->KillOrStartEngine();
  EXPECT_TRUE(car->engineStarting);
  EXPECT_FALSE(car->engineRunning);
  engine::step_seconds(car->engineStartDuration * 0.5);
  EXPECT_FALSE(car->engineRunning);
  // Half and then 0.6 of the duration make 1.1 in all: the engine must be off at the midpoint and
  // on just after the end.
  engine::step_seconds(car->engineStartDuration * 0.6);
  EXPECT_TRUE(car->engineRunning);
  EXPECT_EQ(car->engineStartSound->play_count, 1);
  engine::press("I");
  engine::step_frames(2);
  EXPECT_FALSE(car->engineRunning);
  // Stopping while it starts cancels the start.
  car->KillOrStartEngine();
  engine::step_frames(5);
  car->KillOrStartEngine();
  // The wait gives a start that was not really cancelled time to fire.
  engine::step_seconds(2);
  EXPECT_FALSE(car->engineRunning);
  EXPECT_FALSE(car->engineStarting);
}

TEST_F(VehicleTest, InputsFollowTheControllerType) {
  build();
  struct Case {
    engine::VTX_Settings::ControllerType type;
    void (*set)();
  };
  const Case cases[] = {
      {engine::VTX_Settings::ControllerType::Keyboard,
       [] {
         engine::set_axis("Vertical", 0.6f);
         engine::set_axis("Horizontal", -0.5f);
       }},
      {engine::VTX_Settings::ControllerType::Mobile,
       [] {
         engine::set_driving_input(engine::DrivingInput::Gas, 0.6f);
         engine::set_driving_input(engine::DrivingInput::Steer, -0.5f);
       }},
      {engine::VTX_Settings::ControllerType::Custom,
       [] {
         engine::set_axis("GAS_JOYSTICK", 0.6f);
         engine::set_axis("Horizontal_JOYSTICK", -0.5f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Every input source is cleared, and the controller's own values too, so a reading left from
    // the previous case cannot pass for this one's.
    engine::reset_driving_inputs();
    for (const char* a : {"Vertical", "Horizontal", "GAS_JOYSTICK", "Horizontal_JOYSTICK"}) engine::set_axis(a, 0);
    car->gasInput = car->steerInput = 0;
    engine::VTX_Settings::controllerType = c.type;
    c.set();
    engine::step_seconds(1);
    EXPECT_NEAR(car->gasInput, 0.6f, 1e-5f);
    EXPECT_NEAR(car->steerInput, -0.5f, 1e-5f);
  }
  car->AIController = true;  // an AI driver writes the inputs itself
  // The last case left its gas axis at 0.6, so a controller that still read its devices would
  // replace the 0.2.
  car->gasInput = 0.2f;
  engine::step_frames(3);
  EXPECT_EQ(car->gasInput, 0.2f);
  // The controller type is static and outlives any truck. The reset has to restore Mobile, since
  // drive() feeds the driving inputs that this type reads.
  engine::reset_engine();
  EXPECT_EQ(engine::VTX_Settings::controllerType, engine::VTX_Settings::ControllerType::Mobile);
}

// A game-style controller: its own order of the sub-steps, with a hold in between.
class HoldingController : public engine::VehicleController {
 public:
  // The inputs were taken before the frame's steps; the hold goes between the sub-steps that use them.
  void on_late_update() override {
    ClampInputs();
    Gearbox();
    Clutch();
    Sounds();
    Engine();
    Braking();
    if (hold) {
      // Written after Engine() and Braking(), so this torque is the one left standing on every
      // wheel.
      for (auto* w : wheels()) w->brakeTorque = 99999;
    }
    RevLimiter();
    Steering();
    Stability();
    RestoreInputs();
  }
  void CollisionHook(const engine::Collision& k) override {
    ++hits;
    VehicleController::CollisionHook(k);
  }
  bool hold = false;
  int hits = 0;
};

// Runs after the wheel's material lookup and records what it produced, the matched table row and
// the forward stiffness, before changing the sideways value.
class GroundProbeWheel : public engine::WheelCollider {
 public:
  void AfterGroundMaterials(int matched) override {
    last_matched = matched;
    stiffness_seen = forwardFriction.stiffness;
    sidewaysFriction.stiffness = 1.5f;  // the game's own adjustment wins
  }
  // -1 is a real result, meaning no row matched, so -2 marks a hook that has not run.
  int last_matched = -2;
  float stiffness_seen = 0;
};

TEST_F(VehicleTest, ADerivedControllerRunsTheSubStepsInItsOwnOrder) {
  auto& g = engine::create_object("GROUND");
  auto& plane = g.add_component<engine::PlaneCollider>();
  engine::PhysicsMaterial asphalt;
  asphalt.name = "Asphalt";
  plane.set_material(asphalt);
  // Asphalt is row 1 and differs from Grass in its stiffness and damping, so a lookup that took
  // the wrong row would show in the checks below.
  engine::ground_materials().frictions = {{"Grass", 0.6f, 0.6f, 2, 0.2f, "", "grass"},
                                          {"Asphalt", 0.9f, 0.8f, 1, 0.3f, "", "dust"}};
  auto& o = engine::create_object("AI_TRUCK");
  o.transform().set_position({0, 0.3f, 0});
  o.add_component<engine::Rigidbody>().set_mass(3000);
  auto& body = engine::create_object("BODY", &o);
  body.transform().set_local_position({0, 1.5f, 0});
  body.add_component<engine::BoxCollider>(Vec3{2.4f, 1.6f, 6});
  auto& c = o.add_component<HoldingController>();
  // All four wheels share the name W, so only their positions tell them apart: negative x is left
  // and positive z is front.
  for (auto [x, z] : {std::pair{-1.1f, 2.3f}, {1.1f, 2.3f}, {-1.1f, -2.3f}, {1.1f, -2.3f}}) {
    auto& w = engine::create_object("W", &o);
    w.transform().set_local_position({x, 0.85f, z});
    auto& wc = w.add_component<GroundProbeWheel>();
    wc.radius = 0.55f;
    wc.suspensionSpring = {100000, 10000, 0.5f};
  }
  engine::step_frame();
  ASSERT_TRUE(c.FrontLeftWheelCollider);  // found among the children by place
  EXPECT_LT(c.FrontLeftWheelCollider->transform().local_position().x, 0.0f);
  EXPECT_GT(c.FrontLeftWheelCollider->transform().local_position().z, 0.0f);
  c.engineRunning = true;
  c.engineTorque = 8000;
  // Keeps the controller from replacing the gas set here with device input.
  c.AIController = true;
  c.gasInput = 1;
  c.hold = true;
  engine::step_seconds(2);
  EXPECT_LT(c.speed, 0.5f);  // the hold between the sub-steps wins over the engine
  // The cast holds because each wheel on this truck was added as a GroundProbeWheel.
  auto* probe = static_cast<GroundProbeWheel*>(c.RearLeftWheelCollider.get());
  EXPECT_EQ(probe->last_matched, 1);
  EXPECT_FLOAT_EQ(probe->stiffness_seen, 0.9f);
  EXPECT_FLOAT_EQ(probe->sidewaysFriction.stiffness, 1.5f);
  EXPECT_FLOAT_EQ(probe->wheelDampingRate, 1.0f);
  c.hold = false;
  // Same gas with the hold released: moving now shows that the engine was pushing all along and
  // the brakes alone had kept the truck still.
  engine::step_seconds(3);
  EXPECT_GT(c.speed, 10.0f);

  // Names are matched once a step, so a table or material changed between
  // steps is seen on the next one.
  engine::ground_materials().frictions = {{"Asphalt", 0.7f, 0.8f, 1, 0.3f, "", "dust"}};
  engine::step_frames(2);
  EXPECT_EQ(probe->last_matched, 0);
  EXPECT_FLOAT_EQ(probe->stiffness_seen, 0.7f);
  engine::PhysicsMaterial grass;
  grass.name = "Grass";
  plane.set_material(grass);
  engine::step_frames(2);
  // Grass is no longer in the table, so nothing matches and the forward stiffness must return to
  // the wheel's base value instead of staying at 0.7.
  EXPECT_EQ(probe->last_matched, -1);
  EXPECT_FLOAT_EQ(probe->stiffness_seen, probe->baseForwardStiffness);

  // Fields by name, through the derived class's name too.
  auto f = engine::find_instance_field(o, "HoldingController", "speed");
  ASSERT_TRUE(f && f->field);
  // Compared as text because the field is reached by name; f->base is the address it is read from.
  EXPECT_EQ(f->field->text(f->base), engine::detail::FieldTraits<float>::text(c.speed));
  EXPECT_TRUE(engine::find_instance_field(o, "VehicleController", "engineRunning")->field);
}

TEST_F(VehicleTest, ExhaustAndCameraRigFollowTheTruck) {
  build();
  auto& pipe = engine::create_object("EXHAUST", truck);
  auto& smoke = pipe.add_component<engine::ParticleSystem>();
  auto& exhaust = pipe.add_component<engine::Exhaust>();
  auto& rig = engine::create_object("CAMERA");
  auto& cam = rig.add_component<engine::VehicleCamera>();
  cam.playerCar = car->ref_as<engine::VehicleController>();
  // Slot 0 stays empty, since view 0 is worked out from the truck's position. Views 1 to 3 get
  // markers 3, 4 and 5 m up.
  cam.viewMarkers.resize(4);
  for (int i = 1; i < 4; ++i) {
    auto& m = engine::create_object("VIEW_" + std::to_string(i), truck);
    m.transform().set_local_position({0, 2.0f + static_cast<float>(i), 1});
    cam.viewMarkers[static_cast<std::size_t>(i)] = m.ref();
  }
  engine::step_frames(2);
  ASSERT_EQ(exhaust.smoke.get(), &smoke) << "found on its own object";
  EXPECT_FALSE(smoke.emission_enabled);  // engine off
  start_engine();
  drive(1, 0, 0, 3);
  EXPECT_TRUE(smoke.emission_enabled);
  EXPECT_FLOAT_EQ(smoke.rate_over_time, exhaust.maxEmission);
  // View 0: behind the truck and above it, looking at it.
  Vec3 rel = truck->transform().inverse_transform_point(rig.transform().position());
  EXPECT_LT(rel.z, -cam.distance * 0.7f);
  EXPECT_GT(rel.y, 1.0f);
  EXPECT_GT(engine::dot(rig.transform().forward(), truck->transform().forward()), 0.8f);
  for (int view = 1; view <= 4; ++view) {
    cam.ChangeCamera();
    engine::step_frame();
    // The fourth change wraps round to view 0.
    EXPECT_EQ(cam.cameraMode, view % 4);
    if (view < 4) {
      // The gas is still held and the markers ride on the truck, so the camera must be placed
      // after the truck has moved. At 6 m/s a camera one frame late would be 10 cm off, far beyond
      // this limit.
      EXPECT_LT(engine::distance(rig.transform().position(),
                                 cam.viewMarkers[static_cast<std::size_t>(view)]->transform().position()), 1e-4f);
      EXPECT_FLOAT_EQ(cam.fieldOfView, cam.targetFieldOfView[static_cast<std::size_t>(view)]);
    }
  }
}

TEST_F(VehicleTest, TheTestSceneDrivesOffWithTheStartKeyAndTheGasButton) {
  engine::load_scene("PHYSICS_TEST");
  engine::step_frame();
  engine::GameObject* main = engine::find("KOVR_MAIN");
  ASSERT_TRUE(main);
  ASSERT_TRUE(engine::find("CRATE") && engine::find("ZONE") && engine::find("GROUND"));
  // Lets the truck settle first, so its drop onto the springs does not count towards the distance
  // driven.
  engine::step_seconds(1);
  Vec3 start = main->transform().position();
  engine::press("I");
  engine::set_driving_input(engine::DrivingInput::Gas, 1);
  engine::step_seconds(5);
  auto* c = main->get_component<engine::VehicleController>();
  EXPECT_TRUE(c->engineRunning);
  EXPECT_GT(engine::distance(main->transform().position(), start), 5.0f);
  auto f = engine::find_instance_field(*main, "VehicleController", "speed");
  ASSERT_TRUE(f && f->field);
  // A float field comes back as a double here; std::get throws if the value holds another type.
  EXPECT_GT(std::get<double>(*f->field->value(f->base)), 5.0);
}

}  // namespace
