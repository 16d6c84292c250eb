// The settings store on disk: one JSON file, written atomically, moved aside when damaged.
#include "platform/stored_settings.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/headless/store_json.h"

#include "platform/app.h"
#include "platform/log.h"

namespace engine {
namespace {

// Keeps typed settings in memory and carries them to and from one file. Setters change the map and
// append to a journal that also notes saves and decides whether anything is unsaved. open() fills
// the map only from a file that parses as a whole; a damaged one is renamed, and one from a newer
// build is kept and blocks saving. Both kinds of save build the text, hold it to the reader's
// limits and replace the file by temp file and rename. A background save reports back by run
// number and journal entry number, so a late report cannot touch a newer run.
std::string float_text(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string errno_text(int err) { return std::strerror(err); }

// write() may take fewer bytes than asked: if 4 of 10 are taken, p moves on by 4 and the loop asks
// for the other 6. A signal before the first byte gives EINTR, which is simply tried again.
bool write_all(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// ok is false when the file could not be opened or the stream went bad while reading, so an empty
// result with ok true means an empty file.
std::string read_file(const std::filesystem::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return {};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ok = !in.bad();
  return bytes;
}

}  // namespace

// Returns an empty string on success, else the reason. Up to the rename the old file is untouched,
// so a failure before it leaves the previous content in place.
std::string write_file_atomically(const std::filesystem::path& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  // A bare file name has no parent, and "." stands in for it. The temp file goes in the same
  // folder because rename() cannot cross file systems.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();

  // Unique per process and write, so two writers never share a temp file.
  static unsigned counter = 0;
  const fs::path temp = folder / (path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(++counter));
  // O_EXCL makes this fail on an existing name instead of writing into another file.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + temp.string() + ": " + errno_text(errno);

  std::string error;
  if (!write_all(fd, bytes))
    error = "cannot write " + temp.string() + ": " + errno_text(errno);
  else if (::fsync(fd) != 0)
    error = "cannot flush " + temp.string() + ": " + errno_text(errno);
  // The descriptor is closed after a failed write too, but an earlier error is kept as the one
  // reported.
  if (::close(fd) != 0 && error.empty()) error = "cannot close " + temp.string() + ": " + errno_text(errno);
  // The rename comes only after the flush and the close succeeded; otherwise a crash could leave
  // the real name pointing at content that never reached the disk.
  if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
    error = "cannot replace " + path.string() + ": " + errno_text(errno);
  if (!error.empty()) {
    ::unlink(temp.c_str());
    return error;
  }
  // Make the rename itself durable; a failure here does not lose the data.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

// Returns the new path, or an empty one when the file is still where it was. Within one second the
// first name has no number, the next ends in "-2", and the last one tried ends in "-999".
std::filesystem::path move_aside_damaged(const std::filesystem::path& path) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path.string() + ".damaged-" + stamp;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
    std::error_code ec;
    // A name whose existence cannot be checked counts as taken.
    if (std::filesystem::exists(target, ec) || ec) continue;
    // link + unlink never replaces an existing file, unlike rename.
    if (::link(path.c_str(), target.c_str()) == 0) {
      ::unlink(path.c_str());
      return target;
    }
    // The name was taken between the check above and the link, so the next number is tried.
    if (errno == EEXIST) continue;
    // A file system without hard links: the exists check above has to do.
    if (::rename(path.c_str(), target.c_str()) == 0) return target;
    return {};
  }
  return {};
}

// The damaged file moved aside where it can be, and the log says which.
void move_aside_and_say(const std::filesystem::path& path, const std::string& why) {
  const auto aside = move_aside_damaged(path);
  if (aside.empty())
    log_error("stored settings: " + path.string() + " is damaged (" + why +
              ") and could not be moved aside; starting empty");
  else
    log_error("stored settings: " + path.string() + " is damaged (" + why + "); moved it to " + aside.string() +
              " and starting empty");
}

// Deletes temp files whose writing process is gone and returns how many. The names are those
// write_file_atomically makes: for "a.json.tmp-4242-3" the rest is "4242-3", the dash is at 4 and
// the pid is 4242.
int remove_temp_leftovers(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string prefix = path.filename().string() + ".tmp-";
  int removed = 0;
  std::error_code ec;
  // With the error_code forms a folder that cannot be listed ends the loop and does not throw, so
  // a missing folder gives 0.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    // "PID-N": a live writer's file is left alone.
    const std::string rest = name.substr(prefix.size());
    const auto dash = rest.find('-');
    // Only digits, one dash, digits will do: "4242", "-3", "4242-" and "4242-3-1" are all left
    // alone as files of some other origin.
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size() ||
        rest.find_first_not_of("0123456789-") != std::string::npos || rest.find('-', dash + 1) != std::string::npos)
      continue;
    long long pid = 0;
    if (std::from_chars(rest.data(), rest.data() + dash, pid).ec != std::errc() || pid <= 0) continue;
    // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does but
    // belongs to another user. The range check comes before the cast, which could otherwise turn a
    // large number into another pid. Files under our own pid count as leftovers, which holds only
    // because open() first waits for queued writes.
    const bool alive = pid != ::getpid() && pid <= std::numeric_limits<pid_t>::max() &&
                       (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
    if (alive) continue;
    std::error_code rm;
    if (fs::remove(it->path(), rm)) ++removed;
  }
  return removed;
}

// Starts a new run from the file in the given folder. The map stays empty unless the file is
// whole, and file_state_ tells why. The journal is kept, unlike in reset().
void StoredSettings::open(const std::filesystem::path& folder) {
  // A queued write must land before the file is read, and its temp file is
  // not a leftover.
  wait_for_background_writes();
  // A background save remembers the run it started in; after this step background_save_done
  // ignores reports from earlier runs.
  ++run_;
  values_.clear();
  layout_.changed();
  unsaved_ = false;
  folder_ = folder;
  file_state_ = FileState::Missing;
  read_without_checksum_ = false;
  newer_refusal_said_ = false;
  const auto path = file_path();
  if (int n = remove_temp_leftovers(path); n > 0)
    log("stored settings: removed " + std::to_string(n) + " temp file(s) of an interrupted save");
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  bool ok = std::filesystem::is_regular_file(path, ec);
  std::string why;
  std::string text;
  if (ok) {
    // The size is checked before reading, so an oversized file is never loaded. The limit is 16 <<
    // 20 = 16777216 bytes: a file of exactly that size is read, one byte more sets why and ends in
    // the damaged branch.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) ok = false;
    else if (size > detail::max_store_bytes) why = "larger than " + std::to_string(detail::max_store_bytes) + " bytes";
    else text = read_file(path, ok);
  }
  if (!ok) {
    // Not damaged as far as we know, so it stays where it is.
    file_state_ = FileState::Unreadable;
    log_error("stored settings: cannot read " + path.string() + "; starting empty");
    return;
  }
  std::vector<std::string> warnings;
  // Parsed into a separate map, so a file that fails halfway leaves nothing in values_.
  detail::SettingsValues loaded;
  bool checked = false;
  bool newer = false;
  if (why.empty() && detail::settings_from_text(text, loaded, why, warnings, &checked, &newer)) {
    values_ = std::move(loaded);
    layout_.changed();
    file_state_ = FileState::Whole;
    read_without_checksum_ = !checked;
    for (const auto& w : warnings) log_warning("stored settings: " + w);
    return;
  }
  // This must come before the damaged branch, since the parser returns false for both. The state
  // set here is what makes later saves refuse to overwrite the file.
  if (newer) {
    file_state_ = FileState::Newer;
    log_error("stored settings: " + path.string() + " was " + why +
              "; it is kept as it is and this run starts empty, saving no settings");
    return;
  }
  file_state_ = FileState::Damaged;
  move_aside_and_say(path, why);
}

// Drops the values in memory along with the file, so the next save does not write them back. The
// run and the journal go on.
void StoredSettings::set_aside_as_damaged(const std::string& why) {
  values_.clear();
  layout_.changed();
  unsaved_ = false;
  read_without_checksum_ = false;
  file_state_ = FileState::Damaged;
  const auto path = file_path();
  move_aside_and_say(path, why);
}

// Back to the state before any open(), without touching the disk or waiting for queued writes.
// Journal numbers restart at 0, so the new run number is what keeps an old save's report from
// hitting a new entry with the same number.
void StoredSettings::reset() {
  read_without_checksum_ = false;
  newer_refusal_said_ = false;
  ++run_;
  values_.clear();
  layout_.changed();
  file_state_ = FileState::Missing;
  journal_.clear();
  journal_dropped_ = 0;
  folder_.reset();
  unsaved_ = false;
}

std::filesystem::path StoredSettings::file_path() const { return folder_.value_or(data_folder()) / file_name; }

int StoredSettings::get_int(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : 0;
}

float StoredSettings::get_float(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0.0f;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : 0.0f;
}

std::string StoredSettings::get_string(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}

// The reader accepts only valid UTF-8, so such a key is stopped before it gets into the map.
bool StoredSettings::writable_key(const std::string& key) const {
  if (detail::valid_utf8(key)) return true;
  log_warning("stored settings: a key that is not UTF-8 was refused");
  return false;
}

// The layout changes only when a key is added. Overwriting a value, even with another type, keeps
// it, and the next background save then copies the values without the keys.
template <class T>
void StoredSettings::put(const std::string& key, const T& value) {
  auto [it, added] = values_.try_emplace(key, value);
  if (added) layout_.changed();
  else it->second = value;
}

void StoredSettings::set_int(const std::string& key, int value) {
  if (!writable_key(key)) return;
  put(key, value);
  record(SettingsJournalEntry::Kind::SetInt, key, std::to_string(value));
}

void StoredSettings::set_float(const std::string& key, float value) {
  if (!writable_key(key)) return;
  // JSON has no number for infinity or NaN. The refusal comes before put() and record(), so
  // neither the map nor the journal changes.
  if (!std::isfinite(value)) {
    log_warning("stored settings: \"" + key + "\" refused " + float_text(value) + "; it keeps its previous value");
    return;
  }
  put(key, value);
  record(SettingsJournalEntry::Kind::SetFloat, key, float_text(value));
}

void StoredSettings::set_string(const std::string& key, const std::string& value) {
  if (!writable_key(key)) return;
  // Alone larger than a file the reader takes: no save could hold it.
  if (key.size() + value.size() > detail::max_store_bytes) {
    log_error("stored settings: \"" + key + "\" refused a text of " + std::to_string(value.size()) +
              " bytes, more than a file may hold; it keeps its previous value");
    return;
  }
  put(key, value);
  record(SettingsJournalEntry::Kind::SetString, key, value);
}

bool StoredSettings::has_key(const std::string& key) const { return values_.count(key) > 0; }

// The delete is journaled even when the key was absent, so it marks the store as unsaved either
// way.
void StoredSettings::delete_key(const std::string& key) {
  if (values_.erase(key)) layout_.changed();
  record(SettingsJournalEntry::Kind::Delete, key, {});
}

void StoredSettings::delete_all() {
  values_.clear();
  layout_.changed();
  record(SettingsJournalEntry::Kind::DeleteAll, {}, {});
}

// The keys come in the map's sorted order and as copies, so a caller may delete settings while
// walking the list.
std::vector<std::string> StoredSettings::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back(key);
  return out;
}

