// The save file on disk: JSON content sealed with libsodium, written atomically, moved aside when damaged.
#include "platform/save_store.h"

#include <sodium.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <variant>
#include <vector>

#include "platform/headless/store_json.h"

#include "platform/app.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/platform_settings.h"
#include "platform/stored_settings.h"

namespace engine {
namespace {

using SecretKey = std::array<unsigned char, 32>;

// The last character is the format number: open() matches the seven characters before it and
// compares the digit, so a later format must change only that digit to be told from damage.
constexpr std::string_view magic = "KOVRSAV1";
// Ties the derived key to this use, so the same scramble key used elsewhere
// gives a different secret.
constexpr std::string_view key_context = "kovr.save-store.secretbox.v1:";

// SecretKey is handed to libsodium as a bare pointer, so a different key size would go unnoticed
// at the calls.
static_assert(crypto_secretbox_KEYBYTES == 32);

// sodium_init() gives 0 on the first success, 1 when the library was already started and -1 on
// failure, hence >= 0. The static keeps the first answer, so a failed start is not tried again.
bool sodium_ready() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Tests and scripts: the device lets no save store open, as when the crypto
// library cannot start.
bool opens_refused = false;

const PlatformSettingRegistration knobs{{
    {"save_store_opens", "save stores open normally (true) or every open fails (false)",
     [](const FieldValue& v, std::string& err) {
       bool b = true;
       // The comma sets err and returns false in one statement; opens_refused keeps its value when
       // the field is not a bool.
       if (!detail::FieldTraits<bool>::assign(b, v)) return err = "expected true or false", false;
       opens_refused = !b;
       return true;
     },
     [] { return std::string(opens_refused ? "false" : "true"); }},
}};

// Exists for its initialiser, which hooks the reset so that a refusal set by one script does not
// last into the next run.
const bool knob_reset = [] {
  on_engine_reset([] { opens_refused = false; });
  return true;
}();

// An unkeyed 32-byte hash of the context followed by the scramble key. The same scramble key gives
// the same secret each time, which is what lets a later run open the file.
SecretKey derive_key(const std::string& scramble_key) {
  std::string message(key_context);
  message += scramble_key;
  SecretKey key{};
  crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                     nullptr, 0);
  // The buffer holds the scramble key in plain form. A memset just before the string is freed
  // could be optimised away; sodium_memzero is not.
  sodium_memzero(message.data(), message.size());
  return key;
}

// Builds magic (8 bytes), nonce (24), authentication tag (16), then the ciphertext, as long as the
// plain text: 100 bytes of JSON give 148. A successful result is therefore never empty, and
// callers take an empty string as failure.
std::string seal_with(const std::string& plain, const SecretKey& key) {
  if (!sodium_ready()) return {};
  std::string out(magic);
  const std::size_t header = out.size();
  out.resize(header + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
  // Taken after the resize, which may move the string's storage.
  auto* nonce = reinterpret_cast<unsigned char*>(out.data() + header);
  // Each save under a store uses the same key, and secretbox needs a nonce that does not repeat
  // under one key. The nonce is not secret, so it travels in the file.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                        plain.size(), nonce, key.data());
  return out;
}

// The inverse of seal_with: checks length, then magic, then the tag, and gives the reason for the
// first that fails. error may be null.
std::optional<std::string> unseal_with(const std::string& bytes, const SecretKey& key, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!sodium_ready()) return fail("the crypto library could not start");
  const std::size_t header = magic.size() + crypto_secretbox_NONCEBYTES;
  // The smallest sealed file is 8 + 24 + 16 = 48 bytes, which holds an empty text. The check also
  // keeps the unsigned subtraction that sizes plain from wrapping round.
  if (bytes.size() < header + crypto_secretbox_MACBYTES) return fail("the file is too short to be a save");
  if (std::string_view(bytes).substr(0, magic.size()) != magic) return fail("the file does not start with KOVRSAV1");
  const auto* nonce = reinterpret_cast<const unsigned char*>(bytes.data() + magic.size());
  const std::size_t sealed = bytes.size() - header;
  std::string plain(sealed - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                 reinterpret_cast<const unsigned char*>(bytes.data() + header), sealed, nonce,
                                 key.data()) != 0)
    return fail("the content does not authenticate (wrong key, or the file was cut short or altered)");
  return plain;
}


}  // namespace

