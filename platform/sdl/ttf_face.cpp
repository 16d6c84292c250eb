// SDL2_ttf behind the capture's text face: each label rendered once at its size, then blended from a cache.
#include "platform/sdl/ttf_face.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::sdl {
namespace {

// A rendered label: its coverage, one byte a pixel.
struct Coverage {
  int w = 0, h = 0;
  std::vector<std::uint8_t> alpha;
};

class TtfFace final : public TextFace {
 public:
  explicit TtfFace(std::string file) : file_(std::move(file)) {}
  ~TtfFace() override {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
  }
  TtfFace(const TtfFace&) = delete;
  TtfFace& operator=(const TtfFace&) = delete;

  bool probe(std::string& error) {
    if (!font(12)) {
      error = "cannot open the font " + file_ + ": " + TTF_GetError();
      return false;
    }
    return true;
  }

  // From the rendered label's cache: the HUD asks every shown frame.
  int width(std::string_view utf8, int pixels) override {
    const Coverage* cov = rendered(utf8, pixels);
    return cov ? cov->w : 0;
  }

  void draw(RgbImage& image, int x, int y, std::string_view utf8, Rgb c, int pixels) override {
    const Coverage* cov = rendered(utf8, pixels);
    if (!cov) return;
    for (int yy = 0; yy < cov->h; ++yy)
      for (int xx = 0; xx < cov->w; ++xx) {
        const std::uint8_t a = cov->alpha[static_cast<std::size_t>(yy * cov->w + xx)];
        if (a) image.blend(x + xx, y + yy, c, static_cast<float>(a) / 255.0f);
      }
  }

 private:
  // The point size whose line height is `pixels` (at the library's 72 dpi a
  // point is a pixel, and a line is a little taller than the size).
  TTF_Font* font(int pixels) {
    pixels = std::clamp(pixels, 4, 200);
    if (auto it = fonts_.find(pixels); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file_.c_str(), std::max(3, pixels * 6 / 7));
    if (f) fonts_[pixels] = f;
    return f;
  }

  const Coverage* rendered(std::string_view utf8, int pixels) {
    if (utf8.empty()) return nullptr;
    std::string key = std::to_string(pixels) + ':';
    key += utf8;
    if (auto it = cache_.find(key); it != cache_.end()) return &it->second;
    TTF_Font* f = font(pixels);
    if (!f) return nullptr;
    const std::string text(utf8);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return nullptr;
    // Labels change with the HUD's numbers; a full cache starts again rather than grow.
    if (cache_.size() >= 2048) cache_.clear();
    Coverage cov;
    cov.w = argb->w;
    cov.h = argb->h;
    cov.alpha.resize(static_cast<std::size_t>(cov.w) * static_cast<std::size_t>(cov.h));
    SDL_LockSurface(argb);
    for (int yy = 0; yy < cov.h; ++yy) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                               static_cast<std::ptrdiff_t>(yy) * argb->pitch);
      for (int xx = 0; xx < cov.w; ++xx)
        cov.alpha[static_cast<std::size_t>(yy * cov.w + xx)] = static_cast<std::uint8_t>(row[xx] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return &cache_.emplace(std::move(key), std::move(cov)).first->second;
  }

  std::string file_;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, Coverage> cache_;
};

}  // namespace

std::string find_dejavu_font() {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                        "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"})
    if (fs::is_regular_file(p, ec)) return p;
  return {};
}

std::shared_ptr<TextFace> open_ttf_face(const std::string& font_file, std::string& error) {
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
    return nullptr;
  }
  // From here the face owns the library's start: its destructor ends it.
  auto face = std::make_shared<TtfFace>(font_file);
  if (!face->probe(error)) return nullptr;
  return face;
}

}  // namespace engine::sdl
