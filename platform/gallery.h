// The phone's gallery: pick a file from the device, save an image into an album, open a saved file.
//
// Headless: the knob "picker_file" is the path the picker answers (empty: the
// player cancels) after "picker_frames" frames; saved images are written to
// data_folder()/"gallery"/<album>/<file name>, a "{0}" in the name replaced by
// the first number from 1 not yet taken; "gallery_writable" false makes saves fail.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::gallery {

// The callback hears the picked path, or an empty one when cancelled.
void pick_file(const std::string& title, const std::string& mime_type, std::function<void(const std::string& path)> callback);

// Writes the encoded image; the callback hears (true, saved path) or
// (false, "") on a later frame.
void save_image(const std::vector<std::uint8_t>& encoded_image, const std::string& album, const std::string& file_name,
                std::function<void(bool success, const std::string& path)> callback);

// Hands a saved file to the system's viewer.
void open_with_system(const std::string& path);

struct PickRecord {
  std::string title;
  std::string mime_type;
};
struct SaveRecord {
  std::string album;
  std::string file_name;
  std::size_t bytes = 0;
  bool success = false;
  std::string path;
};
const std::vector<PickRecord>& picks();
const std::vector<SaveRecord>& saves();
const std::vector<std::string>& opened_paths();

}  // namespace engine::gallery
