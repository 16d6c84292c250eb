// The scenario script language: tokens, values, command parsing, the interpreter and the shell.
#include "runner/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/class_state.h"
#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/platform_settings.h"

namespace runner {

namespace {

struct CommandHelp {
  std::string_view usage;
  std::string_view help;
};

constexpr CommandHelp command_help[] = {
    {"load SCENE", "load a scene, then run one frame so it is built"},
    {"frames N", "run N frames"},
    {"wait S", "run frames for S real seconds (game time may be paused)"},
    {"click PATH", "click the button at PATH (hidden objects are found too), then run one frame"},
    {"key NAME", "press a key or button: down next frame, up the frame after (runs two frames)"},
    {"hold INPUT VALUE for S", "gas/brake/steer/handbrake take a number; another INPUT is a held button with"},
    {"", "true/false or a named axis with a number; held S real seconds, then released"},
    {"teleport X Y Z YAW", "put the player's truck KOVR_MAIN there facing YAW degrees, then run one frame"},
    {"platform NAME VALUE", "set a platform knob (listed below)"},
    {"set key NAME VALUE", "write a stored key: an integer, a decimal or text (memory only; the game saves)"},
    {"set FIELD VALUE", "assign a field"},
    {"print FIELD", "show a field"},
    {"print key NAME", "show a stored key"},
    {"print visible PATH", "show whether an object is visible"},
    {"dump [CLASS]", "show every class-level field (of one class)"},
    {"expect scene NAME", "the active scene is NAME"},
    {"expect FIELD OP VALUE", "compare a field; OP is one of == != < <= > >="},
    {"expect key NAME OP VALUE", "compare a stored key"},
    {"expect visible PATH", "the object exists and is visible"},
    {"expect hidden PATH", "the object exists and is hidden"},
    {"expect image FILE shows PATH", "FILE is a PNG of the screen's size in which the object at PATH"},
    {"", "differs from the ground beside it (a relative FILE is in the data folder)"},
    {"screenshot FILE", "write the current frame's picture as PNG (a relative FILE is in the data folder)"},
};

constexpr std::string_view value_rules[] = {
    "Values: 12 (integer), 0.5 or 1e3 (decimal), true/false, \"text\" (UTF-8; \\\" and \\\\ escapes).",
    "Names and paths may be quoted when they hold blanks. # starts a comment.",
    "Fields: CLASS.FIELD (class-level) or OBJECT_PATH:COMPONENT.FIELD (a component's).",
    "Comparing: numbers numerically (decimals within float precision), text by bytes,",
    "  true/false with == and != only (0 and 1 count as false and true).",
    "  A field that is neither (a vector, a reference) compares its printed text.",
    "Stored keys: expect key compares what the key holds; a missing key reads as the game",
    "  reads it, 0, 0.0 or \"\" by the type of the value in the script.",
    "Failures: unknown commands, scenes, class fields, knobs or bad arguments stop the script",
    "  before it runs (exit 2). A failed expectation, a click that does not land, a missing",
    "  object or a value a knob or field rejects stops the run there (exit 1).",
};

struct Token {
  std::string text;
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
      while (i < line.size() && std::string_view(" \t\r\"#").find(line[i]) == std::string_view::npos)
        t.text += line[i++];
    }
    out.push_back(std::move(t));
  }
  return true;
}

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

bool parse_value(const Token& t, Value& out, std::string& error) {
  if (t.quoted) return out = t.text, true;
  if (t.text == "true" || t.text == "false") return out = t.text == "true", true;
  bool decimal = false;
  if (is_number_text(t.text, decimal)) {
    std::string_view s = t.text;
    if (s.front() == '+') s.remove_prefix(1);
    if (!decimal) {
      long long v = 0;
      auto r = std::from_chars(s.data(), s.data() + s.size(), v);
      if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return out = v, true;
      return error = "integer " + t.text + " is out of range", false;
    }
    double d = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return out = d, true;
    return error = "decimal " + t.text + " is out of range", false;
  }
  return error = "expected a number, true/false or quoted text, got " + t.text, false;
}

bool parse_number(const Token& t, const char* what, double& out, std::string& error) {
  Value v;
  if (t.quoted || !parse_value(t, v, error) || !number_of(v, out)) {
    error = std::string(what) + " must be a number, got " + (t.quoted ? "\"" + t.text + "\"" : t.text);
    return false;
  }
  return true;
}

