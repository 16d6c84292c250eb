// Images in memory: 24-bit RGB pixels, and their PNG form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// Rows from the top, three bytes a pixel.
class RgbImage {
 public:
  RgbImage() = default;
  RgbImage(int width, int height, Rgb fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Outside the image: black.
  Rgb at(int x, int y) const;
  void set(int x, int y, Rgb c);
  // Mixes `c` over the pixel by `alpha` (0 keeps it, 1 replaces it).
  void blend(int x, int y, Rgb c, float alpha);
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::vector<std::uint8_t>& pixels() { return pixels_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

// The PNG file of the image; empty with `error` set when it cannot be made.
std::vector<std::uint8_t> encode_png(const RgbImage& image, std::string& error);
// The image of a PNG file (any PNG colour type, read as RGB); nullopt with `error` set.
std::optional<RgbImage> decode_png(std::string_view bytes, std::string& error);

}  // namespace engine