namespace {

// The value of a Save entry is its state: empty once written, or one of these two words.
constexpr const char* failed_save = "failed";
constexpr const char* queued_save = "queued";

// A queued save counts until it is known to have failed.
bool counts_as_save(const SettingsJournalEntry& e) {
  return e.kind == SettingsJournalEntry::Kind::Save && e.value != failed_save;
}

}  // namespace

// Logged once per run, as open() and reset() clear the flag; the refusal itself is repeated for
// each save.
bool StoredSettings::refused_over_newer_file() {
  if (file_state_ != FileState::Newer) return false;
  if (!newer_refusal_said_)
    log_error("stored settings: not saved, " + file_path().string() +
              " was made by a newer version of the game; the game runs on without saving");
  newer_refusal_said_ = true;
  return true;
}

// Waiting first keeps an older queued write from landing after this one and replacing it. On
// failure no Save is journaled, so unsaved_ stays as it was.
bool StoredSettings::save() {
  wait_for_background_writes();
  if (refused_over_newer_file()) return false;
  const std::string text = detail::settings_to_text(values_);
  const auto path = file_path();
  // Checked before writing, so a good file is not replaced by one the next open() would move
  // aside.
  std::string error = detail::beyond_reader_limits(text, detail::settings_max_depth);
  if (error.empty()) error = write_file_atomically(path, text);
  if (!error.empty()) {
    log_error("stored settings: save failed, " + path.string() + " keeps its previous content: " + error);
    return false;
  }
  file_state_ = FileState::Whole;
  record(SettingsJournalEntry::Kind::Save, {}, {});
  return true;
}

