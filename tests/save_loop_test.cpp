// The driving scene's loop and save: the persistent-set copy, the 200th-frame work, the pause panel, the exits and a failed save write.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <iterator>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_config.h"
#include "core/gpgs_manager.h"
#include "core/report_achievement.h"
#include "core/stored_keys.h"
#include "core/time_scales.h"
#include "core/transfer_data.h"
#include "platform/audio.h"
#include "platform/camera_effects.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/platform_settings.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/save_store.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "challenge_modes/racing_track_control.h"
#include "services_garage/house_service.h"
#include "story_police_events/dynamic_event.h"
#include "story_police_events/mission_manager.h"
#include "tests/support/game_fixture.h"
#include "truck_world/global_map.h"
#include "truck_world/map_changer.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

using Kind = engine::SettingsJournalEntry::Kind;

// Binary mode keeps the bytes as they are on disk, so two results can be compared for an unchanged
// file. A file that can't be opened gives an empty string, not an error.
std::string read_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tests watch two places: the stored settings, whose journal lists writes and saves in order,
// and the save file, which is written separately. Many of the game's flags are statics, so a test
// sets them directly and a scene load need not put them back.
class SaveLoopTest : public GameFixture {
 protected:
  // The boot's first launch saves once; the tests count what the drive saves.
  void SetUp() override {
    GameFixture::SetUp();
    keys().clear_journal();
  }
  engine::StoredSettings& keys() { return engine::stored_settings(); }

  // Keys that should influence the start of the scene must be set before this call. The ASSERT
  // leaves this helper alone, not the test that called it, and then the story calls are not held.
  void load_carrer() {
    engine::load_scene("CARRER");
    frames(2);  // built, then started
    ASSERT_NE(game(), nullptr);
    hold_story_calls();
  }
  GAME* game() { return engine::find_component<GAME>(); }
  engine::GameObject* object(const std::string& path) { return engine::find_any(path); }
  // Runs frames until the next one is a 200th.
  void up_to_housekeeping() {
    while ((engine::frame_count() + 1) % 200 != 0) frames(1);
  }
  // At frame count 350 this runs on to 399 and then through frame 400. A test that must set state
  // for the 200th frame itself calls up_to_housekeeping, sets the state and then runs one frame,
  // so that no earlier frame can use or change it.
  void through_housekeeping() {
    up_to_housekeeping();
    frames(1);
  }
  // The save file as another run would open it.
  engine::SaveStore file_on_disk() {
    // A new store is opened on each call, so the result shows the file and not the memory of the
    // running game's store. Background writes have to be finished first, or the older contents are
    // read.
    engine::SaveStore s;
    EXPECT_TRUE(s.open(kSaveFileName, false, save_scramble_key()));
    return s;
  }
  std::filesystem::path save_path() const { return data_folder() / kSaveFileName; }
  // The search starts at from, so a test can skip what was written before its own mark. If nothing
  // matches, the test is marked as failed but goes on with the journal's size, which is not a
  // valid index.
  std::size_t journal_index(Kind kind, const std::string& key, std::size_t from) {
    const auto& j = keys().journal();
    for (std::size_t i = from; i < j.size(); ++i)
      if (j[i].kind == kind && j[i].key == key) return i;
    ADD_FAILURE() << "no journal entry for " << key;
    return j.size();
  }
};

