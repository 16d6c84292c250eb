// The stores' JSON: floats are parsed and printed as float, so the shortest
// text reads back to the same bits; NaN and the infinities, which JSON cannot
// write, are read from the strings older files hold.
#include "platform/headless/store_json.h"

#include <sodium.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine::detail {
namespace {

using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Turns settings and save content into JSON text and back. Writers append straight to a string;
// readers check size and nesting, parse into a tree, then check the layout and give the reason for
// a refusal in a string. Settings carry a checksum over their compact body: the writer hashes the
// bytes it has just built, while the reader removes the checksum field, dumps the tree again and
// hashes that. Key order, escapes and float digits therefore have to agree on both sides. Saves
// are four lists of key and value items, without a checksum.
constexpr int settings_depth = settings_max_depth;  // sections of values
constexpr int save_depth = save_max_depth;          // lists of {"Key", "Value"} items
constexpr std::string_view checksum_field = "checksum";
// Ties the checksum to this file, so another document's hash never matches.
constexpr std::string_view checksum_context = "kovr.settings.v1:";

// Accepts whole numbers too, so 3 reads as 3.0. The three strings must match exactly; other text,
// null and booleans give nullopt.
std::optional<float> float_from_json(const Json& j) {
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  return std::nullopt;
}

// nullopt for a number outside the int range or anything that is not a whole number.
std::optional<int> int_from_json(const Json& j) {
  // The library parses non-negative whole numbers as unsigned, and is_number_integer is true for
  // those as well, so this branch has to come first. Otherwise 18446744073709551615 would wrap to
  // -1 as a signed value and pass the range check below.
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  if (!j.is_number_integer()) return std::nullopt;
  const auto v = j.get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

// An indent of -1 gives the compact form. The replace handler substitutes bad UTF-8, where the
// library's default handler would throw.
std::string dump(const Json& j, int indent) { return j.dump(indent, ' ', false, Json::error_handler_t::replace); }

// Checks shared by every stored text; false with why.
bool parseable(std::string_view text, int depth, std::string& why, Json& doc) {
  if (text.size() > max_store_bytes) {
    why = "larger than " + std::to_string(max_store_bytes) + " bytes";
    return false;
  }
  // Nesting is bounded on the raw text, before the library builds a tree from it.
  if (!json_nesting_within(text, depth)) {
    why = "nested deeper than " + std::to_string(depth) + " levels";
    return false;
  }
  // The parser also throws on a number too large for float, such as 1e39, so that is refused here
  // along with broken syntax. doc is assigned only when the parse succeeds.
  try {
    doc = Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    why = std::string("not valid JSON: ") + e.what();
    return false;
  }
  return true;
}

std::string checksum_of_body_text(std::string_view body_text) {
  // A function-local static runs sodium_init once, at the first checksum, and before any hashing.
  static const bool ready = sodium_init() >= 0;
  (void)ready;
  std::string message(checksum_context);
  message += body_text;
  // An unkeyed hash at the library's default length of 32 bytes, written as 64 lowercase hex
  // digits. The byte 0xAF gives 'a' from its high half and 'f' from its low half.
  unsigned char hash[crypto_generichash_BYTES];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                     nullptr, 0);
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char b : hash) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

// The reader's side of the checksum. The checksum field must already be erased from body, since
// the writer hashes the text without it.
std::string settings_checksum(const Json& body) { return checksum_of_body_text(dump(body, -1)); }

// ---- writing the compact text straight from the maps ----
// The same bytes the JSON library's compact dump gives for the same document
// (its key order, escapes and float digits), without building its tree first:
// a save makes both texts inside a frame. The readers still parse with the
// library, and the settings checksum is over the library's form of the body,
// so the two must never differ (tests/store_json_test.cpp).

void append_quoted(std::string& out, std::string_view text) {
  if (!valid_utf8(text)) {
    // The library's replacement of bad bytes is what readers expect.
    out += dump(Json(std::string(text)), -1);
    return;
  }
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  // Plain bytes are copied in runs, not one at a time. For a"b the quote at index 1 flushes a,
  // adds the escaped quote and sets run to 2; the append after the loop then copies b. Bytes from
  // 0x7F up pass through unescaped, as in the library's dump.
  std::size_t run = 0;  // start of the bytes not yet copied
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 15];
    }
  }
  out.append(text.data() + run, text.size() - run);
  out += '"';
}

