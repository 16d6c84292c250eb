// The screen as a picture: what the active camera sees, with the visible UI widgets on top, rendered on request.
//
// A plain renderer, enough to tell what is where: terrain shaded by height and
// slope, colliders and bodies as coloured solids (the player's truck, tagged
// "Player", in its own colour), sky above, and every visible widget as a
// labelled rectangle along the screen's edges: a button with its caption, a
// text with its text, a slider or an image's fill as a bar. Nothing runs
// unless asked.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/image.h"
#include "platform/rendering.h"

namespace engine {

// Colours the picture uses, so tests and tools can tell the kinds apart.
namespace capture_colors {
inline constexpr Rgb kTruck{225, 90, 25};
inline constexpr Rgb kWheel{40, 40, 44};
inline constexpr Rgb kStatic{150, 150, 165};
inline constexpr Rgb kBody{60, 95, 205};
inline constexpr Rgb kSkyTop{110, 170, 230};
inline constexpr Rgb kSkyHorizon{200, 222, 240};
}  // namespace capture_colors

// Painters mark the picture over the world and under the widgets (a map's
// roads and names); each runs on every capture through a camera. Registered
// once for the process.
using CapturePainter = std::function<void(RgbImage& image, const Camera& camera)>;
void add_capture_painter(CapturePainter painter);

// Drawing for painters, in pixels from the top left; what falls outside is dropped.
void fill_rect(RgbImage& image, int x, int y, int w, int h, Rgb c, float alpha = 1);
void draw_line(RgbImage& image, float x0, float y0, float x1, float y1, Rgb c, int width);
// Printable ASCII in the picture's bitmap font, `scale` pixels a dot; returns the width drawn.
int draw_text(RgbImage& image, int x, int y, std::string_view text, Rgb c, int scale);

// The face widget labels are drawn in (UTF-8 text, `pixels` high). Without
// one, a built-in bitmap font of printable ASCII ('?' for anything else); a
// front end with a real font installs its own, and every capture uses it.
class TextFace {
 public:
  virtual ~TextFace() = default;
  virtual int width(std::string_view utf8, int pixels) = 0;
  virtual void draw(RgbImage& image, int x, int y, std::string_view utf8, Rgb c, int pixels) = 0;
};
void set_text_face(std::shared_ptr<TextFace> face);  // nullptr: the built-in font again

// Where the shown widgets' boxes are on a picture of the screen's size, in
// drawing order (a later box is on top).
struct WidgetBox {
  GameObject* object = nullptr;
  int x = 0, y = 0, w = 0, h = 0;
};
std::vector<WidgetBox> widget_boxes();
// The object whose box is topmost at a pixel of the screen; nullptr when none.
GameObject* widget_at(int x, int y);

// The frame at the screen's size, seen through `camera` (the main camera when
// none is given); with no camera at all, only the widgets over a black screen.
RgbImage capture_screen(const Camera* camera = nullptr);
// The same picture into `image`, whose pixels are kept from call to call (a
// front end showing every frame allocates nothing for it). The world is
// drawn `world_divisor` times coarser each way and scaled up to the screen;
// painters and widgets stay at the screen's size, so boxes and hit tests are
// the same as capture_screen's.
void capture_screen_into(RgbImage& image, int world_divisor, const Camera* camera = nullptr);

// The pixel (from the top left) where a world point shows through the camera;
// false when it is behind the camera or off the screen.
bool screen_pixel_of(const Camera& camera, const Vec3& world, int& x, int& y);

}  // namespace engine
