// The headless renderer behind the screen capture: a depth-buffered triangle rasteriser over the scene's shapes, then the widgets.
#include "platform/screen_capture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wconversion"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

using namespace capture_colors;

const Vec3 kSun = Vec3{0.35f, 0.85f, 0.4f}.normalized();
constexpr Rgb kTerrainLow{78, 135, 58};
constexpr Rgb kTerrainHigh{150, 128, 96};
constexpr float kPlaneHalfSize = 2000;

Rgb lerp_rgb(Rgb a, Rgb b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Rgb shade(Rgb c, float f) {
  auto s = [f](std::uint8_t x) { return static_cast<std::uint8_t>(std::clamp(static_cast<float>(x) * f, 0.0f, 255.0f)); };
  return {s(c.r), s(c.g), s(c.b)};
}

Rgb to_rgb(const Color& c) {
  auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b)};
}

// The scene pass: camera space, near-plane clipping, perspective and a depth buffer of 1/z.
class Raster {
 public:
  // `depth` is the caller's, kept from frame to frame so a shown frame allocates nothing.
  Raster(RgbImage& image, std::vector<float>& depth, const Camera& cam) : image_(image), inv_depth_(depth) {
    const Transform& t = cam.transform();
    position_ = t.position();
    to_camera_ = t.rotation().inverse();
    const float fov = std::clamp(cam.field_of_view, 1e-3f, 179.0f);
    half_h_ = std::tan(fov * 0.5f * kDeg2Rad);
    half_w_ = half_h_ * (static_cast<float>(image.width()) / static_cast<float>(std::max(image.height(), 1)));
    near_ = std::max(cam.near_clip, 1e-3f);
    far_ = std::max(cam.far_clip, near_ + 1e-3f);
    inv_depth_.assign(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()), 0.0f);
  }

  // Distance haze towards the horizon's colour keeps far shapes apart from
  // near ones; once a pixel, after the depth test has picked what shows.
  // The haze is 0.6 (d / far)^2 at distance d, in 256ths from a table by
  // far / d (a step of 1/16): nearer than a twentieth of the far clip it is
  // under one 256th, and the pixel is left as it is.
  void haze() {
    static constexpr int kSteps = 16, kReach = 20;
    static const std::array<int, kReach * kSteps> table = [] {
      std::array<int, kReach * kSteps> t{};
      for (int i = 0; i < kReach * kSteps; ++i) {
        const float h = std::min(1.0f / (static_cast<float>(i) / kSteps), 1.0f);
        t[static_cast<std::size_t>(i)] = static_cast<int>(h * h * 0.6f * 256 + 0.5f);
      }
      return t;
    }();
    std::uint8_t* px = image_.pixels().data();
    const std::size_t n = inv_depth_.size();
    const float to_index = far_ * kSteps;
    for (std::size_t i = 0; i < n; ++i, px += 3) {
      const float iz = inv_depth_[i];
      if (iz <= 0) continue;  // the sky
      const float at = iz * to_index;
      if (at >= kReach * kSteps) continue;
      const int t = table[static_cast<std::size_t>(at)];
      auto mix = [t](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a + (((b - a) * t + 128) >> 8)); };
      px[0] = mix(px[0], kSkyHorizon.r);
      px[1] = mix(px[1], kSkyHorizon.g);
      px[2] = mix(px[2], kSkyHorizon.b);
    }
  }

  const Vec3& position() const { return position_; }
  float far_clip() const { return far_; }

  // A world triangle in one colour, shaded by its facing to the sun and faded by distance.
  void triangle(const Vec3& a, const Vec3& b, const Vec3& c, Rgb base) {
    Vec3 n = cross(b - a, c - a).normalized();
    // Both sides are lit alike: a box seen from inside or a terrain underside still reads.
    const float light = 0.5f + 0.5f * std::fabs(dot(n, kSun));
    std::array<Vec3, 3> in{camera_space(a), camera_space(b), camera_space(c)};
    if (in[0].z < near_ && in[1].z < near_ && in[2].z < near_) return;
    if (in[0].z > far_ && in[1].z > far_ && in[2].z > far_) return;
    // Wholly beside, above or below the view: nothing to fill.
    auto outside = [&](auto&& beyond) { return beyond(in[0]) && beyond(in[1]) && beyond(in[2]); };
    if (outside([&](const Vec3& v) { return v.x > v.z * half_w_; }) ||
        outside([&](const Vec3& v) { return v.x < -v.z * half_w_; }) ||
        outside([&](const Vec3& v) { return v.y > v.z * half_h_; }) ||
        outside([&](const Vec3& v) { return v.y < -v.z * half_h_; }))
      return;
    // Sutherland-Hodgman against the near plane: a triangle becomes up to a quad.
    std::array<Vec3, 4> poly{};
    int count = 0;
    for (int i = 0; i < 3; ++i) {
      const Vec3& p = in[static_cast<std::size_t>(i)];
      const Vec3& q = in[static_cast<std::size_t>((i + 1) % 3)];
      const bool p_in = p.z >= near_, q_in = q.z >= near_;
      if (p_in) poly[static_cast<std::size_t>(count++)] = p;
      if (p_in != q_in) {
        const float t = (near_ - p.z) / (q.z - p.z);
        poly[static_cast<std::size_t>(count++)] = p + (q - p) * t;
      }
    }
    const Rgb lit = shade(base, light);
    for (int i = 1; i + 1 < count; ++i) fill(poly[0], poly[static_cast<std::size_t>(i)], poly[static_cast<std::size_t>(i + 1)], lit);
  }

  // A box of the object's shape: its corners go through the object's transform, scale included.
  void box(const Transform& t, const Vec3& centre, const Vec3& size, Rgb c) {
    const Vec3 h = size * 0.5f;
    std::array<Vec3, 8> v{};
    for (int i = 0; i < 8; ++i)
      v[static_cast<std::size_t>(i)] =
          t.transform_point(centre + Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    corners(v, c);
  }

  // A box at a world pose.
  void box(const Vec3& position, const Quat& rotation, const Vec3& half, Rgb c) {
    std::array<Vec3, 8> v{};
    for (int i = 0; i < 8; ++i)
      v[static_cast<std::size_t>(i)] =
          position + rotation * Vec3{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
    corners(v, c);
  }

  // A ball of latitude bands, fine enough to read as round.
  void sphere(const Vec3& centre, float radius, Rgb c) {
    constexpr int kBands = 6, kSegments = 10;
    auto at = [&](int band, int seg) {
      const float lat = (static_cast<float>(band) / kBands - 0.5f) * 3.14159265f;
      const float lon = static_cast<float>(seg) / kSegments * 6.2831853f;
      return centre + Vec3{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)} * radius;
    };
    for (int b = 0; b < kBands; ++b)
      for (int s = 0; s < kSegments; ++s) {
        triangle(at(b, s), at(b + 1, s), at(b + 1, s + 1), c);
        triangle(at(b, s), at(b + 1, s + 1), at(b, s + 1), c);
      }
  }

 private:
  // Corner i has x, y and z at their high end where bits 0, 1 and 2 of i are set.
  void corners(const std::array<Vec3, 8>& v, Rgb c) {
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : kFaces) {
      triangle(v[static_cast<std::size_t>(f[0])], v[static_cast<std::size_t>(f[1])], v[static_cast<std::size_t>(f[2])], c);
      triangle(v[static_cast<std::size_t>(f[0])], v[static_cast<std::size_t>(f[2])], v[static_cast<std::size_t>(f[3])], c);
    }
  }

  Vec3 camera_space(const Vec3& world) const { return to_camera_ * (world - position_); }

  void fill(const Vec3& a, const Vec3& b, const Vec3& c, Rgb colour) {
    const int w = image_.width(), h = image_.height();
    struct P {
      double x, y, iz;
    };
    auto project = [&](const Vec3& v) {
      const double sx = (v.x / (v.z * half_w_) + 1) * 0.5 * w;
      const double sy = (1 - (v.y / (v.z * half_h_) + 1) * 0.5) * h;
      return P{sx, sy, 1.0 / v.z};
    };
    const P p0 = project(a), p1 = project(b), p2 = project(c);
    const double area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (std::fabs(area) < 1e-9) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    if (x0 > x1 || y0 > y1) return;
    const double inv_area = 1.0 / area;
    // The weights of p0 and p1 and the depth are linear over the picture:
    // their steps along a row, and their values at a pixel's centre.
    const double dx0 = -(p2.y - p1.y) * inv_area, dy0 = (p2.x - p1.x) * inv_area;
    const double dx1 = -(p0.y - p2.y) * inv_area, dy1 = (p0.x - p2.x) * inv_area;
    const double diz0 = p0.iz - p2.iz, diz1 = p1.iz - p2.iz;
    const double dx_iz = dx0 * diz0 + dx1 * diz1;
    const float min_iz = 1.0f / far_;
    std::uint8_t* pixels = image_.pixels().data();
    float* depths = inv_depth_.data();
    for (int y = y0; y <= y1; ++y) {
      const double py = y + 0.5;
      // Only the span where all three weights can be non-negative is walked
      // (a pixel wider each side for rounding); each pixel there is still tested.
      const double a0 = dy0 * (py - p1.y) - dx0 * p1.x, a1 = dy1 * (py - p2.y) - dx1 * p2.x;  // at x = 0
      double lo = x0, hi = x1;
      auto bound = [&](double at_zero, double slope) {
        if (slope > 0) lo = std::max(lo, std::floor(-at_zero / slope - 0.5) - 1);
        else if (slope < 0) hi = std::min(hi, std::ceil(-at_zero / slope - 0.5) + 1);
        else if (at_zero < 0) hi = lo - 1;
      };
      bound(a0, dx0);
      bound(a1, dx1);
      bound(1 - a0 - a1, -dx0 - dx1);
      int from = static_cast<int>(lo), to = static_cast<int>(hi);
      // The covered pixels of a row are one run: the span's ends are trimmed
      // to it, and the pixels between need no test of their own.
      auto inside = [&](int x) {
        const double px = x + 0.5, w0 = a0 + dx0 * px, w1 = a1 + dx1 * px;
        return w0 >= 0 && w1 >= 0 && w0 + w1 <= 1;
      };
      while (from <= to && !inside(from)) ++from;
      while (to > from && !inside(to)) --to;
      if (from > to) continue;
      const double px = from + 0.5;
      double iz = p2.iz + (a0 + dx0 * px) * diz0 + (a1 + dx1 * px) * diz1;
      const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
      float* depth = depths + row;
      std::uint8_t* out = pixels + row * 3;
      for (int x = from; x <= to; ++x, iz += dx_iz) {
        const float z = static_cast<float>(iz);
        if (z < min_iz || z <= depth[x]) continue;
        depth[x] = z;
        std::uint8_t* p = out + static_cast<std::size_t>(x) * 3;
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
      }
    }
  }

  RgbImage& image_;
  Vec3 position_;
  Quat to_camera_;
  float half_w_ = 1, half_h_ = 1, near_ = 0.3f, far_ = 1000;
  std::vector<float>& inv_depth_;
};

