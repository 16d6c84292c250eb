// Headless game services: sign-in by knob, achievements in a map, saved games as files in a cloud folder.
#include "platform/game_services.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/app.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/platform_settings.h"
#include "platform/stored_settings.h"

namespace engine::game_services {
namespace {

namespace fs = std::filesystem;

// Simulates sign-in, achievements and cloud saved games on one shared state that the knobs steer.
// Sign-in and saved-game requests do their work when the posted call runs, so they follow the
// knobs as they stand then, while an achievement report settles its result at the call. Open, read
// and commit go through refusal and a name check before they touch the disk. A saved game is a
// data file with metadata beside it; a conflicting copy is a second pair that waits until an open
// picks a winner.
struct State {
  bool account_signs_in = false;
  bool authenticated = false;
  bool achievements_refused = false;
  bool debug_log = true;
  int sign_in_attempts = 0;
  std::map<std::string, AchievementRecord> achievements;
  int achievements_shown = 0;
  std::string cloud_dir;
  long long cloud_status = STATUS_SUCCESS;
  int commits = 0;
};

State& st() {
  static State s;
  return s;
}

const PlatformSettingRegistration knobs{{
    {"signed_in", "sign-ins succeed (true) or fail (false); false also signs the player out",
     [](const FieldValue& v, std::string& err) {
       bool b = false;
       if (!detail::FieldTraits<bool>::assign(b, v)) return err = "expected true or false", false;
       st().account_signs_in = b;
       // Turning the knob off ends the session at once. Turning it on signs nobody in; that takes
       // a call to authenticate_silently.
       if (!b) st().authenticated = false;
       return true;
     },
     [] { return std::string(st().account_signs_in ? "true" : "false"); }},
    {"achievements_refused", "achievement reports fail even when signed in (the service is unreachable)",
     [](const FieldValue& v, std::string& err) {
       bool b = false;
       if (!detail::FieldTraits<bool>::assign(b, v)) return err = "expected true or false", false;
       st().achievements_refused = b;
       return true;
     },
     [] { return std::string(st().achievements_refused ? "true" : "false"); }},
    {"cloud_dir", "the folder that holds the cloud saved games (empty: the data folder's \"cloud\")",
     [](const FieldValue& v, std::string& err) {
       auto* s = std::get_if<std::string>(&v);
       if (!s) return err = "expected a folder path", false;
       // An empty path is stored as it is. cloud_folder turns it into the default on each use, so
       // the knob then reads back as that full path, not as empty.
       st().cloud_dir = *s;
       return true;
     },
     [] { return cloud_folder().string(); }},
    {"cloud_status", "the status every saved-game request answers (1: normal work, -3, -2...)",
     [](const FieldValue& v, std::string& err) {
       auto* i = std::get_if<long long>(&v);
       if (!i || !std::in_range<int>(*i)) return err = "expected a whole number such as 1 or -2", false;
       st().cloud_status = *i;
       return true;
     },
     [] { return std::to_string(st().cloud_status); },
     [](const FieldValue& v, std::string& err) {
       // The same test as the setter's, without storing, so the two agree on what is accepted.
       auto* i = std::get_if<long long>(&v);
       // A status is an int: a larger number would be cut to another status.
       if (!i || !std::in_range<int>(*i)) return err = "expected a whole number such as 1 or -2", false;
       return true;
     }},
}};

const bool reset_hook = [] {
  // Only the state in memory is replaced here; this hook does not touch the saved-game files.
  on_engine_reset([] { st() = State{}; });
  return true;
}();

// Saved-game names become file names.
bool usable_name(const std::string& name) { return files::valid_file_name(name) && name[0] != '.'; }

// For the name "slot" the data is slot.bin and the conflicting copy slot.conflict.bin; the
// metadata paths differ only in ending with .json. The folder is looked up on each call, so a
// changed cloud_dir applies from the next path on.
fs::path data_path(const std::string& name, bool conflict) {
  return cloud_folder() / (name + (conflict ? ".conflict.bin" : ".bin"));
}
fs::path meta_path(const std::string& name, bool conflict) {
  return cloud_folder() / (name + (conflict ? ".conflict.json" : ".json"));
}

// Far beyond any real metadata; a bigger file is not parsed.
constexpr std::size_t kMaxMetadataBytes = 64 * 1024;
// Year 1 to year 9999, the dates the clock can show.
constexpr long long kEarliestSecond = -62135596800LL;
constexpr long long kLatestSecond = 253402300799LL;
// Roughly 31,700 years; a stored played time above it counts as missing.
constexpr double kMostPlayedSeconds = 1e12;

// A field of the wrong type or out of range counts as missing, with a warning.
std::optional<SavedGameMetadata> read_metadata(const std::string& name, bool conflict) {
  std::error_code ec;
  // The data file decides whether a copy exists. Metadata alone gives nullopt, while data without
  // readable metadata still gives a record that holds the name and default values.
  if (!fs::exists(data_path(name, conflict), ec)) return std::nullopt;
  SavedGameMetadata m;
  m.name = name;
  std::string err;
  auto text = files::read_all_bytes(meta_path(name, conflict), err);
  if (!text) return m;
  nlohmann::json j;
  // The size is tested before parsing. With exceptions turned off, broken text gives a discarded
  // value, which the next test catches along with valid JSON that is not an object, such as a
  // list.
  if (text->size() <= kMaxMetadataBytes) j = nlohmann::json::parse(*text, nullptr, false);
  if (text->size() > kMaxMetadataBytes || j.is_discarded() || !j.is_object()) {
    log_error("Cloud saved game \"" + name + "\" has unreadable metadata; its played time counts as zero");
    return m;
  }
  // Call this only for a field that is present: j[field] on a non-const object would add a missing
  // one as null.
  auto ignored = [&](const char* field) {
    log_warning("Cloud saved game \"" + name + "\": metadata \"" + field + "\" holds " + j[field].dump() +
              ", which is not usable; it counts as missing");
  };
  if (j.contains("description")) {
    if (j["description"].is_string()) m.description = j["description"].get<std::string>();
    else ignored("description");
  }
  if (j.contains("played_seconds")) {
    const auto& v = j["played_seconds"];
    // get<double> throws on a value that is not a number, so such a value becomes -1 instead,
    // which is outside the accepted range.
    const double d = v.is_number() ? v.get<double>() : -1;
    if (v.is_number() && std::isfinite(d) && d >= 0 && d <= kMostPlayedSeconds) m.total_played_seconds = d;
    else ignored("played_seconds");
  }
  if (j.contains("last_modified")) {
    const auto& v = j["last_modified"];
    bool usable = false;
    // The parser stores whole numbers from zero up as unsigned and negative ones as signed. The
    // unsigned value is compared before it is narrowed: 18446744073709551615 would turn into -1 as
    // a signed number and pass for a date. A number with a fraction or exponent is a float, takes
    // neither branch and counts as missing.
    if (v.is_number_unsigned()) {
      usable = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kLatestSecond);
    } else if (v.is_number_integer()) {
      const auto t = v.get<std::int64_t>();
      usable = t >= kEarliestSecond && t <= kLatestSecond;
    }
    if (usable) m.last_modified = from_seconds(v.get<std::int64_t>());
    else ignored("last_modified");
  }
  return m;
}

bool write_saved_game(const SavedGameMetadata& m, const std::string& bytes, bool conflict, std::string& err) {
  std::error_code ec;
  // Done on every write, because the cloud folder can change between requests.
  fs::create_directories(cloud_folder(), ec);
  if (ec) return err = ec.message(), false;
  nlohmann::json j = {{"description", m.description},
                      {"played_seconds", m.total_played_seconds},
                      {"last_modified", to_seconds(m.last_modified)}};
  // The data goes first and && stops at a failure, so metadata is not written for data whose write
  // failed.
  return files::write_all_bytes(data_path(m.name, conflict), bytes, err) &&
         files::write_all_bytes(meta_path(m.name, conflict), j.dump(), err);
}

void remove_copy(const std::string& name, bool conflict) {
  std::error_code ec;
  // Removing a missing file is no error, and other errors are dropped, so a copy without metadata
  // is handled the same way.
  fs::remove(data_path(name, conflict), ec);
  fs::remove(meta_path(name, conflict), ec);
}

// The status a request answers before any work: not signed in, a forced status.
std::optional<int> refusal() {
  // Sign-in is tested first, so a forced status such as -2 shows only once the player is signed
  // in.
  if (!st().authenticated) return STATUS_AUTHENTICATION_ERROR;
  // The cast loses nothing, because the knob accepts only values that fit an int.
  if (st().cloud_status != STATUS_SUCCESS) return static_cast<int>(st().cloud_status);
  return std::nullopt;
}

// Settles a conflict, or creates the game if there is no copy, and then hands out the metadata of
// the main copy. With UseLongestPlaytime, a main copy of 100 seconds and a conflicting one of 250,
// the conflicting pair becomes the main one. Any other strategy compares the modification times in
// whole seconds. A tie keeps the main copy. out is written only on success.
int open_now(const std::string& name, ConflictStrategy strategy, SavedGameMetadata& out) {
  if (auto r = refusal()) return *r;
  if (!usable_name(name)) return STATUS_BAD_INPUT_ERROR;
  for (bool conflict : {false, true}) {
    remove_temp_leftovers(data_path(name, conflict));
    remove_temp_leftovers(meta_path(name, conflict));
  }
  auto main = read_metadata(name, false);
  if (auto other = read_metadata(name, true)) {
    // Without a main copy the conflicting one wins with no comparison.
    bool other_wins = !main;
    if (main)
      other_wins = strategy == ConflictStrategy::UseLongestPlaytime
                       ? other->total_played_seconds > main->total_played_seconds
                       : to_seconds(other->last_modified) > to_seconds(main->last_modified);
    if (other_wins) {
      std::error_code ec;
      // rename replaces an existing target, so the losing main copy needs no removal of its own.
      fs::rename(data_path(name, true), data_path(name, false), ec);
      if (!ec) fs::rename(meta_path(name, true), meta_path(name, false), ec);
      if (ec) return STATUS_INTERNAL_ERROR;
      // The winner's metadata was read before the files moved, so it is reused without a second
      // read.
      main = other;
    } else {
      remove_copy(name, true);
    }
  }
  // Opening an unknown name creates it on disk with empty data, so a read that follows has a file
  // to find.
  if (!main) {
    SavedGameMetadata fresh;
    fresh.name = name;
    fresh.last_modified = now();
    std::string err;
    if (!write_saved_game(fresh, {}, false, err)) {
      log_error("Cloud saved game \"" + name + "\" could not be created: " + err);
      return STATUS_INTERNAL_ERROR;
    }
    main = fresh;
  }
  out = *main;
  return STATUS_SUCCESS;
}

}  // namespace

