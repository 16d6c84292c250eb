// Sector streaming through the driving scene: the sector volumes, their additive loads and the delayed unloads.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/time_scales.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "services_garage/benzin_service.h"
#include "story_police_events/dps_patrul.h"
#include "tests/support/game_fixture.h"
#include "truck_world/sector_systems.h"

namespace kovr {
namespace {

// Two neighbouring summer sectors away from where the truck starts.
constexpr const char* kNear = "GOROD2";  // sector 12
constexpr const char* kSide = "CARRERS";  // sector 8, south of it

class SectorStreamingTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::stored_settings().set_int("FIRST_LAUNCH", 1);
    engine::load_scene("CARRER");
    frames(2);
    ASSERT_NE(engine::find_any("/KOVR_MAIN/BODY"), nullptr);
  }

  static SECTOR_SYSTEMS& volume(const std::string& scene) {
    engine::GameObject* o = engine::find_any("/SECTORS/" + scene);
    EXPECT_NE(o, nullptr) << scene;
    return *o->get_component<SECTOR_SYSTEMS>();
  }
  // Puts the truck above the middle of a sector's ground and lets the physics see it.
  void drive_into(const std::string& scene) {
    const engine::Vec3 c = volume(scene).transform().position();
    ASSERT_TRUE(session().teleport(c.x, 40, c.z, 0).ok);
    frames(2);
  }
  static SECTOR_SYSTEMS* volume_of_sector(int sector) {
    for (SECTOR_SYSTEMS* v : engine::find_components<SECTOR_SYSTEMS>())
      if (v->current_sector == sector) return v;
    return nullptr;
  }
  // Game time runs at the game's own scale (1.1 in play).
  void game_seconds(double s) {
    const double end = engine::time() + s;
    const int bound = static_cast<int>(s / engine::frame_interval()) + 2;  // at a scale of 1 or more
    run_until([&] { return engine::time() >= end; }, bound, "game time");
  }
  static int copies_loaded(const std::string& scene) {
    int n = 0;
    for (const auto& s : engine::loaded_scenes()) n += s.name == scene;
    return n;
  }
};

TEST_F(SectorStreamingTest, EnteringMakesTheSectorCurrentAndLoadsItsSceneOnALaterFrame) {
  engine::set_additive_load_delay(kNear, 30);
  const int before = GAME::CURRENT_SECTOR;
  ASSERT_NE(before, 12) << "the truck starts in another sector";
  SECTOR_SYSTEMS* start = volume_of_sector(before);
  ASSERT_NE(start, nullptr) << "the truck starts in a sector";
  frames(2);
  EXPECT_TRUE(engine::is_scene_loaded(start->MAP_NAME)) << "the start sector streams in";

  drive_into(kNear);
  EXPECT_EQ(GAME::CURRENT_SECTOR, 12);
  EXPECT_EQ(GAME::OLD_SECTOR, before);
  EXPECT_EQ(volume(kNear).current_map_loaded, 1);
  EXPECT_FALSE(engine::is_scene_loaded(kNear)) << "the load takes its frames";
  EXPECT_TRUE(sector_scene_present(kNear));
  load_sector_scene(kNear);  // a second request while it is on its way
  frames(30);
  EXPECT_EQ(copies_loaded(kNear), 1);
}

TEST_F(SectorStreamingTest, LeavingUnloadsAfterSixtyGameSecondsUnlessPaused) {
  drive_into(kNear);
  frames(2);
  ASSERT_TRUE(engine::is_scene_loaded(kNear));
  drive_into(kSide);
  EXPECT_EQ(GAME::CURRENT_SECTOR, 8);
  EXPECT_EQ(GAME::OLD_SECTOR, 12);
  game_seconds(58);
  EXPECT_TRUE(engine::is_scene_loaded(kNear));
  game_seconds(3);
  EXPECT_FALSE(engine::is_scene_loaded(kNear));
  EXPECT_EQ(volume(kNear).current_map_loaded, 0);

  // Paused, the wait practically stops.
  drive_into(kNear);
  frames(2);
  drive_into(kSide);
  engine::set_time_scale(kPausedTimeScale);
  seconds(65);
  EXPECT_TRUE(engine::is_scene_loaded(kNear));
}

