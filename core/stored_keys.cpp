// The generic code over the stored key catalogue: families, lookups, the persistent set and the whole-set writes.
#include "core/stored_keys.h"

#include <functional>
#include <map>

#include "core/stored_key_names.h"
#include "platform/declared_keys.h"
#include "platform/log.h"
#include "platform/stored_settings.h"

namespace kovr {
namespace {

using KeyIndex = std::map<std::string, const KeyRow*, std::less<>>;

// The catalogue never changes, so the index is built once for the process.
const KeyIndex& key_index() {
  // The lambda runs on the first call only, and C++ makes that initialisation thread-safe. Each
  // row pointer aims into the constexpr catalogue, so it stays valid for the whole run.
  static const KeyIndex index = [] {
    KeyIndex m;
    // Families are expanded here, so the map holds full key names: the "UPG_ITEM" row adds
    // "UPG_ITEM1" to "UPG_ITEM11", all pointing at that one row.
    for (const KeyRow& row : key_catalogue())
      for (std::string& key : keys_of(row)) m.emplace(std::move(key), &row);
    return m;
  }();
  return index;
}

// The type comes from the row, not the cell; the catalogue's compile-time check makes the two
// agree for constants, so the member read below is the one that was filled in.
void write_cell(const std::string& key, KeyType type, const Cell& cell, const FirstLaunchContext& context) {
  auto& settings = engine::stored_settings();
  switch (cell.kind) {
    case CellKind::Keep:
    case CellKind::ByWizard:
      return;
    case CellKind::ScreenWidth:
      settings.set_int(key, context.screen_width);
      return;
    case CellKind::ScreenHeight:
      settings.set_int(key, context.screen_height);
      return;
    case CellKind::Value:
    case CellKind::WrittenLast:
      break;
  }
  switch (type) {
    case KeyType::Int:
      settings.set_int(key, cell.i);
      break;
    case KeyType::Float:
      settings.set_float(key, cell.f);
      break;
    case KeyType::String:
      settings.set_string(key, std::string(cell.s));
      break;
  }
}

engine::DeclaredKeyType declared_type(KeyType type) {
  switch (type) {
    case KeyType::Int: return engine::DeclaredKeyType::Int;
    case KeyType::Float: return engine::DeclaredKeyType::Float;
    case KeyType::String: return engine::DeclaredKeyType::String;
  }
  // Reached only by a value outside the three enumerators; it gives every path a return value.
  return engine::DeclaredKeyType::Int;
}

// The runner checks a script's key names against these.
const engine::StoredKeyDeclaration catalogue_declaration{[] {
  std::vector<engine::DeclaredKey> out;
  for (const KeyRow& row : key_catalogue())
    for (std::string& key : keys_of(row)) out.push_back({std::move(key), declared_type(row.type)});
  return out;
}};

}  // namespace

// Both ends are included: ("DRIVER_", 1, 5, "_NAME") gives "DRIVER_1_NAME" to "DRIVER_5_NAME".
// Without an index, to and suffix are ignored; with to below from the list is empty.
std::vector<std::string> expand_keys(std::string_view prefix, int from, int to, std::string_view suffix) {
  if (from == no_index) return {std::string(prefix)};
  std::vector<std::string> keys;
  for (int n = from; n <= to; ++n) keys.push_back(std::string(prefix) + std::to_string(n) + std::string(suffix));
  return keys;
}

std::vector<std::string> keys_of(const KeyRow& row) { return expand_keys(row.key, row.from, row.to, row.suffix); }

// Returns null for an unknown key. Indices match as written, so "REGION_5" is found and
// "REGION_05" is not.
const KeyRow* find_key(std::string_view key) {
  const auto& index = key_index();
  auto it = index.find(key);
  return it == index.end() ? nullptr : it->second;
}

std::optional<KeyType> key_type(std::string_view key) {
  const KeyRow* row = find_key(key);
  if (!row) return std::nullopt;
  return row->type;
}

// Holds 923 entries, the 883 ints, 31 floats and 9 strings asserted beside the catalogue.
const std::vector<StoredKey>& persistent_keys() {
  static const std::vector<StoredKey> keys = [] {
    std::vector<StoredKey> out;
    for (const KeyRow& row : key_catalogue())
      if (row.file)
        for (std::string& key : keys_of(row)) out.push_back({std::move(key), row.type});
    return out;
  }();
  return keys;
}

void write_column(Column column, const FirstLaunchContext& context, bool local_only) {
  std::vector<const KeyRow*> last;
  for (const KeyRow& row : key_catalogue()) {
    // Tested before the cell is looked at, so a local-only write of the first-launch column leaves
    // "FIRST_LAUNCH" alone, that row being in the save file.
    if (local_only && row.file) continue;
    const Cell& cell = row.cell(column);
    if (cell.kind == CellKind::WrittenLast) {
      last.push_back(&row);
      continue;
    }
    for (const std::string& key : keys_of(row)) write_cell(key, row.type, cell, context);
    // Must follow the loop above, which sets these members to the base value. For "PARKING" 64
    // zeros are written, then 1 at 0, 21 and 42.
    for (int n : cell.open_at)
      if (n != no_index)
        engine::stored_settings().set_int(expand_keys(row.key, n, n, row.suffix).front(), cell.open_value);
  }
  // The bare row key is enough because the catalogue check bars families from WrittenLast.
  // "FIRST_LAUNCH" therefore turns 1 only after every other default is set.
  for (const KeyRow* row : last) write_cell(std::string(row->key), row->type, row->cell(column), context);
}

// A missing key reads 0, so a fresh installation and a stored 0 are treated alike.
bool first_launch_due() { return key::FIRST_LAUNCH.get() == 0; }

// The context must carry the real screen size; a default one would store 0 for "SCR_WIDTH" and
// "SCR_HEIGHT".
bool write_first_launch_defaults(const FirstLaunchContext& context) {
  write_column(Column::FirstLaunch, context);
  return engine::stored_settings().save();
}

// Most settings, the language and the last truck position have no cell in this column and survive.
// A failed save does not undo the values already set.
bool apply_delete_all_saves() {
  write_column(Column::DeleteSaves);
  return engine::stored_settings().save();
}

bool apply_reset_settings() {
  write_column(Column::ResetSettings);
  return engine::stored_settings().save();
}

bool apply_new_career() {
  write_column(Column::NewCareer);
  return engine::stored_settings().save();
}

int read_int_key(std::string_view key) { return engine::stored_settings().get_int(std::string(key)); }
float read_float_key(std::string_view key) { return engine::stored_settings().get_float(std::string(key)); }
std::string read_string_key(std::string_view key) { return engine::stored_settings().get_string(std::string(key)); }
// Only sets the value; saving is a separate step, which the whole-set writes above do once at
// their end.
void write_int_key(std::string_view key, int value) { engine::stored_settings().set_int(std::string(key), value); }
void write_float_key(std::string_view key, float value) {
  engine::stored_settings().set_float(std::string(key), value);
}
void write_string_key(std::string_view key, std::string_view value) {
  engine::stored_settings().set_string(std::string(key), std::string(value));
}
bool stored_key_exists(std::string_view key) { return engine::stored_settings().has_key(std::string(key)); }

// Only reports: the caller still gets its member and can read or write it. "UPG_ITEM12" logs the
// first message, since the rows end at 11.
void check_family_member(std::string_view key, KeyType type) {
  const KeyRow* row = find_key(key);
  if (!row) engine::log_error("stored key " + std::string(key) + " is outside its family in the catalogue");
  else if (row->type != type) engine::log_error("stored key " + std::string(key) + " is catalogued with another type");
}

}  // namespace kovr