std::string status_name(int status) {
  switch (status) {
    case STATUS_SUCCESS: return "success";
    case STATUS_INTERNAL_ERROR: return "internal error";
    case STATUS_AUTHENTICATION_ERROR: return "authentication error";
    case STATUS_BAD_INPUT_ERROR: return "bad input error";
    // The cloud_status knob can force any int, so unnamed values must still give readable text.
    default: return "status " + std::to_string(status);
  }
}

void set_debug_log(bool on) { st().debug_log = on; }
bool debug_log() { return st().debug_log; }

void authenticate_silently(std::function<void(int status)> callback) {
  // Counted at the call, so the number includes attempts whose answer is still waiting and
  // attempts that fail.
  ++st().sign_in_attempts;
  post([cb = std::move(callback)] {
    // Read when the posted call runs, so a knob changed after the request still decides the
    // result.
    const bool ok = st().account_signs_in;
    if (ok) st().authenticated = true;
    if (cb) cb(ok ? SIGN_IN_SUCCESS : SIGN_IN_FAILED);
  });
}

bool authenticated() { return st().authenticated; }
int sign_in_attempts() { return st().sign_in_attempts; }

// Progress only rises: reports of 40 and then 25 leave 40 with two reports counted. The report is
// recorded whatever the service would answer; being signed out or refused shows only in the
// callback.
void report_progress(const std::string& id, double progress, std::function<void(bool success)> callback) {
  auto& a = st().achievements[id];
  if (progress > a.progress) a.progress = progress;
  ++a.reports;
  // The result is captured now, so a sign-in that finishes before the callback runs does not
  // change it.
  if (callback) post([cb = std::move(callback), ok = st().authenticated && !st().achievements_refused] { cb(ok); });
}