// Takes the same path as save(), so the result can be opened as a save file under the same
// scramble key. Gives an empty string when libsodium cannot start.
std::string SaveStore::seal(const std::string& plain_text, const std::string& scramble_key) {
  return seal_with(plain_text, derive_key(scramble_key));
}

std::optional<std::string> SaveStore::unseal(const std::string& file_bytes, const std::string& scramble_key,
                                             std::string* error) {
  return unseal_with(file_bytes, derive_key(scramble_key), error);
}

// Returns false so that callers can write "return fail(...)". open() also calls it as a plain
// statement, to report a problem and still return true.
bool SaveStore::fail(const std::string& message) {
  last_error_ = message;
  log_error(message);
  return false;
}

// Returns false only for a bad key length, an empty name or crypto that cannot start. A file that
// is absent, unreadable, damaged or from a newer format still gives an open, empty store; all but
// the absent one leave their reason in last_error_.
bool SaveStore::open(const std::string& file_name, bool auto_save, const std::string& scramble_key) {
  // A queued write must land before the file is read, and its temp file is
  // not a leftover.
  wait_for_background_writes();
  // A background save remembers the run it was queued in. After this step, the late outcome of an
  // earlier run no longer matches and cannot change this run's dirty flag or write count.
  ++run_;
  // The state is reset before the arguments are checked, so a refused open leaves a closed, empty
  // store and not the previous file's content.
  content_ = {};
  layout_.changed();
  open_ = false;
  loaded_from_file_ = false;
  newer_file_ = false;
  newer_refusal_said_ = false;
  dirty_ = false;
  last_error_.clear();
  if (scramble_key.size() != scramble_key_length)
    return fail("save store: the scramble key must be exactly 32 characters, got " +
                std::to_string(scramble_key.size()) + "; " + file_name + " not opened");
  if (file_name.empty()) return fail("save store: no file name given");
  if (opens_refused || !sodium_ready())
    return fail("save store: the crypto library could not start; " + file_name + " not opened");

  // From here on the store works with the derived key; both ways of saving seal with it and need
  // no scramble key.
  key_ = derive_key(scramble_key);
  path_ = data_folder() / file_name;
  auto_save_ = auto_save;
  open_ = true;

  if (int n = remove_temp_leftovers(path_); n > 0)
    log("save store: removed " + std::to_string(n) + " temp file(s) of an interrupted save");
  std::error_code ec;
  // No file yet is the normal first run, not an error.
  if (!std::filesystem::exists(path_, ec)) return true;
  std::string bytes;
  // Doubles as a flag: when the size check fills it, the file has not been read, and the format
  // check and the unsealing below are both skipped on the way to moving it aside.
  std::string why;
  // A directory under this name counts as unreadable, not as damaged, and is left in place.
  bool readable = std::filesystem::is_regular_file(path_, ec);
  // The sealed file is the document plus a fixed header.
  if (readable && std::filesystem::file_size(path_, ec) > detail::max_store_bytes + 64)
    why = "larger than any save could be";
  else if (readable) {
    std::ifstream in(path_, std::ios::binary);
    readable = static_cast<bool>(in);
    if (readable) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    readable = readable && !in.bad();
  }
  if (!readable) {
    // Not known to be damaged, so it stays where it is.
    fail("save store: cannot read " + path_.string() + "; starting empty");
    return true;
  }

  // "KOVRSAV2" and later: a format this version cannot read, not damage.
  if (why.empty() && bytes.size() >= magic.size() &&
      std::string_view(bytes).substr(0, magic.size() - 1) == magic.substr(0, magic.size() - 1) &&
      bytes[magic.size() - 1] > magic.back() && bytes[magic.size() - 1] <= '9') {
    // Makes both saves refuse and the save at quit skip, so the newer file is not overwritten.
    // "KOVRSAV3" comes here because '3' is above '1'; "KOVRSAV0" does not, and fails the magic
    // check in unseal_with as damage.
    newer_file_ = true;
    fail("save store: " + path_.string() + " was made by a newer version of the game (" +
         bytes.substr(0, magic.size()) + "); it is kept as it is and this run starts empty, saving nothing to it");
    return true;
  }
  // Stays empty if the file was too large, did not unseal or did not parse; in each case why holds
  // the reason for the message below.
  std::optional<Content> loaded;
  if (!why.empty()) {
  } else if (auto plain = unseal_with(bytes, key_, &why)) {
    loaded = parse(*plain, &why);
    if (!loaded) why = "the content is not a valid save document: " + why;
  }
  if (loaded) {
    content_ = std::move(*loaded);
    layout_.changed();
    loaded_from_file_ = true;
    return true;
  }
  // Moved away before the store is used, since the next save writes to path_ and would replace
  // what might still be recovered.
  const auto aside = move_aside_damaged(path_);
  if (aside.empty())
    fail("save store: " + path_.string() + " is damaged (" + why + ") and could not be moved aside; starting empty");
  else
    fail("save store: " + path_.string() + " is damaged (" + why + "); moved it to " + aside.string() +
         " and starting empty");
  return true;
}

