// The menu scene: start-up and first launch, the shell's panels, gates and camera, links, bonus grants and editions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cargo_career/carrer_manager.h"
#include "core/game.h"
#include "core/gpgs_manager.h"
#include "core/link_config.h"
#include "core/menu_manager.h"
#include "core/report_achievement.h"
#include "core/rustore.h"
#include "core/stored_keys.h"
#include "core/yandex_sdk.h"
#include "platform/ads.h"
#include "platform/app.h"
#include "platform/android_bridge.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/game_services.h"
#include "platform/platform_settings.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/web.h"
#include "runner/script.h"
#include "tests/support/game_fixture.h"
#include "truck_world/damage_system.h"

namespace kovr {
namespace {

namespace primary = engine::primary_ads;
using Kind = engine::SettingsJournalEntry::Kind;

// Drives the real menu scene that GameFixture boots from a new data folder. A test sets stored
// keys, reloads or cold-starts the scene so start-up reads them, then clicks buttons by scene path
// or calls MENU_MANAGER handlers directly, and checks the objects, the settings and the platform
// layer's records of links, sounds, ads and sign-ins.
class MenuTest : public GameFixture {
 protected:
  // The live settings the game itself reads and writes. A value set here reaches the data folder
  // only with a save, so tests that boot again save first.
  engine::StoredSettings& keys() { return engine::stored_settings(); }
  // Looked up afresh on each call, so after a reload it gives the manager of the new scene. The
  // MENU scene must be loaded, because the result is dereferenced unchecked.
  MENU_MANAGER& menu() { return *engine::find_component<MENU_MANAGER>(); }
  // A failed ASSERT here leaves only this helper, not the calling test. The single frame lets the
  // reloaded scene run before the test looks at it.
  void reload_menu() {
    ASSERT_TRUE(session().load("MENU").ok);
    frames(1);
  }
  // A new process whose "MENU" is built as the given edition.
  void cold_start(bool ad_free, bool alternative_store) {
    // The edition flags have to be in place before load_scene, since the menu picks its ads, store
    // and sign-in behaviour while starting. Settings are reopened from the same data folder, so
    // the keys a test wants to carry over must be saved before the call.
    engine::reset_engine();
    BuildEdition::AD_FREE = ad_free;
    BuildEdition::ALTERNATIVE_STORE = alternative_store;
    engine::stored_settings().reset();
    engine::set_data_folder(data_folder());
    engine::stored_settings().open(data_folder());
    engine::load_scene("MENU");
    frames(2);
  }
  // A fresh install covers the main menu with the welcome panel, so tests that need the main menu
  // showing call this first.
  void close_welcome() { click("/MENU_UI/WELCOME_/CLOSE_BTN"); }
  // Needs at least one link opened before it, as back() on an empty list is undefined.
  const std::string& last_url() { return engine::android::opened_urls().back(); }
};

// ---- first launch and migrations ---------------------------------------------------------

bool holds_first_value(const KeyRow& row, const std::string& key) {
  // Compares the stored value of one key with the first value its catalogue row promises. The
  // cell's kind picks the rule: two kinds promise nothing that can be checked here and pass, the
  // screen kinds compare with the native size, and the rest go on to the typed comparison.
  const Cell& c = row.first;
  auto& s = engine::stored_settings();
  switch (c.kind) {
    case CellKind::Keep:
    case CellKind::ByWizard: return true;
    case CellKind::ScreenWidth: return s.get_int(key) == engine::kNativeScreenWidth;
    case CellKind::ScreenHeight: return s.get_int(key) == engine::kNativeScreenHeight;
    case CellKind::Value:
    case CellKind::WrittenLast: break;
  }
  // An absent key has to fail before the typed reads. An integer with nothing stored reads as 0,
  // so a row whose first value is 0 would otherwise pass without ever being written.
  if (!s.has_key(key)) return false;
  switch (row.type) {
    case KeyType::Int: {
      // The part of the key after the row's own name. For a row named "PAZL_PART", the key
      // "PAZL_PART12" leaves "12", which is compared with an index followed by the row's suffix.
      const std::string member = key.substr(row.key.size());
      // Members listed in open_at start with open_value instead of the row's common value. Slots
      // holding no_index are unused and are skipped.
      for (int n : c.open_at)
        if (n != no_index && row.family() && member == std::to_string(n) + std::string(row.suffix))
          return s.get_int(key) == c.open_value;
      // Reached by family members that open_at doesn't list and by rows that are no family.
      return s.get_int(key) == c.i;
    }
    case KeyType::Float: return s.get_float(key) == c.f;
    case KeyType::String: return s.get_string(key) == c.s;
  }
  // Reached only when row.type holds none of the three handled types; such a row counts as wrong.
  return false;
}

// Checks the first launch in three stages: the values in memory, the order in which they were
// written and saved, and the screen the player gets.
TEST_F(MenuTest, FreshInstallStoresEveryFirstValueSavesThemAndShowsTheWelcome) {
  int wrong = 0, checked = 0;
  for (const KeyRow& row : key_catalogue()) {
    for (const std::string& key : keys_of(row)) {
      ++checked;
      // ADD_FAILURE doesn't stop the test, so one run names each wrong key. The counter goes up
      // inside the message and therefore only on a mismatch.
      if (!holds_first_value(row, key)) ADD_FAILURE() << key << " ~ " << ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << checked;

  // "FIRST_LAUNCH" is the last write of the start-up, and a save follows it.
  const auto first_launch = keys().last_write_index("FIRST_LAUNCH");
  // Stops the test if the key was never written, because the index is dereferenced in the loop
  // below.
  ASSERT_TRUE(first_launch);
  // Walks the keys actually stored, not the catalogue, so a write the catalogue doesn't know is
  // held to the order too. The marker itself is skipped because its index can't be less than
  // itself.
  for (const std::string& key : keys().keys()) {
    if (key == "FIRST_LAUNCH") continue;
    EXPECT_LT(*keys().last_write_index(key), *first_launch) << key;
  }
  ASSERT_TRUE(keys().last_save_index());
  EXPECT_GT(*keys().last_save_index(), *first_launch);
  // A second store opened on the same folder sees only what was saved, which separates a real save
  // from values still held in memory.
  engine::StoredSettings disk;
  disk.open(data_folder());
  EXPECT_EQ(disk.get_int("FIRST_LAUNCH"), 1);
  EXPECT_EQ(disk.get_int("PLAYER_MONEY"), 2500);

  EXPECT_TRUE(visible("/MENU_UI/WELCOME_"));
  EXPECT_FALSE(visible("/MENU_UI/MAIN_MENU_UI"));
  EXPECT_EQ(field("/MENU_MANAGER:MENU_MANAGER.BLUR_ON"), runner::Value(true));
  // Asks for the object's own flag, since its parent MAIN_MENU_UI is hidden behind the welcome at
  // this point.
  EXPECT_TRUE(require("/MENU_UI/MAIN_MENU_UI/RACING_BTN/RACING_ZAMOK").active_self());
  EXPECT_EQ(engine::sleep_timeout(), engine::kSleepNever);
}

TEST_F(MenuTest, SecondStartRunsNoFirstLaunch) {
  // 99 differs from the first-launch amount of 2500, so a repeated first launch would show in the
  // money as well as in the journal.
  keys().set_int("PLAYER_MONEY", 99);
  keys().save();
  boot();
  // The first boot did write this key, so the check depends on boot() starting with a new journal.
  for (const auto& e : keys().journal()) EXPECT_NE(e.key, "FIRST_LAUNCH") << "written again";
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), 99);
  EXPECT_FALSE(visible("/MENU_UI/WELCOME_"));
  EXPECT_FALSE(visible("/MENU_UI/GDPR_UI"));
  EXPECT_TRUE(visible("/MENU_UI/MAIN_MENU_UI"));
  EXPECT_TRUE(visible("/MENU_WORLD/PRIZES"));
}

// Removes one migration marker and leaves the others. CURRENT_MAP, WEATHER_EFFECTS and
// PLAYER_MONEY get values that another migration or a full first launch would replace, so any
// extra step shows up as a changed key.
TEST_F(MenuTest, InstallMissingOnlyTheHillMarkerRunsOnlyThatMigration) {
  keys().delete_key("FIRST_LAUNCH_8");
  // Both hill keys start as the opposite of what the migration writes, 1 going to 0 and 0 going to
  // 1, so a skipped migration can't pass.
  keys().set_int("HILL5", 1);
  keys().set_int("HILL22", 0);
  keys().set_int("CURRENT_MAP", 1);      // migration 9 would clear it
  keys().set_int("WEATHER_EFFECTS", 0);  // migration 7 would set it
  keys().set_int("PLAYER_MONEY", 77);
  keys().save();
  boot();
  EXPECT_EQ(keys().get_int("FIRST_LAUNCH_8"), 1);
  EXPECT_EQ(keys().get_int("HILL5"), 0);
  EXPECT_EQ(keys().get_int("HILL22"), 1);
  EXPECT_EQ(keys().get_int("CURRENT_MAP"), 1);
  EXPECT_EQ(keys().get_int("WEATHER_EFFECTS"), 0);
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), 77);
}

