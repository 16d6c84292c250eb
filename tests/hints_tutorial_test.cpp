// Location hints and the tutorial pop-up of the truck systems, in the driving scene.
#include <gtest/gtest.h>

#include "core/game.h"
#include "core/hint_.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "story_police_events/mission_control.h"
#include "tests/support/game_fixture.h"
#include "truck_world/damage_system.h"
#include "truck_world/map_changer.h"

namespace kovr {
namespace {

// Drives the truck systems component in the loaded driving scene by raising static request flags,
// stepping time and reading the panels back. The fixture stores its settings before the load, then
// waits for HINT_TIME to reach zero, since a hint raised earlier would not show. Dirt, fuel, blur
// and the hint request are shared static state, so the table test sets them afresh for each case.
class HintsTutorialTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::stored_settings().set_int("ZADANIE_0", 1);
    engine::stored_settings().set_int("START_POSITION", 1);
    engine::stored_settings().set_string("LANGUAGE", "ENGLISH");
    ASSERT_TRUE(session().load("CARRER").ok);
    systems = engine::find_component<DAMAGE_SYSTEM>();
    ASSERT_NE(systems, nullptr);
    // Past the 10 s in which no hint shows.
    for (int i = 0; i < 30 && systems->HINT_TIME > 0; ++i) seconds(0.5);
    ASSERT_EQ(systems->HINT_TIME, 0);
  }
  DAMAGE_SYSTEM* systems = nullptr;
};

TEST_F(HintsTutorialTest, AHintShowsOnlyWhenItsConditionHoldsAndRunsThirteenSeconds) {
  struct Case {
    const char* what;
    int kind;
    float dirt;
    int litres;
    bool shown;
  };
  // The pairs sit on both sides of a strict limit: dirt must exceed 0.3 and fuel must be under 90
  // litres, so exactly 0.3 or 90 shows nothing.
  const Case cases[] = {
      {"car wash, dirt 0.3", 1, 0.3f, 150, false},
      {"car wash, dirt 0.31", 1, 0.31f, 150, true},
      {"fuel, 90 litres", 4, 0, 90, false},
      {"fuel, 89 litres", 4, 0, 89, true},
      {"property, always", 7, 0, 150, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GAME::KOVR_DIRT_ALPHA = c.dirt;
    GAME::BENZIN_CURRENT = c.litres;
    GAME::BLUR_UI = false;
    HINT_::HINT_TYPE = c.kind;
    HINT_::HINT = true;
    frames(1);
    EXPECT_EQ(visible("/UI/CANVAS/HINT_UI"), c.shown);
    // A request whose condition fails is dropped within the frame, while a granted one stays
    // raised until its panel closes.
    EXPECT_EQ(HINT_::HINT, c.shown);
    if (!c.shown) continue;
    const std::string text = at<engine::Text>("/UI/CANVAS/HINT_UI/HINT_TEXT")->text;
    EXPECT_EQ(text, hint_wording(c.kind, systems->HINT_RND, false));
    // Hints count scaled time, and driving runs at 1.1: 12.5 / 1.1 real seconds give 12.5 scaled
    // ones, and the next real second brings 13.6, past the thirteen.
    seconds(12.5 / 1.1);
    EXPECT_TRUE(visible("/UI/CANVAS/HINT_UI"));
    seconds(1);
    EXPECT_FALSE(visible("/UI/CANVAS/HINT_UI"));
    EXPECT_FALSE(HINT_::HINT);
  }
  // Under a modal panel the hint is used up unseen.
  GAME::BLUR_UI = true;
  HINT_::HINT_TYPE = 7;
  HINT_::HINT = true;
  frames(1);
  EXPECT_FALSE(visible("/UI/CANVAS/HINT_UI"));
  // The countdown starts even though the panel stayed hidden.
  EXPECT_GT(systems->HINT_TIME, 12);
}

// Driving into the car wash's hint zone with a dirty truck brings up the panel with one of its wordings.
TEST_F(HintsTutorialTest, TheWashZoneRaisesAHintTheTruckSystemsShow) {
  engine::stored_settings().set_int("HINTS", 1);
  GAME::HITS_ = 1;
  GAME::KOVR_DIRT_ALPHA = 0.5f;
  engine::GameObject* zone = engine::find_any("/HINT_WASH");
  ASSERT_NE(zone, nullptr);
  const engine::Vec3 spot = zone->transform().position();
  const engine::Vec3 away = spot + engine::Vec3{0, 0, 60};
  bool shown = false;
  // Each entry rolls one in eight.
  for (int i = 0; i < 200 && !shown; ++i) {
    // Moving 60 units off first makes every return a new entry, hence a new roll. At one in eight,
    // 200 misses in a row have a chance of about 3 in 10^12.
    ASSERT_TRUE(session().teleport(away.x, away.y + 1, away.z, 0).ok);
    ASSERT_TRUE(session().teleport(spot.x, spot.y + 1, spot.z, 0).ok);
    frames(1);
    shown = visible("/UI/CANVAS/HINT_UI");
  }
  ASSERT_TRUE(shown);
  EXPECT_EQ(HINT_::HINT_TYPE, 1);
  EXPECT_EQ(at<engine::Text>("/UI/CANVAS/HINT_UI/HINT_TEXT")->text, hint_wording(1, systems->HINT_RND, false));
}

TEST_F(HintsTutorialTest, TheFirstDrivePausesForTheTutorialAndClosingRestoresTheStoredVolume) {
  engine::stored_settings().set_float("MASTER_VOLUME", 0.07f);
  MISSION_CONTROL().START_ZADANIE_1();
  DAMAGE_SYSTEM::TUTORIAL2 = true;  // the same frame: the snow-map request goes first
  frames(1);
  EXPECT_TRUE(DAMAGE_SYSTEM::TUTORIAL);
  seconds(9.5 / 1.1);
  EXPECT_FALSE(visible("/TUTORIAL_UI"));
  seconds(1);
  EXPECT_TRUE(visible("/TUTORIAL_UI"));
  EXPECT_FALSE(visible("/TUTORIAL_UI2"));
  EXPECT_FLOAT_EQ(engine::time_scale(), 0.001f);
  EXPECT_TRUE(GAME::BLUR_UI);
  EXPECT_EQ(engine::listener_volume(), 0);
  click("/TUTORIAL_UI/CLOSE");
  EXPECT_FLOAT_EQ(engine::time_scale(), 1.1f);
  EXPECT_FALSE(GAME::BLUR_UI);
  // Closing takes the volume from the stored setting times ten: 0.07 becomes 0.7.
  EXPECT_FLOAT_EQ(engine::listener_volume(), 0.7f);
  // The first drive's own request now starts its countdown.
  frames(1);
  EXPECT_FALSE(DAMAGE_SYSTEM::TUTORIAL);
  EXPECT_GT(systems->timer_tutorial, 9);
  // The map flag picks the panel: the first drive's request now opens TUTORIAL_UI2, though the
  // snow-map request before it opened TUTORIAL_UI.
  MAP_CHANGER::CURRENT_MAP_SNOW = true;
  seconds(11 / 1.1);
  EXPECT_TRUE(visible("/TUTORIAL_UI2"));
}

}  // namespace
}  // namespace kovr
