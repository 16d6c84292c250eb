// The platform SDK stand-ins through the frame loop: knobs, asynchronous answers, ads, cloud saves, web, sky, files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/android_bridge.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/gallery.h"
#include "platform/input.h"
#include "platform/game_services.h"
#include "platform/internet_radio.h"
#include "platform/json.h"
#include "platform/orbit_camera.h"
#include "platform/platform_settings.h"
#include "platform/sequence.h"
#include "platform/sky.h"
#include "platform/waypoints.h"
#include "platform/web.h"

namespace fs = std::filesystem;
namespace gs = engine::game_services;

namespace {

// Copies the bytes as they stand and adds no terminator, so UTF-8 text survives the way through
// bytes_of and text_of unchanged.
std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }
std::string text_of(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

// The type of the value counts as much as its content: integers go in as long long and text as
// std::string. ASSERT_TRUE leaves only this helper, so after a refused knob the test is marked
// failed but its next lines still run.
void knob(const std::string& name, const engine::FieldValue& value) {
  std::string error;
  ASSERT_TRUE(engine::set_platform_setting(name, value, error)) << name << ": " << error;
}

// Sets nothing but the name, for requests made without opening the saved game first.
gs::SavedGameMetadata saved_game(const std::string& name) {
  gs::SavedGameMetadata m;
  m.name = name;
  return m;
}

engine::WebAnswer web_answer(engine::WebAnswer::Kind kind, long code = 200, int delay_frames = 1) {
  engine::WebAnswer a;
  a.kind = kind;
  a.code = code;
  a.delay_frames = delay_frames;
  return a;
}

// The lookup result is dereferenced unchecked, so the name must be that of an existing knob.
std::string knob_text(const std::string& name) { return engine::find_platform_setting(name)->get(); }

// A fresh process with its own data folders (two devices) and a cloud folder they may share.
class Sdk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter separates the tests of one process and the process id separates parallel runs,
    // so no two running tests share a root folder.
    static int counter = 0;
    root_ = fs::temp_directory_path() / ("kovr-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Process ids come round again, so a folder left by an earlier run may have the same name; its
    // files would otherwise show up as this test's data.
    fs::remove_all(root_);
    fs::create_directories(device_a());
    fs::create_directories(device_b());
    // Read before the folder is replaced below, because TearDown has to put this value back.
    previous_folder_ = engine::data_folder();
    engine::reset_engine();
    engine::set_data_folder(device_a());
  }
  void TearDown() override {
    engine::reset_engine();
    engine::set_data_folder(previous_folder_);
    // With an error_code the removal reports failure through ec instead of throwing, so a file
    // that cannot be deleted does not fail the test.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path device_a() const { return root_ / "a"; }
  fs::path device_b() const { return root_ / "b"; }
  // SetUp does not create this folder or point the engine at it. A test that wants a common cloud
  // hands it over through the cloud_dir knob or set_cloud_folder.
  fs::path shared_cloud() const { return root_ / "cloud"; }

  // Signs in through the real sign-in, answered on the next frame.
  void sign_in() {
    // The knob only decides what the sign-in will answer; the player counts as authenticated once
    // the frame below has delivered that answer. The assertion returns from this helper alone, so
    // a failed sign-in does not stop the calling test.
    knob("signed_in", true);
    gs::authenticate_silently(nullptr);
    engine::step_frame();
    ASSERT_TRUE(gs::authenticated());
  }

  struct Opened {
    int status = 0;
    gs::SavedGameMetadata metadata;
  };
  Opened open_save(const std::string& name = "Save") {
    // -100 stays in the status if no answer comes, which keeps a missing answer apart from the
    // statuses the tests expect. The callback writes to this local by reference, so the answer has
    // to arrive within the single frame stepped below, before the function returns.
    Opened out{-100, {}};
    gs::open_with_automatic_conflict_resolution(name, gs::DataSource::ReadNetworkOnly,
                                                gs::ConflictStrategy::UseLongestPlaytime,
                                                [&](int s, const gs::SavedGameMetadata& m) { out = {s, m}; });
    engine::step_frame();
    return out;
  }
  std::pair<int, std::string> read_save(const gs::SavedGameMetadata& m) {
    // Works like open_save: -100 means unanswered, and the callback must have run by the end of
    // the one stepped frame because it refers to this local.
    std::pair<int, std::string> out{-100, {}};
    gs::read_binary_data(m, [&](int s, const std::vector<std::uint8_t>& b) { out = {s, text_of(b)}; });
    engine::step_frame();
    return out;
  }

 private:
  fs::path root_;
  fs::path previous_folder_;
};

// ---- knobs -------------------------------------------------------------------

TEST_F(Sdk, KnobsTakeGoodValuesRefuseBadOnesAndResetWithTheEngine) {
  knob("signed_in", true);
  knob("network", 1LL);
  knob("api_level", 28LL);
  knob("picker_file", std::string("/tmp/song.mp3"));
  knob("ad_loaded", true);
  EXPECT_EQ(knob_text("signed_in"), "true");
  EXPECT_TRUE(engine::network_reachable());
  EXPECT_EQ(engine::android::api_level(), 28);
  // The game can also ask for the level through the Java class field; both ways have to follow the
  // same knob.
  EXPECT_EQ(engine::android::get_static_int("android.os.Build$VERSION", "SDK_INT"), 28);

  // Every row breaks one rule: text that is no boolean, a number outside the allowed range, the
  // wrong type (the text "33" for a number, true for a path, a fraction for a status), an unknown
  // name, or an empty language.
  const struct {
    const char* name;
    engine::FieldValue value;
  } bad[] = {
      {"signed_in", std::string("maybe")}, {"network", 2LL},          {"api_level", 0LL},
      {"api_level", std::string("33")},    {"picker_frames", 0LL},    {"picker_file", true},
      {"cloud_status", 1.5},               {"no_such_knob", true},    {"system_language", std::string()},
  };
  for (const auto& b : bad) {
    std::string error;
    EXPECT_FALSE(engine::set_platform_setting(b.name, b.value, error)) << b.name;
    EXPECT_FALSE(error.empty()) << b.name;
  }
  // Two rows above tried to change this knob, with 0 and with the text "33"; the 28 set at the
  // start must have outlived both.
  EXPECT_EQ(engine::android::api_level(), 28) << "a refused value changes nothing";

  // The values below are the defaults that every test starts from, since SetUp resets the engine
  // too: signed out, offline, level 33, no picked file, no ad.
  engine::reset_engine();
  EXPECT_EQ(knob_text("signed_in"), "false");
  EXPECT_FALSE(engine::network_reachable());
  EXPECT_EQ(engine::android::api_level(), 33);
  EXPECT_EQ(knob_text("picker_file"), "");
  EXPECT_EQ(knob_text("ad_loaded"), "false");
}

// ---- asynchronous answers --------------------------------------------------------

TEST_F(Sdk, EveryAnswerComesFromALaterFrameNeverFromInsideTheCall) {
  knob("signed_in", true);
  knob("network", true);
  knob("secondary_interstitial_loads", true);
  // Every entry starts one request and raises the flag on any answer, success or failure, so the
  // test measures only when the answer comes. The ad load passes the flag to both of its callbacks
  // for that reason.
  const std::vector<std::pair<const char*, std::function<void(bool&)>>> calls = {
      {"sign-in", [](bool& f) { gs::authenticate_silently([&f](int) { f = true; }); }},
      {"achievement", [](bool& f) { gs::report_progress("ach", 100.0, [&f](bool) { f = true; }); }},
      {"open", [](bool& f) {
         gs::open_with_automatic_conflict_resolution("Save", gs::DataSource::ReadNetworkOnly,
                                                     gs::ConflictStrategy::UseLongestPlaytime,
                                                     [&f](int, const gs::SavedGameMetadata&) { f = true; });
       }},
      {"read", [](bool& f) { gs::read_binary_data(saved_game("Save"), [&f](int, const std::vector<std::uint8_t>&) { f = true; }); }},
      {"commit", [](bool& f) { gs::commit_update(saved_game("Save"), "d", 1, {}, [&f](int, const gs::SavedGameMetadata&) { f = true; }); }},
      {"pick", [](bool& f) { engine::gallery::pick_file("Song", "audio/mpeg", [&f](const std::string&) { f = true; }); }},
      {"save image", [](bool& f) {
         engine::gallery::save_image(bytes_of("png"), "KOVR_Gallery", "a.png", [&f](bool, const std::string&) { f = true; });
       }},
      {"permission", [](bool& f) {
         engine::android::request_permission(engine::android::permission_read_media_audio, [&f](bool) { f = true; });
       }},
      {"ads init", [](bool& f) {
         engine::primary_ads::initialise("key", 131, [&f](const std::vector<std::string>&) { f = true; });
       }},
      {"ad load", [](bool& f) {
         engine::secondary_ads::InterstitialAdLoader().load({"unit"}, [&f](auto) { f = true; }, [&f](auto&) { f = true; });
       }},
      {"web", [](bool& f) {
         auto r = engine::WebRequest::get("https://example.test/");
         auto op = r->send();
         // A web request has no callback here, only a done flag to look at. Copying it at once
         // would expose an answer given inside send(); otherwise a posted check reads it again a
         // frame later. The check captures op by value, because the local goes out of scope when
         // this lambda returns.
         f = op->done;
         if (!f) engine::post([op, &f] { f = op->done; }, 1);
       }},
  };
  for (const auto& [name, start] : calls) {
    // The callbacks hold a reference to this variable, which lives for one pass of the loop, so
    // each request must be answered by the one frame stepped below.
    bool answered = false;
    start(answered);
    EXPECT_FALSE(answered) << name;
    engine::step_frame();
    EXPECT_TRUE(answered) << name;
  }
}

// ---- ads ---------------------------------------------------------------------------

TEST_F(Sdk, PrimaryAdsAreLoadedPerKnobOnlyOnceInitialisedAndShowToleratesNoAd) {
  using namespace engine::primary_ads;
  knob("ad_interstitial_loaded", true);
  EXPECT_FALSE(is_loaded(INTERSTITIAL)) << "nothing before initialisation";
  // The types are bit flags joined with |. Both are initialised, but only the interstitial has its
  // knob on, so the rewarded video stays unloaded.
  initialise("0123456789abcdef0123456789abcdef0123456789abcdef", INTERSTITIAL | REWARDED_VIDEO, nullptr);
  EXPECT_TRUE(is_loaded(INTERSTITIAL));
  EXPECT_FALSE(is_loaded(REWARDED_VIDEO));

  // A show without a loaded ad returns false and is still recorded. It becomes entry 0 of shows(),
  // which is checked at the end.
  EXPECT_FALSE(show(REWARDED_VIDEO));
  EXPECT_TRUE(show(INTERSTITIAL));
  EXPECT_FALSE(is_loaded(INTERSTITIAL)) << "without auto-cache a shown ad is used up";
  // Caching is a request like the others: the ad is there from the next frame, not right after the
  // call.
  cache(INTERSTITIAL);
  EXPECT_FALSE(is_loaded(INTERSTITIAL));
  engine::step_frame();
  EXPECT_TRUE(is_loaded(INTERSTITIAL));

  // With auto-cache on, the next ad is ready straight after a show, with no frame in between.
  set_auto_cache(INTERSTITIAL, true);
  EXPECT_TRUE(show(INTERSTITIAL));
  EXPECT_TRUE(is_loaded(INTERSTITIAL));
  // Three calls to show() were made: the rewarded video that had no ad, then two interstitials.
  // The list holds all three, while shown_count takes only the two that succeeded.
  ASSERT_EQ(shows().size(), 3u);
  EXPECT_FALSE(shows()[0].shown);
  EXPECT_EQ(shown_count(INTERSTITIAL), 2);
}

// Loads the same unit twice, first with the knob at its default, which gives a failure, then with
// it on. Both attempts count, hence a load_count of 2 for one ad received.
TEST_F(Sdk, SecondaryLoadsFollowTheKnobAndShownAdsRunTheirEvents) {
  using namespace engine::secondary_ads;
  RewardedAdLoader loader;
  std::string failure;
  std::shared_ptr<RewardedAd> ad;
  auto load = [&] {
    loader.load({"R-unit"}, [&](std::shared_ptr<RewardedAd> a) { ad = std::move(a); },
                [&](const AdLoadError& e) { failure = e.message; });
    engine::step_frame();
  };
  load();
  EXPECT_EQ(ad, nullptr);
  EXPECT_EQ(failure, "No fill");

  knob("secondary_rewarded_loads", true);
  load();
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->ad_unit_id(), "R-unit");
  EXPECT_EQ(load_count(AdKind::Rewarded), 2);

  // The holder destroys the ad from inside its own dismissed event, as the game's wrapper does.
  std::vector<std::string> events;
  ad->rewarded.subscribe([&] { events.push_back("rewarded"); });
  ad->dismissed.subscribe([&] {
    events.push_back("dismissed");
    ad->destroy();
    ad.reset();
  });
  // The dismissed handler drops the test's own pointer, so this second one keeps the ad object
  // alive for the call to fire_dismissed after it was destroyed.
  auto keep = ad;
  ad->show();
  // show() itself raises no event; the reward and the dismissal come from the frames stepped next,
  // in that order.
  EXPECT_TRUE(events.empty());
  engine::step_frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded", "dismissed"}));
  keep->fire_dismissed();
  EXPECT_EQ(events.size(), 2u) << "a destroyed ad raises nothing";
}