bool parse_seconds(const Token& t, double& out, std::string& error) {
  if (!parse_number(t, "seconds", out, error)) return false;
  if (out < 0) return error = "seconds must not be negative", false;
  return true;
}

// Class-level fields exist from start-up, so a wrong one is a script mistake;
// a component's field depends on the scene and is checked when it runs.
bool check_field_name(const std::string& name, std::string& error) {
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

bool parse_comparison(const std::vector<Token>& t, std::size_t at, Command& c, std::string& error) {
  auto op = compare_from_text(t[at].text);
  if (!op || t[at].quoted) return error = "expected one of == != < <= > >=, got " + t[at].text, false;
  c.op = *op;
  return parse_value(t[at + 1], c.value, error);
}

std::string trimmed(std::string_view line) {
  std::string out;
  std::size_t end = line.size();
  bool in_quote = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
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

bool wrong_count(const std::vector<Token>& t, std::size_t n, std::string_view usage, std::string& error) {
  if (t.size() == n) return false;
  error = "usage: " + std::string(usage);
  return true;
}

bool is_word(const Token& t, std::string_view w) { return !t.quoted && t.text == w; }

std::string dump_text(const std::string& class_name) {
  std::string out;
  for (auto& line : engine::dump_class_state(class_name)) out += (out.empty() ? "" : "\n") + line;
  return out;
}

}  // namespace

std::optional<Command> parse_line(std::string_view line, int line_number, std::string& error) {
  error.clear();
  std::vector<Token> t;
  if (!tokenize(line, t, error)) return std::nullopt;
  if (t.empty()) return std::nullopt;
  Command c;
  c.line = line_number;
  c.source = trimmed(line);
  const std::string& word = t[0].text;
  auto fail = [&](std::string why) {
    error = std::move(why);
    return std::optional<Command>();
  };
  if (t[0].quoted) return fail("expected a command, got quoted text");

  if (word == "load") {
    if (wrong_count(t, 2, "load SCENE", error)) return std::nullopt;
    if (!engine::scene_registered(t[1].text)) return fail("no scene named " + t[1].text);
    c.kind = CommandKind::Load;
    c.name = t[1].text;
  } else if (word == "platform") {
    if (wrong_count(t, 3, "platform NAME VALUE", error)) return std::nullopt;
    if (!engine::find_platform_setting(t[1].text)) return fail("unknown platform knob " + t[1].text);
    c.kind = CommandKind::Platform;
    c.name = t[1].text;
    if (!parse_value(t[2], c.value, error)) return std::nullopt;
  } else if (word == "frames") {
    if (wrong_count(t, 2, "frames N", error)) return std::nullopt;
    Value v;
    auto* n = parse_value(t[1], v, error) ? std::get_if<long long>(&v) : nullptr;
    if (t[1].quoted || !n || *n < 0 || *n > 100000000)
      return fail("frames takes a whole number of frames, got " + t[1].text);
    c.kind = CommandKind::Frames;
    c.amount = static_cast<double>(*n);
  } else if (word == "wait") {
    if (wrong_count(t, 2, "wait S", error)) return std::nullopt;
    if (!parse_seconds(t[1], c.amount, error)) return std::nullopt;
    c.kind = CommandKind::Wait;
  } else if (word == "click" || word == "key") {
    if (wrong_count(t, 2, word == "click" ? "click PATH" : "key NAME", error)) return std::nullopt;
    c.kind = word == "click" ? CommandKind::Click : CommandKind::Key;
    c.name = t[1].text;
  } else if (word == "hold") {
    if (t.size() != 5 || !is_word(t[3], "for")) return fail("usage: hold INPUT VALUE for S");
    c.kind = CommandKind::Hold;
    c.name = t[1].text;
    if (!parse_value(t[2], c.value, error)) return std::nullopt;
    double unused = 0;
    if (engine::driving_input_from_name(c.name) && !number_of(c.value, unused)) return fail(c.name + " takes a number");
    if (std::holds_alternative<std::string>(c.value))
      return fail(c.name + " takes true/false (a button) or a number (an axis)");
    if (!parse_seconds(t[4], c.amount, error)) return std::nullopt;
  } else if (word == "teleport") {
    if (wrong_count(t, 5, "teleport X Y Z YAW", error)) return std::nullopt;
    static constexpr const char* what[] = {"X", "Y", "Z", "YAW"};
    double v[4];
    for (int i = 0; i < 4; ++i)
      if (!parse_number(t[static_cast<std::size_t>(i) + 1], what[i], v[i], error)) return std::nullopt;
    c.kind = CommandKind::Teleport;
    for (int i = 0; i < 3; ++i) c.position[i] = static_cast<float>(v[i]);
    c.yaw = static_cast<float>(v[3]);
  } else if (word == "set") {
    if (t.size() >= 2 && is_word(t[1], "key")) {
      if (wrong_count(t, 4, "set key NAME VALUE", error)) return std::nullopt;
      c.kind = CommandKind::SetKey;
      c.name = t[2].text;
      if (!parse_value(t[3], c.value, error)) return std::nullopt;
      if (std::holds_alternative<bool>(c.value)) return fail("a stored key holds a number or text, not true/false");
    } else {
      if (wrong_count(t, 3, "set FIELD VALUE", error)) return std::nullopt;
      if (!check_field_name(t[1].text, error)) return std::nullopt;
      c.kind = CommandKind::SetField;
      c.name = t[1].text;
      if (!parse_value(t[2], c.value, error)) return std::nullopt;
    }
  } else if (word == "print") {
    if (t.size() >= 2 && (is_word(t[1], "key") || is_word(t[1], "visible"))) {
      bool key = t[1].text == "key";
      if (wrong_count(t, 3, key ? "print key NAME" : "print visible PATH", error)) return std::nullopt;
      c.kind = key ? CommandKind::PrintKey : CommandKind::PrintVisible;
      c.name = t[2].text;
    } else {
      if (wrong_count(t, 2, "print FIELD", error)) return std::nullopt;
      if (!check_field_name(t[1].text, error)) return std::nullopt;
      c.kind = CommandKind::PrintField;
      c.name = t[1].text;
    }
  } else if (word == "screenshot") {
    if (wrong_count(t, 2, "screenshot FILE", error)) return std::nullopt;
    c.kind = CommandKind::Screenshot;
    c.name = t[1].text;
  } else if (word == "dump") {
    if (t.size() > 2) return fail("usage: dump [CLASS]");
    if (t.size() == 2 && !engine::class_registered(t[1].text))
      return fail("no class " + t[1].text + " has class-level fields");
    c.kind = CommandKind::Dump;
    if (t.size() == 2) c.name = t[1].text;
  } else if (word == "expect") {
    if (t.size() < 2) return fail("usage: expect scene|visible|hidden|key|image|FIELD ...");
    if (is_word(t[1], "scene") || is_word(t[1], "visible") || is_word(t[1], "hidden")) {
      if (wrong_count(t, 3, "expect " + t[1].text + (t[1].text == "scene" ? " NAME" : " PATH"), error))
        return std::nullopt;
      c.kind = t[1].text == "scene"     ? CommandKind::ExpectScene
               : t[1].text == "visible" ? CommandKind::ExpectVisible
                                        : CommandKind::ExpectHidden;
      c.name = t[2].text;
    } else if (is_word(t[1], "image")) {
      if (t.size() != 5 || !is_word(t[3], "shows")) return fail("usage: expect image FILE shows PATH");
      c.kind = CommandKind::ExpectImage;
      c.name = t[2].text;
      c.target = t[4].text;
    } else if (is_word(t[1], "key")) {
      if (wrong_count(t, 5, "expect key NAME OP VALUE", error)) return std::nullopt;
      c.kind = CommandKind::ExpectKey;
      c.name = t[2].text;
      if (!parse_comparison(t, 3, c, error)) return std::nullopt;
      if (std::holds_alternative<bool>(c.value)) return fail("a stored key holds a number or text, not true/false");
    } else {
      if (wrong_count(t, 4, "expect FIELD OP VALUE", error)) return std::nullopt;
      if (!check_field_name(t[1].text, error)) return std::nullopt;
      c.kind = CommandKind::ExpectField;
      c.name = t[1].text;
      if (!parse_comparison(t, 2, c, error)) return std::nullopt;
    }
  } else {
    return fail("unknown command " + word + " (help lists the commands)");
  }
  return c;
}

Script parse_script(std::string_view text) {
  Script s;
  int number = 0;
  std::size_t start = 0;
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
  switch (c.kind) {
    case CommandKind::Load:
      return session.load(c.name);
    case CommandKind::ExpectScene:
      return session.expect_scene(c.name);
    case CommandKind::Platform:
      return session.platform(c.name, c.value);
    case CommandKind::Frames:
      session.frames(static_cast<int>(c.amount));
      return StepResult::pass();
    case CommandKind::Wait:
      session.wait(c.amount);
      return StepResult::pass();
    case CommandKind::Click:
      return session.click(c.name);
    case CommandKind::Key:
      session.key(c.name);
      return StepResult::pass();
    case CommandKind::Hold:
      return session.hold(c.name, c.value, c.amount);
    case CommandKind::Teleport:
      return session.teleport(c.position[0], c.position[1], c.position[2], c.yaw);
    case CommandKind::SetKey:
      return session.set_key(c.name, c.value);
    case CommandKind::SetField:
      return session.set_field(c.name, c.value);
    case CommandKind::PrintField:
      return session.print_field(c.name);
    case CommandKind::PrintKey:
      return session.print_key(c.name);
    case CommandKind::PrintVisible:
      return session.print_visible(c.name);
    case CommandKind::ExpectField:
      return session.expect_field(c.name, c.op, c.value);
    case CommandKind::ExpectKey:
      return session.expect_key(c.name, c.op, c.value);
    case CommandKind::ExpectVisible:
      return session.expect_visible(c.name);
    case CommandKind::ExpectHidden:
      return session.expect_hidden(c.name);
    case CommandKind::ExpectImage:
      return session.expect_image_shows(c.name, c.target);
    case CommandKind::Screenshot:
      return session.screenshot(c.name);
    case CommandKind::Dump:
      return StepResult::pass(dump_text(c.name));
  }
  return StepResult::fail("unhandled command");
}

namespace {

bool is_expectation(CommandKind k) {
  return k == CommandKind::ExpectScene || k == CommandKind::ExpectField || k == CommandKind::ExpectKey ||
         k == CommandKind::ExpectVisible || k == CommandKind::ExpectHidden || k == CommandKind::ExpectImage;
}

// Runs one command and writes its part of the transcript; false when it failed.
bool run_one(Session& session, const Command& c, const std::string& name, std::ostream& out, std::ostream& err) {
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
    std::istringstream lines(r.message);
    for (std::string l; std::getline(lines, l);) out << "    " << (is_expectation(c.kind) ? "ok: " : "") << l << '\n';
  }
  return true;
}

}  // namespace

