// The steps every service point shares, on a point of its own put round the truck in the driving scene: the button test, the press, the leave, the exits, the flag at creation and the greeting.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game.h"
#include "core/scene_refs.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "services_garage/service_point.h"
#include "story_police_events/dps_patrul.h"
#include "tests/service_fixture.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

// Puts a service point made for these tests round the truck in the driving scene and takes it
// through press, leave and exit. SetUp builds the button, panel and zone and joins them to the
// member record, whose pointer to V_TEST makes that static flag the state the tests and the point
// share. Tests set a condition, let frames pass so that physics and the point react, then read the
// button, panel, zone sprites and game statics. The truck's speed is pinned after each physics
// step, since the body's own motion would otherwise decide whether the button shows.
constexpr Greetings kTestGreetings{
    {"Доброе утро! Тест.", "Добрый день! Тест.", "Добрый вечер! Тест.", "Доброй ночи! Тест."},
    {"Good morning! Test.", "Good day! Test.", "Good evening! Test.", "Good night! Test."}};

// The smallest member that can be served: its overrides answer from public fields, so a test can
// change the tint or refuse service between two frames.
class TEST_SERVICE : public ServicePoint {
 public:
  static inline int V_TEST = 0;
  // Static, so a changed exit rule outlives the test that set it; SetUp puts it back to AnyBody.
  static inline ServiceMember kMember{"TEST_SERVICE", &V_TEST, ZoneExit::AnyBody};

  engine::Ref<engine::GameObject> PANEL;
  bool may = true;
  engine::Color colour = kZoneGreen;

  TEST_SERVICE() : ServicePoint(kMember) {}
  // Leaves V_TEST alone: the flag stays at 1 until a body leaves the zone.
  void QUIT_() {
    leave_core();
    show(PANEL, false);
  }

 protected:
  engine::Color zone_tint() const override { return colour; }
  bool may_serve() const override { return may; }
  // The greeting is written anew at each opening, so a repeated press picks up the current hour
  // and language.
  void open_panel() override {
    show(PANEL, true);
    write_greeting(kTestGreetings);
  }
};

// Holds the truck's speed reading after the controller has taken it from the body.
struct SpeedPin : engine::physics::StepListener {
  engine::VehicleController* car = nullptr;
  float kmh = 0;
  void before_physics_step(float) override {}
  void after_physics_step(float) override {
    if (car) car->speed = kmh;
  }
};

constexpr const char* kStop = "/UI/CANVAS/TEST_STOP";
constexpr const char* kPanel = "/TEST_PANEL";

class ServicePointTest : public ServiceFixture {
 protected:
  // load_driving has to come first, because build_point takes the zone's place and heading from
  // the truck. The closing three frames let the zone notice the truck, so that tests start with
  // the button showing.
  void SetUp() override {
    ServiceFixture::SetUp();
    load_driving();
    car = &require<VTX_CarControllerV3>("/KOVR_MAIN");
    TEST_SERVICE::kMember.exit = ZoneExit::AnyBody;
    build_point();
    pin = std::make_unique<SpeedPin>();
    pin->car = car;
    frames(3);
  }
  // The pin holds a raw pointer to the controller, so it is released before the fixture takes the
  // scene down.
  void TearDown() override {
    pin.reset();
    GameFixture::TearDown();
  }

  // The object names must match kStop and kPanel, which look them up by path. Button and panel
  // start inactive, so whatever shows later was shown by the point.
  void build_point() {
    auto& button = engine::create_object("TEST_STOP", engine::find_any("/UI/CANVAS"));
    button.add_component<engine::Image>();
    button.add_component<engine::Button>();
    button.set_active(false);
    auto& panel = engine::create_object("TEST_PANEL");
    engine::create_object("WELCOME_TEXT", &panel).add_component<engine::Text>();
    panel.set_active(false);
    auto& root = engine::create_object("TEST_POINTS");
    // The zone turns with the truck and is 20 across, which the sideways moves in the tests count
    // on.
    const ServicePlace place{"TEST_POINT", truck->transform().position() - engine::Vec3{0, 1, 0},
                             truck->transform().euler_angles().y, {20, 8, 30}};
    point = &build_service_point<TEST_SERVICE>(root, place, kStop);
    point->PANEL = panel.ref();
    point->WELCOME_TEXT = node(std::string(kPanel) + "/WELCOME_TEXT");
    bind_stop_engine(kStop, TEST_SERVICE::kMember);
  }
  engine::Color sprite_colour(const char* corner) {
    return require<engine::SpriteRenderer>(std::string("/TEST_POINTS/TEST_POINT/") + corner).color;
  }
  // Puts a body somewhere and lets the physics see it there.
  void move(engine::GameObject& o, const engine::Vec3& to) {
    o.transform().set_position(to);
    // Without this a moved body would carry its old speed on from the new place.
    if (auto* rb = o.get_component<engine::Rigidbody>()) rb->set_velocity({});
    frames(3);
  }