TEST_F(Sdk, TestsFireSecondaryEventsByHandWhenAdsDoNotCloseThemselves) {
  using namespace engine::secondary_ads;
  knob("secondary_interstitial_loads", true);
  // With this knob off, a shown ad stays open however many frames pass, and the test decides when
  // it is dismissed.
  knob("secondary_ad_closes", false);
  std::shared_ptr<InterstitialAd> ad;
  InterstitialAdLoader().load({"I-unit"}, [&](std::shared_ptr<InterstitialAd> a) { ad = std::move(a); }, nullptr);
  engine::step_frame();
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(last_interstitial(), ad);
  int shown = 0, dismissed = 0;
  std::string failed;
  ad->shown.subscribe([&] { ++shown; });
  // The id returned by subscribe is what unsubscribe needs later. Of the two dismissals fired by
  // hand, the first is counted and the second finds the handler gone, so the count ends at 1.
  const int id = ad->dismissed.subscribe([&] { ++dismissed; });
  ad->failed_to_show.subscribe([&](const std::string& m) { failed = m; });
  ad->show();
  engine::step_frames(5);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(dismissed, 0);
  ad->show();
  engine::step_frame();
  EXPECT_FALSE(failed.empty()) << "a second show fails to show";
  ad->fire_dismissed();
  ad->dismissed.unsubscribe(id);
  ad->fire_dismissed();
  EXPECT_EQ(dismissed, 1);
}

