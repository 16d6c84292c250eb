// The game over damaged stores: the save file brings back a lost settings file, bad cloud metadata is ignored, a
// failed upload says so.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/game_config.h"
#include "core/gpgs_manager.h"
#include "core/menu_manager.h"
#include "core/transfer_data.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/platform_settings.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

namespace fs = std::filesystem;
namespace gs = engine::game_services;

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

void knob(const std::string& name, const engine::FieldValue& value) {
  std::string error;
  ASSERT_TRUE(engine::set_platform_setting(name, value, error)) << error;
}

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
    keys.set_string("TRACK_PLAYLIST", "kept on the device");
    ASSERT_TRUE(keys.save());
    auto* transfer = engine::find_component<MENU_MANAGER>()->game_object().get_component<TRANSFER_DATA>();
    ASSERT_TRUE(transfer && transfer->LOCAL_SAVE());
  }

  void sign_in() {
    knob("signed_in", true);
    click("/CLOUD_UI/SIGN_IN_BTN");
    frames(2);
    ASSERT_TRUE(GPGSManager::IsAuthenticated());
  }

  void upload() {
    click("/CLOUD_UI/GPG_BUTTON");
    click("/CLOUD_UI/GPG_UI/SAVE_GAME_BTN");
    seconds(1);
  }
};

struct SettingsLoss {
  const char* name;
  void (*lose)(const fs::path& settings_file);
};

const SettingsLoss kSettingsLosses[] = {
    {"a bit flipped in the money",
     [](const fs::path& f) {
       std::string text = file_text(f);
       const auto at = text.find("\"PLAYER_MONEY\": 103000");
       ASSERT_NE(at, std::string::npos);
       text[at + 17] ^= 0x04;  // 103000 -> 503000, still a number
       write_text(f, text);
     }},
    {"cut in half", [](const fs::path& f) { write_text(f, file_text(f).substr(0, file_text(f).size() / 2)); }},
    {"missing", [](const fs::path& f) { fs::remove(f); }},
    {"a bracket flood", [](const fs::path& f) { write_text(f, std::string(1u << 20, '[')); }},
};

TEST_F(StoreRecoveryTest, LostSettingsFileOfASavedCareerComesBackFromTheSaveFile) {
  for (const SettingsLoss& c : kSettingsLosses) {
    SCOPED_TRACE(c.name);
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
    EXPECT_FALSE(engine::log_contains("restored"));
    EXPECT_EQ(key_int("PLAYER_MONEY"), 103000);
    EXPECT_EQ(open_save_store().get_int("PLAYER_MONEY"), 103000);
  }
}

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

struct MetadataCase {
  const char* name;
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

TEST_F(StoreRecoveryTest, CloudMetadataOfTheWrongTypeOrRangeCountsAsMissing) {
  for (const MetadataCase& c : kBadMetadata) {
    SCOPED_TRACE(c.name);
    boot();
    sign_in();
    upload();
    ASSERT_TRUE(visible("/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI"));
    const fs::path meta = gs::cloud_folder() / "Save.json";
    write_text(meta, c.json);
    engine::clear_log();

    // A new start opens the saved game again: the panel, the offer and a save all read the metadata.
    boot();
    sign_in();
    click("/CLOUD_UI/GPG_BUTTON");
    frames(3);
    auto* load = at<engine::Button>("/CLOUD_UI/GPG_UI/LOAD_GAME_BTN");
    ASSERT_TRUE(load);
    EXPECT_TRUE(load->interactable);
    EXPECT_TRUE(engine::log_contains("counts as missing") || engine::log_contains("unreadable metadata"));
    click("/CLOUD_UI/GPG_UI/SAVE_GAME_BTN");
    seconds(1);
    EXPECT_TRUE(visible("/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI"));
    ASSERT_TRUE(GPGSManager::currentMetadata);
    EXPECT_GE(GPGSManager::currentMetadata->total_played_seconds, 0);
    EXPECT_LT(GPGSManager::currentMetadata->total_played_seconds, 1e6);

    // A conflicting copy compares against the metadata it read.
    gs::plant_conflict("Save", {'x'}, 5);
    write_text(meta, c.json);
    GPGSManager::currentMetadata.reset();
    click("/CLOUD_UI/GPG_BUTTON");
    click("/CLOUD_UI/GPG_UI/SAVE_GAME_BTN");
    seconds(1);
    EXPECT_TRUE(visible("/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI"));
  }
}

TEST_F(StoreRecoveryTest, UploadThatCannotMakeTheCloudFolderShowsTheFailurePanel) {
  write_text(data_folder() / "blocker", "a file where the cloud folder should be");
  knob("cloud_dir", (data_folder() / "blocker" / "cloud").string());
  sign_in();
  upload();
  EXPECT_TRUE(visible("/CLOUD_UI/GPG_FALIED_UI"));
  EXPECT_FALSE(visible("/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI"));
  EXPECT_FALSE(visible("/CLOUD_UI/GPG_SAVE_GAME_PROGRESS_UI"));
  EXPECT_TRUE(fs::exists(data_folder() / kSaveFileName)) << "the local save is done all the same";

  click("/CLOUD_UI/GPG_FALIED_UI/OK_BTN");
  knob("cloud_dir", (data_folder() / "cloud").string());
  upload();
  EXPECT_TRUE(visible("/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI"));
  EXPECT_FALSE(visible("/CLOUD_UI/GPG_FALIED_UI"));
}

}  // namespace
}  // namespace kovr
