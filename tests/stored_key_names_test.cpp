// Typed stored-key names: what they read and write, and a walk over the game's sources for keys named by string.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/stored_key_names.h"
#include "platform/log.h"
#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"

namespace fs = std::filesystem;
using namespace kovr;

namespace {

class StoredKeyNames : public GameFixture {};

TEST_F(StoredKeyNames, ReadAndWriteTheCataloguedKey) {
  auto& s = engine::stored_settings();
  key::PLAYER_MONEY.set(-10000);
  key::PLAYER_XP.set(0.25f);
  key::NOMER.set("А435НР");
  EXPECT_EQ(s.get_int("PLAYER_MONEY"), -10000);
  EXPECT_FLOAT_EQ(s.get_float("PLAYER_XP"), 0.25f);
  EXPECT_EQ(s.get_string("NOMER"), "А435НР");
  s.set_int("RESPECT", 7);
  EXPECT_EQ(key::RESPECT.get(), 7);
  EXPECT_TRUE(key::RESPECT.exists());
  EXPECT_FALSE(key::ZADANIE_STADION.exists());
  EXPECT_EQ(key::ZADANIE_STADION.get(), 0);
}

TEST_F(StoredKeyNames, FamilyMembersAreThePrefixIndexAndSuffix) {
  struct Case {
    std::string name, expected;
  };
  for (const Case& c : std::vector<Case>{{std::string(key::DRIVER_NAME[3].name()), "DRIVER_3_NAME"},
                                         {std::string(key::DRIVER_[5].name()), "DRIVER_5"},
                                         {std::string(key::TRAFFIC_LEVEL[20].name()), "TRAFFIC20"},
                                         {std::string(key::REGION_3_[8].name()), "REGION_3_8"},
                                         {std::string(key::HOUSE_ARENDA[1].name()), "HOUSE_ARENDA1"}})
    EXPECT_EQ(c.name, c.expected);
  key::HOUSE_ARENDA[3].set(900);
  EXPECT_EQ(engine::stored_settings().get_int("HOUSE_ARENDA3"), 900);
  EXPECT_FALSE(engine::log_contains("outside its family"));
}

// An index the catalogue does not have still reads as the store does, but says so.
TEST_F(StoredKeyNames, AMemberOutsideItsFamilyIsLogged) {
  for (int index : {30, -1}) {
    engine::clear_log();
    EXPECT_EQ(key::SKIN[index].get(), 0);
    EXPECT_TRUE(engine::log_contains("SKIN" + std::to_string(index) + " is outside its family")) << index;
  }
  engine::clear_log();
  (void)key::REGION_2_[5];  // between the pairs 2_4 and 2_6
  EXPECT_TRUE(engine::log_contains("REGION_2_5 is outside its family"));
}

// Game code names its keys through the catalogue; only the code that walks the
// catalogue itself (the typed layer, the whole-set writes, the save-file copy)
// calls the store with a key it computes.
TEST(StoredKeyUses, GameCodeNamesNoKeyByString) {
  const fs::path root = KOVR_SOURCE_DIR;
  const std::vector<std::string> allowed = {"core/stored_keys.cpp", "core/transfer_data.cpp"};
  const std::regex store_call(
      R"(\b(get_int|get_float|get_string|set_int|set_float|set_string|has_key|delete_key)\s*\()");
  std::vector<std::string> found;
  int files = 0;
  for (const char* folder : {"core", "truck_world", "cargo_career", "services_garage", "story_police_events",
                             "challenge_modes", "radio_music"}) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const fs::path& p = entry.path();
      if (p.extension() != ".cpp" && p.extension() != ".h") continue;
      const std::string rel = p.lexically_relative(root).generic_string();
      ++files;
      if (std::find(allowed.begin(), allowed.end(), rel) != allowed.end()) continue;
      std::ifstream in(p);
      int number = 0;
      for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string code = line.substr(0, line.find("//"));
        if (std::regex_search(code, store_call)) found.push_back(rel + ":" + std::to_string(number) + ": " + line);
      }
    }
  }
  EXPECT_GT(files, 50);
  std::string list;
  for (const auto& f : found) list += "\n  " + f;
  EXPECT_TRUE(found.empty()) << "stored keys named by string; use the typed names of core/stored_key_names.h:" << list;
}

// The names are written out once each beside the catalogue; every row has
// one, and each name says the key it stands for.
TEST(StoredKeyUses, EveryCatalogueRowHasItsOwnName) {
  std::ifstream in(fs::path(KOVR_SOURCE_DIR) / "core" / "stored_keys_data.cpp");
  ASSERT_TRUE(in);
  const std::regex definition(
      R"re(^constexpr \w+ (\w+) = KeyCatalogueAccess::(key|family)<\w+>\("([^"]+)"(?:, "([^"]*)")?\);)re");
  std::set<std::tuple<bool, std::string, std::string>> named;  // family, prefix or key, suffix
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    if (!std::regex_search(line, m, definition)) continue;
    const std::string id = m[1], key = m[3], suffix = m[4];
    std::string expected = key;
    if (!suffix.empty()) expected = key.substr(0, key.find_last_not_of('_') + 1) + suffix;
    if (m[2] == "family" && key == "TRAFFIC") expected = "TRAFFIC_LEVEL";  // beside the setting "TRAFFIC"
    EXPECT_EQ(id, expected) << line;
    EXPECT_TRUE(named.insert({m[2] == "family", key, suffix}).second) << "named twice: " << line;
  }
  for (const KeyRow& row : key_catalogue())
    EXPECT_TRUE(named.count({row.family(), std::string(row.key), std::string(row.suffix)}))
        << row.key << row.suffix << " has no name";
}

}  // namespace
