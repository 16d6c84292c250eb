// The text forms of the two on-disk stores, behind one translation unit so the
// float-typed JSON is compiled once. Also the checks every stored text passes
// before it is parsed: a size limit, a nesting limit and valid UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::detail {

// Far above any real save (the whole key set is a few hundred kilobytes);
// anything larger is refused before it is parsed.
inline constexpr std::size_t max_store_bytes = 16u << 20;

// Empty when a reader would take text of this size and nesting, else why
// not: a writer refuses what the next start would move aside as damaged.
std::string beyond_reader_limits(std::string_view text, int max_depth);
inline constexpr int settings_max_depth = 2;
inline constexpr int save_max_depth = 3;

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool valid_utf8(std::string_view text);
// True when no array or object of the JSON text nests deeper than max_depth
// (1 is a flat object). Strings are skipped, so brackets inside them do not count.
bool json_nesting_within(std::string_view text, int max_depth);

// A copy of a map's entries in key order for the writer thread. The list is
// kept at its largest, so copying again reuses the room of its strings.
template <class T>
struct FlatEntries {
  std::vector<std::pair<std::string, T>> entries;
  std::size_t size = 0;
  std::uint64_t layout = 0;  // the map's key layout at the last copy

  // map_layout is the store's KeyLayout value: while it is the one of the
  // last copy, the keys are those already here and only the values are copied.
  template <class Map>
  void copy(const Map& map, std::uint64_t map_layout) {
    if (map_layout == layout && size == map.size()) {
      std::size_t i = 0;
      for (const auto& entry : map) entries[i++].second = entry.second;
      return;
    }
    if (entries.size() < map.size()) entries.resize(map.size());
    size = 0;
    for (const auto& [key, value] : map) {
      auto& e = entries[size++];
      e.first.assign(key);
      e.second = value;
    }
    layout = map_layout;
  }
  std::span<const std::pair<std::string, T>> view() const { return {entries.data(), size}; }
};

// ---- the settings file ----------------------------------------------------

using SettingsValue = std::variant<int, float, std::string>;
using SettingsValues = std::map<std::string, SettingsValue>;

// {"checksum": hex, "float": {...}, "int": {...}, "string": {...}}; the
// checksum covers the rest of the document.
std::string settings_to_text(const SettingsValues& values);
// The same text from a copy of the map's entries in key order.
std::string settings_to_text(std::span<const std::pair<std::string, SettingsValue>> entries);
// Fills out from the text. False with the reason when the file is damaged as
// a whole; a single key that cannot be read (an int outside the int range)
// is left out with a line in warnings. A file without a checksum (written
// before there was one) is read as it is; checked tells whether it had one.
// A whole document with a field this build does not know comes from a newer
// version: false with newer set.
bool settings_from_text(std::string_view text, SettingsValues& out, std::string& why,
                        std::vector<std::string>& warnings, bool* checked = nullptr, bool* newer = nullptr);

// ---- the save document ----------------------------------------------------

struct SaveContent {
  std::map<std::string, std::string> strings;
  std::map<std::string, int> ints;
  std::map<std::string, float> floats;
  std::map<std::string, bool> bools;
};

std::string save_content_to_text(const SaveContent& content);
// The same text from the four lists where they are, without copying them.
std::string save_content_to_text(const std::map<std::string, std::string>& strings,
                                 const std::map<std::string, int>& ints, const std::map<std::string, float>& floats,
                                 const std::map<std::string, bool>& bools);
// The same text from copies of the four lists' entries in key order.
std::string save_content_to_text(std::span<const std::pair<std::string, std::string>> strings,
                                 std::span<const std::pair<std::string, int>> ints,
                                 std::span<const std::pair<std::string, float>> floats,
                                 std::span<const std::pair<std::string, bool>> bools);
std::optional<SaveContent> save_content_from_text(std::string_view text, std::string& why);

}  // namespace engine::detail
