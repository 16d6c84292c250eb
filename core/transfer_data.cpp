// The copy of the persistent set, key by key with the catalogue's types.
#include "core/transfer_data.h"

#include "core/game_config.h"
#include "core/stored_keys.h"
#include "platform/class_state.h"
#include "platform/stored_settings.h"

namespace kovr {
namespace {

const engine::ClassState transfer_data_state{"TRANSFER_DATA", {
    engine::field("SAVE_FILE_WRITES", TRANSFER_DATA::SAVE_FILE_WRITES),
}};

}  // namespace

bool TRANSFER_DATA::LOCAL_SAVE() {
  engine::SaveStore& store = open_save_store();
  if (!store.is_open()) return false;
  const engine::StoredSettings& keys = engine::stored_settings();
  for (const StoredKey& k : persistent_keys()) {
    switch (k.type) {
      case KeyType::Int: store.set_int(k.key, keys.get_int(k.key)); break;
      case KeyType::Float: store.set_float(k.key, keys.get_float(k.key)); break;
      case KeyType::String: store.set_string(k.key, keys.get_string(k.key)); break;
    }
  }
  if (!store.save()) return false;
  ++SAVE_FILE_WRITES;
  return true;
}

bool TRANSFER_DATA::LOCAL_LOAD() {
  // A store that could not open holds nothing; copying it would zero every key.
  const engine::SaveStore& store = open_save_store();
  if (!store.is_open()) return false;
  engine::StoredSettings& keys = engine::stored_settings();
  for (const StoredKey& k : persistent_keys()) {
    switch (k.type) {
      case KeyType::Int: keys.set_int(k.key, store.get_int(k.key, 0)); break;
      case KeyType::Float: keys.set_float(k.key, store.get_float(k.key, 0.0f)); break;
      case KeyType::String: keys.set_string(k.key, store.get_string(k.key, "")); break;
    }
  }
  return keys.save();
}

}  // namespace kovr
