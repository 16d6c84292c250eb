// The global game record: the driving scene's creation and opening steps, LOAD_GAME_ and the record's reset.
#include <gtest/gtest.h>

#include <sstream>

#include "core/game.h"
#include "core/scene_order.h"
#include "core/time_scales.h"
#include "cargo_career/passenger_service.h"
#include "challenge_modes/racing_track_control.h"
#include "platform/display.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "runner/script.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

// Wakes with the world's objects and notes what the record held at its creation.
class RecordReader : public engine::Component {
 public:
  // Static because the test never holds a pointer to the component the scene builds. The start
  // value of -1 means no reader has been created yet, which is why the test below stores a
  // different negative amount.
  static inline int money_seen = -1;
  void on_create() override { money_seen = GAME::PLAYER_MONEY; }
};

// The constant exists only for its initializer, which registers the probe before any test runs.
// The registration is made once for the process, so the later CARRER loads in this program get a
// probe too, not just the load in the test that reads it.
const bool reader_in_carrer = [] {
  engine::add_scene_contributor("CARRER", scene_order::kWorld, [] {
    engine::create_object("RECORD_READER_PROBE").add_component<RecordReader>();
  });
  return true;
}();

class GameRecordTest : public GameFixture {
 protected:
  engine::StoredSettings& keys() { return engine::stored_settings(); }
  // Keys and statics a test wants the scene to pick up must be set before this call.
  void load_carrer() {
    engine::load_scene("CARRER");
    frames(2);  // built, then started
  }
};

// The amount is checked twice on purpose. RecordReader copies it in on_create, so -4200 there
// proves the stored keys were already in GAME when the world's objects were being created; the
// check on GAME itself would also pass if the record were filled later.
TEST_F(GameRecordTest, CreationLoadsTheRecordBeforeWorldComponentsReadIt) {
  keys().set_int("PLAYER_MONEY", -4200);
  keys().set_string("LANGUAGE", "ENGLISH");
  keys().set_float("PLAYER_SLEEP", 0.75f);
  keys().set_int("PLAYER_KILOMETER_ALL", 9876);
  // These four are set away from their cleared values first, so the zero and false checks after
  // the load show a real reset and not values that were never touched.
  GAME::KUZOV_SELECT = 2;
  GAME::CARGO_MODE = 1;
  PASSENGER_SERVICE::PASSENGER_PICKUP = true;
  RACING_TRACK_CONTROL::START_NOW = true;
  load_carrer();
  EXPECT_EQ(RecordReader::money_seen, -4200);
  EXPECT_EQ(GAME::PLAYER_MONEY, -4200);
  EXPECT_EQ(GAME::LANGUAGE, "ENGLISH");
  EXPECT_FLOAT_EQ(GAME::SLEEP, 0.75f);
  EXPECT_EQ(GAME::KILOMETER_ALL, 9876);
  EXPECT_EQ(GAME::KUZOV_SELECT, 0);
  EXPECT_EQ(GAME::CARGO_MODE, 0);
  EXPECT_FALSE(PASSENGER_SERVICE::PASSENGER_PICKUP);
  EXPECT_FALSE(RACING_TRACK_CONTROL::START_NOW);
  EXPECT_TRUE(driving_not_paused());
  EXPECT_EQ(engine::sleep_timeout(), engine::kSleepNever);
  EXPECT_EQ(engine::background_loading_priority(), engine::LoadingPriority::Low);
  ASSERT_TRUE(GAME::SAVE_STORE && GAME::SAVE_STORE->is_open());
}

// The stored double tank value and the capacity expected from it. Only exactly 1 gives 350; the 2
// row shows that other non-zero values count as a single tank.
struct TankCase {
  int doublebak;
  int capacity;
};

TEST_F(GameRecordTest, TankCapacityFollowsTheDoubleTankAndIsWrittenBack) {
  for (TankCase c : {TankCase{1, 350}, TankCase{0, 175}, TankCase{2, 175}}) {
    boot();
    keys().set_int("BENZIN_DOUBLEBAK", c.doublebak);
    // The stored capacity starts at 175 in each row, so in the first row the 350 can only come
    // from the double tank key, and reading the key back shows that the load replaced it.
    keys().set_int("BENZIN_ALL", 175);
    load_carrer();
    EXPECT_EQ(GAME::BENZIN_ALL, c.capacity) << "double tank " << c.doublebak;
    EXPECT_EQ(keys().get_int("BENZIN_ALL"), c.capacity);
    EXPECT_FALSE(keys().last_save_index().has_value()) << "written back without saving";
  }
}

// One stored setting and what it should change. A zero in an expected column makes the test
// compare with the scene's own value, so a row names only the effect of its own key.
struct GraphicsCase {
  const char* key;
  int value;
  float far_clip;     // 0: the scene's own
  float pixel_error;  // 0: the scene's own
  int fps;            // 0: unchanged
};

