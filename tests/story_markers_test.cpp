// The props that end the story's steps: the stop zone, the blast, the fear meter and the parked cars; where every
// step's marker stands; and the first two tasks played by driving to each step's marker.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "story_police_events/explode_check.h"
#include "story_police_events/mission_markers.h"
#include "tests/story_fixture.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

// Root path of the props of step e of task k: props_path(19, 1) gives "/ZADANIE_19_EP1", the name
// the tests hand to instantiate plus the leading slash.
std::string props_path(int k, int e) { return "/ZADANIE_" + std::to_string(k) + "_EP" + std::to_string(e); }

// Something the screen draws: a shown sprite.
bool drawn(engine::GameObject& o) {
  // A hidden object ends the search of its whole branch. A shown one without a sprite does not:
  // its children are tried in turn, so a bare root with one drawn child counts as drawn.
  if (!o.active_in_hierarchy()) return false;
  if (auto* s = o.get_component<engine::SpriteRenderer>(); s && !s->sprite.empty()) return true;
  for (engine::GameObject* c : o.children())
    if (drawn(*c)) return true;
  return false;
}

class StoryMarkersTest : public StoryFixture {
 protected:
  // Calls are held and every task object is switched off, so that a step's end seen in a test
  // comes from the prop under test and not from a running task. COMPLETE_EP is static and shared
  // by the props and the tasks, which is why the tests set it themselves and put it back to 0.
  void SetUp() override {
    StoryFixture::SetUp();
    drive_in_with_calls_held();
    for (int k = 0; k < MISSION_MANAGER::kTasks; ++k) require(task_path(k)).set_active(false);
    frames(1);
  }
  engine::Collider& truck_collider(std::string_view tag) {
    for (engine::Collider* c : require("/KOVR_MAIN").get_components_in_children<engine::Collider>())
      if (c->compare_tag(tag)) return *c;
    // A reference has to be returned even when the tag is not found, so the failure is recorded
    // and the trigger's collider stands in; the test runs on but is already marked failed.
    ADD_FAILURE() << "no truck collider tagged " << tag;
    return require<engine::Collider>("/KOVR_MAIN/KOVR_TRIGGER");
  }
  // Only objects tagged MISSION are looked at, so the count covers what the steps have put into
  // the scene, and destroying everything with that tag brings it back to 0.
  static int count_named(std::string_view name) {
    int n = 0;
    for (engine::GameObject* o : engine::find_all_with_tag("MISSION"))
      if (o->name() == name) ++n;
    return n;
  }
};

