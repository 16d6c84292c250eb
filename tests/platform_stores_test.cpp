// The stored settings and the save file on a real disk: round trips, atomic writes, damaged files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/platform_settings.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/stored_settings.h"

namespace fs = std::filesystem;

namespace {

// Exactly 32 characters, the only length SaveStore::open() accepts here;
// ScrambleKeyOfWrongLengthIsRefused cuts it to 31 and stretches it to 33 to hit both sides of that
// rule.
const std::string test_key = "0123456789abcdef0123456789ABCDEF";
// Mixes two-byte and three-byte UTF-8 characters with ASCII, so a store that escapes, cuts or
// re-encodes text gives itself away. The save file test also searches the raw bytes for it.
const std::string cyrillic = "Грузовик КАМАЗ-5490 «Ё» №7";

// Values that a careless text form loses: fractions with no exact binary form, the sign of zero,
// both ends of the range, and the smallest normal and denormal numbers. All are finite, so both
// stores must take them and give them back bit for bit.
const std::vector<float> awkward_floats = {
    0.1f,
    -0.0f,
    1.0f / 3.0f,
    -123456.789f,
    std::numeric_limits<float>::max(),
    std::numeric_limits<float>::lowest(),
    std::numeric_limits<float>::min(),
    std::numeric_limits<float>::denorm_min(),
};

// Refused at the write: JSON has no form for them, and a truck placed at
// infinity is no saved position.
const std::vector<float> non_finite_floats = {
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::quiet_NaN(),
};

// Compares floats by representation, because -0.0f == 0.0f holds and a lost sign would pass an
// ordinary EXPECT_EQ.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Appended, not "F" + ...: GCC 12 at -O3 sees an overlap there that is not.
std::string float_key(std::size_t i) {
  // Index 3 gives "F3". Writers and readers both build their keys here, so each value is looked up
  // under the name it was stored with.
  std::string key = "F";
  key += std::to_string(i);
  return key;
}

// Reads without translating or skipping anything, so results can be compared byte for byte. A file
// that cannot be opened gives an empty string rather than an error.
std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, which flushes the bytes before the test
// opens the file through a store.
void write_bytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A fresh data folder per test, removed afterwards.
class StoreFolder : public ::testing::Test {
 protected:
  // The settings object, the data folder and the log are shared by the whole process, so each test
  // starts by pointing them at its own empty folder and clearing what an earlier test left. Exact
  // save counts and log checks below depend on this.
  void SetUp() override {
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running at the same time apart, and the counter keeps
    // tests within one process apart. The test name is there for whoever finds the folder.
    folder_ = fs::temp_directory_path() / ("kovr-stores-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(++counter) + "-" + info->name());
    // Process ids are reused, so a folder left by an interrupted earlier run could have the same
    // name.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Must be read before set_data_folder() replaces it, or TearDown would put the temporary
    // folder back.
    previous_folder_ = engine::data_folder();
    engine::set_data_folder(folder_);
    engine::stored_settings().reset();
    engine::clear_log();
  }
  void TearDown() override {
    engine::stored_settings().reset();
    engine::set_data_folder(previous_folder_);
    std::error_code ec;
    // The error_code form does not throw, so a folder that cannot be removed does not fail a test
    // that has already passed.
    fs::remove_all(folder_, ec);
  }

  // Directory order is unspecified, so the names are sorted to compare with a literal list. Any
  // leftover entry, such as a temp file, makes such a comparison fail.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // rfind with position 0 can match only at the start, which makes it a prefix test: for
  // "SAVE.dat" it takes names that begin with "SAVE.dat.damaged-". The order of the result is
  // unspecified.
  std::vector<fs::path> damaged_copies(const std::string& name) const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder_))
      if (e.path().filename().string().rfind(name + ".damaged-", 0) == 0) out.push_back(e.path());
    return out;
  }

  fs::path folder_;
  // Held only so that TearDown can restore the process-wide data folder.
  fs::path previous_folder_;
};

using StoredSettingsTest = StoreFolder;
using SaveStoreTest = StoreFolder;

// ---------------------------------------------------------------- settings

TEST_F(StoredSettingsTest, TypedValuesSurviveSaveAndOpen) {
  auto& s = engine::stored_settings();
  s.set_int("MONEY", -250000);
  // Both ends of the int range show that values reach the file without being narrowed or rounded
  // on the way.
  s.set_int("INT_MIN", std::numeric_limits<int>::min());
  s.set_int("INT_MAX", std::numeric_limits<int>::max());
  s.set_string("DRIVER", cyrillic);
  s.set_string("EMPTY", "");
  s.set_string("QUOTED", "a \"b\"\n\\c\t");
  for (std::size_t i = 0; i < awkward_floats.size(); ++i) s.set_float(float_key(i), awkward_floats[i]);
  const auto keys_before = s.keys();
  ASSERT_TRUE(s.save());

  // Empties the store in memory, so that everything checked after open() can only have come from
  // the file.
  s.reset();
  s.open(folder_);
  EXPECT_EQ(s.keys(), keys_before);
  EXPECT_EQ(s.get_int("MONEY"), -250000);
  EXPECT_EQ(s.get_int("INT_MIN"), std::numeric_limits<int>::min());
  EXPECT_EQ(s.get_int("INT_MAX"), std::numeric_limits<int>::max());
  EXPECT_EQ(s.get_string("DRIVER"), cyrillic);
  EXPECT_TRUE(s.has_key("EMPTY"));
  EXPECT_EQ(s.get_string("QUOTED"), "a \"b\"\n\\c\t");
  for (std::size_t i = 0; i < awkward_floats.size(); ++i)
    EXPECT_EQ(bits(s.get_float(float_key(i))), bits(awkward_floats[i])) << "float #" << i;
  EXPECT_FALSE(engine::log_contains("damaged"));
}

