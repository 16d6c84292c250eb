// The stored key catalogue: its shape, the whole-set writes and the version migrations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/migrations.h"
#include "core/stored_keys.h"
#include "platform/app.h"
#include "platform/engine.h"
#include "platform/stored_settings.h"

namespace fs = std::filesystem;
using kovr::KeyType;

namespace {

// The expected shape of one numbered family: its keys are prefix, number and suffix, with both
// ends included. The count is written separately instead of being worked out from the ends, so a
// wrong end or a gap shows up against it.
struct FamilyRange {
  std::string prefix;
  std::string suffix;
  int first;
  int last;
  int count;
};

// A prefix alone does not identify a family: "DRIVER_" stands here four times with different
// suffixes. The delivery counters are left out, as their rows are compared with region_pairs.
const std::vector<FamilyRange> families = {
    {"UPG_ITEM", "", 1, 11, 11},
    {"SKIN", "", 0, 29, 30},
    {"ITEM_", "", 0, 22, 23},
    {"HOUSE_", "", 1, 9, 9},
    {"HOUSE_ARENDA", "", 1, 9, 9},
    {"REGION_", "", 0, 5, 6},
    {"DRIVER_", "", 1, 5, 5},
    {"DRIVER_", "_NAME", 1, 5, 5},
    {"DRIVER_", "_XP", 1, 5, 5},
    {"DRIVER_", "_MONEY", 1, 5, 5},
    {"ZADANIE_", "", 0, 30, 31},
    {"BOOK_", "", 0, 16, 17},
    {"PAZL_PART", "", 0, 24, 25},
    {"PARKING", "", 0, 63, 64},
    {"PARKING_REC", "", 0, 63, 64},
    {"PARKING_MEDAL", "", 0, 63, 64},
    {"RACING", "", 0, 63, 64},
    {"RACING_MEDAL", "", 0, 63, 64},
    {"RALLY", "", 0, 63, 64},
    {"RALLY_MEDAL", "", 0, 63, 64},
    {"TRAFFIC", "", 0, 63, 64},
    {"HILL", "", 0, 67, 68},
    {"PARKING_SEASON_", "", 1, 3, 3},
    {"RACING_SEASON_", "", 1, 3, 3},
    {"RALLY_SEASON_", "", 1, 3, 3},
    {"HILL_SEASON_", "", 1, 3, 3},
    {"TRAFFIC_SEASON_", "", 1, 3, 3},
};

// The snow map's delivery counters, "REGION_" + region + "_" + cargo category.
const std::vector<std::string> region_pairs = {
    "REGION_0_2", "REGION_0_3", "REGION_0_4", "REGION_0_7", "REGION_0_8", "REGION_1_2", "REGION_1_3", "REGION_1_4",
    "REGION_1_7", "REGION_1_8", "REGION_2_2", "REGION_2_4", "REGION_2_6", "REGION_2_7", "REGION_3_1", "REGION_3_2",
    "REGION_3_3", "REGION_3_4", "REGION_3_5", "REGION_3_6", "REGION_3_7", "REGION_3_8", "REGION_4_2", "REGION_4_4",
    "REGION_4_7", "REGION_5_1", "REGION_5_2", "REGION_5_3", "REGION_5_4", "REGION_5_5", "REGION_5_6", "REGION_5_7",
};

// The keys that both deleting all saves and starting a new career must leave alone. BLOOM is
// missing on purpose, because deleting all saves sets it to 0.
const std::vector<std::string> settings_keys = {
    "CONTROL", "GAME_JOYSTICK", "CONTROL_SPEED", "ACS_SPEED", "CC_SPEED", "MASTER_VOLUME", "RADIO_VOLUME",
    "ENGINE_VOLUME", "VIBRATE", "TIME_OF_DAY", "RAIN", "WEATHER_EFFECTS", "LEAVES", "HINTS", "HANDS",
    "RESOLUTION", "TEXTURE", "GRAPHICS_PROFILE", "VIEW_DISTANCE", "TERRAIN", "FILTER", "VINTAGE", "NOISE",
    "TRAFFIC", "ANIMAL", "CITIZENS", "PEDESTRIAN", "EVENTS", "LIGHT_QUALITY", "SHADOW", "START_POSITION", "GEAR",
    "KUZOV", "WAYPOINT_", "SCREEN", "SCR_WIDTH", "SCR_HEIGHT",
};

// The literal is split because a hex escape takes in every hex digit that follows; unsplit, the
// digits 435 would become part of the escape before them.
const std::string cyrillic_plate = "\xD0\x90" "435" "\xD0\x9D\xD0\xA0";

// Spells out the keys from the expected list, independent of the catalogue: "DRIVER_", 1 and
// "_NAME" give "DRIVER_1_NAME".
std::vector<std::string> family_keys(const FamilyRange& f) {
  std::vector<std::string> keys;
  for (int n = f.first; n <= f.last; ++n) keys.push_back(f.prefix + std::to_string(n) + f.suffix);
  return keys;
}

// Keeps duplicates, which the test for keys appearing twice relies on; a set would hide them.
std::vector<std::string> all_catalogue_keys() {
  std::vector<std::string> keys;
  for (const auto& row : kovr::key_catalogue())
    for (auto& k : kovr::keys_of(row)) keys.push_back(std::move(k));
  return keys;
}

// std::to_chars gives the shortest text that reads back as the same float, so 0.06f becomes
// "0.06", where std::to_string would give "0.060000". The expected texts in the tables depend on
// this.
std::string float_text(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// A stored value as text, read as the catalogue's type.
std::string stored_text(const std::string& key) {
  const auto& s = engine::stored_settings();
  // value() throws for a key the catalogue does not know, so a misspelled key in a table fails the
  // test instead of reading as a default.
  switch (kovr::key_type(key).value()) {
    case KeyType::Int: return std::to_string(s.get_int(key));
    case KeyType::Float: return float_text(s.get_float(key));
    case KeyType::String: return s.get_string(key);
  }
  return {};
}

// Values no whole-set write uses, so a key still holding one was not written.
const char* sentinel_text(KeyType type) {
  // These texts must stay in step with the values fill_with_sentinels() stores, or untouched()
  // would report every key of that type as written.
  switch (type) {
    case KeyType::Int: return "777";
    case KeyType::Float: return "7.5";
    case KeyType::String: return "~";
  }
  return "";
}

// Puts a recognisable value under every key of the catalogue, so that a later operation can be
// judged by which keys still hold it.
void fill_with_sentinels() {
  auto& s = engine::stored_settings();
  for (const auto& key : all_catalogue_keys()) switch (kovr::key_type(key).value()) {
      case KeyType::Int: s.set_int(key, 777); break;
      case KeyType::Float: s.set_float(key, 7.5f); break;
      case KeyType::String: s.set_string(key, "~"); break;
    }
  // The journal now starts empty, so written_keys() sees only what the tested operation writes.
  s.clear_journal();
}

// Collects the distinct keys set since the journal was last cleared. A key written twice, such as
// a season opener that is first zeroed, counts once; saves and deletions do not count.
std::set<std::string> written_keys() {
  using Kind = engine::SettingsJournalEntry::Kind;
  std::set<std::string> keys;
  for (const auto& e : engine::stored_settings().journal())
    if (e.kind == Kind::SetInt || e.kind == Kind::SetFloat || e.kind == Kind::SetString) keys.insert(e.key);
  return keys;
}

// Means something only after fill_with_sentinels(), since it compares the stored value with the
// sentinel of the key's type.
bool untouched(const std::string& key) { return stored_text(key) == sentinel_text(kovr::key_type(key).value()); }

// Gives each test an empty store in a folder of its own, without starting the game, and puts the
// previous data folder back afterwards.
class StoredKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::reset_engine();
    static int counter = 0;
    // The process id separates test programs running at the same time, and the counter separates
    // the tests within one of them.
    folder_ = fs::temp_directory_path() / ("kovr-stored-keys-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(++counter));
    fs::remove_all(folder_);
    previous_folder_ = engine::data_folder();
    engine::set_data_folder(folder_);
    engine::stored_settings().reset();
  }
  void TearDown() override {
    engine::stored_settings().reset();
    engine::set_data_folder(previous_folder_);
    std::error_code ec;
    // With an error code the call does not throw, so a folder that cannot be removed does not fail
    // the test.
    fs::remove_all(folder_, ec);
    engine::reset_engine();
  }

  fs::path folder_;
  fs::path previous_folder_;
};

}  // namespace

