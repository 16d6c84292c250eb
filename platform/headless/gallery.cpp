// Headless gallery: the picker answers from a knob, saved images land in the data folder.
#include "platform/gallery.h"

#include <system_error>

#include "platform/app.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/platform_settings.h"

namespace engine::gallery {
namespace {

// Records picker requests, save attempts and opened paths in one shared state, and answers the
// first two through posted callbacks. The knobs change the same state that the request functions
// read, so a script sets them before the request they should affect. A pick fixes its answer and
// its delay at the call, and a save does its disk work at once; only the callback waits. An engine
// reset replaces the whole state, which clears the records and restores the knob defaults.
struct State {
  std::string picker_file;
  long long picker_frames = 1;
  bool writable = true;
  std::vector<PickRecord> picks;
  std::vector<SaveRecord> saves;
  std::vector<std::string> opened;
};

State& st() {
  static State s;
  return s;
}

const PlatformSettingRegistration knobs{{
    {"picker_file", "the path the file picker answers (empty: the player cancels)",
     [](const FieldValue& v, std::string& err) {
       auto* s = std::get_if<std::string>(&v);
       // The comma operator fills err and then returns false, so the stored path stays as it was.
       if (!s) return err = "expected a path in quotes, or \"\"", false;
       st().picker_file = *s;
       return true;
     },
     [] { return st().picker_file; }},
    {"picker_frames", "frames before the file picker answers (1 to 1000000)",
     [](const FieldValue& v, std::string& err) {
       auto* i = std::get_if<long long>(&v);
       // The null test must come first, since a value of another type gives a null pointer. The
       // upper limit also keeps the cast to int in pick_file exact.
       if (!i || *i < 1 || *i > 1000000) return err = "expected a whole number of frames, 1 to 1000000", false;
       st().picker_frames = *i;
       return true;
     },
     [] { return std::to_string(st().picker_frames); },
     [](const FieldValue& v, std::string& err) {
       // Checks a value without storing it. The limits must match the setter's, or a value could
       // pass here and still be refused there.
       auto* i = std::get_if<long long>(&v);
       if (!i || *i < 1 || *i > 1000000) return err = "expected a whole number of frames, 1 to 1000000", false;
       return true;
     }},
    {"gallery_writable", "saving images into the gallery works (true) or fails (false)",
     [](const FieldValue& v, std::string& err) {
       bool b = false;
       if (!detail::FieldTraits<bool>::assign(b, v)) return err = "expected true or false", false;
       st().writable = b;
       return true;
     },
     [] { return std::string(st().writable ? "true" : "false"); }},
}};

// The bool exists only so that its initializer registers the hook during static initialization.
const bool reset_hook = [] {
  on_engine_reset([] { st() = State{}; });
  return true;
}();

// The gallery numbers a name's "{0}" with the first number not taken yet, so
// two shots in the same second both stay.
std::string numbered(const std::filesystem::path& folder, const std::string& name) {
  // With "shot_{0}.png" and shot_1.png already in the folder, the result is shot_2.png. A name
  // without the mark comes back unchanged, even if such a file exists.
  const auto at = name.find("{0}");
  if (at == std::string::npos) return name;
  for (int n = 1;; ++n) {
    // Each try starts from the original name, because the replacement removes the mark.
    std::string candidate = name;
    candidate.replace(at, 3, std::to_string(n));
    if (!files::exists(folder / candidate)) return candidate;
  }
}

}  // namespace

void pick_file(const std::string& title, const std::string& mime_type,
               std::function<void(const std::string& path)> callback) {
  // Recorded before the answer is posted, so picks() also shows a request that is still waiting or
  // has no callback.
  st().picks.push_back({title, mime_type});
  post([cb = std::move(callback), path = st().picker_file] {
    if (cb) cb(path);
  }, static_cast<int>(st().picker_frames));
}

void save_image(const std::vector<std::uint8_t>& encoded_image, const std::string& album, const std::string& file_name,
                std::function<void(bool success, const std::string& path)> callback) {
  // The record starts as a failure with an empty path; only a finished write turns it into a
  // success.
  SaveRecord r{album, file_name, encoded_image.size(), false, {}};
  // Both names are checked before they are joined into a path, so a refused name creates no
  // folder.
  if (st().writable && files::valid_file_name(album) && files::valid_file_name(file_name)) {
    const auto folder = data_folder() / "gallery" / album;
    std::error_code ec;
    // This overload reports through ec instead of throwing, and an existing folder is no error. ec
    // is tested before the write.
    std::filesystem::create_directories(folder, ec);
    std::string err;
    const auto path = folder / numbered(folder, file_name);
    if (!ec && files::write_all_bytes(path, std::string_view(reinterpret_cast<const char*>(encoded_image.data()),
                                                             encoded_image.size()),
                                      err)) {
      r.success = true;
      r.path = path.string();
    }
  }
  st().saves.push_back(r);
  post([cb = std::move(callback), ok = r.success, path = r.path] {
    if (cb) cb(ok, path);
  });
}

void open_with_system(const std::string& path) { st().opened.push_back(path); }

const std::vector<PickRecord>& picks() { return st().picks; }
const std::vector<SaveRecord>& saves() { return st().saves; }
const std::vector<std::string>& opened_paths() { return st().opened; }

}  // namespace engine::gallery