// The sky's rows; `image` may be coarser than the screen the camera sees.
void draw_sky(RgbImage& image, const Camera& cam) {
  const float to_screen = static_cast<float>(cam.pixel_height()) / static_cast<float>(std::max(image.height(), 1));
  for (int y = 0; y < image.height(); ++y) {
    const Ray r = cam.screen_point_to_ray({static_cast<float>(cam.pixel_width()) * 0.5f,
                                           static_cast<float>(cam.pixel_height()) - (static_cast<float>(y) + 0.5f) * to_screen, 0});
    const Rgb c = lerp_rgb(kSkyHorizon, kSkyTop, r.direction.y * 2.5f);
    // One colour a row, written straight into the row: this runs every shown frame in a window.
    std::uint8_t* row = image.pixels().data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) * 3;
    for (int x = 0; x < image.width(); ++x, row += 3) {
      row[0] = c.r;
      row[1] = c.g;
      row[2] = c.b;
    }
  }
}

void draw_terrain(Raster& raster, const TerrainCollider& terrain) {
  const TerrainData& d = terrain.data();
  if (d.samples_x < 2 || d.samples_z < 2 || d.heights.size() < static_cast<std::size_t>(d.samples_x * d.samples_z)) return;
  const auto [lo, hi] = terrain.height_range();
  const float span = std::max(hi - lo, 1e-3f);
  const Vec3 corner = terrain.transform().position();
  const float cell_x = d.size.x / static_cast<float>(d.samples_x - 1);
  const float cell_z = d.size.z / static_cast<float>(d.samples_z - 1);
  // Only the cells within the far clip of the camera.
  const Vec3 eye = raster.position() - corner;
  const float reach = raster.far_clip() + std::max(cell_x, cell_z);
  const int ix0 = std::max(0, static_cast<int>((eye.x - reach) / cell_x));
  const int ix1 = std::min(d.samples_x - 2, static_cast<int>((eye.x + reach) / cell_x));
  const int iz0 = std::max(0, static_cast<int>((eye.z - reach) / cell_z));
  const int iz1 = std::min(d.samples_z - 2, static_cast<int>((eye.z + reach) / cell_z));
  auto vertex = [&](int ix, int iz) {
    return corner + Vec3{static_cast<float>(ix) * cell_x, d.height(ix, iz), static_cast<float>(iz) * cell_z};
  };
  for (int iz = iz0; iz <= iz1; ++iz)
    for (int ix = ix0; ix <= ix1; ++ix) {
      const Vec3 a = vertex(ix, iz), b = vertex(ix + 1, iz), c = vertex(ix, iz + 1), e = vertex(ix + 1, iz + 1);
      const float mean = (d.height(ix, iz) + d.height(ix + 1, iz) + d.height(ix, iz + 1) + d.height(ix + 1, iz + 1)) * 0.25f;
      // Alternate cells a shade apart, so flat ground shows the truck moving over it.
      const Rgb colour = shade(lerp_rgb(kTerrainLow, kTerrainHigh, (mean - lo) / span), (ix + iz) % 2 ? 0.93f : 1.0f);
      raster.triangle(a, c, e, colour);
      raster.triangle(a, e, b, colour);
    }
}