// The counts by type add up to the total, 883 + 31 + 9 = 923. A key added to the saved set or
// taken out of it has to be followed by these numbers.
TEST(StoredKeysCatalogue, PersistentSetIs923KeysByType) {
  const auto& keys = kovr::persistent_keys();
  std::map<KeyType, int> by_type;
  for (const auto& k : keys) ++by_type[k.type];
  EXPECT_EQ(keys.size(), 923u);
  EXPECT_EQ(by_type[KeyType::Int], 883);
  EXPECT_EQ(by_type[KeyType::Float], 31);
  EXPECT_EQ(by_type[KeyType::String], 9);

  std::set<std::string> names;
  for (const auto& k : keys) names.insert(k.key);
  // These seven are in the catalogue but not in the saved set, which makes up the difference
  // between 923 and 930.
  for (const char* outside : {"SCR_WIDTH", "SCR_HEIGHT", "PICK_X", "PICK_Y", "DATE", "ALL_BOOK", "TRACK_PLAYLIST"})
    EXPECT_FALSE(names.count(outside)) << outside;
  for (const char* inside : {"FIRST_LAUNCH", "LANGUAGE", "ZADANIE_STADION", "POS_X", "ROT", "BOOK_16", "HILL67"})
    EXPECT_TRUE(names.count(inside)) << inside;
}

