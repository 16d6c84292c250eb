// Pixel textures held in memory by name.
#include "platform/texture.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/engine.h"

namespace engine {

// Holds images as four bytes per pixel, row after row, and keeps them in a map by name. Reads
// outside the image take the nearest edge pixel, while writes there are dropped. A negative size
// becomes 0, which gives a texture without bytes.
PixelTexture::PixelTexture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

Color PixelTexture::get_pixel(int x, int y) const {
  // Without this the clamp range would be 0 to -1, which std::clamp does not allow.
  if (width_ == 0 || height_ == 0) return {0, 0, 0, 0};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // In a texture 4 wide, pixel (2, 1) starts at (1 * 4 + 2) * 4 = 24.
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return {rgba_[at] / 255.0f, rgba_[at + 1] / 255.0f, rgba_[at + 2] / 255.0f, rgba_[at + 3] / 255.0f};
}

void PixelTexture::set_pixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  rgba_[at] = r;
  rgba_[at + 1] = g;
  rgba_[at + 2] = b;
  rgba_[at + 3] = a;
}

namespace {

std::map<std::string, PixelTexture, std::less<>>& textures() {
  static std::map<std::string, PixelTexture, std::less<>> all;
  return all;
}

const bool reset_hook = [] {
  on_engine_reset([] { textures().clear(); });
  return true;
}();

}  // namespace

void set_pixel_texture(std::string_view name, PixelTexture texture) {
  textures().insert_or_assign(std::string(name), std::move(texture));
}

// Null for an unknown name. The pointer dies when an engine reset clears the map.
const PixelTexture* pixel_texture(std::string_view name) {
  auto it = textures().find(name);
  return it == textures().end() ? nullptr : &it->second;
}

}  // namespace engine
