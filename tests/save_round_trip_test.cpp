// A drive from a stored profile to its first save and back to the menu changes only what those are meant to change.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/game.h"
#include "core/game_config.h"
#include "core/stored_keys.h"
#include "platform/save_store.h"
#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

using Stored = std::variant<int, float, std::string>;

struct ProfileValue {
  std::string_view key;
  Stored value;
};

// A career some weeks in: every value the drive could disturb is away from
// its first-launch default, the dirt included.
const std::vector<ProfileValue>& stored_profile() {
  static const std::vector<ProfileValue> profile = {
      {"CARRER", 1},
      {"ZADANIE_0", 1},
      {"ZADANIE_1", 1},
      {"START_POSITION", 1},  // home, so the drive starts on known ground
      {"RATE_AFTER_GAME", 2},
      {"PLAYER_MONEY", 48350},
      {"PLAYER_LEVEL", 4},
      {"PLAYER_XP", 0.45f},
      {"PLAYER_POINTS", 1},
      {"PLAYER_XP_ECO", 2},
      {"PLAYER_XP_STAMINA", 1},
      {"PLAYER_XP_ELOQ", 3},
      {"PLAYER_XP_LIDER", 1},
      {"PLAYER_XP_ANTIC", 2},
      {"PLAYER_DRIVER_STATUS", 3},
      {"LICENSE", 2},
      {"PLAYER_KILOMETER_ALL", 1843},
      {"DTP_ALL", 7},
      {"RESPECT", 3},
      {"PLAYER_SLEEP", 0.62f},
      {"BENZIN_DOUBLEBAK", 1},
      {"UPG_ITEM9", 1},  // the double tank bought, which the start-up copies into the record
      {"BENZIN_ALL", 350},
      {"BENZIN_CURRENT", 212},
      {"PLAYER_RUST", 0.4f},
      {"ANTIDIRT", 0.3f},
      {"POLIROVKA_TYPE", 1},
      {"ENGINE_LEVEL_", 0.55f},
      {"GEAR_LEVEL_", 0.48f},
      {"BRAKE_LEVEL_", 0.61f},
      {"LIGHTS_LEVEL_", 0.9f},
      {"DVORN_LEVEL_", 0.33f},
      {"RUL_LEVEL_", 0.72f},
      {"KUZOV_LEVEL_", 0.44f},
      {"HAND_BRAKE_", 0.8f},
      {"KOVR_MAIN_DIRT", 0.35f},
      {"KOVR_WHEEL_DIRT", 0.6f},
      {"KOVR_KUZOV_DIRT", 0.2f},
      {"RUST_TYPE", 2},
      {"COMPANY", 1},
      {"CARGO_ALL", 12},
      {"HOUSE_2", 1},
      {"HOUSE_ARENDA2", 500},
      {"CURRENT_TIME", 14},
      {"NOMER", std::string("К777АМ")},
  };
  return profile;
}

struct AllowedChange {
  std::string_view key;
  std::string_view why;
};

// What the save and the quit to the menu are meant to change; every other
// persistent key must come back exactly as it was stored.
constexpr AllowedChange kAllowedChanges[] = {
    {"POS_X", "the save stores where the truck stands"},
    {"POS_Y", "the save stores where the truck stands"},
    {"POS_Z", "the save stores where the truck stands"},
    {"ROT", "the save stores where the truck faces"},
    {"CURRENT_TIME", "the clock ran on from the stored hour"},
    {"CURRENT_MAP", "the save stores the map the truck is on"},
    {"BENZIN_ALL", "the drive sets the tank's capacity by the double tank"},
    {"RATE_AFTER_GAME", "a drive may bring the rating prompt due"},
};

bool allowed(const std::string& key) {
  return std::any_of(std::begin(kAllowedChanges), std::end(kAllowedChanges),
                     [&](const AllowedChange& a) { return a.key == key; });
}

using Snapshot = std::map<std::string, Stored>;

// Every persistent key as the store holds it; both stores read alike.
template <class Store>
Snapshot snapshot_of(const Store& store) {
  Snapshot s;
  for (const StoredKey& k : persistent_keys()) {
    switch (k.type) {
      case KeyType::Int: s[k.key] = store.get_int(k.key); break;
      case KeyType::Float: s[k.key] = store.get_float(k.key); break;
      case KeyType::String: s[k.key] = store.get_string(k.key); break;
    }
  }
  return s;
}

