// The copy of the persistent set, key by key with the catalogue's types.
#include "core/transfer_data.h"

#include <algorithm>
#include <string_view>
#include <variant>

#include "core/game_config.h"
#include "core/stored_key_names.h"
#include "core/stored_keys.h"
#include "platform/class_state.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/stored_settings.h"

namespace kovr {
namespace {

const engine::ClassState transfer_data_state{"TRANSFER_DATA", {
    engine::field("SAVE_FILE_WRITES", TRANSFER_DATA::SAVE_FILE_WRITES),
}};

}  // namespace

namespace {

// The persistent set in key order, so a save copies it in one walk.
const std::vector<engine::SaveStore::CopiedKey>& persistent_keys_sorted() {
  static const std::vector<engine::SaveStore::CopiedKey> keys = [] {
    std::vector<engine::SaveStore::CopiedKey> out;
    out.reserve(persistent_keys().size());
    for (const StoredKey& k : persistent_keys()) {
      const auto type = k.type == KeyType::Int     ? engine::SaveStore::Type::Int
                        : k.type == KeyType::Float ? engine::SaveStore::Type::Float
                                                   : engine::SaveStore::Type::String;
      out.push_back({k.key, type});
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return out;
  }();
  return keys;
}

void copy_into_save_store(engine::SaveStore& store) {
  store.copy_from(engine::stored_settings(), persistent_keys_sorted());
}

bool holds_in_type(const engine::StoredSettings::Value& v, KeyType type) {
  switch (type) {
    case KeyType::Int: return std::holds_alternative<int>(v);
    case KeyType::Float: return std::holds_alternative<float>(v);
    case KeyType::String: return std::holds_alternative<std::string>(v);
  }
  return false;
}

// The first key every save writes that the settings lack in its type, or empty.
std::string missing_settings_key(const engine::StoredSettings& keys) {
  const auto& values = keys.values();
  for (std::string_view k : keys_every_save_writes()) {
    auto it = values.find(std::string(k));
    if (it == values.end() || !holds_in_type(it->second, key_type(k).value_or(KeyType::Int))) return std::string(k);
  }
  return {};
}

// A settings set read from a file without a checksum is only trusted when it
// holds what every save writes, each key in the catalogue's type.
std::string unchecked_settings_fault(const engine::StoredSettings& keys) {
  for (const auto& [key, value] : keys.values()) {
    const auto type = key_type(key);
    if (type && !holds_in_type(value, *type)) return "no checksum, and \"" + key + "\" holds a value of another type";
  }
  if (const std::string missing = missing_settings_key(keys); !missing.empty())
    return "no checksum, and it lacks \"" + missing + "\", which every save writes";
  return {};
}

// A save file holding a finished first launch is the surviving copy of a
// career: a settings set that was never loaded (it lacks what every save
// writes) must not replace it.
bool would_replace_a_career(const engine::SaveStore& store) {
  // Settings of a newer version are not saved this run, nor is their copy.
  if (engine::stored_settings().file_state() == engine::StoredSettings::FileState::Newer) return true;
  if (store.get_int(std::string(key::FIRST_LAUNCH.name()), 0) != 1) return false;
  const engine::StoredSettings& keys = engine::stored_settings();
  std::string missing = keys.get_int(std::string(key::FIRST_LAUNCH.name())) == 1 ? missing_settings_key(keys)
                                                                                  : std::string(key::FIRST_LAUNCH.name());
  if (missing.empty()) return false;
  engine::log_error(std::string("save store: not saved, the stored settings lack \"") + missing + "\" and " +
                    kSaveFileName + " holds a career; it keeps its content");
  return true;
}

}  // namespace

bool TRANSFER_DATA::LOCAL_SAVE() {
  engine::SaveStore& store = open_save_store();
  if (!store.is_open() || would_replace_a_career(store)) return false;
  copy_into_save_store(store);
  if (!store.save()) return false;
  ++SAVE_FILE_WRITES;
  return true;
}

void TRANSFER_DATA::local_save_in_background(std::function<void(bool written, const std::string& document)> done) {
  engine::SaveStore& store = open_save_store();
  if (!store.is_open() || would_replace_a_career(store)) {
    if (done) done(false, {});
    return;
  }
  copy_into_save_store(store);
  store.save_in_background([done = std::move(done)](bool written, const std::string& document) {
    if (written) ++SAVE_FILE_WRITES;
    if (done) done(written, document);
  });
}

namespace {

void copy_into_settings(const engine::SaveStore& store) {
  engine::StoredSettings& keys = engine::stored_settings();
  for (const StoredKey& k : persistent_keys()) {
    switch (k.type) {
      case KeyType::Int: keys.set_int(k.key, store.get_int(k.key, 0)); break;
      case KeyType::Float: keys.set_float(k.key, store.get_float(k.key, 0.0f)); break;
      case KeyType::String: keys.set_string(k.key, store.get_string(k.key, "")); break;
    }
  }
}

}  // namespace

bool TRANSFER_DATA::LOCAL_LOAD() {
  // A store that could not open holds nothing; copying it would zero every key.
  const engine::SaveStore& store = open_save_store();
  if (!store.is_open()) return false;
  copy_into_settings(store);
  return engine::stored_settings().save();
}

bool restore_persistent_set_from_save_file() {
  using State = engine::StoredSettings::FileState;
  engine::StoredSettings& keys = engine::stored_settings();
  if (keys.file_state() == State::Whole && keys.read_without_checksum())
    if (const std::string why = unchecked_settings_fault(keys); !why.empty()) keys.set_aside_as_damaged(why);
  // Only a store that came up empty and has not been written since.
  if (keys.file_state() == State::Whole || keys.file_state() == State::Newer || !keys.keys().empty()) return false;
  const engine::SaveStore& store = open_save_store();
  // Without a finished first launch in the save file there is no career to bring back.
  if (!store.loaded_from_file() || store.get_int(std::string(key::FIRST_LAUNCH.name()), 0) != 1) return false;
  copy_into_settings(store);
  write_column(Column::FirstLaunch, {engine::screen_width(), engine::screen_height()}, true);
  const bool saved = keys.save();
  engine::log_error("stored settings: restored the persistent set (" + std::to_string(persistent_keys().size()) +
                    " keys) from " + kSaveFileName +
                    (saved ? "" : "; saving them failed, they are written again at the next save"));
  return true;
}

}  // namespace kovr