std::optional<AchievementRecord> achievement(const std::string& id) {
  auto it = st().achievements.find(id);
  if (it == st().achievements.end()) return std::nullopt;
  return it->second;
}

std::size_t achievements_reported() { return st().achievements.size(); }
void show_achievements() { ++st().achievements_shown; }
int achievements_shown() { return st().achievements_shown; }

// The data source has no effect here. On failure the callback gets default metadata. The name is
// copied into the posted call, because the caller's string may be gone by then.
void open_with_automatic_conflict_resolution(const std::string& name, DataSource, ConflictStrategy strategy,
                                             OpenCallback callback) {
  post([name, strategy, cb = std::move(callback)] {
    SavedGameMetadata m;
    const int status = open_now(name, strategy, m);
    if (cb) cb(status, status == STATUS_SUCCESS ? m : SavedGameMetadata{});
  });
}

// Uses only the name from the metadata and reads only the main copy, so a conflicting copy stays
// unseen until an open settles it. On failure the callback gets an empty list.
void read_binary_data(const SavedGameMetadata& metadata, ReadCallback callback) {
  post([name = metadata.name, cb = std::move(callback)] {
    std::vector<std::uint8_t> bytes;
    int status = STATUS_SUCCESS;
    std::string err;
    if (auto r = refusal()) status = *r;
    else if (!usable_name(name)) status = STATUS_BAD_INPUT_ERROR;
    else if (auto data = files::read_all_bytes(data_path(name, false), err)) bytes.assign(data->begin(), data->end());
    else status = STATUS_INTERNAL_ERROR;
    if (cb) cb(status, bytes);
  });
}