bool on_player_truck(const GameObject& o) {
  const GameObject* root = &o;
  while (root->parent()) root = root->parent();
  return root->compare_tag("Player");
}

void draw_collider(Raster& raster, const Collider& c) {
  const Transform& t = c.transform();
  const bool truck = on_player_truck(c.game_object());
  const Rgb colour = truck ? kTruck : c.attached_rigidbody() ? kBody : kStatic;
  switch (c.kind()) {
    case ColliderKind::Box:
      raster.box(t, c.center(), static_cast<const BoxCollider&>(c).size(), colour);
      break;
    case ColliderKind::Sphere: {
      const Vec3 s = t.lossy_scale();
      raster.sphere(t.transform_point(c.center()),
                    static_cast<const SphereCollider&>(c).radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}),
                    colour);
      break;
    }
    case ColliderKind::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      Vec3 size{cap.radius() * 2, cap.radius() * 2, cap.radius() * 2};
      (cap.direction() == 0 ? size.x : cap.direction() == 1 ? size.y : size.z) = std::max(cap.height(), cap.radius() * 2);
      raster.box(t, c.center(), size, colour);
      break;
    }
    case ColliderKind::Character: {
      const auto& ch = static_cast<const CharacterController&>(c);
      raster.box(t, c.center(), {ch.radius * 2, ch.height, ch.radius * 2}, colour);
      break;
    }
    case ColliderKind::Plane: {
      const Vec3 p = t.position(), r = t.right() * kPlaneHalfSize, f = t.forward() * kPlaneHalfSize;
      raster.triangle(p - r - f, p + r - f, p + r + f, colour);
      raster.triangle(p - r - f, p + r + f, p - r + f, colour);
      break;
    }
    case ColliderKind::Terrain:
      draw_terrain(raster, static_cast<const TerrainCollider&>(c));
      break;
  }
}