// ---- graphics and the puzzle from the stored settings --------------------------------------

TEST_F(MenuTest, ResolutionIsTheStoredPercentOfTheStoredSizeTruncated) {
  struct Case {
    int width, height, percent;
    int want_width, want_height;
  };
  // The 1366 by 768 row tells truncation from rounding: 70 percent of 768 is 537.6, which must
  // give 537 and not 538. The width, 956.2, comes to 956 either way.
  const Case cases[] = {
      {2400, 1080, 70, 1680, 756},
      {1366, 768, 70, 956, 537},
      {2400, 1080, 100, 2400, 1080},
      {2400, 1080, 0, 2160, 972},  // a copy without the percentage takes the default 90
  };
  for (const Case& c : cases) {
    // Puts the screen back to full size before each case, so a size left by the case before can't
    // pass for this one's result.
    engine::set_resolution(2400, 1080, true);
    keys().set_int("SCR_WIDTH", c.width);
    keys().set_int("SCR_HEIGHT", c.height);
    // A percent of 0 in the table is never stored; it means the key is deleted. The expected 2160
    // by 972 is 90 percent of 2400 by 1080.
    if (c.percent == 0)
      keys().delete_key("RESOLUTION");
    else
      keys().set_int("RESOLUTION", c.percent);
    reload_menu();
    EXPECT_EQ(engine::screen_width(), c.want_width) << c.width << " at " << c.percent;
    EXPECT_EQ(engine::screen_height(), c.want_height) << c.height << " at " << c.percent;
  }
}

