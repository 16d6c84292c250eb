// The new-career wizard in "MENU": the reset against the stored settings, the three stages and the create button.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

#include "core/game.h"
#include "core/stored_keys.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

// Root of the wizard; its three stages STADIA1_, STADIA2_ and STADIA3_ are looked up below it.
constexpr const char* kWizard = "/MENU_UI/NEW_CARRER_UI";
constexpr const char* kPage = "/MENU_UI/CARRER_MENU/CARRER_UI";

using Stored = std::variant<int, float, std::string>;

// Reads a key by its catalogue type and keeps that type in the result. Two variants are equal only
// if they hold the same alternative, so an int 1 never equals a float 1.0.
Stored read(const engine::StoredSettings& s, const std::string& key, KeyType type) {
  switch (type) {
    case KeyType::Int: return s.get_int(key);
    case KeyType::Float: return s.get_float(key);
    case KeyType::String: return s.get_string(key);
  }
  // Reached only by a type outside the three cases; it keeps the function from ending without a
  // value.
  return 0;
}

// The counterpart of read: it turns a catalogue cell into the same alternative, so that the two
// results can be compared directly.
Stored cell_value(const Cell& c, KeyType type) {
  switch (type) {
    case KeyType::Int: return c.i;
    case KeyType::Float: return c.f;
    case KeyType::String: return std::string(c.s);
  }
  return 0;
}

class NewCareerTest : public GameFixture {
 protected:
  // A second start: the first one greets the player over the main menu.
  void SetUp() override {
    GameFixture::SetUp();
    boot();
  }
  engine::StoredSettings& keys() { return engine::stored_settings(); }
  // As a player: the career page, its new-game button, the confirmation.
  void open_wizard() {
    // After a career has been created the page is already showing, and the way through the main
    // menu is skipped.
    if (!visible(kPage)) click("/MENU_UI/MAIN_MENU_UI/CARRER_BTN");
    click(std::string(kPage) + "/NEW_CARRER_BTN");
    click("/MENU_UI/NEW_CARRER/YES_BTN");
    // A failed ASSERT leaves only this helper; the calling test runs on and fails at its later
    // checks.
    ASSERT_TRUE(visible(kWizard));
  }
  engine::InputField& field(const char* name) {
    return require<engine::InputField>(std::string(kWizard) + "/STADIA3_/" + name);
  }
  // Setting the text is not enough, as the wizard takes the entry when editing ends. The extra
  // frame lets the create button follow.
  void enter(const char* name, const std::string& text) {
    field(name).set_text(text);
    field(name).end_edit();
    frames(1);
  }
  // Needs both the button on screen and its flag. While the third stage is hidden this is false
  // whatever the flag says.
  bool create_usable() {
    const std::string path = std::string(kWizard) + "/STADIA3_/CREATE_BUTTON";
    return visible(path) && require<engine::Button>(path).interactable;
  }
};