TEST_F(SectorStreamingTest, ComingBackWithinTheWaitKeepsTheSceneAndCountsAsASectorChange) {
  drive_into(kNear);
  drive_into(kSide);
  game_seconds(30);
  drive_into(kNear);
  EXPECT_EQ(GAME::CURRENT_SECTOR, 12);
  EXPECT_EQ(GAME::OLD_SECTOR, 8);
  EXPECT_EQ(volume(kNear).current_map_loaded, 2);
  game_seconds(40);
  EXPECT_TRUE(engine::is_scene_loaded(kNear));
  EXPECT_EQ(volume(kNear).current_map_loaded, 1);
  drive_into(kSide);
  game_seconds(61);
  EXPECT_FALSE(engine::is_scene_loaded(kNear)) << "a later stay and exit still unloads";
}

TEST_F(SectorStreamingTest, LeavingAgainWithinOneWaitUnloadsSixtySecondsAfterTheLastExit) {
  drive_into(kNear);
  drive_into(kSide);  // the wait starts
  game_seconds(10);
  drive_into(kNear);
  game_seconds(10);
  drive_into(kSide);  // out again while that wait runs
  game_seconds(45);        // the first wait has ended
  EXPECT_TRUE(engine::is_scene_loaded(kNear));
  EXPECT_EQ(volume(kNear).current_map_loaded, 1);
  game_seconds(20);
  EXPECT_FALSE(engine::is_scene_loaded(kNear));
  EXPECT_EQ(volume(kNear).current_map_loaded, 0);

  // And the volume works as new: a twice re-entered volume still moves the sector number.
  drive_into(kNear);
  drive_into(kSide);
  drive_into(kNear);
  drive_into(kSide);
  drive_into(kNear);
  EXPECT_EQ(GAME::CURRENT_SECTOR, 12);
  EXPECT_EQ(GAME::OLD_SECTOR, 8);
}

TEST_F(SectorStreamingTest, ASecondReturnWithinOneWaitChangesNothing) {
  drive_into(kNear);
  drive_into(kSide);
  game_seconds(10);
  drive_into(kNear);  // back once: state 2, a sector change
  ASSERT_EQ(volume(kNear).current_map_loaded, 2);
  ASSERT_EQ(GAME::CURRENT_SECTOR, 12);
  const engine::Vec3 c = volume(kNear).transform().position();
  ASSERT_TRUE(session().teleport(c.x, 40, c.z + 400, 0).ok);  // out into the next sector
  frames(2);
  GAME::CURRENT_SECTOR = 3;
  GAME::OLD_SECTOR = 2;
  drive_into(kNear);  // back again within the same wait
  EXPECT_EQ(volume(kNear).current_map_loaded, 2);
  EXPECT_EQ(GAME::CURRENT_SECTOR, 3) << "state 2 does nothing on entry";
  EXPECT_EQ(GAME::OLD_SECTOR, 2);
}

TEST_F(SectorStreamingTest, FirstEntryResetsBurntStationsAndFlagsASectorChangeDuringAChase) {
  struct Case {
    const char* scene;
    int sector;
    bool dynamic;
    bool chase;
  };
  for (const Case c : {Case{kNear, 12, true, false}, Case{"STROYKA", 7, false, true}}) {
    SCOPED_TRACE(c.scene);
    volume(c.scene).dynamic_loading = c.dynamic;
    BENZIN_SERVICE::BLOW_ = 5;
    DPS_PATRUL::CHASE = c.chase;
    DPS_PATRUL::SECTOR_CHANGED = false;
    drive_into(c.scene);
    frames(2);
    EXPECT_EQ(GAME::CURRENT_SECTOR, c.sector);
    EXPECT_EQ(BENZIN_SERVICE::BLOW_, 0);
    EXPECT_EQ(DPS_PATRUL::SECTOR_CHANGED, c.chase);
    EXPECT_EQ(engine::is_scene_loaded(c.scene), c.dynamic);

    // A re-entry restores nothing; the stations only lower the burnt state with time.
    drive_into(kSide);
    BENZIN_SERVICE::BLOW_ = 5;
    drive_into(c.scene);
    EXPECT_GT(BENZIN_SERVICE::BLOW_, 4.5f);
    drive_into(kSide);
  }
}

TEST_F(SectorStreamingTest, OnlyTheTrucksOwnColliderCounts) {
  const int before = GAME::CURRENT_SECTOR;
  const engine::Vec3 c = volume(kNear).transform().position();
  auto& crate = engine::create_object("CRATE");
  crate.transform().set_position({c.x, 40, c.z});
  crate.add_component<engine::Rigidbody>();
  crate.add_component<engine::BoxCollider>(engine::Vec3{1, 1, 1});
  frames(5);
  EXPECT_EQ(GAME::CURRENT_SECTOR, before);
  EXPECT_EQ(volume(kNear).current_map_loaded, 0);
}

}  // namespace
}  // namespace kovr