TEST_F(SaveLoopTest, PersistentSetSurvivesTheRoundTripThroughTheSaveFile) {
  load_carrer();
  const auto& set = persistent_keys();
  // The value depends on the index, so two keys that swap their values are noticed. 7 * i never
  // equals 3000, so no key gets 0, which is what a lost key would read as. Index 0 gives -3000 and
  // index 10 gives -2930.
  auto int_value = [](std::size_t i) { return static_cast<int>(i) * 7 - 3000; };
  auto float_value = [](std::size_t i) { return static_cast<float>(i) * 0.37f - 11.5f; };
  // Cyrillic letters and the special quotes check that text outside ASCII comes through both the
  // save file and the JSON text unchanged.
  auto string_value = [](std::size_t i) { return "Рейс №" + std::to_string(i) + " «Казань»"; };
  for (std::size_t i = 0; i < set.size(); ++i) {
    switch (set[i].type) {
      case KeyType::Int: keys().set_int(set[i].key, int_value(i)); break;
      case KeyType::Float: keys().set_float(set[i].key, float_value(i)); break;
      case KeyType::String: keys().set_string(set[i].key, string_value(i)); break;
    }
  }
  // Set after the loop, so the money and the plate replace their generated values. The playlist
  // and ALL_BOOK are outside the persistent set: the save must leave them out and the load must
  // not touch them.
  keys().set_int("PLAYER_MONEY", -125000);
  keys().set_string("NOMER", "А435НР");
  keys().set_string("TRACK_PLAYLIST", "{\"tracks\": []}");
  keys().set_int("ALL_BOOK", 3);

  engine::SaveStore& store = open_save_store();
  // Taken just before the save, because the check is on the difference: writing the set key by key
  // would raise the count by more than one.
  const int writes = store.write_count();
  auto* transfer = engine::find_component<TRANSFER_DATA>();
  ASSERT_NE(transfer, nullptr);
  ASSERT_TRUE(transfer->LOCAL_SAVE());
  EXPECT_EQ(store.write_count(), writes + 1);  // the whole set in one file write
  const std::string cloud_text = store.export_json();
  EXPECT_EQ(file_on_disk().get_string("NOMER"), "А435НР");
  EXPECT_FALSE(file_on_disk().has_key("TRACK_PLAYLIST"));

  // Another device's stored settings, then the cloud text restored into a fresh store.
  keys().delete_all();
  // Both values differ from those present at the save, so a load that carried either key over
  // would show: ALL_BOOK would read 3 in place of 9.
  keys().set_string("TRACK_PLAYLIST", "{\"tracks\": [\"/music/a.mp3\"]}");
  keys().set_int("ALL_BOOK", 9);
  // Without this the load could succeed from what the store still held, and the JSON import would
  // go untested.
  store.clear();
  ASSERT_TRUE(store.import_json(cloud_text));
  ASSERT_TRUE(transfer->LOCAL_LOAD());

  for (std::size_t i = 0; i < set.size(); ++i) {
    const std::string& k = set[i].key;
    // These two were overwritten after the loop, so the generated value doesn't apply; they are
    // compared with their own values below.
    if (k == "PLAYER_MONEY" || k == "NOMER") continue;
    switch (set[i].type) {
      case KeyType::Int: EXPECT_EQ(keys().get_int(k), int_value(i)) << k; break;
      case KeyType::Float: EXPECT_EQ(keys().get_float(k), float_value(i)) << k; break;
      case KeyType::String: EXPECT_EQ(keys().get_string(k), string_value(i)) << k; break;
    }
  }
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), -125000);
  EXPECT_EQ(keys().get_string("NOMER"), "А435НР");
  EXPECT_EQ(keys().get_string("TRACK_PLAYLIST"), "{\"tracks\": [\"/music/a.mp3\"]}");
  EXPECT_EQ(keys().get_int("ALL_BOOK"), 9);
  // The load ends by saving the stored settings, after its last key write, so the restored values
  // are not left unsaved.
  EXPECT_EQ(keys().journal().back().kind, Kind::Save);

  // An empty store restores zeros, so the next menu start is a first launch.
  store.clear();
  ASSERT_TRUE(transfer->LOCAL_LOAD());
  EXPECT_EQ(keys().get_int("FIRST_LAUNCH"), 0);
  EXPECT_EQ(keys().get_string("NOMER"), "");
}