// Held by shared_ptr from both the writer's job and the completion callback, then handed back so
// that its strings can be reused.
struct StoredSettings::Copy {
  detail::FlatEntries<Value> values;
};

void StoredSettings::save_in_background(std::function<void(bool saved)> done) {
  if (refused_over_newer_file()) {
    if (done) done(false);
    return;
  }
  // The frame only copies the content; the writer makes the text from the copy.
  std::shared_ptr<Copy> copy = spare_copies_.take();
  copy->values.copy(values_, layout_.value());
  // Journaled before the write has happened, which clears unsaved_ at once; background_save_done
  // sets it again if the write fails.
  record(SettingsJournalEntry::Kind::Save, {}, queued_save);
  // A number that survives trimming: with 500 entries dropped and 3 in the list, the new one is
  // 502, however far it later moves forward in the list.
  const std::uint64_t entry = journal_dropped_ + journal_.size() - 1;
  write_file_in_background(
      file_path(),
      [copy](std::string& error) {
        // Runs apart from the frame, so it reads only the copy and not values_, which may change
        // meanwhile.
        std::string text = detail::settings_to_text(copy->values.view());
        error = detail::beyond_reader_limits(text, detail::settings_max_depth);
        return error.empty() ? text : std::string();
      },
      [this, alive = life_.watch(), run = run_, entry, copy, done = std::move(done)](const std::string& error) {
        // The store may be gone by now, hence the flag. It is read again after done, because done
        // is the caller's code and may end the store.
        if (*alive) background_save_done(run, entry, error);
        if (done) done(error.empty());
        if (*alive) spare_copies_.give_back(copy);
      });
}