TEST_F(StoryMarkersTest, AStopZoneEndsTheStepOnlyForAStandingTruckAndAClearFlag) {
  struct Case {
    float kmh;
    int flag;
    bool fires;
  };
  // The limit is strict: 0.99 km/h ends the step, 1.0 does not. In the third case the truck stands
  // still, yet a flag already at 1 keeps the zone from firing.
  const Case cases[] = {{0.99f, 0, true}, {1.0f, 0, false}, {0.0f, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("at " + std::to_string(c.kmh) + " km/h, flag " + std::to_string(c.flag));
    // Each round needs a fresh zone under the same path. The last one is destroyed and a frame run
    // before the new one is made, so the lookup by path cannot find the old one.
    for (engine::GameObject* o : engine::find_all_with_tag("MISSION")) engine::destroy(o);
    frames(1);
    engine::instantiate("ZADANIE_0_EP0", {}, {});
    auto& zone = require<MISSION_CHECKPOINT>("/ZADANIE_0_EP0/ZONE");
    car().engineRunning = true;
    car().handbrakeInput = 0;
    car().speed = c.kmh;
    MISSION_CONTROL::COMPLETE_EP = c.flag;
    // The handler is called directly, so no frame of driving can change the speed set above. The
    // zone turns green in all three cases; with the flag already at 1, it is the engine and the
    // handbrake that show nothing fired.
    zone.on_trigger_stay(truck_collider("Player"));
    EXPECT_EQ(require<engine::SpriteRenderer>("/ZADANIE_0_EP0/ZONE/SPR1").color, (engine::Color{0, 1, 0, 0.6f}));
    EXPECT_EQ(MISSION_CONTROL::COMPLETE_EP, c.fires ? 1 : c.flag);
    EXPECT_EQ(car().engineRunning, !c.fires);
    EXPECT_EQ(car().handbrakeInput, c.fires ? 1.0f : 0.0f);
    frames(1);
    EXPECT_EQ(engine::find_any("/ZADANIE_0_EP0") == nullptr, c.fires) << "the zone goes when it fires";
    if (!c.fires) {
      require<MISSION_CHECKPOINT>("/ZADANIE_0_EP0/ZONE").on_trigger_exit(truck_collider("Player"));
      EXPECT_EQ(require<engine::SpriteRenderer>("/ZADANIE_0_EP0/ZONE").color, (engine::Color{1, 1, 1, 0.9f}));
    }
  }
  MISSION_CONTROL::COMPLETE_EP = 0;
}

TEST_F(StoryMarkersTest, TheBlastGoesOffAtOneTwoAndFourSecondsAndEndsTheStepAtFive) {
  auto& site = require<explode_check>("/STORY_PEOPLE/EXPLOSION_SITE");
  EXPECT_TRUE(visible("/STORY_PEOPLE/EXPLOSION_SITE/OLD"));
  MISSION_CONTROL::COMPLETE_EP = 0;
  explode_check::EXPLODE = true;
  struct Mark {
    float after;
    int booms;
    bool ruined, done;
  };
  // The clock runs on from row to row, so the booms add up: 1, 2, then 3 with the building swapped
  // from OLD to NEW, and still 3 when the step ends.
  for (const Mark& m : {Mark{1, 1, false, false}, Mark{2, 2, false, false}, Mark{4, 3, true, false},
                        Mark{5, 3, true, true}}) {
    SCOPED_TRACE("after " + std::to_string(m.after) + " s");
    run_until([&] { return site.bomb_timer > m.after; }, 2000, "the set piece's clock");
    EXPECT_EQ(count_named("EXPLOSION_BOOM"), m.booms);
    EXPECT_EQ(visible("/STORY_PEOPLE/EXPLOSION_SITE/OLD"), !m.ruined);
    EXPECT_EQ(visible("/STORY_PEOPLE/EXPLOSION_SITE/NEW"), m.ruined);
    EXPECT_EQ(MISSION_CONTROL::COMPLETE_EP, m.done ? 1 : 0);
    EXPECT_EQ(explode_check::EXPLODE, !m.done);
  }
  // Raised again, it ends on its next frame with no blast of its own.
  MISSION_CONTROL::COMPLETE_EP = 0;
  explode_check::EXPLODE = true;
  frames(1);
  EXPECT_EQ(MISSION_CONTROL::COMPLETE_EP, 1);
  EXPECT_FALSE(explode_check::EXPLODE);
  EXPECT_EQ(count_named("EXPLOSION_BOOM"), 3);
  MISSION_CONTROL::COMPLETE_EP = 0;
  // Once the task is done the building stands ruined whenever it is shown.
  engine::stored_settings().set_int("ZADANIE_12", 1);
  // The site has to go from hidden to shown for the stored key to take effect. NEW, left up by the
  // blast above, is put away first.
  require("/STORY_PEOPLE/EXPLOSION_SITE").set_active(false);
  require("/STORY_PEOPLE/EXPLOSION_SITE/NEW").set_active(false);
  require("/STORY_PEOPLE/EXPLOSION_SITE").set_active(true);
  EXPECT_TRUE(visible("/STORY_PEOPLE/EXPLOSION_SITE/NEW2"));
}

TEST_F(StoryMarkersTest, TheFearMeterDrainsAtSixtyAndFillsAboveIt) {
  auto& fear = require<FEAR_UI>("/UI/CANVAS/FEAR_UI");
  require("/UI/CANVAS/FEAR_UI").set_active(true);
  // The truck's whole km/h is taken afresh every 50th frame: each frame here keeps clear of those.
  auto frame_at = [&](int kmh) {
    // frame_count() + 1 is the frame about to run. At 149 the next is 150, which would overwrite
    // CAR_SPEED, so it is run first and the speed is set for frame 151.
    if ((engine::frame_count() + 1) % 50 == 0) frames(1);
    VTX_CarControllerV3::CAR_SPEED = kmh;
    frames(1);
  };
  fear.timer_fear = 0.5f;
  frame_at(60);
  EXPECT_LT(fear.timer_fear, 0.5f);
  EXPECT_GT(fear.timer_fear, 0.49f);
  const float before = fear.timer_fear;
  frame_at(61);
  EXPECT_GT(fear.timer_fear, before);
  EXPECT_FLOAT_EQ(require<engine::Image>("/UI/CANVAS/FEAR_UI").fill_amount, fear.timer_fear);
  MISSION_CONTROL::COMPLETE_EP = 0;
  fear.timer_fear = 0.985f;
  // The meter switches itself off when full, which ends the loop. The cap of 200 makes a meter
  // that never fills fail the checks below instead of hanging the test.
  for (int i = 0; i < 200 && fear.enabled(); ++i) frame_at(61);
  EXPECT_EQ(MISSION_CONTROL::COMPLETE_EP, 1);
  EXPECT_FALSE(fear.enabled()) << "the meter is off once full";
  MISSION_CONTROL::COMPLETE_EP = 0;
}

TEST_F(StoryMarkersTest, AParkedCarCountsOnceByTagAndSpeed) {
  struct Case {
    const char* tag;
    int kmh, h;
    bool counts;
  };
  // Player2 counts even at 0 km/h, while Player needs more than 30: 31 counts, 30 does not. An h
  // of 1 blocks both tags at any speed tried.
  const Case cases[] = {
      {"Player2", 0, 0, true},  {"Player", 31, 0, true},  {"Player", 30, 0, false},
      {"Player", 31, 1, false}, {"Player2", 90, 1, false},  // a car hit before does not count again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.kmh) + ", h " + std::to_string(c.h));
    for (engine::GameObject* o : engine::find_all_with_tag("MISSION")) engine::destroy(o);
    frames(1);
    engine::instantiate("ZADANIE_19_EP1", {}, {});
    auto& parked = require<CHANGE_CAR>("/ZADANIE_19_EP1/CAR_0");
    parked.h = c.h;
    MISSION_CONTROL::DESTROYED_CARS = 0;
    VTX_CarControllerV3::CAR_SPEED = c.kmh;
    parked.on_trigger_enter(truck_collider(c.tag));
    EXPECT_EQ(MISSION_CONTROL::DESTROYED_CARS, c.counts ? 1 : 0);
    EXPECT_EQ(visible("/ZADANIE_19_EP1/CAR_0/NORMAL"), !c.counts);
    EXPECT_EQ(visible("/ZADANIE_19_EP1/CAR_0/DAMAGED"), c.counts);
    // The swap from NORMAL to DAMAGED shows at once, but WAY is looked for only after a frame has
    // passed.
    frames(1);
    EXPECT_EQ(engine::find_any("/ZADANIE_19_EP1/CAR_0/WAY") == nullptr, c.counts);
    EXPECT_EQ(count_named("CAR_FOAM"), c.counts ? 1 : 0);
  }
  VTX_CarControllerV3::CAR_SPEED = 0;
}

// The truck set down on a parked car touches it with its body and its trigger, and again after backing off:
// each car hit is one smashed car.
TEST_F(StoryMarkersTest, ACarTouchedAgainAndAgainIsOneSmashedCar) {
  engine::instantiate("ZADANIE_19_EP1", require(task_path(19)).transform().position(), {});
  frames(1);
  const engine::Vec3 at = require("/ZADANIE_19_EP1/CAR_2").transform().position();
  MISSION_CONTROL::DESTROYED_CARS = 0;
  for (int pass = 0; pass < 3; ++pass) {
    ASSERT_TRUE(session().teleport(at.x, at.y + 0.5f, at.z, 0).ok);
    frames(5);
    ASSERT_TRUE(session().teleport(at.x + 40, carrer_ground_at(at.x + 40, at.z) + 0.5f, at.z, 0).ok);
    frames(5);
  }
  int hit = 0;
  // The truck may also touch neighbouring cars, so the total is compared with the sum of h over
  // all the cars, hidden ones included, and not with a fixed 1. Three passes over CAR_2 must still
  // leave its own h at 1.
  for (CHANGE_CAR* c : require("/ZADANIE_19_EP1").get_components_in_children<CHANGE_CAR>(true)) hit += c->h;
  EXPECT_EQ(require<CHANGE_CAR>("/ZADANIE_19_EP1/CAR_2").h, 1);
  EXPECT_EQ(MISSION_CONTROL::DESTROYED_CARS, hit) << "each car hit counts once";
}

// Every step the world ends at a stop zone, a set piece or the fear meter, found by playing each task's panels.
TEST_F(StoryMarkersTest, EveryStepsMarkerIsThereDrawnAndByARoad) {
  enum Kind { Stop, Cars, Fear, Blast };
  struct Expect {
    int k, ep;
    Kind kind;
  };
  // Most tasks get stops at steps 0 and 1, and those in the set one more at step 2. Task 12 thus
  // expects stops at 0, 1 and 2 and the blast at 3, while task 19 has a stop and then the cars.
  std::vector<Expect> expected;
  const std::set<int> three = {12, 14, 23, 29};
  for (int k = 0; k < MISSION_MANAGER::kTasks; ++k) {
    if (k == 18) continue;  // photo points
    expected.push_back({k, 0, Stop});
    if (k >= 6 && k <= 8) continue;  // then the race
    if (k == 9) {
      expected.push_back({k, 1, Fear});
      continue;
    }
    if (k == 10) {
      expected.push_back({k, 2, Stop});  // its step 1 is a talk
      continue;
    }
    if (k == 25) {
      expected.push_back({k, 2, Stop});  // its step 1 is photo points
      expected.push_back({k, 3, Stop});
      continue;
    }
    expected.push_back({k, 1, k == 19 ? Cars : Stop});
    if (three.contains(k)) expected.push_back({k, 2, Stop});
    if (k == 12) expected.push_back({k, 3, Blast});
  }
  for (const Expect& x : expected) {
    SCOPED_TRACE("task " + std::to_string(x.k) + " step " + std::to_string(x.ep));
    for (int t = 0; t < MISSION_MANAGER::kTasks; ++t) require(task_path(t)).set_active(false);
    for (engine::GameObject* o : engine::find_all_with_tag("MISSION")) engine::destroy(o);
    frames(1);
    MISSION_CONTROL& c = ring(x.k);
    // The step's panels played in turn up to it; each button is the handler a player presses.
    for (int ep = 0; ep <= x.ep; ++ep) {
      // Raising the flag stands in for reaching the previous step's marker, and the frame lets the
      // task move on. If it does not arrive at ep, the loop breaks and the assertion below names
      // the step it stuck at.
      if (c.EP_ < ep) {
        MISSION_CONTROL::COMPLETE_EP = 1;
        frames(1);
      }
      if (c.EP_ != ep) break;
      for (int m = 0; m <= 4; ++m)
        if (visible(panel(x.k, m))) {
          require<engine::Button>(panel(x.k, m) + "/BUTTON").click();
          break;
        }
      frames(1);
    }
    ASSERT_EQ(c.EP_, x.ep);
    std::vector<engine::GameObject*> markers;
    switch (x.kind) {
      case Stop:
        // Task 10's step 1 is a talk without a marker, so the zone of its step 2 sits under the
        // EP1 props.
        markers.push_back(&require(props_path(x.k, x.k == 10 && x.ep == 2 ? 1 : x.ep) + "/ZONE"));
        break;
      case Cars:
        for (int i = 0; i < 5; ++i) markers.push_back(&require(props_path(x.k, 1) + "/CAR_" + std::to_string(i)));
        break;
      case Fear:
        EXPECT_TRUE(visible("/UI/CANVAS/FEAR_UI"));
        EXPECT_TRUE(require<FEAR_UI>("/UI/CANVAS/FEAR_UI").enabled());
        break;
      case Blast: markers.push_back(&require("/STORY_PEOPLE/EXPLOSION_SITE")); break;
    }
    // The fear meter adds no marker, so the road and ground checks are passed over for it.
    for (engine::GameObject* m : markers) {
      SCOPED_TRACE(m->name());
      const engine::Vec3 p = m->transform().position();
      EXPECT_TRUE(drawn(*m));
      EXPECT_LT(road_distance(WorldMap::Summer, p.x, p.z), 30.0f);
      EXPECT_NEAR(p.y, carrer_ground_at(p.x, p.z), 0.5f) << "on the ground";
    }
    if (x.kind == Stop) {
      EXPECT_NE(engine::find_any(props_path(x.k, x.k == 10 && x.ep == 2 ? 1 : x.ep) + "/DISTANCE"), nullptr);
    }
    // Both flags are static and outlive the props, so a value left up here would reach the next
    // task rung in the loop.
    MISSION_CONTROL::COMPLETE_EP = 0;
    explode_check::EXPLODE = false;
  }
}

}  // namespace
}  // namespace kovr