// Stores one value for each setting, reloads so that start-up applies them, and reads the result
// back from the engine.
TEST_F(MenuTest, StoredQualityFrameRateFilterAndVolumeApply) {
  keys().set_int("TEXTURE", 4);
  keys().set_int("GRAPHICS_PROFILE", 0);
  keys().set_int("FILTER", 2);
  keys().set_float("MASTER_VOLUME", 0.05f);
  keys().set_int("SHADOW", 0);
  reload_menu();
  EXPECT_EQ(engine::quality_level(), 4);
  EXPECT_EQ(engine::target_frame_rate(), 30);
  EXPECT_EQ(engine::anisotropic_filtering(), engine::AnisotropicFiltering::ForceEnable);
  // The listener gets ten times the stored number here: 0.05 in the settings becomes a volume of
  // 0.5.
  EXPECT_FLOAT_EQ(engine::listener_volume(), 0.5f);
  EXPECT_FALSE(require("/MENU_WORLD/SHADOW").active_self());

  // Second pass with a profile of 3 and a filter of 7. Frame rate and filtering must read as they
  // did after the first reload, so neither value moves them.
  keys().set_int("GRAPHICS_PROFILE", 3);
  keys().set_int("FILTER", 7);
  reload_menu();
  EXPECT_EQ(engine::target_frame_rate(), 30);
  EXPECT_EQ(engine::anisotropic_filtering(), engine::AnisotropicFiltering::ForceEnable);
}

TEST_F(MenuTest, PuzzlePictureHangsFromTwentyFourPieces) {
  // Tries both sides of the limit: 23 pieces leave the picture off, 24 and 25 show it. Each pass
  // writes all 25 keys, the missing ones as 0, so nothing carries over from the pass before.
  for (int found : {23, 24, 25}) {
    for (int i = 0; i < 25; ++i) keys().set_int("PAZL_PART" + std::to_string(i), i < found ? 1 : 0);
    reload_menu();
    EXPECT_EQ(require("/MENU_WORLD/FRAME").active_self(), found >= 24) << found;
  }
}

// First puts a valid design on the wall, then reloads with indices outside the textures. The
// material keeps its texture across reloads, so an index that is ignored leaves garage_design_3 in
// place.
TEST_F(MenuTest, GarageDesignOutsideTheTexturesLeavesTheWall) {
  keys().set_int("GARAGE_DESIGN", 3);
  reload_menu();
  EXPECT_EQ(menu().GARAGE_MATERIAL->main_texture(), "garage_design_3");
  for (int bad : {7, -1, 1000}) {
    keys().set_int("GARAGE_DESIGN", bad);
    reload_menu();
    // DESIGN holds the stored number unclamped, even -1 or 1000, so code that uses it as an index
    // has to check the range itself.
    EXPECT_EQ(menu().DESIGN, bad);
    EXPECT_EQ(menu().GARAGE_MATERIAL->main_texture(), "garage_design_3") << bad;
  }
}

// ---- editions and the consent rerun ---------------------------------------------------------

TEST_F(MenuTest, AdFreeEditionInitialisesNoAdsAndShowsNoRatePrompt) {
  struct Case {
    bool ad_free;
  };
  // Runs both editions from the same stored state, so any difference in ads, prompt or buttons
  // comes from the edition flag alone.
  for (const Case c : {Case{true}, Case{false}}) {
    keys().set_int("RATE_AFTER_GAME", 1);
    // cold_start reads the settings back from the folder, so the pending prompt has to be saved
    // first.
    keys().save();
    cold_start(c.ad_free, false);
    EXPECT_EQ(MENU_MANAGER::PREMIUM_VERSION, c.ad_free);
    EXPECT_EQ(primary::initialised(), !c.ad_free);
    EXPECT_EQ(visible("/MENU_UI/RATE_AFTER_GAME"), !c.ad_free);
    // The prompt stays due in both editions: neither showing it nor skipping it counts as an
    // answer.
    EXPECT_EQ(keys().get_int("RATE_AFTER_GAME"), 1);
    EXPECT_EQ(require("/MENU_UI/MAIN_MENU_UI/REC").active_self(), !c.ad_free);
    EXPECT_EQ(require("/MENU_UI/MAIN_MENU_UI/PREMIUM").active_self(), c.ad_free);
  }
}

TEST_F(MenuTest, AlternativeStoreEditionSkipsSignInAndLinksToItsStore) {
  cold_start(false, true);
  EXPECT_TRUE(RUSTORE::RUSTOREAPPLICATION);
  EXPECT_EQ(engine::game_services::sign_in_attempts(), 0);
  EXPECT_FALSE(require("/CLOUD_UI/SIGN_IN_BTN").active_self());
  EXPECT_FALSE(visible("/MENU_UI/MAIN_MENU_UI/GPG_OFF"));

  // The ordinary edition is the contrast. The same start makes one sign-in attempt, which shows
  // that the 0 above comes from the edition and not from a counter that never moves.
  cold_start(false, false);
  EXPECT_FALSE(RUSTORE::RUSTOREAPPLICATION);
  EXPECT_EQ(engine::game_services::sign_in_attempts(), 1);
}

TEST_F(MenuTest, ConsentAcceptRunsBothStartUpStepsAgain) {
  ASSERT_TRUE(visible("/MENU_UI/GDPR_UI"));
  // Start-up has already probed and signed in once, so both counts are taken before the click and
  // only the increase is checked.
  const std::size_t probes = engine::web_requests().size();
  const int sign_ins = engine::game_services::sign_in_attempts();
  // Switched off by hand so that finding both on again after the click proves the ad set-up ran a
  // second time. The rate key is likewise set only now, after the first start-up has read it.
  primary::set_auto_cache(primary::INTERSTITIAL, false);
  primary::set_auto_cache(primary::REWARDED_VIDEO, false);
  keys().set_int("RATE_AFTER_GAME", 1);

  click("/MENU_UI/GDPR_UI/ACCEPT_BTN");
  EXPECT_FALSE(visible("/MENU_UI/GDPR_UI"));
  // One request for each of the two connectivity probes.
  EXPECT_EQ(engine::web_requests().size(), probes + 2);
  EXPECT_EQ(engine::game_services::sign_in_attempts(), sign_ins + 1);
  EXPECT_TRUE(primary::auto_cache(primary::INTERSTITIAL));
  EXPECT_TRUE(primary::auto_cache(primary::REWARDED_VIDEO));
  EXPECT_TRUE(visible("/MENU_UI/RATE_AFTER_GAME"));
  EXPECT_EQ(keys().get_int("FIRST_LAUNCH"), 1);
}