TEST_F(GameRecordTest, GraphicsSettingsApplyOrKeepTheSceneValues) {
  // Pixel error and frame rate are read here, before the first load can change them, and serve as
  // the baseline for all rows. Reading them inside the loop would pick up what the previous row
  // had applied.
  const float scene_far = 350, scene_error = engine::terrain_height_map_pixel_error();
  const int scene_fps = engine::target_frame_rate();
  const GraphicsCase cases[] = {
      {"VIEW_DISTANCE", 0, 220, 0, 0}, {"VIEW_DISTANCE", 1, 300, 0, 0}, {"VIEW_DISTANCE", 2, 400, 0, 0},
      {"VIEW_DISTANCE", 3, 500, 0, 0}, {"VIEW_DISTANCE", 4, 0, 0, 0},   {"TERRAIN", 0, 0, 150, 0},
      {"TERRAIN", 1, 0, 50, 0},        {"TERRAIN", 2, 0, 25, 0},        {"TERRAIN", 3, 0, 0, 0},
      {"GRAPHICS_PROFILE", 0, 0, 0, 30}, {"GRAPHICS_PROFILE", 1, 0, 0, 60},
      {"GRAPHICS_PROFILE", 2, 0, 0, engine::refresh_rate()}, {"GRAPHICS_PROFILE", 3, 0, 0, 0},
  };
  for (const GraphicsCase& c : cases) {
    boot();
    // All three keys first get 9, a value that selects nothing, and then the row's key is
    // overwritten. For VIEW_DISTANCE 0 the far clip must be 220 while pixel error and frame rate
    // stay at the scene's values, so a setting that leaks into another one fails.
    keys().set_int("VIEW_DISTANCE", 9);
    keys().set_int("TERRAIN", 9);
    keys().set_int("GRAPHICS_PROFILE", 9);
    keys().set_int(c.key, c.value);
    load_carrer();
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
    engine::Camera* cam = engine::main_camera();
    ASSERT_NE(cam, nullptr);
    // The terrain base map distance is tied to the far clip that ends up in use, 40 beyond it: 220
    // gives 260, and the scene's own 350 gives 390. It has to follow even when the setting keeps
    // the scene's value.
    float far = c.far_clip ? c.far_clip : scene_far;
    EXPECT_FLOAT_EQ(cam->far_clip, far);
    EXPECT_FLOAT_EQ(engine::terrain_base_map_distance(), far + 40);
    EXPECT_FLOAT_EQ(engine::terrain_height_map_pixel_error(), c.pixel_error ? c.pixel_error : scene_error);
    EXPECT_EQ(engine::target_frame_rate(), c.fps ? c.fps : scene_fps);
  }
}

TEST_F(GameRecordTest, GearboxAndCareerModeShapeTheHud) {
  for (int manual : {0, 1}) {
    for (int arcade : {0, 1}) {
      boot();
      keys().set_int("GEAR", manual);
      keys().set_int("CARRER_MODE", arcade);
      // The three skills are picked to show a floor of 2 in arcade mode: 1 and 0 rise to 2, while
      // 3 stays 3. With arcade off, all three keep their stored values.
      keys().set_int("PLAYER_XP_ECO", 1);
      keys().set_int("PLAYER_XP_STAMINA", 0);
      keys().set_int("PLAYER_XP_ELOQ", 3);
      load_carrer();
      SCOPED_TRACE("manual " + std::to_string(manual) + " arcade " + std::to_string(arcade));
      EXPECT_EQ(require("GEAR_BUT1").active_self(), manual == 1);
      EXPECT_EQ(require("GEAR_BUT2").active_self(), manual == 1);
      EXPECT_EQ(engine::VTX_Settings::useAutomaticGear, manual != 1);
      EXPECT_EQ(GAME::ARCADE_MODE, arcade);
      EXPECT_EQ(GAME::PLAYER_XP_ECO, arcade ? 2 : 1);
      EXPECT_EQ(GAME::PLAYER_XP_STAMINA, arcade ? 2 : 0);
      EXPECT_EQ(GAME::PLAYER_XP_ELOQ, 3);
      EXPECT_EQ(require<engine::Button>("XP_BUTTON").interactable, arcade == 0);
      for (const char* o : {"BENZIN_TXT", "LEVEL_TXT", "BENZIN_POINTS", "SLEEP_POINTS"})
        EXPECT_EQ(require(o).active_self(), arcade == 0) << o;
    }
  }
}