// Each type has its own map, so a key stored as a float is not found here and def comes back;
// nothing is converted.
int SaveStore::get_int(const std::string& key, int def) const {
  auto it = content_.ints.find(key);
  return it == content_.ints.end() ? def : it->second;
}

float SaveStore::get_float(const std::string& key, float def) const {
  auto it = content_.floats.find(key);
  return it == content_.floats.end() ? def : it->second;
}

std::string SaveStore::get_string(const std::string& key, const std::string& def) const {
  auto it = content_.strings.find(key);
  return it == content_.strings.end() ? def : it->second;
}

bool SaveStore::get_bool(const std::string& key, bool def) const {
  auto it = content_.bools.find(key);
  return it == content_.bools.end() ? def : it->second;
}

// The same key under another type is left alone: after set_int and set_float on one key, both
// values exist. The store counts as dirty even when the value is the same as before.
void SaveStore::set_int(const std::string& key, int value) {
  if (!writable_key(key)) return;
  put(content_.ints, key, value);
  dirty_ = true;
}

void SaveStore::set_float(const std::string& key, float value) {
  if (!writable_key(key)) return;
  // JSON has no form for NaN or infinity, so such a value could not be written to the file.
  if (!std::isfinite(value)) {
    log_warning("save store: \"" + key + "\" refused a value that is not finite; it keeps its previous value");
    return;
  }
  put(content_.floats, key, value);
  dirty_ = true;
}

void SaveStore::set_string(const std::string& key, const std::string& value) {
  if (!writable_key(key)) return;
  // Alone larger than a file the reader takes: no save could hold it.
  if (key.size() + value.size() > detail::max_store_bytes) {
    // This looks at one entry only. Many smaller texts can still add up to too much, which save()
    // finds when it checks the whole document.
    log_error("save store: \"" + key + "\" refused a text of " + std::to_string(value.size()) +
              " bytes, more than a file may hold; it keeps its previous value");
    return;
  }
  put(content_.strings, key, value);
  dirty_ = true;
}

void SaveStore::set_bool(const std::string& key, bool value) {
  if (!writable_key(key)) return;
  put(content_.bools, key, value);
  dirty_ = true;
}

// One lookup serves both cases. Only a new key changes the layout; overwriting a value leaves its
// place in the map as it was, so the pointers held by the copy plan stay good.
template <class Map, class V>
void SaveStore::put(Map& map, const std::string& key, const V& value) {
  auto [it, added] = map.try_emplace(key, value);
  if (added) layout_.changed();
  else it->second = value;
}

// Keys end up as JSON strings, which must be UTF-8.
bool SaveStore::writable_key(const std::string& key) const {
  if (detail::valid_utf8(key)) return true;
  log_warning("save store: a key that is not UTF-8 was refused");
  return false;
}