void draw_wheel(Raster& raster, const WheelCollider& w) {
  Vec3 p;
  Quat q;
  w.world_pose(p, q);
  // Before its first physics step a wheel has no pose yet: it sits at its mount.
  if (p == Vec3{}) {
    p = w.transform().transform_point(w.center);
    q = w.transform().rotation();
  }
  raster.box(p, q, {0.2f, w.radius, w.radius}, kWheel);
}

void draw_scene(RgbImage& image, const Camera& cam) {
  static std::vector<float> depth;
  draw_sky(image, cam);
  Raster raster(image, depth, cam);
  // Trigger volumes are not seen in the game either.
  for (const Collider* c : find_components<Collider>())
    if (c->enabled() && !c->is_trigger()) draw_collider(raster, *c);
  for (const WheelCollider* w : find_components<WheelCollider>())
    if (w->enabled()) draw_wheel(raster, *w);
  raster.haze();
}

// `from` stretched over all of `to`, each pixel repeated (nearest neighbour).
void scale_up(const RgbImage& from, RgbImage& to) {
  static std::vector<int> columns;
  columns.resize(static_cast<std::size_t>(to.width()));
  for (int x = 0; x < to.width(); ++x)
    columns[static_cast<std::size_t>(x)] = std::min(from.width() - 1, static_cast<int>(static_cast<long long>(x) * from.width() / to.width())) * 3;
  const std::size_t row_bytes = static_cast<std::size_t>(to.width()) * 3;
  int last = -1;
  for (int y = 0; y < to.height(); ++y) {
    std::uint8_t* out = to.pixels().data() + static_cast<std::size_t>(y) * row_bytes;
    const int src = std::min(from.height() - 1, static_cast<int>(static_cast<long long>(y) * from.height() / to.height()));
    if (src == last) {
      std::memcpy(out, out - row_bytes, row_bytes);
      continue;
    }
    last = src;
    const std::uint8_t* in = from.pixels().data() + static_cast<std::size_t>(src) * static_cast<std::size_t>(from.width()) * 3;
    if (to.width() == from.width() * 2) {
      // The window's case: each pixel twice, without the column table.
      for (int x = 0; x < from.width(); ++x, in += 3, out += 6) {
        out[0] = out[3] = in[0];
        out[1] = out[4] = in[1];
        out[2] = out[5] = in[2];
      }
      continue;
    }
    for (int x = 0; x < to.width(); ++x, out += 3) std::memcpy(out, in + columns[static_cast<std::size_t>(x)], 3);
  }
}