Snapshot stored_snapshot() { return snapshot_of(engine::stored_settings()); }

// The save file as the next run opens it.
Snapshot file_snapshot() {
  engine::SaveStore file;
  EXPECT_TRUE(file.open(kSaveFileName, false, save_scramble_key()));
  return snapshot_of(file);
}

std::string text_of(const Stored& v) {
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) return std::to_string(*f);
  return "\"" + std::get<std::string>(v) + "\"";
}

// Names every key outside the allowed table whose value moved.
void expect_only_allowed_changes(const Snapshot& before, const Snapshot& after, const std::string& when) {
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [key, value] : before) {
    const Stored& now = after.at(key);
    if (now != value && !allowed(key))
      ADD_FAILURE() << when << ": " << key << " went from " << text_of(value) << " to " << text_of(now);
  }
}

class SaveRoundTripTest : public GameFixture {
 protected:
  engine::StoredSettings& keys() { return engine::stored_settings(); }

  void store_profile() {
    for (const ProfileValue& p : stored_profile()) {
      const std::string key(p.key);
      if (auto* i = std::get_if<int>(&p.value)) keys().set_int(key, *i);
      if (auto* f = std::get_if<float>(&p.value)) keys().set_float(key, *f);
      if (auto* s = std::get_if<std::string>(&p.value)) keys().set_string(key, *s);
    }
    ASSERT_TRUE(keys().save());
  }

  void drive_to_the_first_save() {
    engine::load_scene("CARRER");
    frames(2);
    ASSERT_NE(engine::find_component<GAME>(), nullptr);
    seconds(2);  // the opening fade clears; nothing is touched
    // A service finished: the request every subsystem raises.
    GAME::SAVE_GAME = true;
    const int saves = keys().save_count();
    for (int i = 0; i < 201 && keys().save_count() == saves; ++i) frames(1);
    ASSERT_EQ(keys().save_count(), saves + 1) << "no save within 200 frames of the request";
    ASSERT_FALSE(GAME::SAVE_GAME);
  }
};

TEST_F(SaveRoundTripTest, FirstSaveAndQuitFromAStoredProfileChangeOnlyTheAllowedKeys) {
  store_profile();
  const Snapshot before = stored_snapshot();
  ASSERT_FLOAT_EQ(std::get<float>(before.at("KOVR_MAIN_DIRT")), 0.35f);

  drive_to_the_first_save();
  EXPECT_FLOAT_EQ(GAME::KOVR_DIRT_ALPHA, 0.35f);
  EXPECT_FLOAT_EQ(GAME::WHEELS_DIRT_ALPHA, 0.6f);
  EXPECT_FLOAT_EQ(GAME::KUZOV_DIRT_ALPHA, 0.2f);
  expect_only_allowed_changes(before, stored_snapshot(), "stored settings after the save");
  expect_only_allowed_changes(before, file_snapshot(), "save file after the save");
  // The pose keys hold the truck's pose, not whatever was there.
  EXPECT_NEAR(keys().get_float("POS_X"), GAME::PLAYER->transform().position().x, 1e-3);

  click("/UI/CANVAS/PAUSE_BUTTON");
  click("/PAUSE_UI/PAUSE_MAIN/QUIT");
  click("/PAUSE_UI/MENUQUIT/YES");
  frames(1);
  ASSERT_EQ(engine::active_scene().name, "MENU");
  expect_only_allowed_changes(before, stored_snapshot(), "stored settings after the quit to the menu");

  // The next drive starts from the same dirt.
  engine::load_scene("CARRER");
  frames(2);
  EXPECT_FLOAT_EQ(GAME::KOVR_DIRT_ALPHA, 0.35f);
  EXPECT_FLOAT_EQ(GAME::WHEELS_DIRT_ALPHA, 0.6f);
  EXPECT_FLOAT_EQ(GAME::KUZOV_DIRT_ALPHA, 0.2f);
}

}  // namespace
}  // namespace kovr
