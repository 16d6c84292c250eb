// The scenario script language: tokens, values, command parsing, the interpreter and the shell.
#include "runner/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <iterator>
#include <limits>
#include <ostream>
#include <sstream>
#include <utility>

#include "platform/class_state.h"
#include "platform/declared_keys.h"
#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/platform_settings.h"
#include "truck_world/road_network.h"
#include "truck_world/road_routes.h"

namespace runner {

namespace {

// Turns lines of a small command language into Command records and runs them against a Session,
// from a whole script or typed at a prompt. A line is split into tokens, matched to a row of one
// command table and checked by that row's parser; the Command keeps a pointer to the row, through
// which its run function is called later. A script is parsed to its end before a session is built,
// so one bad line stops it before a step runs, while the shell parses and runs line by line. Both
// boot the session before the first step and report saves after each one.
constexpr std::string_view value_rules[] = {
    "Values: 12 (integer), 0.5 or 1e3 (decimal), true/false, \"text\" (UTF-8; \\\" and \\\\ escapes).",
    "Names and paths may be quoted when they hold blanks. # starts a comment.",
    "Fields: CLASS.FIELD (class-level) or OBJECT_PATH:COMPONENT.FIELD (a component's).",
    "Comparing: numbers numerically (decimals within float precision), text by bytes,",
    "  true/false with == and != only (0 and 1 count as false and true).",
    "  A field that is neither (a vector, a reference) compares its printed text.",
    "Stored keys: names are the game's catalogue (keys lists what the store holds); a value",
    "  must suit the key's type. expect key compares what the key holds; a missing key reads",
    "  as the game reads it, 0, 0.0 or \"\".",
    "Durations are at most 3600 s, frames at most 1000000, teleport coordinates within 100000.",
    "Failures: unknown commands, scenes, class fields, stored keys, knobs, bad arguments or",
    "  values out of range stop the script before it runs (exit 2). A failed expectation or",
    "  wait until, a click that does not land, a missing object or a value a component's",
    "  field rejects stops the run there (exit 1).",
};

struct Token {
  std::string text;
  // Keeps text apart from words that look the same: "true" in quotes is a string, and a quoted
  // keyword such as "until" does not select a command form.
  bool quoted = false;
};

// Splits a line into words and quoted texts, dropping a trailing comment.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Reached only between tokens, so a # inside quotes stays part of the text. The word loop
    // below stops at # too: frames 5#x gives the tokens frames and 5.
    if (c == '#') break;
    Token t;
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q == '\\') {
          // A backslash as the last character leaves closed false, so the line is reported as an
          // unclosed quote and nothing is read past its end.
          if (i >= line.size()) break;
          char e = line[i++];
          if (e != '"' && e != '\\') return error = std::string("unknown escape \\") + e + " in quoted text", false;
          t.text += e;
        } else {
          t.text += q;
        }
      }
      if (!closed) return error = "quoted text is not closed", false;
    } else {
      // The first character here is no blank, quote or #, so at least one is taken and the outer
      // loop moves on. A quote ends a word without needing a blank: a"b c" gives the word a and
      // the quoted text b c.
      while (i < line.size() && std::string_view(" \t\r\"#").find(line[i]) == std::string_view::npos)
        t.text += line[i++];
    }
    out.push_back(std::move(t));
  }
  return true;
}

// Accepts a sign, digits with an optional fraction, and an optional exponent, to the end of the
// text. One digit before or after the point is enough, so .5 and 5. pass, while a lone point and
// 1e fail. Words like inf and nan fail as well, though std::from_chars would take them. The
// decimal flag means something only when the result is true.
bool is_number_text(std::string_view s, bool& decimal) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  std::size_t digits = 0, frac = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  decimal = false;
  if (i < s.size() && s[i] == '.') {
    decimal = true;
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++frac;
  }
  if (digits + frac == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    decimal = true;
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::size_t exp = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exp;
    if (exp == 0) return false;
  }
  return i == s.size();
}

// The order decides the type: quoted text is a string even when it reads "12", then true and false
// become a bool, then numbers. A number without point or exponent becomes a long long and the
// others a double, so 3 and 3.0 give different types, which parse_frames and check_key_value rely
// on.
bool parse_value(const Token& t, Value& out, std::string& error) {
  if (t.quoted) return out = t.text, true;
  if (t.text == "true" || t.text == "false") return out = t.text == "true", true;
  bool decimal = false;
  if (is_number_text(t.text, decimal)) {
    std::string_view s = t.text;
    // std::from_chars takes a leading minus but not a plus.
    if (s.front() == '+') s.remove_prefix(1);
    if (!decimal) {
      long long v = 0;
      auto r = std::from_chars(s.data(), s.data() + s.size(), v);
      if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return out = v, true;
      // The text already has the shape of an integer, so a failure here can only mean that it does
      // not fit a long long.
      return error = "integer " + t.text + " is out of range", false;
    }
    double d = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return out = d, true;
    return error = "decimal " + t.text + " is out of range", false;
  }
  return error = "expected a number, true/false or quoted text, got " + t.text, false;
}

