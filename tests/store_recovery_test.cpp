// The game over a lost settings file: the save file is the surviving copy of the career.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "core/game_config.h"
#include "core/menu_manager.h"
#include "core/transfer_data.h"
#include "platform/log.h"
#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that comparisons are byte for byte. A file that cannot be opened gives
// an empty string.
std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so a boot() that follows finds the
// complete file.
void write_text(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// Gives each test the path of the settings file and a known career held in both places: the
// settings file and the save file. The tests damage or replace one of them, boot again and look at
// which copy the values came from.
class StoreRecoveryTest : public GameFixture {
 protected:
  fs::path settings_file() const { return data_folder() / engine::StoredSettings::file_name; }

  // A career of its own, kept in both copies as a save of the game keeps it.
  void save_a_career() {
    auto& keys = engine::stored_settings();
    keys.set_int("PLAYER_MONEY", 103000);
    keys.set_string("NOMER", "N3000");
    keys.set_int("PLAYER_LEVEL", 7);
    keys.set_float("POS_X", 512.25f);
    // This key is not part of the save file, so it tells the sources apart: it survives when the
    // settings file was read and is empty after a restore from the save file.
    keys.set_string("TRACK_PLAYLIST", "kept on the device");
    ASSERT_TRUE(keys.save());
    auto* transfer = engine::find_component<MENU_MANAGER>()->game_object().get_component<TRANSFER_DATA>();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(transfer && transfer->LOCAL_SAVE());
  }
};

// One way to lose the settings file. The plain function pointer takes lambdas without captures, so
// each one works from the path alone.
struct SettingsLoss {
  const char* name;
  void (*lose)(const fs::path& settings_file);
};

// The cases range from a file that still parses to one that is not there. The last holds 1,048,576
// opening brackets, a depth at which a parser that recurses for each level would run out of stack.
const SettingsLoss kSettingsLosses[] = {
    {"a bit flipped in the money",
     [](const fs::path& f) {
       std::string text = file_text(f);
       const auto key = text.find("\"PLAYER_MONEY\":");
       ASSERT_NE(key, std::string::npos);
       // The search starts at the key, so the same digits elsewhere in the file are not hit.
       const auto at = text.find("103000", key);
       ASSERT_NE(at, std::string::npos);
       // '1' is 0x31, and with bit 0x04 flipped it is 0x35, '5'. The text remains valid JSON, so
       // only the checksum gives the change away.
       text[at] ^= 0x04;  // 103000 -> 503000, still a number
       write_text(f, text);
     }},
    {"cut in half", [](const fs::path& f) { write_text(f, file_text(f).substr(0, file_text(f).size() / 2)); }},
    {"missing", [](const fs::path& f) { fs::remove(f); }},
    {"a bracket flood", [](const fs::path& f) { write_text(f, std::string(1u << 20, '[')); }},
};

TEST_F(StoreRecoveryTest, LostSettingsFileOfASavedCareerComesBackFromTheSaveFile) {
  for (const SettingsLoss& c : kSettingsLosses) {
    SCOPED_TRACE(c.name);
    // Each case writes both files anew, so nothing depends on the damage done by the case before.
    boot();
    save_a_career();
    c.lose(settings_file());

    boot();
    EXPECT_TRUE(engine::log_contains("restored the persistent set"));
    EXPECT_EQ(key_int("PLAYER_MONEY"), 103000);
    EXPECT_EQ(key_string("NOMER"), "N3000");
    EXPECT_EQ(key_int("PLAYER_LEVEL"), 7);
    EXPECT_EQ(key_float("POS_X"), 512.25f);
    EXPECT_EQ(key_int("FIRST_LAUNCH"), 1);
    // The keys the save file never holds get their first-launch values.
    EXPECT_GT(key_int("SCR_WIDTH"), 0);
    EXPECT_EQ(key_string("TRACK_PLAYLIST"), "");
    EXPECT_TRUE(visible("MAIN_MENU_UI")) << "no welcome panel for a career that was found again";

    // On disk at once, so a second start reads it without the save file.
    engine::clear_log();
    boot();
    EXPECT_EQ(engine::stored_settings().file_state(), engine::StoredSettings::FileState::Whole);
    // The log was emptied before this boot, so a restore message could only come from the second
    // start.
    EXPECT_FALSE(engine::log_contains("restored"));
    EXPECT_EQ(key_int("PLAYER_MONEY"), 103000);
    EXPECT_EQ(open_save_store().get_int("PLAYER_MONEY"), 103000);
  }
}

// The saved settings file as a file from before the checksum: the same
// content without it, then changed by the case.
std::string without_checksum(const std::string& text, void (*change)(nlohmann::json&)) {
  nlohmann::json doc = nlohmann::json::parse(text);
  doc.erase("checksum");
  // Without a change function the content stays complete and only the checksum is gone.
  if (change) change(doc);
  return doc.dump();
}

// A settings file without a checksum, and whether the career must then come from the save file
// instead.
struct UncheckedFile {
  const char* name;
  void (*change)(nlohmann::json& doc);  // null: the whole older file
  bool restored;
};

// The file with one key holds 5 as the money, so reading it would show at once against the
// expected 103000. In the third case the key is present but in the string section, which must
// count as missing from the numbers.
const UncheckedFile kUncheckedFiles[] = {
    {"empty", [](nlohmann::json& d) { d = nlohmann::json::object(); }, true},
    {"one key", [](nlohmann::json& d) { d = {{"int", {{"PLAYER_MONEY", 5}}}}; }, true},
    {"the money as text",
     [](nlohmann::json& d) {
       d["int"].erase("PLAYER_MONEY");
       d["string"]["PLAYER_MONEY"] = "103000";
     },
     true},
    {"a whole older file", nullptr, false},
};

TEST_F(StoreRecoveryTest, SettingsFileWithoutAChecksumIsReadOnlyWhenItHoldsAWholeSave) {
  for (const UncheckedFile& c : kUncheckedFiles) {
    SCOPED_TRACE(c.name);
    boot();
    save_a_career();
    write_text(settings_file(), without_checksum(file_text(settings_file()), c.change));

    engine::clear_log();
    boot();
    EXPECT_EQ(engine::log_contains("restored the persistent set"), c.restored);
    EXPECT_EQ(engine::log_contains("is damaged (no checksum"), c.restored);
    EXPECT_EQ(key_int("PLAYER_MONEY"), 103000);
    EXPECT_EQ(key_string("NOMER"), "N3000");
    EXPECT_EQ(key_int("PLAYER_LEVEL"), 7);
    EXPECT_EQ(key_float("POS_X"), 512.25f);
    // The checks above expect the same values from either source; this one shows which file was
    // read.
    EXPECT_EQ(key_string("TRACK_PLAYLIST"), c.restored ? "" : "kept on the device");
    EXPECT_TRUE(visible("MAIN_MENU_UI"));

    // The next save keeps the career in "SAVE.dat".
    auto* transfer = engine::find_component<MENU_MANAGER>()->game_object().get_component<TRANSFER_DATA>();
    // Saving and booting once more shows that the career, from whichever source, can be written
    // back to the save file and read again.
    ASSERT_TRUE(transfer && transfer->LOCAL_SAVE());
    boot();
    EXPECT_EQ(open_save_store().get_int("PLAYER_MONEY"), 103000);
    EXPECT_EQ(open_save_store().get_string("NOMER"), "N3000");
  }
}

// Covers both ways of saving, direct and in the background: each must refuse to put settings
// without a finished first launch over a stored career.
TEST_F(StoreRecoveryTest, NoSaveReplacesASavedCareerWithSettingsThatWereNeverLoaded) {
  boot();
  save_a_career();
  // The settings as a start that never read them would hold them.
  auto& keys = engine::stored_settings();
  keys.delete_all();
  keys.set_int("PLAYER_MONEY", 5);
  auto* transfer = engine::find_component<MENU_MANAGER>()->game_object().get_component<TRANSFER_DATA>();
  ASSERT_TRUE(transfer);
  const std::string before = file_text(data_folder() / kSaveFileName);
  EXPECT_FALSE(transfer->LOCAL_SAVE());
  // Starts as true, so the check below passes only if the callback ran and reported a refusal.
  bool written = true;
  transfer->local_save_in_background([&](bool w, const std::string&) { written = w; });
  // The callback holds a reference to a local variable and must have run before that is read or
  // goes out of scope.
  engine::finish_background_writes();
  EXPECT_FALSE(written);
  EXPECT_TRUE(engine::log_contains("holds a career; it keeps its content"));
  // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary file.
  EXPECT_TRUE(file_text(data_folder() / kSaveFileName) == before) << "SAVE.dat was written";
}

// Names one of the two files and turns its saved content into what a newer version would leave
// there.
struct NewerFile {
  const char* name;
  const char* file;
  // From the file this version saved, as a newer version would write it.
  std::string (*newer)(const std::string& saved);
};

// The settings case adds a section and also drops the checksum, yet must be reported as newer, not
// as damaged. The save case swaps the first eight bytes for another eight-byte mark and keeps the
// rest.
const NewerFile kNewerFiles[] = {
    {"settings with a field this version does not know", engine::StoredSettings::file_name,
     [](const std::string& saved) {
       return without_checksum(saved, [](nlohmann::json& d) { d["trailers"] = {{"T1", 1}}; });
     }},
    {"a save of the next format", kSaveFileName,
     [](const std::string& saved) { return "KOVRSAV2" + saved.substr(8); }},
};

TEST_F(StoreRecoveryTest, FileOfANewerVersionIsKeptByteForByteAndNeverSavedOver) {
  for (const NewerFile& c : kNewerFiles) {
    SCOPED_TRACE(c.name);
    // The file left by the previous case may not be saved over, so both must go before a new
    // career can be stored.
    fs::remove(settings_file());
    fs::remove(data_folder() / kSaveFileName);
    boot();
    save_a_career();
    const fs::path path = data_folder() / c.file;
    const std::string newer = c.newer(file_text(path));
    write_text(path, newer);

    engine::clear_log();
    boot();
    EXPECT_TRUE(engine::log_contains("made by a newer version"));
    EXPECT_FALSE(engine::log_contains("is damaged"));
    EXPECT_FALSE(engine::log_contains("restored the persistent set"));
    // A run that saves both ways, then quits.
    auto* transfer = engine::find_component<MENU_MANAGER>()->game_object().get_component<TRANSFER_DATA>();
    ASSERT_TRUE(transfer);
    // A changed value makes any write visible in the bytes compared after quitting.
    engine::stored_settings().set_int("PLAYER_MONEY", 1);
    engine::stored_settings().save();
    transfer->LOCAL_SAVE();
    transfer->local_save_in_background({});
    engine::finish_background_writes();
    session().quit();

    EXPECT_TRUE(file_text(path) == newer) << c.file << " was written over";
    // An empty folder would let the loop below pass without looking at anything.
    EXPECT_TRUE(fs::directory_iterator(data_folder()) != fs::directory_iterator());
    for (const auto& e : fs::directory_iterator(data_folder()))
      EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
    int said = 0;
    for (std::string_view line : engine::log_lines())
      if (line.find("the game runs on without saving") != std::string_view::npos) ++said;
    // Several saves were tried in this run, but the player's log gets the notice once.
    EXPECT_EQ(said, 1);
  }
}

// The counterpart to the restore tests: a save file with money but no FIRST_LAUNCH is not a
// career, so the defaults are written and the welcome panel shows.
TEST_F(StoreRecoveryTest, WithoutASavedCareerALostSettingsFileStartsTheFirstLaunch) {
  // A save file that never held a finished first launch has nothing to bring back.
  fs::remove(settings_file());
  {
    engine::SaveStore& store = open_save_store();
    store.clear();
    store.set_int("PLAYER_MONEY", 5);
    ASSERT_TRUE(store.save());
  }
  boot();
  EXPECT_FALSE(engine::log_contains("restored the persistent set"));
  EXPECT_EQ(key_int("FIRST_LAUNCH"), 1);
  EXPECT_EQ(key_string("NOMER"), "MORVEK");
  EXPECT_TRUE(visible("WELCOME_"));
}

}  // namespace
}  // namespace kovr
