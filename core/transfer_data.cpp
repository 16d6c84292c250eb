// The copy of the persistent set, key by key with the catalogue's types.
#include "core/transfer_data.h"

#include <algorithm>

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

}  // namespace

bool TRANSFER_DATA::LOCAL_SAVE() {
  engine::SaveStore& store = open_save_store();
  if (!store.is_open()) return false;
  copy_into_save_store(store);
  if (!store.save()) return false;
  ++SAVE_FILE_WRITES;
  return true;
}

void TRANSFER_DATA::local_save_in_background(std::function<void(bool written, const std::string& document)> done) {
  engine::SaveStore& store = open_save_store();
  if (!store.is_open()) {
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
  // Only a store that came up empty and has not been written since.
  if (keys.file_state() == State::Whole || !keys.keys().empty()) return false;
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