// Replaces the error of parse_value with one that names the argument through what, so a teleport
// line tells which of its four numbers is wrong. Quoted text is refused even if it holds digits.
bool parse_number(const Token& t, const char* what, double& out, std::string& error) {
  Value v;
  if (t.quoted || !parse_value(t, v, error) || !number_of(v, out)) {
    error = std::string(what) + " must be a number, got " + (t.quoted ? "\"" + t.text + "\"" : t.text);
    return false;
  }
  return true;
}

// Stream formatting drops trailing zeros: 3600.0 gives 3600, where std::to_string would give
// 3600.000000.
std::string number_text(double v) {
  std::ostringstream os;
  os << v;
  return os.str();
}

bool parse_seconds(const Token& t, double& out, std::string& error) {
  if (!parse_number(t, "seconds", out, error)) return false;
  if (out < 0) return error = "seconds must not be negative", false;
  // The negated <= is also true for a NaN, which a plain > would let through.
  if (!(out <= max_seconds))
    return error = "seconds must be at most " + number_text(max_seconds) + ", got " + t.text, false;
  return true;
}

// Class-level fields exist from start-up, so a wrong one is a script mistake;
// a component's field depends on the scene and is checked when it runs.
bool check_field_name(const std::string& name, std::string& error) {
  // The last colon splits the name, so the object path may hold colons itself: A:B:C.x is
  // component C on the object A:B. The dot is then looked for after that colon, so dots in the
  // path do not count. An empty path, component or field is refused.
  auto colon = name.rfind(':');
  if (colon != std::string::npos) {
    auto dot = name.find('.', colon);
    if (colon == 0 || dot == std::string::npos || dot == colon + 1 || dot + 1 == name.size())
      return error = "expected OBJECT_PATH:COMPONENT.FIELD, got " + name, false;
    return true;
  }
  if (name.find('.') == std::string::npos) return error = "expected a field CLASS.FIELD, got " + name, false;
  if (!engine::find_static_field(name)) return error = "no class-level field " + name, false;
  return true;
}

// Reads t[at] and t[at + 1] without a bounds check, so callers must check the token count first.
// An operator in quotes is refused.
bool parse_comparison(const std::vector<Token>& t, std::size_t at, Command& c, std::string& error) {
  auto op = compare_from_text(t[at].text);
  if (!op || t[at].quoted) return error = "expected one of == != < <= > >=, got " + t[at].text, false;
  c.op = *op;
  return parse_value(t[at + 1], c.value, error);
}

// Gives the line as the transcript shows it, without its comment and outer blanks; blanks inside
// stay. Quotes are tracked as in tokenize, so click "A#B" # go becomes click "A#B". It does not
// fail on an unclosed quote, which lets the shell use it before the line is parsed.
std::string trimmed(std::string_view line) {
  std::string out;
  std::size_t end = line.size();
  bool in_quote = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Skips the escaped character too, or an escaped quote would end the quoted part and a later #
    // in the text would cut the line.
    if (line[i] == '\\' && in_quote) {
      ++i;
      continue;
    }
    if (line[i] == '"') in_quote = !in_quote;
    if (line[i] == '#' && !in_quote) {
      end = i;
      break;
    }
  }
  std::string_view s = line.substr(0, end);
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return out;
  auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// True means the count is wrong and error is set, so callers return false on true. The count n
// includes the command words: load SCENE is 2.
bool wrong_count(const std::vector<Token>& t, std::size_t n, std::string_view usage, std::string& error) {
  if (t.size() == n) return false;
  error = "usage: " + std::string(usage);
  return true;
}

bool is_word(const Token& t, std::string_view w) { return !t.quoted && t.text == w; }

// Joins the lines with breaks between them and none at the end, since the callers' output code
// adds the last one. An empty class name stands for the whole dump, see run_dump.
std::string dump_text(const std::string& class_name) {
  std::string out;
  for (auto& line : engine::dump_class_state(class_name)) out += (out.empty() ? "" : "\n") + line;
  return out;
}

using Tokens = std::vector<Token>;

}  // namespace

// Every command of the language: what selects it, its arguments, its parser,
// what it does and its help. Help lists them in this order.
struct CommandSpec {
  std::string_view word;
  std::string_view sub;  // a second word that selects this form ("key"), or none
  std::string_view usage;
  std::string_view help;  // a line break continues the help on the next line
  bool (*parse)(const CommandSpec&, const Tokens&, Command&, std::string&) = nullptr;  // none: shell only
  StepResult (*run)(Session&, const Command&) = nullptr;
  bool expectation = false;  // counts, and its output reads "ok: ..."
};