TEST_F(GameRecordTest, ControlSchemeShowsItsIndicatorsAndInputMode) {
  struct Scheme {
    int control;
    int joystick;
    const char* shown;
  };
  // The last row is the joystick: no indicator set is chosen for it, so the null means the objects
  // stay as the scene has them, with INDICATORS on and the other two off.
  for (Scheme s : {Scheme{0, 0, "INDICATORS"}, Scheme{1, 0, "INDICATORS_WHEEL"}, Scheme{2, 0, "INDICATORS_ACC"},
                   Scheme{3, 1, nullptr}}) {
    boot();
    keys().set_int("CONTROL", s.control);
    keys().set_int("GAME_JOYSTICK", s.joystick);
    load_carrer();
    SCOPED_TRACE(s.control);
    for (const char* o : {"INDICATORS", "INDICATORS_WHEEL", "INDICATORS_ACC"}) {
      bool scene_default = std::string(o) == "INDICATORS";
      // The null test must come first, since comparing a std::string with a null pointer is
      // undefined behaviour.
      EXPECT_EQ(require(o).active_self(), s.shown ? std::string(o) == s.shown : scene_default) << o;
    }
    EXPECT_EQ(engine::VTX_Settings::useAccelerometerForSteering, s.control == 2);
    EXPECT_EQ(engine::VTX_Settings::useSteeringWheelForSteering, s.control == 1);
    EXPECT_EQ(engine::VTX_Settings::controllerType, s.joystick == 1 ? engine::VTX_Settings::ControllerType::Custom
                                                                    : engine::VTX_Settings::ControllerType::Mobile);
  }
}

TEST_F(GameRecordTest, RatePromptComesDueOnADrawOfOne) {
  struct Roll {
    int stored;
    int draw;  // -1: no draw is made
    int after;
  };
  // A draw is made only when the stored value is 0, and only a draw of 1 changes it. Stored values
  // of 1 and 2 pass through untouched.
  for (Roll r : {Roll{0, 1, 1}, Roll{0, 0, 0}, Roll{0, 2, 0}, Roll{2, -1, 2}, Roll{1, -1, 1}}) {
    boot();
    keys().set_int("RATE_AFTER_GAME", r.stored);
    // A row that makes no draw leaves its queued number behind, which would otherwise feed the
    // next row's load.
    engine::random_clear_queue();
    // Rows without a draw still get a 1 queued as a trap: if the load did draw with 2 stored, the
    // key would turn into 1 and the check would fail.
    engine::random_queue_int(r.draw >= 0 ? r.draw : 1);
    load_carrer();
    EXPECT_EQ(keys().get_int("RATE_AFTER_GAME"), r.after) << "stored " << r.stored << " draw " << r.draw;
  }
}

TEST_F(GameRecordTest, RestartEndsTheCargoJobAndParksTheOldTruck) {
  load_carrer();
  engine::GameObject& truck = engine::create_object("KOVR_MAIN");
  // LOAD_GAME_ reaches the truck through this reference, so the test has to fill it in by hand.
  GAME::PLAYER = truck.ref();
  GAME::CARGO_MODE = 1;
  GAME::KUZOV_SELECT = 2;
  GAME::LOAD_GAME_();
  // The move and the end of the cargo job happen inside the call itself, so they are checked
  // before any frame runs. The scene change needs the frames that follow, and KUZOV_SELECT is
  // checked only after them.
  EXPECT_EQ(truck.transform().position(), (engine::Vec3{10000, 10000, 10000}));
  EXPECT_EQ(GAME::CARGO_MODE, 0);
  frames(2);
  EXPECT_EQ(engine::active_scene().name, "CARRER");
  EXPECT_EQ(GAME::CARGO_MODE, 0);
  EXPECT_EQ(GAME::KUZOV_SELECT, 0);
}

TEST_F(GameRecordTest, LoadGameFromAColdStartHasNoTruckToMove) {
  // States the precondition: with an empty player reference, LOAD_GAME_ must skip the move and
  // still bring up CARRER.
  EXPECT_FALSE(GAME::PLAYER);
  GAME::LOAD_GAME_();
  frames(2);
  EXPECT_EQ(engine::active_scene().name, "CARRER");
}

// The script ends with PLAYER_MONEY at 7, so in the second run the expected 12345 appears only if
// the load reads the key again instead of keeping what the first run left in the statics.
TEST(GameRecordRuns, TwoRunsInOneProcessGiveTheSameTranscript) {
  const std::string script =
      "set key PLAYER_MONEY 12345\n"
      "set key BENZIN_DOUBLEBAK 1\n"
      "load CARRER\n"
      "frames 3\n"
      "expect GAME.PLAYER_MONEY == 12345\n"
      "expect GAME.BENZIN_ALL == 350\n"
      "set GAME.PLAYER_MONEY 7\n"
      "print GAME.PLAYER_MONEY\n";
  auto run = [&] {
    runner::SessionOptions options;
    options.data_folder = std::filesystem::temp_directory_path() / "kovr-record-runs";
    options.fresh = true;
    std::ostringstream out, err;
    int code = runner::run_script(script, "record", options, out, err);
    EXPECT_EQ(code, 0) << out.str() << err.str();
    // The wall time is the one thing two runs do not share.
    std::string text = out.str();
    const std::size_t wall = text.find(", wall ");
    // Cuts from ", wall " up to ", scene ", keeping the scene part. If no ", scene " follows, find
    // returns npos and erase stops at the end of the string, so the rest of the text goes.
    if (wall != std::string::npos) text.erase(wall, text.find(", scene ", wall) - wall);
    return text;
  };
  std::string first = run();
  std::string second = run();
  EXPECT_EQ(first, second);
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / "kovr-record-runs");
}

}  // namespace
}  // namespace kovr