// Starts from the caller's metadata, replaces the description, played time and modification time,
// and writes the main copy. The callback gets the updated metadata, or default metadata on
// failure.
void commit_update(const SavedGameMetadata& metadata, const std::string& description, double played_time_seconds,
                   std::vector<std::uint8_t> bytes, CommitCallback callback) {
  post([metadata, description, played_time_seconds, bytes = std::move(bytes), cb = std::move(callback)] {
    SavedGameMetadata m = metadata;
    int status = STATUS_SUCCESS;
    if (auto r = refusal()) status = *r;
    else if (!usable_name(m.name)) status = STATUS_BAD_INPUT_ERROR;
    else {
      m.description = description;
      m.total_played_seconds = played_time_seconds;
      m.last_modified = now();
      std::string err;
      // Only a commit with both files written is counted.
      if (write_saved_game(m, std::string(bytes.begin(), bytes.end()), false, err)) ++st().commits;
      else {
        log_error("Cloud saved game \"" + m.name + "\" could not be written: " + err);
        status = STATUS_INTERNAL_ERROR;
      }
    }
    if (cb) cb(status, status == STATUS_SUCCESS ? m : SavedGameMetadata{});
  });
}

void set_cloud_folder(const std::filesystem::path& folder) { st().cloud_dir = folder.string(); }

std::filesystem::path cloud_folder() {
  return st().cloud_dir.empty() ? data_folder() / "cloud" : fs::path(st().cloud_dir);
}

// Writes at once, with no sign-in or forced status in the way, and leaves the main copy alone. The
// next open that is not refused settles it: planted with 500 played seconds against a main copy of
// 300, it wins under UseLongestPlaytime.
void plant_conflict(const std::string& name, const std::vector<std::uint8_t>& bytes, double played_seconds) {
  SavedGameMetadata m;
  m.name = name;
  m.description = "Saved game on another device";
  m.total_played_seconds = played_seconds;
  m.last_modified = now();
  std::string err;
  if (!write_saved_game(m, std::string(bytes.begin(), bytes.end()), true, err))
    log_error("Conflicting cloud copy could not be planted: " + err);
}

int commits() { return st().commits; }

}  // namespace engine::game_services