namespace {

bool parse_load(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (wrong_count(t, 2, spec.usage, error)) return false;
  // A script is parsed before its session is built, so a scene has to be registered by then, as
  // the static registrations at start-up do.
  if (!engine::scene_registered(t[1].text)) return error = "no scene named " + t[1].text, false;
  c.name = t[1].text;
  return true;
}

bool parse_frames(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (wrong_count(t, 2, spec.usage, error)) return false;
  Value v;
  // The pointer is null both when the value does not parse and when it is no integer. So frames
  // 1e3 is refused: its exponent makes it a double.
  auto* n = parse_value(t[1], v, error) ? std::get_if<long long>(&v) : nullptr;
  if (t[1].quoted || !n || *n < 0 || *n > max_frames)
    return error = "frames takes a whole number of frames from 0 to " + std::to_string(max_frames) + ", got " +
                   t[1].text,
           false;
  // The limit checked above keeps this exact in a double, and run_frames can cast it back to int.
  c.amount = static_cast<double>(*n);
  return true;
}

bool parse_wait(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (wrong_count(t, 2, spec.usage, error)) return false;
  return parse_seconds(t[1], c.amount, error);
}

bool parse_wait_until(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  // The whole line is seven tokens: in wait until DEMO_COUNTER.CLICKS == 1 within 5 the field is
  // t[2], the operator t[3], the value t[4] and the seconds t[6]. This check has to come first, as
  // the lines below index up to t[6].
  if (t.size() != 7 || !is_word(t[5], "within")) return error = "usage: " + std::string(spec.usage), false;
  if (!check_field_name(t[2].text, error)) return false;
  c.name = t[2].text;
  if (!parse_comparison(t, 3, c, error)) return false;
  return parse_seconds(t[6], c.amount, error);
}

// Shared by plain forms and forms with a second word: in click PATH the name is token 1, in expect
// visible PATH it is token 2. The name is not checked here, so a wrong path shows up when the step
// runs.
bool parse_name(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  const std::size_t at = spec.sub.empty() ? 1 : 2;
  if (wrong_count(t, at + 1, spec.usage, error)) return false;
  c.name = t[at].text;
  return true;
}

bool parse_hold(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (t.size() != 5 || !is_word(t[3], "for")) return error = "usage: " + std::string(spec.usage), false;
  c.name = t[1].text;
  if (!parse_value(t[2], c.value, error)) return false;
  double unused = 0;
  // A driving input must convert to a number, and this is just a test: the value goes on as it was
  // parsed. Other inputs may take a bool or a number, so the next check refuses text alone.
  if (engine::driving_input_from_name(c.name) && !number_of(c.value, unused))
    return error = c.name + " takes a number", false;
  if (std::holds_alternative<std::string>(c.value))
    return error = c.name + " takes true/false (a button) or a number (an axis)", false;
  return parse_seconds(t[4], c.amount, error);
}

bool parse_teleport(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (wrong_count(t, 5, spec.usage, error)) return false;
  static constexpr const char* what[] = {"X", "Y", "Z", "YAW"};
  static constexpr double limit[] = {max_world_coordinate, max_world_coordinate, max_world_coordinate,
                                     max_teleport_yaw};
  double v[4];
  for (std::size_t i = 0; i < 4; ++i) {
    if (!parse_number(t[i + 1], what[i], v[i], error)) return false;
    // Checked as doubles before the narrowing to float below. The negated <= refuses a NaN as
    // well.
    if (!(std::fabs(v[i]) <= limit[i]))
      return error = std::string(what[i]) + " must be within -" + number_text(limit[i]) + " and " +
                     number_text(limit[i]) + ", got " + t[i + 1].text,
             false;
  }
  for (int i = 0; i < 3; ++i) c.position[i] = static_cast<float>(v[i]);
  c.yaw = static_cast<float>(v[3]);
  return true;
}

// The object's path is kept unchecked, because the object may come into being while the script
// runs; run_teleport_to looks it up. The yaw has the same limit as in parse_teleport.
bool parse_teleport_to(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (wrong_count(t, 4, spec.usage, error)) return false;
  c.name = t[2].text;
  double yaw = 0;
  if (!parse_number(t[3], "YAW", yaw, error)) return false;
  if (!(std::fabs(yaw) <= max_teleport_yaw))
    return error = "YAW must be within -" + number_text(max_teleport_yaw) + " and " + number_text(max_teleport_yaw), false;
  c.yaw = static_cast<float>(yaw);
  return true;
}

// A place is checked against the road table now; an object's path when the step runs.
bool parse_drive_to(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  // Three tokens are drive to NAME and five are drive to NAME within S; four would be a within
  // without its number or a stray word.
  if ((t.size() != 3 && t.size() != 5) || (t.size() == 5 && !is_word(t[3], "within")))
    return error = "usage: " + std::string(spec.usage), false;
  c.name = t[2].text;
  // A leading slash marks an object path, which is left for the run. With an empty road table
  // there is nothing to check against, so names pass here too.
  if (!c.name.starts_with("/") && !kovr::road_place(c.name) && !kovr::road_places().empty()) {
    const std::string nearest = kovr::nearest_place_name(c.name);
    return error = "no place " + c.name + " in the road table" + (nearest.empty() ? "" : " (did you mean " + nearest + "?)"),
           false;
  }
  // Stands for no limit given. parse_seconds refuses negative numbers, so a typed limit cannot be
  // mistaken for it; within 0 stays 0.
  c.amount = -1;
  return t.size() == 3 || parse_seconds(t[4], c.amount, error);
}

bool parse_platform(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (wrong_count(t, 3, spec.usage, error)) return false;
  if (!engine::find_platform_setting(t[1].text)) return error = "unknown platform knob " + t[1].text, false;
  c.name = t[1].text;
  if (!parse_value(t[2], c.value, error)) return false;
  std::string why;
  // The knob's own check judges the value while the script is being parsed, so a bad one stops the
  // script before it runs.
  if (!engine::check_platform_setting(c.name, c.value, why)) return error = c.name + ": " + why, false;
  return true;
}

// Many of the game record's fields are stored under another name, a word
// more or less ("PLAYER_LICENSE" lives in "LICENSE", "KILOMETER_ALL" in
// "PLAYER_KILOMETER_ALL"); such a key is the one meant, whatever is spelt
// closer. A key that only ends in the name counts when it is the only one.
std::string key_by_whole_words(std::string_view name) {
  // Drops leading words one at a time, trying the longest rest first: A_B_C looks for B_C and then
  // C. The first declared one wins.
  for (auto cut = name.find('_'); cut != std::string_view::npos; cut = name.find('_', cut + 1))
    if (engine::find_declared_key(name.substr(cut + 1))) return std::string(name.substr(cut + 1));
  std::string found;
  int count = 0;
  for (const engine::DeclaredKey& k : engine::declared_keys()) {
    const std::string_view key = k.name;
    // The size test keeps the index of the character before the match from wrapping below zero.
    // That character must be an underscore, so the match starts at a whole word: for KILOMETER_ALL
    // in PLAYER_KILOMETER_ALL it is index 20 - 13 - 1 = 6, the one after PLAYER.
    if (key.size() > name.size() && key.ends_with(name) && key[key.size() - name.size() - 1] == '_') {
      found = k.name;
      ++count;
    }
  }
  // Two or more matches are ambiguous and give an empty string, on which check_key_name falls back
  // to the nearest spelling.
  return count == 1 ? found : std::string();
}

// A key the game does not declare is a typo far more often than a new key.
bool check_key_name(const std::string& name, std::string& error) {
  // With no keys declared there is no catalogue to check against, so names pass.
  if (engine::find_declared_key(name) || engine::declared_keys().empty()) return true;
  std::string nearest = key_by_whole_words(name);
  if (nearest.empty()) nearest = engine::nearest_declared_key(name);
  const std::string field = "GAME." + name;
  const std::string field_note =
      engine::find_static_field(field) ? " " + field + " is a field, not a stored key" : std::string();
  error = "no stored key " + name + " in the catalogue" +
          (nearest.empty() ? "" : " (did you mean " + nearest + "?" + field_note + ")");
  return false;
}

// The value a script writes or compares must suit the key's declared type.
bool check_key_value(const std::string& name, const Value& value, bool writing, std::string& error) {
  // Comes before the lookup, so true or false is refused for undeclared keys too.
  if (std::holds_alternative<bool>(value)) return error = "a stored key holds a number or text, not true/false", false;
  const engine::DeclaredKey* k = engine::find_declared_key(name);
  // An undeclared key has no type to check against. The callers run check_key_name next, and that
  // refuses the name when there is a catalogue.
  if (!k) return true;
  const bool text = std::holds_alternative<std::string>(value);
  const std::string type(engine::declared_key_type_text(k->type));
  switch (k->type) {
    case engine::DeclaredKeyType::String:
      if (!text) return error = name + " is a string key; give it quoted text", false;
      return true;
    case engine::DeclaredKeyType::Int:
      if (text) return error = name + " is an int key; give it a whole number", false;
      // Writing is stricter than comparing: set key DEMO_CLICKS 2.5 is refused, while expect key
      // DEMO_CLICKS < 2.5 is a fair question about an int key.
      if (writing) {
        auto* i = std::get_if<long long>(&value);
        if (!i) return error = name + " is an int key; give it a whole number, not a decimal", false;
        // The value was parsed as a long long, so 3000000000 gets this far and is stopped here
        // where int has 32 bits.
        if (!std::in_range<int>(*i)) return error = name + ": " + std::to_string(*i) + " does not fit an int key", false;
      }
      return true;
    case engine::DeclaredKeyType::Float:
      if (text) return error = name + " is a float key; give it a number", false;
      if (writing) {
        double d = 0;
        number_of(value, d);
        // The largest float is about 3.4e38, so 1e39 is refused though it is a valid double. Whole
        // numbers are fine for a float key.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
          return error = name + ": " + engine::field_value_text(value) + " does not fit a float key", false;
      }
      return true;
  }
  (void)type;
  return true;
}

bool parse_set_key(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (wrong_count(t, 4, spec.usage, error)) return false;
  c.name = t[2].text;
  if (!parse_value(t[3], c.value, error)) return false;
  return check_key_value(c.name, c.value, true, error) && check_key_name(c.name, error);
}

bool parse_set_field(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (wrong_count(t, 3, spec.usage, error)) return false;
  if (!check_field_name(t[1].text, error)) return false;
  c.name = t[1].text;
  if (!parse_value(t[2], c.value, error)) return false;
  // A class-level field knows its type now; a component's is checked when it runs.
  if (const engine::StaticField* f = engine::find_static_field(c.name); f && f->fits && !f->fits(c.value))
    return error = c.name + " does not take " + engine::field_value_text(c.value) + " (wrong type or out of range)",
           false;
  return true;
}

bool parse_type(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (wrong_count(t, 3, spec.usage, error)) return false;
  c.name = t[1].text;
  // Guarantees that the value is a string, which run_type needs: its std::get would throw on
  // another type.
  if (!t[2].quoted) return error = "type takes its text in quotes, got " + t[2].text, false;
  c.value = t[2].text;
  return true;
}

bool parse_field(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (wrong_count(t, 2, spec.usage, error)) return false;
  if (!check_field_name(t[1].text, error)) return false;
  c.name = t[1].text;
  return true;
}

bool parse_dump(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (t.size() > 2) return error = "usage: " + std::string(spec.usage), false;
  if (t.size() == 2 && !engine::class_registered(t[1].text))
    return error = "no class " + t[1].text + " has class-level fields", false;
  // Without a class the name stays empty, and run_dump takes that as the whole dump.
  if (t.size() == 2) c.name = t[1].text;
  return true;
}

bool parse_keys(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (t.size() > 2) return error = "usage: " + std::string(spec.usage), false;
  // An empty name is an empty prefix, the same value run_dump passes to list the whole store.
  if (t.size() == 2) c.name = t[1].text;
  return true;
}

bool parse_expect_field(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (wrong_count(t, 4, spec.usage, error)) return false;
  if (!check_field_name(t[1].text, error)) return false;
  c.name = t[1].text;
  return parse_comparison(t, 2, c, error);
}

bool parse_expect_key(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (wrong_count(t, 5, spec.usage, error)) return false;
  c.name = t[2].text;
  if (!parse_comparison(t, 3, c, error)) return false;
  return check_key_value(c.name, c.value, false, error) && check_key_name(c.name, error);
}

bool parse_expect_image(const CommandSpec& spec, const Tokens& t, Command& c, std::string& error) {
  if (t.size() != 5 || !is_word(t[3], "shows")) return error = "usage: " + std::string(spec.usage), false;
  // The file goes into name and the object's path into target, in the order expect_image_shows
  // takes them.
  c.name = t[2].text;
  c.target = t[4].text;
  return true;
}

StepResult run_load(Session& s, const Command& c) { return s.load(c.name); }
StepResult run_frames(Session& s, const Command& c) {
  s.frames(static_cast<int>(c.amount));
  return StepResult::pass();
}
StepResult run_wait(Session& s, const Command& c) {
  s.wait(c.amount);
  return StepResult::pass();
}
StepResult run_wait_until(Session& s, const Command& c) { return s.wait_until(c.name, c.op, c.value, c.amount); }
StepResult run_click(Session& s, const Command& c) { return s.click(c.name); }
StepResult run_type(Session& s, const Command& c) { return s.type(c.name, std::get<std::string>(c.value)); }
StepResult run_key(Session& s, const Command& c) {
  s.key(c.name);
  return StepResult::pass();
}
StepResult run_hold(Session& s, const Command& c) { return s.hold(c.name, c.value, c.amount); }
StepResult run_teleport(Session& s, const Command& c) {
  return s.teleport(c.position[0], c.position[1], c.position[2], c.yaw);
}
// Onto the ground under an object, wherever the game put it (a marker placed by a draw).
StepResult run_teleport_to(Session& s, const Command& c) {
  // Looked up when the step runs, so the truck goes to where the object is at that moment.
  const engine::GameObject* o = engine::find_any(c.name);
  if (!o) return StepResult::fail("teleport to: nothing at " + c.name);
  const engine::Vec3 at = o->transform().position();
  // Takes x and z from the object but the height from the terrain, plus 0.6: over ground at 2.0
  // the truck is put at 2.6, even if the object hangs higher.
  return s.teleport(at.x, engine::physics::terrain_height(at.x, at.z) + 0.6f, at.z, c.yaw);
}
StepResult run_drive_to(Session& s, const Command& c) { return s.drive_to(c.name, c.amount); }
StepResult run_platform(Session& s, const Command& c) { return s.platform(c.name, c.value); }
StepResult run_set_key(Session& s, const Command& c) { return s.set_key(c.name, c.value); }
StepResult run_set_field(Session& s, const Command& c) { return s.set_field(c.name, c.value); }
StepResult run_print_field(Session& s, const Command& c) { return s.print_field(c.name); }
StepResult run_print_key(Session& s, const Command& c) { return s.print_key(c.name); }
StepResult run_print_visible(Session& s, const Command& c) { return s.print_visible(c.name); }
StepResult run_keys(Session& s, const Command& c) { return s.list_keys(c.name); }
StepResult run_dump(Session& s, const Command& c) {
  std::string text = dump_text(c.name);
  // The whole dump also shows what the store holds; dump CLASS stays short.
  if (c.name.empty()) {
    // An empty prefix lists the whole store. The line break goes in only when there are class
    // fields above it, so the message does not start with a blank line.
    StepResult keys = s.list_keys({});
    text += (text.empty() ? "" : "\n") + keys.message;
  }
  return StepResult::pass(text);
}
StepResult run_expect_scene(Session& s, const Command& c) { return s.expect_scene(c.name); }
StepResult run_expect_field(Session& s, const Command& c) { return s.expect_field(c.name, c.op, c.value); }
StepResult run_expect_key(Session& s, const Command& c) { return s.expect_key(c.name, c.op, c.value); }
StepResult run_expect_visible(Session& s, const Command& c) { return s.expect_visible(c.name); }
StepResult run_expect_hidden(Session& s, const Command& c) { return s.expect_hidden(c.name); }
StepResult run_expect_gone(Session& s, const Command& c) { return s.expect_gone(c.name); }
StepResult run_expect_image(Session& s, const Command& c) { return s.expect_image_shows(c.name, c.target); }
StepResult run_screenshot(Session& s, const Command& c) { return s.screenshot(c.name); }

}  // namespace

