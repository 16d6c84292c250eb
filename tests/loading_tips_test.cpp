// The loading screens' tip of the day: the draw at each enable, the text in the current language, and the screens that carry it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/loading_tips.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

// Checks the tip shown on the loading screens, either with a number put into the random queue or
// with free draws. Enabling a screen draws a number, which picks an entry of the tip list, and the
// text is written in the language GAME::LANGUAGE holds at that moment. Language and queued number
// must therefore be set before the screen is enabled.
constexpr const char* kMenuTip = "/LOADING_UI/TIP";

class LoadingTipsTest : public GameFixture {
 protected:
  // The base set-up comes first, since the click needs the menu it brings up. Closing the welcome
  // panel leaves the main menu open for the test that starts a career.
  void SetUp() override {
    GameFixture::SetUp();
    click("/MENU_UI/WELCOME_/CLOSE_BTN");
  }
  static engine::GameObject& at(const std::string& path) {
    engine::GameObject* o = engine::find_any(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  static std::string text(const std::string& path) { return at(path).get_component<engine::Text>()->text; }
  static LOADING_HINTS& hints(const std::string& path) { return *at(path).get_component<LOADING_HINTS>(); }
  // Shows the menu's loading screen afresh, as a load does.
  static void show_menu_screen() {
    // The screen is switched off first because activating an object that is already active enables
    // nothing, and no new tip would be drawn.
    engine::GameObject& screen = at("/LOADING_UI");
    screen.set_active(false);
    screen.set_active(true);
  }
};

TEST_F(LoadingTipsTest, TipOfTheDrawnNumberIsWrittenExactlyInTheLanguage) {
  struct Case {
    const char* language;
    int tip;
    const char* expected;
  };
  // The empty language falls to the English text. Numbers 56 and 57 give the same Russian tip, and
  // the spaces at the end of some texts are part of the exact match.
  for (const Case& c : std::vector<Case>{
           {"RUSSIAN", 3, "Совет дня: Посещайте СТО, чтобы установить новые улучшения на свой грузовик!"},
           {"ENGLISH", 1, "Tip of the day: Be careful when driving a truck in the rain, you can be carried on wet asphalt!    "},
           {"", 2, "Tip of the day: The game has an auto-save function for the game, it works after any event!   "},
           {"RUSSIAN", 56, "Совет дня: После открытия своей компании вы сможете получать лицензии!"},
           {"RUSSIAN", 57, "Совет дня: После открытия своей компании вы сможете получать лицензии!"},
           {"ENGLISH", 57, "Tip of the day: After opening your company, you will be able to get licenses!"},
       }) {
    SCOPED_TRACE(std::string("LANGUAGE \"") + c.language + "\", tip " + std::to_string(c.tip));
    GAME::LANGUAGE = c.language;
    engine::random_queue_int(c.tip);
    show_menu_screen();
    EXPECT_EQ(hints(kMenuTip).RND, c.tip);
    EXPECT_EQ(text(kMenuTip), c.expected);
  }
}

TEST_F(LoadingTipsTest, EveryEnableDrawsAnewOverTheWholeListOnly) {
  std::set<int> drawn;
  std::set<std::string> texts;
  // With 58 numbers, 3000 even draws give each about 52 hits; the chance that a given one never
  // comes up is around 1 in 10 to the 22nd, so the test does not depend on luck.
  for (int i = 0; i < 3000; ++i) {
    show_menu_screen();
    drawn.insert(hints(kMenuTip).RND);
    texts.insert(text(kMenuTip));
  }
  // 58 different integers with 0 as the smallest and 57 as the largest leave no gap and no number
  // outside the list.
  EXPECT_EQ(drawn.size(), 58u);
  EXPECT_EQ(*drawn.begin(), 0);
  EXPECT_EQ(*drawn.rbegin(), 57);
  EXPECT_EQ(texts.size(), 57u) << "the last two numbers share their tip";
}

TEST_F(LoadingTipsTest, TipListOpensEveryTextWithItsHeading) {
  ASSERT_EQ(loading_tips().size(), 58u);
  for (const LoadingTip& t : loading_tips()) {
    EXPECT_TRUE(t.russian.starts_with("Совет дня: ")) << t.russian;
    EXPECT_TRUE(t.english.starts_with("Tip of the day: ")) << t.english;
  }
}

TEST_F(LoadingTipsTest, LoadsFromTheMenuAndBackToItShowATipInTheLanguageOfTheMoment) {
  GAME::LANGUAGE = "RUSSIAN";
  click("/MENU_UI/MAIN_MENU_UI/CARRER_BTN");
  // Queued only after the career menu is open, right before the click that shows the loading
  // screen, so that this screen's draw is the one that takes the 9.
  engine::random_queue_int(9);
  ASSERT_EQ(engine::click(engine::find_any("/MENU_UI/CARRER_MENU/CARRER_UI/START_BTN")), engine::ClickResult::Ok);
  EXPECT_TRUE(at("/LOADING_UI").active_in_hierarchy());
  EXPECT_EQ(text(kMenuTip), "Совет дня: Вы сможете найти мафию ночью рядом с базами Лидера груза! ");

  // The tip had to be read before this frame, because the frame replaces the menu scene and its
  // loading screen with CARRER.
  frames(1);
  ASSERT_EQ(engine::active_scene().name, "CARRER");

  engine::stored_settings().set_string("LANGUAGE", "ENGLISH");
  GAME::LANGUAGE = "ENGLISH";
  click("/UI/CANVAS/PAUSE_BUTTON");
  click("/PAUSE_UI/PAUSE_MAIN/QUIT");
  engine::random_queue_int(0);
  ASSERT_EQ(engine::click(engine::find_any("/PAUSE_UI/MENUQUIT/YES")), engine::ClickResult::Ok);
  EXPECT_TRUE(at("/QUIT_CANVAS").active_in_hierarchy());
  // Number 0 is the first entry of the list. Comparing with the list itself keeps this check valid
  // when the wording of the tip changes.
  EXPECT_EQ(text("/QUIT_CANVAS/TIP"), loading_tips()[0].english);
}

}  // namespace
}  // namespace kovr