namespace {

// Sets key in a map walked in ascending order from hint, so no lookup from
// the root. A key the map holds passed its check when it came in; only a new
// one is checked. The value's place, or null when refused; added tells
// whether the key is new.
template <class Map, class V, class Check>
typename Map::mapped_type* put_at(Map& map, typename Map::iterator& hint, const std::string& key, const V& value,
                                  Check&& writable, bool& added) {
  // A key before the hint came out of order: start that one from the root.
  if (hint != map.begin() && !(std::prev(hint)->first < key)) hint = map.lower_bound(key);
  while (hint != map.end() && hint->first < key) ++hint;
  // The hint moves past the key just written, ready for the next greater one. The same key given
  // twice in a row is caught by the check above, which goes back to it through lower_bound.
  if (hint != map.end() && hint->first == key) {
    hint->second = value;
    return &(hint++)->second;
  }
  if (!writable(key)) return nullptr;
  // Only ever set, never cleared, so one flag gathers the result over a whole walk.
  added = true;
  // The hint is the first element after the new key, which makes the insertion cheap. With a and c
  // in the map and b to add, the hint stands at c, b goes in before it, and next(at) is c again.
  auto at = map.emplace_hint(hint, key, value);
  hint = std::next(at);
  return &at->second;
}

}  // namespace

// Copies the listed settings in one pass, moving through the settings and the three maps side by
// side; keys in ascending order make this cheapest. The pass records where each value came from
// and went, and later calls with the same list and unchanged layouts go through copy_by_plan().
// The list is recognised by address and length alone, so its entries must stay the same between
// calls.
void SaveStore::copy_from(const StoredSettings& settings, const std::vector<CopiedKey>& keys) {
  CopyPlan& plan = copy_plan_;
  if (plan.keys == &keys && plan.key_count == keys.size() && plan.settings == &settings &&
      plan.settings_layout == settings.key_layout() && plan.layout == layout_.value())
    return copy_by_plan();
  // Withdrawn before anything is changed: a null keys never matches a list, so no half-built plan
  // can be used.
  plan.keys = nullptr;
  plan.slots.clear();
  const auto& values = settings.values();
  auto from = values.begin();
  auto int_at = content_.ints.begin();
  auto float_at = content_.floats.begin();
  auto string_at = content_.strings.begin();
  static const std::string no_string;
  const std::string* previous = nullptr;
  auto writable = [this](const std::string& key) { return writable_key(key); };
  bool added = false;
  bool every_key = true;  // a plan only where every key has its place
  for (const CopiedKey& k : keys) {
    // Out of order: look this one up from the root.
    if (previous && k.key < *previous) from = values.lower_bound(k.key);
    previous = &k.key;
    while (from != values.end() && from->first < k.key) ++from;
    // Null when the settings lack the key. Such a key is not skipped: it is written as 0, 0.0 or
    // an empty text.
    const StoredSettings::Value* held = from != values.end() && from->first == k.key ? &from->second : nullptr;
    void* put = nullptr;
    switch (k.type) {
      case Type::Int: {
        // A value held under another type counts as missing: a float 2.5 asked for as an Int is
        // stored as 0.
        const int* v = held ? std::get_if<int>(held) : nullptr;
        put = put_at(content_.ints, int_at, k.key, v ? *v : 0, writable, added);
        break;
      }
      case Type::Float: {
        const float* v = held ? std::get_if<float>(held) : nullptr;
        const float value = v ? *v : 0.0f;
        if (!std::isfinite(value)) {
          log_warning("save store: \"" + k.key + "\" refused a value that is not finite; it keeps its previous value");
          break;
        }
        put = put_at(content_.floats, float_at, k.key, value, writable, added);
        break;
      }
      case Type::String: {
        const std::string* v = held ? std::get_if<std::string>(held) : nullptr;
        put = put_at(content_.strings, string_at, k.key, v ? *v : no_string, writable, added);
        break;
      }
    }
    if (put) {
      dirty_ = true;
      // Both pointers refer to map elements, which stay put until a key is added or removed; the
      // layout numbers compared at the top of copy_from guard against that.
      plan.slots.push_back({held, put, k.type});
    } else {
      every_key = false;
    }
  }
  // Must come before the plan records the layout number below, or the plan would be out of date as
  // soon as it was made.
  if (added) layout_.changed();
  // A plan without the refused key would pass over it silently from then on. With no plan, the
  // next call walks again and repeats the check and its warning.
  if (!every_key) {
    plan.slots.clear();
    return;
  }
  plan.keys = &keys;
  plan.key_count = keys.size();
  plan.settings = &settings;
  plan.settings_layout = settings.key_layout();
  plan.layout = layout_.value();
}