int run_script(std::string_view text, const std::string& name, const SessionOptions& options, std::ostream& out,
               std::ostream& err) {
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
  for (const Command& c : script.commands)
    if (!(ok = run_one(session, c, name, out, err))) break;
  session.quit();
  out << session.summary() << '\n';
  return ok ? exit_passed : exit_failed;
}

int run_script_file(const std::filesystem::path& path, const SessionOptions& options, std::ostream& out,
                    std::ostream& err) {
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
  bool any_failed = false;
  int number = 0;
  std::string line;
  while (out << "kovr> " << std::flush, std::getline(in, line)) {
    ++number;
    std::string command = trimmed(line);
    if (command == "quit" || command == "exit") break;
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
      out << (is_expectation(c->kind) ? "ok: " : "") << r.message << '\n';
    }
  }
  // quit, exit and the end of the input all end the application normally.
  out << '\n';
  session.quit();
  out << session.summary() << '\n';
  return any_failed ? exit_failed : exit_passed;
}

std::string help_text() {
  std::ostringstream os;
  os << "Commands (one a line):\n";
  for (auto& c : command_help) {
    std::string usage(c.usage);
    usage.resize(std::max<std::size_t>(usage.size(), 26), ' ');
    os << "  " << usage << " " << c.help << '\n';
  }
  os << "  help                       this text (shell)\n"
        "  quit                       leave (shell); the game's stores save, as at a player's quit\n";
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
