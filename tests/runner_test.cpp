// The scenario runner: scripts through the interpreter, their exit codes and messages, the shell and the fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/class_state.h"
#include "platform/declared_keys.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "runner/script.h"
#include "tests/support/game_fixture.h"

namespace {

// Counts the edges and held frames of the key "Y".
class KeyEdgeCounter : public engine::Component {
 public:
  // The queries answer true or false, so each adds one or nothing per frame. The totals thus count
  // frames in which an edge or a held key was seen, and a repeated edge would show as an extra
  // one.
  void on_update() override {
    downs += engine::get_key_down("Y");
    ups += engine::get_key_up("Y");
    held += engine::get_key("Y");
  }
  long long downs = 0, ups = 0, held = 0;
};

// Registers the counters by name, which lets a script read them as KEYS:KeyEdgeCounter.downs.
// Without the registration the scripts could not address them.
const engine::InstanceFields key_edge_fields = engine::InstanceFields::of<KeyEdgeCounter>(
    "KeyEdgeCounter", {engine::member("downs", &KeyEdgeCounter::downs), engine::member("ups", &KeyEdgeCounter::ups),
                       engine::member("held", &KeyEdgeCounter::held)});

// The lambda runs while the program's globals are initialised, so the scene is known before any
// test starts. The bool exists only to give that call a place.
const bool key_scene = [] {
  engine::register_scene("RUNNER_KEYS_TEST", -1);
  // The contributor builds the object when the scene is loaded, so each load starts with fresh
  // counters.
  engine::add_scene_contributor("RUNNER_KEYS_TEST", 0,
                                [] { engine::create_object("KEYS").add_component<KeyEdgeCounter>(); });
  return true;
}();

// A switch that lights a row of six lamps and a sign in one frame, and hides itself.
const bool lights_scene = [] {
  engine::register_scene("RUNNER_LIGHTS_TEST", -1);
  engine::add_scene_contributor("RUNNER_LIGHTS_TEST", 0, [] {
    auto& lights = engine::create_object("LIGHTS");
    lights.add_component<engine::Canvas>();
    auto& row = engine::create_object("ROW", &lights);
    std::vector<engine::GameObject*> lamps;
    for (int i = 1; i <= 6; ++i) lamps.push_back(&engine::create_object("L" + std::to_string(i), &row));
    // The sign's lamp is the seventh. Being outside ROW, it makes LIGHTS the closest folder that
    // the lamps share.
    lamps.push_back(&engine::create_object("LAMP", &engine::create_object("SIGN", &lights)));
    // Switched off at the start, so that the click produces a real change from hidden to shown for
    // each lamp.
    for (auto* lamp : lamps) lamp->set_active(false);
    auto& button = engine::create_object("SWITCH", &lights);
    // The list is copied into the handler because the local one ends with this lambda. The button
    // is held through a reference object that is tested before use, as it may be gone by then.
    button.add_component<engine::Button>().on_click([lamps, self = button.ref()] {
      for (auto* lamp : lamps) lamp->set_active(true);
      if (self) self->set_active(false);
    });
  });
  return true;
}();

// The keys these scripts use, beside the game's catalogue.
const engine::StoredKeyDeclaration test_keys{[] {
  using enum engine::DeclaredKeyType;
  // Scripts are checked against the catalogue before they run, so even keys that are never reached
  // must be declared. Without AFTER_QUIT, for instance, the quit test would be refused as a bad
  // script instead of ending at the quit.
  return std::vector<engine::DeclaredKey>{{"COUNT", Int},  {"RATIO", Float},  {"ZERO", Float},
                                          {"MISSING", Int}, {"MISSING_NOTE", String}, {"NAME", String},
                                          {"DRIVER", String}, {"TAG", String}, {"AFTER_QUIT", Int},
                                          {"AFTER_THE_FAILURE", Int}};
}};

// What one script run left behind. The code stays -1 until run fills it in.
struct ScriptRun {
  int code = -1;
  std::string out, err;
};

// Plain substring search, case and spaces included. Fragments with a leading "] " therefore match
// only directly after a bracketed prefix.
bool has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// One frame beyond the length of a background write, so the session has had a frame in which to
// report the outcome.
int runner_background_frames() { return engine::background_write_frames + 1; }

class RunnerScript : public GameFixture {
 protected:
  // Runs a whole script in one call and returns its exit code with both streams caught separately.
  // The name test.kovr is what error messages carry in front of the line number.
  ScriptRun run(const std::string& script, bool verbose = false) {
    runner::SessionOptions options;
    options.data_folder = data_folder();
    // Several tests run many scripts in a loop over the same data folder. A fresh start keeps keys
    // stored by one script from deciding the outcome of the next.
    options.fresh = true;
    options.verbose = verbose;
    std::ostringstream out, err;
    ScriptRun r;
    r.code = runner::run_script(script, "test.kovr", options, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
};

TEST_F(RunnerScript, DemoScriptPasses) {
  // Read from the source tree, so the scenario that ships with the project is tested and not a
  // copy of it.
  std::ifstream in(std::filesystem::path(KOVR_SOURCE_DIR) / "scenarios" / "demo.kovr");
  ASSERT_TRUE(in) << "scenarios/demo.kovr is missing";
  std::ostringstream text;
  text << in.rdbuf();
  ScriptRun r = run(text.str());
  EXPECT_EQ(r.code, runner::exit_passed) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  // Fragments rather than full lines, since counts and times around them may change without the
  // demo being wrong.
  for (const char* line : {"scene MENU loaded", "hidden /MENU_UI/WELCOME_", "scene CARRER loaded",
                           " keys changed, ACS_SPEED=0.5, ", " more", " 0 failed"})
    EXPECT_TRUE(has(r.out, line)) << "no \"" << line << "\" in\n" << r.out;
  // The first launch writes about a thousand keys; its line stays readable.
  std::istringstream lines(r.out);
  // The limit is in bytes, so Cyrillic text in UTF-8 uses it up twice as fast as Latin text.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 400u) << line.substr(0, 200);
  EXPECT_TRUE(std::filesystem::exists(data_folder() / engine::StoredSettings::file_name));
}

// One faulty script line, or several where the last is at fault, with the part of the message that
// must name the mistake.
struct BadLine {
  std::string line;
  std::string message;
};

TEST_F(RunnerScript, BadScriptExitsTwoNamingTheLineBeforeRunning) {
  // Some numbers are picked for how they would wrap: 4294967396 is 2^32 + 100, so cutting it to 32
  // bits would quietly give 100, and 4294967297 would give 1. They must be refused rather than
  // shortened.
  const std::vector<BadLine> cases = {
      {"jump 3", "unknown command jump"},
      {"frames many", "frames takes a whole number"},
      {"frames 1.5", "frames takes a whole number"},
      {"wait -1", "seconds must not be negative"},
      {"load NOWHERE", "no scene named NOWHERE"},
      {"expect DEMO_COUNTER.CLICKS ~ 1", "expected one of"},
      {"expect NOBODY.NOTHING == 1", "no class-level field NOBODY.NOTHING"},
      {"print CLICKS", "expected a field CLASS.FIELD"},
      {"platform no_such_knob 1", "unknown platform knob no_such_knob"},
      {"set key NAME \"open", "quoted text is not closed"},
      {"set key NAME \"a\\n\"", "unknown escape"},
      {"set key NAME true", "a stored key holds a number or text, not true/false"},
      {"set key NAME Hello", "expected a number, true/false or quoted text"},
      {"hold gas true for 1", "gas takes a number"},
      {"hold gas 1 during 2", "usage: hold INPUT VALUE for S"},
      {"teleport 1 2 3", "usage: teleport X Y Z YAW"},
      {"click", "usage: click PATH"},
      {"screenshot", "usage: screenshot FILE"},
      {"expect image a.png has /DEMO_MENU", "usage: expect image FILE shows PATH"},
      // Stored keys: the catalogue's names, with values of their type.
      {"expect key PLAYER_MONY == 0", "no stored key PLAYER_MONY in the catalogue (did you mean PLAYER_MONEY?)"},
      {"set key PLAYER_MONY 100", "no stored key PLAYER_MONY in the catalogue (did you mean PLAYER_MONEY?)"},
      {"expect key PARKING_MEDAL_20 == 4", "no stored key PARKING_MEDAL_20 in the catalogue (did you mean PARKING_MEDAL20?)"},
      // A field of the game record is stored under another name: the key it differs from by whole words.
      {"set key PLAYER_LICENSE 3",
       "no stored key PLAYER_LICENSE in the catalogue (did you mean LICENSE? GAME.PLAYER_LICENSE is a field, not a "
       "stored key)"},
      {"expect key KILOMETER_ALL == 0",
       "no stored key KILOMETER_ALL in the catalogue (did you mean PLAYER_KILOMETER_ALL? GAME.KILOMETER_ALL is a "
       "field, not a stored key)"},
      {"set key PLAYER_MONEY 1.5", "PLAYER_MONEY is an int key; give it a whole number, not a decimal"},
      {"set key PLAYER_MONEY 4294967396", "PLAYER_MONEY: 4294967396 does not fit an int key"},
      {"set key PLAYER_XP 1e300", "PLAYER_XP: 1e+300 does not fit a float key"},
      {"set key NOMER 5", "NOMER is a string key"},
      {"expect key NOMER == 5", "NOMER is a string key"},
      {"expect key PLAYER_MONEY == \"rich\"", "PLAYER_MONEY is an int key"},
      {"set key NAME \"abc\"\nexpect key NAME == 0", "NAME is a string key"},
      // Durations, intervals and positions have bounds; a script past them is a mistake.
      {"wait 1e308", "seconds must be at most 3600, got 1e308"},
      {"wait 1e12", "seconds must be at most 3600"},
      {"hold gas 1 for 1e300", "seconds must be at most 3600"},
      {"frames 1000001", "frames takes a whole number of frames from 0 to 1000000"},
      {"wait until DEMO_COUNTER.CLICKS == 1 within 4000", "seconds must be at most 3600"},
      {"wait until DEMO_COUNTER.CLICKS == 1", "usage: wait until FIELD OP VALUE within S"},
      {"wait until NOBODY.NOTHING == 1 within 1", "no class-level field NOBODY.NOTHING"},
      {"platform frame_interval 1e-42", "frame_interval: expected seconds between 0.001 and 1"},
      {"platform frame_interval 5", "frame_interval: expected seconds between 0.001 and 1"},
      {"platform cloud_status 4294967297", "cloud_status: expected a whole number"},
      {"platform picker_frames 4294967297", "picker_frames: expected a whole number of frames"},
      {"set DEMO_COUNTER.CLICKS \"many\"", "DEMO_COUNTER.CLICKS does not take \"many\""},
      {"set GAME.PLAYER_MONEY 4294967396", "GAME.PLAYER_MONEY does not take 4294967396"},
      {"set GAME.PLAYER_MONEY 1e300", "GAME.PLAYER_MONEY does not take 1e+300"},
      {"set GAME.PLAYER_XP 1e300", "GAME.PLAYER_XP does not take 1e+300"},
      {"teleport 1e39 0 0 0", "X must be within -100000 and 100000, got 1e39"},
      {"teleport 0 0 0 1e30", "YAW must be within -3600 and 3600"},
      // A place of the road table, the one spelt closest suggested.
      {"drive to OZERKS", "no place OZERKS in the road table (did you mean OZERSK?)"},
      {"drive to BAY_NOYABRK within 60", "no place BAY_NOYABRK in the road table (did you mean BAY_NOYABRSK?)"},
      {"drive to OZERSK within 4000", "seconds must be at most 3600"},
      {"drive to OZERSK in 60", "usage: drive to NAME [within S]"},
      {"expect", "usage: expect scene NAME | expect key NAME OP VALUE"},
      {"help", "help works in the shell only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Two correct lines stand in front, so a runner that carried out commands while still reading
    // would leave output behind.
    ScriptRun r = run("load DEMO\nclick /DEMO_MENU/PLAY_BUTTON\n" + c.line + "\n");
    const auto line = 3 + std::count(c.line.begin(), c.line.end(), '\n');
    EXPECT_EQ(r.code, runner::exit_bad_script);
    EXPECT_TRUE(has(r.err, "test.kovr:" + std::to_string(line) + ": " + c.message)) << r.err;
    EXPECT_EQ(r.out, "") << "a bad script must not run at all";
  }
  ScriptRun both = run("# two mistakes\nload DEMO\nfly\nframes\n");
  EXPECT_EQ(both.code, runner::exit_bad_script);
  EXPECT_TRUE(has(both.err, "test.kovr:3: ") && has(both.err, "test.kovr:4: ")) << both.err;
}

// A script that is well formed but whose last step does not hold, with the fragments its error
// must contain.
struct Failure {
  std::string script;  // the failing step is its last line
  std::vector<std::string> messages;
};

TEST_F(RunnerScript, FailureExitsOneAtItsLineWithExpectedAndActual) {
  // Taken from the engine instead of written out here, so a change of wording there does not break
  // the test.
  const std::string hidden = engine::click_result_text(engine::ClickResult::Hidden);
  const std::string missing = engine::click_result_text(engine::ClickResult::Missing);
  const std::vector<Failure> cases = {
      {"click /DEMO_MENU/PLAY_BUTTON\nexpect DEMO_COUNTER.CLICKS == 2", {"expected == 2, actual 1"}},
      {"click /DEMO_MENU/PLAY_BUTTON\nexpect key DEMO_CLICKS >= 5", {"expected >= 5, actual 1"}},
      {"expect key DEMO_CLICKS > 0", {"expected > 0, actual 0, no such key"}},
      {"frames 2\nexpect /DEMO_MENU:DemoFrameCounter.frames < 1", {"expected < 1, actual 2"}},
      {"expect /DEMO_MENU:Nobody.frames == 1", {"/DEMO_MENU has no component Nobody"}},
      {"expect visible /DEMO_RESULT", {"expected /DEMO_RESULT visible, actual hidden"}},
      {"expect hidden /NOWHERE", {"actual: no such object"}},
      {"expect gone /DEMO_MENU", {"expected /DEMO_MENU gone, actual: it is there"}},
      {"expect scene MENU", {"expected scene MENU, actual DEMO"}},
      {"click /DEMO_MENU/PLAY_BUTTON\nclick /DEMO_MENU/PLAY_BUTTON", {hidden}},
      {"click /DEMO_MENU/NOWHERE", {missing}},
      {"set /DEMO_MENU:DemoFrameCounter.frames 1e300", {"does not take 1e+300"}},
      {"teleport 0 0 0 90", {"no KOVR_MAIN"}},
      {"expect image none.png shows /DEMO_MENU", {"expected a picture at", "none.png"}},
      {"screenshot shots/a.png\nexpect image shots/a.png shows /NOWHERE", {"no object /NOWHERE"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // The added last line prints a key, so its absence from the output shows that the run stopped
    // at the failing step.
    std::string script = "load DEMO\n" + c.script + "\nprint key AFTER_THE_FAILURE\n";
    // One for the load line, one for each line break in the case and one for its first line. A
    // case of two lines fails at 1 + 1 + 1 = 3.
    int failing_line = 1 + static_cast<int>(std::count(c.script.begin(), c.script.end(), '\n')) + 1;
    ScriptRun r = run(script);
    EXPECT_EQ(r.code, runner::exit_failed) << r.out;
    EXPECT_TRUE(has(r.err, "test.kovr:" + std::to_string(failing_line) + ": ")) << r.err;
    for (const auto& m : c.messages) EXPECT_TRUE(has(r.err, m)) << r.err;
    EXPECT_FALSE(has(r.out, "AFTER_THE_FAILURE =")) << "the run goes on after a failure";
    // A failed run still closes with its summary.
    EXPECT_TRUE(has(r.out, "summary: ")) << r.out;
  }
}

TEST_F(RunnerScript, ComparisonsFollowTheValueRules) {
  // Whole and decimal numbers compare by value, so 3 equals 3.0. A float key set to 0.1 equals the
  // written 0.1 although the two differ as doubles. A key that was not stored reads as zero or as
  // empty text, according to its declared type.
  ScriptRun r =
      run("load DEMO\n"
          "expect DEMO_COUNTER.CLICKS == 0.0\n"
          "expect DEMO_COUNTER.CLICKS < 1\n"
          "expect DEMO_COUNTER.CLICKS >= -1\n"
          "set DEMO_COUNTER.CLICKS 7\n"
          "expect DEMO_COUNTER.CLICKS != 6\n"
          "set key COUNT 3\n"
          "expect key COUNT == 3.0\n"
          "expect key COUNT > 2.5\n"
          "set key RATIO 0.1\n"
          "expect key RATIO == 0.1\n"
          "expect key RATIO < 0.1001\n"
          "set key ZERO 0.0\n"
          "expect key ZERO == 0\n"
          "expect key MISSING_NOTE == \"\"\n"
          "expect key MISSING == 0\n"
          "expect /DEMO_RESULT/MESSAGE:Text.text == \"В путь!\"\n");
  EXPECT_EQ(r.code, runner::exit_passed) << r.out << r.err;
  // The count guards against lines that are skipped: the script holds twelve expect lines, and
  // each must have been judged.
  EXPECT_TRUE(has(r.out, "expectations 12 passed, 0 failed")) << r.out;
}

TEST_F(RunnerScript, KeyEdgesFireExactlyOnceEach) {
  // A tap gives one frame of each kind. After two taps held is 2, and holding for 0.1 s adds 6
  // frames at 60 a second, which makes the final 8. The extra frame after the hold leaves room for
  // the release to be counted.
  ScriptRun r =
      run("load RUNNER_KEYS_TEST\n"
          "key Y\n"
          "expect KEYS:KeyEdgeCounter.downs == 1\n"
          "expect KEYS:KeyEdgeCounter.ups == 1\n"
          "expect KEYS:KeyEdgeCounter.held == 1\n"
          "frames 10\n"
          "expect KEYS:KeyEdgeCounter.downs == 1\n"
          "expect KEYS:KeyEdgeCounter.ups == 1\n"
          "key Y\n"
          "expect KEYS:KeyEdgeCounter.downs == 2\n"
          "expect KEYS:KeyEdgeCounter.ups == 2\n"
          "hold Y true for 0.1\n"
          "frames 1\n"
          "expect KEYS:KeyEdgeCounter.downs == 3\n"
          "expect KEYS:KeyEdgeCounter.ups == 3\n"
          "expect KEYS:KeyEdgeCounter.held == 8\n");
  EXPECT_EQ(r.code, runner::exit_passed) << r.out << r.err;
}

// A background save is reported when its write is done: saved, or failed with why, after the error it logs.
TEST_F(RunnerScript, SaveOutcomeIsReportedOnceTheWriteIsDone) {
  runner::SessionOptions options;
  options.data_folder = data_folder();
  std::ostringstream out;
  // The session writes its transcript into the stream given here, so the test can read it between
  // single frames, which a finished script would not allow.
  runner::Session session(options, &out);
  ASSERT_TRUE(session.boot().ok);
  session.load("DEMO");
  engine::StoredSettings& keys = engine::stored_settings();

  struct Case {
    bool blocked;
    const char* outcome;
  };
  // The failing case comes first, so the second also shows that saving works again once the store
  // is opened on a usable folder.
  for (const Case c : {Case{true, "] settings save failed ("}, Case{false, "] settings saved: 1 key changed, COUNT=7"}}) {
    SCOPED_TRACE(c.outcome);
    if (c.blocked) {
      // A plain file is put where a parent folder is needed. No folder can be made inside it, so
      // the write is bound to fail on any system.
      std::ofstream(data_folder() / "not-a-folder") << "x";
      keys.open(data_folder() / "not-a-folder" / "inside");
    } else {
      keys.open(data_folder());
    }
    // Clears the transcript, so messages from the start or from the case before cannot satisfy the
    // checks.
    out.str("");
    keys.set_int("COUNT", 7);
    keys.save_in_background();
    // One frame is too early for the write to be done. The fragment tested next is cut short so
    // that it matches both the saved and the failed wording.
    session.frames(1);
    EXPECT_FALSE(has(out.str(), "settings sav")) << "reported before the write was done:\n" << out.str();
    session.frames(runner_background_frames());
    const std::string t = out.str();
    const std::size_t outcome = t.find(c.outcome);
    ASSERT_NE(outcome, std::string::npos) << t;
    // A failed save must not be announced as a success as well.
    EXPECT_FALSE(c.blocked && has(t, "settings saved")) << t;
    if (c.blocked) {
      const std::size_t error = t.find("ERROR: stored settings: save failed");
      ASSERT_NE(error, std::string::npos) << t;
      // The logged error has to come before the outcome, so a reader meets the cause first.
      EXPECT_LT(error, outcome) << t;
      // Looked for only from the outcome onwards, so that the unsaved key is named in that report
      // and not merely somewhere earlier.
      EXPECT_TRUE(has(t.substr(outcome), "1 key not saved, COUNT=7")) << t;
    }
  }
}

// The menu's quit ends the run: the lines after it are listed as not run, and the exit follows what ran.
TEST_F(RunnerScript, TheGamesOwnQuitEndsTheRun) {
  // Text to insert before the quit, the exit code expected and the tally of the summary.
  struct Case {
    std::string before;
    int code;
    std::string counts;
  };
  // The second case checks nothing before quitting and still passes, since the expectation behind
  // the quit counts neither as passed nor as failed.
  const std::vector<Case> cases = {
      {"expect scene MENU\n", runner::exit_passed, "expectations 1 passed, 0 failed"},
      {"", runner::exit_passed, "expectations 0 passed, 0 failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // No scene is loaded by the script, because the run begins in the menu. The two clicks close
    // what covers it before the quit button is pressed.
    ScriptRun r = run("click /MENU_UI/GDPR_UI/ACCEPT_BTN\n"
                      "click /MENU_UI/WELCOME_/CLOSE_BTN\n" +
                      c.before +
                      "click /MENU_UI/MAIN_MENU_UI/QUIT_BTN\n"
                      "click /MENU_UI/QUIT_GAME/YES_BTN\n"
                      "wait 5\n"
                      "expect key AFTER_QUIT == 1\n"
                      "print key AFTER_QUIT\n");
    EXPECT_EQ(r.code, c.code) << r.out << r.err;
    const int first = c.before.empty() ? 5 : 6;
    EXPECT_TRUE(has(r.out, "] the game quit; not run:\n" + std::to_string(first) + "> wait 5\n" +
                               std::to_string(first + 1) + "> expect key AFTER_QUIT == 1\n"))
        << r.out;
    // The spaced equals sign is how a printed value looks, so this tells a print that ran from the
    // same line merely listed as not run.
    EXPECT_FALSE(has(r.out, "key AFTER_QUIT = ")) << r.out;
    EXPECT_FALSE(has(r.out, "application quit")) << "the runner's own quit after the game's:\n" << r.out;
    EXPECT_TRUE(has(r.out, c.counts)) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

// Simulated seconds are not called real: the summary names unscaled time and gives the wall time once.
TEST_F(RunnerScript, SummaryTellsUnscaledTimeFromWallTime) {
  // At half a second per frame the 40 s take only 80 frames, which keeps the test quick and drives
  // simulated and wall time far apart.
  ScriptRun r = run("load DEMO\nplatform frame_interval 0.5\nwait 40\n");
  EXPECT_EQ(r.code, runner::exit_passed) << r.out << r.err;
  const std::size_t at = r.out.find("summary: ");
  ASSERT_NE(at, std::string::npos) << r.out;
  const std::string summary = r.out.substr(at);
  // Only the first digit is matched, so a few frames on top of the forty seconds do no harm.
  EXPECT_TRUE(has(summary, ", unscaled 4")) << summary;
  EXPECT_FALSE(has(summary, "real")) << summary;
  const std::size_t wall = summary.find(", wall ");
  ASSERT_NE(wall, std::string::npos) << summary;
  // Searching again from one character further on finds any second mention.
  EXPECT_EQ(summary.find(", wall ", wall + 1), std::string::npos) << summary;
  // The text searched for is seven characters long, so the number begins right behind it. The
  // conversion stops at the first character that is not part of a number.
  EXPECT_LT(std::stod(summary.substr(wall + 7)), 40.0) << "forty unscaled seconds take far less on the wall";
  EXPECT_FALSE(has(runner::help_text(), "real second")) << runner::help_text();
}

// Objects shown in one frame make one line with their count and shared folder; verbose lists each.
TEST_F(RunnerScript, ShownObjectsOfAFrameShareALine) {
  // What must and must not appear in the transcript for each of the two modes.
  struct Case {
    bool verbose;
    std::vector<std::string> present, absent;
  };
  // The click shows seven objects. The short form names three paths relative to their common
  // folder and counts the other four. The verbose form gives each its full path, so the grouped
  // line must be missing there.
  const std::vector<Case> cases = {
      {false,
       {"] shown 7 under /LIGHTS: ROW/L1, ROW/L2, ROW/L3, ... 4 more\n", "] hidden /LIGHTS/SWITCH\n"},
       {"] shown /LIGHTS/ROW/L4"}},
      {true,
       {"] shown /LIGHTS/ROW/L1\n", "] shown /LIGHTS/ROW/L6\n", "] shown /LIGHTS/SIGN/LAMP\n",
        "] hidden /LIGHTS/SWITCH\n"},
       {"shown 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verbose ? "verbose" : "grouped");
    ScriptRun r = run("load RUNNER_LIGHTS_TEST\nclick /LIGHTS/SWITCH\nexpect visible /LIGHTS/SIGN/LAMP\n", c.verbose);
    EXPECT_EQ(r.code, runner::exit_passed) << r.out << r.err;
    for (const auto& p : c.present) EXPECT_TRUE(has(r.out, p)) << "no \"" << p << "\" in\n" << r.out;
    for (const auto& a : c.absent) EXPECT_FALSE(has(r.out, a)) << "\"" << a << "\" in\n" << r.out;
    // Held-back lines still come before the command's result.
    EXPECT_LT(r.out.find("hidden /LIGHTS/SWITCH"), r.out.find("3> expect visible")) << r.out;
  }
}

TEST_F(RunnerScript, QuotedCyrillicRoundTripsThroughStoredKeys) {
  // The text as it should be stored. It mixes two-byte letters, quotes, a backslash and a number
  // sign, each of which a careless reader of quoted text could damage.
  const std::string text = "Водитель \"Ёжик\" \\ №7";
  // In the script the quotes and the backslash are escaped, and what follows the closing quote is
  // a comment. A # inside the quotes, as in TAG, is ordinary text.
  ScriptRun r =
      run("set key DRIVER \"Водитель \\\"Ёжик\\\" \\\\ №7\"  # a trailing comment\n"
          "expect key DRIVER == \"Водитель \\\"Ёжик\\\" \\\\ №7\"\n"
          "expect key DRIVER != \"Водитель\"\n"
          "set key TAG \"#1 в рейтинге\"\n"
          "expect key TAG == \"#1 в рейтинге\"\n");
  EXPECT_EQ(r.code, runner::exit_passed) << r.out << r.err;
  // Read from the store itself after the run, since a fault shared by set and expect would cancel
  // out within the script.
  EXPECT_EQ(engine::stored_settings().get_string("DRIVER"), text);
  EXPECT_EQ(engine::stored_settings().get_string("TAG"), "#1 в рейтинге");
}

TEST_F(RunnerScript, TranscriptMarksWarningsApartFromPlainLines) {
  // A fresh menu: the probes find no network and the ad units stay unfilled.
  ScriptRun r = run("wait 1\n");
  EXPECT_EQ(r.code, runner::exit_passed) << r.err;
  EXPECT_TRUE(has(r.out, "] WARNING: [YANDEX_SDK] ? Rewarded failed: No fill")) << r.out;
  EXPECT_TRUE(has(r.out, "] WARNING: Ошибка проверки интернета: ")) << r.out;
  // The same message must not also appear as a plain log line, so a warning is written under its
  // own mark only.
  EXPECT_FALSE(has(r.out, "] log: [YANDEX_SDK] ? Rewarded failed")) << r.out;
}

TEST_F(RunnerScript, ShellRunsTypedCommands) {
  runner::SessionOptions options;
  options.data_folder = data_folder();
  // The unknown command stands in the middle, so what follows it shows that the shell carries on.
  // The line behind quit would store a key if it were still read.
  std::istringstream in(
      "help\n"
      "load DEMO\n"
      "bogus\n"
      "click /DEMO_MENU/PLAY_BUTTON\n"
      "expect DEMO_COUNTER.CLICKS == 1\n"
      "quit\n"
      "set key AFTER_QUIT 1\n");
  std::ostringstream out, err;
  int code = runner::run_shell(in, options, out, err);
  // A mistyped command is reported but does not spoil the exit code. In a script file the same
  // mistake would keep the whole run from starting.
  EXPECT_EQ(code, runner::exit_passed) << err.str();
  EXPECT_TRUE(has(out.str(), "kovr> ")) << out.str();
  EXPECT_TRUE(has(out.str(), "frame_interval")) << "help lists the platform knobs";
  EXPECT_TRUE(has(out.str(), "ok: DEMO_COUNTER.CLICKS == 1")) << out.str();
  EXPECT_TRUE(has(err.str(), "unknown command bogus")) << err.str();
  EXPECT_FALSE(engine::stored_settings().has_key("AFTER_QUIT")) << "nothing runs after quit";
}

TEST_F(RunnerScript, KeysListTheStoreByPrefixAndDumpShowsThemAll) {
  ScriptRun r = run("load DEMO\nset key COUNT 3\nset key NAME \"Ёжик\"\nset key RATIO 0.25\nkeys NA\nkeys\ndump\n");
  EXPECT_EQ(r.code, runner::exit_passed) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "5> keys NA\n    1 stored keys beginning with NA\n    key NAME = \"Ёжик\"\n6> ")) << r.out;
  // Cuts out the output of the sixth command alone, so keys printed by other steps cannot satisfy
  // the check.
  const std::string all = r.out.substr(r.out.find("6> keys"), r.out.find("7> dump") - r.out.find("6> keys"));
  EXPECT_TRUE(has(all, "    key COUNT = 3\n") && has(all, "    key RATIO = 0.25\n") && has(all, "    key NOMER = \"MORVEK\"\n"))
      << all;
  const std::string dump = r.out.substr(r.out.find("7> dump"));
  // A dump holds class-level fields as well as stored keys, which the keys command does not show.
  EXPECT_TRUE(has(dump, "DEMO_COUNTER.CLICKS = 0") && has(dump, "key RATIO = 0.25")) << dump;
}

TEST_F(RunnerScript, PlayRefusesAFolderAsTheScript) {
  runner::SessionOptions options;
  // The session gets a subfolder of its own, because its parent is passed as the script below.
  options.data_folder = data_folder() / "run";
  std::ostringstream out, err;
  // The folder exists and could be opened by name, so the refusal has to come from a check of what
  // kind of entry it is.
  EXPECT_EQ(runner::run_script_file(data_folder(), options, out, err), runner::exit_bad_script);
  EXPECT_TRUE(has(err.str(), "is a folder; play takes a script file")) << err.str();
  EXPECT_EQ(out.str(), "");
}

// Adds nothing to the base. It only groups the tests that drive a session directly under a suite
// name of their own.
class DemoFixture : public GameFixture {};

// The wait checks before each frame and stops at its bound, not later.
TEST_F(DemoFixture, WaitUntilEndsOnTheStateOrAtItsBound) {
  boot("DEMO");
  const std::string frames = "/DEMO_MENU:DemoFrameCounter.frames";
  runner::StepResult reached = session().wait_until(frames, runner::Compare::GreaterEqual, runner::Value(12LL), 1.0);
  EXPECT_TRUE(reached.ok) << reached.message;
  // The counter starts at zero after boot and grows by one per frame, so 12 is reached after 12
  // frames, which is 0.2 s at 60 a second.
  EXPECT_TRUE(has(reached.message, "(12) after 12 frames, 0.200 s")) << reached.message;
  runner::StepResult already = session().wait_until(frames, runner::Compare::Equal, runner::Value(12LL), 1.0);
  // The condition already holds, so no frame is stepped. A wait that stepped first would move the
  // counter to 13 and miss the equality.
  EXPECT_TRUE(has(already.message, "after 0 frames")) << already.message;

  runner::StepResult late = session().wait_until(frames, runner::Compare::Greater, runner::Value(100000LL), 0.5);
  EXPECT_FALSE(late.ok);
  EXPECT_TRUE(has(late.message, "expected > 100000 within 0.500 s, actual 42")) << late.message;
  // 12 frames from the first wait and 30 from this one give 42. A single frame more would mean
  // that the bound was overrun.
  EXPECT_EQ(field(frames), runner::Value(42LL)) << "half a second is 30 frames";

  // Text can't be compared with a number, so waiting could not help. The counter still at 42 shows
  // that no frame was spent on it.
  runner::StepResult wrong = session().wait_until(frames, runner::Compare::Equal, runner::Value(std::string("x")), 1);
  EXPECT_FALSE(wrong.ok);
  EXPECT_EQ(field(frames), runner::Value(42LL)) << "values that cannot compare fail at once";
  // The wait that ran out and the one that could not compare are both counted as failures, the two
  // that held are not.
  EXPECT_EQ(session().failed(), 2);
}

// Tests drive the session directly; it keeps the bounds a script is held to.
TEST_F(DemoFixture, SessionRefusesValuesOutsideTheirRange) {
  boot("DEMO");
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(session().teleport(inf, 0, 0, 0).ok);
  // NaN needs its own case, because each ordering comparison with it is false and a simple test
  // against a lower and an upper limit would let it through.
  EXPECT_FALSE(session().teleport(0, 0, 0, std::nanf("")).ok);
  EXPECT_FALSE(session().set_field("DEMO_COUNTER.CLICKS", runner::Value(4294967396LL)).ok);
  EXPECT_FALSE(session().set_field("DEMO_COUNTER.CLICKS", runner::Value(1e300)).ok);
  EXPECT_EQ(field("DEMO_COUNTER.CLICKS"), runner::Value(0LL)) << "a refused value changes nothing";
  // The largest 32-bit int is still accepted, so the limit sits at the edge of the type and not
  // below it.
  EXPECT_TRUE(session().set_field("DEMO_COUNTER.CLICKS", runner::Value(2147483647LL)).ok);
  // Gives the test a component with a float field, to show that the bounds hold for fields of
  // objects as well as for class-level ones.
  engine::create_object("SLIDER_PROBE").add_component<engine::Slider>();
  EXPECT_FALSE(session().set_field("SLIDER_PROBE:Slider.value", runner::Value(1e300)).ok);
  EXPECT_TRUE(session().set_field("SLIDER_PROBE:Slider.value", runner::Value(0.5)).ok);
  EXPECT_FALSE(session().set_key("RATIO", runner::Value(1e300)).ok);
  EXPECT_FALSE(session().set_key("COUNT", runner::Value(1.5)).ok);
  // Must stand before the next write, which does store RATIO. Up to here neither refused value may
  // have created its key.
  EXPECT_FALSE(engine::stored_settings().has_key("RATIO") || engine::stored_settings().has_key("COUNT"));
  EXPECT_TRUE(session().set_key("RATIO", runner::Value(2LL)).ok) << "a whole number suits a float key";
  EXPECT_FLOAT_EQ(engine::stored_settings().get_float("RATIO"), 2.0f);
}

TEST_F(DemoFixture, BootsDemoClicksAndKeepsWhatWasSaved) {
  boot("DEMO");
  click("/DEMO_MENU/PLAY_BUTTON");
  EXPECT_EQ(field("DEMO_COUNTER.CLICKS"), runner::Value(1LL));
  EXPECT_EQ(key_int("DEMO_CLICKS"), 1);
  // The click hides the button, which is why the second click further down is possible only after
  // a new boot.
  EXPECT_FALSE(require("/DEMO_MENU/PLAY_BUTTON").active_in_hierarchy());
  seconds(0.5);
  // Half a second is 30 frames, and the click before it stepped one.
  EXPECT_EQ(field_text("/DEMO_MENU:DemoFrameCounter.frames"), "31");

  // A new process: class state starts over, the saved key stays.
  boot("DEMO");
  // The counter lives in class state and is zero again, while the key below was read back from the
  // same data folder.
  EXPECT_EQ(field("DEMO_COUNTER.CLICKS"), runner::Value(0LL));
  EXPECT_EQ(key_int("DEMO_CLICKS"), 1);
  click("/DEMO_MENU/PLAY_BUTTON");
  // Counting goes on from the stored 1 and not from the cleared class field, so the click makes it
  // 2.
  EXPECT_EQ(key_int("DEMO_CLICKS"), 2);
}

}  // namespace