namespace {

// To add a command, add a row with its parser and run function; lookup, usage errors and help all
// read this table. The final true marks an expectation. The help and quit rows have no parser,
// which makes parse_line refuse them in scripts; the shell handles both itself.
constexpr CommandSpec commands[] = {
    {"load", "", "load SCENE", "load a scene, then run one frame so it is built", parse_load, run_load},
    {"frames", "", "frames N", "run N frames", parse_frames, run_frames},
    {"wait", "", "wait S", "run frames for S seconds of unscaled time: frame intervals, not the\nwall clock (game time may be paused)", parse_wait, run_wait},
    {"wait", "until", "wait until FIELD OP VALUE within S",
     "run frames until the comparison holds\n(checked before each frame); fails when S unscaled seconds pass first",
     parse_wait_until,
     run_wait_until, true},
    {"click", "", "click PATH", "click the button at PATH (hidden objects are found too), then run one frame",
     parse_name, run_click},
    {"type", "", "type PATH \"TEXT\"",
     "type TEXT into the input field at PATH and finish editing it, then run one frame", parse_type, run_type},
    {"key", "", "key NAME", "press a key or button: down next frame, up the frame after (runs two frames)",
     parse_name, run_key},
    {"hold", "", "hold INPUT VALUE for S",
     "gas/brake/steer/handbrake take a number; another INPUT is a held button with\n"
     "true/false or a named axis with a number; held S unscaled seconds, then released",
     parse_hold, run_hold},
    {"teleport", "", "teleport X Y Z YAW", "put the player's truck KOVR_MAIN there facing YAW degrees, then run one frame",
     parse_teleport, run_teleport},
    {"teleport", "to", "teleport to PATH YAW", "put the truck on the ground under the object at PATH facing YAW degrees, then run one frame",
     parse_teleport_to, run_teleport_to},
    {"drive", "to", "drive to NAME [within S]",
     "drive the truck along the roads to a place of the road table or to the object\n"
     "at /PATH, through the player's controls; fails with where it got to when it\n"
     "stalls, is blocked, leaves the road, runs dry or S game seconds pass (default:\n"
     "the route at 15 km/h plus a minute)",
     parse_drive_to, run_drive_to},
    {"platform", "", "platform NAME VALUE", "set a platform knob (listed below)", parse_platform, run_platform},
    {"set", "key", "set key NAME VALUE", "write a stored key: an integer, a decimal or text (memory only; the game saves)",
     parse_set_key, run_set_key},
    {"set", "", "set FIELD VALUE", "assign a field", parse_set_field, run_set_field},
    {"print", "key", "print key NAME", "show a stored key", parse_name, run_print_key},
    {"print", "visible", "print visible PATH", "show whether an object is visible", parse_name, run_print_visible},
    {"print", "", "print FIELD", "show a field", parse_field, run_print_field},
    {"keys", "", "keys [PREFIX]", "show the stored keys whose names begin with PREFIX, and their values", parse_keys,
     run_keys},
    {"dump", "", "dump [CLASS]", "show every class-level field (of one class); without CLASS also every stored key",
     parse_dump, run_dump},
    {"expect", "scene", "expect scene NAME", "the active scene is NAME", parse_name, run_expect_scene, true},
    {"expect", "key", "expect key NAME OP VALUE", "compare a stored key", parse_expect_key, run_expect_key, true},
    {"expect", "visible", "expect visible PATH", "the object exists and is visible", parse_name, run_expect_visible,
     true},
    {"expect", "hidden", "expect hidden PATH", "the object exists and is hidden", parse_name, run_expect_hidden, true},
    {"expect", "gone", "expect gone PATH", "no object is at the path, hidden or not", parse_name, run_expect_gone, true},
    {"expect", "image", "expect image FILE shows PATH",
     "FILE is a PNG of the screen's size in which the object at PATH\n"
     "differs from the ground beside it (a relative FILE is in the data folder)",
     parse_expect_image, run_expect_image, true},
    {"expect", "", "expect FIELD OP VALUE", "compare a field; OP is one of == != < <= > >=", parse_expect_field,
     run_expect_field, true},
    {"screenshot", "", "screenshot FILE",
     "write the current frame's picture as PNG (a relative FILE is in the data folder)", parse_name, run_screenshot},
    {"help", "", "help", "this text (shell)"},
    {"quit", "", "quit", "leave (shell; exit does the same); the game's stores save, as at a player's quit"},
};

// The form a line's first words select: a form with its second word first,
// then the command's plain form.
const CommandSpec* find_command(const Tokens& t) {
  // Remembered while the scan goes on, since a form with a second word may stand further down. For
  // expect key the key row returns at once, and for expect DEMO_COUNTER.CLICKS no second word
  // fits, so the plain row is used. A word without a plain row, such as drive, can give null.
  const CommandSpec* plain = nullptr;
  for (const CommandSpec& spec : commands) {
    if (t[0].text != spec.word) continue;
    if (spec.sub.empty()) {
      if (!plain) plain = &spec;
    } else if (t.size() >= 2 && is_word(t[1], spec.sub)) {
      return &spec;
    }
  }
  return plain;
}

// Joins the usages of the rows that share a word, in table order: for print that is print key NAME
// | print visible PATH | print FIELD.
std::string forms_of(std::string_view word) {
  std::string out;
  for (const CommandSpec& spec : commands)
    if (spec.word == word) out += (out.empty() ? "" : " | ") + std::string(spec.usage);
  return out;
}

}  // namespace

