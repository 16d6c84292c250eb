// The engine's key-value settings store: the game's progress, kept in one JSON file in the data folder.
//
// Sets change memory only; the file is written by save(), atomically (a temp
// file in the same folder, fsync, rename), so a crash leaves either the old
// or the new file. The file carries a checksum of its content. A damaged file
// found at open is moved aside, reported on stderr, and the store starts
// empty; file_state() tells the game, which can restore its progress from
// the save file. Everything runs on the main thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

namespace detail {
// Lets an outcome that comes later see whether the store that queued it is
// still there. A copy or a moved-to store gets a token of its own.
class LifeToken {
 public:
  LifeToken() = default;
  LifeToken(const LifeToken&) {}
  LifeToken& operator=(const LifeToken&) { return *this; }
  ~LifeToken() {
    if (alive_) *alive_ = false;
  }
  std::shared_ptr<const bool> watch() {
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
  }

 private:
  std::shared_ptr<bool> alive_;
};

// Changes whenever a store's set of keys changes (a key added or removed,
// the content replaced) and is never the same in two stores, so pointers
// into a store's map taken under one value stay good while it holds.
class KeyLayout {
 public:
  KeyLayout() : value_(next()) {}
  KeyLayout(const KeyLayout&) : value_(next()) {}
  KeyLayout& operator=(const KeyLayout&) {
    value_ = next();
    return *this;
  }
  void changed() { value_ = next(); }
  std::uint64_t value() const { return value_; }

 private:
  static std::uint64_t next() {
    static std::atomic<std::uint64_t> n{0};
    return ++n;
  }
  std::uint64_t value_;
};

// A store's spare copies of its content, handed to the writer and given back
// with the outcome, so a save reuses their storage. A copied store starts
// with none: two stores never share one.
template <class T>
class SpareCopies {
 public:
  SpareCopies() = default;
  SpareCopies(const SpareCopies&) {}
  SpareCopies& operator=(const SpareCopies&) { return *this; }
  std::shared_ptr<T> take() {
    if (spare_.empty()) return std::make_shared<T>();
    std::shared_ptr<T> copy = std::move(spare_.back());
    spare_.pop_back();
    return copy;
  }
  // A few saves in flight at most; more are let go.
  void give_back(std::shared_ptr<T> copy) {
    if (spare_.size() < 4) spare_.push_back(std::move(copy));
  }

 private:
  std::vector<std::shared_ptr<T>> spare_;
};
}  // namespace detail

// One write or save, in the order they happened; tests check "written last"
// and "not saved since". value is the written value as text (floats in their
// shortest exact form), empty for Delete and DeleteAll. A Save's value is
// empty once written, "queued" while its background write is out and
// "failed" (with the reason) when that write failed.
struct SettingsJournalEntry {
  enum class Kind { SetInt, SetFloat, SetString, Delete, DeleteAll, Save };
  Kind kind;
  std::string key;
  std::string value;
  std::string reason;
};

class StoredSettings {
 public:
  // What open() found, until the next successful save makes the file whole.
  // Newer: made by a newer version of the game; kept as it is, never saved over.
  enum class FileState { Missing, Whole, Damaged, Unreadable, Newer };

  static constexpr const char* file_name = "settings.json";
  // Past this many entries the oldest half is dropped, so journal indexes
  // taken before that no longer point at the same entry.
  static constexpr std::size_t journal_cap = 200000;

  // Replaces the memory content with the file in folder (empty if there is
  // none). Later saves go to that folder.
  void open(const std::filesystem::path& folder);
  // Forgets content, journal and folder without touching disk; saves then go
  // to engine::data_folder().
  void reset();

  // Each key holds one type. Setting a key with another type replaces it;
  // reading a key as a type it does not hold, or a missing key, gives 0, 0.0f
  // or "". Strings are UTF-8; invalid bytes in a value are written as U+FFFD.
  // A key that is not UTF-8, or a float that is not finite, is refused with
  // an error in the log, and the key keeps what it held.
  int get_int(const std::string& key) const;
  float get_float(const std::string& key) const;
  std::string get_string(const std::string& key) const;
  void set_int(const std::string& key, int value);
  void set_float(const std::string& key, float value);
  void set_string(const std::string& key, const std::string& value);

  bool has_key(const std::string& key) const;
  void delete_key(const std::string& key);
  void delete_all();
  std::vector<std::string> keys() const;  // sorted

  using Value = std::variant<int, float, std::string>;
  // Every key with its value, in key order: a copy of many keys walks this
  // once instead of looking each one up.
  const std::map<std::string, Value>& values() const { return values_; }
  // Pointers into values() stay good while this is unchanged.
  std::uint64_t key_layout() const { return layout_.value(); }