// ---- widgets ----

struct Widget {
  std::string label;
  Color colour;
  float fill = 1;  // the share of the box filled from the left (an image's fill, a slider's value)
};

bool shown(const Component* c) { return c && c->enabled(); }

// The button a caption belongs to: the nearest enabled Button above the object.
const GameObject* owning_button(const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (shown(p->get_component<Button>()) || shown(p->get_component<Toggle>())) return p;
  return nullptr;
}

// The shown captions under a control, joined; empty when it has none.
std::string caption_of(const GameObject& o) {
  std::string out;
  for (const Text* t : o.get_components_in_children<Text>())
    if (t->enabled() && !t->text.empty() && &t->game_object() != &o) out += (out.empty() ? "" : " ") + t->text;
  return out;
}

float share(float value, float lo, float hi) {
  if (!(hi > lo) || std::isnan(value)) return 1;
  return std::clamp((value - lo) / (hi - lo), 0.0f, 1.0f);
}

// What a shown widget looks like; false for an object that draws nothing (a
// caption draws inside its button's box).
bool widget_of(const GameObject& o, Widget& out) {
  const Canvas* canvas = o.get_component_in_parent<Canvas>();
  if (!canvas || !canvas->enabled()) return false;
  constexpr Color kControl{0.8f, 0.8f, 0.8f, 0.95f};
  const Text* own_text = o.get_component<Text>();
  if (auto* button = o.get_component<Button>(); shown(button)) {
    std::string caption = shown(own_text) && !own_text->text.empty() ? own_text->text : caption_of(o);
    out.label = caption.empty() ? o.name() : caption;
    const Image* image = o.get_component<Image>();
    out.colour = shown(image) ? image->color : kControl;
    return true;
  }
  if (auto* toggle = o.get_component<Toggle>(); shown(toggle)) {
    const std::string caption = caption_of(o);
    out.label = std::string(toggle->is_on ? "[x] " : "[ ] ") + (caption.empty() ? o.name() : caption);
    out.colour = kControl;
    return true;
  }
  if (auto* slider = o.get_component<Slider>(); shown(slider)) {
    out.label = o.name();
    out.colour = kControl;
    out.fill = share(slider->value(), std::min(slider->min_value, slider->max_value),
                     std::max(slider->min_value, slider->max_value));
    return true;
  }
  if (auto* bar = o.get_component<Scrollbar>(); shown(bar)) {
    out.label = o.name();
    out.colour = kControl;
    out.fill = share(bar->value(), 0, 1);
    return true;
  }
  if (auto* field = o.get_component<InputField>(); shown(field)) {
    out.label = field->text().empty() ? o.name() : field->text();
    out.colour = kControl;
    return true;
  }
  if (shown(own_text)) {
    if (owning_button(o)) return false;
    out.label = own_text->text.empty() ? o.name() : own_text->text;
    out.colour = own_text->color;
    return true;
  }
  if (auto* image = o.get_component<Image>(); shown(image)) {
    // No pictures here: an image is a box with its name, filled as far as its fill goes.
    if (owning_button(o)) return false;
    out.label = o.name();
    out.colour = image->color;
    out.fill = share(image->fill_amount, 0, 1);
    return true;
  }
  return false;
}

