// The language: the welcome panel's first choice and its flag button, and the labels, images and objects that follow the language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/change_lang.h"
#include "core/game.h"
#include "core/lang_change.h"
#include "platform/app.h"
#include "platform/engine.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

// Runs the menu and driving scenes in a given language and reads back what their labels, images
// and objects show. One start helper empties the stored settings and sets the device language, as
// on a new install; the other rewrites only the language key before loading a scene. After that,
// clicks or direct writes to GAME::LANGUAGE change the language, and the path helpers read the
// outcome. Whether a language was saved, not merely written, is judged from the order of entries
// in the settings journal.
class LanguageTest : public GameFixture {
 protected:
  engine::StoredSettings& keys() { return engine::stored_settings(); }

  // A new install on a device in the given language; `stored` is a language
  // key left from before, when not empty.
  void first_start(const std::string& system_language, const std::string& stored = {}) {
    engine::reset_engine();
    engine::application().system_language = system_language;
    // The old settings and their file go before open, so nothing from an earlier case in the same
    // folder can be read back. The stored language is written after open and before the menu
    // loads, so it is already there when the welcome panel makes its choice.
    keys().reset();
    std::filesystem::remove(data_folder() / engine::StoredSettings::file_name);
    engine::set_data_folder(data_folder());
    keys().open(data_folder());
    if (!stored.empty()) keys().set_string("LANGUAGE", stored);
    engine::load_scene("MENU");
    frames(2);
  }
  // A later start with the given stored language.
  void start(const std::string& scene, const std::string& language) {
    keys().set_string("LANGUAGE", language);
    engine::load_scene(scene);
    frames(2);
  }