// ---- game services ---------------------------------------------------------------

TEST_F(Sdk, SilentSignInAnswersPerKnob) {
  // The reset at the top of the loop gives the second pass a fresh start. In both passes the
  // player is still signed out right after the call, even if the account exists.
  for (bool account : {false, true}) {
    engine::reset_engine();
    knob("signed_in", account);
    int status = -100;
    gs::authenticate_silently([&](int s) { status = s; });
    EXPECT_FALSE(gs::authenticated());
    engine::step_frame();
    EXPECT_EQ(status, account ? gs::SIGN_IN_SUCCESS : gs::SIGN_IN_FAILED);
    EXPECT_EQ(gs::authenticated(), account);
  }
}

TEST_F(Sdk, SavedGameRequestsWithoutSignInAnswerAuthenticationError) {
  EXPECT_EQ(open_save().status, gs::STATUS_AUTHENTICATION_ERROR);
  EXPECT_EQ(read_save(saved_game("Save")).first, gs::STATUS_AUTHENTICATION_ERROR);
  sign_in();
  // The knob's number comes back unchanged as the status of the open, so a test can play any cloud
  // failure by its code.
  knob("cloud_status", -2LL);
  EXPECT_EQ(open_save().status, -2);
  knob("cloud_status", 1LL);
  // The player is signed in and the cloud answers, so the refusal comes from the name alone: one
  // that would lead out of the cloud folder is bad input.
  EXPECT_EQ(open_save("../escape").status, gs::STATUS_BAD_INPUT_ERROR);
}