TEST(StoredKeysCatalogue, NoKeyAppearsTwice) {
  const auto keys = all_catalogue_keys();
  std::map<std::string, int> seen;
  for (const auto& k : keys) ++seen[k];
  // Counting by name finds a clash between two rows as well, such as a single key that equals a
  // member of a numbered family.
  for (const auto& [key, n] : seen) EXPECT_EQ(n, 1) << key;
  EXPECT_EQ(keys.size(), 930u);  // the 923 saved and 7 outside the save file
}

// Compares in both directions: each expected family must be in the catalogue with the same ends,
// and each family row of the catalogue must be expected.
TEST(StoredKeysCatalogue, FamilyRangesAreExact) {
  std::vector<const kovr::KeyRow*> unmatched;
  std::vector<std::string> pair_keys;
  for (const auto& row : kovr::key_catalogue()) {
    if (!row.family()) continue;
    // The delivery counters are stored as runs of "REGION_" + r + "_" rows.
    const std::string prefix(row.key);
    // "REGION_" has 7 characters, and a digit with its underscore makes 9, as in "REGION_3_". The
    // plain "REGION_" family is shorter and goes on to the ordinary comparison.
    if (prefix.size() == 9 && prefix.rfind("REGION_", 0) == 0) {
      for (auto& k : kovr::keys_of(row)) pair_keys.push_back(std::move(k));
      continue;
    }
    unmatched.push_back(&row);
  }
  for (const auto& f : families) {
    SCOPED_TRACE(f.prefix + "n" + f.suffix);
    auto it = std::find_if(unmatched.begin(), unmatched.end(),
                           [&](const kovr::KeyRow* r) { return r->key == f.prefix && r->suffix == f.suffix; });
    ASSERT_NE(it, unmatched.end());
    EXPECT_EQ((*it)->from, f.first);
    EXPECT_EQ((*it)->to, f.last);
    EXPECT_EQ(static_cast<int>(kovr::keys_of(**it).size()), f.count);
    // A matched row is taken out, so whatever remains after the loop is a family that nobody
    // expected, including a second row with the same prefix and suffix.
    unmatched.erase(it);
  }
  for (const auto* r : unmatched) ADD_FAILURE() << "family not in the expected list: " << r->key << "n" << r->suffix;
  // The order counts too: the rows must yield the counters by region and then by category, as the
  // list has them.
  EXPECT_EQ(pair_keys, region_pairs);
}