  VTX_CarControllerV3* car = nullptr;
  TEST_SERVICE* point = nullptr;
  std::unique_ptr<SpeedPin> pin;
};

// The button shows only for a truck standing below 1 km/h, with the flag down, no chase and the member's own conditions.
TEST_F(ServicePointTest, ButtonTest) {
  struct Case {
    const char* what;
    float kmh;
    int flag;
    bool chase, may, shown;
  };
  // Each refusing row differs from "standing" in one field, so a failure points at one condition.
  // The pair 0.9 and 1.0 pins the speed limit as strictly below 1.
  const Case cases[] = {
      {"standing", 0, 0, false, true, true},     {"creeping at 0.9", 0.9f, 0, false, true, true},
      {"rolling at 1.0", 1.0f, 0, false, true, false}, {"driving", 30, 0, false, true, false},
      {"flag up", 0, 1, false, true, false},     {"chase", 0, 0, true, true, false},
      {"member refuses", 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pin->kmh = c.kmh;
    TEST_SERVICE::V_TEST = c.flag;
    DPS_PATRUL::CHASE = c.chase;
    point->may = c.may;
    frames(2);
    EXPECT_EQ(visible(kStop), c.shown);
    // The tint does not follow the button: the zone stays green in the refused cases too.
    EXPECT_EQ(sprite_colour("SPR2"), kZoneGreen);
  }
  DPS_PATRUL::CHASE = false;
  point->may = true;
  TEST_SERVICE::V_TEST = 0;
  point->colour = kZoneRed;
  frames(2);
  EXPECT_EQ(sprite_colour("SPR1"), kZoneRed);
  EXPECT_EQ(require<engine::SpriteRenderer>("/TEST_POINTS/TEST_POINT").color, kZoneRed);
}

// One visit, one service: press, leave, no button while the truck stays, an exit, the button again.
TEST_F(ServicePointTest, FlagLivesFromPressToExit) {
  ASSERT_TRUE(visible(kStop));
  // Called directly, with no frame in between, so the camera request can still be read as 1 before
  // the rig takes it and resets it to 0.
  point->STOP_ENGINE();
  EXPECT_EQ(VTX_Camera::CHANGE_CAM, 1);
  EXPECT_TRUE(GAME::BLUR_UI);
  EXPECT_EQ(TEST_SERVICE::V_TEST, 1);
  EXPECT_FALSE(visible(kStop));
  EXPECT_FALSE(visible(kServiceHud));
  EXPECT_FALSE(require<engine::Image>(kServiceBrakeButton).enabled());
  EXPECT_TRUE(visible(kPanel));
  frames(2);
  EXPECT_FALSE(car->engineRunning);
  EXPECT_EQ(VTX_Camera::CHANGE_CAM, 0) << "the rig serves the request";

  point->QUIT_();
  EXPECT_FALSE(GAME::BLUR_UI);
  EXPECT_TRUE(GAME::SAVE_GAME);
  EXPECT_TRUE(visible(kServiceEngineRun));
  EXPECT_FALSE(visible(kPanel));
  frames(10);
  EXPECT_EQ(TEST_SERVICE::V_TEST, 1);
  EXPECT_FALSE(visible(kStop)) << "no second service without leaving the zone";

  const engine::Vec3 at = truck->transform().position();
  // 40 to the right is well outside a zone 20 across.
  move(*truck, at + truck->transform().right() * 40.0f);
  EXPECT_EQ(TEST_SERVICE::V_TEST, 0);
  EXPECT_FALSE(visible(kStop));
  // The member's colour is still green here, so this white does not come from zone_tint.
  for (const char* corner : {"SPR1", "SPR2", "SPR3"}) EXPECT_EQ(sprite_colour(corner), kZoneLeft) << corner;
  EXPECT_EQ(kZoneLeft.r, 255.0f) << "the white keeps its channels of 255";

  move(*truck, at);
  EXPECT_TRUE(visible(kStop));
  // Unlike the direct call above, this goes through the binding made by bind_stop_engine.
  click(kStop);
  EXPECT_TRUE(visible(kPanel)) << "the shared button presses the point the truck stands at";
}

// Another body leaving: an any-body member's flag drops and the button comes back; a truck member keeps it.
TEST_F(ServicePointTest, OtherBodyLeavingTheZone) {
  for (ZoneExit exit : {ZoneExit::AnyBody, ZoneExit::Truck}) {
    const bool any = exit == ZoneExit::AnyBody;
    SCOPED_TRACE(any ? "any body" : "truck");
    TEST_SERVICE::kMember.exit = exit;
    point->STOP_ENGINE();
    // Press and leave without moving: the flag is up and the truck is still inside, so what
    // follows is down to the other body.
    point->QUIT_();
    frames(3);
    ASSERT_FALSE(visible(kStop));
    auto& other = engine::create_object(any ? "OTHER_CAR_1" : "OTHER_CAR_2");
    other.add_component<engine::Rigidbody>();
    other.add_component<engine::BoxCollider>(engine::Vec3{1.8f, 1.4f, 4});
    // With half the width at 10, the body enters at 7 and is out at 70, while the truck stays
    // where it is.
    const engine::Vec3 side = truck->transform().right() * 7.0f;
    move(other, truck->transform().position() + side + engine::Vec3{0, 1, 0});
    move(other, truck->transform().position() + side * 10.0f + engine::Vec3{0, 1, 0});
    EXPECT_EQ(TEST_SERVICE::V_TEST, any ? 0 : 1);
    EXPECT_EQ(visible(kStop), any);
    engine::destroy(&other);
    TEST_SERVICE::V_TEST = 0;
    frames(2);
  }
}

// A flag a run left at 1 does not outlive the point's scene: a new point starts with it at 0.
TEST_F(ServicePointTest, FlagIsDownWhenThePointIsMade) {
  point->STOP_ENGINE();
  point->QUIT_();
  frames(2);
  ASSERT_EQ(TEST_SERVICE::V_TEST, 1);
  auto& again = engine::create_object("TEST_POINT_2", engine::find_any("/TEST_POINTS"));
  // Added bare, without a zone or a button of its own. The flag is read before a frame runs, so
  // creation itself must lower it; the first point shares the flag and shows its button again.
  again.add_component<TEST_SERVICE>();
  EXPECT_EQ(TEST_SERVICE::V_TEST, 0);
  frames(2);
  EXPECT_TRUE(visible(kStop));
}

// The greeting by whole game hour in both languages; the hours after a clock jump are the next day's.
TEST_F(ServicePointTest, GreetingByHour) {
  struct Case {
    int hour;
    const char* russian;
    const char* english;
  };
  // The rows sit on both sides of each change: 6 and 7, 11 and 12, 18 and 19, 23 and 24. Past
  // midnight the hour wraps by 24, so 31 reads as 7 and 41 as 17.
  const Case cases[] = {
      {0, "Доброй ночи! Тест.", "Good night! Test."},     {6, "Доброй ночи! Тест.", "Good night! Test."},
      {7, "Доброе утро! Тест.", "Good morning! Test."},   {11, "Доброе утро! Тест.", "Good morning! Test."},
      {12, "Добрый день! Тест.", "Good day! Test."},      {18, "Добрый день! Тест.", "Good day! Test."},
      {19, "Добрый вечер! Тест.", "Good evening! Test."}, {23, "Добрый вечер! Тест.", "Good evening! Test."},
      {24, "Доброй ночи! Тест.", "Good night! Test."},    {31, "Доброе утро! Тест.", "Good morning! Test."},
      {41, "Добрый день! Тест.", "Good day! Test."},
  };
  auto& text = require<engine::Text>(std::string(kPanel) + "/WELCOME_TEXT");
  for (const Case& c : cases) {
    for (const char* language : {"RUSSIAN", "ENGLISH"}) {
      SCOPED_TRACE(std::to_string(c.hour) + " " + language);
      GAME::LANGUAGE = language;
      SKY_TIME_MODULE::GAME_HOUR = c.hour;
      // Pressed again with the flag still up and the panel open: the direct call skips the
      // button's conditions and rewrites the text.
      point->STOP_ENGINE();
      EXPECT_EQ(text.text, std::string(language) == "RUSSIAN" ? c.russian : c.english);
    }
  }
}

}  // namespace
}  // namespace kovr