TEST_F(SaveLoopTest, OneHousekeepingFramePaysRentShowsRespectAndSavesBothInOneSave) {
  keys().set_int("HOUSE_2", 1);
  keys().set_int("HOUSE_6", 1);
  keys().set_int("HOUSE_7", 2);  // only exactly 1 owns a house
  keys().set_int("HOUSE_ARENDA2", 100);
  keys().set_int("RESPECT", 5);
  load_carrer();
  // A static count that other tests may have raised, so it is set to zero before the one write
  // expected here.
  TRANSFER_DATA::SAVE_FILE_WRITES = 0;

  up_to_housekeeping();
  // The three requests are raised together right before the 200th frame, so a single frame has to
  // handle rent, respect and save. The speed of 6 is enough for the respect meter to show; at 4 it
  // stays hidden.
  HOUSE_SERVICE::NEW_DAY = true;
  GAME::RESPECT = 12;
  GAME::SHOW_RESPECT = true;
  VTX_CarControllerV3::CAR_SPEED = 6;
  GAME::SAVE_GAME = true;
  // The journal already holds entries from loading the scene; the searches below start here and
  // see just what the housekeeping frame wrote.
  const std::size_t mark = keys().journal().size();
  frames(1);
  engine::finish_background_writes();  // the disk part runs off the frame

  const std::size_t rent2 = journal_index(Kind::SetInt, "HOUSE_ARENDA2", mark);
  const std::size_t rent6 = journal_index(Kind::SetInt, "HOUSE_ARENDA6", mark);
  const std::size_t respect = journal_index(Kind::SetInt, "RESPECT", mark);
  const std::size_t save = journal_index(Kind::Save, "", mark);
  // The order is what lets one save cover everything: rent goes in first, then the profile with
  // the respect, and the save comes last. A rent written after the save would wait for the next
  // one.
  EXPECT_LT(rent2, rent6);
  EXPECT_LT(rent6, respect);
  EXPECT_LT(respect, save);
  EXPECT_EQ(keys().save_count(), 1);
  // House 2 goes from 100 to 600, so one new day adds 500 to what was stored; house 6 starts with
  // nothing stored and gets 250. House 7 holds 2 and gets nothing.
  EXPECT_EQ(keys().get_int("HOUSE_ARENDA2"), 600);
  EXPECT_EQ(keys().get_int("HOUSE_ARENDA6"), 250);
  EXPECT_EQ(keys().get_int("HOUSE_ARENDA7"), 0);
  EXPECT_EQ(keys().get_int("RESPECT"), 10);  // clamped by the meter before the profile write

  // The same numbers are read back from the file, since the stored settings alone would not show
  // that the background write took them along.
  engine::SaveStore disk = file_on_disk();
  EXPECT_EQ(disk.get_int("HOUSE_ARENDA2"), 600);
  EXPECT_EQ(disk.get_int("RESPECT"), 10);
  EXPECT_EQ(TRANSFER_DATA::SAVE_FILE_WRITES, 1);
  EXPECT_TRUE(visible("/UI/CANVAS/SAVE_GAME_OBJ"));
  EXPECT_TRUE(visible("/UI/CANVAS/RESPECT_UI"));
  EXPECT_FALSE(GAME::SAVE_GAME);
  EXPECT_FALSE(HOUSE_SERVICE::NEW_DAY);
  EXPECT_TRUE(engine::log_contains("Game saved"));

  // Every key the save wrote has the type the catalogue gives it.
  for (std::size_t i = mark; i < save; ++i) {
    // The loop ends before the Save entry, so it looks at key writes. A key missing from the
    // catalogue stops the test, and a float key written through another setter, or the reverse,
    // fails the comparison.
    const auto& e = keys().journal()[i];
    auto type = key_type(e.key);
    ASSERT_TRUE(type.has_value()) << e.key;
    EXPECT_EQ(*type == KeyType::Float, e.kind == Kind::SetFloat) << e.key;
  }

  // No new day, no rent; no request, no save.
  frames(200);
  // 200 frames in a row always include one housekeeping frame, so this covers a pass with neither
  // flag raised.
  EXPECT_EQ(keys().get_int("HOUSE_ARENDA2"), 600);
  EXPECT_EQ(keys().save_count(), 1);
}

TEST_F(SaveLoopTest, SaveRequestDuringTheStadiumRaceWaitsForTheFirstHousekeepingFrameAfterIt) {
  load_carrer();
  RACING_TRACK_CONTROL::START_NOW = true;
  GAME::SAVE_GAME = true;
  HOUSE_SERVICE::NEW_DAY = true;
  // Two passes, so the requests must outlast more than one housekeeping frame under the race and
  // not merely be late by one.
  through_housekeeping();
  through_housekeeping();
  EXPECT_TRUE(GAME::SAVE_GAME);
  EXPECT_TRUE(HOUSE_SERVICE::NEW_DAY);
  EXPECT_EQ(keys().save_count(), 0);
  EXPECT_FALSE(std::filesystem::exists(save_path()));

  RACING_TRACK_CONTROL::START_NOW = false;
  // Ending the race does not trigger the save by itself: the request is still up on the frame
  // before the 200th and is gone after it.
  up_to_housekeeping();
  EXPECT_TRUE(GAME::SAVE_GAME);
  frames(1);
  // The request is cleared on the frame, but the file is written in the background, so its
  // existence can be checked only after this wait.
  engine::wait_for_background_writes();
  EXPECT_FALSE(GAME::SAVE_GAME);
  EXPECT_EQ(keys().save_count(), 1);
  EXPECT_TRUE(std::filesystem::exists(save_path()));
}