// A key must match from its first to its last character and with its number in plain form:
// "TRAFFIC63" is known, while "TRAFFIC64" is past the end and "TRAFFIC01" has a leading zero.
// "REGION_2_3" falls into a gap between the runs of counters.
TEST(StoredKeysCatalogue, KeyTypeMatchesWholeKeys) {
  struct Case {
    const char* key;
    std::optional<KeyType> type;
  };
  const Case cases[] = {
      {"TRAFFIC", KeyType::Int},       {"TRAFFIC0", KeyType::Int},     {"TRAFFIC63", KeyType::Int},
      {"TRAFFIC64", std::nullopt},     {"TRAFFIC01", std::nullopt},    {"TRAFFIC_SEASON_2", KeyType::Int},
      {"REGION", KeyType::String},     {"REGION_0", KeyType::Int},     {"REGION_5", KeyType::Int},
      {"REGION_6", std::nullopt},      {"REGION_3_5", KeyType::Int},   {"REGION_2_3", std::nullopt},
      {"DRIVER_1", KeyType::Int},      {"DRIVER_1_NAME", KeyType::String}, {"DRIVER_5_XP", KeyType::Int},
      {"DRIVER_6_NAME", std::nullopt}, {"PLAYER_XP", KeyType::Float},  {"PLAYER_XP_ECO", KeyType::Int},
      {"ENGINE_LEVEL", KeyType::Int},  {"ENGINE_LEVEL_", KeyType::Float}, {"HILL67", KeyType::Int},
      {"HILL68", std::nullopt},        {"UPG_ITEM0", std::nullopt},    {"PICK_X", KeyType::Float},
      {"NOMER", KeyType::String},      {"POLIROVKA", std::nullopt},    {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(kovr::key_type(c.key), c.type) << '"' << c.key << '"';
  // "TRAFFIC" is a setting and "TRAFFIC5" a member of a family. Both are of type Int, so only the
  // rows can show that they are kept apart.
  EXPECT_NE(kovr::find_key("TRAFFIC"), kovr::find_key("TRAFFIC5"));
  EXPECT_NE(kovr::find_key("REGION"), kovr::find_key("REGION_5"));
}

TEST_F(StoredKeys, FirstLaunchWritesEveryDefaultThenMarksAndSaves) {
  auto& s = engine::stored_settings();
  EXPECT_TRUE(kovr::first_launch_due());
  ASSERT_TRUE(kovr::write_first_launch_defaults({.screen_width = 2400, .screen_height = 1080}));

  EXPECT_EQ(written_keys().size(), 918u);
  const auto& journal = s.journal();
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal.back().kind, engine::SettingsJournalEntry::Kind::Save);
  // The marker is the last key written before the save, so a run that ends earlier has not yet
  // marked the first launch as done.
  EXPECT_EQ(journal[journal.size() - 2].key, "FIRST_LAUNCH");
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](const auto& e) { return e.key == "FIRST_LAUNCH"; }), 1);
  EXPECT_EQ(s.save_count(), 1);
  // The season openers follow the family's zeros.
  for (const char* family : {"PARKING", "RACING", "RALLY", "TRAFFIC"})
    EXPECT_GT(*s.last_write_index(family + std::string("21")), *s.last_write_index(family + std::string("63")));
  // Writing the opener before the zeros would leave it at 0 and the season without its first open
  // entry.
  EXPECT_GT(*s.last_write_index("HILL44"), *s.last_write_index("HILL67"));

  s.reset();
  // The store is emptied and read again from the folder, so the checks below are about what
  // reached the disk, not about values still in memory.
  s.open(folder_);
  EXPECT_EQ(s.keys().size(), 918u);
  EXPECT_FALSE(kovr::first_launch_due());
  EXPECT_EQ(s.get_int("FIRST_LAUNCH"), 1);
  EXPECT_EQ(s.get_int("PARKING_MEDAL63"), 4);
  EXPECT_EQ(s.get_int("HILL44"), 1);
  EXPECT_EQ(s.get_int("HILL45"), 0);
  EXPECT_EQ(s.get_string("NOMER"), "MORVEK");
  EXPECT_EQ(s.get_int("CURRENT_TIME"), 8);
  EXPECT_EQ(s.get_int("SCR_WIDTH"), 2400);
  EXPECT_EQ(s.get_int("SCR_HEIGHT"), 1080);
}

