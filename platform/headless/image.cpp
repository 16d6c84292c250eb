// Images in memory and their PNG form through libpng's simplified interface.
#include "platform/image.h"

#include <png.h>

#include <algorithm>
#include <string>

namespace engine {

namespace {
// Keeps an image as packed rows of three bytes per pixel and converts it to and from PNG in
// memory. Pixel access is checked first, so a write outside the image does nothing and a read
// there gives black. The same packed layout goes straight to libpng in both directions. Both PNG
// functions clear the error text on entry; a failure fills it and returns an empty result.
constexpr png_uint_32 kMaxSide = 16384;
}  // namespace

RgbImage::RgbImage(int width, int height, Rgb fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // The negative sides are already zero here, and the sides are widened before multiplying, so the
  // product is not computed in int. A 4 by 2 image takes 24 bytes, all set to zero by resize.
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
  if (fill == Rgb{}) return;  // already black
  for (std::size_t i = 0; i < pixels_.size(); i += 3) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
  }
}

Rgb RgbImage::at(int x, int y) const {
  if (!contains(x, y)) return {};
  // Rows follow one another from the top: in an image 10 wide, pixel (3, 2) starts at byte (2 * 10
  // + 3) * 3 = 69.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

void RgbImage::set(int x, int y, Rgb c) {
  if (!contains(x, y)) return;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  pixels_[i] = c.r;
  pixels_[i + 1] = c.g;
  pixels_[i + 2] = c.b;
}

void RgbImage::blend(int x, int y, Rgb c, float alpha) {
  if (!contains(x, y)) return;
  // Keeps the mix between the two colors, so the result fits a byte.
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  const Rgb o = at(x, y);
  auto mix = [alpha](std::uint8_t a, std::uint8_t b) {
    // The cast cuts off the fraction, so 0.5 is added to round: 0 mixed with 255 at 0.5 gives
    // 127.5, stored as 128.
    return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * alpha + 0.5f);
  };
  set(x, y, {mix(o.r, c.r), mix(o.g, c.g), mix(o.b, c.b)});
}

std::vector<std::uint8_t> encode_png(const RgbImage& image, std::string& error) {
  error.clear();
  if (image.empty()) {
    error = "the image has no pixels";
    return {};
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width());
  png.height = static_cast<png_uint_32>(image.height());
  png.format = PNG_FORMAT_RGB;
  // Three components a pixel with no padding between rows, as pixels_ is laid out.
  const png_int_32 stride = image.width() * 3;
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels().data(), stride, nullptr)) {
    error = png.message;
    png_image_free(&png);
    return {};
  }
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels().data(), stride, nullptr)) {
    error = png.message;
    png_image_free(&png);
    return {};
  }
  // The second call sets size to the bytes really written, so the buffer is trimmed to that.
  out.resize(size);
  return out;
}

std::optional<RgbImage> decode_png(std::string_view bytes, std::string& error) {
  error.clear();
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    error = png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  // A damaged or hostile header must not make us allocate gigabytes.
  if (png.width > kMaxSide || png.height > kMaxSide) {
    error = "the image is larger than " + std::to_string(kMaxSide) + " pixels a side";
    // A successful begin leaves read state in png, so an early return must free it.
    png_image_free(&png);
    return std::nullopt;
  }
  // Must come after the begin call, which fills in the file's own format. libpng then converts
  // gray, palette and other images to RGB.
  png.format = PNG_FORMAT_RGB;
  RgbImage image(static_cast<int>(png.width), static_cast<int>(png.height));
  // The side limit keeps the casts in range: at most 16384 * 3 = 49152 for a row. With no
  // background given, transparent pixels are blended onto the buffer, which starts black.
  if (!png_image_finish_read(&png, nullptr, image.pixels().data(), static_cast<png_int_32>(png.width * 3), nullptr)) {
    error = png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace engine