// Plays two devices in one process: commit on the first, reset the engine, switch the data folder,
// then open and read on the second. The text holds Cyrillic letters, so the bytes must come
// through uncoded.
TEST_F(Sdk, CommittedSaveIsReadOnAnotherDeviceSharingTheCloud) {
  knob("cloud_dir", shared_cloud().string());
  sign_in();
  auto opened = open_save();
  ASSERT_EQ(opened.status, gs::STATUS_SUCCESS);
  EXPECT_EQ(opened.metadata.total_played_seconds, 0.0) << "a missing saved game opens empty";
  EXPECT_EQ(read_save(opened.metadata), (std::pair<int, std::string>{gs::STATUS_SUCCESS, ""}));

  // The commit needs the metadata that the open returned. Its callback brings new metadata with
  // the played time just written, 120 seconds.
  int status = -100;
  gs::SavedGameMetadata committed;
  gs::commit_update(opened.metadata, "Saved game at 01.06.2026 12:00:00", 120.0, bytes_of("{\"Грузовик\":1}"),
                    [&](int s, const gs::SavedGameMetadata& m) { status = s, committed = m; });
  engine::step_frame();
  ASSERT_EQ(status, gs::STATUS_SUCCESS);
  EXPECT_EQ(committed.total_played_seconds, 120.0);

  // Another device: a fresh process with its own data folder and the same cloud.
  engine::reset_engine();
  // The reset also put the knobs back, so the data folder, the cloud and the sign-in all have to
  // be set again. The cloud folder is given by direct call this time, where the first device used
  // the knob.
  engine::set_data_folder(device_b());
  gs::set_cloud_folder(shared_cloud());
  sign_in();
  opened = open_save();
  ASSERT_EQ(opened.status, gs::STATUS_SUCCESS);
  EXPECT_EQ(opened.metadata.total_played_seconds, 120.0);
  EXPECT_EQ(opened.metadata.description, "Saved game at 01.06.2026 12:00:00");
  EXPECT_EQ(read_save(opened.metadata).second, "{\"Грузовик\":1}");
  EXPECT_FALSE(fs::exists(device_b() / "cloud")) << "the shared cloud is used, not the device's own";
}