// Runs the four whole-set writes over a store full of sentinels and compares each with its own
// column of one table, so that a key written by the wrong operation shows as clearly as one that
// was forgotten.
TEST_F(StoredKeys, EachWholeSetWriteTouchesOnlyItsColumn) {
  struct Operation {
    const char* name;
    std::function<bool()> run;
    std::size_t keys_written;
  };
  // The order here fixes the meaning of the four columns in the rows below. The last number is how
  // many distinct keys the operation writes.
  const Operation operations[] = {
      {"first launch",
       [] { return kovr::write_first_launch_defaults({.screen_width = 2400, .screen_height = 1080}); }, 918},
      {"delete all saves", kovr::apply_delete_all_saves, 875},
      {"new career", kovr::apply_new_career, 280},
      {"reset settings", kovr::apply_reset_settings, 39},
  };
  // Expected value after each operation, in the order above; "-" = left as it was.
  struct Row {
    std::string key;
    // Texts as stored_text() gives them. An empty text is a real expectation, an empty string
    // written over the sentinel, and differs from "-".
    std::string after[4];
  };
  const Row rows[] = {
      {"FIRST_LAUNCH", {"1", "-", "-", "-"}},
      {"FIRST_LAUNCH_8", {"1", "-", "-", "-"}},
      {"RATE_AFTER_GAME", {"0", "-", "-", "-"}},
      {"LANGUAGE", {"-", "-", "-", "-"}},
      {"GDPR_RESULT", {"-", "-", "-", "-"}},
      {"CARRER_MODE", {"0", "0", "-", "-"}},
      {"CONTROL", {"0", "-", "-", "0"}},
      {"RADIO_VOLUME", {"0.06", "-", "-", "0.06"}},
      {"GRAPHICS_PROFILE", {"1", "-", "-", "2"}},
      {"SHADOW", {"1", "-", "-", "0"}},
      {"TRAFFIC", {"1", "-", "-", "1"}},
      {"BLOOM", {"0", "0", "-", "-"}},
      {"SCREEN", {"1", "-", "-", "0"}},
      {"SCR_WIDTH", {"2400", "-", "-", "-"}},
      {"SCR_HEIGHT", {"1080", "-", "-", "-"}},
      {"PLAYER_MONEY", {"2500", "2500", "2500", "-"}},
      {"PLAYER_SLEEP", {"1", "1", "1", "-"}},
      {"RESPECT", {"5", "5", "5", "-"}},
      {"CURRENT_TIME", {"8", "-", "7", "8"}},
      {"POS_X", {"-", "-", "-", "-"}},
      {"GEAR_LEVEL_", {"0.6", "0.6", "0.6", "-"}},
      {"UPG_ITEM11", {"0", "0", "0", "-"}},
      {"FRONT_WHEELS", {"0", "0", "0", "0"}},
      {"G_COLOR", {"0.68", "0.68", "0.68", "-"}},
      {"NOMER", {"MORVEK", cyrillic_plate, "MORVEK", "-"}},
      {"REGION", {"18", "18", "18", "-"}},
      {"CURRENT_SKIN", {"-1", "-1", "-1", "-"}},
      {"REGION_5_7", {"0", "0", "0", "-"}},
      {"PICK_Y", {"-", "-", "-", "-"}},
      {"CARRER", {"0", "0", "1", "-"}},
      {"DRIVER_5_NAME", {"", "", "", "-"}},
      {"DATE", {"-", "-", "-", "-"}},
      {"ZADANIE_30", {"0", "0", "0", "-"}},
      {"ZADANIE_STADION", {"-", "-", "-", "-"}},
      {"ALL_BOOK", {"-", "0", "0", "-"}},
      {"PARKING21", {"1", "1", "-", "-"}},
      {"PARKING22", {"0", "0", "-", "-"}},
      {"PARKING_MEDAL63", {"4", "4", "-", "-"}},
      {"HILL44", {"1", "1", "-", "-"}},
      {"HILL45", {"0", "0", "-", "-"}},
      {"TRAFFIC0", {"1", "1", "-", "-"}},
      {"TRAFFIC_SEASON_3", {"0", "0", "-", "-"}},
      {"RACIA_INCOMING", {"1", "-", "1", "1"}},
      {"TRACK_PLAYLIST", {"-", "-", "-", "-"}},
  };
  for (int op = 0; op < 4; ++op) {
    SCOPED_TRACE(operations[op].name);
    // Every operation starts from a reset store, so neither values nor the save count carry over
    // from the one before.
    engine::stored_settings().reset();
    fill_with_sentinels();
    ASSERT_TRUE(operations[op].run());
    // The table holds only a sample of the keys; the total catches a write to a key that has no
    // row.
    EXPECT_EQ(written_keys().size(), operations[op].keys_written);
    EXPECT_EQ(engine::stored_settings().save_count(), 1);
    // The save comes after the last write, so no value is left in memory only.
    EXPECT_EQ(engine::stored_settings().journal().back().kind, engine::SettingsJournalEntry::Kind::Save);
    for (const auto& row : rows) {
      const std::string& want = row.after[op];
      if (want == "-") {
        EXPECT_TRUE(untouched(row.key)) << row.key << " became " << stored_text(row.key);
      } else {
        EXPECT_EQ(stored_text(row.key), want) << row.key;
      }
    }
  }
}

