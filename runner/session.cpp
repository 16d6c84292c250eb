// The run a script or a test drives: boot, steps, lookups, expectations and the transcript.
#include "runner/session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <system_error>
#include <vector>

#include "platform/app.h"
#include "platform/data_folder_lock.h"
#include "platform/declared_keys.h"
#include "platform/display.h"
#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/platform_settings.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/screen_capture.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"

namespace runner {

namespace fs = std::filesystem;

namespace {

// One table serves both compare_from_text and compare_text, so an operator added here can be
// parsed and printed back in the same spelling. Compare::Equal, for example, is read from "==" and
// written as "==" in a transcript line.
struct CompareName {
  Compare op;
  std::string_view text;
};
constexpr CompareName compare_names[] = {
    {Compare::Equal, "=="},     {Compare::NotEqual, "!="}, {Compare::Less, "<"},
    {Compare::LessEqual, "<="}, {Compare::Greater, ">"},   {Compare::GreaterEqual, ">="},
};

// Wraps the text without escaping anything inside it, so a value holding a quote or a line break
// appears in the transcript exactly as stored.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string frame_tag(long long frame) { return "  [frame " + std::to_string(frame) + "] "; }
std::string frame_tag() { return frame_tag(engine::frame_count()); }

// The folder part of an object path ("/A/B" for "/A/B/C"), empty at the top.
std::string_view parent_of(std::string_view path) {
  // A path with one level, such as "/A", has its only slash at position 0 and gives an empty view.
  // That is what ends the upward walk in common_parent. The result points into the caller's
  // string, which must outlive it.
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos || slash == 0 ? std::string_view() : path.substr(0, slash);
}

// The deepest folder holding every path ("/CARGO_BASES"), empty when only the top does.
std::string common_parent(const std::vector<std::string>& paths) {
  // Starts from the first path's folder, so the list must not be empty; flush_shown calls this for
  // batches of two or more.
  std::string_view common = parent_of(paths.front());
  for (const std::string& p : paths) {
    // Climbs one folder at a time until the candidate is a prefix of the path and is followed by a
    // slash. For "/A/B/C" and "/A/BC/D" the candidate "/A/B" matches as text, but the next
    // character is "C", so it climbs to "/A".
    while (!common.empty() && !(p.size() > common.size() && p.compare(0, common.size(), common) == 0 &&
                                p[common.size()] == '/'))
      common = parent_of(common);
    if (common.empty()) break;
  }
  // The views point into the caller's paths, so the answer is copied into a string before it
  // leaves.
  return std::string(common);
}

// A field found by name, good until the next frame step.
struct FieldAccess {
  // The value comes back empty when the field has no form compare_values can use, while text still
  // describes it. The assign call answers false when the field does not take that kind of value.
  std::function<std::optional<Value>()> value;
  std::function<std::string()> text;
  std::function<bool(const Value&)> assign;
};

// Accepts two spellings: a name without a colon is a class-level field, and
// OBJECT_PATH:COMPONENT.FIELD is a field on one object. On failure the result is empty and the
// error says which part could not be found, so callers can pass it on as the step's message.
std::optional<FieldAccess> find_field(const std::string& name, std::string& error) {
  // The last colon splits the name, so an object path may itself contain colons. The first dot
  // after it then ends the component name, which leaves further dots to the field name: "/A:B.c.d"
  // gives path "/A", component "B" and field "c.d".
  auto colon = name.rfind(':');
  if (colon == std::string::npos) {
    const engine::StaticField* f = engine::find_static_field(name);
    if (!f) {
      error = "no class-level field " + name;
      return std::nullopt;
    }
    return FieldAccess{f->value, f->text, f->assign};
  }
  std::string path = name.substr(0, colon);
  std::string rest = name.substr(colon + 1);
  auto dot = rest.find('.');
  if (path.empty() || dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) {
    error = "expected OBJECT_PATH:COMPONENT.FIELD, got " + name;
    return std::nullopt;
  }
  std::string type = rest.substr(0, dot);
  std::string field = rest.substr(dot + 1);
  engine::GameObject* object = engine::find_any(path);
  if (!object) {
    error = "no object " + path;
    return std::nullopt;
  }
  auto ref = engine::find_instance_field(*object, type, field);
  if (!ref) {
    error = path + " has no component " + type;
    return std::nullopt;
  }
  if (!ref->field) {
    error = type + " on " + path + " has no inspectable field " + field;
    return std::nullopt;
  }
  // The lambdas keep plain pointers into the live component, not a copy of the value. This makes a
  // later read see the current state, and it is why wait_until looks the field up again after
  // every frame.
  const engine::InstanceField* f = ref->field;
  void* base = ref->base;
  return FieldAccess{[f, base] { return f->value(base); }, [f, base] { return f->text(base); },
                     [f, base](const Value& v) { return f->assign(base, v); }};
}

enum class KeyType { Int, Float, String };

// A true/false value has no stored type and gives nothing. set_key and expect_key both rely on
// that to turn such values away.
std::optional<KeyType> literal_key_type(const Value& v) {
  if (std::holds_alternative<long long>(v)) return KeyType::Int;
  if (std::holds_alternative<double>(v)) return KeyType::Float;
  if (std::holds_alternative<std::string>(v)) return KeyType::String;
  return std::nullopt;
}

std::optional<KeyType> declared_key_type(const std::string& key) {
  const engine::DeclaredKey* k = engine::find_declared_key(key);
  if (!k) return std::nullopt;
  switch (k->type) {
    case engine::DeclaredKeyType::Int:
      return KeyType::Int;
    case engine::DeclaredKeyType::Float:
      return KeyType::Float;
    case engine::DeclaredKeyType::String:
      return KeyType::String;
  }
  return std::nullopt;
}

// The store reads a key of another type as zero or empty, so a non-zero read
// tells the type; a zero one is settled by the key's last write, if any.
std::optional<KeyType> held_key_type(const std::string& key) {
  // Tries text, then float, then int, and takes the first that reads as non-empty or non-zero. An
  // int key holding 5 reads as empty text and 0.0, then as 5, so it is Int. A key holding 0 fails
  // all three reads and falls through to the journal.
  auto& s = engine::stored_settings();
  if (!s.has_key(key)) return std::nullopt;
  if (!s.get_string(key).empty()) return KeyType::String;
  if (s.get_float(key) != 0.0f) return KeyType::Float;
  if (s.get_int(key) != 0) return KeyType::Int;
  // The index is checked against the journal's present size because the journal discards old
  // entries when it fills up. With no usable entry the type stays unknown and the caller picks a
  // default.
  if (auto i = s.last_write_index(key); i && *i < s.journal().size()) {
    switch (s.journal()[*i].kind) {
      case engine::SettingsJournalEntry::Kind::SetInt:
        return KeyType::Int;
      case engine::SettingsJournalEntry::Kind::SetFloat:
        return KeyType::Float;
      case engine::SettingsJournalEntry::Kind::SetString:
        return KeyType::String;
      default:
        break;
    }
  }
  return std::nullopt;
}

// The caller must settle the type first, since reading under the wrong one gives zero or empty
// text instead of an error. Ints and floats are widened to the two number forms a Value holds, so
// compare_values needs no special case for stored keys.
Value read_key(const std::string& key, KeyType type) {
  auto& s = engine::stored_settings();
  switch (type) {
    case KeyType::Int:
      return Value(static_cast<long long>(s.get_int(key)));
    case KeyType::Float:
      return Value(static_cast<double>(s.get_float(key)));
    case KeyType::String:
      return Value(s.get_string(key));
  }
  return Value(0LL);
}

// Refuses to empty a folder whose loss would take more than a run's data.
std::string check_emptyable(const fs::path& folder) {
  // An empty result means the folder may be emptied; otherwise the text is the reason for
  // refusing. Paths are resolved first, so a symbolic link or a ".." cannot hide that the target
  // is really the root or a parent of the current folder.
  std::error_code ec;
  fs::path target = fs::weakly_canonical(folder, ec);
  if (ec) return "cannot resolve " + folder.string();
  if (target == target.root_path()) return "refusing to empty the filesystem root";
  fs::path cwd = fs::weakly_canonical(fs::current_path(), ec);
  // A relative path that does not begin with ".." means the current folder is the target or lies
  // inside it. From /w/a/b, the target /w/a gives "b" and is refused, /w/a/b gives "." and is
  // refused, and /w/a/b/data gives ".." and is allowed.
  auto rel = cwd.lexically_relative(target);
  if (!ec && !rel.empty() && *rel.begin() != "..")
    return "refusing to empty " + target.string() + ": it holds the current folder";
  return {};
}

std::string seconds_text(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f s", s);
  return buf;
}

}  // namespace

std::optional<Compare> compare_from_text(std::string_view text) {
  for (auto& c : compare_names)
    if (c.text == text) return c.op;
  return std::nullopt;
}

std::string_view compare_text(Compare op) {
  for (auto& c : compare_names)
    if (c.op == op) return c.text;
  return "?";
}

// Leaves out untouched and answers false for flags and text. A flag is deliberately not a number
// here, so hold can tell a button from an axis, and a driving input given true is refused.
bool number_of(const Value& value, double& out) {
  if (auto* i = std::get_if<long long>(&value)) return out = static_cast<double>(*i), true;
  if (auto* d = std::get_if<double>(&value)) return out = *d, true;
  return false;
}

// The return value says whether the two could be compared at all, and holds carries the answer.
// When it returns false, only error is meaningful, so callers must report that before looking at
// holds.
bool compare_values(const Value& actual, Compare op, const Value& expected, bool& holds, std::string& error) {
  // Every kind of value is first reduced to a sign: negative when actual is below expected, zero
  // when equal, positive when above. The six operators are then decided in this one place.
  auto order = [&](int sign) {
    switch (op) {
      case Compare::Equal:
        return sign == 0;
      case Compare::NotEqual:
        return sign != 0;
      case Compare::Less:
        return sign < 0;
      case Compare::LessEqual:
        return sign <= 0;
      case Compare::Greater:
        return sign > 0;
      case Compare::GreaterEqual:
        return sign >= 0;
    }
    return false;
  };
  auto* ab = std::get_if<bool>(&actual);
  auto* eb = std::get_if<bool>(&expected);
  // One flag is enough to bring the comparison here, before the number branch. True against 1
  // therefore works, while true against 2, 1.0 or "true" is an error and not merely unequal.
  if (ab || eb) {
    // A flag also compares with 0 and 1, the way the game stores flags.
    auto flag = [](const Value& v, bool& out) {
      if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
      if (auto* i = std::get_if<long long>(&v); i && (*i == 0 || *i == 1)) return out = *i == 1, true;
      return false;
    };
    bool a = false, e = false;
    if (!flag(actual, a) || !flag(expected, e))
      return error = "true/false compares only with true, false, 0 or 1", false;
    if (op != Compare::Equal && op != Compare::NotEqual)
      return error = "true/false compares only with == and !=", false;
    // Flags have no order, so any difference becomes sign 1. That is sufficient because only ==
    // and != get this far.
    holds = order(a == e ? 0 : 1);
    return true;
  }
  double a = 0, e = 0;
  if (number_of(actual, a) && number_of(expected, e)) {
    // Two whole numbers are compared exactly as integers, because going through double would merge
    // neighbouring values above 2^53.
    bool both_int = std::holds_alternative<long long>(actual) && std::holds_alternative<long long>(expected);
    int sign = 0;
    if (both_int) {
      long long ai = std::get<long long>(actual), ei = std::get<long long>(expected);
      sign = ai < ei ? -1 : (ai > ei ? 1 : 0);
    } else {
      // Game values are mostly single precision; a decimal in a script is not.
      double tolerance = 1e-6 * std::max({1.0, std::fabs(a), std::fabs(e)});
      // The tolerance grows with the larger magnitude and never drops below 1e-6. Near 5000 it is
      // 0.005, so 5000.004 counts as equal to 5000. It also affects the ordering operators:
      // 5000.004 > 5000 does not hold, while >= does.
      sign = std::fabs(a - e) <= tolerance ? 0 : (a < e ? -1 : 1);
    }
    holds = order(sign);
    return true;
  }
  auto* as = std::get_if<std::string>(&actual);
  auto* es = std::get_if<std::string>(&expected);
  if (as && es) {
    // Text is ordered character by character and not by numeric value, so "10" sorts before "9".
    int c = as->compare(*es);
    holds = order(c < 0 ? -1 : (c > 0 ? 1 : 0));
    return true;
  }
  error = "cannot compare " + engine::field_value_text(actual) + " with " + engine::field_value_text(expected);
  return false;
}

Session::Session(SessionOptions options, std::ostream* transcript)
    : options_(std::move(options)), transcript_(transcript) {
  // Fixes the folder as an absolute path now, so a later change of the current folder cannot move
  // the run's data or the pictures placed relative to it.
  options_.data_folder = fs::absolute(options_.data_folder);
}

Session::~Session() {
  // The listeners installed by boot capture this session, and the engine outlives it. Leaving them
  // in place would let the next scene load, activation or log line call into a destroyed object.
  engine::set_scene_loaded_listener({});
  engine::set_activation_listener({});
  engine::set_log_listener({});
}

void Session::say(const std::string& line) const {
  // Activations still waiting in a batch happened before this line, so they are written first to
  // keep the transcript in order.
  flush_shown();
  if (transcript_) *transcript_ << line << '\n';
}

// Gathers the objects shown or hidden in one frame into at most two batches, one for each state,
// so a scene that switches hundreds of objects takes two lines. The first activation in a later
// frame writes out the earlier frame's batches. Verbose mode skips batching and writes a line per
// object.
void Session::note_shown(const std::string& path, bool active) {
  const long long frame = engine::frame_count();
  if (options_.verbose) return say(frame_tag(frame) + (active ? "shown " : "hidden ") + path);
  if (!shown_batches_.empty() && shown_batches_.front().frame != frame) flush_shown();
  for (ShownBatch& b : shown_batches_)
    if (b.active == active) return b.paths.push_back(path);
  shown_batches_.push_back({frame, active, {path}});
}

void Session::flush_shown() const {
  if (shown_batches_.empty()) return;
  // Taken first: say() comes back here.
  std::vector<ShownBatch> batches = std::move(shown_batches_);
  shown_batches_.clear();
  constexpr std::size_t named = 3;
  for (const ShownBatch& b : batches) {
    std::string line = frame_tag(b.frame) + (b.active ? "shown " : "hidden ");
    if (b.paths.size() == 1) {
      line += b.paths.front();
    } else {
      const std::string parent = common_parent(b.paths);
      line += std::to_string(b.paths.size()) + (parent.empty() ? ": " : " under " + parent + ": ");
      // Drops the shared folder and its slash from each name. Two paths "/A/B" and "/A/C" become
      // "2 under /A: B, C", while paths with no common folder are printed whole. Beyond three
      // names the rest are only counted.
      const std::size_t cut = parent.empty() ? 0 : parent.size() + 1;
      for (std::size_t i = 0; i < b.paths.size() && i < named; ++i) line += (i ? ", " : "") + b.paths[i].substr(cut);
      if (b.paths.size() > named) line += ", ... " + std::to_string(b.paths.size() - named) + " more";
    }
    if (transcript_) *transcript_ << line << '\n';
  }
}

// Brings the engine to a known state for a repeatable run. The folder checks come first, so a
// refused or unusable data folder fails before any engine state is touched. Counters and pending
// lists are cleared as well, which lets one session boot again.
StepResult Session::boot() {
  std::error_code ec;
  const fs::path& folder = options_.data_folder;
  // Emptying happens before the settings are opened further down, so the store starts from the
  // cleared folder and not from values read earlier.
  if (options_.fresh && fs::exists(folder, ec)) {
    if (std::string why = check_emptyable(folder); !why.empty()) return StepResult::fail(why);
    for (auto& entry : fs::directory_iterator(folder, ec)) {
      // The lock this process holds stays: a new file would let a second process in.
      if (entry.path().filename() == engine::data_folder_lock_file) continue;
      fs::remove_all(entry.path(), ec);
      if (ec) return StepResult::fail("cannot empty " + folder.string() + ": " + ec.message());
    }
  }
  fs::create_directories(folder, ec);
  if (ec) return StepResult::fail("cannot make the data folder " + folder.string() + ": " + ec.message());

  wall_start_ = std::chrono::steady_clock::now();
  engine::reset_engine();
  engine::clear_log();
  engine::stored_settings().reset();
  engine::set_data_folder(folder);
  engine::stored_settings().open(folder);
  engine::random_seed(options_.seed);
  // Entries already in the journal once the store is open belong to the boot, so report_saves
  // starts after them and reports only what the run writes.
  journal_seen_ = engine::stored_settings().journal().size();
  unsaved_.clear();
  pending_saves_.clear();
  shown_batches_.clear();
  passed_ = failed_ = 0;

  // Listeners go in before the first scene is loaded, so that load and its activations reach the
  // transcript.
  if (transcript_) {
    engine::set_scene_loaded_listener([this](const std::string& scene, bool additive) {
      say(frame_tag() + "scene " + scene + (additive ? " loaded alongside" : " loaded"));
    });
    engine::set_activation_listener(
        [this](engine::GameObject& object, bool active) { note_shown(object.path(), active); });
    engine::set_log_listener([this](engine::LogLevel level, const std::string& line) {
      const char* tag = level == engine::LogLevel::Warning ? "WARNING: "
                        : level == engine::LogLevel::Error ? "ERROR: "
                                                           : "log: ";
      say(frame_tag() + tag + line);
    });
  } else {
    // Without a transcript there is nothing to write, but the listeners are process-wide, so any
    // left from another session are removed.
    engine::set_scene_loaded_listener({});
    engine::set_activation_listener({});
    engine::set_log_listener({});
  }
  say("boot: seed " + std::to_string(options_.seed) + ", data " + folder.string());

  if (options_.cloud_folder) {
    // The cloud folder is set before scene 0 loads, so the game's first code already sees it. A
    // build without the knob only notes that the option was ignored, whereas a knob that refuses
    // the value fails the boot.
    if (engine::find_platform_setting("cloud_dir")) {
      std::string error;
      if (!engine::set_platform_setting("cloud_dir", Value(options_.cloud_folder->string()), error))
        return StepResult::fail("cloud folder: " + error);
    } else {
      say("boot: this build has no cloud stand-in; --cloud ignored");
    }
  }

  // With no scene at index 0 the boot still passes, and no frame has been run.
  if (!engine::scene_name_for_index(0).empty()) {
    engine::load_scene(0);
    step(1);
  }
  return StepResult::pass();
}

StepResult Session::load(const std::string& scene) {
  if (!engine::scene_registered(scene)) return StepResult::fail("no scene named " + scene);
  engine::load_scene(scene);
  // One frame runs before the data errors are collected, and the errors are joined with "; " into
  // a single failure so that they all show at once.
  step(1);
  // A scene whose data has a mistake fails its load, each mistake named.
  std::string errors;
  for (const std::string& e : engine::take_scene_data_errors()) errors += (errors.empty() ? "" : "; ") + e;
  if (!errors.empty()) return StepResult::fail(errors);
  return StepResult::pass();
}

// Expectations and wait_until pass their results through here, and summary prints the two totals.
// Other steps, such as a failed click or load, return their failure without changing the counts.
StepResult Session::count(StepResult r) {
  ++(r.ok ? passed_ : failed_);
  return r;
}

StepResult Session::expect_scene(const std::string& scene) {
  std::string actual = engine::active_scene().name;
  if (actual == scene) return count(StepResult::pass("scene is " + scene));
  return count(StepResult::fail("expected scene " + scene + ", actual " + (actual.empty() ? "none" : actual)));
}

StepResult Session::platform(const std::string& knob, const Value& value) {
  std::string error;
  if (!engine::set_platform_setting(knob, value, error)) return StepResult::fail(knob + ": " + error);
  return StepResult::pass();
}

bool Session::game_quit() const { return engine::application().quit_requested; }

void Session::step(int count) {
  // Saves are reported after every frame because the transcript tags a line with the frame current
  // when it is written. Once the game asks to quit no further frames run, so a long step or wait
  // ends early.
  for (int i = 0; i < count && !game_quit(); ++i) {
    engine::step_frame();
    report_saves();
  }
}

void Session::step_unscaled_seconds(double seconds) {
  // Frame by frame rather than engine::step_seconds, so each save is reported
  // with its own frame. The slack absorbs the float frame interval's rounding.
  const double end = engine::real_time_since_startup() + seconds;
  // The time is unscaled, so a game that has paused or slowed its own clock still reaches the end.
  // With a 0.02 s frame, fifty steps adding up to 0.99999999 s finish a one second wait, where a
  // strict comparison would run a fifty-first. A wait of zero runs no frame.
  while (engine::real_time_since_startup() + 1e-6 < end && !game_quit()) {
    engine::step_frame();
    report_saves();
  }
}

void Session::frames(int count) { step(count); }

void Session::wait(double unscaled_seconds) { step_unscaled_seconds(unscaled_seconds); }

// Tests the field before the first step, so a condition that already holds passes after 0 frames.
// After that it runs one frame per round until the condition holds, the game quits or the time is
// up. The result counts as an expectation.
StepResult Session::wait_until(const std::string& field, Compare op, const Value& expected, double unscaled_seconds) {
  const double start = engine::real_time_since_startup();
  const long long first_frame = engine::frame_count();
  const std::string wanted = std::string(compare_text(op)) + " " + engine::field_value_text(expected);
  std::string last;  // what the field was, or why it could not be read
  for (;;) {
    std::string error;
    if (auto access = find_field(field, error)) {
      std::optional<Value> actual = access->value();
      last = access->text();
      bool holds = false;
      // Values that cannot be compared fail at once, since waiting would not change their kind. A
      // field that cannot be found is tried again every frame instead, so a misspelt name uses up
      // the whole time before it fails with the lookup error.
      if (!compare_values(actual ? *actual : Value(last), op, expected, holds, error))
        return count(StepResult::fail(field + ": " + error));
      if (holds) {
        const long long waited = engine::frame_count() - first_frame;
        return count(StepResult::pass(field + " " + wanted + " (" + last + ") after " + std::to_string(waited) +
                                      " frames, " + seconds_text(engine::real_time_since_startup() - start)));
      }
    } else {
      // The object may come with a scene that is still loading.
      last = error;
    }
    if (game_quit())
      return count(StepResult::fail(field + ": expected " + wanted + ", actual " + last + " when the game quit"));
    // The same slack as wait, so "within 1" lasts as long as "wait 1".
    if (engine::real_time_since_startup() - start + 1e-6 >= unscaled_seconds)
      return count(StepResult::fail(field + ": expected " + wanted + " within " + seconds_text(unscaled_seconds) +
                                    ", actual " + last));
    step(1);
  }
}

StepResult Session::click(const std::string& path) {
  engine::ClickResult r = engine::click(engine::find_any(path));
  if (r != engine::ClickResult::Ok) return StepResult::fail("click " + path + ": " + engine::click_result_text(r));
  // Reports before stepping, so a save made by the click itself carries the click's frame number
  // and not the next one. The type command does the same.
  report_saves();
  step(1);
  return StepResult::pass();
}

StepResult Session::type(const std::string& path, const std::string& text) {
  engine::GameObject* o = engine::find_any(path);
  auto* field = o ? o->get_component<engine::InputField>() : nullptr;
  if (!field) return StepResult::fail("type " + path + ": no input field there");
  // A script can only type where a player could: the object must be active along with its parents,
  // and the field both enabled and interactable.
  if (!o->active_in_hierarchy() || !field->enabled() || !field->interactable)
    return StepResult::fail("type " + path + ": the field is hidden or not usable");
  // The text is in place before the edit ends, so a handler run by end_edit finds the new text in
  // the field.
  field->set_text(text);
  field->end_edit();
  report_saves();
  step(1);
  return StepResult::pass();
}

void Session::key(const std::string& name) {
  engine::press(name);
  step(2);
}

StepResult Session::hold(const std::string& input, const Value& value, double unscaled_seconds) {
  double amount = 0;
  // Names of driving inputs are looked up first, so they win over a button or axis of the same
  // name. For any other name the kind of value decides: true/false holds a button, a number moves
  // an axis.
  if (auto driving = engine::driving_input_from_name(input)) {
    if (!number_of(value, amount)) return StepResult::fail(input + " takes a number");
    engine::set_driving_input(*driving, static_cast<float>(amount));
    step_unscaled_seconds(unscaled_seconds);
    // The input goes back to rest before the step returns, even if the game quit partway. Commands
    // run one after another, so two holds cannot overlap.
    engine::set_driving_input(*driving, 0.0f);
  } else if (auto* held = std::get_if<bool>(&value)) {
    engine::set_held(input, *held);
    step_unscaled_seconds(unscaled_seconds);
    engine::set_held(input, false);
  } else if (number_of(value, amount)) {
    engine::set_axis(input, static_cast<float>(amount));
    step_unscaled_seconds(unscaled_seconds);
    engine::set_axis(input, 0.0f);
  } else {
    return StepResult::fail(input + " takes true/false (a button) or a number (an axis)");
  }
  return StepResult::pass();
}

StepResult Session::teleport(float x, float y, float z, float yaw_degrees) {
  // Scripts check this before they run; a test calling in directly gets the same bounds.
  const auto far = [](float v, double limit) { return !(std::fabs(v) <= limit); };
  if (far(x, max_world_coordinate) || far(y, max_world_coordinate) || far(z, max_world_coordinate) ||
      far(yaw_degrees, max_teleport_yaw))
    return StepResult::fail("teleport: the position must be finite and within 100000 of the origin, the yaw within 3600");
  engine::GameObject* truck = engine::find_any(player_truck_name);
  if (!truck)
    return StepResult::fail("no " + std::string(player_truck_name) + " in scene " + engine::active_scene().name);
  truck->transform().set_position_and_rotation({x, y, z}, engine::Quat::euler(0, yaw_degrees, 0));
  step(1);
  return StepResult::pass();
}

// Used for both writing and checking pictures, so the same relative name in screenshot and expect
// image means the same file.
fs::path Session::in_data_folder(const std::string& file) const {
  const fs::path p(file);
  return p.is_absolute() ? p : options_.data_folder / p;
}

StepResult Session::screenshot(const std::string& file) {
  std::string error;
  const engine::RgbImage image = engine::capture_screen();
  const std::vector<std::uint8_t> png = engine::encode_png(image, error);
  if (png.empty()) return StepResult::fail("screenshot: " + error);
  const fs::path path = in_data_folder(file);
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  // If the folder could not be made, the write is not attempted and error stays empty, which is
  // why the message adds the detail only when there is one. The view borrows the bytes of png and
  // copies nothing.
  if (ec || !engine::files::write_all_bytes(
                path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error))
    return StepResult::fail("screenshot: cannot write " + path.string() + (error.empty() ? "" : ": " + error));
  return StepResult::pass("wrote " + path.string() + " (" + std::to_string(image.width()) + "x" +
                          std::to_string(image.height()) + ")");
}

// Projects the object and a patch of ground beside it through the camera, then compares the
// picture's colours at those two pixels. The positions are those of the present moment, not of
// when the picture was taken, so this check belongs right after the screenshot, before anything
// moves.
StepResult Session::expect_image_shows(const std::string& file, const std::string& path) {
  const fs::path where = in_data_folder(file);
  std::string error;
  const auto bytes = engine::files::read_all_bytes(where, error);
  if (!bytes) return count(StepResult::fail("expected a picture at " + where.string() + ", actual: " + error));
  const auto image = engine::decode_png(*bytes, error);
  if (!image) return count(StepResult::fail(where.string() + " is not a PNG picture: " + error));
  const int w = engine::screen_width(), h = engine::screen_height();
  // The pixel positions below are worked out for the current screen size, so a picture of another
  // size would be sampled in the wrong places.
  if (image->width() != w || image->height() != h)
    return count(StepResult::fail("expected a picture of " + std::to_string(w) + "x" + std::to_string(h) +
                                  ", actual " + std::to_string(image->width()) + "x" + std::to_string(image->height())));
  engine::GameObject* o = engine::find_any(path);
  if (!o) return count(StepResult::fail("no object " + path));
  const engine::Camera* cam = engine::main_camera();
  if (!cam) return count(StepResult::fail("no main camera to look through"));
  // The middle of its first solid shape, else its origin; and the ground
  // beside it, far enough out to miss a truck seen end on.
  engine::Vec3 at = o->transform().position();
  for (const engine::Collider* c : o->get_components_in_children<engine::Collider>())
    if (!c->is_trigger()) {
      at = c->transform().transform_point(c->center());
      break;
    }
  engine::Vec3 beside = at + cam->transform().right() * 9.0f;
  // The sideways offset follows the camera's right axis, which can leave the point above or below
  // the land, so its height is taken from the terrain.
  beside.y = engine::physics::terrain_height(beside.x, beside.z);
  int ox = 0, oy = 0, gx = 0, gy = 0;
  if (!engine::screen_pixel_of(*cam, at, ox, oy)) return count(StepResult::fail(path + " is off the screen"));
  if (!engine::screen_pixel_of(*cam, beside, gx, gy))
    return count(StepResult::fail("the ground beside " + path + " is off the screen"));
  const engine::Rgb a = image->at(ox, oy), g = image->at(gx, gy);
  auto text = [](engine::Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
  };
  const std::string seen = path + " at (" + std::to_string(ox) + ", " + std::to_string(oy) + ") is " + text(a) +
                           ", the ground beside it " + text(g);
  // The colours are compared exactly, so a difference of one level in one channel is enough to
  // pass.
  if (a == g) return count(StepResult::fail("expected " + path + " to show, actual: " + seen));
  return count(StepResult::pass(seen));
}

StepResult Session::set_key(const std::string& key, const Value& value) {
  auto& s = engine::stored_settings();
  const std::optional<KeyType> declared = declared_key_type(key);
  // A mismatch is judged only when the key is declared and the value has a storable type. An
  // undeclared key takes its type from the value as written, and true/false falls through to the
  // refusal at the end.
  if (declared && literal_key_type(value) && *declared != *literal_key_type(value)) {
    // A whole number suits a float key; any other mix would store a key the game reads as 0.
    double d = 0;
    // Setting a declared float key to 5 stores 5.0. Setting a declared int key to 2.5, or a string
    // key to 5, is refused and the store is left unchanged.
    if (*declared != KeyType::Float || !number_of(value, d))
      return StepResult::fail(key + " is a " + std::string(engine::declared_key_type_text(
                                                   engine::find_declared_key(key)->type)) +
                              " key; " + engine::field_value_text(value) + " does not suit it");
    s.set_float(key, static_cast<float>(d));
    return StepResult::pass();
  }
  if (auto* i = std::get_if<long long>(&value)) {
    // Script numbers are 64-bit while an int key is narrower, so a value outside the range is
    // refused instead of being cut down to a different number.
    if (*i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max())
      return StepResult::fail(key + ": " + std::to_string(*i) + " does not fit an int key");
    s.set_int(key, static_cast<int>(*i));
  } else if (auto* d = std::get_if<double>(&value)) {
    // The negated test refuses NaN and infinity as well as finite values too large for single
    // precision.
    if (!(std::fabs(*d) <= std::numeric_limits<float>::max()))
      return StepResult::fail(key + ": " + engine::field_value_text(value) + " does not fit a float key");
    s.set_float(key, static_cast<float>(*d));
  } else if (auto* t = std::get_if<std::string>(&value)) {
    s.set_string(key, *t);
  } else {
    return StepResult::fail(key + ": a stored key holds a number or text, not true/false");
  }
  return StepResult::pass();
}

StepResult Session::set_field(const std::string& field, const Value& value) {
  std::string error;
  auto access = find_field(field, error);
  if (!access) return StepResult::fail(error);
  // Takes effect at once and runs no frame, so the game reacts to the new value on the next step.
  if (!access->assign(value)) return StepResult::fail(field + " does not take " + engine::field_value_text(value));
  return StepResult::pass();
}

std::optional<Value> Session::field_value(const std::string& field, std::string& error) const {
  auto access = find_field(field, error);
  if (!access) return std::nullopt;
  auto v = access->value();
  if (!v) error = field + " is " + access->text() + ", which does not compare";
  return v;
}

std::string Session::field_text(const std::string& field, std::string& error) const {
  auto access = find_field(field, error);
  return access ? access->text() : std::string();
}

std::optional<Value> Session::key_value(const std::string& key) const {
  if (!engine::stored_settings().has_key(key)) return std::nullopt;
  // The declared type comes first, then the type worked out from what the key holds, then Int. An
  // undeclared key that reads as zero and has no usable journal entry is therefore shown as 0.
  return read_key(key, declared_key_type(key).value_or(held_key_type(key).value_or(KeyType::Int)));
}

StepResult Session::print_field(const std::string& field) {
  std::string error;
  std::string text = field_text(field, error);
  // An empty text can be a field's real content, so failure is recognised by the error and not by
  // the text.
  if (!error.empty()) return StepResult::fail(error);
  return StepResult::pass(field + " = " + text);
}

StepResult Session::print_key(const std::string& key) {
  auto v = key_value(key);
  return StepResult::pass("key " + key + " = " + (v ? engine::field_value_text(*v) : std::string("(no such key)")));
}

StepResult Session::list_keys(const std::string& prefix) {
  const auto& store = engine::stored_settings();
  std::string out;
  int count = 0;
  for (const std::string& k : store.keys()) {
    // An empty prefix compares equal at length zero and so lists every key.
    if (k.compare(0, prefix.size(), prefix) != 0) continue;
    ++count;
    out += "\nkey " + k + " = " + engine::field_value_text(*key_value(k));
  }
  std::string what = prefix.empty() ? "stored keys" : "stored keys beginning with " + prefix;
  return StepResult::pass(std::to_string(count) + " " + what + out);
}

StepResult Session::print_visible(const std::string& path) {
  engine::GameObject* o = engine::find_any(path);
  // Tells a missing object apart from a hidden one and passes in all three cases, since it prints
  // and expects nothing.
  std::string state = !o ? "missing" : (o->active_in_hierarchy() ? "true" : "false");
  return StepResult::pass("visible " + path + " = " + state);
}

StepResult Session::expect_field(const std::string& field, Compare op, const Value& expected) {
  std::string error;
  auto access = find_field(field, error);
  if (!access) return count(StepResult::fail(error));
  std::optional<Value> actual = access->value();
  std::string actual_text = access->text();
  // Values with no number or text form (vectors, references) compare by their printed text.
  Value compared = actual ? *actual : Value(actual_text);
  bool holds = false;
  if (!compare_values(compared, op, expected, holds, error)) return count(StepResult::fail(field + ": " + error));
  std::string expected_text = std::string(compare_text(op)) + " " + engine::field_value_text(expected);
  if (holds) return count(StepResult::pass(field + " " + expected_text + " (" + actual_text + ")"));
  return count(StepResult::fail(field + ": expected " + expected_text + ", actual " + actual_text));
}

StepResult Session::expect_key(const std::string& key, Compare op, const Value& expected) {
  auto literal = literal_key_type(expected);
  if (!literal) return count(StepResult::fail("key " + key + ": a stored key holds a number or text, not true/false"));
  bool present = engine::stored_settings().has_key(key);
  // A missing key reads as the game would read it; a present one as what it holds.
  KeyType type = declared_key_type(key).value_or(present ? held_key_type(key).value_or(*literal) : *literal);
  Value actual = read_key(key, type);
  std::string actual_text = engine::field_value_text(actual) + (present ? "" : ", no such key");
  std::string error;
  bool holds = false;
  if (!compare_values(actual, op, expected, holds, error))
    return count(StepResult::fail("key " + key + ": holds " + actual_text + "; " + error));
  std::string expected_text = std::string(compare_text(op)) + " " + engine::field_value_text(expected);
  if (holds) return count(StepResult::pass("key " + key + " " + expected_text + " (" + actual_text + ")"));
  return count(StepResult::fail("key " + key + ": expected " + expected_text + ", actual " + actual_text));
}

StepResult Session::expect_visible(const std::string& path) {
  engine::GameObject* o = engine::find_any(path);
  if (!o) return count(StepResult::fail("expected " + path + " visible, actual: no such object"));
  if (!o->active_in_hierarchy()) return count(StepResult::fail("expected " + path + " visible, actual hidden"));
  return count(StepResult::pass(path + " is visible"));
}

// The object must exist and be inactive, either itself or through a parent. An object that has
// been removed fails here and passes expect_gone, so a script can tell the two apart.
StepResult Session::expect_hidden(const std::string& path) {
  engine::GameObject* o = engine::find_any(path);
  if (!o) return count(StepResult::fail("expected " + path + " hidden, actual: no such object"));
  if (o->active_in_hierarchy()) return count(StepResult::fail("expected " + path + " hidden, actual visible"));
  return count(StepResult::pass(path + " is hidden"));
}

StepResult Session::expect_gone(const std::string& path) {
  if (engine::find_any(path)) return count(StepResult::fail("expected " + path + " gone, actual: it is there"));
  return count(StepResult::pass(path + " is gone"));
}

void Session::quit() {
  // The line is written first so that it stands above whatever the game logs or saves while
  // closing. The saves are reported here because step runs no more frames once a quit is
  // requested.
  say(frame_tag() + "application quit");
  engine::application_quit();
  report_saves();
}

namespace {

// A whole-set write changes about a thousand keys: the count and the first
// few, and `print key` or `dump` for the rest.
std::string keys_text(std::vector<std::string> stored, const char* what) {
  // With no keys the result is empty and the caller's line stands alone. Seven changed keys give
  // ": 7 keys changed, ", the first five in sorted order, then ", ... 2 more".
  if (stored.empty()) return {};
  constexpr std::size_t shown = 5;
  std::sort(stored.begin(), stored.end());
  std::string line = ": " + std::to_string(stored.size()) + (stored.size() == 1 ? " key " : " keys ") + what + ", ";
  for (std::size_t i = 0; i < stored.size() && i < shown; ++i) line += (i ? ", " : "") + stored[i];
  if (stored.size() > shown) line += ", ... " + std::to_string(stored.size() - shown) + " more";
  return line;
}

}  // namespace

// Turns new journal entries into transcript lines in two passes. The first gathers writes into
// unsaved_ and closes that set at each save; the second reads the outcome of the pending saves. An
// outcome can arrive frames later, so pending saves keep their journal index and are looked at
// again on the next call.
void Session::report_saves() {
  flush_shown();
  using Kind = engine::SettingsJournalEntry::Kind;
  const auto& journal = engine::stored_settings().journal();
  // The journal drops its oldest half when full: what is left moves down by
  // that much, and a save that went with it has no outcome to read.
  if (journal.size() < journal_seen_) {
    const std::size_t dropped = engine::StoredSettings::journal_cap / 2;
    // Both the read position and the pending indexes move down together. With a cap of 1000, 500
    // entries go: a position of 1000 becomes 500, a pending save at 700 becomes 200, and one at
    // 300 is gone and gets the "no longer known" line.
    journal_seen_ = journal_seen_ >= dropped ? journal_seen_ - dropped : 0;
    std::erase_if(pending_saves_, [&](PendingSave& p) {
      if (p.entry >= dropped) return p.entry -= dropped, false;
      say(frame_tag() + "settings save queued, its outcome no longer known");
      return true;
    });
  }
  for (std::size_t i = journal_seen_; i < journal.size(); ++i) {
    const auto& e = journal[i];
    switch (e.kind) {
      case Kind::SetInt:
      case Kind::SetFloat:
        // The map keeps one text per key, so several writes to a key before a save leave just the
        // last one.
        unsaved_[e.key] = e.value;
        break;
      case Kind::SetString:
        unsaved_[e.key] = quoted(e.value);
        break;
      case Kind::Delete:
        unsaved_[e.key] = "(deleted)";
        break;
      case Kind::DeleteAll:
        // Earlier writes no longer matter once everything is deleted, so a single "*" entry
        // replaces them. Writes that follow are added beside it.
        unsaved_.clear();
        unsaved_["*"] = "(all deleted)";
        break;
      case Kind::Save:
        pending_saves_.push_back({i, std::move(unsaved_)});
        // A moved-from map may still hold entries, so it is cleared explicitly to start the next
        // save's set empty.
        unsaved_.clear();
        break;
    }
  }
  journal_seen_ = journal.size();

  // Outcomes in the order the saves were made; a save still being written
  // holds back the ones after it. Saves that went through together share a
  // line; a key saved twice counts once.
  int saves = 0;
  std::map<std::string, std::string> stored;
  auto say_saved = [&] {
    if (saves == 0) return;
    std::vector<std::string> keys;
    for (auto& [k, v] : stored) keys.push_back(k + "=" + v);
    say(frame_tag() + "settings saved" + (saves > 1 ? " (" + std::to_string(saves) + " saves)" : "") +
        keys_text(std::move(keys), "changed"));
    saves = 0;
    stored.clear();
  };
  std::size_t done = 0;
  for (; done < pending_saves_.size(); ++done) {
    PendingSave& p = pending_saves_[done];
    const auto& e = journal[p.entry];
    // Stops at the first save without an outcome. It and the ones after it stay in the list, while
    // done counts the finished ones to erase at the end.
    if (e.value == "queued") break;
    if (e.value != "failed") {
      ++saves;
      for (auto& [k, v] : p.keys) stored.try_emplace(k, v);
      continue;
    }
    // Successful saves gathered so far are written before the failure line, which keeps the
    // transcript in the order the saves were made.
    say_saved();
    std::vector<std::string> keys;
    for (auto& [k, v] : p.keys) keys.push_back(k + "=" + v);
    say(frame_tag() + "settings save failed (" + e.reason + ")" + keys_text(keys, "not saved"));
    // The file keeps what it held: the next save writes these keys too.
    auto& next = done + 1 < pending_saves_.size() ? pending_saves_[done + 1].keys : unsaved_;
    // A key the later set already holds keeps its newer text. If a failed save held a=1 and b=2
    // and the next one holds a=3, the next becomes a=3 and b=2.
    for (auto& [k, v] : p.keys) next.try_emplace(k, v);
  }
  say_saved();
  pending_saves_.erase(pending_saves_.begin(), pending_saves_.begin() + static_cast<std::ptrdiff_t>(done));
}

// Reports three clocks: game time, unscaled engine time, and real time since boot from a steady
// clock, which changes to the system time do not affect.
std::string Session::summary() const {
  std::string scene = engine::active_scene().name;
  return "summary: " + std::to_string(engine::frame_count()) + " frames, game " + seconds_text(engine::time()) +
         ", unscaled " + seconds_text(engine::real_time_since_startup()) + ", wall " +
         seconds_text(std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start_).count()) + ", scene " + (scene.empty() ? "none" : scene) +
         ", expectations " + std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed";
}

}  // namespace runner