// A read never converts between types: the text "7" reads as 0 through get_int and as 0.0f through
// get_float. Callers get the type's default for a missing key and for a key of another type alike,
// and only has_key tells the two apart.
TEST_F(StoredSettingsTest, MissingKeysAndWrongTypesReadAsDefaults) {
  auto& s = engine::stored_settings();
  EXPECT_EQ(s.get_int("NOPE"), 0);
  EXPECT_EQ(bits(s.get_float("NOPE")), bits(0.0f));
  EXPECT_EQ(s.get_string("NOPE"), "");
  EXPECT_FALSE(s.has_key("NOPE"));

  s.set_string("LEVEL", "7");
  EXPECT_EQ(s.get_int("LEVEL"), 0);
  EXPECT_EQ(bits(s.get_float("LEVEL")), bits(0.0f));

  // A new type replaces the old value, and the file keeps only the new one.
  s.set_int("LEVEL", 7);
  EXPECT_EQ(s.get_string("LEVEL"), "");
  ASSERT_TRUE(s.save());
  s.reset();
  s.open(folder_);
  EXPECT_EQ(s.get_int("LEVEL"), 7);
  EXPECT_EQ(s.get_string("LEVEL"), "");
  // Setting "LEVEL" as an int after a string must leave one key, not one per type. SaveStore
  // behaves differently, as fill() shows.
  EXPECT_EQ(s.keys(), std::vector<std::string>{"LEVEL"});
}

TEST_F(StoredSettingsTest, UnsavedWritesStayOffDiskAndTheJournalShowsIt) {
  auto& s = engine::stored_settings();
  s.set_int("MONEY", 100);
  s.set_string("CITY", "Казань");
  ASSERT_TRUE(s.save());
  // Taken right after the save, as the reference that the later unsaved writes must not touch.
  const std::string on_disk = read_bytes(s.file_path());

  s.set_int("MONEY", 999);
  s.delete_key("CITY");
  s.set_float("FUEL", 0.5f);
  EXPECT_EQ(read_bytes(s.file_path()), on_disk);

  EXPECT_EQ(s.save_count(), 1);
  ASSERT_TRUE(s.last_write_index("MONEY") && s.last_save_index());
  // Journal positions grow with time, so a last write beyond the last save means the key holds a
  // change that is not on disk yet.
  EXPECT_GT(*s.last_write_index("MONEY"), *s.last_save_index());
  EXPECT_EQ(s.journal()[*s.last_write_index("MONEY")].value, "999");
  EXPECT_EQ(s.journal()[*s.last_write_index("CITY")].kind, engine::SettingsJournalEntry::Kind::Delete);
  // A key that was never written has no index at all, which is why the other lookups are
  // dereferenced only for keys known to be in the journal.
  EXPECT_FALSE(s.last_write_index("NEVER_WRITTEN"));

  s.reset();
  // Opening again goes back to the last save: the new MONEY, the deleted CITY and the new FUEL are
  // all undone.
  s.open(folder_);
  EXPECT_EQ(s.get_int("MONEY"), 100);
  EXPECT_EQ(s.get_string("CITY"), "Казань");
  EXPECT_FALSE(s.has_key("FUEL"));

  s.delete_all();
  // Clearing everything counts as the last write of each key it affects, so MONEY's index is that
  // of the newest journal entry even though MONEY was not named in the call.
  EXPECT_EQ(*s.last_write_index("MONEY"), s.journal().size() - 1);
  s.reset();
  s.open(folder_);
  // delete_all() alone leaves the file as it was; without a save the old value is back at the next
  // open.
  EXPECT_EQ(s.get_int("MONEY"), 100);
}

// Saves go through temp files, and repeated saves must leave none behind.
TEST_F(StoredSettingsTest, SaveLeavesOnlyTheSettingsFile) {
  auto& s = engine::stored_settings();
  for (int i = 0; i < 3; ++i) {
    s.set_int("RUN", i);
    ASSERT_TRUE(s.save());
  }
  EXPECT_EQ(files(), std::vector<std::string>{engine::StoredSettings::file_name});
}

TEST_F(StoredSettingsTest, FailedSaveReportsAndKeepsTheOldFile) {
  auto& s = engine::stored_settings();
  s.set_string("CARGO", "молоко");
  ASSERT_TRUE(s.save());
  const std::string old_file = read_bytes(s.file_path());

  // Limit file size so the write fails halfway through the temp file.
  s.set_string("CARGO", std::string(256 * 1024, 'x'));
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  // Passing the file size limit raises SIGXFSZ, which by default ends the process. Ignored, it
  // turns into a failed write that save() can report, so this must come before the limit is
  // lowered.
  auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  // Only the soft limit is lowered; with the hard limit left alone an ordinary user may raise it
  // back afterwards.
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked later, so that the limit and the signal handler are restored
  // before any expectation can write output of its own.
  const bool saved = s.save();
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previous_handler);

  EXPECT_FALSE(saved);
  EXPECT_TRUE(engine::log_contains("save failed"));
  // Only successful saves are counted, so the failed one leaves the count at 1. The file checks
  // after it show that the half-written temp file is gone and the old content untouched.
  EXPECT_EQ(s.save_count(), 1);
  EXPECT_EQ(read_bytes(s.file_path()), old_file);
  EXPECT_EQ(files(), std::vector<std::string>{engine::StoredSettings::file_name});

  // A folder that cannot exist: a regular file stands in its path.
  write_bytes(folder_ / "blocker", "");
  // No folder can be created beneath a regular file, so this covers a save that fails before any
  // byte is written.
  s.open(folder_ / "blocker" / "inner");
  EXPECT_FALSE(s.save());
}