// Goes through every setting instead of a sample, along with the language, the time of day and the
// position, which this operation also leaves in place.
TEST_F(StoredKeys, DeleteAllSavesKeepsSettingsButBloom) {
  fill_with_sentinels();
  ASSERT_TRUE(kovr::apply_delete_all_saves());
  for (const auto& key : settings_keys) EXPECT_TRUE(untouched(key)) << key;
  for (const char* key : {"LANGUAGE", "CURRENT_TIME", "POS_X", "POS_Y", "POS_Z", "ROT", "RACIA_INCOMING"})
    EXPECT_TRUE(untouched(key)) << key;
  EXPECT_EQ(engine::stored_settings().get_int("BLOOM"), 0);
  EXPECT_EQ(engine::stored_settings().get_string("NOMER"), cyrillic_plate);
}

TEST_F(StoredKeys, NewCareerClearsTheStoryAndKeepsSettingsAndModes) {
  fill_with_sentinels();
  ASSERT_TRUE(kovr::apply_new_career());
  auto& s = engine::stored_settings();
  for (int k = 0; k <= 30; ++k) EXPECT_EQ(s.get_int("ZADANIE_" + std::to_string(k)), 0) << k;
  EXPECT_EQ(s.get_int("COMPLETE_STORY"), 0);
  EXPECT_EQ(s.get_int("CURRENT_TIME"), 7);
  for (const auto& key : settings_keys) EXPECT_TRUE(untouched(key)) << key;
  // Picks out the challenge families by the start of the prefix, so "PARKING" also covers the
  // records, medals and seasons. None of their keys may change when a new career starts.
  for (const auto& f : families) {
    const bool mode = f.prefix.rfind("PARKING", 0) == 0 || f.prefix.rfind("RACING", 0) == 0 ||
                      f.prefix.rfind("RALLY", 0) == 0 || f.prefix.rfind("TRAFFIC", 0) == 0 ||
                      f.prefix.rfind("HILL", 0) == 0;
    if (!mode) continue;
    for (const auto& key : family_keys(f)) EXPECT_TRUE(untouched(key)) << key;
  }
}