std::shared_ptr<TextFace>& text_face() {
  static std::shared_ptr<TextFace> face;
  return face;
}

// The built-in face: stb's bitmap font, printable ASCII only; any other
// character becomes one '?'.
std::string ascii_of(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if ((ch & 0xC0) == 0x80) continue;  // the rest of a UTF-8 sequence
    ascii += ch >= 32 && ch <= 126 ? static_cast<char>(ch) : '?';
  }
  return ascii;
}

int bitmap_width(std::string_view text, int scale) {
  std::string ascii = ascii_of(text);
  return stb_easy_font_width(ascii.data()) * scale;
}

void draw_label(RgbImage& image, int x, int y, std::string_view text, Rgb c, int scale) {
  std::string ascii = ascii_of(text);
  static std::vector<char> buffer(64 * 1024);
  unsigned char colour[4] = {c.r, c.g, c.b, 255};
  const int quads = stb_easy_font_print(0, 0, ascii.data(), colour, buffer.data(), static_cast<int>(buffer.size()));
  for (int q = 0; q < quads; ++q) {
    // Four vertices of 16 bytes each: x, y, z as floats, then the colour.
    const char* v = buffer.data() + static_cast<std::ptrdiff_t>(q) * 64;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::memcpy(&x0, v, sizeof(float));
    std::memcpy(&y0, v + 4, sizeof(float));
    std::memcpy(&x1, v + 32, sizeof(float));
    std::memcpy(&y1, v + 36, sizeof(float));
    fill_rect(image, x + static_cast<int>(x0) * scale, y + static_cast<int>(y0) * scale,
              static_cast<int>(x1 - x0) * scale, static_cast<int>(y1 - y0) * scale, c, 1);
  }
}

// Sizes of the widget boxes at a picture's height.
struct BoxMetrics {
  int scale, box_h, pad, gap, text_px, max_w;
  explicit BoxMetrics(int width, int height)
      : scale(std::max(1, height / 540)),
        box_h(14 * scale),
        pad(4 * scale),
        gap(3 * scale),
        text_px(11 * scale),
        max_w(std::max(width / 4, 24 * scale)) {}
};