void append_value(std::string& out, int v) {
  // The longest int, -2147483648, takes 11 characters, so the buffer cannot run out.
  char buf[16];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void append_value(std::string& out, float v) {
  // These have to be handled before the digit conversion, which takes finite values only.
  // float_from_json reads the same three spellings back.
  if (std::isnan(v)) return append_quoted(out, "NaN");
  if (std::isinf(v)) return append_quoted(out, v > 0 ? "Infinity" : "-Infinity");
  char buf[64];
  // The library's own conversion is used because it writes 1 as 1.0, where std::to_chars would
  // write 1. Different digits would change the settings body and break its checksum.
  out.append(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, v));
}

void append_value(std::string& out, bool v) { out += v ? "true" : "false"; }

// Pass a std::string here, not a literal: a character pointer converts to bool more readily than
// to std::string, so the bool overload would be picked and "true" written.
void append_value(std::string& out, const std::string& v) { append_quoted(out, v); }

// [{"Key":k,"Value":v},...]
template <class Entries>
void append_list(std::string& out, const Entries& values) {
  out += '[';
  bool first = true;
  for (const auto& [key, value] : values) {
    if (!first) out += ',';
    first = false;
    out += "{\"Key\":";
    append_quoted(out, key);
    out += ",\"Value\":";
    append_value(out, value);
    out += '}';
  }
  out += ']';
}