TEST_F(SaveLoopTest, PoseIsStoredLiftedWithAPositiveYawAndTheMapAndHourBesideIt) {
  struct Case {
    engine::Vec3 position;
    float yaw;
    bool snow;
    int game_hour;
    float stored_y, stored_rot;
    int stored_map, stored_hour;
  };
  // The stored height is 0.1 above the truck, so 10.0 becomes 10.1. The yaw is brought into one
  // positive turn: -90 is stored as 270 and 390 as 30. The hour wraps at 24, so 26 is stored as 2,
  // and the snow map is stored as 1.
  const Case cases[] = {
      {{120, 10.0f, -40}, -90, false, 14, 10.1f, 270, 0, 14},
      {{-5, 0.5f, 300}, 45, true, 26, 0.6f, 45, 1, 2},
      {{0, 3.0f, 0}, 360 + 30, false, 0, 3.1f, 30, 0, 0},
  };
  load_carrer();
  // A body-less stand-in, so the physics step does not move it before the save.
  engine::GameObject* truck = &engine::create_object("PARKED_TRUCK");
  GAME::PLAYER = truck->ref();
  for (const Case& c : cases) {
    up_to_housekeeping();
    // Placed after the run up to housekeeping, so the pose is the one the save sees on the very
    // next frame.
    truck->transform().set_position_and_rotation(c.position, engine::Quat::euler(0, c.yaw, 0));
    MAP_CHANGER::CURRENT_MAP_SNOW = c.snow;
    SKY_TIME_MODULE::GAME_HOUR = c.game_hour;
    GAME::SAVE_GAME = true;
    frames(1);
    EXPECT_FLOAT_EQ(keys().get_float("POS_X"), c.position.x);
    EXPECT_NEAR(keys().get_float("POS_Y"), c.stored_y, 1e-5f);
    EXPECT_FLOAT_EQ(keys().get_float("POS_Z"), c.position.z);
    // The yaw passes through a quaternion and back, which costs some precision, hence a wider
    // tolerance than for the height.
    EXPECT_NEAR(keys().get_float("ROT"), c.stored_rot, 1e-3f) << "yaw " << c.yaw;
    EXPECT_EQ(keys().get_int("CURRENT_MAP"), c.stored_map);
    EXPECT_EQ(keys().get_int("CURRENT_TIME"), c.stored_hour);
  }
}

TEST_F(SaveLoopTest, QuitToTheMenuWritesTheProfileButSavesNothingAndKeepsThePose) {
  // The stored skills are 1 and 0, while the mode raises the running values. The checks after
  // quitting want the stored numbers again, so a lent skill must not become a permanent one.
  keys().set_int("CARRER_MODE", 1);
  keys().set_int("PLAYER_XP_ECO", 1);
  keys().set_int("PLAYER_XP_STAMINA", 0);
  keys().set_float("POS_X", 55.5f);
  // A game under way, started at home, so the placement writes no pose keys.
  keys().set_int("ZADANIE_0", 1);
  keys().set_int("START_POSITION", 1);
  load_carrer();
  ASSERT_EQ(GAME::PLAYER_XP_ECO, 2);  // arcade mode lends its skills
  // Switched off so that the last check can see the quit turn it back on.
  engine::VTX_Settings::useAutomaticGear = false;
  GAME::PLAYER_MONEY = -777;
  GAME::PLAYER_XP_ANTIC = 3;
  engine::find_component<SKY_TIME_MODULE>()->hour = 19.5f;  // the clock publishes it as hour 19
  // Far from the stored 55.5, so a pose written on the way out would show in POS_X.
  GAME::PLAYER->transform().set_position({900, 5, 900});

  press("BACK");
  click("/PAUSE_UI/PAUSE_MAIN/QUIT");
  EXPECT_TRUE(visible("/PAUSE_UI/MENUQUIT"));
  EXPECT_FALSE(visible("/PAUSE_UI/PAUSE_MAIN"));
  // NO leads back to the pause panel and not to the road, which is why QUIT has to be clicked a
  // second time before YES.
  click("/PAUSE_UI/MENUQUIT/NO");
  EXPECT_TRUE(visible("/PAUSE_UI/PAUSE_MAIN"));
  click("/PAUSE_UI/PAUSE_MAIN/QUIT");
  click("/PAUSE_UI/MENUQUIT/YES");
  frames(1);

  EXPECT_EQ(engine::active_scene().name, "MENU");
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), -777);
  EXPECT_EQ(keys().get_int("PLAYER_XP_ANTIC"), 3);
  EXPECT_EQ(keys().get_int("CURRENT_TIME"), 19);
  EXPECT_EQ(keys().get_int("PLAYER_XP_ECO"), 1);
  EXPECT_EQ(keys().get_int("PLAYER_XP_STAMINA"), 0);
  EXPECT_FLOAT_EQ(keys().get_float("POS_X"), 55.5f);
  // The profile values above are in the stored settings, yet no save was counted and no save file
  // exists: quitting writes the keys without asking for a save.
  EXPECT_EQ(keys().save_count(), 0);
  EXPECT_FALSE(std::filesystem::exists(save_path()));
  EXPECT_TRUE(engine::VTX_Settings::useAutomaticGear);
}

