// Saves written off the frame: order, outcomes on a later frame, failures that stay failures, stores gone before their outcome.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_config.h"
#include "core/transfer_data.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/stored_settings.h"
#include "support/game_fixture.h"

namespace fs = std::filesystem;

namespace kovr {
namespace {

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class BackgroundWritesTest : public GameFixture {
 protected:
  // A folder the writer cannot make: its parent is a plain file.
  fs::path blocked_folder() {
    const fs::path file = data_folder() / "not-a-folder";
    std::ofstream(file) << "x";
    return file / "inside";
  }
};

TEST_F(BackgroundWritesTest, WritesLandInQueueOrderAndReportWithALaterFrame) {
  const fs::path a = data_folder() / "a.txt";
  const fs::path b = data_folder() / "b.txt";
  const fs::path bad = blocked_folder() / "c.txt";
  std::vector<std::string> outcomes;
  for (int i = 0; i < 30; ++i) {
    const fs::path& target = i == 7 ? bad : (i % 2 ? b : a);
    engine::write_file_in_background(target, "write " + std::to_string(i),
                                     [&outcomes, i](const std::string& error) {
                                       outcomes.push_back(std::to_string(i) + (error.empty() ? "" : " failed"));
                                     });
  }
  // Reported on a fixed later frame, however quick the disk.
  EXPECT_EQ(engine::background_writes_pending(), 30);
  frames(engine::background_write_frames - 1);
  EXPECT_TRUE(outcomes.empty());
  frames(1);
  EXPECT_EQ(engine::background_writes_pending(), 0);

  ASSERT_EQ(outcomes.size(), 30u);
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(outcomes[static_cast<std::size_t>(i)], std::to_string(i) + (i == 7 ? " failed" : ""));
  EXPECT_EQ(read_text(a), "write 28");
  EXPECT_EQ(read_text(b), "write 29");
  EXPECT_FALSE(fs::exists(bad));
}

TEST_F(BackgroundWritesTest, AFailedSettingsSaveIsNoSaveAndLeavesTheWritesUnsaved) {
  engine::StoredSettings& keys = engine::stored_settings();
  keys.open(blocked_folder());
  keys.clear_journal();
  keys.set_int("PLAYER_MONEY", 500);
  std::optional<bool> reported;
  keys.save_in_background([&](bool saved) { reported = saved; });
  // Counted as the save it is meant to be until the disk says otherwise.
  EXPECT_EQ(keys.save_count(), 1);
  EXPECT_FALSE(keys.has_unsaved_writes());

  engine::clear_log();
  engine::finish_background_writes();
  ASSERT_TRUE(reported.has_value());
  EXPECT_FALSE(*reported);
  EXPECT_EQ(keys.save_count(), 0);
  EXPECT_FALSE(keys.last_save_index().has_value());
  EXPECT_TRUE(keys.has_unsaved_writes());
  EXPECT_EQ(keys.journal().back().value, "failed");
  EXPECT_TRUE(engine::log_contains("stored settings: save failed"));

  // A later good save is a save, and an old failure reported after it does not undo it.
  keys.open(data_folder());
  keys.clear_journal();
  keys.set_int("PLAYER_MONEY", 600);
  keys.save_in_background();
  engine::finish_background_writes();
  EXPECT_EQ(keys.save_count(), 1);
  EXPECT_FALSE(keys.has_unsaved_writes());
  engine::StoredSettings disk;
  disk.open(data_folder());
  EXPECT_EQ(disk.get_int("PLAYER_MONEY"), 600);
}

TEST_F(BackgroundWritesTest, SaveFileCountsAWriteWhenItLandsAndHandsBackTheSealedDocument) {
  engine::SaveStore store;
  ASSERT_TRUE(store.open("BG.dat", false, save_scramble_key()));
  store.set_int("PLAYER_MONEY", 4321);
  std::optional<std::string> document;
  store.save_in_background([&](bool written, const std::string& text) {
    EXPECT_TRUE(written);
    document = text;
  });
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(store.write_count(), 0);
  frames(engine::background_write_frames);
  ASSERT_TRUE(document.has_value());
  EXPECT_EQ(store.write_count(), 1);
  EXPECT_EQ(*document, store.export_json());

  engine::SaveStore reread;
  ASSERT_TRUE(reread.open("BG.dat", false, save_scramble_key()));
  EXPECT_EQ(reread.get_int("PLAYER_MONEY"), 4321);
}

// Each save writes what both stores held when it was asked for, not what
// they hold when the writer gets to it, whether the keys changed or only
// their values, and with two saves in flight.
TEST_F(BackgroundWritesTest, SavesInARowWriteWhatEachSaveHeld) {
  engine::StoredSettings keys;
  keys.open(data_folder() / "rows");
  engine::SaveStore store;
  ASSERT_TRUE(store.open("ROWS.dat", false, save_scramble_key()));
  struct Round {
    const char* what;
    void (*change)(engine::StoredSettings&, engine::SaveStore&);
  };
  const Round rounds[] = {
      {"first", [](engine::StoredSettings& k, engine::SaveStore& s) {
         k.set_int("PLAYER_MONEY", 1);
         k.set_string("NAME", "Пётр");
         s.set_int("PLAYER_MONEY", 1);
         s.set_string("NAME", "Пётр");
       }},
      {"values", [](engine::StoredSettings& k, engine::SaveStore& s) {
         k.set_int("PLAYER_MONEY", 2);
         s.set_int("PLAYER_MONEY", 2);
       }},
      {"a longer text", [](engine::StoredSettings& k, engine::SaveStore& s) {
         k.set_string("NAME", "a name longer than any before it");
         s.set_string("NAME", "a name longer than any before it");
       }},
      {"a key added", [](engine::StoredSettings& k, engine::SaveStore& s) {
         k.set_float("B_FUEL", 0.5f);
         s.set_float("B_FUEL", 0.5f);
         s.set_bool("A_FLAG", true);
       }},
      {"a key removed", [](engine::StoredSettings& k, engine::SaveStore& s) {
         k.delete_key("NAME");
         s.delete_key("NAME");
       }},
      {"a type changed", [](engine::StoredSettings& k, engine::SaveStore&) { k.set_string("B_FUEL", "full"); }},
  };
  auto check = [&](const char* what, const std::map<std::string, engine::StoredSettings::Value>& held,
                   const std::string& document) {
    engine::StoredSettings reread;
    reread.open(data_folder() / "rows");
    EXPECT_EQ(reread.values(), held) << what;
    engine::SaveStore file;
    ASSERT_TRUE(file.open("ROWS.dat", false, save_scramble_key()));
    EXPECT_EQ(file.export_json(), document) << what;
  };
  for (const Round& round : rounds) {
    round.change(keys, store);
    const auto held = keys.values();
    const std::string document = store.export_json();
    keys.save_in_background();
    store.save_in_background();
    // Changed before the writer ran: not part of this save.
    keys.set_int("PLAYER_MONEY", -1);
    store.set_int("PLAYER_MONEY", -1);
    engine::finish_background_writes();
    check(round.what, held, document);
  }

  // Two saves in flight, each with its own copy.
  keys.set_int("PLAYER_MONEY", 10);
  store.set_int("PLAYER_MONEY", 10);
  keys.save_in_background();
  store.save_in_background();
  keys.set_int("PLAYER_MONEY", 11);
  store.set_int("PLAYER_MONEY", 11);
  const auto held = keys.values();
  const std::string document = store.export_json();
  keys.save_in_background();
  store.save_in_background();
  engine::finish_background_writes();
  check("two in flight", held, document);
}

TEST_F(BackgroundWritesTest, AStoreGoneBeforeItsOutcomeIsLeftAloneAndTheCallerStillHears) {
  bool heard = false;
  {
    auto store = std::make_unique<engine::SaveStore>();
    ASSERT_TRUE(store->open("GONE.dat", false, save_scramble_key()));
    store->set_int("PLAYER_MONEY", 1);
    store->save_in_background([&](bool written, const std::string&) { heard = written; });
    auto keys = std::make_unique<engine::StoredSettings>();
    keys->open(data_folder() / "gone");
    keys->set_int("PLAYER_MONEY", 1);
    keys->save_in_background();
  }
  engine::finish_background_writes();
  EXPECT_TRUE(heard);
  engine::SaveStore reread;
  ASSERT_TRUE(reread.open("GONE.dat", false, save_scramble_key()));
  EXPECT_EQ(reread.get_int("PLAYER_MONEY"), 1);
}

// An outcome whose callback delivers the rest and queues a new write: the
// new one still reports on its own later frame, not with the first.
TEST_F(BackgroundWritesTest, AnOutcomeThatDeliversTheRestLeavesALaterWriteToItsOwnFrame) {
  const fs::path a = data_folder() / "a.txt";
  std::vector<int> heard;
  engine::write_file_in_background(a, "1", [&](const std::string&) {
    heard.push_back(1);
    engine::finish_background_writes();
    engine::write_file_in_background(a, "3", [&](const std::string&) { heard.push_back(3); });
  });
  engine::write_file_in_background(a, "2", [&](const std::string&) { heard.push_back(2); });
  frames(engine::background_write_frames);
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
  EXPECT_EQ(engine::background_writes_pending(), 1);
  frames(engine::background_write_frames);
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
}

// The driving scene's save through its 200th frame: the frame seals, the
// writer writes, and the icon is still up when the outcome is logged; a
// scene change lands and reports what the old scene queued.
TEST_F(BackgroundWritesTest, TheDrivingScenesSaveReportsItsOutcomeLaterAndBeforeTheSceneGoes) {
  engine::load_scene("CARRER");
  frames(2);
  hold_story_calls();
  auto housekeeping = [&] {
    while ((engine::frame_count() + 1) % 200 != 0) frames(1);
    GAME::SAVE_GAME = true;
    engine::clear_log();
    frames(1);
    EXPECT_FALSE(GAME::SAVE_GAME);
  };
  housekeeping();
  EXPECT_TRUE(visible("/UI/CANVAS/SAVE_GAME_OBJ"));
  EXPECT_FALSE(engine::log_contains("Game saved"));
  EXPECT_EQ(engine::background_writes_pending(), 2);
  ASSERT_TRUE(run_until([] { return engine::log_contains("Game saved"); }, engine::background_write_frames,
                        "the save's outcome"));
  EXPECT_TRUE(visible("/UI/CANVAS/SAVE_GAME_OBJ"));
  EXPECT_EQ(TRANSFER_DATA::SAVE_FILE_WRITES, 1);

  GAME::PLAYER_MONEY = 777;
  housekeeping();
  engine::load_scene("MENU");
  frames(1);
  EXPECT_EQ(engine::background_writes_pending(), 0);
  EXPECT_TRUE(engine::log_contains("Game saved"));
  EXPECT_EQ(TRANSFER_DATA::SAVE_FILE_WRITES, 2);
  engine::SaveStore disk;
  ASSERT_TRUE(disk.open(kSaveFileName, false, save_scramble_key()));
  EXPECT_EQ(disk.get_int("PLAYER_MONEY"), 777);
}

}  // namespace
}  // namespace kovr
