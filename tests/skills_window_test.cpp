// The skill window in "CARRER": opened from the pause panel, what it shows, the tabs, the upgrade button and its states.
#include <gtest/gtest.h>

#include <string>

#include "cargo_career/skills.h"
#include "cargo_career/xp_window_ui.h"
#include "core/game.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

namespace primary = engine::primary_ads;

constexpr engine::Color kSelectedTab{0.7f, 0.7f, 0.7f, 1};

// Fields left out of a case stay zero, and put() writes them all, so no value from an earlier case
// carries over into the next.
struct Profile {
  float xp = 0;
  int level = 0;
  int points = 0;
  int eco = 0, stamina = 0, eloq = 0, lider = 0, antic = 0;
  int status = 0;
};

class SkillsWindowTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::stored_settings().set_int("ZADANIE_0", 1);
    engine::stored_settings().set_int("START_POSITION", 1);
    // This stored 0.08 comes back as a listener volume of 0.8 once the window is closed, so the
    // two numbers belong together and must be changed together.
    engine::stored_settings().set_float("MASTER_VOLUME", 0.08f);
    // With a rewarded video available, a request for one raises the shown count, which the upgrade
    // cases measure.
    primary::set_available(primary::REWARDED_VIDEO, true);
    ASSERT_TRUE(session().load("CARRER").ok);
    // Taken only after the load has succeeded, because the window is an object of the loaded
    // scene. The pointer does not own it.
    window = &require<XP_WINDOW_UI>("/XP_WINDOW");
  }
  // Writes the live GAME values, not the stored keys, so call it after the scene has loaded and
  // before the window opens. The language is not part of a profile and is set separately.
  void put(const Profile& p) {
    GAME::PLAYER_XP = p.xp;
    GAME::PLAYER_LEVEL = p.level;
    GAME::XP_POINTS = p.points;
    GAME::PLAYER_XP_ECO = p.eco;
    GAME::PLAYER_XP_STAMINA = p.stamina;
    GAME::PLAYER_XP_ELOQ = p.eloq;
    GAME::PLAYER_XP_LIDER = p.lider;
    GAME::PLAYER_XP_ANTIC = p.antic;
    GAME::PLAYER_DRIVER_STATUS = p.status;
  }
  // The player's way in: the pause key, then the skills button.
  void open_from_pause() {
    // A failed ASSERT here leaves only this helper, not the calling test, which goes on with its
    // next line.
    press("BACK");
    ASSERT_TRUE(visible("/PAUSE_UI/PAUSE_MAIN"));
    click("/PAUSE_UI/PAUSE_MAIN/SKILLS");
  }
  std::string text(const std::string& path) { return require<engine::Text>(path).text; }
  engine::Button& upgrade() { return require<engine::Button>("/XP_WINDOW/DESCR/UPGRADE"); }
  float label_alpha() { return require<engine::Text>("/XP_WINDOW/DESCR/UPGRADE/LABEL").color.a; }
  // A running total that is not reset between cases, so callers take it before and after a press
  // and compare the difference.
  static int rewarded_shown() { return primary::shown_count(primary::REWARDED_VIDEO); }
  XP_WINDOW_UI* window = nullptr;
};