// An empty result has two meanings: with error empty the line was blank or a comment, with error
// set it is wrong. Callers have to look at both, and so error is cleared first.
std::optional<Command> parse_line(std::string_view line, int line_number, std::string& error) {
  error.clear();
  Tokens t;
  if (!tokenize(line, t, error)) return std::nullopt;
  if (t.empty()) return std::nullopt;
  if (t[0].quoted) return error = "expected a command, got quoted text", std::nullopt;
  const CommandSpec* spec = find_command(t);
  if (!spec) {
    // Only some forms of this word (expect key ...) and none plain: show them all.
    bool known = std::any_of(std::begin(commands), std::end(commands), [&](auto& c) { return c.word == t[0].text; });
    error = known ? "usage: " + forms_of(t[0].text) : "unknown command " + t[0].text + " (help lists the commands)";
    return std::nullopt;
  }
  if (!spec->parse) return error = std::string(spec->usage) + " works in the shell only", std::nullopt;
  Command c;
  c.line = line_number;
  c.source = trimmed(line);
  // Points into the constant table, which lives as long as the program, so a Command may be copied
  // and kept freely.
  c.spec = spec;
  if (!spec->parse(*spec, t, c, error)) {
    // A plain form's usage alone would hide the others (expect key ...).
    if (spec->sub.empty() && error.starts_with("usage: ")) error = "usage: " + forms_of(spec->word);
    return std::nullopt;
  }
  return c;
}

