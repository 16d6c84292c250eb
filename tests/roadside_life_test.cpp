// Traffic lights, red-light runs, pedestrians and animals through the driving scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cargo_career/passenger_service.h"
#include "challenge_modes/racing_comtrol.h"
#include "core/game.h"
#include "core/stored_key_names.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "story_police_events/dps_falied.h"
#include "story_police_events/dps_patrul.h"
#include "story_police_events/red_light_check.h"
#include "story_police_events/shtraf.h"
#include "tests/roadside_fixture.h"
#include "truck_world/animals.h"
#include "truck_world/map_changer.h"
#include "truck_world/pedestrians.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/traffic_light.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/vtx_mobile_buttons.h"

namespace kovr {
namespace {

using engine::Vec3;

// Puts the truck, the clock and the random queue of the driving scene into known states and checks
// what the roadside does in return: light phases, fines, spawned groups, animal reactions. Each
// test calls load first, since it fills truck and home and resets the static ledgers that scene
// objects write to. Speed is then set and the truck is jumped onto a trigger or a body, which
// steps a few frames, and the ledgers and components are read afterwards. Timed behaviour is
// followed by stepping frames, at 60 frames to a real second, until a state shows or a frame limit
// runs out.
class RoadsideLifeTest : public RoadsideFixture {
 protected:
  // Hides the base load, so the scene must be started through it by its full name before anything
  // here looks for the truck.
  void load(int hour) {
    RoadsideFixture::load(hour);
    // Each case starts with a clean ledger and no patrol about.
    SHTRAF::RED_LIGHT_ = SHTRAF::NAEZD_ = SHTRAF::ANIMAL_ = 0;
    DPS_FALIED::RED_LIGHT_ = DPS_FALIED::ANIMAL_ = 0;
    // These flags are static, so a value set by an earlier case of the same loop would still hold
    // after the scene is loaded again.
    DPS_PATRUL::IN_VIEW_ZONE = DPS_PATRUL::CHASE = DPS_PATRUL::SHOW_SHTRAF_UI = false;
    PASSENGER_SERVICE::PASSENGER_PICKUP = PASSENGER_SERVICE::PASSENGER_DAMAGED = false;
    truck = GAME::PLAYER.get();
    ASSERT_NE(truck, nullptr);
    // Read after the base load has stepped its two frames, so home is where the truck stands once
    // the scene is running.
    home = truck->transform().position();
  }
  void put_truck(const Vec3& at) {
    truck->transform().set_position(at);
    // The jump changes the position only. Without clearing the velocity the truck would carry its
    // old motion on from the new place. The two frames after it let triggers and scripts react
    // before the caller looks.
    if (auto* rb = truck->get_component<engine::Rigidbody>()) rb->set_velocity({});
    frames(2);
  }
  // The truck's speed as the world reads it, held until the next refresh.
  void speed(int kmh) {
    while (engine::frame_count() % 50 > 45) frames(1);
    // The loop above leaves the frame count at a remainder of 0 to 45 within its fifty. From 45
    // there are five frames to the next multiple of 50, and pass steps four, so the value lasts
    // through one pass. Call this directly before the move, because it may step frames itself.
    VTX_CarControllerV3::CAR_SPEED = kmh;
  }
  // The truck at a trigger's middle, then back home.
  void pass(engine::GameObject& trigger) {
    auto* box = trigger.get_component<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The box may sit off its object's origin, so its centre is turned from local into world space
    // before the truck is put there.
    put_truck(trigger.transform().transform_point(box->center()));
    // Leaving again is part of the pass: the next call then enters the trigger anew instead of
    // finding the truck still inside.
    put_truck(home);
  }