// Writes straight through the recorded pointers with no key lookups. Valid only right after
// copy_from has matched the layouts; with a stale plan the pointers could refer to erased
// elements.
void SaveStore::copy_by_plan() {
  for (const CopyPlan::Slot& s : copy_plan_.slots) {
    switch (s.type) {
      case Type::Int: {
        // The type is asked again on each call, so a setting that now holds another type gives 0,
        // as it does in the walk.
        const int* v = s.from ? std::get_if<int>(s.from) : nullptr;
        *static_cast<int*>(s.to) = v ? *v : 0;
        break;
      }
      case Type::Float: {
        const float* v = s.from ? std::get_if<float>(s.from) : nullptr;
        const float value = v ? *v : 0.0f;
        // Never held by the settings, which refuse it; kept as the walk does.
        if (!std::isfinite(value)) {
          log_warning("save store: a value that is not finite was refused; the key keeps its previous value");
          break;
        }
        *static_cast<float*>(s.to) = value;
        break;
      }
      case Type::String: {
        const std::string* v = s.from ? std::get_if<std::string>(s.from) : nullptr;
        // Assigning in place can reuse the storage the target string already has, which suits a
        // copy made often.
        if (v) static_cast<std::string*>(s.to)->assign(*v);
        else static_cast<std::string*>(s.to)->clear();
        break;
      }
    }
  }
  if (!copy_plan_.slots.empty()) dirty_ = true;
}

bool SaveStore::has_key(const std::string& key) const {
  return content_.ints.count(key) || content_.floats.count(key) || content_.strings.count(key) ||
         content_.bools.count(key);
}

void SaveStore::delete_key(const std::string& key) {
  // Erases the key under each of the four types, since more than one map can hold it.
  std::size_t erased =
      content_.ints.erase(key) + content_.floats.erase(key) + content_.strings.erase(key) + content_.bools.erase(key);
  // Deleting an unknown key changes nothing, so it neither drops the copy plan nor causes a save.
  if (erased) {
    layout_.changed();
    dirty_ = true;
  }
}

// Empties the memory only; the file keeps its content until the next save.
void SaveStore::clear() {
  content_ = {};
  layout_.changed();
  dirty_ = true;
}

// True tells the caller to stop. last_error_ is set on each call, but the log gets the line once
// per open, so a game that saves often does not fill it.
bool SaveStore::refused_over_newer_file() {
  if (!newer_file_) return false;
  last_error_ = "save store: not saved, " + path_.string() +
                " was made by a newer version of the game; the game runs on without saving";
  if (!newer_refusal_said_) log_error(last_error_);
  newer_refusal_said_ = true;
  return true;
}

bool SaveStore::save() {
  if (!open_) return fail("save store: save called on a store that is not open");
  // An older save still in the queue could otherwise land after this one and put back its content.
  wait_for_background_writes();
  if (refused_over_newer_file()) return false;
  const std::string document = export_json();
  // Applies the reader's limits before writing, so a document that the next open would reject does
  // not replace a good file.
  if (const std::string why = detail::beyond_reader_limits(document, detail::save_max_depth); !why.empty())
    return fail("save store: save refused, " + path_.string() + " keeps its previous content: " + why);
  const std::string bytes = seal_with(document, key_);
  if (bytes.empty()) return fail("save store: could not encrypt " + path_.string());
  const std::string error = write_file_atomically(path_, bytes);
  if (!error.empty())
    return fail("save store: save failed, " + path_.string() + " keeps its previous content: " + error);
  ++write_count_;
  // Cleared only after the write has succeeded; after each failure above the flag stands, and the
  // save at quit can try again.
  dirty_ = false;
  return true;
}

// What a background save needs, apart from the store itself: the writer reads this and not the
// live maps, so the game can go on changing them. The writer and the outcome callback share
// ownership.
struct SaveStore::Copy {
  detail::FlatEntries<std::string> strings;
  detail::FlatEntries<int> ints;
  detail::FlatEntries<float> floats;
  detail::FlatEntries<bool> bools;
  Key key{};
  std::string document;  // made by the writer, read with the outcome
};