TEST_F(StoredSettingsTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  // The rows fail at different stages: text that is cut off, a root that is not an object, a value
  // of the wrong type, one key under two types, a section name the format lacks, and a string that
  // is not UTF-8.
  const std::vector<std::string> damaged = {
      "",
      "{\"int\": {\"MONEY\": 5",
      "[1, 2, 3]",
      "{\"int\": {\"MONEY\": \"lots\"}}",
      "{\"int\": {\"A\": 1}, \"string\": {\"A\": \"x\"}}",
      "{\"floats\": {}}",
      "{\"string\": {\"A\": \"\xff\xfe\"}}",
  };
  auto& s = engine::stored_settings();
  const fs::path file = folder_ / engine::StoredSettings::file_name;
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    write_bytes(file, damaged[i]);
    engine::clear_log();
    s.reset();
    // Never saved, so it must be gone after open(): a damaged file gives an empty store, not
    // whatever was in memory before.
    s.set_int("STALE", 1);
    s.open(folder_);

    EXPECT_TRUE(s.keys().empty());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(engine::log_contains("damaged"));
    // Every earlier copy is still there: nothing was overwritten.
    const auto copies = damaged_copies(engine::StoredSettings::file_name);
    // The copies are left in place between rows, so the third row must find three. This proves
    // that each copy gets a name of its own.
    ASSERT_EQ(copies.size(), i + 1);
    bool found = false;
    // The copies come in no fixed order, so the one for this row is found by its content.
    for (const auto& c : copies) found = found || read_bytes(c) == damaged[i];
    EXPECT_TRUE(found);
  }

  // After the last damaged row the same store must still save and read back normally.
  s.set_int("MONEY", 1);
  ASSERT_TRUE(s.save());
  s.reset();
  s.open(folder_);
  EXPECT_EQ(s.get_int("MONEY"), 1);
}

// ---------------------------------------------------------------- save file

void fill(engine::SaveStore& store) {
  // Pairs with expect_filled(): a value added here needs its check there.
  store.set_int("MONEY", -42);
  store.set_int("INT_MIN", std::numeric_limits<int>::min());
  store.set_string("DRIVER", cyrillic);
  store.set_bool("TUTORIAL_DONE", true);
  store.set_bool("HARDCORE", false);
  for (std::size_t i = 0; i < awkward_floats.size(); ++i) store.set_float(float_key(i), awkward_floats[i]);
  // Types keep their own keys, as the document does.
  store.set_string("LEVEL", "seven");
  // The store now holds "LEVEL" twice, once per type. In StoredSettings the second set would have
  // replaced the first.
  store.set_int("LEVEL", 7);
}

