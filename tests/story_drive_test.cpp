// The story played by driving: the first two tasks from their calls to their ends, each step's stop reached by the
// autopilot on the player's controls and every phone panel's button pressed as a player would. With
// KOVR_DRIVE_ALL_MARKERS=1 the truck also drives to every step marker of every task and names any it cannot reach.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/ui.h"
#include "tests/story_fixture.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/damage_system.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

class StoryDriveTest : public StoryFixture {
 protected:
  void start_engine() {
    if (car().engineRunning) return;
    if (visible("/UI/CANVAS/ENGINE_RUN/START")) {
      click("/UI/CANVAS/ENGINE_RUN/START");
    } else if (!car().engineStarting) {
      car().KillOrStartEngine();
    }
    run_until([&] { return car().engineRunning; }, 600, "the engine running");
  }
  // The drive to an object by the player's controls, the tank and the driver as a player keeps them.
  runner::StepResult drive(const std::string& path) {
    GAME::BENZIN_CURRENT = 175;
    GAME::SLEEP = 1;
    start_engine();
    return session().drive_to(path, -1);
  }
  // The panel up, its button pressed.
  void press_panel(int k, int m) {
    ASSERT_TRUE(run_until([&] { return visible(panel(k, m)); }, 10, "panel " + std::to_string(m)));
    click(panel(k, m) + "/BUTTON");
  }
  // The truck set on the nearest road, along it.
  void onto_the_road() {
    const engine::Vec3 at = require("/KOVR_MAIN").transform().position();
    float heading = 0;
    const RoadPoint q = nearest_road_point(WorldMap::Summer, at.x, at.z, &heading);
    ASSERT_TRUE(session().teleport(q.x, carrer_ground_at(q.x, q.z) + 0.6f, q.z, heading).ok);
    frames(30);
  }
  void drive_to_step(int k, int e) {
    const std::string zone = "/ZADANIE_" + std::to_string(k) + "_EP" + std::to_string(e) + "/ZONE";
    ASSERT_NE(engine::find_any(zone), nullptr) << zone;
    const runner::StepResult r = drive(zone);
    ASSERT_TRUE(r.ok) << r.message;
    frames(2);
  }
};

TEST_F(StoryDriveTest, TheFirstTwoTasksArePlayedByDrivingToEachStop) {
  engine::stored_settings().set_int("START_POSITION", 1);  // a new career's start
  drive_in(0);
  ASSERT_TRUE(run_until([] { return MISSION_MANAGER::IN_MISSION; }, 400, "the first call"));
  ASSERT_EQ(MISSION_MANAGER::CURRENT_ZADANIE, 0);
  press_panel(0, 0);
  // Ten seconds into the first drive the controls are explained, the game held meanwhile.
  start_engine();
  ASSERT_TRUE(run_until([] { return visible("/TUTORIAL_UI"); }, 1200, "the controls' explanation"));
  click("/TUTORIAL_UI/CLOSE");
  // A new game stands in the low ground by the quarry; its track climbs to South City.
  drive_to_step(0, 0);
  press_panel(0, 1);
  drive_to_step(0, 1);
  // The task's end panel.
  ASSERT_TRUE(visible(panel(0, 2)));
  EXPECT_FALSE(car().engineRunning) << "the stop switched the engine off";
  press_panel(0, 2);
  ASSERT_TRUE(run_until([] { return !MISSION_MANAGER::IN_MISSION; }, 300, "the first task closed"));
  EXPECT_EQ(key_int("ZADANIE_0"), 1);

  // The next call comes at the scheduler's next check once its timer is due.
  ASSERT_EQ(MISSION_MANAGER::CURRENT_ZADANIE, 1);
  if (visible("/TUTORIAL_UI")) click("/TUTORIAL_UI/CLOSE");
  manager().ZADANINE_TIMER = 10.5f;
  ASSERT_TRUE(run_until([] { return MISSION_MANAGER::IN_MISSION; }, 400, "the second call"));
  press_panel(1, 0);
  drive_to_step(1, 0);
  press_panel(1, 1);
  drive_to_step(1, 1);
  // This task ends by itself at its last stop: the completion shows.
  ASSERT_TRUE(run_until([] { return visible("/UI/CANVAS/COMPLETE_UI"); }, 300, "the completion"));
  EXPECT_EQ(key_int("ZADANIE_1"), 1);
}

// On demand: every marker of every task driven to in turn, from where the last drive ended.
TEST_F(StoryDriveTest, EveryMarkerCanBeDrivenTo) {
  const char* all = std::getenv("KOVR_DRIVE_ALL_MARKERS");
  if (!all || std::string(all) != "1") GTEST_SKIP() << "set KOVR_DRIVE_ALL_MARKERS=1 to drive to every marker";
  engine::stored_settings().set_int("START_POSITION", 1);
  drive_in(0);
  hold_story_calls();
  onto_the_road();
  std::vector<std::string> unreached;
  int reached = 0;
  for (int k = 0; k < MISSION_MANAGER::kTasks; ++k) {
    for (int e = 0; e < 4; ++e) {
      const std::string root = "/ZADANIE_" + std::to_string(k) + "_EP" + std::to_string(e);
      engine::instantiate(root.substr(1), require(task_path(k)).transform().position(), {});
      std::string goal;
      if (engine::find_any(root + "/ZONE")) goal = root + "/ZONE";
      else if (engine::find_any(root + "/CAR_0")) goal = root + "/CAR_0";
      if (!goal.empty()) {
        const runner::StepResult r = drive(goal);
        if (r.ok) ++reached;
        else unreached.push_back(goal + ": " + r.message);
        if (!r.ok) onto_the_road();  // the next drive starts from a road
        std::printf("%s %s: %s\n", r.ok ? "reached" : "UNREACHED", goal.c_str(), r.message.c_str());
      }
      for (engine::GameObject* o : engine::find_all_with_tag("MISSION")) engine::destroy(o);
      MISSION_CONTROL::COMPLETE_EP = 0;
      frames(1);
    }
  }
  const runner::StepResult blast = drive("/STORY_PEOPLE/EXPLOSION_SITE");
  if (!blast.ok) unreached.push_back("/STORY_PEOPLE/EXPLOSION_SITE: " + blast.message);
  std::string list;
  for (const std::string& u : unreached) list += "\n  " + u;
  EXPECT_TRUE(unreached.empty()) << unreached.size() << " markers not reached (" << reached << " reached):" << list;
}

}  // namespace
}  // namespace kovr
