// The truck's body selector in "CARRER": the owned body at start, a job's body fitted and the owned body put back, the trailers' couplings.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "cargo_career/cargo_mode.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "platform/vehicle.h"
#include "tests/support/game_fixture.h"
#include "truck_world/kuzov_select.h"

namespace kovr {
namespace {

// Loads the driving scene with an owned body in the settings, posts requests through two statics
// and checks which body shows, what is coupled and where the trailers rest. CARGO_MODE::KUZOV
// carries the body and CARGO_MODE::PICKUP_GRUZ the action, 2 to fit it and -2 to put the owned
// body back. The selector acts on the next frame, sets both to 0 once the request is served and
// leaves the fitted body in GAME::KUZOV_SELECT. A job's body is temporary, so loading the scene
// again returns to the owned one.
const std::vector<std::string> kBodyObjects{"NO_KUZOV", "SHORT_KUZOV", "LONG_KUZOV", "TANKER", "TRAL"};

class KuzovSelectTest : public GameFixture {
 protected:
  // Can be called more than once in a test: each load builds the scene anew, so the pointers are
  // fetched again and older ones must not be kept.
  void load_carrer(int owned) {
    engine::stored_settings().set_int("KUZOV", owned);
    ASSERT_TRUE(session().load("CARRER").ok);
    frames(1);  // the start steps
    truck = engine::find_any("/KOVR_MAIN");
    ASSERT_NE(truck, nullptr);
    selector = truck->get_component<KUZOV_SELECT>();
    ASSERT_NE(selector, nullptr);
  }
  // Both statics are written before the frame, so the selector sees them as a pair.
  void request(int pickup, int body) {
    CARGO_MODE::KUZOV = body;
    CARGO_MODE::PICKUP_GRUZ = pickup;
    frames(1);
  }
  engine::GameObject* body(const std::string& name) { return truck->find_child("KUZOV_MOUNT/" + name); }
  // Tries the truck itself first and then the mount, so callers need not know where a body object
  // hangs.
  engine::GameObject* part(const std::string& name) {
    engine::GameObject* o = truck->find_child(name);
    return o ? o : body(name);
  }
  // Meant for LONG_KUZOV, TANKER and TRAL, the bodies that carry a joint.
  engine::Joint* joint(const std::string& name) { return body(name)->get_component<engine::Joint>(); }
  // A joint with no connected body counts as uncoupled.
  bool coupled(const std::string& name) { return joint(name)->connected_body().get() == truck->get_component<engine::Rigidbody>(); }
  // Exactly `shown` of the five body objects are visible, and the rest of the dressing matches.
  void expect_rear(const std::string& shown, bool ui, bool lights) {
    for (const std::string& name : kBodyObjects)
      EXPECT_EQ(part(name)->active_in_hierarchy(), name == shown) << name;
    EXPECT_EQ(require("/UI/CANVAS/GAME_UI/KUZOV_UI").active_in_hierarchy(), ui) << "KUZOV_UI";
    for (const char* l : {"REAR_LIGHT_L", "REAR_LIGHT_R"}) EXPECT_EQ(truck->find_child(l)->active_in_hierarchy(), lights) << l;
  }
  void expect_at_rest(const std::string& name, const BodyRestPose& pose) {
    const engine::Transform& t = body(name)->transform();
    EXPECT_NEAR(distance(t.local_position(), pose.position), 0, 1e-3f) << name;
    // Compares the angle between the turns and not the components, since a quaternion and its
    // negative are the same rotation.
    EXPECT_LT(engine::angle_between(t.local_rotation(), engine::Quat::euler(0, pose.yaw, 0)), 0.01f) << name;
  }
  engine::GameObject* truck = nullptr;
  KUZOV_SELECT* selector = nullptr;
};

struct OwnedCase {
  int key;
  // What GAME::KUZOV_SELECT must hold after the load; it differs from the key when the key is no
  // owned body.
  int select;
  const char* shown;
  bool ui;
};
// The stored 7 is no owned body, so it falls back to 0 and shows NO_KUZOV.
const OwnedCase kOwned[] = {{0, 0, "NO_KUZOV", false}, {1, 1, "SHORT_KUZOV", true}, {7, 0, "NO_KUZOV", false}};

TEST_F(KuzovSelectTest, EveryStartShowsTheOwnedBodyWhateverWasFittedBefore) {
  for (const OwnedCase& c : kOwned) {
    SCOPED_TRACE("KUZOV " + std::to_string(c.key));
    // A static outlives the scene, so a leftover job body is planted here for the start to
    // overwrite.
    GAME::KUZOV_SELECT = 3;
    load_carrer(c.key);
    EXPECT_EQ(GAME::KUZOV_SELECT, c.select);
    expect_rear(c.shown, c.ui, true);
    for (const char* j : {"LONG_KUZOV", "TANKER", "TRAL"}) EXPECT_EQ(joint(j)->connected_body().get(), nullptr) << j;
    expect_at_rest("LONG_KUZOV", kLongBodyRest);
    expect_at_rest("TANKER", kTrailerRest);
  }
}

struct JobCase {
  int body;
  const char* shown;
  // The joints that must be tied to the truck. Bodies 3 and 4 both couple the two trailers and
  // differ only in which one is shown.
  std::set<std::string> coupled;
};
const JobCase kJobs[] = {
    {1, "SHORT_KUZOV", {}},
    {2, "LONG_KUZOV", {"LONG_KUZOV"}},
    {3, "TANKER", {"TANKER", "TRAL"}},
    {4, "TRAL", {"TANKER", "TRAL"}},
};

TEST_F(KuzovSelectTest, AJobFitsItsBodyAndItsEndPutsTheOwnedBodyBack) {
  for (const OwnedCase& owned : {kOwned[0], kOwned[1]}) {
    for (const JobCase& job : kJobs) {
      SCOPED_TRACE("owned " + std::to_string(owned.key) + ", job body " + std::to_string(job.body));
      load_carrer(owned.key);
      request(2, job.body);
      EXPECT_EQ(GAME::KUZOV_SELECT, job.body);
      EXPECT_EQ(CARGO_MODE::PICKUP_GRUZ, 0);
      EXPECT_EQ(CARGO_MODE::KUZOV, 0);
      // The rear lights stay on only with the short body, while KUZOV_UI shows for each of the
      // four job bodies.
      expect_rear(job.shown, true, job.body == 1);
      for (const char* j : {"LONG_KUZOV", "TANKER", "TRAL"}) EXPECT_EQ(coupled(j), job.coupled.count(j) == 1) << j;

      // Gives the coupled bodies time to move, so that finding them at rest afterwards shows they
      // were put back.
      frames(30);
      request(-2, 0);
      EXPECT_EQ(GAME::KUZOV_SELECT, owned.select);
      EXPECT_EQ(CARGO_MODE::PICKUP_GRUZ, 0);
      EXPECT_EQ(CARGO_MODE::KUZOV, 0);
      expect_rear(owned.shown, owned.ui, true);
      for (const char* j : {"LONG_KUZOV", "TANKER", "TRAL"}) EXPECT_FALSE(coupled(j)) << j;
      expect_at_rest("LONG_KUZOV", kLongBodyRest);
      expect_at_rest("TANKER", kTrailerRest);
      expect_at_rest("TRAL", kTrailerRest);
    }
  }
}

TEST_F(KuzovSelectTest, AFitWithoutABodyCodeWaitsAndARestoreAlwaysEndsTheJob) {
  load_carrer(1);
  // None of these lies in 1 to 4, so the request stays pending with both statics untouched.
  for (int k : {0, 5, -1}) {
    request(2, k);
    EXPECT_EQ(CARGO_MODE::PICKUP_GRUZ, 2) << k;
    EXPECT_EQ(CARGO_MODE::KUZOV, k);
    EXPECT_EQ(GAME::KUZOV_SELECT, 1);
    expect_rear("SHORT_KUZOV", true, true);
  }
  // The action is still 2 from the loop, so supplying a body is enough to complete the waiting
  // request.
  CARGO_MODE::KUZOV = 3;
  frames(1);
  EXPECT_EQ(GAME::KUZOV_SELECT, 3);
  EXPECT_EQ(CARGO_MODE::PICKUP_GRUZ, 0);

  // A restore ignores the body code: 9 names no body, yet the owned one returns and both statics
  // are cleared.
  request(-2, 9);
  EXPECT_EQ(GAME::KUZOV_SELECT, 1);
  EXPECT_EQ(CARGO_MODE::PICKUP_GRUZ, 0);
  EXPECT_EQ(CARGO_MODE::KUZOV, 0);
  // 1 and -1 are the job controller's (the cargo job tests follow them).
  for (int other : {3, 7}) {
    request(other, 2);
    EXPECT_EQ(GAME::KUZOV_SELECT, 1) << "code " << other << " is not the selector's";
    EXPECT_EQ(CARGO_MODE::PICKUP_GRUZ, other);
  }
}

TEST_F(KuzovSelectTest, AShortBodyRequestOverAFittedLongBodyLeavesOnlyTheShortBody) {
  load_carrer(0);
  request(2, 2);
  // A second fit with no restore in between, so the long body has to be removed by the fit itself.
  request(2, 1);
  EXPECT_EQ(GAME::KUZOV_SELECT, 1);
  expect_rear("SHORT_KUZOV", true, true);
}

TEST_F(KuzovSelectTest, AJobBodyIsNotBroughtBackByReenteringTheDrivingScene) {
  load_carrer(1);
  request(2, 4);
  ASSERT_EQ(GAME::KUZOV_SELECT, 4);
  load_carrer(1);
  EXPECT_EQ(GAME::KUZOV_SELECT, 1);
  expect_rear("SHORT_KUZOV", true, true);
}

TEST_F(KuzovSelectTest, TheTankerIsTowedOnItsCouplingAndTheHiddenLowLoaderStaysBehind) {
  // A game past its first task, at home, with a sound engine and gearbox.
  for (const char* k : {"ZADANIE_0", "START_POSITION"}) engine::stored_settings().set_int(k, 1);
  for (const char* k : {"ENGINE_LEVEL_", "GEAR_LEVEL_"}) engine::stored_settings().set_float(k, 1.0f);
  engine::stored_settings().set_int("ENGINE_LEVEL", 4);  // the strongest engine upgrade
  load_carrer(0);
  engine::GameObject& tanker = *body("TANKER");
  engine::GameObject& tral = *body("TRAL");
  request(2, 3);
  // A jointed body's origin is its coupling point.
  const engine::Vec3 hitch = truck->transform().inverse_transform_point(tanker.transform().position());
  const engine::Vec3 tral_at = tral.transform().local_position();
  frames(120);
  // The up vector's y is the cosine of the tilt: 0.98 allows about 11 degrees, and the 0.95 after
  // the drive about 18.
  EXPECT_GT(tanker.transform().up().y, 0.98f) << "stands on its wheels";
  for (auto* w : tanker.get_components_in_children<engine::WheelCollider>()) EXPECT_TRUE(w->is_grounded());

  seconds(1);
  // The engine is started through the controller and given time to run before the throttle is
  // held.
  press("I");
  seconds(1.5);
  const engine::Vec3 start = truck->transform().position();
  hold("gas", 1.0, 5);
  const float driven = distance(truck->transform().position(), start);
  EXPECT_GT(driven, 10.0f) << "the truck pulls its trailer away";
  const engine::Vec3 hitch_now = truck->transform().inverse_transform_point(tanker.transform().position());
  EXPECT_LT(distance(hitch_now, hitch), 0.3f) << "the coupling holds";
  EXPECT_GT(tanker.transform().up().y, 0.95f) << "still upright";
  EXPECT_FALSE(tral.active_in_hierarchy());
  // The position is local to the parent, so being carried along with the truck does not count as
  // movement.
  EXPECT_NEAR(distance(tral.transform().local_position(), tral_at), 0, 1e-3f) << "not simulated while hidden";
  EXPECT_TRUE(coupled("TRAL"));
}

}  // namespace
}  // namespace kovr