TEST_F(SaveLoopTest, BackKeyPausesOnlyWhileNothingElseIsUp) {
  struct Case {
    const char* blocker;
    std::function<void(GAME&)> set_up;
    bool key_pauses;
    bool button_pauses;
  };
  // Takes a pointer to a member and not an object, because the scene is loaded again for each try
  // and the panel must be looked up in the GAME of that load.
  auto shown = [](engine::Ref<engine::GameObject> GAME::*ref) {
    return [ref](GAME& g) { (g.*ref)->set_active(true); };
  };
  // The two columns differ in the last row alone: with the HUD hidden the back key does nothing,
  // while PAUSE() still opens the panel. A time scale of 1 blocks both, as it is not the driving
  // scale of 1.1.
  const std::vector<Case> cases = {
      {"nothing", [](GAME&) {}, true, true},
      {"time scale 1", [](GAME&) { engine::set_time_scale(1.0f); }, false, false},
      {"modal panel", [](GAME&) { GAME::BLUR_UI = true; }, false, false},
      {"world map open", [](GAME&) { GLOBAL_MAP::MAPVIEW = true; }, false, false},
      {"out of fuel", shown(&GAME::BENZ_END), false, false},
      {"drowned", shown(&GAME::WATER_END), false, false},
      {"broken down", shown(&GAME::DAMAGE_END), false, false},
      {"overturned", shown(&GAME::TURN_END), false, false},
      {"full-screen map", shown(&GAME::GLOBAL_MAP_), false, false},
      {"HUD hidden", [](GAME& g) { g.UI->set_active(false); }, false, true},
  };
  for (const Case& c : cases) {
    for (bool by_key : {true, false}) {
      // A fresh scene for each row and each way of pausing, so a panel or a time scale left by the
      // previous try can't decide this one.
      load_carrer();
      GAME& g = *game();
      c.set_up(g);
      if (by_key) {
        press("BACK");
      } else {
        g.PAUSE();
        frames(1);
      }
      const bool expected = by_key ? c.key_pauses : c.button_pauses;
      EXPECT_EQ(g.PAUSE_UI->active_self(), expected) << c.blocker << (by_key ? " (key)" : " (button)");
      // The panel and the time scale have to agree: a refused pause must leave the scale alone as
      // well as the panel closed.
      EXPECT_EQ(engine::time_scale() == kPausedTimeScale, expected) << c.blocker;
      // These flags are statics and would otherwise block the pause in the rows that follow.
      GAME::BLUR_UI = false;
      GLOBAL_MAP::MAPVIEW = false;
    }
  }
}

// The driving scene runs at 1.1, and the pause panel's 1e-4 is what the
// driving components read as "a dialog is open".
TEST_F(SaveLoopTest, DrivingNotPausedHoldsWhileDrivingAndEndsUnderThePausePanel) {
  // Components tell driving, pause and full map apart by the time scale alone, so the three values
  // must stay distinct; changing one stops the build here.
  static_assert(kDrivingTimeScale == 1.1f && kPausedTimeScale == 1e-4f && kFullMapTimeScale == 1e-5f);
  // Done before the scene is loaded, since loading it sets the driving scale.
  engine::set_time_scale(1);
  EXPECT_FALSE(driving_not_paused()) << "the menu's scale is no driving";
  load_carrer();
  EXPECT_TRUE(driving_not_paused());
  press("BACK");
  ASSERT_TRUE(visible("/PAUSE_UI/PAUSE_MAIN"));
  EXPECT_FALSE(driving_not_paused());
  click("/PAUSE_UI/PAUSE_MAIN/RESUME");
  EXPECT_TRUE(driving_not_paused());
}