  engine::GameObject* truck = nullptr;
  Vec3 home;
};

// ---- traffic lights ----

struct Lamps {
  bool red, yellow, green;
  // Compares the three lamps together, which lets timeline detect a change and lets the tests
  // match a whole phase at once.
  friend bool operator==(const Lamps&, const Lamps&) = default;
};

// Reads each lamp object's own switch, so the answer does not depend on whether a parent is
// hidden.
Lamps lamps(const TRAFFIC_LIGHT& l) {
  return {l.Red->active_self(), l.Yellow->active_self(), l.Green->active_self()};
}

// Each state the head showed and for how many frames, from a state change on.
std::vector<std::pair<Lamps, int>> timeline(const TRAFFIC_LIGHT& l, int frames) {
  std::vector<std::pair<Lamps, int>> out;
  // Run-length coding: each frame is sampled before the step, and equal neighbours share an entry.
  // Three green frames and then a dark one give {green, 3}, {dark, 1}. The last run is cut off by
  // the frame limit, and the first is short too if the call starts in the middle of a phase.
  for (int i = 0; i < frames; ++i) {
    const Lamps now = lamps(l);
    if (out.empty() || !(out.back().first == now))
      out.push_back({now, 1});
    else
      ++out.back().second;
    engine::step_frame();
  }
  return out;
}

// The two scales lie far apart on purpose: a light driven by scaled time would all but stop at
// 1e-4 and miss every limit below.
TEST_F(RoadsideLifeTest, DayCycleRunsFiftySecondsOfRealTimeWhateverTheTimeScale) {
  for (float scale : {1.1f, 1e-4f}) {
    SCOPED_TRACE(scale);
    load(12);
    auto& light = require<TRAFFIC_LIGHT>("/TRAFFIC_LIGHTS/TRAFFIC_LIGHT_1");
    engine::set_time_scale(scale);
    // From the first jump to green on: a whole cycle, and the next one's start.
    ASSERT_TRUE(run_until([&] { return lamps(light) == Lamps{true, true, false}; }, 60 * 52, "red and yellow"));
    // Waiting for red with yellow first and only then for green puts the start of the timeline on
    // the first green frame, so its first run is a full one. That phase lasts 60 frames, well
    // inside the limit of 90.
    ASSERT_TRUE(run_until([&] { return lamps(light).green; }, 90, "green"));
    // One second more than the cycle, so the green that follows the last phase is recorded as
    // well.
    const auto seen = timeline(light, 60 * 51);
    // Run lengths in frames at 60 a second: 25 s green, five phases of 1 s, 15 s red and five more
    // of 1 s make 50 s, or 3000 frames.
    const std::vector<std::pair<Lamps, int>> expected = {
        {{false, false, true}, 25 * 60}, {{false, false, false}, 60}, {{false, false, true}, 60},
        {{false, false, false}, 60},     {{false, false, true}, 60},  {{false, true, true}, 60},
        {{true, false, false}, 15 * 60}, {{false, false, false}, 60}, {{true, false, false}, 60},
        {{false, false, false}, 60},     {{true, false, false}, 60},  {{true, true, false}, 60},
    };
    ASSERT_GE(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(seen[i].first, expected[i].first);
      // One frame of slack covers a phase whose end falls between two frames.
      EXPECT_NEAR(seen[i].second, expected[i].second, 1);
    }
    EXPECT_EQ(seen[expected.size()].first, (Lamps{false, false, true})) << "then green again";
  }
}

TEST_F(RoadsideLifeTest, NightSwitchBlinksYellowAndIsSeenOnlyAtTheEndOfACycle) {
  load(2);
  auto& light = require<TRAFFIC_LIGHT>("/TRAFFIC_LIGHTS/TRAFFIC_LIGHT_1");
  EXPECT_TRUE(visible("/GAME_MANAGMENT/TLL")) << "the small hours";
  frames(30);
  const auto blink = timeline(light, 60 * 6);
  // The first and last runs are skipped because the recording may start and stop in the middle of
  // a blink. Writing the bound as i + 1 keeps it valid for an empty list, where size() - 1 would
  // wrap round.
  for (std::size_t i = 1; i + 1 < blink.size(); ++i) {
    EXPECT_FALSE(blink[i].first.red || blink[i].first.green);
    EXPECT_NEAR(blink[i].second, 60, 1);
  }
  // 360 frames in runs of about 60 give at least six entries. A light that stood still would give
  // one.
  EXPECT_GE(blink.size(), 6u);
  // Morning: the switch goes off; the running blink ends and the day cycle starts on green.
  set_hour(8);
  ASSERT_TRUE(run_until([&] { return !visible("/GAME_MANAGMENT/TLL"); }, 601, "the switch off"));
  // 130 frames leave room for two blink phases of 60 and a small margin.
  EXPECT_TRUE(run_until([&] { return lamps(light) == Lamps{false, false, true}; }, 130, "green"));
}

TEST_F(RoadsideLifeTest, LightCreatedWhileTheSwitchIsOffNeverBlinks) {
  load(12);
  auto& light = require<TRAFFIC_LIGHT>("/TRAFFIC_LIGHTS/TRAFFIC_LIGHT_1");
  set_hour(2);
  ASSERT_TRUE(run_until([] { return visible("/GAME_MANAGMENT/TLL"); }, 601, "the switch on"));
  EXPECT_FALSE(light.N) << "looked up while it was off";
  // The night blink shows no red, so seeing red proves the day cycle is running. The limit is
  // longer than one full cycle, so the phase at the start does not matter.
  EXPECT_TRUE(run_until([&] { return lamps(light).red; }, 60 * 51, "red")) << "the day cycle goes on";
}

TEST_F(RoadsideLifeTest, RunningARedLightIsFinedInTheSmallHoursOnly) {
  struct Case {
    int hour, kmh;
    bool fined;
  };
  // The rows sit on both sides of each limit: hours 0 and 5 are fined but 6 and 23 are not, and 11
  // km/h is fined but 10 is not.
  const Case cases[] = {{5, 30, true}, {0, 11, true}, {5, 10, false}, {6, 30, false}, {23, 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("hour " + std::to_string(c.hour) + ", " + std::to_string(c.kmh) + " km/h");
    // Loaded at noon so that the light runs its day cycle and can turn red. The clock moves to the
    // tested hour only once red is lit.
    load(12);
    auto& light = require<TRAFFIC_LIGHT>("/TRAFFIC_LIGHTS/TRAFFIC_LIGHT_1");
    ASSERT_TRUE(run_until([&] { return lamps(light).red; }, 60 * 51, "red"));
    set_hour(c.hour);
    // Both patrol flags are on, so one pass can be checked against both ledgers, SHTRAF and
    // DPS_FALIED.
    DPS_PATRUL::IN_VIEW_ZONE = true;
    DPS_PATRUL::CHASE = true;
    PASSENGER_SERVICE::PASSENGER_PICKUP = true;
    // Starting from exactly 1 lets the loss from a jolt be read straight off the value afterwards.
    PASSENGER_SERVICE::PASSENGER_STATUS = 1;
    // The check's own jolt: the ride would apply its flag on the next frame.
    require<PASSENGER_SERVICE>("/PASSENGER_SERVICE").set_enabled(false);
    speed(c.kmh);
    pass(require<engine::GameObject>("/TRAFFIC_LIGHTS/TRAFFIC_LIGHT_1/Red/RED_LIGHT_CHECK"));
    if (c.fined) {
      EXPECT_GE(SHTRAF::RED_LIGHT_, 200);
      EXPECT_LE(SHTRAF::RED_LIGHT_, 499);
      EXPECT_TRUE(DPS_PATRUL::SHOW_SHTRAF_UI);
      EXPECT_GE(DPS_FALIED::RED_LIGHT_, 1500) << "once, though two of the truck's colliders crossed";
      // The upper bound also catches a double charge, since two amounts of at least 1500 would
      // come to 3000 or more.
      EXPECT_LE(DPS_FALIED::RED_LIGHT_, 2999);
    } else {
      EXPECT_EQ(SHTRAF::RED_LIGHT_, 0);
      EXPECT_EQ(DPS_FALIED::RED_LIGHT_, 0);
    }
    // The jolt depends on speed alone: the rows for hours 6 and 23 carry no fine, yet the
    // passenger is still hurt at 30 km/h.
    if (c.kmh > 10) {
      EXPECT_TRUE(PASSENGER_SERVICE::PASSENGER_DAMAGED);
      // One jolt takes between 0.05 and 0.1 off the full 1. The 1e-5 allows for float rounding at
      // both ends.
      EXPECT_GE(PASSENGER_SERVICE::PASSENGER_STATUS, 0.9f - 1e-5f);
      EXPECT_LE(PASSENGER_SERVICE::PASSENGER_STATUS, 0.95f + 1e-5f) << "one jolt per pass";
    } else {
      EXPECT_FLOAT_EQ(PASSENGER_SERVICE::PASSENGER_STATUS, 1);
    }
  }
}

TEST_F(RoadsideLifeTest, GreenLightHasNoTrigger) {
  load(12);
  auto& light = require<TRAFFIC_LIGHT>("/TRAFFIC_LIGHTS/TRAFFIC_LIGHT_1");
  ASSERT_TRUE(run_until([&] { return lamps(light) == Lamps{false, false, true}; }, 60 * 51, "green"));
  // Hour and speed would both earn a fine at a red light, so a zero ledger can only come from the
  // lamp being green.
  set_hour(3);
  DPS_PATRUL::IN_VIEW_ZONE = true;
  speed(40);
  pass(require<engine::GameObject>("/TRAFFIC_LIGHTS/TRAFFIC_LIGHT_1/Red/RED_LIGHT_CHECK"));
  EXPECT_EQ(SHTRAF::RED_LIGHT_, 0);
}

// ---- pedestrians ----

TEST_F(RoadsideLifeTest, PedestrianGroupsSpawnByDayOutsideRacesOneInThree) {
  struct Case {
    const char* what;
    int ped;
    bool night, race;
    int roll;
    bool spawns;
  };
  // The first row meets each condition and every later row breaks just one, so a failure points at
  // the condition that was ignored. Of the rolls 0, 1 and 2 only 1 spawns.
  const Case cases[] = {
      {"all met", 1, false, false, 1, true},  {"roll 0", 1, false, false, 0, false},
      {"roll 2", 1, false, false, 2, false},  {"pedestrians off", 0, false, false, 1, false},
      {"night", 1, true, false, 1, false},    {"story race", 1, false, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(12);
    GAME::PED = c.ped;
    RACING_COMTROL::RACE_NOW = c.race;
    // Night is given here by this object being active. The clock itself stays at noon in each row.
    require<engine::GameObject>("/WEATHER/NIGHT_AMBIENT_").set_active(c.night);
    auto& point = require<PEDESTRIAN_PREFAB>("/ROADSIDE_LIFE/PEDESTRIAN_PREFAB_1");
    engine::random_queue_int(c.roll);
    // The first queued number decides whether a group spawns and the second picks which one, 0
    // standing for PEDESTRIANS_1_A.
    engine::random_queue_int(0);
    pass(point.game_object());
    EXPECT_EQ(engine::find_all_with_tag("PEDESTRIAN").size(), c.spawns ? 1u : 0u);
    // Rows that spawn nothing can leave numbers in the queue, and these would be taken as the next
    // row's rolls.
    engine::random_clear_queue();
  }
}

TEST_F(RoadsideLifeTest, OnePassRollsOnceThoughTwoOfTheTrucksCollidersCross) {
  load(12);
  engine::random_queue_int(1);
  engine::random_queue_int(0);
  // What a second roll in the same pass would take.
  engine::random_queue_int(1);
  engine::random_queue_int(1);
  pass(require<engine::GameObject>("/ROADSIDE_LIFE/PEDESTRIAN_PREFAB_1"));
  const auto groups = engine::find_all_with_tag("PEDESTRIAN");
  ASSERT_EQ(groups.size(), 1u);
  // A second roll would have taken the 1 and 1 queued behind and picked a different group, so the
  // name shows that the pass rolled once.
  EXPECT_EQ(groups[0]->name(), "PEDESTRIANS_1_A");
  engine::random_clear_queue();
}

TEST_F(RoadsideLifeTest, ANewGroupReplacesTheLastOneWhichCrossesAndStands) {
  load(12);
  auto& point = require<PEDESTRIAN_PREFAB>("/ROADSIDE_LIFE/PEDESTRIAN_PREFAB_1");
  engine::random_queue_int(1);
  engine::random_queue_int(1);
  pass(point.game_object());
  engine::random_queue_int(1);
  // The first pass picks group 1 and this one group 0. Finding PEDESTRIANS_1_A alone therefore
  // proves the newer group stayed and the older one went.
  engine::random_queue_int(0);
  pass(point.game_object());
  const auto groups = engine::find_all_with_tag("PEDESTRIAN");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->name(), "PEDESTRIANS_1_A");
  auto* group = groups[0]->get_component<PED_CONTROL>();
  // The camera follows the truck: bring it near the group so it is kept.
  put_truck(groups[0]->transform().position() + groups[0]->transform().forward() * 30.0f + Vec3{0, 2, 0});
  ASSERT_TRUE(run_until([&] { return group->walk; }, 101, "the clear road"));
  engine::GameObject& man = *group->MANS[0];
  // Taken when the walk begins, so the distance below measures the walk and not where the group
  // was placed.
  const Vec3 from = man.transform().position();
  EXPECT_TRUE(run_until([&] { return group->timer < 0 && group->timer < -1000; }, 60 * 10, "the end of the walk"));
  const float walked = engine::distance(from, man.transform().position());
  // That is 15.3 m, so anything from 14.8 to 15.8 passes.
  EXPECT_NEAR(walked, 9 * 1.7f, 0.5f) << "9 s at 1.7 m/s of game time";
  EXPECT_EQ(man.get_component<engine::Animation>()->current_clip(), "idle");
  frames(120);
  EXPECT_NEAR(engine::distance(from, man.transform().position()), walked, 1e-3f) << "it stands";
}

TEST_F(RoadsideLifeTest, RunningOverAPersonAboveFiveKmhIsFinedOnTheSpotOnly) {
  // The two speeds straddle the limit: exactly 5 km/h leaves the person unharmed, 6 does not.
  for (int kmh : {5, 6}) {
    SCOPED_TRACE(kmh);
    load(12);
    engine::random_queue_int(1);
    engine::random_queue_int(0);
    pass(require<engine::GameObject>("/ROADSIDE_LIFE/PEDESTRIAN_PREFAB_1"));
    auto& man = require<PED_DIE>("/PEDESTRIANS_1_A/MAN_1");
    DPS_PATRUL::IN_VIEW_ZONE = true;
    DPS_PATRUL::CHASE = true;
    // The sum is compared with itself after the hit rather than with zero, because load does not
    // reset DTP_.
    const int caught = DPS_FALIED::ANIMAL_ + DPS_FALIED::RED_LIGHT_ + DPS_FALIED::DTP_;
    speed(kmh);
    put_truck(man.transform().position() + Vec3{0, 1, 0});
    if (kmh == 5) {
      EXPECT_FALSE(man.DIE);
      EXPECT_EQ(SHTRAF::NAEZD_, 0);
    } else {
      EXPECT_TRUE(man.DIE);
      EXPECT_GE(SHTRAF::NAEZD_, 2500);
      EXPECT_LE(SHTRAF::NAEZD_, 3999);
      EXPECT_EQ(man.game_object().get_component<engine::Animation>()->current_clip(), "death");
      EXPECT_FALSE(man.collider->enabled());
    }
    EXPECT_EQ(DPS_FALIED::ANIMAL_ + DPS_FALIED::RED_LIGHT_ + DPS_FALIED::DTP_, caught) << "a chase adds nothing";
  }
}

TEST_F(RoadsideLifeTest, CitizensShowByDayWhenSwitchedOn) {
  struct Case {
    int hour, citizens;
    bool shown;
  };
  // Hours 7 and 18 are the first and last that show the citizens, with 6 and 19 just outside. The
  // noon row has the setting off.
  for (const Case& c : {Case{7, 1, true}, Case{18, 1, true}, Case{19, 1, false}, Case{6, 1, false}, Case{12, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.hour) + " h, citizens " + std::to_string(c.citizens));
    // Stored before load, so the scene finds the setting when it starts.
    key::CITIZENS.set(c.citizens);
    load(c.hour);
    EXPECT_EQ(visible("/ROADSIDE_LIFE/CITIZENS_OZERSK/OBJ"), c.shown);
  }
}

// ---- animals ----

std::vector<WanderBehavior*> wanderers() { return engine::find_components<WanderBehavior>(); }

TEST_F(RoadsideLifeTest, TheHornFrightensEveryAnimalUntilTheFrightDecays) {
  load(12);
  const auto all = wanderers();
  ASSERT_FALSE(all.empty());
  // Near the first herd, so it stays in view while the far ones are hidden.
  put_truck(require<engine::GameObject>("/ROADSIDE_LIFE/ANIMALS_1").transform().position() + Vec3{30, 2, 0});
  std::vector<float> base;
  // Each animal has its own pace, so the values are kept per index to compare with after the horn.
  for (auto* w : all) base.push_back(w->speed);
  engine::set_held("GUDOK", true);
  // The horn stays down until the frame just after a multiple of 150, so the periodic check finds
  // it pressed. 151 frames cover a whole period from any starting point.
  ASSERT_TRUE(run_until([] { return engine::frame_count() % 150 == 1; }, 151, "the fright check"));
  engine::set_held("GUDOK", false);
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_GT(all[i]->speed_, 0.7f) << "far or near";
    // Fright adds 3 to the animal's own pace: the cow, at 1.5, runs at 4.5 until it calms.
    EXPECT_FLOAT_EQ(all[i]->speed, base[i] + 3);
    EXPECT_EQ(all[i]->currentState, WanderingState::Moving);
  }
  // No pause while frightened, however often the point is passed.
  auto& near = require<WanderBehavior>("/ROADSIDE_LIFE/ANIMALS_1/OBJ/COW_1");
  bool paused = false;
  // 900 frames are six rounds of the 150-frame check, enough for the fright to fall to zero. A
  // pause counts only while speed_ is still above zero, as a calm animal may rest.
  for (int i = 0; i < 150 * 6; ++i, frames(1)) paused |= near.speed_ > 0 && near.currentState == WanderingState::Pausing;
  EXPECT_FALSE(paused);
  EXPECT_EQ(near.speed_, 0.0f) << "decayed";
  EXPECT_FLOAT_EQ(near.speed, 1.5f) << "back to the scene's pace";
}

TEST_F(RoadsideLifeTest, AnimalHitAboveTwentyKmhDiesAndIsFinedOnBothBranches) {
  // 20 km/h must do nothing and 21 must kill, which fixes the limit as strictly above 20.
  for (int kmh : {20, 21}) {
    SCOPED_TRACE(kmh);
    load(12);
    auto& cow = require<WanderBehavior>("/ROADSIDE_LIFE/ANIMALS_1/OBJ/COW_1");
    DPS_PATRUL::IN_VIEW_ZONE = true;
    DPS_PATRUL::CHASE = true;
    speed(kmh);
    put_truck(cow.transform().position());
    if (kmh == 20) {
      EXPECT_EQ(cow.th, 0);
      EXPECT_TRUE(cow.enabled());
      EXPECT_EQ(SHTRAF::ANIMAL_, 0);
      continue;
    }
    EXPECT_EQ(cow.th, 1);
    EXPECT_FALSE(cow.enabled()) << "it wanders no more";
    EXPECT_FALSE(cow.game_object().get_component<engine::BoxCollider>()->enabled());
    EXPECT_GE(SHTRAF::ANIMAL_, 1300);
    EXPECT_LE(SHTRAF::ANIMAL_, 1999);
    EXPECT_GE(DPS_FALIED::ANIMAL_, 1300);
    // Two charges of at least 1300 would exceed 1999, so this bound also proves the hit was
    // counted once in each ledger.
    EXPECT_LE(DPS_FALIED::ANIMAL_, 1999);
    EXPECT_EQ(cow.game_object().get_component<engine::Animation>()->current_clip(), "death");
  }
}

TEST_F(RoadsideLifeTest, ElkWithItsOwnDeathHandlerLosesItsSoundAndCollider) {
  load(12);
  auto& elk = require<ANIMAL_DEATH_TRIGGER>("/ROADSIDE_LIFE/ANIMALS_5/OBJ/ELK");
  DPS_PATRUL::IN_VIEW_ZONE = true;
  speed(50);
  put_truck(elk.transform().position());
  EXPECT_EQ(elk.h, 1);
  EXPECT_EQ(elk.game_object().get_component<engine::AudioSource>(), nullptr);
  // The cow's collider is only switched off, while here the components are gone altogether, so the
  // lookups return null.
  EXPECT_EQ(elk.game_object().get_component<engine::BoxCollider>(), nullptr);
  EXPECT_GE(SHTRAF::ANIMAL_, 1300);
}

TEST_F(RoadsideLifeTest, AnimalsStandOnTheGroundByTheMapFlag) {
  load(12);
  auto& cow = require<WanderBehavior>("/ROADSIDE_LIFE/ANIMALS_1/OBJ/COW_1");
  // Worked out anew on each call, because the cow wanders and the ground height changes with its
  // place.
  const auto ground_here = [&] {
    const Vec3 p = cow.transform().position();
    return engine::physics::terrain_height(p.x, p.z);
  };
  frames(150);
  EXPECT_NEAR(cow.transform().position().y, ground_here(), 0.05f);
  // The snow map's level on the summer ground: the animal follows the flag, not the ground under it.
  MAP_CHANGER::CURRENT_MAP_SNOW = true;
  frames(150);
  // Compares the shift with the difference of the two offsets, so the test holds whatever their
  // actual values are.
  EXPECT_NEAR(cow.transform().position().y - ground_here(), animal_ground_offset(true) - animal_ground_offset(false), 0.05f);
}

TEST_F(RoadsideLifeTest, AnimalsSwitchedOffAreGoneUnlessParked) {
  // Stored before the scene loads, so the herds meet the setting as they start.
  key::ANIMAL.set(0);
  load(12);
  EXPECT_TRUE(engine::find_components<WanderBehavior>().empty());
  engine::GameObject& yard = engine::create_object("PARKING_ANIMALS");
  // The object is kept inactive while the component is added, so PARKING is already true when it
  // first becomes active. Otherwise it could start as an ordinary group and be removed.
  yard.set_active(false);
  yard.add_component<ANIMAL_CONTROL4>().PARKING = true;
  yard.set_active(true);
  frames(2);
  EXPECT_NE(engine::find_path("/PARKING_ANIMALS"), nullptr);
}

TEST_F(RoadsideLifeTest, AnimalGroupsHideFarAwayAndKeepTheirLookAtNight) {
  load(12);
  auto& group = require<ANIMAL_CONTROL4>("/ROADSIDE_LIFE/ANIMALS_1");
  ASSERT_TRUE(visible("/ROADSIDE_LIFE/ANIMALS_1/OBJ"));
  // The group looks at its distance only every 400 frames, so the test waits for the frame just
  // after a check, wherever the count stands now.
  ASSERT_TRUE(run_until([] { return engine::frame_count() % 400 == 1; }, 401, "the group check"));
  EXPECT_GT(group.distances, 250) << "far from home";
  EXPECT_FALSE(visible("/ROADSIDE_LIFE/ANIMALS_1/OBJ"));
  // Near at night: stays as it was; by day it shows.
  put_truck(group.transform().position() + Vec3{20, 2, 0});
  auto* cam = engine::main_camera();
  ASSERT_NE(cam, nullptr);
  // Puts the camera about 30 m from the group, far inside the limit of 250. It is called before
  // every frame because the camera follows the truck and would drift from this spot.
  const auto camera_near = [&] { cam->transform().set_position(group.transform().position() + Vec3{0, 5, 30}); };
  auto* sky = engine::find_component<SKY_TIME_MODULE>();
  ASSERT_NE(sky, nullptr);
  sky->hour = 23;
  // One frame lets the new hour take effect in the scene before the next group check.
  frames(1);
  ASSERT_TRUE(run_until([&] { camera_near(); return engine::frame_count() % 400 == 1; }, 401, "the group check"));
  // Near enough to show, but it is night, so the group stays as the last check left it, which is
  // hidden.
  EXPECT_FALSE(visible("/ROADSIDE_LIFE/ANIMALS_1/OBJ"));
  EXPECT_LT(group.distances, 250);
  sky->hour = 12;
  frames(1);
  ASSERT_TRUE(run_until([&] { camera_near(); return engine::frame_count() % 400 == 1; }, 401, "the group check"));
  EXPECT_TRUE(visible("/ROADSIDE_LIFE/ANIMALS_1/OBJ")) << "near by day";
}

}  // namespace
}  // namespace kovr
