// File operations on the real disk, with device storage paths kept inside the data folder.
#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/app.h"
#include "platform/stored_settings.h"

namespace engine::files {
namespace {

namespace fs = std::filesystem;

// The last entry is a real NUL character, so the array's length has to come from sizeof; treating
// it as a C string would drop that entry.
constexpr char invalid_chars[] = {'/', '\\', '\0'};

}  // namespace

// Maps the device root to the "device" folder under data_folder() and keeps the remainder of a
// longer path, so root + "/a/b.txt" becomes data_folder()/device/a/b.txt. Other paths come back
// unchanged.
fs::path resolve(const fs::path& path) {
  const std::string s = path.generic_string();
  const std::string root(device_storage_root);
  if (s == root) return data_folder() / "device";
  // Requiring a slash right after the root stops a sibling such as root + "2/x" from being mapped
  // as if it were inside device storage.
  if (s.size() > root.size() && s.compare(0, root.size(), root) == 0 && s[root.size()] == '/')
    return data_folder() / "device" / s.substr(root.size() + 1);
  return path;
}

// The error_code overload turns a failed lookup into false instead of an exception.
bool exists(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(resolve(file), ec);
}

bool directory_exists(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(resolve(folder), ec);
}

// On failure the result is nullopt and error names the path as the caller gave it, not the
// resolved one. An empty file succeeds with an empty string.
std::optional<std::string> read_all_bytes(const fs::path& file, std::string& error) {
  const fs::path p = resolve(file);
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) {
    error = "no such file: " + file.string();
    return std::nullopt;
  }
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return bytes;
}

bool write_all_bytes(const fs::path& file, std::string_view bytes, std::string& error) {
  const fs::path p = resolve(file);
  // A path ending in a slash has an empty filename, so it is rejected here before anything is
  // written.
  if (!valid_file_name(p.filename().string())) {
    error = "not a file name: " + file.string();
    return false;
  }
  // An empty string from write_file_atomically means success; other text is the reason for
  // failure.
  if (std::string why = write_file_atomically(p, std::string(bytes)); !why.empty()) {
    error = "cannot write " + file.string() + ": " + why;
    return false;
  }
  return true;
}

bool delete_file(const fs::path& file, std::string& error) {
  const fs::path p = resolve(file);
  std::error_code ec;
  // fs::remove would also delete an empty directory, so this check limits deletion to regular
  // files.
  if (!fs::is_regular_file(p, ec)) {
    error = "no such file: " + file.string();
    return false;
  }
  if (!fs::remove(p, ec)) {
    error = "cannot delete " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::optional<std::vector<std::string>> list_files(const fs::path& folder, std::string& error) {
  const fs::path p = resolve(folder);
  std::error_code ec;
  fs::directory_iterator it(p, ec);
  if (ec) {
    error = "cannot list " + folder.string() + ": " + ec.message();
    return std::nullopt;
  }
  std::vector<std::string> out;
  // Names are given under the path the caller used, device paths included.
  for (const auto& e : it)
    if (e.is_regular_file(ec)) out.push_back((folder / e.path().filename()).string());
  // Directory iteration order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

std::string_view invalid_file_name_chars() { return {invalid_chars, sizeof invalid_chars}; }

bool valid_file_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(invalid_file_name_chars()) == std::string_view::npos;
}

const fs::path& persistent_data_folder() { return data_folder(); }

}  // namespace engine::files
