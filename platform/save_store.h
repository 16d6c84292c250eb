// The game's save file: a typed key-value store kept encrypted in one file in the data folder.
//
// The file is "KOVRSAV1" + a random nonce + the content as JSON sealed with a
// key derived from the game's 32-character scramble key, so a wrong key,
// truncation or any flipped byte is detected. A damaged file found at open is
// moved aside (never deleted), reported on stderr, and the store starts
// empty. Sets change memory only; save() writes the whole file once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/stored_settings.h"

namespace engine {

class SaveStore {
 public:
  static constexpr std::size_t scramble_key_length = 32;

  // Opens file_name in engine::data_folder(), reading it if it exists. Fails
  // (false, last_error()) only when the key is not 32 characters or the name
  // is empty; a damaged file still opens, empty.
  bool open(const std::string& file_name, bool auto_save, const std::string& scramble_key);
  bool is_open() const { return open_; }
  // The last open read a whole file (not missing, not damaged).
  bool loaded_from_file() const { return loaded_from_file_; }
  // The file is a newer version's ("KOVRSAV2" and on): kept as it is, and
  // every save is refused (said once).
  bool made_by_newer_version() const { return newer_file_; }

  // Each type has its own keys, as in the exported document: an int and a
  // string may share a name. A key missing for the asked type gives def.
  int get_int(const std::string& key, int def = 0) const;
  float get_float(const std::string& key, float def = 0.0f) const;
  std::string get_string(const std::string& key, const std::string& def = "") const;
  bool get_bool(const std::string& key, bool def = false) const;
  void set_int(const std::string& key, int value);
  void set_float(const std::string& key, float value);
  void set_string(const std::string& key, const std::string& value);
  void set_bool(const std::string& key, bool value);

  // A key copied from the stored settings, read as its own type: one that is
  // missing or holds another type copies as 0, 0.0f or "".
  enum class Type { Int, Float, String };
  struct CopiedKey {
    std::string key;
    Type type;
  };
  // The same as set_int(k, settings.get_int(k)) and so on for each key, in
  // one walk of both stores when keys come in ascending order (any order
  // works, only slower). The walk's pairs of values are kept: a copy of the
  // same key list while neither store's set of keys changed copies value by
  // value, without looking a key up.
  void copy_from(const StoredSettings& settings, const std::vector<CopiedKey>& keys);

  // has_key and delete_key look at every type.
  bool has_key(const std::string& key) const;
  bool has_int(const std::string& key) const { return content_.ints.count(key) > 0; }
  bool has_float(const std::string& key) const { return content_.floats.count(key) > 0; }
  bool has_string(const std::string& key) const { return content_.strings.count(key) > 0; }
  void delete_key(const std::string& key);
  void clear();

  // Writes the whole content to the file; false with last_error() if the
  // store is not open or the write failed (the old file is then untouched).
  bool save();
  // The same save with only a copy of the content made now: the background
  // writer makes the document from the copy, seals it and writes the file
  // after every write queued before it (write_file_in_background in
  // platform/stored_settings.h), and done(written, document) comes on the
  // main thread with a later frame, document being the JSON text that was
  // sealed. A failed write logs the error, sets last_error() and leaves the
  // store dirty.
  void save_in_background(std::function<void(bool written, const std::string& document)> done = {});
  // The application is quitting: an auto-save store writes unsaved changes.
  void on_application_quit();
  bool dirty() const { return dirty_; }
  // Puts back content taken with export_json() while the store was as
  // dirty() says: undoes a change nothing has read, so it marks nothing.
  void restore_unchanged(const std::string& exported, bool was_dirty);
  int write_count() const { return write_count_; }
  std::string last_error() const { return last_error_; }

  // {"StringData": [{"Key": k, "Value": v}, ...], "IntData": [...],
  //  "FloatData": [...], "BoolData": [...]}, keys sorted within each list.
  // NaN and infinities, which JSON lacks, are written as the strings "NaN",
  // "Infinity" and "-Infinity".
  std::string export_json() const;
  // Replaces the whole content with such a document. Anything malformed (or
  // larger than a real save could be) is rejected with the reason in *error
  // and the content left as it was.
  bool import_json(const std::string& text, std::string* error = nullptr);

  // The file format on its own, for tools that read or repair a save.
  static std::string seal(const std::string& plain_text, const std::string& scramble_key);
  static std::optional<std::string> unseal(const std::string& file_bytes, const std::string& scramble_key,
                                           std::string* error = nullptr);

 private:
  struct Content {
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, bool> bools;
  };
  using Key = std::array<unsigned char, 32>;
  static std::optional<Content> parse(const std::string& text, std::string* error);
  bool fail(const std::string& message);
  bool writable_key(const std::string& key) const;
  template <class Map, class V>
  void put(Map& map, const std::string& key, const V& value);
  void background_save_done(std::uint64_t run, const std::string& error);

  struct Copy;
  detail::SpareCopies<Copy> spare_copies_;
  // copy_from's pairs: a key's value in the settings (null when missing) and
  // its place here.
  struct CopyPlan {
    struct Slot {
      const StoredSettings::Value* from;
      void* to;
      Type type;
    };
    const std::vector<CopiedKey>* keys = nullptr;
    std::size_t key_count = 0;
    const StoredSettings* settings = nullptr;
    std::uint64_t settings_layout = 0;
    std::uint64_t layout = 0;
    std::vector<Slot> slots;
  };
  void copy_by_plan();
  CopyPlan copy_plan_;
  detail::KeyLayout layout_;

  Content content_;
  bool loaded_from_file_ = false;
  bool newer_file_ = false;
  bool newer_refusal_said_ = false;
  bool refused_over_newer_file();
  std::filesystem::path path_;
  Key key_{};
  bool open_ = false;
  bool auto_save_ = false;
  bool dirty_ = false;
  int write_count_ = 0;
  // Bumped by open: an outcome from before speaks of another file or content.
  std::uint64_t run_ = 0;
  std::string last_error_;
  detail::LifeToken life_;
};

}  // namespace engine