// A refusal calls done at once, inside this call, with false and an empty document. Otherwise done
// is called with the outcome of the write and the document that was made.
void SaveStore::save_in_background(std::function<void(bool written, const std::string& document)> done) {
  if (!open_) {
    fail("save store: save called on a store that is not open");
    if (done) done(false, {});
    return;
  }
  if (refused_over_newer_file()) {
    if (done) done(false, {});
    return;
  }
  // The frame only copies the content; the writer makes the document and seals it.
  std::shared_ptr<Copy> copy = spare_copies_.take();
  copy->strings.copy(content_.strings, layout_.value());
  copy->ints.copy(content_.ints, layout_.value());
  copy->floats.copy(content_.floats, layout_.value());
  copy->bools.copy(content_.bools, layout_.value());
  copy->key = key_;
  // Cleared when the content is copied, not when the write ends: a value set in between marks the
  // store dirty again, and clearing later would lose that mark. A failed write sets it back in
  // background_save_done.
  dirty_ = false;
  write_file_in_background(
      path_,
      [copy](std::string& error) {
        copy->document =
            detail::save_content_to_text(copy->strings.view(), copy->ints.view(), copy->floats.view(), copy->bools.view());
        error = detail::beyond_reader_limits(copy->document, detail::save_max_depth);
        // No bytes are made for a refused document; the reason goes out through error.
        if (!error.empty()) return std::string();
        std::string bytes = seal_with(copy->document, copy->key);
        if (bytes.empty()) error = "could not encrypt the content";
        return bytes;
      },
      [this, alive = life_.watch(), run = run_, copy, done = std::move(done)](const std::string& error) {
        // The store may be gone by the time the write ends, so its members are touched only while
        // it is alive; done is called in either case.
        if (*alive) background_save_done(run, error);
        // done may itself destroy the store, which is why alive is asked a second time before the
        // copy goes back to the spares.
        if (done) done(error.empty(), copy->document);
        if (*alive) spare_copies_.give_back(copy);
      });
}

void SaveStore::background_save_done(std::uint64_t run, const std::string& error) {
  // The store was opened again after this save was queued, so the outcome says nothing about the
  // content it holds now.
  if (run != run_) return;
  if (error.empty()) {
    ++write_count_;
    return;
  }
  // save_in_background cleared the flag early; the copied changes did not reach the disk, so they
  // count as unsaved again.
  dirty_ = true;
  fail("save store: save failed, " + path_.string() + " keeps its previous content: " + error);
}

// Uses the blocking save, so the write is over when this returns. Testing newer_file_ here skips
// the attempt without reporting a refusal at quit.
void SaveStore::on_application_quit() {
  if (open_ && auto_save_ && dirty_ && !newer_file_) save();
}

std::string SaveStore::export_json() const {
  return detail::save_content_to_text(content_.strings, content_.ints, content_.floats, content_.bools);
}

std::optional<SaveStore::Content> SaveStore::parse(const std::string& text, std::string* error) {
  std::string why;
  auto c = detail::save_content_from_text(text, why);
  if (!c) {
    if (error) *error = why;
    return std::nullopt;
  }
  // Filled by position, so the order must follow the order of Content's fields.
  return Content{std::move(c->strings), std::move(c->ints), std::move(c->floats), std::move(c->bools)};
}

// import_json marks the store dirty, which is wrong when the content is only put back as it was,
// so the earlier flag is restored. If the text is rejected, content and flag both stay untouched.
void SaveStore::restore_unchanged(const std::string& exported, bool was_dirty) {
  if (import_json(exported)) dirty_ = was_dirty;
}

// All or nothing: the text is parsed into a separate object, and the content is replaced only once
// that has worked. The file does not change until the next save.
bool SaveStore::import_json(const std::string& text, std::string* error) {
  std::string why;
  auto parsed = parse(text, &why);
  if (!parsed) {
    last_error_ = "save store: import rejected, content unchanged: " + why;
    log(last_error_);
    if (error) *error = last_error_;
    return false;
  }
  content_ = std::move(*parsed);
  // The old map elements are gone, and with them the places the copy plan points to.
  layout_.changed();
  dirty_ = true;
  return true;
}

}  // namespace engine
