// The map switch through the driving scene: the start step per stored map, both load operations, the puzzle board and the snow daylight.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/report_achievement.h"
#include "core/screen_fader.h"
#include "core/time_scales.h"
#include "platform/game_services.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"
#include "truck_world/map_changer.h"
#include "truck_world/sector_systems.h"
#include "truck_world/sky_time_module.h"

namespace kovr {
namespace {

// Loads the driving scene with a stored map number, switches maps or opens the puzzle board, and
// checks the state frame by frame. Additive scene loads get a set delay in frames, so the tests
// can look at the world both while a map is still loading and after it is in. The map flag and the
// puzzle request are static and outlive a scene, while the map changer itself is found anew at
// each start. The keys must be written before the scene loads, since the start step reads them.
class MapSwitchTest : public GameFixture {
 protected:
  void start_on(int map) {
    keys().set_int("FIRST_LAUNCH", 1);
    keys().set_int("CURRENT_MAP", map);
    engine::load_scene("CARRER");
    frames(2);
    maps_ = engine::find_component<MAP_CHANGER>();
    ASSERT_NE(maps_, nullptr);
  }
  static engine::StoredSettings& keys() { return engine::stored_settings(); }
  MAP_CHANGER& maps() { return *maps_; }
  static engine::Vec3 truck_at() { return require("/KOVR_MAIN").transform().position(); }
  static float marker_x() { return require("/KOVR_MAIN/KOVR_FORMAP_SNOW").transform().local_position().x; }
  // Counts the copies instead of asking whether the scene is loaded, because a scene loaded twice
  // would pass that question.
  static int copies_loaded(const std::string& scene) {
    int n = 0;
    for (const auto& s : engine::loaded_scenes()) n += s.name == scene;
    return n;
  }
  static engine::Camera& camera() { return require<engine::Camera>("/Main Camera"); }