// Reads one list of the document into out; FromJson gives nullopt for a
// value of the wrong type.
template <class T, class FromJson>
bool read_list(const Json& doc, const char* name, const char* type_name, std::map<std::string, T>& out,
               FromJson from_json, std::string& error) {
  // A list has to be present even when it is empty; the writer puts out [] for one with no
  // entries.
  auto it = doc.find(name);
  if (it == doc.end()) {
    error = std::string("the list \"") + name + "\" is missing";
    return false;
  }
  if (!it->is_array()) {
    error = std::string("\"") + name + "\" is not a list";
    return false;
  }
  std::size_t index = 0;
  for (const auto& item : *it) {
    // The position counts from zero and serves only the error messages, as in "IntData item 0".
    const std::string where = std::string(name) + " item " + std::to_string(index++);
    if (!item.is_object()) {
      error = where + " is not an object";
      return false;
    }
    auto key = item.find("Key");
    auto value = item.find("Value");
    if (key == item.end() || !key->is_string()) {
      error = where + " has no string \"Key\"";
      return false;
    }
    const auto& k = key->get_ref<const std::string&>();
    if (value == item.end()) {
      error = where + " (\"" + k + "\") has no \"Value\"";
      return false;
    }
    std::optional<T> v = from_json(*value);
    if (!v) {
      error = where + " (\"" + k + "\") has a value that is not " + type_name + ": " + dump(*value, -1);
      return false;
    }
    // emplace does not overwrite, so a repeated key is an error and not a silent last-one-wins.
    // Items read before a failure stay in out, and the caller has to discard them.
    if (!out.emplace(k, *v).second) {
      error = where + " repeats the key \"" + k + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace

// Applies the same two limits as parseable to text about to be written, so a writer can find out
// beforehand that it could not be read back. An empty result means it fits; exactly
// max_store_bytes is still allowed.
std::string beyond_reader_limits(std::string_view text, int max_depth) {
  if (text.size() > max_store_bytes)
    return "the content would be " + std::to_string(text.size()) + " bytes, more than the " +
           std::to_string(max_store_bytes) + " a file may hold";
  if (!json_nesting_within(text, max_depth))
    return "the content would nest deeper than " + std::to_string(max_depth) + " levels";
  return {};
}

bool valid_utf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    int extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      // 0xC0 and 0xC1 are missing from the ranges below because they could only start overlong
      // forms of ASCII.
      ++p;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // The lead byte and its extra bytes must all be inside the text: 0xE2 needs two more, so with
    // two bytes left in total the test is 2 <= 2 and fails.
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits. For E2 82 AC, cp goes from 2 to 0x82 and then to
      // 0x20AC.
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Refuses values written with more bytes than needed, such as E0 80 80 for zero, as well as
    // surrogates and values past the Unicode range. Two-byte forms need no such test, because a
    // lead of 0xC2 already gives at least 0x80.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    p += extra + 1;
  }
  return true;
}

// Counts open brackets in one pass without recursion. With a limit of 2, {"a":{}} passes and
// {"a":[{}]} fails at its third opening. Whether brackets pair up is left to the parser.
bool json_nesting_within(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      // Skips the escaped character, so an escaped quote does not end the string and brackets
      // inside text stay uncounted.
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') in_string = true;
    else if (c == '[' || c == '{') {
      if (++depth > max_depth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

namespace {

template <class Entries>
std::string settings_text(const Entries& values) {
  // {"float":{...},"int":{...},"string":{...}}: the sections in key order,
  // each section's keys in the map's order, all three made in one walk.
  std::string sections[3];
  for (std::string& section : sections) section.reserve(32 * values.size());
  for (const auto& [key, value] : values) {
    std::string& out = std::holds_alternative<float>(value) ? sections[0]
                       : std::holds_alternative<int>(value) ? sections[1]
                                                            : sections[2];
    // An entry adds at least its quoted key, so an empty section means this is its first entry and
    // needs no comma.
    if (!out.empty()) out += ',';
    append_quoted(out, key);
    out += ':';
    std::visit([&](const auto& v) { append_value(out, v); }, value);
  }
  std::string body;
  body.reserve(32 + sections[0].size() + sections[1].size() + sections[2].size());
  body += "{\"float\":{";
  body += sections[0];
  body += "},\"int\":{";
  body += sections[1];
  body += "},\"string\":{";
  body += sections[2];
  body += "}}";
  // "checksum" sorts before the sections.
  std::string text = "{\"";
  text += checksum_field;
  text += "\":\"";
  // Hashes the body with both its braces, which is what the reader gets back after erasing the
  // checksum field.
  text += checksum_of_body_text(body);
  text += "\",";
  // Starts at index 1 to drop the body's opening brace, since text has already opened the object.
  // The newline that follows is outside the hash and is whitespace to the parser.
  text.append(body, 1);
  text += '\n';
  return text;
}

}  // namespace

std::string settings_to_text(const SettingsValues& values) { return settings_text(values); }

// Entries must come sorted by key, in the byte order std::map uses, and without repeats. The
// reader dumps its sorted tree to verify the checksum, so b written before a in one section would
// make it refuse the file.
std::string settings_to_text(std::span<const std::pair<std::string, SettingsValue>> entries) {
  return settings_text(entries);
}

// Pass an empty out: it is not cleared here, and a key already in it is reported as appearing
// twice. After a failure it may hold part of the content. checked and newer may be null.
bool settings_from_text(std::string_view text, SettingsValues& out, std::string& why,
                        std::vector<std::string>& warnings, bool* checked, bool* newer) {
  if (checked) *checked = false;
  if (newer) *newer = false;
  Json doc;
  if (!parseable(text, settings_depth, why, doc)) return false;
  auto bad_shape = [&](const std::string& what) {
    why = "wrong layout: " + what;
    return false;
  };
  if (!doc.is_object()) return bad_shape("the top level is not an object");
  // Text without a checksum is still accepted, but checked then stays false.
  if (auto it = doc.find(std::string(checksum_field)); it != doc.end()) {
    if (!it->is_string()) return bad_shape("the checksum is not a text");
    // Copied out, because the erase on the next line destroys the field it comes from.
    const std::string stored = it->get<std::string>();
    doc.erase(it);
    if (stored != settings_checksum(doc)) {
      why = "the checksum does not match the content";
      return false;
    }
    if (checked) *checked = true;
  }
  // Every section this version writes, checked whole (or from before the
  // checksum), and a field only a later version writes: not damaged, just
  // not ours to read or replace. A misspelt section alone is damage.
  const bool ours_all_there = doc.contains("int") && doc.contains("float") && doc.contains("string") &&
                              doc["int"].is_object() && doc["float"].is_object() && doc["string"].is_object();
  for (const auto& [field, value] : doc.items()) {
    // When a known section is absent the unknown field falls through to the next loop: "flaot" in
    // place of "float" ends as a wrong layout, not as a newer version.
    if (field == "int" || field == "float" || field == "string" || !ours_all_there) continue;
    if (newer) *newer = true;
    why = "made by a newer version: it holds \"" + field + "\", which this version does not know";
    return false;
  }
  for (const auto& [section, entries] : doc.items()) {
    if (section != "int" && section != "float" && section != "string")
      return bad_shape("unknown section \"" + section + "\"");
    if (!entries.is_object()) return bad_shape("section \"" + section + "\" is not an object");
    for (const auto& [key, v] : entries.items()) {
      // Catches one key used in two sections, such as an int and a float of the same name, which
      // the single output map could not hold.
      if (out.count(key)) return bad_shape("key \"" + key + "\" appears twice");
      if (section == "int") {
        // The wrong kind of value, such as 1.5, refuses the whole text. A whole number merely out
        // of range, such as 3000000000, costs only its own key and leaves a warning.
        if (!v.is_number_integer()) return bad_shape("\"" + key + "\" is not an int");
        auto i = int_from_json(v);
        if (!i) {
          warnings.push_back("\"" + key + "\" holds " + dump(v, -1) + ", outside the int range; it reads as missing");
          continue;
        }
        out[key] = *i;
      } else if (section == "float") {
        auto f = float_from_json(v);
        if (!f) return bad_shape("\"" + key + "\" is not a float");
        out[key] = *f;
      } else {
        if (!v.is_string()) return bad_shape("\"" + key + "\" is not a string");
        out[key] = v.get<std::string>();
      }
    }
  }
  return true;
}

std::string save_content_to_text(const SaveContent& content) {
  return save_content_to_text(content.strings, content.ints, content.floats, content.bools);
}

namespace {

template <class Strings, class Ints, class Floats, class Bools>
std::string save_text(const Strings& strings, const Ints& ints, const Floats& floats, const Bools& bools) {
  // The four lists in key order.
  std::string text;
  // An estimate to avoid regrowth; longer content still fits, because the string grows as needed.
  text.reserve(64 + 40 * (strings.size() + ints.size() + floats.size() + bools.size()));
  text += "{\"BoolData\":";
  append_list(text, bools);
  text += ",\"FloatData\":";
  append_list(text, floats);
  text += ",\"IntData\":";
  append_list(text, ints);
  text += ",\"StringData\":";
  append_list(text, strings);
  text += '}';
  return text;
}

}  // namespace

std::string save_content_to_text(const std::map<std::string, std::string>& strings,
                                 const std::map<std::string, int>& ints, const std::map<std::string, float>& floats,
                                 const std::map<std::string, bool>& bools) {
  return save_text(strings, ints, floats, bools);
}

// Keys must be unique within each list: a repeat would be written as given and then refused by
// read_list. Their order does not matter to the reader.
std::string save_content_to_text(std::span<const std::pair<std::string, std::string>> strings,
                                 std::span<const std::pair<std::string, int>> ints,
                                 std::span<const std::pair<std::string, float>> floats,
                                 std::span<const std::pair<std::string, bool>> bools) {
  return save_text(strings, ints, floats, bools);
}

// All or nothing: one bad item refuses the whole save, and an int out of range counts as bad here,
// unlike in settings. Extra top-level fields are ignored.
std::optional<SaveContent> save_content_from_text(std::string_view text, std::string& why) {
  Json doc;
  if (!parseable(text, save_depth, why, doc)) return std::nullopt;
  if (!doc.is_object()) {
    why = "the document is not a JSON object";
    return std::nullopt;
  }
  SaveContent c;
  auto as_string = [](const Json& j) -> std::optional<std::string> {
    if (!j.is_string()) return std::nullopt;
    return j.get<std::string>();
  };
  auto as_bool = [](const Json& j) -> std::optional<bool> {
    if (!j.is_boolean()) return std::nullopt;
    return j.get<bool>();
  };
  // Evaluation stops at the first list that fails, so why describes that one, and the partly
  // filled c is dropped.
  if (!read_list(doc, "StringData", "a string", c.strings, as_string, why) ||
      !read_list(doc, "IntData", "an int", c.ints, int_from_json, why) ||
      !read_list(doc, "FloatData", "a float", c.floats, float_from_json, why) ||
      !read_list(doc, "BoolData", "a bool", c.bools, as_bool, why))
    return std::nullopt;
  return c;
}

}  // namespace engine::detail