TEST_F(Sdk, OpenSettlesAConflictByTheLongerPlayedTime) {
  // The local save has 100 seconds. A planted 50 is shorter, so the local data stays; a planted
  // 500 is longer and replaces it. The reported time is the larger one, 100 and then 500.
  const struct {
    double planted_seconds;
    const char* kept;
  } cases[] = {{50.0, "local"}, {500.0, "other"}};
  for (const auto& c : cases) {
    engine::reset_engine();
    engine::set_data_folder(device_a());
    // Both cases run on device a, so the save left by the first one would otherwise still be there
    // for the second.
    fs::remove_all(gs::cloud_folder());
    sign_in();
    auto opened = open_save();
    gs::commit_update(opened.metadata, "local", 100.0, bytes_of("local"), nullptr);
    // The commit takes effect through the frame loop, so this frame has to pass before the
    // conflict is planted next to the local version.
    engine::step_frame();
    gs::plant_conflict("Save", bytes_of("other"), c.planted_seconds);

    opened = open_save();
    ASSERT_EQ(opened.status, gs::STATUS_SUCCESS);
    EXPECT_EQ(opened.metadata.total_played_seconds, std::max(100.0, c.planted_seconds));
    EXPECT_EQ(read_save(opened.metadata).second, c.kept);
    // Opens a second time and reads again: the choice made by the first open must be lasting, not
    // worked out anew from two versions.
    EXPECT_EQ(read_save(open_save().metadata).second, c.kept) << "the loser is gone after the first open";
  }
}

// Reports 250 times at 50, 250 times at 100 and once at 10. All 501 calls go into one entry, and
// its progress stays at 100 because a lower report does not pull it down.
TEST_F(Sdk, AchievementsReportedEveryFrameKeepOneEntryEach) {
  for (int i = 0; i < 500; ++i) {
    gs::report_progress("ach_cup", i < 250 ? 50.0 : 100.0, nullptr);
    engine::step_frame();
  }
  gs::report_progress("ach_cup", 10.0, nullptr);
  EXPECT_EQ(gs::achievements_reported(), 1u);
  ASSERT_TRUE(gs::achievement("ach_cup"));
  EXPECT_EQ(gs::achievement("ach_cup")->reports, 501);
  EXPECT_EQ(gs::achievement("ach_cup")->progress, 100.0);
  EXPECT_FALSE(gs::achievement("ach_other"));
}

// ---- web -----------------------------------------------------------------------------

// Waits on the request the way game sequences do.
class WebProbe : public engine::Component {
 public:
  // Must be set before run() starts, since run() uses it without a check.
  std::shared_ptr<engine::WebRequest> request;
  bool finished = false;
  engine::Sequence run() {
    co_await engine::wait_for(request->send());
    finished = true;
  }
};

TEST_F(Sdk, WebAnswersOfflineScriptedAndNever) {
  using Kind = engine::WebAnswer::Kind;
  // The frames column is the number of steps after which the outcome is checked, and the timeout
  // is in seconds, with 0 for none. One second is 60 frames: the 302 comes after 30 frames, well
  // inside its 5 seconds, while the unanswered request with a timeout of 1 fails on frame 60.
  // Without a timeout it is still in progress after 600.
  const struct {
    const char* name;
    bool network;
    engine::WebAnswer answer;
    int timeout;
    int frames;
    bool done;
    engine::WebResult result;
    long code;
  } cases[] = {
      {"offline", false, web_answer(Kind::Response, 204), 0, 1, true, engine::WebResult::ConnectionError, 0},
      {"204", true, web_answer(Kind::Response, 204), 0, 1, true, engine::WebResult::Success, 204},
      {"302 late", true, web_answer(Kind::Response, 302, 30), 5, 30, true, engine::WebResult::Success, 302},
      {"refused", true, web_answer(Kind::ConnectionError), 0, 1, true, engine::WebResult::ConnectionError, 0},
      {"never", true, web_answer(Kind::Never), 0, 600, false, engine::WebResult::InProgress, 0},
      {"never, timed", true, web_answer(Kind::Never), 1, 60, true, engine::WebResult::ConnectionError, 0},
  };
  const std::string url = "https://kovr.example/home";
  for (const auto& c : cases) {
    engine::reset_engine();
    knob("network", c.network);
    engine::script_web_answer(url, c.answer);
    auto& probe = engine::create_object("probe").add_component<WebProbe>();
    probe.request = engine::WebRequest::head(url);
    probe.request->set_timeout(c.timeout);
    engine::start_sequence(probe, probe.run());
    // Stops one frame short to prove that nothing finished early, then steps the last one. For 30
    // frames that is 29 and 1; for a single frame this call steps none.
    engine::step_frames(c.frames - 1);
    EXPECT_FALSE(probe.finished) << c.name << ": answered early";
    engine::step_frame();
    EXPECT_EQ(probe.finished, c.done) << c.name;
    EXPECT_EQ(probe.request->result(), c.result) << c.name;
    EXPECT_EQ(probe.request->response_code(), c.code) << c.name;
    // An error text belongs to failed requests only; one that succeeded or is still waiting must
    // have none.
    EXPECT_EQ(probe.request->error().empty(), c.result == engine::WebResult::Success ||
                                                  c.result == engine::WebResult::InProgress)
        << c.name;
  }
}

