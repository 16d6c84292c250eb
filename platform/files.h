// File operations of the game: whole-file reads and writes, deletes, folder listings, file-name checks.
//
// Device storage paths ("/storage/emulated/0/...") lead into a sandbox in the
// data folder, so the game can name them as it would on a phone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

inline constexpr std::string_view device_storage_root = "/storage/emulated/0";

// Where a path really is: device storage paths are moved under
// data_folder()/"device"; every other path is kept.
std::filesystem::path resolve(const std::filesystem::path& path);

bool exists(const std::filesystem::path& file);
bool directory_exists(const std::filesystem::path& folder);
// The whole content, or nullopt with a message in `error`.
std::optional<std::string> read_all_bytes(const std::filesystem::path& file, std::string& error);
// Replaces the file whole (through a temporary file, so a reader never sees
// half of it). The folder must exist.
bool write_all_bytes(const std::filesystem::path& file, std::string_view bytes, std::string& error);
bool delete_file(const std::filesystem::path& file, std::string& error);
// Full paths of the folder's regular files, sorted; nullopt with a message
// when the folder cannot be read.
std::optional<std::vector<std::string>> list_files(const std::filesystem::path& folder, std::string& error);

// Characters a file name may not hold: the separators of both kinds and NUL.
std::string_view invalid_file_name_chars();
// Not empty, no invalid character, not "." or "..".
bool valid_file_name(std::string_view name);

// The application's persistent data folder.
const std::filesystem::path& persistent_data_folder();

}  // namespace engine::files