int label_width(std::string_view label, const BoxMetrics& m) {
  if (auto& face = text_face()) return face->width(label, m.text_px);
  return bitmap_width(label, m.scale);
}

// The label cut to what fits in `room` pixels, with "..." where it was cut
// (at a character's start, so UTF-8 stays whole).
std::string fitted(const std::string& label, int room, const BoxMetrics& m) {
  if (label_width(label, m) <= room) return label;
  std::size_t keep = label.size();
  while (keep > 0) {
    do --keep;
    while (keep > 0 && (static_cast<unsigned char>(label[keep]) & 0xC0) == 0x80);
    std::string cut = label.substr(0, keep) + "...";
    if (label_width(cut, m) <= room) return cut;
  }
  return "...";
}

// Every shown widget as a box along the top edge, then up from the bottom, so
// the middle of the screen keeps the world. `visit` gets each box in drawing
// order with its look.
void lay_out_widgets(int width, int height,
                     const std::function<void(const WidgetBox&, const Widget&, const BoxMetrics&)>& visit) {
  const BoxMetrics m(width, height);
  int x = m.gap, y = m.gap;
  bool from_bottom = false;
  for_each_object([&](GameObject& o) {
    if (!o.active_in_hierarchy()) return true;
    Widget w;
    if (!widget_of(o, w)) return true;
    w.label = fitted(w.label, m.max_w - 2 * m.pad, m);
    const int box_w = std::max(label_width(w.label, m) + 2 * m.pad, 24 * m.scale);
    if (x + box_w > width - m.gap) {
      x = m.gap;
      y += from_bottom ? -(m.box_h + m.gap) : m.box_h + m.gap;
      if (!from_bottom && y > height / 4) {
        from_bottom = true;
        y = height - m.gap - m.box_h;
      }
      if (from_bottom && y < height * 3 / 4) return false;
    }
    visit(WidgetBox{&o, x, y, box_w, m.box_h}, w, m);
    x += box_w + m.gap;
    return true;
  });
}

void draw_widgets(RgbImage& image) {
  lay_out_widgets(image.width(), image.height(), [&](const WidgetBox& b, const Widget& w, const BoxMetrics& m) {
    const Rgb fill = to_rgb(w.colour);
    const float alpha = std::clamp(w.colour.a, 0.15f, 0.9f);
    const int filled = static_cast<int>(std::lround(static_cast<float>(b.w) * w.fill));
    fill_rect(image, b.x, b.y, filled, b.h, fill, alpha);
    // The unfilled rest of a bar, so its length reads against the box.
    if (filled < b.w) fill_rect(image, b.x + filled, b.y, b.w - filled, b.h, {30, 30, 34}, 0.6f);
    const int s = m.scale;
    fill_rect(image, b.x, b.y, b.w, s, {20, 20, 20}, 1);
    fill_rect(image, b.x, b.y + b.h - s, b.w, s, {20, 20, 20}, 1);
    fill_rect(image, b.x, b.y, s, b.h, {20, 20, 20}, 1);
    fill_rect(image, b.x + b.w - s, b.y, s, b.h, {20, 20, 20}, 1);
    const float luminance = 0.3f * w.colour.r + 0.59f * w.colour.g + 0.11f * w.colour.b;
    const Rgb ink = luminance * alpha > 0.35f ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
    if (auto& face = text_face())
      face->draw(image, b.x + m.pad, b.y + (b.h - m.text_px) / 2, w.label, ink, m.text_px);
    else
      draw_label(image, b.x + m.pad, b.y + 3 * s, w.label, ink, s);
  });
}

std::vector<CapturePainter>& painters() {
  static std::vector<CapturePainter> p;
  return p;
}

}  // namespace