// ---- sky, orbit camera, waypoints --------------------------------------------------

class CountingSky : public engine::SkyBase {
 public:
  int refreshes = 0;
  // Starts at -1, which is outside the valid hours, so a hook that never ran cannot pass for one
  // that saw the right hour.
  float hour_seen = -1;

 protected:
  void on_sky_update() override {
    ++refreshes;
    hour_seen = hour;
  }
};

TEST_F(Sdk, SkyHourMovesWithGameTimeAndWrapsPastMidnight) {
  auto& sky = engine::create_object("sky").add_component<CountingSky>();
  sky.progress_time = true;
  sky.day_length_minutes = 1.0f;  // 2.5 game seconds an hour
  sky.hour = 23.0f;
  // Five game seconds at 2.5 an hour are two hours: 23 goes to 25 and wraps to 1. At 60 frames a
  // second that is about 300 updates, so the check for more than 250 refreshes leaves some room.
  engine::step_seconds(5.0);
  EXPECT_NEAR(sky.hour, 1.0f, 0.05f);
  EXPECT_TRUE(sky.is_night());
  EXPECT_EQ(sky.hour_seen, sky.hour) << "the hook runs after the hour moved";
  EXPECT_GT(sky.refreshes, 250);

  engine::set_time_scale(0.0f);
  const float paused = sky.hour;
  engine::step_seconds(1.0);
  EXPECT_EQ(sky.hour, paused);

  // Covers a value below the range, the upper edge itself and one more than two days ahead. The
  // range is half open, so 24 has to turn into something smaller.
  for (float h : {-1.0f, 24.0f, 49.5f}) {
    sky.hour = h;
    sky.check_range();
    EXPECT_GE(sky.hour, 0.0f);
    EXPECT_LT(sky.hour, 24.0f);
  }
  sky.hour = 7.0f;
  EXPECT_TRUE(sky.is_day());
}

// The flag is static and raised by hand here. A tap holds the finger down for the first frame,
// during which the flag must stay, and the touch input clears it within the two frames after the
// release.
TEST_F(Sdk, OrbitCameraBusyClearsOnceNoFingerIsDown) {
  auto& o = engine::create_object("cam");
  auto& cam = o.add_component<engine::OrbitCamera>();
  o.add_component<engine::OrbitCameraTouchInput>();
  EXPECT_NE(cam.touch_input(), nullptr);
  engine::OrbitCamera::BUSY = true;
  engine::tap({10, 10});
  engine::step_frame();
  EXPECT_TRUE(engine::OrbitCamera::BUSY) << "kept while the finger is down";
  engine::step_frames(2);
  EXPECT_FALSE(engine::OrbitCamera::BUSY);
  EXPECT_EQ(cam.touch_input()->drags(), 0);

  // A static flag is not tied to the camera object, so the engine reset has to clear it, or it
  // would leak into the next test.
  engine::OrbitCamera::BUSY = true;
  engine::reset_engine();
  EXPECT_FALSE(engine::OrbitCamera::BUSY);
}

// Without settings there is no player to measure to, and the distance reads -1. Once they name a
// player, the target at (30, 0, 40) is 50 away, as the square root of 900 + 1600.
TEST_F(Sdk, WaypointsMeasureToTheCurrentSettingsPlayer) {
  auto& player = engine::create_object("player");
  auto& target = engine::create_object("target");
  target.transform().set_position({30, 0, 40});
  auto& wp = target.add_component<engine::Waypoint>();
  engine::step_frame();
  EXPECT_EQ(wp.distance_to_player(), -1.0f);
  auto& settings = engine::create_object("settings").add_component<engine::WaypointSettings>();
  settings.player = player.ref();
  engine::step_frame();
  EXPECT_FLOAT_EQ(wp.distance_to_player(), 50.0f);
  EXPECT_EQ(engine::WaypointSettings::current(), &settings);
  EXPECT_FLOAT_EQ(settings.distance_scale(1000.0f), 0.5f);
}

// ---- radio, gallery, bridge, files, JSON ---------------------------------------------

