// Widget labels in a TrueType font (SDL2_ttf), for every screen capture while a window front end runs.
#pragma once

#include <memory>
#include <string>

#include "platform/screen_capture.h"

namespace engine::sdl {

// The DejaVu face Debian installs (fonts-dejavu-core), or the first of the
// usual places that holds it; empty when none does.
std::string find_dejavu_font();

// nullptr with `error` set when SDL2_ttf cannot start or the file is no font.
std::shared_ptr<TextFace> open_ttf_face(const std::string& font_file, std::string& error);

}  // namespace engine::sdl