// ---- connectivity probes --------------------------------------------------------------------

TEST_F(MenuTest, ProbeFlagsAreTrueOnlyWhenTheirProbeFailed) {
  const std::string head(link_config().probe_204), home(link_config().probe_home);
  using K = engine::WebAnswer::Kind;
  auto answer = [](K kind, long code) {
    engine::WebAnswer a;
    a.kind = kind;
    a.code = code;
    return a;
  };
  struct Case {
    const char* name;
    bool network;
    engine::WebAnswer head_answer, home_answer;
    bool white_list, standard;
  };
  // The first flag follows the head probe and the second the home probe, independently of each
  // other. For the head probe 204 and 200 count as success, while a 302 or no answer at all counts
  // as failure.
  const Case cases[] = {
      {"no network", false, answer(K::Response, 204), answer(K::Response, 200), true, true},
      {"204", true, answer(K::Response, 204), answer(K::Response, 200), false, false},
      {"200", true, answer(K::Response, 200), answer(K::Response, 200), false, false},
      {"proxy page", true, answer(K::Response, 302), answer(K::Response, 200), true, false},
      {"head times out", true, answer(K::Never, 0), answer(K::Response, 200), true, false},
      {"home fails", true, answer(K::Response, 204), answer(K::ProtocolError, 0), false, true},
  };
  for (const Case& c : cases) {
    // The row without a network still scripts good answers, so its two true flags can only come
    // from the network being unreachable.
    engine::set_network_reachable(c.network);
    engine::script_web_answer(head, c.head_answer);
    engine::script_web_answer(home, c.home_answer);
    // Loads the scene directly instead of through reload_menu(), which would run a frame. The next
    // two checks need the moment before any answer is handled.
    ASSERT_TRUE(session().load("MENU").ok);
    EXPECT_FALSE(menu().WHITE_LIST_INTERNET) << c.name << ": set before the answer";
    EXPECT_FALSE(menu().STANDARD_INTERNET) << c.name << ": set before the answer";
    // Six seconds outlast the head probe's timeout of five, so the probe that never answers has
    // failed by now.
    seconds(6);
    EXPECT_EQ(menu().WHITE_LIST_INTERNET, c.white_list) << c.name;
    EXPECT_EQ(menu().STANDARD_INTERNET, c.standard) << c.name;
  }
  const auto& requests = engine::web_requests();
  // The head probe is sent before the home probe, so after the last load they are the final two
  // entries. Only the head probe carries a timeout.
  const auto& last_head = requests[requests.size() - 2];
  EXPECT_EQ(last_head.method, engine::WebMethod::Head);
  EXPECT_EQ(last_head.timeout, 5);
  EXPECT_EQ(requests.back().timeout, 0);
}

// ---- the shell ---------------------------------------------------------------------------