TEST_F(Sdk, InternetRadioBuffersPlaysScriptedRecordsAndEndsOffline) {
  knob("network", true);
  auto& radio = engine::create_object("radio").add_component<engine::InternetRadioPlayer>();
  radio.stations = {{"Трасса FM", "https://radio.example/1"}, {"Night", "https://radio.example/2"}};
  radio.buffer_frames = 3;
  std::vector<std::string> seen;
  radio.on_record_change.push_back([&](auto& s, auto& r) { seen.push_back(s.name + ":" + r.artist + "/" + r.title); });
  radio.on_playback_end.push_back([&](auto& s) { seen.push_back("end:" + s.name); });
  // Only the second station has a record. The first therefore plays without a record change, which
  // is why the expected list starts with its end event.
  engine::set_station_record("Night", {"Artist", "Song"});

  radio.play();
  engine::step_frames(3);
  EXPECT_EQ(radio.state(), engine::InternetRadioPlayer::State::Playing);
  radio.next();
  // Changing the station buffers anew, so the same three frames pass again before the second one
  // plays.
  engine::step_frames(3);
  EXPECT_EQ(radio.station_name(), "Night");
  engine::step_frames(60);
  // 60 frames make one second of play. The tolerance of 0.02 allows for about one frame more or
  // less.
  EXPECT_NEAR(radio.record_play_time(), 1.0f, 0.02f);
  knob("radio_record", std::string("Other - Tune"));
  engine::step_frame();
  EXPECT_EQ(radio.record().title, "Song") << "a station's own record wins over the knob";
  knob("network", false);
  engine::step_frame();
  EXPECT_FALSE(radio.playing());
  EXPECT_EQ(seen, (std::vector<std::string>{"end:Трасса FM", "Night:Artist/Song", "end:Night"}));
}

TEST_F(Sdk, GallerySavesIntoAlbumsAndPickerAnswersTheKnob) {
  bool ok = false;
  std::string path;
  engine::gallery::save_image(bytes_of("PNGDATA"), "KOVR_Gallery", "shot.png", [&](bool s, const std::string& p) {
    ok = s;
    path = p;
  });
  engine::step_frame();
  ASSERT_TRUE(ok);
  EXPECT_EQ(fs::path(path), engine::data_folder() / "gallery" / "KOVR_Gallery" / "shot.png");
  std::string err;
  EXPECT_EQ(engine::files::read_all_bytes(path, err), "PNGDATA");
  // ok is still true from the first save, so a false afterwards shows both that the answer came
  // and that a name leading out of the album was refused.
  engine::gallery::save_image(bytes_of("x"), "KOVR_Gallery", "../up.png", [&](bool s, const std::string&) { ok = s; });
  engine::step_frame();
  EXPECT_FALSE(ok);

  std::vector<std::string> answers;
  engine::gallery::pick_file("MP3", "audio/mpeg", [&](const std::string& p) { answers.push_back(p); });
  // Set after the first pick has started, so they reach only the second one. The first keeps the
  // empty path it began with, which means cancelled, and is answered while the second still waits
  // for its three frames.
  knob("picker_file", std::string("/storage/emulated/0/Music/a.mp3"));
  knob("picker_frames", 3LL);
  engine::gallery::pick_file("MP3", "audio/mpeg", [&](const std::string& p) { answers.push_back(p); });
  engine::step_frames(2);
  EXPECT_EQ(answers, std::vector<std::string>{""}) << "cancelled first, the second not yet";
  engine::step_frame();
  EXPECT_EQ(answers, (std::vector<std::string>{"", "/storage/emulated/0/Music/a.mp3"}));
  EXPECT_EQ(engine::gallery::picks().at(1).mime_type, "audio/mpeg");
}

TEST_F(Sdk, AndroidBridgePermissionsFollowTheKnobAndRecordsWhatTheGameAsked) {
  namespace a = engine::android;
  std::vector<bool> answers;
  // The same permission is refused first and granted next. A refusal is not final, and the grant
  // covers the asked permission alone: external storage stays denied.
  knob("permission_grant", false);
  a::request_permission(a::permission_read_media_audio, [&](bool g) { answers.push_back(g); });
  engine::step_frame();
  knob("permission_grant", true);
  a::request_permission(a::permission_read_media_audio, [&](bool g) { answers.push_back(g); });
  engine::step_frame();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_TRUE(a::has_permission(a::permission_read_media_audio));
  EXPECT_FALSE(a::has_permission(a::permission_read_external_storage));
  // At level 21 the external storage permission holds without being requested, although the check
  // just above, at the default level, denied it.
  knob("api_level", 21LL);
  EXPECT_TRUE(a::has_permission(a::permission_read_external_storage)) << "old devices grant at install";

  // These three calls leave records the test can read: the address, the plugin call and the quit
  // flag. The reset below has to empty them, so one test does not see another's calls.
  a::open_url("https://store.example/kovr");
  a::call_static("com.kovr.gallery.Picker", "openCameraGallery", {a::current_activity().name, "false"});
  a::quit_application();
  EXPECT_EQ(a::opened_urls(), std::vector<std::string>{"https://store.example/kovr"});
  EXPECT_EQ(a::plugin_calls().at(0).method, "openCameraGallery");
  EXPECT_TRUE(engine::application().quit_requested);
  engine::reset_engine();
  EXPECT_FALSE(engine::application().quit_requested);
  EXPECT_TRUE(a::opened_urls().empty());
}