  // Writes the whole content; false (and an error in the log) if it failed,
  // in which case the previous file is left as it was. Writes queued by
  // save_in_background go first.
  bool save();
  // The same save with only a copy of the content made now: the writer
  // (write_file_in_background) makes the text from that copy and writes the
  // file after every write queued before it, and done(saved) comes on the
  // main thread with a later frame.
  // The journal's Save entry is made now, since it holds what is written; a
  // write that fails gets "failed" as the entry's value, no longer counts as
  // a save, and leaves the writes unsaved again.
  void save_in_background(std::function<void(bool saved)> done = {});
  std::filesystem::path file_path() const;
  // A set or delete happened since the last successful save (or the open).
  bool has_unsaved_writes() const { return unsaved_; }
  FileState file_state() const { return file_state_; }
  // The file open() read whole had no checksum (written before there was
  // one), so only its content can tell whether it is all there.
  bool read_without_checksum() const { return read_without_checksum_; }
  // The game found the file read at open to be no whole copy: it goes aside
  // as a damaged file would, and the store starts empty.
  void set_aside_as_damaged(const std::string& why);

  const std::vector<SettingsJournalEntry>& journal() const { return journal_; }
  void clear_journal() {
    journal_dropped_ += journal_.size();
    journal_.clear();
  }
  // Saves in the journal, less those whose background write failed.
  int save_count() const;
  // Journal index of the last set or delete of key (a DeleteAll counts as a
  // write of every key).
  std::optional<std::size_t> last_write_index(const std::string& key) const;
  // Journal index of the last save not known to have failed.
  std::optional<std::size_t> last_save_index() const;

 private:
  void record(SettingsJournalEntry::Kind kind, const std::string& key, std::string value);
  bool writable_key(const std::string& key) const;
  template <class T>
  void put(const std::string& key, const T& value);
  void background_save_done(std::uint64_t run, std::uint64_t entry, const std::string& error);

  struct Copy;
  detail::SpareCopies<Copy> spare_copies_;
  std::map<std::string, Value> values_;
  detail::KeyLayout layout_;
  std::optional<std::filesystem::path> folder_;
  FileState file_state_ = FileState::Missing;
  std::vector<SettingsJournalEntry> journal_;
  // Entries dropped from the front, so an entry keeps its number.
  std::uint64_t journal_dropped_ = 0;
  // Bumped by open and reset: a background save's outcome from before speaks
  // of another run's content.
  std::uint64_t run_ = 0;
  bool unsaved_ = false;
  bool read_without_checksum_ = false;
  bool newer_refusal_said_ = false;
  bool refused_over_newer_file();
  detail::LifeToken life_;
};

// The process-wide store.
StoredSettings& stored_settings();

// On-disk helpers shared by the platform stores.

// Writes bytes to path through a temp file in the same folder, fsync and
// rename, creating the folder if needed. Returns an empty string on success,
// otherwise what went wrong; the old file at path is then untouched.
std::string write_file_atomically(const std::filesystem::path& path, const std::string& bytes);

// Renames a damaged file to "<name>.damaged-YYYYmmdd-HHMMSS" (with "-2",
// "-3"... if taken) so nothing is lost or overwritten. Returns the new path,
// or an empty path if the rename failed.
std::filesystem::path move_aside_damaged(const std::filesystem::path& path);

// Removes the temp files "<name>.tmp-PID-N" that writes of a process that no
// longer runs left in path's folder; the number removed.
int remove_temp_leftovers(const std::filesystem::path& path);

// The disk part of a save, off the frame: one writer thread writes the queued
// files one at a time, in the order they were queued, each through
// write_file_atomically. done gets the outcome (empty when the file was
// written, otherwise what went wrong) on the main thread, among the posted
// callbacks of the frame background_write_frames after the one that queued
// it (that frame waits for the writer if it is not done yet), outcomes in
// queue order. A long queue makes the caller wait for room, so memory stays
// bounded.
inline constexpr int background_write_frames = 6;
void write_file_in_background(const std::filesystem::path& path, std::string bytes,
                              std::function<void(const std::string& error)> done = {});
// The same with the bytes made on the writer thread, just before the write:
// make_bytes reads only what it owns. A non-empty error it sets is the
// outcome, and nothing is written.
void write_file_in_background(const std::filesystem::path& path,
                              std::function<std::string(std::string& error)> make_bytes,
                              std::function<void(const std::string& error)> done = {});
// Blocks until the writer has finished every queued write; their outcomes
// still come with a later frame. Readers and writers of the same files on
// the main thread call it first, so they never overtake a queued write.
void wait_for_background_writes();
// Blocks until every queued write is done and delivers the outcomes not yet
// delivered, now, in order (the end of a run, a test that reads the outcome).
void finish_background_writes();
// Queued writes whose outcome has not been delivered yet.
int background_writes_pending();

}  // namespace engine