TEST_F(StoredKeys, FreshInstallRunsEveryMigrationThenTheDefaultsOnce) {
  using Ran = std::vector<std::string_view>;
  // The returned names are in the order the migrations ran, which is 9, 7, 8 and not by number.
  EXPECT_EQ(kovr::run_version_migrations(), (Ran{"FIRST_LAUNCH_9", "FIRST_LAUNCH_7", "FIRST_LAUNCH_8"}));
  // Running the migrations does not save; on a fresh install the first save is the one that ends
  // the defaults.
  EXPECT_EQ(engine::stored_settings().save_count(), 0);
  ASSERT_TRUE(kovr::first_launch_due());
  ASSERT_TRUE(kovr::write_first_launch_defaults({.screen_width = 1366, .screen_height = 768}));

  engine::stored_settings().clear_journal();
  // The defaults must leave the markers set. Otherwise the migrations would run again at the next
  // start and put their zeros over the player's progress.
  EXPECT_EQ(kovr::run_version_migrations(), Ran{});
  EXPECT_FALSE(kovr::first_launch_due());
  EXPECT_TRUE(engine::stored_settings().journal().empty());
}

// Stands for an existing install that lacks one migration: only that one may run, and it may write
// only its own keys and its marker.
TEST_F(StoredKeys, MissingMarkerRunsOnlyItsMigration) {
  std::vector<std::string> snow_map = {"CURRENT_MAP", "TUTORIAL_2"};
  for (int r = 0; r <= 5; ++r) snow_map.push_back("REGION_" + std::to_string(r));
  // With the two single keys, 6 regions, 32 counters and 25 puzzle parts, this migration writes 65
  // keys besides its marker.
  snow_map.insert(snow_map.end(), region_pairs.begin(), region_pairs.end());
  for (int n = 0; n <= 24; ++n) snow_map.push_back("PAZL_PART" + std::to_string(n));
  std::vector<std::string> hills;
  for (int n = 0; n <= 67; ++n) hills.push_back("HILL" + std::to_string(n));

  struct Case {
    std::string marker;
    std::vector<std::string> writes;    // besides the marker, each 0 unless listed in ones
    std::set<std::string> ones;
  };
  const Case cases[] = {
      {"FIRST_LAUNCH_9", snow_map, {}},
      {"FIRST_LAUNCH_7", {"WEATHER_EFFECTS"}, {"WEATHER_EFFECTS"}},
      {"FIRST_LAUNCH_8", hills, {"HILL0", "HILL22", "HILL44"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker);
    auto& s = engine::stored_settings();
    s.reset();
    fill_with_sentinels();
    // The sentinels also filled the markers, so they are set to 1 here, as a finished start leaves
    // them, before the one under test is deleted.
    for (const char* marker : {"FIRST_LAUNCH", "FIRST_LAUNCH_9", "FIRST_LAUNCH_7", "FIRST_LAUNCH_8"})
      s.set_int(marker, 1);
    s.delete_key(c.marker);
    // Without this, the markers set just above would count as writes of the migration.
    s.clear_journal();

    EXPECT_EQ(kovr::run_version_migrations(), std::vector<std::string_view>{c.marker});
    std::set<std::string> expected(c.writes.begin(), c.writes.end());
    expected.insert(c.marker);
    EXPECT_EQ(written_keys(), expected);
    // The marker comes last, so a migration that stops halfway is not marked as done and is due
    // again.
    EXPECT_EQ(s.journal().back().key, c.marker);
    EXPECT_EQ(s.get_int(c.marker), 1);
    // For the hills, 0, 22 and 44 must end as 1 and the other 65 as 0; the sentinel 777 would fail
    // either way.
    for (const auto& key : c.writes) EXPECT_EQ(s.get_int(key), c.ones.count(key) ? 1 : 0) << key;
    EXPECT_EQ(s.get_int("FIRST_LAUNCH"), 1);
    EXPECT_EQ(s.save_count(), 0);
  }
}