  // A failed lookup is recorded with its path but does not end the test, so callers still have to
  // handle null. The search must reach inactive objects too, because the tests ask about hidden
  // ones.
  static engine::GameObject* at(const std::string& path) {
    engine::GameObject* o = engine::find_any(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // UI text is tried before 3D text, so one helper serves both canvas labels and road signs. The
  // two placeholders tell a wrong path from an object that has no text component.
  static std::string text(const std::string& path) {
    engine::GameObject* o = at(path);
    if (!o) return "<missing>";
    if (auto* t = o->get_component<engine::Text>()) return t->text;
    if (auto* t = o->get_component<engine::Text3D>()) return t->text;
    return "<no text>";
  }
  static std::string sprite(const std::string& path) {
    engine::GameObject* o = at(path);
    auto* image = o ? o->get_component<engine::Image>() : nullptr;
    return image ? image->sprite : "<no image>";
  }
  // Asks for the state in the hierarchy, so an object that is active itself still counts as hidden
  // under an inactive parent. A missing object also gives false, but the lookup has then already
  // failed the test.
  static bool shown(const std::string& path) {
    engine::GameObject* o = at(path);
    return o && o->active_in_hierarchy();
  }
  CHANGE_LANG& panel() { return *at("/MENU_UI/WELCOME_")->get_component<CHANGE_LANG>(); }
  // Compares journal positions: with the last LANGUAGE write at 5 and the last save at 7 the
  // language is saved, and another write at 9 makes it unsaved again. False too when either has
  // never happened.
  bool language_saved() {
    auto write = keys().last_write_index("LANGUAGE");
    auto save = keys().last_save_index();
    return write && save && *save > *write;
  }
  // SWITCH is true for English. The flag and the name show the language now in use, not the one a
  // press would bring, and exactly one of the two welcome objects may be visible.
  void expect_panel(bool english) {
    EXPECT_EQ(panel().SWITCH, english);
    EXPECT_EQ(sprite("/MENU_UI/WELCOME_/LANG_BTN"), english ? "flag_eng" : "flag_rus");
    EXPECT_EQ(text("/MENU_UI/WELCOME_/LANG_BTN/LANG_NAME"), english ? "English" : "Русский");
    EXPECT_EQ(text("/MENU_UI/WELCOME_/CLOSE_BTN/CAPTION"), english ? "Okay" : "Хорошо");
    EXPECT_EQ(text("/MENU_UI/WELCOME_/GREETING"), english ? "Welcome!" : "Добро Пожаловать!");
    EXPECT_EQ(shown("/MENU_UI/WELCOME_/welcome_rus"), !english);
    EXPECT_EQ(shown("/MENU_UI/WELCOME_/welcome_eng"), english);
  }
};

TEST_F(LanguageTest, FirstStartTakesTheDeviceLanguageOverAnyStoredOneAndSavesIt) {
  struct Case {
    const char* device;
    const char* stored;
    const char* language;
  };
  // German stands for a device language that is neither of the two and ends in English. The last
  // two rows store the opposite of the device language, so they fail if the stored key wins.
  for (const Case& c : std::vector<Case>{{"Russian", "", "RUSSIAN"},
                                         {"German", "", "ENGLISH"},
                                         {"English", "RUSSIAN", "ENGLISH"},
                                         {"Russian", "ENGLISH", "RUSSIAN"}}) {
    SCOPED_TRACE(std::string(c.device) + " device, stored \"" + c.stored + "\"");
    first_start(c.device, c.stored);
    ASSERT_TRUE(shown("/MENU_UI/WELCOME_"));
    EXPECT_EQ(keys().get_string("LANGUAGE"), c.language);
    EXPECT_EQ(GAME::LANGUAGE, c.language);
    EXPECT_TRUE(language_saved());
    expect_panel(std::string(c.language) == "ENGLISH");
  }
}

TEST_F(LanguageTest, FlagButtonSwitchesTheLanguageWithoutSavingAndTheMenuFollowsIt) {
  first_start("Russian");
  // Taken after the start, because the first start itself writes and saves LANGUAGE; from here on
  // only the entries caused by the two presses are looked at.
  const std::size_t before = keys().journal().size();
  click("/MENU_UI/WELCOME_/LANG_BTN");
  EXPECT_EQ(keys().get_string("LANGUAGE"), "ENGLISH");
  EXPECT_EQ(GAME::LANGUAGE, "ENGLISH");
  expect_panel(true);
  click("/MENU_UI/WELCOME_/LANG_BTN");
  EXPECT_EQ(GAME::LANGUAGE, "RUSSIAN");
  expect_panel(false);

  int writes = 0;
  for (std::size_t i = before; i < keys().journal().size(); ++i) {
    const auto& e = keys().journal()[i];
    if (e.key == "LANGUAGE") ++writes;
    EXPECT_NE(e.kind, engine::SettingsJournalEntry::Kind::Save) << "the flag button saved";
  }
  EXPECT_EQ(writes, 2);
  // The save made at the start is now older than the last language write, so the helper reports
  // the language as unsaved.
  EXPECT_FALSE(language_saved());

  // The main menu's labels start only once the welcome panel is closed.
  click("/MENU_UI/WELCOME_/LANG_BTN");
  click("/MENU_UI/GDPR_UI/ACCEPT_BTN");
  click("/MENU_UI/WELCOME_/CLOSE_BTN");
  // Three presses from Russian end on English, so the menu that appears behind the panel has to be
  // English, both in its text and in its image.
  EXPECT_EQ(text("/MENU_UI/MAIN_MENU_UI/CARRER_BTN/CAPTION"), "Career");
  EXPECT_EQ(sprite("/MENU_UI/MAIN_MENU_UI/LOGO"), "logo_eng");
}

TEST_F(LanguageTest, EachKindOfComponentFollowsItsOwnRuleForEveryLanguage) {
  struct Case {
    const char* language;
    const char* sign;   // 3D text: Russian only for "RUSSIAN"
    const char* title;  // UI text: English only for "ENGLISH"
    const char* phone;  // UI text keeping its authored Russian text
    const char* unit;   // image: Russian only for "RUSSIAN"
    bool news_rus, news_eng, book_rus, book_eng;
  };
  // The empty language matches neither name and so shows which way each component falls: the sign,
  // the unit and the book turn English, the title and the phone message stay Russian, and both
  // news objects are visible.
  for (const Case& c : std::vector<Case>{
           {"RUSSIAN", "Сосновка", "Пауза", "Новое сообщение", "unit_kmh_rus", true, false, true, false},
           {"ENGLISH", "Sosnovka", "Pause", "New message", "unit_kmh_eng", false, true, false, true},
           {"", "Sosnovka", "Пауза", "Новое сообщение", "unit_kmh_eng", true, true, false, true},
       }) {
    SCOPED_TRACE(std::string("LANGUAGE \"") + c.language + "\"");
    start("MENU", c.language);
    EXPECT_EQ(GAME::LANGUAGE, c.language);
    EXPECT_EQ(shown("/MENU_UI/MAIN_MENU_UI/NEWS_RUS"), c.news_rus);
    EXPECT_EQ(shown("/MENU_UI/MAIN_MENU_UI/NEWS_ENG"), c.news_eng);
    // The book's parents must be open before it is checked, otherwise both halves would read as
    // hidden whatever the language.
    click("/MENU_UI/MAIN_MENU_UI/ADDON_BTN");
    click("/MENU_UI/ADDON_MENU_UI/HISTORY_BTN");
    EXPECT_EQ(shown("/MENU_UI/HISTORY_UI/BOOK/BOOK_RUS"), c.book_rus);
    EXPECT_EQ(shown("/MENU_UI/HISTORY_UI/BOOK/BOOK_ENG"), c.book_eng);

    start("CARRER", c.language);
    EXPECT_EQ(text("/ROAD_SIGNS/TOWN_SIGN"), c.sign);
    EXPECT_EQ(text("/UI/CANVAS/GAME_UI/PHONE_MESSAGE"), c.phone);
    EXPECT_EQ(sprite("/UI/CANVAS/GAME_UI/SPEED_UNIT"), c.unit);
    click("/UI/CANVAS/PAUSE_BUTTON");
    EXPECT_EQ(text("/PAUSE_UI/PAUSE_MAIN/PAUSE_TITLE"), c.title);
    // By the time the title shows its text, the object no longer carries the component, so a later
    // enable has nothing left that could rewrite the label.
    EXPECT_FALSE(at("/PAUSE_UI/PAUSE_MAIN/PAUSE_TITLE")->has_component<LANG_CHANGE>());
  }
}

TEST_F(LanguageTest, LabelsKeepTheirFirstTextUntilTheSceneIsBuiltAgainWhileImagesAndPairsActAtEachEnable) {
  start("CARRER", "RUSSIAN");
  // Only the running value changes here and the stored key stays RUSSIAN, so the new image can
  // come only from the enable below.
  GAME::LANGUAGE = "ENGLISH";
  engine::GameObject* unit = at("/UI/CANVAS/GAME_UI/SPEED_UNIT");
  unit->set_active(false);
  unit->set_active(true);
  EXPECT_EQ(sprite("/UI/CANVAS/GAME_UI/SPEED_UNIT"), "unit_kmh_eng");

  // Back to Russian before the pause menu is first opened, so that the title takes its one text in
  // Russian.
  GAME::LANGUAGE = "RUSSIAN";
  click("/UI/CANVAS/PAUSE_BUTTON");
  ASSERT_EQ(text("/PAUSE_UI/PAUSE_MAIN/PAUSE_TITLE"), "Пауза");
  GAME::LANGUAGE = "ENGLISH";
  engine::GameObject* pause = at("/PAUSE_UI/PAUSE_MAIN");
  // The same off and on that changed the image above. The title must not react to it, although the
  // language is now English.
  pause->set_active(false);
  pause->set_active(true);
  frames(1);
  EXPECT_EQ(text("/PAUSE_UI/PAUSE_MAIN/PAUSE_TITLE"), "Пауза");

  start("CARRER", "ENGLISH");
  click("/UI/CANVAS/PAUSE_BUTTON");
  EXPECT_EQ(text("/PAUSE_UI/PAUSE_MAIN/PAUSE_TITLE"), "Pause");

  // An object pair only ever shows: the Russian book stays up after a switch.
  start("MENU", "RUSSIAN");
  click("/MENU_UI/MAIN_MENU_UI/ADDON_BTN");
  click("/MENU_UI/ADDON_MENU_UI/HISTORY_BTN");
  GAME::LANGUAGE = "ENGLISH";
  engine::GameObject* book = at("/MENU_UI/HISTORY_UI/BOOK");
  // Enabling the book again shows the English half and hides nothing, so both halves end up
  // visible.
  book->set_active(false);
  book->set_active(true);
  EXPECT_TRUE(shown("/MENU_UI/HISTORY_UI/BOOK/BOOK_RUS"));
  EXPECT_TRUE(shown("/MENU_UI/HISTORY_UI/BOOK/BOOK_ENG"));
}

}  // namespace
}  // namespace kovr