void expect_filled(const engine::SaveStore& store) {
  EXPECT_EQ(store.get_int("MONEY"), -42);
  EXPECT_EQ(store.get_int("INT_MIN"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.get_string("DRIVER"), cyrillic);
  EXPECT_TRUE(store.get_bool("TUTORIAL_DONE"));
  // Read with true as the fallback, so a stored false that was lost on the way shows up as true.
  EXPECT_FALSE(store.get_bool("HARDCORE", true));
  for (std::size_t i = 0; i < awkward_floats.size(); ++i)
    EXPECT_EQ(bits(store.get_float(float_key(i))), bits(awkward_floats[i])) << "float #" << i;
  EXPECT_EQ(store.get_string("LEVEL"), "seven");
  EXPECT_EQ(store.get_int("LEVEL"), 7);
}

TEST_F(SaveStoreTest, ContentSurvivesTheFileEncrypted) {
  engine::SaveStore a;
  ASSERT_TRUE(a.open("SAVE.dat", false, test_key));
  fill(a);
  ASSERT_TRUE(a.save());

  const std::string bytes = read_bytes(folder_ / "SAVE.dat");
  // The first eight bytes are a plain marker; the content after it must not show key names or
  // values in readable form, which the two searches below check.
  EXPECT_EQ(bytes.substr(0, 8), "KOVRSAV1");
  EXPECT_EQ(bytes.find("DRIVER"), std::string::npos);
  EXPECT_EQ(bytes.find(cyrillic), std::string::npos);
  EXPECT_EQ(files(), std::vector<std::string>{"SAVE.dat"});

  // A second store object is used so that the values can only come through the file.
  engine::SaveStore b;
  ASSERT_TRUE(b.open("SAVE.dat", false, test_key));
  expect_filled(b);
  EXPECT_EQ(b.get_int("MISSING", 13), 13);
  EXPECT_EQ(b.get_string("MISSING", "d"), "d");
  EXPECT_FALSE(engine::log_contains("damaged"));
}

TEST_F(SaveStoreTest, ExportImportRoundTripReplacesEverything) {
  engine::SaveStore a;
  fill(a);
  const std::string text = a.export_json();

  // Parsed with the JSON library rather than the store's own import, so a fault shared by export
  // and import cannot hide itself.
  const auto doc = nlohmann::json::parse(text);
  for (const char* list : {"StringData", "IntData", "FloatData", "BoolData"}) ASSERT_TRUE(doc.at(list).is_array());
  // The three ints that fill() sets: MONEY, INT_MIN and LEVEL.
  EXPECT_EQ(doc["IntData"].size(), 3u);
  bool money_found = false;
  for (const auto& item : doc["IntData"]) money_found = money_found || (item["Key"] == "MONEY" && item["Value"] == -42);
  EXPECT_TRUE(money_found);

  engine::SaveStore b;
  b.set_int("OLD", 1);
  // The same name as an int in the imported text, but held as a string. Import has to clear every
  // type, not only the keys it is about to write, so this one must then read as its fallback.
  b.set_string("MONEY", "stale");
  ASSERT_TRUE(b.import_json(text));
  expect_filled(b);
  EXPECT_FALSE(b.has_key("OLD"));
  EXPECT_EQ(b.get_string("MONEY", "gone"), "gone");
  // Exporting the imported content gives the same text, although this store was built up by other
  // steps; the later tests rely on that to compare whole stores as strings.
  EXPECT_EQ(b.export_json(), text);
}

TEST_F(SaveStoreTest, ThousandSetsMakeOneWritePerSave) {
  engine::SaveStore store;
  // The second argument turns on saving at quit. This store writes when the application quits with
  // changes pending, while the one opened with false further down does not write even though it
  // was changed.
  ASSERT_TRUE(store.open("SAVE.dat", true, test_key));
  for (int i = 0; i < 1000; ++i) store.set_int("SLOT_" + std::to_string(i), i);
  EXPECT_EQ(store.write_count(), 0);
  EXPECT_FALSE(fs::exists(folder_ / "SAVE.dat"));
  ASSERT_TRUE(store.save());
  EXPECT_EQ(store.write_count(), 1);

  store.on_application_quit();  // nothing changed since
  EXPECT_EQ(store.write_count(), 1);
  store.set_int("SLOT_0", -1);
  store.on_application_quit();
  EXPECT_EQ(store.write_count(), 2);

  engine::SaveStore reread;
  ASSERT_TRUE(reread.open("SAVE.dat", false, test_key));
  EXPECT_EQ(reread.get_int("SLOT_0"), -1);
  EXPECT_EQ(reread.get_int("SLOT_999"), 999);
  reread.set_int("SLOT_1", 0);
  reread.on_application_quit();  // no auto-save
  EXPECT_EQ(reread.write_count(), 0);
}

// The save's copy of many keys at once must leave the store exactly as a set
// per key does, whatever the order of the list and whatever the store held.
TEST_F(SaveStoreTest, CopyFromTheSettingsMatchesASetPerKey) {
  using Type = engine::SaveStore::Type;
  auto& settings = engine::stored_settings();
  settings.set_int("A_INT", 5);
  settings.set_float("B_FLOAT", 2.5f);
  settings.set_string("C_TEXT", cyrillic);
  settings.set_string("D_INT_HELD_AS_TEXT", "7");
  settings.set_int("E_TEXT_HELD_AS_INT", 9);
  settings.set_int("NOT_COPIED", 11);
  for (int i = 0; i < 40; ++i) settings.set_int("SLOT_" + std::to_string(i), i * 3);
  // The type says how a key is to be stored, not how the settings hold it. D_INT_HELD_AS_TEXT is a
  // string there, so it arrives as the int 0, and the missing float arrives as 0.0. A_INT appears
  // three times under two types, and the last key is not valid UTF-8, because 0xC3 must be
  // followed by a continuation byte.
  std::vector<engine::SaveStore::CopiedKey> keys = {
      {"A_INT", Type::Int},          {"B_FLOAT", Type::Float},           {"C_TEXT", Type::String},
      {"D_INT_HELD_AS_TEXT", Type::Int}, {"E_TEXT_HELD_AS_INT", Type::String}, {"MISSING_FLOAT", Type::Float},
      {"A_INT", Type::Float},        {"A_INT", Type::Int},               {"bad \xC3 key", Type::Int},
  };
  // Every third slot, 0 to 39, while the prefill holds the even ones: some copied keys replace a
  // value, others are inserted between existing ones.
  for (int i = 0; i < 40; i += 3) keys.push_back({"SLOT_" + std::to_string(i), Type::Int});
  // What the store already held: stale values, keys outside the list between
  // the copied ones, and the same name under another type.
  auto prefill = [](engine::SaveStore& store) {
    store.set_int("A_INT", -1);
    store.set_int("B_0_OUTSIDE", 1);
    store.set_string("SLOT_10", "other type");
    for (int i = 0; i < 40; i += 2) store.set_int("SLOT_" + std::to_string(i), -i);
    store.set_bool("SLOT_3", true);
  };
  // The reference result: the same starting content, then one plain set per list entry in the
  // list's own order. The bulk copy must export exactly the same text.
  auto per_key = [&](const std::vector<engine::SaveStore::CopiedKey>& list) {
    engine::SaveStore store;
    prefill(store);
    for (const auto& k : list) {
      switch (k.type) {
        case Type::Int: store.set_int(k.key, settings.get_int(k.key)); break;
        case Type::Float: store.set_float(k.key, settings.get_float(k.key)); break;
        case Type::String: store.set_string(k.key, settings.get_string(k.key)); break;
      }
    }
    return store.export_json();
  };
  auto sorted = keys;
  // Stable, so that the repeated A_INT entries keep their order from the list.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  auto reversed = sorted;
  std::reverse(reversed.begin(), reversed.end());
  for (const auto* list : {&sorted, &keys, &reversed}) {
    engine::SaveStore store;
    prefill(store);
    store.copy_from(settings, *list);
    EXPECT_EQ(store.export_json(), per_key(*list));
    EXPECT_FALSE(store.has_key("bad \xC3 key"));
    // Slot 9 is odd and so not in the prefill; the settings hold 9 * 3 = 27.
    EXPECT_EQ(store.get_int("SLOT_9"), 27);
    EXPECT_EQ(store.get_string("C_TEXT"), cyrillic);
  }

  // Only a refused key: nothing changed, nothing to write.
  engine::SaveStore untouched;
  ASSERT_TRUE(untouched.open("SAVE.dat", true, test_key));
  untouched.copy_from(settings, {{"bad \xC3 key", Type::Int}});
  EXPECT_FALSE(untouched.dirty());
  // One key the store accepts is enough to mark it as changed.
  untouched.copy_from(settings, {{"A_INT", Type::Int}});
  EXPECT_TRUE(untouched.dirty());
}

// A save copies the same list again and again; each copy must follow every
// change of either store made since the last one, as a set per key would.
TEST_F(SaveStoreTest, RepeatedCopiesFollowEveryChangeOfBothStores) {
  using Type = engine::SaveStore::Type;
  auto& settings = engine::stored_settings();
  const std::vector<engine::SaveStore::CopiedKey> keys = {
      {"A_INT", Type::Int}, {"B_FLOAT", Type::Float}, {"C_TEXT", Type::String}, {"D_LATE", Type::Int}};
  settings.set_int("A_INT", 1);
  settings.set_float("B_FLOAT", 1.5f);
  settings.set_string("C_TEXT", "one");
  // The change is a plain function pointer, so the steps cannot capture anything and work only on
  // the two stores handed to them.
  struct Step {
    const char* what;
    void (*change)(engine::StoredSettings&, engine::SaveStore&);
  };
  // The steps build on each other, since both stores live through the whole loop. The first one
  // changes nothing but still covers the first copy into an empty store. After "a key the settings
  // dropped", for instance, A_INT must arrive as 0 rather than keep its earlier 2.
  const Step steps[] = {
      {"nothing", [](engine::StoredSettings&, engine::SaveStore&) {}},
      {"values", [](engine::StoredSettings& s, engine::SaveStore&) {
         s.set_int("A_INT", 2);
         s.set_string("C_TEXT", "a longer text than any before it");
       }},
      {"a key the settings lacked", [](engine::StoredSettings& s, engine::SaveStore&) { s.set_int("D_LATE", 4); }},
      {"a key the settings dropped", [](engine::StoredSettings& s, engine::SaveStore&) { s.delete_key("A_INT"); }},
      {"a key held as another type", [](engine::StoredSettings& s, engine::SaveStore&) { s.set_int("B_FLOAT", 3); }},
      {"keys between the copied ones", [](engine::StoredSettings& s, engine::SaveStore& store) {
         s.set_int("B_0", 1);
         store.set_int("B_0", 1);
         s.set_float("B_FLOAT", 4.5f);
       }},
      {"a key the store dropped", [](engine::StoredSettings&, engine::SaveStore& store) { store.delete_key("C_TEXT"); }},
      {"the store cleared", [](engine::StoredSettings& s, engine::SaveStore& store) {
         store.clear();
         s.set_int("A_INT", 5);
       }},
      {"the store imported", [](engine::StoredSettings&, engine::SaveStore& store) {
         // ASSERT_TRUE returns from the function it stands in, which works here because the lambda
         // returns void; a failure ends this step's change, not the test.
         ASSERT_TRUE(store.import_json(R"({"StringData":[],"IntData":[{"Key":"A_INT","Value":-7}],)"
                                       R"("FloatData":[],"BoolData":[]})"));
       }},
      {"the settings emptied", [](engine::StoredSettings& s, engine::SaveStore&) { s.delete_all(); }},
      {"the settings filled again", [](engine::StoredSettings& s, engine::SaveStore&) {
         s.set_int("A_INT", 6);
         s.set_string("C_TEXT", "six");
       }},
  };
  engine::SaveStore store;
  ASSERT_TRUE(store.open("SAVE.dat", true, test_key));
  for (const Step& step : steps) {
    step.change(settings, store);
    engine::SaveStore expected;
    // Built before copy_from() runs, as a twin of the store's content at that moment. The same
    // keys are then set one by one, giving the result that the copy has to match.
    ASSERT_TRUE(expected.import_json(store.export_json()));
    for (const auto& k : keys) {
      switch (k.type) {
        case Type::Int: expected.set_int(k.key, settings.get_int(k.key)); break;
        case Type::Float: expected.set_float(k.key, settings.get_float(k.key)); break;
        case Type::String: expected.set_string(k.key, settings.get_string(k.key)); break;
      }
    }
    store.copy_from(settings, keys);
    EXPECT_EQ(store.export_json(), expected.export_json()) << step.what;
    // The save at the end of each round clears the flag, so a true here comes from this round.
    // Every step leads to at least one value that differs from the round before.
    EXPECT_TRUE(store.dirty()) << step.what;
    ASSERT_TRUE(store.save());
  }
}

TEST_F(SaveStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::string (*damage)(const std::string& good);
  };
  // Each function gets the bytes of a good file and returns the damaged ones. Some alter those
  // bytes; others seal bad content with the right key, so that unsealing succeeds and the reading
  // of the content has to refuse it.
  const std::vector<Case> cases = {
      {"wrong key",
       [](const std::string&) { return engine::SaveStore::seal("{}", "ffffffffffffffffffffffffffffffff"); }},
      {"cut short", [](const std::string& good) { return good.substr(0, good.size() - 10); }},
      {"only the header", [](const std::string& good) { return good.substr(0, 12); }},
      {"flipped byte in the content",
       [](const std::string& good) {
         std::string b = good;
         b[b.size() / 2] ^= 0x01;
         return b;
       }},
      {"flipped byte in the nonce",
       [](const std::string& good) {
         std::string b = good;
         // The magic fills bytes 0 to 7, so index 10 lies just behind it.
         b[10] ^= 0x40;
         return b;
       }},
      {"wrong magic",
       [](const std::string& good) {
         std::string b = good;
         b[0] = 'X';
         return b;
       }},
      {"bad JSON inside", [](const std::string&) { return engine::SaveStore::seal("{\"IntData\": [", test_key); }},
      {"wrong layout inside", [](const std::string&) { return engine::SaveStore::seal("{\"IntData\": []}", test_key); }},
      {"larger than any save", [](const std::string& good) { return good + std::string(17u << 20, 'x'); }},
      {"nested past the format inside",
       [](const std::string&) { return engine::SaveStore::seal(std::string(100000, '['), test_key); }},
  };
  const fs::path file = folder_ / "SAVE.dat";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the copy of the previous case, so exactly one is expected and copies[0] belongs to
    // this case.
    for (const auto& p : damaged_copies("SAVE.dat")) fs::remove(p);
    {
      // Writes a good file anew for every case, since the previous one ended with a file holding
      // little more than MONEY. The inner scope ends this store before the file is damaged.
      engine::SaveStore writer;
      ASSERT_TRUE(writer.open("SAVE.dat", false, test_key));
      fill(writer);
      ASSERT_TRUE(writer.save());
    }
    const std::string bad = c.damage(read_bytes(file));
    write_bytes(file, bad);
    engine::clear_log();

    engine::SaveStore store;
    // Damage is no failure to open: the call succeeds and the store is usable but empty. Only a
    // look at the log or the copy tells the difference.
    EXPECT_TRUE(store.open("SAVE.dat", true, test_key));
    EXPECT_TRUE(store.is_open());
    EXPECT_FALSE(store.has_key("MONEY"));
    EXPECT_EQ(store.export_json(), engine::SaveStore().export_json());
    EXPECT_TRUE(engine::log_contains("damaged"));
    EXPECT_FALSE(fs::exists(file));
    const auto copies = damaged_copies("SAVE.dat");
    ASSERT_EQ(copies.size(), 1u);
    // The file is moved aside byte for byte, so whatever could still be recovered from it is kept.
    EXPECT_EQ(read_bytes(copies[0]), bad);

    // The store keeps working and its next save is readable again.
    store.set_int("MONEY", 5);
    ASSERT_TRUE(store.save());
    engine::SaveStore reread;
    ASSERT_TRUE(reread.open("SAVE.dat", false, test_key));
    EXPECT_EQ(reread.get_int("MONEY"), 5);
  }
}