TEST_F(SaveLoopTest, PausePanelPausesBlursAndResumesThroughItsButtons) {
  keys().set_float("MASTER_VOLUME", 0.07f);
  load_carrer();
  GAME& g = *game();
  press("BACK");
  EXPECT_TRUE(visible("/PAUSE_UI/PAUSE_MAIN"));
  EXPECT_FALSE(visible("/UI"));
  EXPECT_FLOAT_EQ(engine::time_scale(), kPausedTimeScale);
  EXPECT_TRUE(GAME::BLUR_UI);
  EXPECT_FLOAT_EQ(engine::listener_volume(), 0);
  // The pointer is used again after resuming, which works because the scene stays the same until
  // the restart at the end.
  auto* blur = g.BLUR->get_component<engine::BlurEffect>();
  EXPECT_TRUE(blur->enabled());
  EXPECT_FLOAT_EQ(blur->size, 5);
  EXPECT_TRUE(g.cc_saturation->get_component<engine::HueSaturationEffect>()->enabled());

  // The back key never closes the panel.
  press("BACK");
  EXPECT_TRUE(visible("/PAUSE_UI/PAUSE_MAIN"));

  // Closing the skills window goes straight back to driving and not to the pause panel it was
  // opened from, so that one click has to undo the blur, the mute and the time scale too.
  click("/PAUSE_UI/PAUSE_MAIN/SKILLS");
  EXPECT_TRUE(visible("/XP_WINDOW"));
  EXPECT_FALSE(visible("/PAUSE_UI/PAUSE_MAIN"));
  click("/XP_WINDOW/CLOSE");
  EXPECT_FALSE(visible("/XP_WINDOW"));
  EXPECT_FALSE(visible("/PAUSE_UI"));
  EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));  // the engine is off: the start prompt
  EXPECT_TRUE(driving_not_paused());
  EXPECT_FALSE(GAME::BLUR_UI);
  // The stored 0.07 comes back as a listener volume of 0.7, ten times the stored number, so
  // resuming takes the volume from the setting and not from a fixed value.
  EXPECT_FLOAT_EQ(engine::listener_volume(), 0.7f);
  EXPECT_FALSE(blur->enabled());
  EXPECT_FLOAT_EQ(blur->size, 0);

  // The restart reloads the scene and saves nothing.
  click("/UI/CANVAS/PAUSE_BUTTON");
  click("/PAUSE_UI/PAUSE_MAIN/RESTART");
  EXPECT_TRUE(visible("/PAUSE_UI/PAUSE_RESTART"));
  click("/PAUSE_UI/PAUSE_RESTART/YES");
  frames(1);
  // The reload builds a new GAME, so g no longer refers to the scene's component and serves here
  // just for its address.
  EXPECT_NE(game(), &g);
  EXPECT_TRUE(driving_not_paused());
  EXPECT_EQ(keys().save_count(), 0);
}