TEST_F(Sdk, FilesKeepDeviceStorageInsideTheDataFolder) {
  namespace f = engine::files;
  std::string err;
  EXPECT_FALSE(f::read_all_bytes("/storage/emulated/0/KOVR_Music/a.mp3", err));
  EXPECT_FALSE(err.empty());
  // resolve turns the device path into the real folder under the data folder, because
  // std::filesystem knows nothing of the device's own paths.
  fs::create_directories(f::resolve("/storage/emulated/0/KOVR_Music"));
  // b.mp3 is written before a.mp3 so that the list below, which has a first, proves ordering by
  // name and not by time of writing. The listed paths are device paths again, ready to be passed
  // back to these functions.
  ASSERT_TRUE(f::write_all_bytes("/storage/emulated/0/KOVR_Music/b.mp3", "ID3", err)) << err;
  ASSERT_TRUE(f::write_all_bytes("/storage/emulated/0/KOVR_Music/a.mp3", "ID3", err)) << err;
  EXPECT_TRUE(fs::exists(engine::data_folder() / "device" / "KOVR_Music" / "a.mp3"));
  EXPECT_EQ(f::list_files("/storage/emulated/0/KOVR_Music", err),
            (std::vector<std::string>{"/storage/emulated/0/KOVR_Music/a.mp3", "/storage/emulated/0/KOVR_Music/b.mp3"}));
  EXPECT_TRUE(f::delete_file("/storage/emulated/0/KOVR_Music/a.mp3", err));
  // The file is already gone, and deleting a missing file counts as a failure.
  EXPECT_FALSE(f::delete_file("/storage/emulated/0/KOVR_Music/a.mp3", err));
  EXPECT_FALSE(f::list_files(engine::data_folder() / "missing", err));
  for (const char* bad : {"", "..", "a/b", "a\\b"}) EXPECT_FALSE(f::valid_file_name(bad)) << bad;
  // The length is given because a plain literal would end at the zero byte and be tested as "a".
  EXPECT_FALSE(f::valid_file_name(std::string("a\0b", 3)));
  EXPECT_TRUE(f::valid_file_name("Трек 01.mp3"));
}

struct Playlist {
  std::vector<std::string> tracks;
};
// The JSON library finds this pair by the argument's namespace, so both must stay beside Playlist.
void to_json(engine::Json& j, const Playlist& p) { j = engine::Json{{"tracks", p.tracks}}; }
// at() throws when the key is missing and get_to() when an element has the wrong type; read_json
// has to turn both into an empty result and an error text.
void from_json(const engine::Json& j, Playlist& p) { j.at("tracks").get_to(p.tracks); }

TEST_F(Sdk, JsonRecordsRoundTripAndBadTextGivesAnError) {
  std::string err;
  auto text = engine::write_json(Playlist{{"/data/Трек \"1\".mp3", "/data/b.mp3"}}, err);
  ASSERT_TRUE(text) << err;
  auto back = engine::read_json<Playlist>(*text, err);
  ASSERT_TRUE(back) << err;
  EXPECT_EQ(back->tracks.at(0), "/data/Трек \"1\".mp3");
  // The two escapes are a surrogate pair and must be joined into one character, U+1F69A, not read
  // as two.
  EXPECT_EQ(engine::read_json<Playlist>(R"({"tracks":["\ud83d\ude9a"]})", err)->tracks.at(0), "\U0001F69A");

  // In order: a number where text is expected, a missing key, extra text after the object, and a
  // comment. The error is cleared on every pass so that an old message cannot satisfy the check,
  // and the library's own prefix must not show in it.
  for (const char* bad : {"{\"tracks\":[1]}", "{\"other\":[]}", "{\"tracks\":[]} x", "{\"tracks\":[\"a\"] // c\n}"}) {
    err.clear();
    EXPECT_FALSE(engine::read_json<Playlist>(bad, err)) << bad;
    EXPECT_FALSE(err.empty()) << bad;
    EXPECT_EQ(err.find("[json.exception"), std::string::npos) << err;
  }
  // The bytes ff and fe cannot occur in UTF-8, so the record has no valid JSON form and writing
  // gives an error instead of text.
  EXPECT_FALSE(engine::write_json(Playlist{{std::string("\xff\xfe")}}, err));
  EXPECT_FALSE(err.empty());
}

}  // namespace