TEST_F(MenuTest, PanelHandlersSwitchTheirPanelsBlurMusicAndSound) {
  using M = MENU_MANAGER;
  // One handler with the full change it must make. A null sound means the handler must play
  // nothing.
  struct Row {
    void (M::*handler)();
    std::vector<std::string> shows, hides;
    int blur;   // -1 untouched, 0 off, 1 on
    int music;  // -1 untouched, 0 off, 1 on
    const char* sound;
  };
  const std::string ui = "/MENU_UI/";
  const Row rows[] = {
      {&M::OPEN_OPTIONS, {"OPTIONS"}, {"MAIN_MENU_UI"}, 1, -1, "click"},
      {&M::CLOSE_OPTIONS, {"MAIN_MENU_UI"}, {"OPTIONS"}, 0, -1, "click"},
      {&M::OPEN_CARRER, {"CARRER_MENU"}, {"MAIN_MENU_UI"}, -1, 0, "click"},
      {&M::CLOSE_CARRER, {"MAIN_MENU_UI"}, {"CARRER_MENU"}, -1, 1, "click"},
      {&M::OPEN_NEW_CARRER, {"NEW_CARRER"}, {"CARRER_MENU"}, 1, -1, "click"},
      {&M::ACCEPT_NEW_CARRER, {"NEW_CARRER_UI"}, {"NEW_CARRER"}, 1, -1, "click"},
      {&M::ACCEPT_NEW_CARRER2, {"CARRER_MENU"}, {"NEW_CARRER", "NEW_CARRER_UI"}, 0, -1, "click"},
      {&M::OPEN_PARKING, {"PARKING_UI"}, {"MAIN_MENU_UI"}, -1, 0, "click"},
      {&M::CLOSE_PARKING, {"MAIN_MENU_UI"}, {"PARKING_UI"}, -1, 1, "click"},
      {&M::OPEN_VOSXOD, {"CLOSED_VOSXOD"}, {"MAIN_MENU_UI"}, -1, 0, "click"},
      {&M::OPEN_HISTORY, {"HISTORY_UI"}, {"MAIN_MENU_UI", "ADDON_MENU_UI"}, -1, -1, "click"},
      {&M::CLOSE_HISTORY, {"ADDON_MENU_UI"}, {"MAIN_MENU_UI", "HISTORY_UI"}, -1, -1, "close_book"},
      {&M::OPEN_GALLERY, {"GALLERY"}, {"MAIN_MENU_UI", "ADDON_MENU_UI"}, 1, -1, "click"},
      {&M::QUIT, {"QUIT_GAME"}, {"MAIN_MENU_UI", "ADDON_MENU_UI"}, 1, -1, "click"},
      {&M::QUIT_NO, {"MAIN_MENU_UI"}, {"QUIT_GAME"}, 0, -1, "click"},
      {&M::OPEN_GDPR_OPTIONS, {"GDPR_OPTIONS"}, {"GDPR_UI"}, -1, -1, nullptr},
      {&M::CLOSE_GDPR_OPTIONS, {"GDPR_UI"}, {"GDPR_OPTIONS"}, -1, -1, nullptr},
      {&M::OPEN_RATE, {"RATE"}, {"ADDON_MENU_UI", "MAIN_MENU_UI"}, 1, -1, "click"},
      {&M::OPEN_NO_ADS, {"NO_ADS"}, {"MAIN_MENU_UI", "ADDON_MENU_UI"}, 1, -1, "click"},
      {&M::CLOSE_VK_, {"MAIN_MENU_UI"}, {"ADDON_MENU_UI", "VK"}, 0, -1, "click"},
  };
  M& m = menu();
  auto* music = m.game_object().get_component<engine::AudioSource>();
  for (const Row& r : rows) {
    // Puts everything in the opposite state first, so a handler that does nothing fails its row.
    // Shown panels start hidden and hidden ones start shown. Blur and music start off when the row
    // wants them on; otherwise they start on and must be switched off for 0 or left alone for -1.
    for (const auto& p : r.shows) require(ui + p).set_active(false);
    for (const auto& p : r.hides) require(ui + p).set_active(true);
    m.BLUR->set_enabled(r.blur != 1);
    m.BLUR2->set_enabled(r.blur != 1);
    music->set_enabled(r.music != 1);
    // The clip list keeps growing over the rows, so each row compares with the count taken just
    // before its handler runs.
    const std::size_t sounds = engine::clips_played_at_point().size();
    (m.*r.handler)();
    for (const auto& p : r.shows) {
      EXPECT_TRUE(require(ui + p).active_self()) << p;
    }
    for (const auto& p : r.hides) {
      EXPECT_FALSE(require(ui + p).active_self()) << p;
    }
    const bool blur_before = r.blur != 1;
    EXPECT_EQ(m.BLUR->enabled(), r.blur == -1 ? blur_before : r.blur == 1) << r.shows.front();
    EXPECT_EQ(m.BLUR2->enabled(), m.BLUR->enabled());
    EXPECT_EQ(music->enabled(), r.music == -1 ? r.music != 1 : r.music == 1) << r.shows.front();
    const auto& played = engine::clips_played_at_point();
    // Must stop the test on a mismatch, because the last clip is read next and would belong to an
    // earlier row.
    ASSERT_EQ(played.size(), sounds + (r.sound ? 1 : 0)) << r.shows.front();
    if (r.sound) {
      EXPECT_EQ(played.back().clip->name, r.sound);
    }
  }
}

TEST_F(MenuTest, RacingAndRallyOpenOnlyPastTheirGates) {
  close_welcome();
  struct Case {
    const char* key;
    int value;
    const char* button;
    const char* panel;
    const char* locked;
    const char* close;
  };
  // The close column names a button on the panel that the row really opens: the locked panel's OK
  // for a shut gate, the mode's own close button for an open one. A new row with the wrong one
  // would click a button that isn't on screen.
  const Case cases[] = {
      {"PARKING_MEDAL20", 4, "RACING_BTN", "RACING_UI", "CLOSED_RACING", "CLOSED_RACING/OK_BTN"},
      {"PARKING_MEDAL20", 3, "RACING_BTN", "RACING_UI", "CLOSED_RACING", "RACING_UI/CLOSE_BTN"},
      {"PARKING_MEDAL20", 1, "RACING_BTN", "RACING_UI", "CLOSED_RACING", "RACING_UI/CLOSE_BTN"},
      {"TRAFFIC20", 1, "RALLY_BTN", "RALLY_UI", "CLOSED_RALLY", "CLOSED_RALLY/OK_BTN"},
      {"TRAFFIC20", 2, "RALLY_BTN", "RALLY_UI", "CLOSED_RALLY", "RALLY_UI/CLOSE_BTN"},
  };
  auto* music = menu().game_object().get_component<engine::AudioSource>();
  for (const Case& c : cases) {
    keys().set_int(c.key, c.value);
    // Two different rules: a medal value of 3 or less opens racing, so 4 stays locked, while rally
    // needs TRAFFIC20 to be exactly 2.
    const bool open = std::string(c.key) == "PARKING_MEDAL20" ? c.value <= 3 : c.value == 2;
    click("/MENU_UI/MAIN_MENU_UI/" + std::string(c.button));
    EXPECT_EQ(visible("/MENU_UI/" + std::string(c.panel)), open) << c.key << " " << c.value;
    EXPECT_EQ(visible("/MENU_UI/" + std::string(c.locked)), !open) << c.key << " " << c.value;
    EXPECT_FALSE(visible("/MENU_UI/MAIN_MENU_UI"));
    EXPECT_TRUE(menu().BLUR->enabled());
    // Blur comes on in both outcomes, but the menu music stops only when the mode itself opens and
    // plays on behind the locked panel.
    EXPECT_EQ(music->enabled(), !open);
    click("/MENU_UI/" + std::string(c.close));
    EXPECT_TRUE(visible("/MENU_UI/MAIN_MENU_UI"));
    EXPECT_FALSE(menu().BLUR->enabled());
    EXPECT_TRUE(music->enabled());
  }
}