TEST_F(SaveStoreTest, MalformedImportIsRejectedAndChangesNothing) {
  // The three other lists in good order, so that a row built on it can be refused only for its
  // IntData or its size.
  const std::string lists_but = R"("StringData": [], "FloatData": [], "BoolData": [])";
  // Beyond broken syntax and layout, the rows cover values that parse but do not fit: 3000000000
  // is above the int maximum of 2147483647, 1e60 is above the float maximum of about 3.4e38, and a
  // number is not taken for a bool. The last row is a valid document padded with spaces past the
  // size limit.
  const std::vector<std::string> texts = {
      "",
      "not json",
      "[]",
      R"({"StringData": [], "IntData": [], "FloatData": []})",
      R"({"StringData": {}, "IntData": [], "FloatData": [], "BoolData": []})",
      "{" + lists_but + R"(, "IntData": [5]})",
      "{" + lists_but + R"(, "IntData": [{"Value": 1}]})",
      "{" + lists_but + R"(, "IntData": [{"Key": 3, "Value": 1}]})",
      "{" + lists_but + R"(, "IntData": [{"Key": "A"}]})",
      "{" + lists_but + R"(, "IntData": [{"Key": "A", "Value": "1"}]})",
      "{" + lists_but + R"(, "IntData": [{"Key": "A", "Value": 1.5}]})",
      "{" + lists_but + R"(, "IntData": [{"Key": "A", "Value": 3000000000}]})",
      "{" + lists_but + R"(, "IntData": [{"Key": "A", "Value": 1}, {"Key": "A", "Value": 2}]})",
      R"({"StringData": [{"Key": "A", "Value": true}], "IntData": [], "FloatData": [], "BoolData": []})",
      R"({"StringData": [], "IntData": [], "FloatData": [{"Key": "A", "Value": "fast"}], "BoolData": []})",
      R"({"StringData": [], "IntData": [], "FloatData": [{"Key": "A", "Value": 1e60}], "BoolData": []})",
      R"({"StringData": [], "IntData": [], "FloatData": [], "BoolData": [{"Key": "A", "Value": 1}]})",
      R"({"StringData": [], "IntData": [], "FloatData": [], "BoolData": [{"Key": "A", "Value": "true"}]})",
      std::string(100000, '['),
      "{" + lists_but + R"(, "IntData": [{"Key": "A", "Value": [[1]]}]})",
      "{" + lists_but + R"(, "IntData": [{"Key": "A", "Value": 1}]})" + std::string(17u << 20, ' '),
  };
  engine::SaveStore store;
  fill(store);
  // The store is filled first, so an import that applied some items before finding the bad one
  // would change this text.
  const std::string before = store.export_json();
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(store.import_json(text, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(store.export_json(), before);
  }
}

TEST_F(SaveStoreTest, ScrambleKeyOfWrongLengthIsRefused) {
  for (const std::string& key : {std::string(), test_key.substr(0, 31), test_key + "!"}) {
    SCOPED_TRACE(key);
    engine::SaveStore store;
    EXPECT_FALSE(store.open("SAVE.dat", true, key));
    EXPECT_FALSE(store.is_open());
    EXPECT_NE(store.last_error().find("32 characters"), std::string::npos);
    EXPECT_FALSE(store.save());
  }
  // Neither the refused opens nor the saves after them may create a file.
  EXPECT_TRUE(files().empty());
}

// ---------------------------------------------------------------- bad input

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // Replaces the first match only. A missing match fails the test, because the unchanged file
  // would otherwise be read as good and the row would test nothing. EXPECT is used since ASSERT
  // cannot return from a function with a result.
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The functions search for the exact text that save() writes, such as "RACING59":0 without a
// space, so they depend on the keys and values set in the test below and on the compact form of
// the file.
struct SettingsDamage {
  const char* name;
  std::string (*damage)(const std::string& good);
};

// Each row passes the JSON parser, or would without the limits; only the
// checksum or the limits tell it from a good file.
const SettingsDamage kAlteredSettings[] = {
    {"a value changed", [](const std::string& g) { return replaced(g, "\"RACING59\":0", "\"RACING59\": 4"); }},
    {"a key renamed", [](const std::string& g) { return replaced(g, "\"PLAYER_MONEY\"", "\"PLAYER_MONET\""); }},
    {"a text changed", [](const std::string& g) { return replaced(g, "\"18\"", "\"58\""); }},
    {"a key twice", [](const std::string& g) { return replaced(g, "\"RACING59\":0", "\"RACING59\": 0, \"RACING59\": 4"); }},
    {"the checksum changed",
     [](const std::string& g) {
       std::string b = g;
       // The searched text is 12 characters long, so this lands on the first character of the
       // checksum itself. Swapping '0' for '1' and anything else for '0' always makes a
       // difference.
       const auto at = b.find("\"checksum\":\"") + 12;
       b[at] = b[at] == '0' ? '1' : '0';
       return b;
     }},
    {"the checksum not a text", [](const std::string& g) { return replaced(g, "\"checksum\":\"", "\"checksum\": 5, \"x\": \""); }},
    {"nested past the format", [](const std::string& g) { return replaced(g, "\"RACING59\":0", "\"RACING59\": [[0]]"); }},
    {"a bracket flood", [](const std::string&) { return std::string(1u << 20, '['); }},
    {"larger than any settings file", [](const std::string& g) { return g + std::string(17u << 20, ' '); }},
};

TEST_F(StoredSettingsTest, AlteredFileFailsItsChecksumOrLimitsAndIsMovedAside) {
  auto& s = engine::stored_settings();
  const fs::path file = folder_ / engine::StoredSettings::file_name;
  for (const SettingsDamage& c : kAlteredSettings) {
    SCOPED_TRACE(c.name);
    for (const auto& p : damaged_copies(engine::StoredSettings::file_name)) fs::remove(p);
    s.reset();
    s.open(folder_);
    // Set again for each row, because the row before it left the store empty and its file moved
    // aside. These are the values the damage functions look for.
    s.set_int("PLAYER_MONEY", 103000);
    s.set_int("RACING59", 0);
    s.set_string("REGION", "18");
    s.set_float("POS_X", 1.5f);
    ASSERT_TRUE(s.save());
    const std::string bad = c.damage(read_bytes(file));
    write_bytes(file, bad);
    engine::clear_log();

    s.reset();
    s.open(folder_);
    EXPECT_TRUE(s.keys().empty());
    EXPECT_EQ(s.file_state(), engine::StoredSettings::FileState::Damaged);
    EXPECT_TRUE(engine::log_contains("damaged"));
    EXPECT_FALSE(fs::exists(file));
    const auto copies = damaged_copies(engine::StoredSettings::file_name);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(read_bytes(copies[0]), bad);
  }
}

TEST_F(StoredSettingsTest, IntOutsideTheIntRangeReadsAsMissingWithAWarning) {
  // Written before the checksum, so it is read as it is; "F" in the old
  // form of a float JSON cannot hold.
  const fs::path file = folder_ / engine::StoredSettings::file_name;
  // LOW and HIGH lie one step outside the int range on either side. WRAPS is 2^64 - 1, which would
  // turn into -1 if it were simply cut down to 32 bits.
  const std::string text =
      R"({"int": {"WRAPS": 18446744073709551615, "LOW": -2147483649, "HIGH": 2147483648, "OK": 7},)"
      R"( "float": {"F": "NaN", "G": 0.5}, "string": {"S": "x"}})";
  write_bytes(file, text);
  auto& s = engine::stored_settings();
  s.open(folder_);
  EXPECT_EQ(s.file_state(), engine::StoredSettings::FileState::Whole);
  // Only the entries out of range are dropped; the file as a whole still counts as good and its
  // other keys stay readable.
  EXPECT_EQ(s.keys(), (std::vector<std::string>{"F", "G", "OK", "S"}));
  EXPECT_EQ(s.get_int("OK"), 7);
  for (const char* key : {"WRAPS", "LOW", "HIGH"}) {
    EXPECT_FALSE(s.has_key(key)) << key;
    EXPECT_EQ(s.get_int(key), 0) << key;
  }
  EXPECT_TRUE(engine::log_contains("\"WRAPS\" holds 18446744073709551615, outside the int range"));
  // NaN is not equal to itself, so it needs isnan rather than a comparison.
  EXPECT_TRUE(std::isnan(s.get_float("F")));
  EXPECT_EQ(s.get_float("G"), 0.5f);
  // Opening must not rewrite the file, so the numbers that did not fit are still there afterwards.
  EXPECT_EQ(read_bytes(file), text);
  EXPECT_TRUE(damaged_copies(engine::StoredSettings::file_name).empty());
}

// Different ways to break UTF-8: two bytes that occur nowhere in it, an overlong form of zero, an
// encoded surrogate, and a three-byte character missing its last byte.
const std::vector<std::string> non_utf8_keys = {"K\xff", "K\xfe", "\xc0\x80", "K\xed\xa0\x80", "K\xe2\x82"};

TEST_F(StoredSettingsTest, WritesTheFileCouldNotHoldAreRefusedAndThePreviousValueKept) {
  auto& s = engine::stored_settings();
  s.set_float("POS_X", 12.5f);
  for (float f : non_finite_floats) {
    s.set_float("POS_X", f);
    // A refused write must not create the key either, not even with a default value.
    s.set_float("POS_NEW", f);
  }
  EXPECT_EQ(s.get_float("POS_X"), 12.5f);
  EXPECT_FALSE(s.has_key("POS_NEW"));
  for (const std::string& key : non_utf8_keys) {
    s.set_int(key, 1);
    s.set_float(key, 1.0f);
    s.set_string(key, "x");
    EXPECT_FALSE(s.has_key(key));
  }
  EXPECT_TRUE(engine::log_contains("refused"));
  ASSERT_TRUE(s.save());

  engine::clear_log();
  s.reset();
  s.open(folder_);
  EXPECT_EQ(s.file_state(), engine::StoredSettings::FileState::Whole);
  // The file must load whole and hold only the one accepted key, which shows that no refused write
  // reached it.
  EXPECT_EQ(s.keys(), std::vector<std::string>{"POS_X"});
  EXPECT_EQ(s.get_float("POS_X"), 12.5f);
  EXPECT_FALSE(engine::log_contains("damaged"));
}

TEST_F(SaveStoreTest, WritesTheFileCouldNotHoldAreRefusedAndThePreviousValueKept) {
  engine::SaveStore store;
  ASSERT_TRUE(store.open("SAVE.dat", true, test_key));
  store.set_float("POS_X", 12.5f);
  for (float f : non_finite_floats) store.set_float("POS_X", f);
  EXPECT_EQ(store.get_float("POS_X"), 12.5f);
  for (const std::string& key : non_utf8_keys) {
    store.set_int(key, 1);
    store.set_string(key, "x");
    // Goes through the setters one type after another, as each of them has to refuse the key by
    // itself.
    store.set_bool(key, true);
    EXPECT_FALSE(store.has_key(key));
  }
  ASSERT_TRUE(store.save());
  engine::clear_log();
  engine::SaveStore reread;
  ASSERT_TRUE(reread.open("SAVE.dat", true, test_key));
  EXPECT_TRUE(reread.loaded_from_file());
  EXPECT_EQ(reread.export_json(), store.export_json());
  EXPECT_FALSE(engine::log_contains("damaged"));
}

// Texts the reader would refuse at the next start: one too large for a file
// alone, and two that pass alone but not together.
const std::size_t over_limit = (17u << 20);
// Two of these make 18 MiB, more than the 17 MiB that is already too much for one text, while a
// single one is accepted.
const std::size_t half_limit = (9u << 20);

TEST_F(StoredSettingsTest, ContentTheReaderWouldRefuseIsNotWrittenAndTheOldFileStays) {
  auto& s = engine::stored_settings();
  s.set_string("NOMER", "N3000");
  ASSERT_TRUE(s.save());
  const std::string before = read_bytes(folder_ / engine::StoredSettings::file_name);

  s.set_string("NOMER", std::string(over_limit, 'x'));
  // A text too large for any file is refused at once and the old value stays, so one oversized
  // value does not block later saves.
  EXPECT_EQ(s.get_string("NOMER"), "N3000");
  EXPECT_TRUE(engine::log_contains("more than a file may hold"));

  s.set_string("A", std::string(half_limit, 'a'));
  s.set_string("B", std::string(half_limit, 'b'));
  // Drops the message about the refused text, so the checks that follow can only match what save()
  // logs.
  engine::clear_log();
  EXPECT_FALSE(s.save());
  EXPECT_TRUE(engine::log_contains("keeps its previous content"));
  EXPECT_TRUE(engine::log_contains("a file may hold"));
  // Starts as true so that a callback that never runs fails the test too.
  bool saved = true;
  s.save_in_background([&](bool ok) { saved = ok; });
  // The callback writes to a local by reference, so the background work must be finished before
  // the value is read and before the test ends.
  engine::finish_background_writes();
  EXPECT_FALSE(saved);
  // A failed save keeps its changes marked as pending, so a later attempt still knows there is
  // something to write.
  EXPECT_TRUE(s.has_unsaved_writes());
  EXPECT_EQ(read_bytes(folder_ / engine::StoredSettings::file_name), before);

  s.reset();
  s.open(folder_);
  EXPECT_EQ(s.file_state(), engine::StoredSettings::FileState::Whole);
  EXPECT_EQ(s.get_string("NOMER"), "N3000");
}

TEST_F(SaveStoreTest, ContentTheReaderWouldRefuseIsNotWrittenAndTheOldFileStays) {
  engine::SaveStore store;
  ASSERT_TRUE(store.open("SAVE.dat", true, test_key));
  store.set_string("NOMER", "N3000");
  ASSERT_TRUE(store.save());
  const std::string before = read_bytes(folder_ / "SAVE.dat");

  store.set_string("NOMER", std::string(over_limit, 'x'));
  EXPECT_EQ(store.get_string("NOMER"), "N3000");
  EXPECT_TRUE(engine::log_contains("more than a file may hold"));

  store.set_string("A", std::string(half_limit, 'a'));
  store.set_string("B", std::string(half_limit, 'b'));
  engine::clear_log();
  EXPECT_FALSE(store.save());
  EXPECT_TRUE(engine::log_contains("keeps its previous content"));
  // True beforehand for the same reason as in the settings test: only a callback reporting failure
  // can make it false.
  bool written = true;
  store.save_in_background([&](bool ok, const std::string&) { written = ok; });
  engine::finish_background_writes();
  EXPECT_FALSE(written);
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(read_bytes(folder_ / "SAVE.dat"), before);

  engine::SaveStore reread;
  ASSERT_TRUE(reread.open("SAVE.dat", true, test_key));
  // Shows that the content came from the old file and not from an empty store started after
  // damage.
  EXPECT_TRUE(reread.loaded_from_file());
  EXPECT_EQ(reread.get_string("NOMER"), "N3000");
}

TEST_F(StoreFolder, TempFilesOfInterruptedWritesAreRemovedAtOpen) {
  // No process has this id (ids stop at 2^22); process 1 always runs.
  for (const char* name : {"settings.json.tmp-99999999-3", "SAVE.dat.tmp-99999999-1", "settings.json.tmp-1-2",
                           "settings.json.tmp-x-1", "notes.tmp-99999999-1"})
    write_bytes(folder_ / name, "half a write");
  engine::stored_settings().open(folder_);
  engine::SaveStore store;
  ASSERT_TRUE(store.open("SAVE.dat", true, test_key));
  // Each open removes only the temp files of its own file, and only those of a process that is
  // gone. What stays is a file neither store owns, one belonging to running process 1, and one
  // whose process id is not a number.
  EXPECT_EQ(files(), (std::vector<std::string>{"notes.tmp-99999999-1", "settings.json.tmp-1-2", "settings.json.tmp-x-1"}));
  // The saved game's folder likewise, when the next open of it runs.
  fs::create_directories(folder_ / "cloud");
  write_bytes(folder_ / "cloud" / "Save.bin.tmp-99999999-4", "half an upload");
  write_bytes(folder_ / "cloud" / "Save.json.tmp-99999999-5", "half an upload");
  std::string error;
  // Signing in has to be possible before authentication is asked for, and both come before the
  // saved game is opened.
  ASSERT_TRUE(engine::set_platform_setting("signed_in", true, error)) << error;
  engine::game_services::authenticate_silently({});
  engine::game_services::open_with_automatic_conflict_resolution(
      "Save", engine::game_services::DataSource::ReadCacheOrNetwork,
      engine::game_services::ConflictStrategy::UseLongestPlaytime, {});
  // The game services do their work as frames pass, so the results can be checked only after a few
  // steps.
  for (int i = 0; i < 3; ++i) engine::step_frame();
  EXPECT_FALSE(fs::exists(folder_ / "cloud" / "Save.bin.tmp-99999999-4"));
  EXPECT_FALSE(fs::exists(folder_ / "cloud" / "Save.json.tmp-99999999-5"));
  // The open went through and left its real file in place, so the cleanup took only the temp
  // files.
  EXPECT_TRUE(fs::exists(folder_ / "cloud" / "Save.bin"));
  // This test changed a platform setting and signed in, which the fixture's TearDown does not
  // undo.
  engine::reset_engine();
}

}  // namespace
