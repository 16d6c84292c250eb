// Textures whose pixels the game reads (the garage's colour palette): RGBA, eight bits a channel.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace engine {

// Rows from the bottom, as the engine addresses texture pixels.
class PixelTexture {
 public:
  PixelTexture() = default;
  // Every pixel transparent black.
  PixelTexture(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // A coordinate outside the texture reads the nearest edge pixel; an empty
  // texture reads transparent black.
  Color get_pixel(int x, int y) const;
  void set_pixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> rgba_;
};

// The scene's pixel textures by asset name; an engine reset drops them.
void set_pixel_texture(std::string_view name, PixelTexture texture);
// None when no texture of that name has pixels.
const PixelTexture* pixel_texture(std::string_view name);

}  // namespace engine
