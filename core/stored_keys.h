// The stored key catalogue: every stored key, its type, what each whole-set write gives it, and whether it is saved.
//
// All persistent state lives in the engine's stored settings under upper-case
// keys. Owners read and write their keys through the typed names of
// core/stored_key_names.h, each checked against this catalogue; the catalogue
// itself also drives the code that treats the set as a whole: the
// first-launch defaults, delete all saves, reset settings, the new career and
// the copy into the save file.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kovr {

enum class KeyType { Int, Float, String };

// The four whole-set writes, one column of the catalogue each.
enum class Column { FirstLaunch, DeleteSaves, NewCareer, ResetSettings };

inline constexpr int no_index = -1;

enum class CellKind {
  Keep,          // the write leaves the key as it is
  Value,         // a constant of the row's type
  WrittenLast,   // a constant, written after every other key of the column
  ScreenWidth,   // the screen's native size, which only the caller knows
  ScreenHeight,
  ByWizard,      // the new-career wizard's stages store the player's choice
};

// What one column does to one key (or to every member of a family).
struct Cell {
  CellKind kind = CellKind::Keep;
  KeyType type = KeyType::Int;  // of the constant, checked against the row
  int i = 0;
  float f = 0.0f;
  std::string_view s = {};
  // Family members written again with open_value once the whole range is
  // written: the first level of each of a mode's three season pages.
  std::array<int, 3> open_at{no_index, no_index, no_index};
  int open_value = 0;
};

constexpr Cell put(int v) { return {.kind = CellKind::Value, .type = KeyType::Int, .i = v}; }
constexpr Cell put(float v) { return {.kind = CellKind::Value, .type = KeyType::Float, .f = v}; }
constexpr Cell put(std::string_view v) { return {.kind = CellKind::Value, .type = KeyType::String, .s = v}; }
constexpr Cell written_last(int v) { return {.kind = CellKind::WrittenLast, .type = KeyType::Int, .i = v}; }
// 0 for the whole family, then 1 for members a, b and c.
constexpr Cell zero_but_one_at(int a, int b, int c) {
  return {.kind = CellKind::Value, .type = KeyType::Int, .i = 0, .open_at = {a, b, c}, .open_value = 1};
}
inline constexpr Cell screen_width{.kind = CellKind::ScreenWidth};
inline constexpr Cell screen_height{.kind = CellKind::ScreenHeight};
inline constexpr Cell by_wizard{.kind = CellKind::ByWizard};

// One key, or a family: key + decimal index (no leading zeros) + suffix for
// every index from..to. A column left out of a row does not write the key;
// a row is in the save file unless it says otherwise.
struct KeyRow {
  std::string_view key = {};
  int from = no_index;
  int to = no_index;
  std::string_view suffix = {};
  KeyType type = KeyType::Int;
  Cell first = {};       // the first-launch defaults
  Cell delete_all = {};  // delete all saves
  Cell career = {};      // the new-career wizard
  Cell reset = {};       // reset settings
  bool file = true;  // in the persistent set copied into the save file

  constexpr bool family() const { return from != no_index; }
  constexpr int key_count() const { return family() ? to - from + 1 : 1; }
  constexpr const Cell& cell(Column c) const {
    switch (c) {
      case Column::FirstLaunch: return first;
      case Column::DeleteSaves: return delete_all;
      case Column::NewCareer: return career;
      case Column::ResetSettings: return reset;
    }
    return first;
  }
};

// Every row, grouped by owner, in a fixed order that the whole-set writes follow.
std::span<const KeyRow> key_catalogue();

// prefix + n + suffix for n = from..to; just prefix when from is no_index.
std::vector<std::string> expand_keys(std::string_view prefix, int from = no_index, int to = no_index,
                                     std::string_view suffix = {});
std::vector<std::string> keys_of(const KeyRow& row);

// The row a key belongs to, matching the whole key: "TRAFFIC" is the setting
// and "TRAFFIC5" a highway level; "REGION" the plate and "REGION_5" a region.
const KeyRow* find_key(std::string_view key);
std::optional<KeyType> key_type(std::string_view key);

struct StoredKey {
  std::string key;
  KeyType type;
};
// Every key of the persistent set, in catalogue order; built once.
const std::vector<StoredKey>& persistent_keys();

struct FirstLaunchContext {
  int screen_width = 0;  // the screen's native size in pixels
  int screen_height = 0;
};

// Writes one column in catalogue order without saving: families over their
// whole range with their openers right after, WrittenLast cells at the end.
// local_only keeps to the rows outside the persistent set.
void write_column(Column column, const FirstLaunchContext& context = {}, bool local_only = false);

// True until the first menu start has written the defaults ("FIRST_LAUNCH" 0).
bool first_launch_due();
// The First column with "FIRST_LAUNCH" = 1 last, then a save; false when the
// save failed.
bool write_first_launch_defaults(const FirstLaunchContext& context);

// Each writes its column and saves once; false when the save failed. None
// touches "FIRST_LAUNCH". Delete all saves and reset settings end the
// application afterwards, which is the caller's to do. After the new-career
// reset the wizard's stages store the start balance, "CARRER_MODE", "NOMER",
// "REGION" and "CARRER" = 1 themselves.
bool apply_delete_all_saves();
bool apply_reset_settings();
bool apply_new_career();

}  // namespace kovr
