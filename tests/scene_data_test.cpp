// Scene data fails loudly: every registered scene builds clean, and a wrong path names itself.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/link_config.h"
#include "core/scene_nodes.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

// Loads scenes through the engine or the runner's session and checks the list of scene data errors
// that building them leaves behind. Clean scenes must leave it empty, while a scene registered
// here with deliberate mistakes must fill it with exactly three, in a fixed order. Taking the
// errors, the fixture's check and a session load each empty that shared list, so every test that
// loads the broken scene drains it before ending.
constexpr const char* kMistakeScene = "SCENE_DATA_MISTAKE";

// One mistake of each kind a contributor makes: a node under a missing
// parent, a reference to nothing, a component the object lacks.
const bool mistake_scene = [] {
  engine::register_scene(kMistakeScene, -1);
  engine::add_scene_contributor(kMistakeScene, 0, [] {
    static constexpr auto kNodes = std::to_array<SceneNode>({
        {.path = "/MISTAKE_ROOT"},
        {.path = "/MISTAKE_ROOT/LABEL", .kind = NodeKind::Text},
        {.path = "/MISTAKE_ROTO/ORPHAN"},
    });
    // The order of these three calls is the order of the errors, and the tests index them by it: 0
    // for the misspelt parent, 1 for the missing node, 2 for the missing Button. Each call has to
    // report and return, since a throw would hide the mistakes after it.
    build_nodes(kNodes);
    node("/MISTAKE_ROOT/NOT_THERE");
    component_at<engine::Button>("/MISTAKE_ROOT/LABEL");
  });
  // The value itself means nothing; it gives the lambda a constant to initialise, which registers
  // the scene before the tests ask for it.
  return true;
}();