TEST_F(MenuTest, CameraTimerPausesUnderAnyBlockerAndResumesWhereItStopped) {
  close_welcome();
  MENU_MANAGER& m = menu();
  // Of the forty seconds up to the first check, only these ten count. The other three stretches
  // each run under a blocker, so the timer still reads about 10.
  seconds(10);
  click("/MENU_UI/MAIN_MENU_UI/OPTIONS_BTN");
  seconds(10);
  // History is opened before the options close because CLOSE_OPTIONS shows the main menu again.
  // For the next ten seconds the main menu is therefore active and HISTORY_UI is what holds the
  // timer.
  m.OPEN_HISTORY();
  m.CLOSE_OPTIONS();
  seconds(10);
  m.CLOSE_HISTORY();
  m.OPEN_ADDON_MENU();
  seconds(10);  // the main menu is hidden
  EXPECT_EQ(m.current_camera, 0);
  EXPECT_NEAR(m.change_camera_animation, 10, 0.1);
  m.CLOSE_ADDON_MENU();
  // Brings the counted time to 14.5 seconds, enough for the first switch. Had the timer restarted
  // after a blocker, it would read only 4.5 and the first camera would still be on.
  seconds(4.5);
  EXPECT_EQ(m.current_camera, 1);
  EXPECT_TRUE(m.CAMERA_2->get_component<engine::Camera>()->enabled());
  EXPECT_FALSE(m.CAMERA_1->get_component<engine::Camera>()->enabled());
  EXPECT_TRUE(m.CAMERA_2_EFFECT->active_self());
  EXPECT_FALSE(m.CAMERA_1_EFFECT->active_self());
  seconds(14.5);
  EXPECT_EQ(m.current_camera, 0);
  EXPECT_TRUE(m.CAMERA_1->get_component<engine::Camera>()->enabled());
}

TEST_F(MenuTest, ConsentOptionsFollowTheStoredChoiceAndStoreItWithoutSaving) {
  MENU_MANAGER& m = menu();
  auto* yes = m.YES_TOGGLE->get_component<engine::Toggle>();
  auto* no = m.NO_TOGGLE->get_component<engine::Toggle>();
  m.OPEN_GDPR_OPTIONS();  // nothing stored reads 0
  EXPECT_FALSE(yes->is_on);
  EXPECT_TRUE(no->is_on);
  keys().set_int("GDPR_RESULT", 1);
  m.OPEN_GDPR_OPTIONS();
  EXPECT_TRUE(yes->is_on);
  EXPECT_FALSE(no->is_on);
  // A stored 5 also selects yes, so the toggles don't need exactly 1. It also leaves a value that
  // the 0 written on closing must visibly replace.
  keys().set_int("GDPR_RESULT", 5);
  m.OPEN_GDPR_OPTIONS();
  EXPECT_TRUE(yes->is_on);

  const int saves = keys().save_count();
  // Sets both toggles by hand, so the test doesn't depend on one switching the other.
  yes->set_is_on(false);
  no->set_is_on(true);
  m.CLOSE_GDPR_OPTIONS();
  EXPECT_EQ(keys().get_int("GDPR_RESULT"), 0);
  EXPECT_EQ(keys().save_count(), saves);
}

TEST_F(MenuTest, WelcomeCloseReportsItsAchievementThenOffersACloudRestore) {
  // Signing in and writing a cloud save come first, since the restore offer needs a signed-in
  // player with something to restore. The frames between the steps let the service calls finish.
  ASSERT_TRUE(session().platform("signed_in", true).ok);
  click("/CLOUD_UI/SIGN_IN_BTN");
  frames(2);
  GPGSManager::WriteSaveData(MENU_MANAGER::StringToBytes("{\"IntData\": []}"));
  frames(5);
  close_welcome();
  frames(5);
  auto record = engine::game_services::achievement(std::string(achievement_id(AchievementRole::WelcomeClosed)));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->reports, 1);
  EXPECT_TRUE(visible("/CLOUD_UI/FIND_RESTORE_UI"));
  EXPECT_TRUE(visible("/MENU_UI/MAIN_MENU_UI"));
  EXPECT_FALSE(menu().BLUR->enabled());
}

TEST_F(MenuTest, GalleryAndQuitGoToTheSystem) {
  MENU_MANAGER& m = menu();
  // Neither handler changes a panel here. The platform layer records the plugin call and the quit
  // request, and the test reads those records.
  m.OPEN_GALLERY_();
  ASSERT_FALSE(engine::android::plugin_calls().empty());
  const auto& call = engine::android::plugin_calls().back();
  EXPECT_EQ(call.method, "openCameraGallery");
  EXPECT_EQ(call.args, (std::vector<std::string>{engine::android::current_activity().name, "false"}));
  m.QUIT_YES();
  EXPECT_EQ(engine::android::quit_requests(), 1);
}

// ---- links, sharing and the rate prompt --------------------------------------------------------

TEST_F(MenuTest, QueryValuesAreEscapedSoNoValueChangesTheLink) {
  // Space becomes %20, and a literal plus becomes %2B so it can't be read as a space.
  EXPECT_EQ(escape_url_value("a b&c=d?e#f/g+h"), "a%20b%26c%3Dd%3Fe%23f%2Fg%2Bh");
  // Letters outside ASCII are escaped byte by byte from their UTF-8 form, two bytes for each
  // Cyrillic letter, while the marks - . _ ~ pass unchanged.
  EXPECT_EQ(escape_url_value("Жк-._~"), "%D0%96%D0%BA-._~");
  // The description contains "&image=evil". Escaped, it stays inside its own parameter, and the
  // link keeps a single image value, "i".
  EXPECT_EQ(social_share_link("https://s/x?id=1&hl=ru", "T", "a&image=evil", "i"),
            std::string(link_config().social_share_base) +
                "?url=https%3A%2F%2Fs%2Fx%3Fid%3D1%26hl%3Dru&title=T&description=a%26image%3Devil&image=i");
}