// Every key the reset writes holds its value on disk; every other key is as
// it was, settings, cups and mode levels among them.
TEST_F(NewCareerTest, ResetIsSavedAsTheWizardShowsAndKeepsEverythingItDoesNotList) {
  // A career well under way, and settings and mode progress worth keeping.
  const std::map<std::string, Stored> career = {
      {"PLAYER_MONEY", 99000}, {"PLAYER_LEVEL", 12},       {"ZADANIE_0", 1},      {"ZADANIE_30", 1},
      {"COMPLETE_STORY", 1},   {"COMPLETE_CARRER", 1},      {"CURRENT_TIME", 15},  {"HOUSE_3", 1},
      {"PAZL_PART24", 1},      {"ITEM_22", 2},              {"SKIN7", 2},          {"CURRENT_SKIN", 7},
      {"NOMER", std::string("А001АА")}, {"GARAGE_DESIGN", 4}, {"REGION_3_8", 2},   {"ALL_BOOK", 9},
      {"ENGINE_LEVEL_", 1.0f}, {"MY_COMPANY_NAME", std::string("Ромашка")},        {"RESPECT", 9},
  };
  const std::map<std::string, Stored> kept = {
      {"MASTER_VOLUME", 0.4f}, {"PARKING_MEDAL3", 1}, {"PARKING_SEASON_1", 1}, {"HILL5", 2},
      {"TRAFFIC20", 2},        {"KUZOV", 1},          {"CARRER_MODE", 1},      {"LANGUAGE", std::string("ENGLISH")},
      {"START_POSITION", 1},   {"WAYPOINT_", 1},      {"RATE_AFTER_GAME", 2},  {"GRAPHICS_PROFILE", 0},
  };
  for (const auto* set : {&career, &kept})
    for (const auto& [k, v] : *set) {
      // get_if gives null for the kinds not held, so exactly one of the three setters runs for
      // each key.
      if (auto* i = std::get_if<int>(&v)) keys().set_int(k, *i);
      if (auto* f = std::get_if<float>(&v)) keys().set_float(k, *f);
      if (auto* s = std::get_if<std::string>(&v)) keys().set_string(k, *s);
    }
  ASSERT_TRUE(keys().save());
  // Restarts the game on the saved career. The snapshot comes after this, so that anything the
  // start itself writes is not blamed on the reset.
  boot();
  std::map<std::string, Stored> before;
  for (const KeyRow& row : key_catalogue())
    for (const std::string& k : keys_of(row)) before[k] = read(keys(), k, row.type);

  open_wizard();
  // A second store opened on the same folder. It sees what was saved, whereas keys() would also
  // show values still waiting in memory.
  engine::StoredSettings disk;
  disk.open(data_folder());
  for (const KeyRow& row : key_catalogue()) {
    const Cell& cell = row.cell(Column::NewCareer);
    for (const std::string& k : keys_of(row)) {
      SCOPED_TRACE(k);
      // A cell with a value is what the reset must write; any other kind means the key must still
      // read as it did before the wizard opened.
      if (cell.kind == CellKind::Value)
        EXPECT_EQ(read(disk, k, row.type), cell_value(cell, row.type));
      else
        EXPECT_EQ(read(disk, k, row.type), before[k]);
    }
  }
  // What the new career starts from.
  EXPECT_EQ(disk.get_int("CARRER"), 1);
  // Literal numbers besides the catalogue loop, so a wrong cell in the catalogue is noticed too.
  // Here 15 has gone back to 7, and below 99000 to 2500.
  EXPECT_EQ(disk.get_int("CURRENT_TIME"), 7);
  EXPECT_EQ(disk.get_int("PLAYER_MONEY"), 2500);
  EXPECT_EQ(disk.get_int("RESPECT"), 5);
  EXPECT_EQ(disk.get_int("ZADANIE_30"), 0);
  EXPECT_EQ(disk.get_int("COMPLETE_STORY"), 0);
  EXPECT_EQ(disk.get_int("CURRENT_SKIN"), -1);
  EXPECT_EQ(disk.get_string("NOMER"), "MORVEK");
  EXPECT_EQ(disk.get_string("REGION"), "18");
  EXPECT_FLOAT_EQ(disk.get_float("ENGINE_LEVEL_"), 0.7f);
  // Shows that the start left these settings as they were planted, so the loop above compared
  // against the intended values.
  for (const auto& [k, v] : kept) EXPECT_EQ(before[k], v) << k;
  // Only the first stage shows.
  EXPECT_TRUE(visible(std::string(kWizard) + "/STADIA1_"));
  EXPECT_FALSE(visible(std::string(kWizard) + "/STADIA2_"));
  EXPECT_FALSE(visible(std::string(kWizard) + "/STADIA3_"));
}

TEST_F(NewCareerTest, StartMoneyIsStoredSavedAndCopiedIntoTheRecord) {
  struct Case {
    const char* button;
    int money;
  };
  // The easy start gives 10000 and the hard one a debt of 10000. None equals the 2500 of the
  // reset, so a button that did nothing would be noticed.
  for (const Case c : {Case{"LOW_BTN", 10000}, Case{"MED_BTN", 5000}, Case{"HIGH_BTN", -10000}}) {
    SCOPED_TRACE(c.button);
    // A fresh start for each button, because the click moves the wizard on to its second stage.
    boot();
    open_wizard();
    click(std::string(kWizard) + "/STADIA1_/" + c.button);
    EXPECT_EQ(GAME::PLAYER_MONEY, c.money);
    engine::StoredSettings disk;
    // Opened after the click, so the amount must have been saved by then and not just set.
    disk.open(data_folder());
    EXPECT_EQ(disk.get_int("PLAYER_MONEY"), c.money);
    EXPECT_FALSE(visible(std::string(kWizard) + "/STADIA1_"));
    EXPECT_TRUE(visible(std::string(kWizard) + "/STADIA2_"));
  }
}

