// The ad routine and its secondary wrapper, the game-services wrapper with the menu's cloud panel, and achievements.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/ad_config.h"
#include "core/game_config.h"
#include "core/gpgs_manager.h"
#include "core/menu_manager.h"
#include "core/report_achievement.h"
#include "core/show_ad.h"
#include "core/stored_keys.h"
#include "core/transfer_data.h"
#include "core/yandex_sdk.h"
#include "platform/ads.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/platform_settings.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/wall_clock.h"
#include "runner/session.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

namespace fs = std::filesystem;
namespace gs = engine::game_services;
namespace primary = engine::primary_ads;
namespace secondary = engine::secondary_ads;

// Checks, on a simulated platform, which ad a call ends up showing, how a saved game travels
// through the cloud and back, and when achievement reports reach the service. Tests change the
// platform's behaviour through named settings, then step frames or seconds, because answers arrive
// later than the calls that ask for them. Many tests compare counters or log lines from before and
// after an action, so a baseline has to be taken after the set-up and before the action. The cloud
// tests drive the menu's real buttons and go to the manager directly when they need raw text or a
// state the buttons do not allow.
void knob(const std::string& name, const engine::FieldValue& value) {
  std::string error;
  ASSERT_TRUE(engine::set_platform_setting(name, value, error)) << name << ": " << error;
}

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }
std::string text_of(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

// Binary mode keeps the bytes as they are on disk, so save files can be compared exactly. A file
// that cannot be opened reads as an empty string, so two absent files would compare equal.
std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int log_count(const std::string& fragment) {
  int n = 0;
  for (std::string_view line : engine::log_lines()) n += line.find(fragment) != std::string_view::npos;
  return n;
}

// ---- the ad routine ----------------------------------------------------------

enum class Shown { Nothing, PrimaryAskedWithoutAd, PrimaryVideo, PrimaryInterstitial, SecondaryRewarded,
                   SecondaryInterstitial };

// Gives failed expectations a readable name. The enumerator's value is the index into the table,
// so the names must stay in the enum's order and a new enumerator needs its own entry.
std::ostream& operator<<(std::ostream& os, Shown s) {
  constexpr const char* names[] = {"nothing", "primary asked without an ad", "primary video", "primary interstitial",
                                   "secondary rewarded", "secondary interstitial"};
  return os << names[static_cast<int>(s)];
}

// One row of the table test: the routine, the edition, what both networks hold before the call and
// what must come of it. The routine is a plain function pointer without arguments, hence the small
// wrappers below.
struct AdCase {
  const char* name;
  void (*call)();
  bool premium;
  bool primary_video, primary_interstitial;          // cached by the primary network
  bool secondary_rewarded, secondary_interstitial;  // held by the wrapper
  Shown shown;
  // Tells apart rows that both show nothing: a call stopped early asks for no load, while one that
  // got as far as an empty wrapper does.
  bool asks_secondary;  // the wrapper sends a load request
};

void rewarded() { SHOW_AD(AdShowKind::Rewarded); }
void interstitial() { SHOW_AD(AdShowKind::Interstitial); }
void bonus() { SHOW_AD(AdShowKind::Bonus); }
void horn_shop() { SHOW_DIRECT_INTERSTITIAL(); }

// The flags run: ad-free, primary video, primary interstitial, secondary rewarded, secondary
// interstitial. The rows pin the order of the tests in the routine. With only the primary video
// missing, a rewarded call shows nothing and requests nothing; with the primary interstitial
// missing too, the same call reaches the secondary rewarded ad.
constexpr AdCase kAdCases[] = {
    {"ad-free rewarded", rewarded, true, true, true, true, true, Shown::Nothing, false},
    {"ad-free interstitial", interstitial, true, true, true, true, true, Shown::Nothing, false},
    {"ad-free horn shop", horn_shop, true, true, true, true, true, Shown::Nothing, false},
    {"ad-free bonus has no edition test", bonus, true, false, false, true, false, Shown::SecondaryRewarded, false},
    {"rewarded: primary video", rewarded, false, true, true, true, true, Shown::PrimaryVideo, false},
    {"rewarded: a primary interstitial stops it", rewarded, false, false, true, true, true, Shown::Nothing, false},
    {"rewarded: secondary rewarded", rewarded, false, false, false, true, true, Shown::SecondaryRewarded, false},
    {"rewarded: secondary interstitial", rewarded, false, false, false, false, true, Shown::SecondaryInterstitial,
     false},
    {"rewarded: nothing anywhere", rewarded, false, false, false, false, false, Shown::Nothing, true},
    {"interstitial: primary", interstitial, false, true, true, false, true, Shown::PrimaryInterstitial, false},
    {"interstitial: secondary past a primary video", interstitial, false, true, false, false, true,
     Shown::SecondaryInterstitial, false},
    {"interstitial: a held rewarded is not used", interstitial, false, true, false, true, false, Shown::Nothing,
     true},
    {"bonus: primary video", bonus, false, true, true, true, true, Shown::PrimaryVideo, false},
    {"bonus: secondary past a primary interstitial", bonus, false, false, true, true, false,
     Shown::SecondaryRewarded, false},
    {"horn shop: asked without a readiness test", horn_shop, false, false, false, false, true,
     Shown::PrimaryAskedWithoutAd, false},
    {"horn shop: primary interstitial", horn_shop, false, false, true, false, true, Shown::PrimaryInterstitial,
     false},
};

class AdRoutineTest : public GameFixture {};

TEST_F(AdRoutineTest, EditionKindAndWhatEachNetworkHoldsDecideTheAd) {
  for (const AdCase& c : kAdCases) {
    SCOPED_TRACE(c.name);
    boot();
    MENU_MANAGER::PREMIUM_VERSION = c.premium;
    initialise_primary_ads();
    primary::set_available(primary::REWARDED_VIDEO, c.primary_video);
    primary::set_available(primary::INTERSTITIAL, c.primary_interstitial);
    knob("secondary_rewarded_loads", c.secondary_rewarded);
    knob("secondary_interstitial_loads", c.secondary_interstitial);
    knob("secondary_ad_closes", false);
    seconds(0.6);  // the wrapper's first preload, and its answers
    frames(2);
    // Makes sure the wrapper really holds what the row says. Without this, a row that expects
    // nothing to be shown could pass merely because the ads had not loaded.
    ASSERT_EQ(YANDEX_SDK::IsRewardedReady(), c.secondary_rewarded);
    ASSERT_EQ(YANDEX_SDK::IsInterstitialReady(), c.secondary_interstitial);

    // The counters may already have moved during the start, so only their growth across the call
    // is judged.
    const auto primary_calls = primary::shows().size();
    const int video = primary::shown_count(primary::REWARDED_VIDEO);
    const int inter = primary::shown_count(primary::INTERSTITIAL);
    const int s_rewarded = secondary::show_count(secondary::AdKind::Rewarded);
    const int s_inter = secondary::show_count(secondary::AdKind::Interstitial);
    const auto loads = secondary::load_requests().size();
    c.call();

    Shown shown = Shown::Nothing;
    // The plain number of primary calls comes last on purpose. A horn shop call with no cached
    // interstitial raises it by one without raising either shown counter, so only what is left
    // after the other tests means "asked without an ad".
    if (primary::shown_count(primary::REWARDED_VIDEO) > video) shown = Shown::PrimaryVideo;
    else if (primary::shown_count(primary::INTERSTITIAL) > inter) shown = Shown::PrimaryInterstitial;
    else if (secondary::show_count(secondary::AdKind::Rewarded) > s_rewarded) shown = Shown::SecondaryRewarded;
    else if (secondary::show_count(secondary::AdKind::Interstitial) > s_inter) shown = Shown::SecondaryInterstitial;
    else if (primary::shows().size() > primary_calls) shown = Shown::PrimaryAskedWithoutAd;
    EXPECT_EQ(shown, c.shown);
    // Exactly one primary call is allowed when the primary network was the answer, and none
    // otherwise. A routine that asked it in vain and then showed a secondary ad would give 1
    // against an expected 0.
    EXPECT_EQ(primary::shows().size() - primary_calls, shown == Shown::PrimaryVideo ||
                                                                   shown == Shown::PrimaryInterstitial ||
                                                                   shown == Shown::PrimaryAskedWithoutAd
                                                               ? 1u
                                                               : 0u);
    // Checks only whether a load was requested, not how many or for which slot; the wrapper's own
    // tests cover that.
    EXPECT_EQ(secondary::load_requests().size() > loads, c.asks_secondary);
  }
}

TEST_F(AdRoutineTest, PrimaryNetworkStartsWithTheConfiguredKeyAndCachesBothTypes) {
  initialise_primary_ads();
  // Compared with the configuration rather than a literal, so a changed key does not break the
  // test.
  EXPECT_EQ(primary::app_key(), ad_config().primary_app_key);
  EXPECT_EQ(primary::type_mask(), 131);
  EXPECT_TRUE(primary::auto_cache(primary::INTERSTITIAL));
  EXPECT_TRUE(primary::auto_cache(primary::REWARDED_VIDEO));
}

// ---- the secondary wrapper -----------------------------------------------------

class AdWrapperTest : public GameFixture {
 protected:
  YANDEX_SDK& sdk() { return *YANDEX_SDK::Instance; }
  // Runs past the half-second delay before the first loads, plus two frames for their answers. The
  // time adds to what a test has already waited: after 0.4 seconds it ends at about 1.0.
  void preload() {
    seconds(0.6);
    frames(2);
  }
};

TEST_F(AdWrapperTest, PreloadsBothUnitsHalfASecondAfterCreationAndNeverDoublesARequest) {
  ASSERT_TRUE(YANDEX_SDK::Instance);
  seconds(0.4);
  EXPECT_TRUE(secondary::load_requests().empty());
  preload();
  ASSERT_EQ(secondary::load_requests().size(), 2u);
  // At the start the interstitial is requested first and the rewarded ad second. The indexes rely
  // on this order.
  EXPECT_EQ(secondary::load_requests()[0].ad_unit_id, ad_config().interstitial_unit_id);
  EXPECT_EQ(secondary::load_requests()[1].ad_unit_id, ad_config().rewarded_unit_id);
  EXPECT_TRUE(engine::log_contains("[YANDEX_SDK] ? Interstitial failed: No fill"));
  EXPECT_TRUE(engine::log_contains("[YANDEX_SDK] ? Rewarded failed: No fill"));

  // Nothing held: both slots are asked, the rewarded one first, and only once.
  EXPECT_FALSE(YANDEX_SDK::ShowRewarded());
  EXPECT_FALSE(YANDEX_SDK::ShowInterstitial());
  // The interstitial request from the call before is still unanswered, so this call must not send
  // another. The total is 4: two from the start, one rewarded and one interstitial.
  EXPECT_FALSE(YANDEX_SDK::ShowInterstitial());
  ASSERT_EQ(secondary::load_requests().size(), 4u);
  EXPECT_EQ(secondary::load_requests()[2].kind, secondary::AdKind::Rewarded);
  EXPECT_EQ(secondary::load_requests()[3].kind, secondary::AdKind::Interstitial);
  // Both interstitial calls log the warning, although only the first sends a request.
  EXPECT_EQ(log_count("[YANDEX_SDK] Interstitial not ready, preloading..."), 2);
}

TEST_F(AdWrapperTest, ProblemsAreWarningsAndNewsArePlainLines) {
  preload();  // both units fail to fill; the probes find no network
  YANDEX_SDK::ShowInterstitial();
  // Changed after the request has gone out but before its answer, so this load succeeds and the
  // test need not sit out the thirty-second retry.
  knob("secondary_interstitial_loads", true);
  seconds(1.2);
  ASSERT_TRUE(YANDEX_SDK::IsInterstitialReady());
  YANDEX_SDK::ShowInterstitial();
  frames(2);
  engine::reset_engine();  // no wrapper any more
  YANDEX_SDK::ShowRewarded();

  struct Line {
    const char* text;
    engine::LogLevel level;
  };
  const Line lines[] = {
      {"[YANDEX_SDK] ? Interstitial failed: No fill", engine::LogLevel::Warning},
      {"[YANDEX_SDK] ? Rewarded failed: No fill", engine::LogLevel::Warning},
      {"[YANDEX_SDK] Interstitial not ready, preloading...", engine::LogLevel::Warning},
      {"[YANDEX_SDK] Instance not found!", engine::LogLevel::Warning},
      {"Ошибка проверки интернета: ", engine::LogLevel::Warning},
      {"[YANDEX_SDK] ? Interstitial loaded", engine::LogLevel::Info},
      {"[YANDEX_SDK] Interstitial shown", engine::LogLevel::Info},
  };
  // Each text is looked for at its own level and must be absent at the other, so a message logged
  // at both levels fails too. Lines written before the engine reset have to be still in the log
  // here.
  for (const Line& l : lines) {
    EXPECT_TRUE(engine::log_contains(l.text, l.level)) << l.text;
    EXPECT_FALSE(engine::log_contains(l.text, l.level == engine::LogLevel::Info ? engine::LogLevel::Warning
                                                                                  : engine::LogLevel::Info))
        << l.text;
  }
}

TEST_F(AdWrapperTest, FailedLoadIsRetriedAfterThirtySecondsOfGameTime) {
  preload();
  const auto after_failure = secondary::load_count(secondary::AdKind::Interstitial);
  engine::set_time_scale(0.5f);  // a slowed game stretches the wait
  // At half speed, 58 seconds are 29 of game time, just short of the retry. The 3 seconds further
  // down bring it to 30.5, by which time exactly one new request must have gone out.
  seconds(58);
  EXPECT_EQ(secondary::load_count(secondary::AdKind::Interstitial), after_failure);
  // Switched on before the retry is due, so that the retry finds an ad and the recovery can be
  // checked as well.
  knob("secondary_interstitial_loads", true);
  seconds(3);
  EXPECT_EQ(secondary::load_count(secondary::AdKind::Interstitial), after_failure + 1);
  EXPECT_TRUE(YANDEX_SDK::IsInterstitialReady());
  EXPECT_TRUE(engine::log_contains("[YANDEX_SDK] ? Interstitial loaded"));
}

TEST_F(AdWrapperTest, ShownAdsAreDroppedWhenClosedAndReplacedASecondLater) {
  knob("secondary_interstitial_loads", true);
  knob("secondary_rewarded_loads", true);
  preload();
  int interstitial_closed = 0, rewarded_closed = 0, rewards = 0;
  YANDEX_SDK::OnInterstitialClosed.subscribe([&] { ++interstitial_closed; });
  YANDEX_SDK::OnRewardedAdClosed.subscribe([&] { ++rewarded_closed; });
  YANDEX_SDK::OnRewardedAdCompleted.subscribe([&] { ++rewards; });
  // Keeps hold of the first ad, so the test can see it destroyed and later tell its replacement
  // from it.
  const auto shown_interstitial = secondary::last_interstitial();
  const auto loads = secondary::load_requests().size();

  EXPECT_TRUE(YANDEX_SDK::ShowInterstitial());
  EXPECT_TRUE(YANDEX_SDK::ShowRewarded());
  frames(1);
  EXPECT_TRUE(engine::log_contains("[YANDEX_SDK] Interstitial shown"));
  // The reward is given by the first frame; the closed events are expected after the second. Code
  // that pays the reward therefore need not wait for the closing.
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(YANDEX_SDK::IsInterstitialReady());  // held until it is closed
  frames(1);
  EXPECT_EQ(interstitial_closed, 1);
  EXPECT_EQ(rewarded_closed, 1);
  EXPECT_FALSE(YANDEX_SDK::IsInterstitialReady());
  EXPECT_FALSE(YANDEX_SDK::IsRewardedReady());
  EXPECT_TRUE(shown_interstitial->destroyed());

  // The two waits bracket the one-second delay after closing: at 0.9 seconds nothing has been
  // requested, by 1.1 both slots have been asked again.
  seconds(0.9);
  EXPECT_EQ(secondary::load_requests().size(), loads);
  seconds(0.2);
  EXPECT_EQ(secondary::load_requests().size(), loads + 2);
  EXPECT_TRUE(YANDEX_SDK::IsInterstitialReady());
  EXPECT_NE(secondary::last_interstitial(), shown_interstitial);
}

TEST_F(AdWrapperTest, AdThatFailsToShowIsDroppedWithoutTheClosedEvent) {
  knob("secondary_interstitial_loads", true);
  knob("secondary_ad_closes", false);
  preload();
  int closed = 0;
  YANDEX_SDK::OnInterstitialClosed.subscribe([&] { ++closed; });
  // With closing switched off the first ad stays up and held, which lets the second call reach the
  // same ad. The return value says that an ad was handed over to be shown, not that it appeared:
  // the failing second call returns true as well.
  EXPECT_TRUE(YANDEX_SDK::ShowInterstitial());
  EXPECT_TRUE(YANDEX_SDK::ShowInterstitial());  // the same ad a second time fails to show
  frames(2);
  EXPECT_FALSE(YANDEX_SDK::IsInterstitialReady());
  EXPECT_EQ(closed, 0);
  // The replacement comes after the same one-second delay as for an ad that closed normally.
  seconds(1.1);
  EXPECT_TRUE(YANDEX_SDK::IsInterstitialReady());
}

TEST_F(AdWrapperTest, ReloadedMenuKeepsTheFirstWrapperAndItsAds) {
  knob("secondary_interstitial_loads", true);
  preload();
  YANDEX_SDK* first = YANDEX_SDK::Instance.get();
  const auto held = secondary::last_interstitial();
  const auto loads = secondary::load_requests().size();
  engine::load_scene("MENU");
  frames(2);
  EXPECT_EQ(YANDEX_SDK::Instance.get(), first);
  EXPECT_EQ(secondary::last_interstitial(), held);
  EXPECT_FALSE(held->destroyed());
  int wrappers = 0;
  // The instance pointer would look right even with a second wrapper in the scene, so every object
  // is searched and the total must be one.
  for (engine::GameObject* o : engine::all_objects_in_order()) wrappers += o->has_component<YANDEX_SDK>();
  EXPECT_EQ(wrappers, 1);
  // Longer than the half-second delay of a first preload, so a second wrapper that had scheduled
  // its own loads would show up in the count.
  seconds(1);
  EXPECT_EQ(secondary::load_requests().size(), loads);
}

// ---- the cloud saved game and the menu's cloud panel ----------------------------

constexpr const char* kPanel = "/CLOUD_UI/GPG_UI";
constexpr const char* kLoadButton = "/CLOUD_UI/GPG_UI/LOAD_GAME_BTN";

// Distinct values for every key of the persistent set, so a key lost or
// swapped on the way shows.
void fill_persistent_set() {
  auto& keys = engine::stored_settings();
  int i = 0;
  for (const StoredKey& k : persistent_keys()) {
    // Each value carries the key's position: the key at position 3 gets 1003, 3.25 or "рейс 3",
    // according to its type.
    switch (k.type) {
      case KeyType::Int: keys.set_int(k.key, 1000 + i); break;
      case KeyType::Float: keys.set_float(k.key, 0.25f + static_cast<float>(i)); break;
      case KeyType::String: keys.set_string(k.key, "рейс " + std::to_string(i)); break;
    }
    ++i;
  }
}

// Recomputes the values by position, so it must walk the keys in the same order and use the same
// formulas as fill_persistent_set. Mismatches are added up and reported once, not as one failure
// for each key.
void expect_persistent_set() {
  const auto& keys = engine::stored_settings();
  int i = 0, wrong = 0;
  for (const StoredKey& k : persistent_keys()) {
    switch (k.type) {
      case KeyType::Int: wrong += keys.get_int(k.key) != 1000 + i; break;
      // Exact comparison works here because a small whole number plus 0.25 is held in a float
      // without rounding.
      case KeyType::Float: wrong += keys.get_float(k.key) != 0.25f + static_cast<float>(i); break;
      case KeyType::String: wrong += keys.get_string(k.key) != "рейс " + std::to_string(i); break;
    }
    ++i;
  }
  EXPECT_EQ(wrong, 0) << "of " << persistent_keys().size() << " keys";
}

class CloudSaveTest : public GameFixture {
 protected:
  MENU_MANAGER& menu() { return *engine::find_component<MENU_MANAGER>(); }
  // The setting has to be on before the click, since it decides the service's answer, and that
  // answer needs frames to arrive.
  void sign_in() {
    knob("signed_in", true);
    click("/CLOUD_UI/SIGN_IN_BTN");
    frames(2);
    ASSERT_TRUE(GPGSManager::IsAuthenticated());
  }
  // The finish panel alone does not prove a cloud commit: a signed-out player reaches it too, with
  // the save written only locally. Tests that depend on the cloud copy must sign in first.
  void upload() {
    click("/CLOUD_UI/GPG_BUTTON");
    click("/CLOUD_UI/GPG_UI/SAVE_GAME_BTN");
    seconds(1);
    ASSERT_TRUE(visible("/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI"));
  }
  // Open the panel, then confirm the restore.
  void restore() {
    click("/CLOUD_UI/GPG_BUTTON");
    // Time for the cloud to answer. The load button can be pressed only once a saved game is known
    // to be there.
    frames(3);
    click(kLoadButton);
    click("/CLOUD_UI/GPG_RESTORE_UI/YES_BTN");
    seconds(1);
  }
  // Goes past the menu so that the cloud can hold text that is no valid save. The frames let the
  // saved game open and the commit finish.
  void write_cloud(const std::string& text) {
    GPGSManager::WriteSaveData(bytes_of(text));
    frames(3);
  }
  // Returns the text read, or a marker in angle brackets for a failure status or for no answer
  // within three frames, so a failed comparison shows which of these happened.
  std::string read_cloud() {
    std::string text = "<no answer>";
    GPGSManager::ReadSaveData("Save", [&](int status, const std::vector<std::uint8_t>& b) {
      text = status == gs::STATUS_SUCCESS ? text_of(b) : "<status " + std::to_string(status) + ">";
    });
    frames(3);
    return text;
  }
};

TEST_F(CloudSaveTest, UploadThenRestoreOnAnotherDeviceReproducesThePersistentSet) {
  fill_persistent_set();
  sign_in();
  upload();
  EXPECT_EQ(gs::commits(), 1);
  EXPECT_TRUE(fs::exists(data_folder() / kSaveFileName));

  // The second device: its own empty data folder, the same cloud.
  const fs::path other_folder = data_folder() / "other-device";
  runner::SessionOptions options;
  // Separate data folders with a shared cloud folder leave the cloud as the only way for the
  // values to reach the second device.
  options.data_folder = other_folder;
  options.cloud_folder = data_folder() / "cloud";
  runner::Session other(options);
  ASSERT_TRUE(other.boot().ok);
  // The engine's state is shared by the whole process, so after the second boot the stored
  // settings, and the visibility checks below, answer for the second device. The default value
  // proves that the first device's settings are no longer loaded.
  EXPECT_EQ(engine::stored_settings().get_int("FIRST_LAUNCH"), 1) << "a fresh install with its own defaults";
  ASSERT_TRUE(other.platform("signed_in", true).ok);
  ASSERT_TRUE(other.click("/CLOUD_UI/SIGN_IN_BTN").ok);
  other.frames(2);
  ASSERT_TRUE(other.click("/CLOUD_UI/GPG_BUTTON").ok);
  other.frames(3);
  ASSERT_TRUE(require<engine::Button>(kLoadButton).interactable);
  ASSERT_TRUE(other.click(kLoadButton).ok);
  ASSERT_TRUE(other.click("/CLOUD_UI/GPG_RESTORE_UI/YES_BTN").ok);
  other.wait(1);
  EXPECT_TRUE(visible("/CLOUD_UI/GPG_LOAD_GAME_FINISH_UI"));
  EXPECT_FALSE(visible("/CLOUD_UI/GPG_LOAD_GAME_PROGRESS_UI"));
  expect_persistent_set();
  EXPECT_TRUE(fs::exists(other_folder / kSaveFileName));

  // Kept on disk, and the menu starts again from it.
  engine::stored_settings().open(other_folder);
  // The folder has just been opened again, so this pass tests the file on disk, where the one
  // above tested the values in memory.
  expect_persistent_set();
  ASSERT_TRUE(other.click("/CLOUD_UI/GPG_LOAD_GAME_FINISH_UI/OK_BTN").ok);
  EXPECT_EQ(engine::active_scene().name, "MENU");
  EXPECT_FALSE(visible("/CLOUD_UI/GPG_LOAD_GAME_FINISH_UI"));
}

// Turns the text of a good save into one that must be refused. Rows that need no good save ignore
// the argument.
struct DamagedCase {
  const char* name;
  std::string (*damage)(const std::string& good);
};

// The rows cover text that does not parse, text that parses but is incomplete or has a wrong type,
// and text past the limits. The nesting row is 1,048,576 opening brackets. The size row adds 17
// MiB of spaces, which JSON allows after a document, so only a size limit can refuse it.
constexpr DamagedCase kDamaged[] = {
    {"plain text", [](const std::string&) { return std::string("not a save at all"); }},
    {"foreign JSON", [](const std::string&) { return std::string(R"({"IntData": [], "Progress": 12})"); }},
    {"cut in half", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"a value of the wrong type",
     [](const std::string&) {
       return std::string(R"({"StringData": [], "IntData": [{"Key": "PLAYER_MONEY", "Value": "lots"}],)"
                          R"( "FloatData": [], "BoolData": []})");
     }},
    {"broken UTF-8", [](const std::string& good) { return good + std::string("\xff\xfe"); }},
    // Whole documents that would zero the career key by key.
    {"no entries", [](const std::string&) { return std::string(R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})"); }},
    {"only the money",
     [](const std::string&) {
       return std::string(R"({"StringData":[],"IntData":[{"Key":"PLAYER_MONEY","Value":5}],"FloatData":[],"BoolData":[]})");
     }},
    {"the money as a float",
     [](const std::string& good) {
       engine::SaveStore s;
       s.import_json(good);
       // Removed first, so that the key exists only as a float. The rest of the save stays good,
       // which leaves this one type as the sole reason to refuse it.
       s.delete_key("PLAYER_MONEY");
       s.set_float("PLAYER_MONEY", 5.0f);
       return s.export_json();
     }},
    {"nested past the format", [](const std::string&) { return std::string(1u << 20, '['); }},
    {"larger than any save", [](const std::string& good) { return good + std::string(17u << 20, ' '); }},
};

TEST_F(CloudSaveTest, DamagedCloudTextIsRefusedAndChangesNothing) {
  for (const DamagedCase& c : kDamaged) {
    SCOPED_TRACE(c.name);
    boot();
    engine::stored_settings().set_int("PLAYER_MONEY", 777);
    ASSERT_TRUE(engine::stored_settings().save());
    // Carries the 777 from the settings into the save file, so both files exist and agree before
    // the bad restore is tried.
    ASSERT_TRUE(menu().game_object().get_component<TRANSFER_DATA>()->LOCAL_SAVE());
    sign_in();
    write_cloud(c.damage(open_save_store().export_json()));

    // Read after the set-up has done its writing and right before the restore, so any difference
    // afterwards comes from the restore.
    const std::string save_file = file_text(data_folder() / kSaveFileName);
    const std::string settings_file = file_text(engine::stored_settings().file_path());
    const auto journal = engine::stored_settings().journal().size();
    restore();
    EXPECT_TRUE(visible("/CLOUD_UI/GPG_FALIED_UI"));
    EXPECT_FALSE(visible("/CLOUD_UI/GPG_LOAD_GAME_FINISH_UI"));
    EXPECT_FALSE(visible("/CLOUD_UI/GPG_LOAD_GAME_PROGRESS_UI"));
    EXPECT_EQ(file_text(data_folder() / kSaveFileName), save_file);
    EXPECT_EQ(file_text(engine::stored_settings().file_path()), settings_file);
    EXPECT_EQ(engine::stored_settings().journal().size(), journal);
    EXPECT_EQ(open_save_store().get_int("PLAYER_MONEY"), 777);
    click("/CLOUD_UI/GPG_FALIED_UI/OK_BTN");
    EXPECT_FALSE(visible("/CLOUD_UI/GPG_FALIED_UI"));
    // Nothing changed, so the quit writes nothing (a rewrite has a new nonce).
    EXPECT_FALSE(open_save_store().dirty());
    session().quit();
    // Compares inside EXPECT_TRUE so that a failure prints the short message and not the bytes of
    // both files.
    EXPECT_TRUE(file_text(data_folder() / kSaveFileName) == save_file) << "SAVE.dat rewritten at the quit";
  }
}

// Replaces the file whole. The stream closes on return, so the text is on disk before the caller's
// next step reads it.
void write_cloud_file(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

struct MetadataCase {
  const char* name;
  // Becomes the whole metadata file. The limits used are -2^63 and 2^64-1 for integers, and 1e300,
  // which a double can hold but no 64-bit integer can.
  const char* json;
};

// Each row reached an uncaught type error or an overflow before.
const MetadataCase kBadMetadata[] = {
    {"played time as text", R"({"played_seconds":"x"})"},
    {"description as a number", R"({"description":5})"},
    {"date as text", R"({"last_modified":"yesterday"})"},
    {"the earliest 64-bit date", R"({"last_modified":-9223372036854775808})"},
    {"the latest unsigned date", R"({"last_modified":18446744073709551615})"},
    {"a date past any clock", R"({"last_modified":1e300})"},
    {"played time past any clock", R"({"played_seconds":1e300})"},
    {"played time below zero", R"({"played_seconds":-5})"},
    {"every field wrong", R"({"description":[],"played_seconds":{},"last_modified":null})"},
    {"nested", R"({"description":[[[[["deep"]]]]]})"},
};

TEST_F(CloudSaveTest, CloudMetadataOfTheWrongTypeOrRangeCountsAsMissing) {
  for (const MetadataCase& c : kBadMetadata) {
    SCOPED_TRACE(c.name);
    boot();
    sign_in();
    // A real upload comes first, so the saved game itself is good and only the metadata beside it
    // is then spoiled.
    upload();
    const fs::path meta = gs::cloud_folder() / "Save.json";
    write_cloud_file(meta, c.json);
    // Cleared so that the message looked for below can only come from the new start.
    engine::clear_log();

    // A new start opens the saved game again: the panel, the offer and a save all read the metadata.
    boot();
    sign_in();
    click("/CLOUD_UI/GPG_BUTTON");
    frames(3);
    auto* load = at<engine::Button>("/CLOUD_UI/GPG_UI/LOAD_GAME_BTN");
    ASSERT_TRUE(load);
    EXPECT_TRUE(load->interactable);
    // A wrong field and a file that cannot be read as a whole are logged in different words;
    // either one shows that the bad metadata was noticed.
    EXPECT_TRUE(engine::log_contains("counts as missing") || engine::log_contains("unreadable metadata"));
    click("/CLOUD_UI/GPG_UI/SAVE_GAME_BTN");
    seconds(1);
    EXPECT_TRUE(visible("/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI"));
    ASSERT_TRUE(GPGSManager::currentMetadata);
    // The range proves that the bad played time was not carried on: -5 and 1e300 both fall outside
    // it, while a fresh count from zero lies inside.
    EXPECT_GE(GPGSManager::currentMetadata->total_played_seconds, 0);
    EXPECT_LT(GPGSManager::currentMetadata->total_played_seconds, 1e6);

    // A conflicting copy compares against the metadata it read.
    gs::plant_conflict("Save", {'x'}, 5);
    write_cloud_file(meta, c.json);
    // Without held metadata the next save has to open the saved game again, and opening is when
    // the planted conflict is settled.
    GPGSManager::currentMetadata.reset();
    click("/CLOUD_UI/GPG_BUTTON");
    click("/CLOUD_UI/GPG_UI/SAVE_GAME_BTN");
    seconds(1);
    EXPECT_TRUE(visible("/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI"));
  }
}

TEST_F(CloudSaveTest, UploadThatCannotMakeTheCloudFolderShowsTheFailurePanel) {
  // No folder can be created beneath a plain file, whatever rights the user has, so the failure
  // does not depend on file permissions.
  write_cloud_file(data_folder() / "blocker", "a file where the cloud folder should be");
  knob("cloud_dir", (data_folder() / "blocker" / "cloud").string());
  sign_in();
  click("/CLOUD_UI/GPG_BUTTON");
  click("/CLOUD_UI/GPG_UI/SAVE_GAME_BTN");
  seconds(1);
  EXPECT_TRUE(visible("/CLOUD_UI/GPG_FALIED_UI"));
  EXPECT_FALSE(visible("/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI"));
  EXPECT_FALSE(visible("/CLOUD_UI/GPG_SAVE_GAME_PROGRESS_UI"));
  EXPECT_TRUE(fs::exists(data_folder() / kSaveFileName)) << "the local save is done all the same";

  click("/CLOUD_UI/GPG_FALIED_UI/OK_BTN");
  // The same session then uploads again with a usable folder, which shows that a failed upload
  // leaves nothing stuck behind.
  knob("cloud_dir", (data_folder() / "cloud").string());
  upload();
  EXPECT_FALSE(visible("/CLOUD_UI/GPG_FALIED_UI"));
}

TEST_F(CloudSaveTest, ConflictKeepsTheLongerPlayedTimeAndCommitsCountOnFromIt) {
  sign_in();
  seconds(10);
  write_cloud("ours");
  ASSERT_TRUE(GPGSManager::currentMetadata);
  EXPECT_NEAR(GPGSManager::currentMetadata->total_played_seconds, 10, 1);

  gs::plant_conflict("Save", bytes_of("played longer"), 5000);
  EXPECT_EQ(read_cloud(), "played longer");
  // The 5000-second copy won against our 10 seconds and is now the one to beat, so a copy with 20
  // seconds loses even though it would have beaten the first save.
  gs::plant_conflict("Save", bytes_of("played shorter"), 20);
  EXPECT_EQ(read_cloud(), "played longer");
  ASSERT_TRUE(GPGSManager::currentMetadata);
  EXPECT_EQ(GPGSManager::currentMetadata->total_played_seconds, 5000);

  seconds(20);
  // Read right before the write: frames stepped in between could move the clock on and change the
  // expected text.
  const std::string stamp = engine::to_text(engine::now());
  write_cloud("after");
  ASSERT_TRUE(GPGSManager::currentMetadata);
  // 5000 seconds from the winning copy plus the 20 just played. Counting on from our own first
  // save would give about 30.
  EXPECT_NEAR(GPGSManager::currentMetadata->total_played_seconds, 5020, 1);
  EXPECT_EQ(GPGSManager::currentMetadata->description, "Saved game at " + stamp);
  EXPECT_EQ(read_cloud(), "after");
}

TEST_F(CloudSaveTest, WritesOpenOnceCommitAfterwardsAndOpenAgainAfterAFailedCommit) {
  const std::string opened = "Cloud data write status: success";
  // A signed-out write neither opens the saved game nor commits; after signing in, an empty text
  // is dropped in the same way.
  write_cloud("signed out");
  EXPECT_EQ(gs::commits(), 0);
  EXPECT_EQ(log_count("Cloud data write status"), 0);

  sign_in();
  write_cloud("");
  EXPECT_EQ(log_count("Cloud data write status"), 0);
  write_cloud("first");
  EXPECT_EQ(log_count(opened), 1);
  // The saved game opened by the first write is used again: one open in the log, but two commits.
  write_cloud("second");
  EXPECT_EQ(log_count(opened), 1);
  EXPECT_EQ(gs::commits(), 2);

  knob("cloud_status", gs::STATUS_INTERNAL_ERROR);
  write_cloud("lost");
  EXPECT_EQ(gs::commits(), 2);
  // A failed commit drops the held metadata, so the third write has to open the saved game again
  // and the count of opens goes from 1 to 2.
  EXPECT_FALSE(GPGSManager::currentMetadata);
  knob("cloud_status", gs::STATUS_SUCCESS);
  write_cloud("third");
  EXPECT_EQ(log_count(opened), 2);
  EXPECT_EQ(read_cloud(), "third");

  // Two writes before the first answers: the second counts on from the first.
  const double played = GPGSManager::currentMetadata->total_played_seconds;
  seconds(30);
  GPGSManager::WriteSaveData(bytes_of("fourth"));
  GPGSManager::WriteSaveData(bytes_of("fifth"));
  frames(3);
  EXPECT_EQ(read_cloud(), "fifth");
  // Both writes fall at the end of the same 30 seconds, so that time may be added only once.
  // Adding it for each write would give 60.
  EXPECT_NEAR(GPGSManager::currentMetadata->total_played_seconds, played + 30, 1);
}

TEST_F(CloudSaveTest, SignedOutPlayerUploadsOnlyLocallyAndCannotRestore) {
  click("/CLOUD_UI/GPG_BUTTON");
  frames(3);
  EXPECT_TRUE(visible(kPanel));
  EXPECT_FALSE(require<engine::Button>(kLoadButton).interactable);
  EXPECT_EQ(require<engine::Text>("/CLOUD_UI/GPG_UI/LOAD_GAME_BTN/LOAD_GAME_TXT").color,
            (engine::Color{1, 1, 1, 0.25f}));
  click("/CLOUD_UI/GPG_UI/SAVE_GAME_BTN");
  EXPECT_TRUE(visible("/CLOUD_UI/GPG_SAVE_GAME_PROGRESS_UI"));
  seconds(1);
  EXPECT_TRUE(visible("/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI"));
  EXPECT_TRUE(fs::exists(data_folder() / kSaveFileName));
  // The finish panel above appeared for the local file alone; nothing went to the cloud.
  EXPECT_EQ(gs::commits(), 0);
  click("/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI/OK_BTN");

  // Called directly because the load button cannot be pressed while signed out. The restore has to
  // refuse by itself as well.
  menu().ACCEPT_RESTORE();
  frames(1);
  EXPECT_TRUE(visible("/CLOUD_UI/GPG_FALIED_UI"));
  menu().CHECK_RESTORE_OFFER();
  frames(3);
  EXPECT_FALSE(visible("/CLOUD_UI/FIND_RESTORE_UI"));
}

TEST_F(CloudSaveTest, RestoreOfferAppearsOnlyWhenTheCloudHoldsASave) {
  sign_in();
  menu().CHECK_RESTORE_OFFER();
  frames(3);
  EXPECT_FALSE(visible("/CLOUD_UI/FIND_RESTORE_UI"));

  upload();
  click("/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI/OK_BTN");
  menu().CHECK_RESTORE_OFFER();
  frames(3);
  ASSERT_TRUE(visible("/CLOUD_UI/FIND_RESTORE_UI"));
  // Taking the offer restores nothing yet: it leads to the confirmation that the panel also uses.
  // Answering no closes that and does not bring up the panel.
  click("/CLOUD_UI/FIND_RESTORE_UI/LOAD_BTN");
  EXPECT_FALSE(visible("/CLOUD_UI/FIND_RESTORE_UI"));
  EXPECT_TRUE(visible("/CLOUD_UI/GPG_RESTORE_UI"));
  click("/CLOUD_UI/GPG_RESTORE_UI/NO_BTN");
  EXPECT_FALSE(visible("/CLOUD_UI/GPG_RESTORE_UI"));
  EXPECT_FALSE(visible(kPanel));
}

// ---- achievements ---------------------------------------------------------------

class AchievementTest : public ::testing::Test {
 protected:
  // No game is started here. Resetting the engine on both sides of a test makes the report counts
  // start at zero and leaves nothing behind for the next test.
  void SetUp() override { engine::reset_engine(); }
  void TearDown() override { engine::reset_engine(); }
  void sign_in() {
    knob("signed_in", true);
    gs::authenticate_silently(nullptr);
    engine::step_frame();
  }
  // An achievement that was never reported has no record and reads as a default one, so callers
  // need no test for it.
  static gs::AchievementRecord record(AchievementRole role, int index = 0) {
    return gs::achievement(std::string(achievement_id(role, index))).value_or(gs::AchievementRecord{});
  }
};

// Both ends are included: a range of 1 to 11 means eleven slots, with no identifier at 0 or 12.
struct RoleRange {
  AchievementRole role;
  int first, last;
};

constexpr RoleRange kMultiSlotRoles[] = {
    {AchievementRole::StoryTaskEnd, 0, 30},  {AchievementRole::SeasonCup, 0, 44},
    {AchievementRole::DriverStatus, 1, 11},  {AchievementRole::CargoDelivered, 0, 5},
    {AchievementRole::TopUpgrade, 0, 4},     {AchievementRole::WelcomeClosed, 0, 0},
    {AchievementRole::CbRadioAsked, 0, 0},   {AchievementRole::TyresBought, 0, 0},
};

TEST_F(AchievementTest, EverySlotHasItsOwnIdentifierAndRolesKeepTheirIndexes) {
  std::set<std::string_view> ids;
  for (const AchievementSlot& s : achievement_slots()) {
    EXPECT_FALSE(s.id.empty());
    ids.insert(s.id);
  }
  // The set drops repeats, so equal sizes mean that no two slots share an identifier. A new slot
  // changes both numbers.
  EXPECT_EQ(achievement_slots().size(), 125u);
  EXPECT_EQ(ids.size(), 125u);
  for (const RoleRange& r : kMultiSlotRoles) {
    SCOPED_TRACE(static_cast<int>(r.role));
    EXPECT_TRUE(achievement_id(r.role, r.first - 1).empty());
    EXPECT_TRUE(achievement_id(r.role, r.last + 1).empty());
    for (int i = r.first; i <= r.last; ++i) EXPECT_FALSE(achievement_id(r.role, i).empty()) << i;
  }
  // The lowest and highest arguments must land on the ends of the range, 0 and 44. That matches 5
  // x 3 x 3 = 45 slots with the middle argument counted from one.
  EXPECT_EQ(season_cup_index(0, 1, 0), 0);
  EXPECT_EQ(season_cup_index(4, 3, 2), 44);
  EXPECT_NE(achievement_id(AchievementRole::SeasonCup, season_cup_index(1, 2, 0)),
            achievement_id(AchievementRole::SeasonCup, season_cup_index(0, 2, 1)));
}

TEST_F(AchievementTest, ReportsFullProgressWithoutASignInTest) {
  REPORT_ACHIEVEMENT(AchievementRole::StoryTaskEnd, 30);
  EXPECT_EQ(record(AchievementRole::StoryTaskEnd, 30).progress, 100);
  EXPECT_EQ(record(AchievementRole::StoryTaskEnd, 30).reports, 1);
  // Both indexes lie just outside their role's range, so they have no identifier and no report is
  // sent. The total stays at the one report made above.
  REPORT_ACHIEVEMENT(AchievementRole::DriverStatus, 0);
  REPORT_ACHIEVEMENT(AchievementRole::SeasonCup, 45);
  EXPECT_EQ(gs::achievements_reported(), 1u);
}

// Reports the overturn on every frame, as the truck's overturn dialog does.
class OverturnReporter : public engine::Component {
 public:
  void on_update() override { REPORT_ACHIEVEMENT(AchievementRole::TruckOverturned); }
};

// Registers the scene while the program starts, before any test runs; the constant exists only to
// trigger that. The registration has to outlast the engine reset in SetUp, since the scene is
// loaded after it.
const bool overturn_scene = [] {
  engine::register_scene("ACHIEVEMENT_TEST", -1);
  engine::add_scene_contributor("ACHIEVEMENT_TEST", 0,
                                [] { engine::create_object("OVERTURNED").add_component<OverturnReporter>(); });
  return true;
}();

TEST_F(AchievementTest, ReportMadeEveryFrameStaysCheapAndHarmless) {
  engine::load_scene("ACHIEVEMENT_TEST");
  engine::step_frames(11);  // built, then ten reports while signed out
  EXPECT_EQ(record(AchievementRole::TruckOverturned).reports, 10);

  sign_in();
  const auto log_lines = engine::log_lines().size();
  engine::step_frames(600);
  // Ten signed-out reports plus the one that was confirmed after signing in. From then on the
  // component still reports every frame, but nothing more reaches the service.
  EXPECT_EQ(record(AchievementRole::TruckOverturned).reports, 11);
  EXPECT_EQ(record(AchievementRole::TruckOverturned).progress, 100);
  EXPECT_EQ(engine::log_lines().size(), log_lines);

  // Its cost is measured by the benchmarks (AchievementReportedAgain).
  for (int i = 0; i < 100000; ++i) REPORT_ACHIEVEMENT(AchievementRole::TruckOverturned);
  EXPECT_EQ(record(AchievementRole::TruckOverturned).reports, 11);

  // A new run reports again.
  engine::reset_engine();
  sign_in();
  REPORT_ACHIEVEMENT(AchievementRole::TruckOverturned);
  // One and not twelve: the reset cleared the service's records and also the memory of which
  // reports were confirmed.
  EXPECT_EQ(record(AchievementRole::TruckOverturned).reports, 1);
}

// The social group link reports its achievement from the real menu, each time it is opened.
class MenuAchievementTest : public GameFixture {
 protected:
  // The base set-up must come first, because it prepares the game that is then started a second
  // time.
  void SetUp() override {
    GameFixture::SetUp();
    boot();  // a second start: the main menu is up
    knob("signed_in", true);
    click("/CLOUD_UI/SIGN_IN_BTN");
    frames(2);
    ASSERT_TRUE(gs::authenticated());
  }
  void open_social_group() {
    click("/MENU_UI/MAIN_MENU_UI/ADDON_BTN");
    click("/MENU_UI/ADDON_MENU_UI/VK_BTN");
    click("/MENU_UI/VK/OPEN_BTN");
    frames(2);  // the service answers
  }
  int reports() const {
    auto r = gs::achievement(std::string(achievement_id(AchievementRole::SocialGroupOpened)));
    return r ? r->reports : 0;
  }
};

// The service counts refused reports too, so four openings give 1, 2, 3 and 3: two refused, one
// confirmed and one not sent.
TEST_F(MenuAchievementTest, RefusedReportIsSentAgainAndAConfirmedOneIsNot) {
  knob("achievements_refused", true);
  open_social_group();
  EXPECT_EQ(reports(), 1);
  open_social_group();
  EXPECT_EQ(reports(), 2) << "the refused report must go out again";

  knob("achievements_refused", false);
  open_social_group();
  EXPECT_EQ(reports(), 3);
  open_social_group();
  EXPECT_EQ(reports(), 3) << "the service confirmed it";
}

class SignInIconTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    boot();  // a second start: the main menu is up
  }
  engine::Color tint(const std::string& icon) { return at<engine::Image>("/MENU_UI/MAIN_MENU_UI/" + icon)->color; }
  // Steps to the frame after the next 150th, so the check has run.
  void through_check() {
    // Steps at least once, so a call made exactly on a check goes on to the next: from frame 150
    // it stops at 300, and from 299 also at 300.
    do frames(1);
    while (engine::frame_count() % 150 != 0);
  }
};

TEST_F(SignInIconTest, IconsAreClearUntilTheirCheckThenBrightSignedInOrDimSignedOut) {
  const engine::Color clear{0, 0, 0, 0};
  ASSERT_TRUE(visible("/MENU_UI/MAIN_MENU_UI/GPG_OFF"));
  // Makes sure that more than fifty frames remain before the next check, so the clear colour below
  // is seen before anything could tint the icon.
  ASSERT_LT(engine::frame_count() % 150, 100);
  EXPECT_EQ(tint("GPG_OFF"), clear);
  through_check();
  EXPECT_EQ(tint("GPG_OFF"), (engine::Color{0, 0, 0, 0.4f}));

  knob("signed_in", true);
  click("/CLOUD_UI/SIGN_IN_BTN");
  frames(2);
  ASSERT_TRUE(visible("/MENU_UI/MAIN_MENU_UI/GPG_ON"));
  // Signing in shows a different icon, which starts clear in its turn and gets its colour only at
  // the next check, at most 150 frames later.
  EXPECT_EQ(tint("GPG_ON"), clear);
  through_check();
  EXPECT_EQ(tint("GPG_ON"), (engine::Color{1, 1, 1, 0.9f}));
}

}  // namespace
}  // namespace kovr