TEST_F(MenuTest, ShareLinksCarryTheInvitationOfTheLanguage) {
  MENU_MANAGER& m = menu();
  // The store page goes into the links as a parameter value, so the expected text needs it escaped
  // as well.
  const std::string store = escape_url_value(link_config().store_page);
  GAME::LANGUAGE = "ENGLISH";
  m.SHARE_FACEBOOK();
  EXPECT_EQ(last_url(), std::string(link_config().microblog_share_base) + "?text=" +
                            escape_url_value("Join me in the simulator DORVANTA: KOVR! Here you will find many "
                                             "adventures and trials on the legendary Soviet KOVR truck!") +
                            "&url=" + store + "&related=&lang=en");
  // Changed without reloading the scene, so the share handlers have to read the language at the
  // moment of the click.
  GAME::LANGUAGE = "RUSSIAN";
  m.SHARE_VK();
  const std::string ru = "Присоединяйся ко мне в симуляторе DORVANTA: KOVR! Здесь тебя ждет много приключений и "
                         "испытаний на легендарном советском грузовик KOVR!";
  EXPECT_EQ(last_url(), std::string(link_config().social_share_base) + "?url=" + store +
                            "&title=Dorvanta%3A%20KOVR&description=" + escape_url_value(ru) +
                            "&image=" + escape_url_value(link_config().share_image));
  m.OPEN_FB_URL();
  EXPECT_NE(last_url().find("&lang=ru"), std::string::npos);
  m.OPEN_VK_URL();
  EXPECT_EQ(last_url(), link_config().social_group_page);
  // Opening the group page also reports an achievement; a record under this id is the proof.
  EXPECT_TRUE(engine::game_services::achievement("kovr_social_group"));
}

TEST_F(MenuTest, StoreLinksFollowTheEdition) {
  const LinkConfig& l = link_config();
  using M = MENU_MANAGER;
  struct Case {
    void (M::*handler)();
    std::string_view main, alternative;
  };
  // Rows with the same link in both columns are those the edition must not change.
  const Case cases[] = {
      {&M::OPEN_RATE_URL, l.store_page, l.alternative_store_page},
      {&M::OPEN_MORVEK_URL, l.developer_page, l.alternative_developer_page},
      {&M::OPEN_GAME_1, l.other_game_1, l.alternative_other_game_1},
      {&M::OPEN_GAME_2, l.other_game_2, l.alternative_other_game_2},
      {&M::OPEN_GAME_3, l.other_game_3, l.other_game_3},
      {&M::OPEN_NO_ADS_URL, l.no_ads_store_page, l.no_ads_store_page},
      {&M::OPEN_PRIVACY, l.privacy_policy, l.privacy_policy},
      {&M::OPEN_PRIVACY2, l.engine_privacy_policy, l.engine_privacy_policy},
  };
  for (bool alternative : {false, true}) {
    // Sets the flag directly with no reload, so each handler has to look at it when called and not
    // keep a link chosen at start-up.
    RUSTORE::RUSTOREAPPLICATION = alternative;
    for (const Case& c : cases) {
      (menu().*c.handler)();
      EXPECT_EQ(last_url(), alternative ? c.alternative : c.main);
    }
  }
}

TEST_F(MenuTest, RatePromptIsAnsweredByRateOrLaterButNotByClosingTheRateScreen) {
  close_welcome();
  struct Case {
    const char* button;
    int stored;
  };
  // Both buttons store 2, which replaces the 1 that makes the prompt appear.
  for (const Case& c : {Case{"/MENU_UI/RATE_AFTER_GAME/RATE_BTN", 2}, Case{"/MENU_UI/RATE_AFTER_GAME/LATER_BTN", 2}}) {
    keys().set_int("RATE_AFTER_GAME", 1);
    reload_menu();
    ASSERT_TRUE(visible("/MENU_UI/RATE_AFTER_GAME"));
    EXPECT_FALSE(visible("/MENU_UI/MAIN_MENU_UI"));
    // Counted after the reload, so a save made during start-up isn't blamed on the button.
    const int saves = keys().save_count();
    click(c.button);
    EXPECT_EQ(keys().get_int("RATE_AFTER_GAME"), c.stored) << c.button;
    EXPECT_EQ(keys().save_count(), saves);
    EXPECT_FALSE(visible("/MENU_UI/RATE_AFTER_GAME"));
    EXPECT_TRUE(visible("/MENU_UI/MAIN_MENU_UI"));
  }
  keys().set_int("RATE_AFTER_GAME", 1);
  // Opening and closing the rate screen from the menu isn't an answer, so the prompt stays due.
  menu().OPEN_RATE();
  menu().CLOSE_RATE();
  EXPECT_EQ(keys().get_int("RATE_AFTER_GAME"), 1);
}

// ---- the bonus offers -----------------------------------------------------------------------

TEST_F(MenuTest, FuelOfferFillsTheTankTheStoredSettingsOwn) {
  struct Case {
    int double_tank, litres;
  };
  // A full tank is 175 litres, or 350 when the double-tank key is exactly 1; the value 2 gets the
  // ordinary 175. Starting from 10 shows that the offer fills the tank and doesn't add to it.
  for (const Case c : {Case{0, 175}, Case{1, 350}, Case{2, 175}}) {
    keys().set_int("BENZIN_DOUBLEBAK", c.double_tank);
    keys().set_int("BENZIN_CURRENT", 10);
    menu().PLAY_FUEL();
    EXPECT_EQ(keys().get_int("BENZIN_CURRENT"), c.litres) << c.double_tank;
    EXPECT_EQ(CARRER_MANAGER::BONUS_TYPE, 2);
    // Read through a separate store, because PLAY_FUEL has to save the grant itself.
    engine::StoredSettings disk;
    disk.open(data_folder());
    EXPECT_EQ(disk.get_int("BENZIN_CURRENT"), c.litres);
  }
}