void StoredSettings::background_save_done(std::uint64_t run, std::uint64_t entry, const std::string& error) {
  if (run != run_) return;
  // The first test keeps the unsigned subtraction from wrapping. Entry 502 with 500 dropped is
  // index 2.
  const bool listed = entry >= journal_dropped_ && entry - journal_dropped_ < journal_.size();
  SettingsJournalEntry* e = listed ? &journal_[static_cast<std::size_t>(entry - journal_dropped_)] : nullptr;
  if (error.empty()) {
    file_state_ = FileState::Whole;
    if (e) e->value.clear();
    return;
  }
  log_error("stored settings: save failed, " + file_path().string() + " keeps its previous content: " + error);
  // The entry was trimmed away, so there is nowhere to note the failure, and the store counts as
  // unsaved.
  if (entry < journal_dropped_) {
    unsaved_ = true;
    return;
  }
  const std::size_t index = static_cast<std::size_t>(entry - journal_dropped_);
  if (index >= journal_.size()) return;
  // Suppose the failed save is at index 4. A counted save at 7 leaves unsaved_ alone, since 7 <= 4
  // is false; with no counted save at all, value_or gives 0 and the flag is set.
  journal_[index].value = failed_save;
  journal_[index].reason = error;
  // Unsaved again unless a later save holds the writes since.
  if (last_save_index().value_or(0) <= index) unsaved_ = true;
}

void StoredSettings::record(SettingsJournalEntry::Kind kind, const std::string& key, std::string value) {
  // A full journal loses its older half in one go, so the costly shift is rare. journal_dropped_
  // grows by the same amount, which keeps index plus dropped constant for the entries that remain.
  if (journal_.size() >= journal_cap) {
    journal_.erase(journal_.begin(), journal_.begin() + static_cast<std::ptrdiff_t>(journal_cap / 2));
    journal_dropped_ += journal_cap / 2;
  }
  journal_.push_back({kind, key, std::move(value), {}});
  unsaved_ = kind != SettingsJournalEntry::Kind::Save;
}

// Counts only what the journal still lists, so trimming can lower the number. Queued saves are
// included.
int StoredSettings::save_count() const {
  int n = 0;
  for (const auto& e : journal_)
    if (counts_as_save(e)) ++n;
  return n;
}

// The index is valid only until record() trims the journal. DeleteAll matches whatever the key, as
// it removed that one too; Save is passed over because its key is empty and would match a search
// for the empty key.
std::optional<std::size_t> StoredSettings::last_write_index(const std::string& key) const {
  using Kind = SettingsJournalEntry::Kind;
  for (std::size_t i = journal_.size(); i-- > 0;) {
    const auto& e = journal_[i];
    if (e.kind == Kind::DeleteAll) return i;
    if (e.kind != Kind::Save && e.key == key) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> StoredSettings::last_save_index() const {
  for (std::size_t i = journal_.size(); i-- > 0;)
    if (counts_as_save(journal_[i])) return i;
  return std::nullopt;
}

StoredSettings& stored_settings() {
  static StoredSettings s;
  return s;
}

}  // namespace engine