 private:
  // Belongs to the scene of the last start_on call and is replaced by the next one; maps() may be
  // used only after such a call.
  MAP_CHANGER* maps_ = nullptr;
};

TEST_F(MapSwitchTest, TheStartStepFollowsTheStoredMap) {
  struct Case {
    int key;
    bool snow;
  };
  // Only the value 1 means the snow map; 7 shows that an unknown number starts on the summer map.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{7, false}}) {
    SCOPED_TRACE("CURRENT_MAP " + std::to_string(c.key));
    // Set to the opposite of what is expected, so the check below passes only if the start step
    // really writes the flag.
    MAP_CHANGER::CURRENT_MAP_SNOW = !c.snow;  // what the last scene left
    engine::set_additive_load_delay("SNOW_ISLAND", 20);
    start_on(c.key);
    EXPECT_EQ(MAP_CHANGER::CURRENT_MAP_SNOW, c.snow);
    EXPECT_TRUE(maps().load_on_start);
    EXPECT_FLOAT_EQ(marker_x(), c.snow ? 0.0f : -17.1f);
    EXPECT_EQ(visible("/KOVR_MAIN/CAB/USHANKA"), c.snow);
    for (const char* summer_only : {"/Terrain", "/OLD_ROAD", "/AIR_LINERS", "/CAR_TRAFFIC_SUMMER", "/CAR_WAYPOINT_SUMMER"})
      EXPECT_EQ(visible(summer_only), !c.snow) << summer_only;
    EXPECT_FALSE(engine::is_scene_loaded("SNOW_ISLAND")) << "an additive load takes its frames";
    // start_on has already run 2 frames of the 20-frame delay, so the island was still out above;
    // these 20 bring the total to 22.
    frames(20);
    EXPECT_EQ(engine::is_scene_loaded("SNOW_ISLAND"), c.snow);
    EXPECT_EQ(visible("/SNOW_SECTORS/S_SEAPORT"), c.snow);
  }
}

TEST_F(MapSwitchTest, SnowMapSwitchUnloadsSummerSectorsAndPlacesTheTruckAtTheFerry) {
  start_on(0);
  frames(2);
  ASSERT_TRUE(engine::is_scene_loaded("CARRERS")) << "the truck starts in the quarry sector";
  auto& mafia = engine::create_object("MAFIA_CAR");
  mafia.set_tag("MAFIA");
  // A reference that turns false once the object is destroyed, so the car can still be asked about
  // after the switch has removed it.
  const engine::Ref<engine::GameObject> mafia_ref = mafia.ref();
  const int saves = keys().save_count();
  engine::set_additive_load_delay("SNOW_ISLAND", 10);

  maps().LOAD_SNOWMAP();
  EXPECT_TRUE(MAP_CHANGER::CURRENT_MAP_SNOW);
  EXPECT_EQ(keys().get_int("CURRENT_MAP"), 0) << "the ferry writes the map key";
  EXPECT_NEAR(keys().get_float("POS_X"), 5555.39f, 0.01f);
  EXPECT_NEAR(keys().get_float("POS_Y"), 11.1f, 0.01f);
  EXPECT_NEAR(keys().get_float("POS_Z"), 1734.24f, 0.01f);
  EXPECT_NEAR(keys().get_float("ROT"), 4.768f, 0.01f);
  // The four position keys are written with a single save.
  EXPECT_EQ(keys().save_count(), saves + 1);
  EXPECT_FALSE(visible("/Terrain"));
  EXPECT_TRUE(visible("/KOVR_MAIN/CAB/USHANKA"));
  EXPECT_FLOAT_EQ(marker_x(), 0.0f);
  EXPECT_EQ(require<SECTOR_SYSTEMS>("/SECTORS/CARRERS").current_map_loaded, 0)
      << "the summer volumes start over";

  // The switch sets the keys and the visible objects at once, but the removal of the mafia car and
  // the unloading of the sector are checked only after a frame.
  frames(1);
  EXPECT_FALSE(mafia_ref);
  EXPECT_FALSE(engine::is_scene_loaded("CARRERS"));
  frames(10);
  ASSERT_TRUE(engine::is_scene_loaded("SNOW_ISLAND"));
  // With the island in, the sector volumes need some frames to notice the truck and load the port
  // scene around it.
  frames(5);
  EXPECT_EQ(GAME::CURRENT_SECTOR, 18) << "the ferry lands in the snow port's sector";
  EXPECT_TRUE(engine::is_scene_loaded("S_SEAPORT"));
  EXPECT_NEAR(truck_at().x, 5555.39f, 1.0f);
  EXPECT_GT(truck_at().y, 5.0f) << "the truck stands on the island";
}

TEST_F(MapSwitchTest, TheTruckWaitsOnTheFerryUntilTheIslandIsIn) {
  start_on(0);
  frames(60);
  ASSERT_TRUE(ScreenFader::YES);
  maps().LOAD_SNOWMAP();  // the island takes its usual 90 frames
  frames(60);
  EXPECT_FALSE(ScreenFader::YES);
  // Still at the ferry's height after 60 frames without ground below. A truck left to fall for
  // that long would be far outside the half unit allowed.
  EXPECT_NEAR(truck_at().y, 11.0f, 0.5f);
  // Together with the 60 frames before, this passes the 90 frames of the island load and leaves
  // time for the screen to fade in again.
  frames(120);
  EXPECT_TRUE(engine::is_scene_loaded("SNOW_ISLAND"));
  EXPECT_TRUE(ScreenFader::YES);
  frames(60);
  EXPECT_GT(truck_at().y, 9.0f) << "standing on the island, not fallen through it";
}

TEST_F(MapSwitchTest, SummerMapSwitchLoadsTheSeaPortOnceAndUnloadsTheSnowWorld) {
  engine::set_additive_load_delay("SNOW_ISLAND", 2);
  // The position is stored before the start so that the truck begins inside the snow port's sector
  // and its scene is loaded, which gives the switch something to unload.
  keys().set_float("POS_X", 5560);  // saved on the snow map near the port
  keys().set_float("POS_Y", 11);
  keys().set_float("POS_Z", 1740);
  keys().set_float("ROT", 0);
  start_on(1);
  frames(10);
  ASSERT_TRUE(engine::is_scene_loaded("S_SEAPORT"));
  engine::set_additive_load_delay("SEA_PORT", 20);

  maps().LOAD_SUMMERMAP();
  EXPECT_FALSE(MAP_CHANGER::CURRENT_MAP_SNOW);
  EXPECT_NEAR(keys().get_float("POS_Y"), -15.9f, 0.01f);
  EXPECT_NEAR(keys().get_float("ROT"), 183.2f, 0.01f);
  EXPECT_TRUE(visible("/Terrain"));
  EXPECT_FLOAT_EQ(marker_x(), -17.1f);
  // Five of the 20 frames: the snow scenes are gone, the sea port is still loading, and the truck
  // already stands in the port's volume, which could ask for the same scene again.
  frames(5);
  EXPECT_FALSE(engine::is_scene_loaded("S_SEAPORT"));
  EXPECT_FALSE(engine::is_scene_loaded("SNOW_ISLAND"));
  EXPECT_EQ(GAME::CURRENT_SECTOR, 4) << "the truck arrives inside the sea port's volume while it loads";
  // 25 frames in all. A second request made within the first five would also have finished by now
  // and would show as a second copy.
  frames(20);
  EXPECT_EQ(copies_loaded("SEA_PORT"), 1);
}

TEST_F(MapSwitchTest, SummerSectorsStreamAgainAfterARoundTrip) {
  start_on(0);
  frames(2);
  engine::set_additive_load_delay("SNOW_ISLAND", 2);
  maps().LOAD_SNOWMAP();
  frames(10);
  maps().LOAD_SUMMERMAP();
  frames(5);
  const engine::Vec3 c = require("/SECTORS/CARRERS").transform().position();
  // The way out unloaded CARRERS, so its volume has to load the scene once more when the truck is
  // put back over its centre.
  ASSERT_TRUE(session().teleport(c.x, 40, c.z, 0).ok);
  frames(3);
  EXPECT_EQ(GAME::CURRENT_SECTOR, 8);
  EXPECT_TRUE(engine::is_scene_loaded("CARRERS"));
}

TEST_F(MapSwitchTest, PuzzleBoardCountsPiecesAndOnlyAFullSetOpensTheFinalPanel) {
  struct Case {
    int found;  // keys PAZL_PART0.. at 1
    bool final_panel;
    int shown;  // the board's count
  };
  // The board holds pieces 0..23: a 25th key set as well still makes a whole board.
  for (const Case c : {Case{23, false, 23}, Case{24, true, 24}, Case{25, true, 24}}) {
    SCOPED_TRACE(std::to_string(c.found) + " pieces");
    start_on(0);
    // Writes all 25 keys in each case, the zeros included, so no piece is left over from an
    // earlier run.
    for (int i = 0; i <= 24; ++i) keys().set_int("PAZL_PART" + std::to_string(i), i < c.found ? 1 : 0);
    const auto reports = [] {
      auto a = engine::game_services::achievement(std::string(achievement_id(AchievementRole::AllPuzzlePieces)));
      return a ? a->reports : 0;
    };
    // The count of reports goes on from case to case, so only the difference is checked; an
    // achievement not reported yet counts as 0.
    const int reported = reports();
    // The flag is a request that the next frame takes up and clears, which is why it is expected
    // to be false right after.
    MAP_CHANGER::PUZZLE_FOUND = true;
    frames(1);
    EXPECT_FALSE(MAP_CHANGER::PUZZLE_FOUND);
    EXPECT_FLOAT_EQ(engine::time_scale(), kPausedTimeScale);
    EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI/UI_PLAYER"));
    // The button's image is switched off by itself, besides the hidden panel above it.
    EXPECT_FALSE(require<engine::Image>("/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button").enabled());
    EXPECT_TRUE(visible("/PUZZLE"));
    EXPECT_TRUE(visible("/PUZZLE2"));
    EXPECT_EQ(require<engine::Text>("/PUZZLE2/PUZZLE_TEXT").text,
              std::to_string(c.shown) + " / 24");
    EXPECT_EQ(visible("/PUZZLE_UI"), c.final_panel);
    EXPECT_EQ(reports(), reported + (c.final_panel ? 1 : 0));
    EXPECT_TRUE(camera().enabled());
    // Just past the 0.3 s. The delay has to run on real time, because the game's time scale is at
    // its paused value while the board is open.
    seconds(0.35);
    EXPECT_FALSE(camera().enabled()) << "the board's view takes over after 0.3 s of real time";

    click("/PUZZLE2/CLOSE");
    EXPECT_TRUE(camera().enabled());
    EXPECT_TRUE(driving_not_paused());
    EXPECT_TRUE(visible("/UI/CANVAS/GAME_UI/UI_PLAYER"));
    EXPECT_FALSE(visible("/PUZZLE"));
    EXPECT_FALSE(visible("/PUZZLE_UI"));
  }
}

TEST_F(MapSwitchTest, ClosingTheBoardAtOnceKeepsTheCamera) {
  start_on(0);
  MAP_CHANGER::PUZZLE_FOUND = true;
  frames(1);
  click("/PUZZLE2/CLOSE");
  // Longer than the 0.3 s wait: closing the board must also cancel the pending change of view, or
  // the main camera would go dark with no board to show.
  seconds(0.5);
  EXPECT_TRUE(camera().enabled());
}

TEST_F(MapSwitchTest, SnowDaylightHoldsTheAmbientByDayOnlyAndTheSkySetsItOtherwise) {
  // Runs until the scene's ambient light is `want`, at most `secs` of real time.
  auto ambient_becomes = [&](const engine::Color& want, double secs) {
    // Stops at the first frame with the wanted colour. The comparison after the loop also catches
    // a match that comes on the very last frame.
    for (int i = 0; i < static_cast<int>(secs * 60) && engine::ambient_light() != want; ++i) frames(1);
    return engine::ambient_light() == want;
  };
  start_on(1);
  auto* sky = engine::find_component<SKY_TIME_MODULE>();
  ASSERT_NE(sky, nullptr);
  // The clock is stopped so that the hour set by hand stays put during the long waits below.
  sky->advance_clock = false;
  sky->hour = 12;
  frames(1);
  EXPECT_EQ(engine::ambient_light(), MAP_CHANGER::kSnowDaylight);
  // 8 seconds at 60 frames each, longer than the 7 allowed elsewhere for the sky to apply its own
  // colour, so a sky that still wrote the ambient by day would be noticed.
  frames(60 * 8);
  EXPECT_EQ(engine::ambient_light(), MAP_CHANGER::kSnowDaylight) << "held through the day";
  sky->hour = 23;
  EXPECT_TRUE(ambient_becomes(sky->night_ambient_color, 7)) << "at night the sky's own ambient applies";
  // Another 7 seconds at night make sure the snow daylight does not come back over the sky's
  // colour.
  frames(60 * 7);
  EXPECT_EQ(engine::ambient_light(), sky->night_ambient_color);

  // On the summer map the sky sets its day colour, the summer preset.
  start_on(0);
  // Looked up again because the new start has replaced the scene and the sky object with it.
  sky = engine::find_component<SKY_TIME_MODULE>();
  sky->advance_clock = false;
  sky->hour = 12;
  EXPECT_TRUE(ambient_becomes(sky->day_ambient_color, 7));
  // Shows that the two day colours differ, without which the checks on the snow map could not tell
  // who set the light.
  EXPECT_NE(engine::ambient_light(), MAP_CHANGER::kSnowDaylight);
}

}  // namespace
}  // namespace kovr