void fill_rect(RgbImage& image, int x, int y, int w, int h, Rgb c, float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  // Row by row straight in the pixels (the HUD's boxes are drawn every shown
  // frame), mixed as RgbImage::blend mixes.
  const int x0 = std::max(x, 0), x1 = static_cast<int>(std::min<long long>(static_cast<long long>(x) + w, image.width()));
  const int y0 = std::max(y, 0), y1 = static_cast<int>(std::min<long long>(static_cast<long long>(y) + h, image.height()));
  if (x0 >= x1 || y0 >= y1) return;
  auto mix = [alpha](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * alpha + 0.5f);
  };
  for (int yy = y0; yy < y1; ++yy) {
    std::uint8_t* p = image.pixels().data() + (static_cast<std::size_t>(yy) * static_cast<std::size_t>(image.width()) +
                                               static_cast<std::size_t>(x0)) * 3;
    for (int xx = x0; xx < x1; ++xx, p += 3) {
      p[0] = mix(p[0], c.r);
      p[1] = mix(p[1], c.g);
      p[2] = mix(p[2], c.b);
    }
  }
}

void draw_line(RgbImage& image, float x0, float y0, float x1, float y1, Rgb c, int width) {
  // Far off-screen ends would cost a sample per pixel of the whole line.
  constexpr float kReach = 1e5f;
  if (!(std::fabs(x0) < kReach && std::fabs(y0) < kReach && std::fabs(x1) < kReach && std::fabs(y1) < kReach)) return;
  const float length = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0));
  const int steps = std::max(1, static_cast<int>(std::ceil(length)));
  const int half = width / 2;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
    const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
    if (x < -width || y < -width || x > image.width() + width || y > image.height() + width) continue;
    fill_rect(image, x - half, y - half, width, width, c, 1);
  }
}

int draw_text(RgbImage& image, int x, int y, std::string_view text, Rgb c, int scale) {
  draw_label(image, x, y, text, c, scale);
  return bitmap_width(text, scale);
}

void set_text_face(std::shared_ptr<TextFace> face) { text_face() = std::move(face); }

std::vector<WidgetBox> widget_boxes() {
  std::vector<WidgetBox> boxes;
  lay_out_widgets(screen_width(), screen_height(),
                  [&](const WidgetBox& b, const Widget&, const BoxMetrics&) { boxes.push_back(b); });
  return boxes;
}

GameObject* widget_at(int x, int y) {
  GameObject* hit = nullptr;
  lay_out_widgets(screen_width(), screen_height(), [&](const WidgetBox& b, const Widget&, const BoxMetrics&) {
    if (x >= b.x && y >= b.y && x < b.x + b.w && y < b.y + b.h) hit = b.object;
  });
  return hit;
}

void add_capture_painter(CapturePainter painter) { painters().push_back(std::move(painter)); }

bool screen_pixel_of(const Camera& camera, const Vec3& world, int& x, int& y) {
  const Vec3 s = camera.world_to_screen_point(world);
  if (s.z <= 0) return false;
  x = static_cast<int>(std::floor(s.x));
  y = camera.pixel_height() - 1 - static_cast<int>(std::floor(s.y));
  return x >= 0 && y >= 0 && x < camera.pixel_width() && y < camera.pixel_height();
}

void capture_screen_into(RgbImage& image, int world_divisor, const Camera* camera) {
  const int w = screen_width(), h = screen_height();
  if (image.width() != w || image.height() != h) image = RgbImage(w, h);
  if (!camera) camera = main_camera();
  if (!camera) {
    std::fill(image.pixels().begin(), image.pixels().end(), std::uint8_t{0});
  } else if (world_divisor <= 1 || w < 2 * world_divisor || h < 2 * world_divisor) {
    draw_scene(image, *camera);
  } else {
    static RgbImage world;
    const int ww = w / world_divisor, wh = h / world_divisor;
    if (world.width() != ww || world.height() != wh) world = RgbImage(ww, wh);
    draw_scene(world, *camera);
    scale_up(world, image);
  }
  if (camera)
    for (const CapturePainter& paint : painters()) paint(image, *camera);
  draw_widgets(image);
}

RgbImage capture_screen(const Camera* camera) {
  RgbImage image;
  capture_screen_into(image, 1, camera);
  return image;
}

}  // namespace engine