class SceneDataTest : public GameFixture {
 protected:
  // The failures `check` reports, caught instead of failing this test.
  template <class F>
  static std::vector<std::string> failures_of(F check) {
    ::testing::TestPartResultArray results;
    {
      ::testing::ScopedFakeTestPartResultReporter catcher(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      // The catcher lives only in this inner block. Its destructor puts the previous reporter
      // back, so assertions made afterwards count against the running test again.
      check();
    }
    std::vector<std::string> texts;
    for (int i = 0; i < results.size(); ++i) texts.emplace_back(results.GetTestPartResult(i).message());
    return texts;
  }
};

TEST_F(SceneDataTest, EveryRegisteredSceneBuildsWithoutSceneDataErrors) {
  for (const std::string& scene : engine::registered_scenes()) {
    // This one reports errors by design.
    if (scene == kMistakeScene) continue;
    SCOPED_TRACE("scene " + scene);
    boot();
    const runner::StepResult loaded = session().load(scene);
    EXPECT_TRUE(loaded.ok) << loaded.message;
    frames(3);  // built, started, one step
    EXPECT_EQ(engine::active_scene().name, scene);
    // A session load moves the build's errors into its own message, so those left here come from
    // the frames after it. Taking them also keeps them from being reported again under the next
    // scene.
    for (const std::string& e : engine::take_scene_data_errors()) ADD_FAILURE() << e;
  }
}

// The menu's data depends on the edition and on the first start.
TEST_F(SceneDataTest, TheMenuBuildsWithoutSceneDataErrorsInEveryEditionAndOnTheFirstStart) {
  struct Case {
    bool ad_free, alternative_store, first_launch;
  };
  // Five of the eight combinations: the first launch alone, no flag, each edition flag alone, and
  // all three together.
  for (const Case c : {Case{false, false, true}, Case{false, false, false}, Case{true, false, false},
                       Case{false, true, false}, Case{true, true, true}}) {
    SCOPED_TRACE(::testing::Message() << "ad-free " << c.ad_free << ", alternative store " << c.alternative_store
                                      << ", first launch " << c.first_launch);
    boot();
    BuildEdition::AD_FREE = c.ad_free;
    BuildEdition::ALTERNATIVE_STORE = c.alternative_store;
    // The stored key runs the other way round: 0 while the first launch is still to come, 1 once
    // it has happened. It must be set before the load that builds the menu from it.
    engine::stored_settings().set_int("FIRST_LAUNCH", c.first_launch ? 0 : 1);
    const runner::StepResult loaded = session().load("MENU");
    EXPECT_TRUE(loaded.ok) << loaded.message;
    frames(3);
    for (const std::string& e : engine::take_scene_data_errors()) ADD_FAILURE() << e;
  }
}

TEST_F(SceneDataTest, TheSnowMapBuildsWithoutSceneDataErrors) {
  engine::stored_settings().set_int("CURRENT_MAP", 1);
  const runner::StepResult loaded = session().load("CARRER");
  EXPECT_TRUE(loaded.ok) << loaded.message;
  // The island is a second scene that arrives some frames after CARRER has loaded, so its errors
  // can only be collected once it is in.
  ASSERT_TRUE(run_until([] { return engine::is_scene_loaded("SNOW_ISLAND"); }, 600, "the snow island loading"));
  frames(2);
  for (const std::string& e : engine::take_scene_data_errors()) ADD_FAILURE() << e;
}

TEST_F(SceneDataTest, AWrongPathFailsNamingTheSceneTheContributorAndThePath) {
  // Loaded through the engine rather than the session, which would take the errors before this
  // test could read them.
  engine::load_scene(kMistakeScene);
  frames(1);
  const std::vector<std::string> errors = engine::take_scene_data_errors();
  ASSERT_EQ(errors.size(), 3u);
  for (const std::string& e : errors) {
    EXPECT_NE(e.find("\"SCENE_DATA_MISTAKE\""), std::string::npos) << e;
    // The location is that of the contributor making the call, not of the helper that noticed the
    // mistake.
    EXPECT_NE(e.find("tests/scene_data_test.cpp:"), std::string::npos) << e;
  }
  EXPECT_NE(errors[0].find("no parent for /MISTAKE_ROTO/ORPHAN"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("nothing at /MISTAKE_ROOT/NOT_THERE"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("no Button on /MISTAKE_ROOT/LABEL"), std::string::npos) << errors[2];
  EXPECT_TRUE(engine::log_contains("nothing at /MISTAKE_ROOT/NOT_THERE")) << "the transcript shows it too";
}

TEST_F(SceneDataTest, TheFixtureFailsATestOnEachSceneDataError) {
  engine::load_scene(kMistakeScene);
  frames(1);
  const std::vector<std::string> failures = failures_of([] { fail_on_scene_data_errors(); });
  ASSERT_EQ(failures.size(), 3u);
  EXPECT_NE(failures[1].find("nothing at /MISTAKE_ROOT/NOT_THERE"), std::string::npos) << failures[1];
  EXPECT_TRUE(engine::take_scene_data_errors().empty()) << "each error fails once";
}

TEST_F(SceneDataTest, TheRunnersLoadFailsNamingEachMistake) {
  const runner::StepResult r = session().load(kMistakeScene);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("nothing at /MISTAKE_ROOT/NOT_THERE"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("no Button on /MISTAKE_ROOT/LABEL"), std::string::npos) << r.message;
  // The failed load leaves nothing behind, so the next load is judged on its own errors.
  EXPECT_TRUE(engine::take_scene_data_errors().empty());
  EXPECT_TRUE(session().load("CARRER").ok) << "a clean scene loads as before";
}

// The fixture's own lookups and waits fail with what they looked for.
TEST_F(SceneDataTest, RequireAndRunUntilFailWithWhatTheyWaitedFor) {
  engine::load_scene(kMistakeScene);
  frames(1);
  // Drops the three known build errors, which are not what this test is about.
  engine::take_scene_data_errors();
  EXPECT_EQ(require<engine::Text>("/MISTAKE_ROOT/LABEL").game_object().name(), "LABEL");
  // A failed lookup must both report and throw. If it returns instead, the wrapper adds a second
  // failure, and the checks for exactly one below no longer hold.
  const auto thrown = [](auto lookup) {
    return [lookup] {
      try {
        lookup();
      } catch (const std::exception&) {
        return;
      }
      ADD_FAILURE() << "went on past a missing object";
    };
  };
  std::vector<std::string> failures = failures_of(thrown([] { require("/NO_SUCH_OBJECT"); }));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("nothing at /NO_SUCH_OBJECT"), std::string::npos) << failures[0];
  failures = failures_of(thrown([] { require<engine::Slider>("/MISTAKE_ROOT/LABEL"); }));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("no Slider on /MISTAKE_ROOT/LABEL"), std::string::npos) << failures[0];

  const auto start = engine::frame_count();
  // The inner expectation is intercepted too: a wait that wrongly returned true would make two
  // failures instead of one.
  failures = failures_of([&] { EXPECT_FALSE(run_until([] { return false; }, 30, "the impossible")); });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("the impossible did not hold within 30 frames"), std::string::npos) << failures[0];
  EXPECT_EQ(engine::frame_count() - start, 30) << "it gives up at the bound";
  // The clock already stands at start + 30, so the condition holds after 5 more frames, well
  // inside the bound of 10.
  EXPECT_TRUE(run_until([&] { return engine::frame_count() >= start + 35; }, 10));
  EXPECT_EQ(engine::frame_count(), start + 35) << "and stops as soon as the condition holds";
}

}  // namespace
}  // namespace kovr