TEST_F(SkillsWindowTest, ShowingFillsTheProfileFromTheRecord) {
  struct Case {
    const char* language;
    Profile profile;
    const char* percent2;
    const char* percent;
    const char* level;
    const char* status;
    engine::Color points_colour;
  };
  // The percentages are worked from xp times 100: 0.125 gives 12.5 and goes down to 12, 0.375
  // gives 37.5 and goes up to 38, 0.994 gives 99.4 and shows 99. Points are green when there are
  // some and red at zero. Status 12 shows the same title as 11.
  const Case cases[] = {
      // a tie goes to the even neighbour
      {"RUSSIAN", {.xp = 0.125f, .level = 4, .points = 2, .status = 8}, "( 12 / 100 )", "12 %", "4 Уровень",
       "Проффесионал", {0, 1, 0, 1}},
      {"ENGLISH", {.xp = 0.375f, .level = 7, .points = 1, .status = 10}, "( 38 / 100 )", "38 %", "7 Level",
       "King of the roads", {0, 1, 0, 1}},
      {"ENGLISH", {.xp = 0, .level = 0, .points = 0, .status = 11}, "( 0 / 100 )", "0 %", "0 Level", "Legend",
       {1, 0, 0, 1}},
      {"ENGLISH", {.xp = 0.994f, .level = 15, .points = 0, .status = 12}, "( 99 / 100 )", "99 %", "15 Level",
       "Legend", {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.percent);
    GAME::LANGUAGE = c.language;
    put(c.profile);
    open_from_pause();
    ASSERT_TRUE(visible("/XP_WINDOW"));
    EXPECT_TRUE(GAME::BLUR_UI);
    // Sound is muted while the window is up; the last check of the pass sees it restored on
    // closing.
    EXPECT_EQ(engine::listener_volume(), 0);
    EXPECT_EQ(text("/XP_WINDOW/PROFILE/PERCENT2"), c.percent2);
    EXPECT_EQ(text("/XP_WINDOW/PROFILE/PERCENT"), c.percent);
    EXPECT_EQ(text("/XP_WINDOW/PROFILE/LEVEL"), c.level);
    EXPECT_EQ(text("/XP_WINDOW/PROFILE/STATUS"), c.status);
    EXPECT_FLOAT_EQ(require<engine::Image>("/XP_WINDOW/PROFILE/PROGRESS").fill_amount, c.profile.xp);
    EXPECT_EQ(text("/XP_WINDOW/PROFILE/POINTS"), std::to_string(c.profile.points));
    EXPECT_EQ(require<engine::Text>("/XP_WINDOW/PROFILE/POINTS").color, c.points_colour);
    // Every pass finds the eco tab selected, whichever profile was shown before it.
    EXPECT_EQ(window->selected(), Skill::Eco);
    EXPECT_EQ(require<engine::Image>("/XP_WINDOW/TABS/ECO").color, kSelectedTab);
    click("/XP_WINDOW/CLOSE");
    EXPECT_FALSE(visible("/XP_WINDOW"));
    EXPECT_FLOAT_EQ(engine::listener_volume(), 0.8f);
  }
}

TEST_F(SkillsWindowTest, PercentIsSinglePrecisionWithTiesToEven) {
  struct Case {
    float xp;
    int percent;
  };
  // 0.145f times 100 rounds to exactly 14.5 in single precision, a tie that goes to 14, and 0.125f
  // gives 12.5 and so 12. Rounding halves up would turn these into 15 and 13.
  const Case cases[] = {{0, 0}, {0.125f, 12}, {0.135f, 14}, {0.145f, 14}, {0.5f, 50}, {0.99f, 99}, {1, 100}};
  for (const Case& c : cases) EXPECT_EQ(progress_percent(c.xp), c.percent) << c.xp;
}

TEST_F(SkillsWindowTest, TabsShowTheSkillAndItsNextStepAndTheRefreshRewordsLeadership) {
  GAME::LANGUAGE = "ENGLISH";
  put({.points = 1, .eco = 3, .stamina = 1, .lider = 1});
  open_from_pause();
  // The showing step ends on the eco tab at the top level.
  EXPECT_EQ(text("/XP_WINDOW/DESCR/HEADER"), "Eco-driving");
  // Eco is at 3, the top level, so there is no next step to describe.
  EXPECT_EQ(text("/XP_WINDOW/DESCR/XP_CHANGES"), "Completed");
  EXPECT_FLOAT_EQ(require<engine::Image>("/XP_WINDOW/TABS/ECO/BAR").fill_amount, 1);
  // The bar is not the level divided by three: level 1 fills 0.3, level 3 fills 1 and level 0
  // leaves it empty.
  EXPECT_FLOAT_EQ(require<engine::Image>("/XP_WINDOW/TABS/STAMINA/BAR").fill_amount, 0.3f);
  EXPECT_FLOAT_EQ(require<engine::Image>("/XP_WINDOW/TABS/ELOQ/BAR").fill_amount, 0);

  click("/XP_WINDOW/TABS/STAMINA");
  EXPECT_EQ(window->selected(), Skill::Stamina);
  EXPECT_EQ(require<engine::Image>("/XP_WINDOW/TABS/ECO").color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(text("/XP_WINDOW/DESCR/HEADER"), "Endurance");
  EXPECT_EQ(text("/XP_WINDOW/DESCR/TEXT"), "Stamina allows the driver to stay awake for longer periods of time ");
  EXPECT_EQ(text("/XP_WINDOW/DESCR/XP_CHANGES"), "+ 20% time");

  // The tab writes the leadership line one way, the refresh on the 5th frames another.
  while ((engine::frame_count() + 1) % 5 == 0) frames(1);
  // The loop above keeps the click away from a refresh frame. At count 9 it runs one frame to
  // reach 10, and the next frame, 11, cannot overwrite the tab's own wording before it is read.
  click("/XP_WINDOW/TABS/LIDER");
  EXPECT_EQ(text("/XP_WINDOW/DESCR/XP_CHANGES"), "+ 20% of earnings");
  // A remainder of 1 means the frame divisible by five has just passed. The limit of 6 covers a
  // whole cycle from any starting count.
  ASSERT_TRUE(run_until([] { return engine::frame_count() % 5 == 1; }, 6, "the frame after a refresh"));
  EXPECT_EQ(text("/XP_WINDOW/DESCR/XP_CHANGES"), "+ 20% earnings");

  GAME::LANGUAGE = "RUSSIAN";
  // The window stays open across the language change, so this shows that a tab click reads the
  // language anew.
  click("/XP_WINDOW/TABS/ANTI");
  EXPECT_EQ(text("/XP_WINDOW/DESCR/HEADER"), "Предчувствие");
  EXPECT_EQ(text("/XP_WINDOW/DESCR/XP_CHANGES"), "+ Навык предчувствия");
}

TEST_F(SkillsWindowTest, UpgradeButtonStatesAndWhatAPressDoes) {
  struct Case {
    const char* name;
    Profile profile;
    const char* tab;
    bool usable;         // after a frame of the window
    bool levelled;       // the press raised the tab's skill
    bool asks_for_ad;
  };
  // Usability depends on having a point and on any skill being below the top, not on the selected
  // one. With 2 points and only eco at 3 the button is usable, yet a press on the eco tab spends
  // nothing and asks for an ad. In the second case eloq goes from 1 to 2 and the points from 1 to
  // 0.
  const Case cases[] = {
      {"no point", {.points = 0, .eloq = 1}, "/XP_WINDOW/TABS/ELOQ", false, false, true},
      {"a point, the skill below the top", {.points = 1, .eloq = 1}, "/XP_WINDOW/TABS/ELOQ", true, true, false},
      {"points, the selected skill at the top", {.points = 2, .eco = 3}, "/XP_WINDOW/TABS/ECO", true, false, true},
      {"points, every skill at the top",
       {.points = 3, .eco = 3, .stamina = 3, .eloq = 3, .lider = 3, .antic = 3},
       "/XP_WINDOW/TABS/ANTI",
       false,
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put(c.profile);
    open_from_pause();
    click(c.tab);
    frames(1);
    EXPECT_EQ(upgrade().interactable, c.usable);
    EXPECT_FLOAT_EQ(label_alpha(), c.usable ? 1.0f : 0.23f);
    const std::optional<Skill> skill = window->selected();
    ASSERT_TRUE(skill);
    const int level = skill_level(*skill);
    // Cleared first so that a true value afterwards can only come from this press.
    GAME::SAVE_GAME = false;
    const int ads = rewarded_shown();
    // An unusable button cannot be pressed; its handler is what a press would run.
    window->UPGRADE_();
    EXPECT_EQ(skill_level(*skill), level + (c.levelled ? 1 : 0));
    EXPECT_EQ(GAME::XP_POINTS, c.profile.points - (c.levelled ? 1 : 0));
    EXPECT_EQ(GAME::SAVE_GAME, c.levelled);
    EXPECT_EQ(rewarded_shown() - ads, c.asks_for_ad ? 1 : 0);
    // No frame has run since the press, so the handler itself must have rewritten the label.
    EXPECT_EQ(text("/XP_WINDOW/PROFILE/POINTS"), std::to_string(GAME::XP_POINTS));
    click("/XP_WINDOW/CLOSE");
  }
}

TEST_F(SkillsWindowTest, SpendingTheLastPointIsStoredAndTheButtonGoesAtTheNextFrame) {
  put({.points = 1, .lider = 2});
  open_from_pause();
  click("/XP_WINDOW/TABS/LIDER");
  ASSERT_TRUE(upgrade().interactable);
  // The press is sent directly and no frame is run after it, which lets the next checks see the
  // state between the press and the window's next update.
  ASSERT_EQ(engine::click(&require("/XP_WINDOW/DESCR/UPGRADE")), engine::ClickResult::Ok);
  EXPECT_EQ(GAME::PLAYER_XP_LIDER, 3);
  // The level is already 3 and the point is gone, but the button keeps its old state until a frame
  // recalculates it.
  EXPECT_TRUE(upgrade().interactable);
  frames(1);
  EXPECT_FALSE(upgrade().interactable);
  EXPECT_FLOAT_EQ(label_alpha(), 0.23f);
  ASSERT_TRUE(run_until([] { return engine::frame_count() % 5 == 1; }, 6, "a refresh"));
  EXPECT_EQ(text("/XP_WINDOW/DESCR/XP_CHANGES"), "Завершено");
  click("/XP_WINDOW/CLOSE");
  // The keys are read only once the save flag has dropped, since that marks the save as done.
  ASSERT_TRUE(run_until([] { return !GAME::SAVE_GAME; }, 400, "the save"));
  EXPECT_EQ(key_int("PLAYER_XP_LIDER"), 3);
  EXPECT_EQ(key_int("PLAYER_POINTS"), 0);
}

TEST_F(SkillsWindowTest, DriverStatusTitlesInBothFormsAndUnknownCodes) {
  struct Case {
    int status;
    const char* code;
    const char* career;     // nullptr: unchanged
    const char* promotion;  // in the same language
  };
  // The career and promotion titles are separate texts and differ for 8 in Russian and for 10 and
  // above in English, so each is compared letter by letter. The career form takes only the exact
  // codes RUS and ENG here: "RUSSIAN" and an empty code leave the label alone, while the promotion
  // form still gives a title.
  const Case cases[] = {
      {0, "RUS", "Чайник", "Чайник"},
      {7, "ENG", "Trucker", "Trucker"},
      {8, "RUS", "Проффесионал", "Профессионал"},
      {8, "ENG", "Professional", "Professional"},
      {10, "ENG", "King of the roads", "King of the road"},
      {10, "RUS", "Король дорог", "Король дорог"},
      {11, "ENG", "Legend", "The Legend"},
      {11, "RUS", "Легенда", "Легенда"},
      {12, "ENG", "Legend", "The Legend"},  // an older career above the top
      {-1, "ENG", nullptr, nullptr},
      {3, "RUSSIAN", nullptr, "Бывалый"},
      {3, "", nullptr, "Experienced"},
  };
  engine::Ref<engine::GameObject> status = require("/XP_WINDOW/PROFILE/STATUS").ref();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.code);
    GAME::PLAYER_DRIVER_STATUS = c.status;
    // A marker text, so that a label left untouched can be told from one written again with the
    // same title.
    require<engine::Text>("/XP_WINDOW/PROFILE/STATUS").text = "before";
    XP_WINDOW_UI::GET_DRIVER_STATUS(status, c.code);
    EXPECT_EQ(text("/XP_WINDOW/PROFILE/STATUS"), c.career ? c.career : "before");
    const bool russian = std::string(c.code).starts_with("RUS");
    // A null promotion stands for an empty title, as for status -1.
    EXPECT_EQ(driver_status_title(c.status, russian, TitleForm::Promotion), c.promotion ? c.promotion : "");
  }
}

TEST_F(SkillsWindowTest, ArcadeKeepsTheWindowShut) {
  boot();
  engine::stored_settings().set_int("START_POSITION", 1);
  engine::stored_settings().set_int("CARRER_MODE", 1);
  // Stored as 0 so that the 2 seen after the start must have been set by arcade mode and not read
  // from the settings.
  engine::stored_settings().set_int("PLAYER_XP_ECO", 0);
  // This is a second load, and the window pointer dates from the first, so the checks below find
  // their objects by path.
  ASSERT_TRUE(session().load("CARRER").ok);
  frames(1);  // started
  EXPECT_EQ(GAME::PLAYER_XP_ECO, 2);
  EXPECT_FALSE(require<engine::Button>("/UI/CANVAS/GAME_UI/XP_BUTTON").interactable);
  press("BACK");
  click("/PAUSE_UI/PAUSE_MAIN/SKILLS");
  EXPECT_FALSE(visible("/XP_WINDOW"));
  EXPECT_TRUE(visible("/PAUSE_UI/PAUSE_MAIN"));
}

}  // namespace
}  // namespace kovr