// Collects the errors of the whole text instead of stopping at the first, so a script's mistakes
// can be shown together. Blank and comment lines are counted as well, which keeps the numbers
// equal to those in the file.
Script parse_script(std::string_view text) {
  Script s;
  int number = 0;
  std::size_t start = 0;
  // The <= lets a last line without a line break through and still ends: in a text of 15
  // characters the last line ends at 15 and start becomes 16. After a final line break it reads
  // one more empty line, which adds nothing.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    std::string error;
    if (auto c = parse_line(text.substr(start, end - start), number, error))
      s.commands.push_back(std::move(*c));
    else if (!error.empty())
      s.errors.push_back({number, error});
    start = end + 1;
  }
  return s;
}

StepResult execute(Session& session, const Command& c) {
  // Guards a Command that did not come from parse_line and so has no row to run.
  if (!c.spec || !c.spec->run) return StepResult::fail("not a command that runs");
  return c.spec->run(session, c);
}

bool is_expectation(const Command& c) { return c.spec && c.spec->expectation; }


namespace {

// Runs one command and writes its part of the transcript; false when it failed.
bool run_one(Session& session, const Command& c, const std::string& name, std::ostream& out, std::ostream& err) {
  // The command is written before it runs, so what the session prints during the step stands below
  // it. Saves are reported before the result is looked at, so a failed step shows its saves too.
  out << c.line << "> " << c.source << '\n';
  StepResult r = execute(session, c);
  session.report_saves();
  if (!r.ok) {
    out << "    FAILED: " << r.message << '\n';
    err << "kovr: " << (name.empty() ? "" : name + ":" + std::to_string(c.line) + ": ") << c.source << ": " << r.message
        << '\n';
    return false;
  }
  if (!r.message.empty()) {
    // A message may hold several lines, as a dump does; they are indented one by one, and an
    // expectation's lines get ok: in front.
    std::istringstream lines(r.message);
    for (std::string l; std::getline(lines, l);) out << "    " << (is_expectation(c) ? "ok: " : "") << l << '\n';
  }
  return true;
}

}  // namespace