TEST_F(SaveLoopTest, RespectMeterClampsTitlesFillsAndColoursAtSpeed) {
  struct Case {
    int respect;
    int speed;
    const char* language;
    bool shown;
    const char* title;
    float fill;
    int clamped;
    bool police_red, bandit_red;
    std::optional<AchievementRole> achievement;
  };
  using enum AchievementRole;
  // The fill is the clamped respect divided by 10, so 5 gives 0.5 and 12 is held at 10 and gives
  // 1.0. An end of the range colours the opposite side's icon red and reports one achievement. At
  // speed 4 nothing happens, so even -3 and 12 stay unclamped.
  const Case cases[] = {
      {-3, 6, "ENGLISH", true, "LEGISLATIVE", 0.0f, 0, false, true, RespectLawAbiding},
      {0, 6, "ENGLISH", true, "LEGISLATIVE", 0.0f, 0, false, true, RespectLawAbiding},
      {5, 6, "ENGLISH", true, "NEUTRAL", 0.5f, 5, false, false, std::nullopt},
      {10, 6, "ENGLISH", true, "BANDIT", 1.0f, 10, true, false, RespectBandit},
      {12, 6, "RUSSIAN", true, "БАНДИТ", 1.0f, 10, true, false, RespectBandit},
      {12, 4, "ENGLISH", false, "", 0.0f, 12, false, false, std::nullopt},
      {-3, 4, "ENGLISH", false, "", 0.0f, -3, false, false, std::nullopt},
  };
  auto reports = [](AchievementRole role) {
    // An achievement that was not reported yet may have no record, which counts as zero reports.
    auto record = engine::game_services::achievement(std::string(achievement_id(role)));
    return record ? record->reports : 0;
  };
  keys().set_int("RESPECT", 5);  // the last saved value
  load_carrer();
  GAME& g = *game();
  for (const Case& c : cases) {
    g.RESPECT_UI->set_active(false);
    GAME::LANGUAGE = c.language;
    GAME::RESPECT = c.respect;
    GAME::SHOW_RESPECT = true;
    // Reports add up over the rows, as both -3 and 0 report the same role, so each row compares
    // with the counts just before its own frame.
    const int law_abiding = reports(RespectLawAbiding), bandit = reports(RespectBandit);
    // The controller refreshes the speed snapshot every 50th frame; set it for
    // the housekeeping frame itself, whose GAME step runs before the truck's.
    up_to_housekeeping();
    VTX_CarControllerV3::CAR_SPEED = c.speed;
    frames(1);
    EXPECT_EQ(reports(RespectLawAbiding) - law_abiding, c.achievement == RespectLawAbiding ? 1 : 0) << c.respect;
    EXPECT_EQ(reports(RespectBandit) - bandit, c.achievement == RespectBandit ? 1 : 0) << c.respect;
    EXPECT_EQ(g.RESPECT_UI->active_self(), c.shown) << c.respect << " at " << c.speed;
    // The request is used up when the meter is shown; at low speed it stays raised and waits for a
    // later housekeeping frame.
    EXPECT_EQ(GAME::SHOW_RESPECT, !c.shown);
    EXPECT_EQ(GAME::RESPECT, c.clamped);
    // A meter that was not shown still has the title, fill and colours of an earlier row, so there
    // is nothing to compare.
    if (!c.shown) continue;
    EXPECT_EQ(g.RESPECT_UI_TEXT->get_component<engine::Text>()->text, c.title);
    EXPECT_FLOAT_EQ(g.RESPECT_UI_POLOSA->get_component<engine::Image>()->fill_amount, c.fill);
    const engine::Color red{1, 0, 0, 0.8f}, white{1, 1, 1, 0.8f};
    EXPECT_EQ(g.RESP_POLICE->get_component<engine::Image>()->color, c.police_red ? red : white) << c.respect;
    EXPECT_EQ(g.RESP_BANDIT->get_component<engine::Image>()->color, c.bandit_red ? red : white) << c.respect;
  }

  // During a story task a shown meter is taken down and the request dropped.
  MISSION_MANAGER::IN_MISSION = true;
  g.RESPECT_UI->set_active(true);
  GAME::SHOW_RESPECT = true;
  through_housekeeping();
  EXPECT_FALSE(g.RESPECT_UI->active_self());
  EXPECT_FALSE(GAME::SHOW_RESPECT);
}

TEST_F(SaveLoopTest, PresentimentWarnsByTheSkillsRollAndFadesAway) {
  struct Case {
    int skill;
    std::optional<int> roll;
    bool warns;
  };
  // Skill 0 doesn't warn and skill 3 does, whatever the dice say, so their rows queue no roll.
  // Skills 1 and 2 warn on a roll of 1; the other queued rolls, 2 and 0, give no warning.
  const Case cases[] = {
      {0, std::nullopt, false}, {1, 1, true}, {1, 2, false}, {2, 1, true}, {2, 0, false}, {3, std::nullopt, true},
  };
  load_carrer();
  GAME& g = *game();
  auto* vignette = g.FX_->get_component<engine::VignetteEffect>();
  for (const Case& c : cases) {
    // A roll that the previous row left unused would otherwise be taken as this row's.
    engine::random_clear_queue();
    if (c.roll) engine::random_queue_int(*c.roll);
    GAME::PLAYER_XP_ANTIC = c.skill;
    const std::size_t sounds = engine::clips_played_at_point().size();
    DYNAMIC_EVENT::DYNAMIC_EVENT_ = true;
    frames(1);
    // The event flag is cleared whether or not the skill gave a warning, so one event gets one
    // roll.
    EXPECT_FALSE(DYNAMIC_EVENT::DYNAMIC_EVENT_);
    EXPECT_EQ(vignette->enabled(), c.warns) << "skill " << c.skill;
    EXPECT_EQ(engine::clips_played_at_point().size() - sounds, c.warns ? 1u : 0u) << "skill " << c.skill;
    // Falls by half a unit per game second and goes off below 0.1.
    seconds(1.5);
    // Lit after the first wait and dark after the second: the end of the fade is caught between
    // the two, so a rate that is clearly too fast or too slow fails one of the checks.
    EXPECT_EQ(vignette->enabled(), c.warns);
    seconds(0.3);
    EXPECT_FALSE(vignette->enabled());
    EXPECT_EQ(g.de_timer, 0.0f);
  }
}