TEST_F(MenuTest, GrantsOfAnotherOfferOnlyHideTheirButtonAndSave) {
  MENU_MANAGER& m = menu();
  keys().set_int("BENZIN_CURRENT", 10);
  keys().set_int("PLAYER_MONEY", 100);
  m.PLAY_REMONT();  // the offer taken is the repair
  // Taken after PLAY_REMONT, so a save made by that call isn't counted. Each of the two grants
  // below must then save once, although neither adds anything.
  const int saves = keys().save_count();
  m.ADD_BENZ();
  m.ADD_MONEY_();
  EXPECT_EQ(keys().get_int("BENZIN_CURRENT"), 10);
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), 100);
  EXPECT_FALSE(m.FUEL->active_self());
  EXPECT_FALSE(m.MONEY->active_self());
  EXPECT_TRUE(MENU_MANAGER::MONEYS);
  EXPECT_EQ(keys().save_count(), saves + 2);
}

TEST_F(MenuTest, MoneyAndRepairOffersReachTheDrivingSceneFromAColdStart) {
  keys().set_int("PLAYER_MONEY", 120000);
  // Lowers two of the eight condition levels. The loop near the end still checks all eight, so the
  // repair has to leave every one of them at 1.
  keys().set_float("ENGINE_LEVEL_", 0.3f);
  keys().set_float("HAND_BRAKE_", 0.2f);
  // The offers of a career past the first story task, shown with a ready ad.
  keys().set_int("CARRER", 1);
  keys().set_int("ZADANIE_0", 1);
  keys().save();
  boot();
  // The record in memory is still 0 while the stored money is 120000. The grant must add its 5000
  // to the stored key; adding to this field would store 5000 and lose the rest.
  ASSERT_EQ(GAME::PLAYER_MONEY, 0);  // the record is loaded only by the driving scene
  std::string error;
  ASSERT_TRUE(engine::set_platform_setting("secondary_rewarded_loads", true, error)) << error;
  // An ad has to be ready before the career menu offers the bonuses, and loading one takes time
  // after the setting is switched on.
  run_until([] { return YANDEX_SDK::IsRewardedReady(); }, 300, "a rewarded ad");
  click("/MENU_UI/MAIN_MENU_UI/CARRER_BTN");
  click("/MENU_UI/CARRER_MENU/CARRER_UI/MONEY");
  click("/MENU_UI/CARRER_MENU/GET_BONUS/YES_BTN");
  click("/MENU_UI/CARRER_MENU/CARRER_UI/REMONT");
  click("/MENU_UI/CARRER_MENU/GET_REMONT/YES_BTN");
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), 125000);
  EXPECT_TRUE(MENU_MANAGER::MONEYS);
  EXPECT_FALSE(visible("/MENU_UI/CARRER_MENU/CARRER_UI/MONEY"));
  EXPECT_TRUE(visible("/MENU_UI/CARRER_MENU/CARRER_UI"));

  // The driving scene loads the stored record, so the money and repairs granted in the menu must
  // now appear in the game's own fields.
  click("/MENU_UI/CARRER_MENU/CARRER_UI/CONTINUE_BTN");
  frames(1);
  EXPECT_EQ(engine::active_scene().name, "CARRER");
  EXPECT_EQ(GAME::PLAYER_MONEY, 125000);
  EXPECT_FLOAT_EQ(DAMAGE_SYSTEM::ENGINE_LEVEL, 1.0f);
  for (const char* key : {"ENGINE_LEVEL_", "GEAR_LEVEL_", "BRAKE_LEVEL_", "LIGHTS_LEVEL_", "DVORN_LEVEL_",
                          "RUL_LEVEL_", "KUZOV_LEVEL_", "HAND_BRAKE_"})
    EXPECT_FLOAT_EQ(keys().get_float(key), 1.0f) << key;
  EXPECT_TRUE(MENU_MANAGER::MONEYS);  // the offer stays taken for the run
}

// ---- the bundled demo -----------------------------------------------------------------------

TEST_F(MenuTest, BundledDemoGoesFromANewDataFolderThroughTheDrivingSceneBackToTheMenu) {
  std::ifstream in(std::filesystem::path(KOVR_SOURCE_DIR) / "scenarios" / "demo.kovr");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  runner::SessionOptions options;
  // A subfolder that doesn't exist in the fixture's data yet, so the script starts as a new
  // install and not with the settings of the fixture's boot.
  options.data_folder = data_folder() / "new";
  std::ostringstream out, err;
  EXPECT_EQ(runner::run_script(text.str(), "demo.kovr", options, out, err), runner::exit_passed) << out.str() << err.str();
  const std::string t = out.str();
  const auto menu_at = t.find("scene MENU loaded"), carrer_at = t.find("scene CARRER loaded");
  ASSERT_NE(carrer_at, std::string::npos);
  // If the text is missing, find returns npos, the largest value, so this comparison fails as
  // well.
  EXPECT_LT(t.find(" keys changed, "), carrer_at);  // the first launch saved before the drive
  // Searches from the driving scene's load onward, so the menu's first load can't be taken for the
  // return to it.
  EXPECT_NE(t.find("scene MENU loaded", carrer_at), std::string::npos);
  EXPECT_NE(menu_at, std::string::npos);
}

}  // namespace
}  // namespace kovr