int run_script(std::string_view text, const std::string& name, const SessionOptions& options, std::ostream& out,
               std::ostream& err) {
  // Parsed before the Session exists, so a script with errors boots nothing. Those errors and a
  // failed boot return exit_bad_script, while a step that fails returns exit_failed.
  Script script = parse_script(text);
  if (!script.errors.empty()) {
    for (auto& e : script.errors) err << "kovr: " << name << ":" << e.line << ": " << e.message << '\n';
    return exit_bad_script;
  }
  Session session(options, &out);
  if (StepResult r = session.boot(); !r.ok) {
    err << "kovr: " << r.message << '\n';
    return exit_bad_script;
  }
  session.report_saves();
  bool ok = true;
  std::size_t next = 0;
  // The index moves on before the step runs, so after the loop it stands at the first command not
  // run. The test for a game that has quit comes before each step, as a step may end the game.
  while (next < script.commands.size() && !session.game_quit())
    if (!(ok = run_one(session, script.commands[next++], name, out, err))) break;
  if (session.game_quit()) {
    // The game ended the application itself, and its quit saved what it holds.
    session.report_saves();
    out << "  [frame " << engine::frame_count() << "] the game quit";
    if (next < script.commands.size()) {
      out << "; not run:\n";
      // If the third of five commands quits the game, next is 3 and the fourth and fifth are
      // listed. Leaving them out does not change ok, so the script still passes if the steps that
      // ran did.
      for (; next < script.commands.size(); ++next)
        out << script.commands[next].line << "> " << script.commands[next].source << '\n';
    } else {
      out << '\n';
    }
  } else {
    // Reached after a failed step as well, so the application ends normally there too. The other
    // branch skips it because the game has already quit.
    session.quit();
  }
  out << session.summary() << '\n';
  return ok ? exit_passed : exit_failed;
}