TEST_F(NewCareerTest, ModeThenPlateThenCreateGiveTheCareerPageItsCareerLayout) {
  struct Case {
    const char* button;
    int mode;
  };
  for (const Case c : {Case{"ARCADE_BTN", 1}, Case{"SIMULATOR_BTN", 0}}) {
    SCOPED_TRACE(c.button);
    boot();
    open_wizard();
    // The hard start is chosen for the sake of the debt checked on the career page at the end.
    click(std::string(kWizard) + "/STADIA1_/HIGH_BTN");
    click(std::string(kWizard) + "/STADIA2_/" + c.button);
    engine::StoredSettings disk;
    disk.open(data_folder());
    EXPECT_EQ(disk.get_int("CARRER_MODE"), c.mode);
    ASSERT_TRUE(visible(std::string(kWizard) + "/STADIA3_"));

    // An empty field stores nothing and does not count as entered.
    enter("FILED1", "");
    enter("FILED2", "");
    // Still the plate and region of the reset. In the second pass this also shows that the reset
    // replaced the plate entered in the first.
    EXPECT_EQ(keys().get_string("NOMER"), "MORVEK");
    EXPECT_EQ(keys().get_string("REGION"), "18");
    EXPECT_FALSE(create_usable());
    enter("FILED1", "К777ОВ");
    EXPECT_EQ(keys().get_string("NOMER"), "К777ОВ");
    // One entry is not enough: the button waits for both the plate and the region.
    EXPECT_FALSE(create_usable());
    enter("FILED2", "116");
    EXPECT_TRUE(create_usable());

    click(std::string(kWizard) + "/STADIA3_/CREATE_BUTTON");
    // Opened again to pick up what has been saved since the mode was checked.
    disk.open(data_folder());
    EXPECT_EQ(disk.get_int("CARRER"), 1);
    EXPECT_EQ(disk.get_string("NOMER"), "К777ОВ");
    EXPECT_EQ(disk.get_string("REGION"), "116");
    EXPECT_FALSE(visible(kWizard));
    // With a career in place, the page offers to continue instead of to start.
    EXPECT_TRUE(visible(std::string(kPage) + "/CONTINUE_BTN"));
    EXPECT_FALSE(visible(std::string(kPage) + "/START_BTN"));
    // The hard start's debt is red on the page.
    EXPECT_EQ(require<engine::Text>(std::string(kPage) + "/PLAYER_MONEY").text, "-10000 Руб");
    EXPECT_EQ(require<engine::Text>(std::string(kPage) + "/PLAYER_MONEY").color, (engine::Color{1, 0, 0, 1}));
  }
}

// Entries of an earlier wizard in the run would let the next career be
// created at once, with the reset's plate stored behind the old entries.
TEST_F(NewCareerTest, ASecondWizardInTheRunAsksForThePlateAgain) {
  open_wizard();
  click(std::string(kWizard) + "/STADIA1_/LOW_BTN");
  click(std::string(kWizard) + "/STADIA2_/ARCADE_BTN");
  enter("FILED1", "ABC123");
  enter("FILED2", "42");
  click(std::string(kWizard) + "/STADIA3_/CREATE_BUTTON");
  // Makes sure the first plate was really stored; otherwise finding "MORVEK" after the second
  // reset would prove nothing.
  ASSERT_EQ(keys().get_string("NOMER"), "ABC123");

  open_wizard();
  EXPECT_EQ(keys().get_string("NOMER"), "MORVEK");
  EXPECT_EQ(field("FILED1").text(), "");
  EXPECT_EQ(field("FILED2").text(), "");
  // Reads the flag itself, because the third stage is still hidden and create_usable would be
  // false in any case.
  EXPECT_FALSE(require<engine::Button>(std::string(kWizard) + "/STADIA3_/CREATE_BUTTON").interactable);
  click(std::string(kWizard) + "/STADIA1_/MED_BTN");
  click(std::string(kWizard) + "/STADIA2_/SIMULATOR_BTN");
  // Two frames on the third stage, in which old entries would have time to enable the button
  // again.
  frames(2);
  EXPECT_FALSE(create_usable());
  enter("FILED1", "XYZ");
  enter("FILED2", "7");
  EXPECT_TRUE(create_usable());
}

}  // namespace
}  // namespace kovr