TEST_F(SaveLoopTest, FailedSaveFileWriteKeepsThePreviousFileAndIsNotReportedAsDone) {
  load_carrer();
  std::string error;
  // Signed in before the manager starts, so that the good save below reaches the cloud and gives a
  // commit count to compare with.
  ASSERT_TRUE(engine::set_platform_setting("signed_in", true, error)) << error;
  GPGSManager::Initialize();
  frames(3);
  GAME::SAVE_GAME = true;
  through_housekeeping();
  engine::finish_background_writes();
  ASSERT_EQ(TRANSFER_DATA::SAVE_FILE_WRITES, 1);
  // Taken while the file is known to be good; after the failed write the file must match this byte
  // for byte.
  const std::string previous = read_bytes(save_path());
  const int saved_money = file_on_disk().get_int("PLAYER_MONEY");
  const auto settings_size = std::filesystem::file_size(keys().file_path());
  const auto save_size = std::filesystem::file_size(save_path());
  // The limit lets the settings file through and stops the save file halfway.
  ASSERT_GT(save_size, settings_size + 2048);
  frames(10);
  // Ten frames after the good save its commit has arrived. The failed save gets the same ten
  // frames below, so an unwanted commit would have had time to show.
  const int commits_before = engine::game_services::commits();
  ASSERT_GE(commits_before, 1);  // the good save went to the cloud

  // The good save has already logged its success, which would spoil the check that the failed one
  // doesn't.
  engine::clear_log();
  GAME::PLAYER_MONEY = 424242;
  GAME::SAVE_GAME = true;
  up_to_housekeeping();
  rlimit previous_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous_limit), 0);
  // By default this signal ends the process when a write passes the size limit. Ignored, it lets
  // the write fail with an error that the game can handle.
  auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous_limit;
  // With 4000 bytes of settings and 10000 of save the limit is 7000: the first fits and the second
  // is cut off. The gap checked above leaves at least 1024 bytes on either side. Only the soft
  // limit is lowered, so it can be raised again without special rights.
  small.rlim_cur = (settings_size + save_size) / 2;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  frames(1);
  // The writer thread meets the limit too; it is lifted once both writes are done.
  engine::wait_for_background_writes();
  setrlimit(RLIMIT_FSIZE, &previous_limit);
  std::signal(SIGXFSZ, previous_handler);
  frames(10);

  EXPECT_EQ(read_bytes(save_path()), previous);
  // The two stores now differ on purpose of the test: the settings took the new money, while the
  // save file still has the old amount.
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), 424242);
  EXPECT_EQ(file_on_disk().get_int("PLAYER_MONEY"), saved_money);
  // Guards the check above it, which would prove nothing if the good save had held the same
  // amount.
  EXPECT_NE(saved_money, 424242);
  // The count stays at the one good save, so it counts finished writes and not attempts.
  EXPECT_EQ(TRANSFER_DATA::SAVE_FILE_WRITES, 1);
  EXPECT_FALSE(engine::log_contains("Game saved"));
  EXPECT_TRUE(engine::log_contains("was not written"));
  EXPECT_EQ(engine::game_services::commits(), commits_before);
  EXPECT_TRUE(visible("/UI/CANVAS/SAVE_GAME_OBJ"));
  // The request is dropped although the write failed, so the game does not try again by itself on
  // the next 200th frame.
  EXPECT_FALSE(GAME::SAVE_GAME);
}

}  // namespace
}  // namespace kovr