int run_script_file(const std::filesystem::path& path, const SessionOptions& options, std::ostream& out,
                    std::ostream& err) {
  // A folder opens as a stream that reads nothing: that would pass with no step run.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    err << "kovr: " << path.string() << " is a folder; play takes a script file\n";
    return exit_bad_script;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err << "kovr: cannot read the script " << path.string() << '\n';
    return exit_bad_script;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return run_script(text.str(), path.string(), options, out, err);
}

int run_shell(std::istream& in, const SessionOptions& options, std::ostream& out, std::ostream& err) {
  Session session(options, &out);
  if (StepResult r = session.boot(); !r.ok) {
    err << "kovr: " << r.message << '\n';
    return exit_bad_script;
  }
  session.report_saves();
  out << "kovr shell: help lists the commands, quit leaves\n";
  // Set by steps that fail when run. A line that does not parse is reported and leaves the exit
  // code alone, unlike in a script.
  bool any_failed = false;
  int number = 0;
  std::string line;
  // The prompt is flushed before the read, or it might not show while the shell waits. The result
  // of getline ends the loop at the end of the input.
  while (out << "kovr> " << std::flush, std::getline(in, line)) {
    ++number;
    std::string command = trimmed(line);
    if (command == "quit" || command == "exit") break;
    // Caught before parse_line, which would answer that help works in the shell only. The
    // comparison uses the trimmed line, so help with a comment behind it works.
    if (command == "help") {
      out << help_text();
      continue;
    }
    std::string error;
    auto c = parse_line(line, number, error);
    if (!c) {
      if (!error.empty()) err << "kovr: " << error << '\n';
      continue;
    }
    // The shell echoes nothing: the command is on the screen already.
    StepResult r = execute(session, *c);
    session.report_saves();
    if (!r.ok) {
      any_failed = true;
      err << "kovr: " << r.message << '\n';
    } else if (!r.message.empty()) {
      out << (is_expectation(*c) ? "ok: " : "") << r.message << '\n';
    }
    if (session.game_quit()) {
      out << "the game quit\n";
      break;
    }
  }
  // quit, exit and the end of the input all end the application normally.
  out << '\n';
  // Skipped when the game has quit by itself, so the application is not quit twice.
  if (!session.game_quit()) session.quit();
  out << session.summary() << '\n';
  return any_failed ? exit_failed : exit_passed;
}

// Built from the command table, the value rules and the platform settings, so it follows changes
// to them. The knob values are read at the time of the call, so help typed after a platform
// command shows the new setting.
std::string help_text() {
  std::ostringstream os;
  os << "Commands (one a line):\n";
  for (const CommandSpec& c : commands) {
    std::string_view help = c.help;
    std::string usage(c.usage);
    for (;;) {
      // Pads the usage to a column of 26. The maximum keeps longer ones whole, as a plain resize
      // to 26 would cut the 34 characters of wait until FIELD OP VALUE within S.
      usage.resize(std::max<std::size_t>(usage.size(), 26), ' ');
      auto cut = help.find('\n');
      os << "  " << usage << " " << help.substr(0, cut) << '\n';
      if (cut == std::string_view::npos) break;
      help.remove_prefix(cut + 1);
      // Further help lines get an empty usage, which the padding turns into blanks, so they line
      // up under the first.
      usage.clear();
    }
  }
  for (auto& line : value_rules) os << line << '\n';
  os << "Platform knobs:\n";
  for (const engine::PlatformSetting* s : engine::platform_settings()) {
    std::string knob = s->name;
    knob.resize(std::max<std::size_t>(knob.size(), 26), ' ');
    os << "  " << knob << " " << s->help << " (now " << s->get() << ")\n";
  }
  return os.str();
}

}  // namespace runner
