// The colour picker.
#include "services_garage/color_picker.h"

#include <algorithm>
#include <cmath>

#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/input.h"
#include "platform/texture.h"
#include "platform/ui.h"

namespace kovr {

const engine::InstanceFields color_picker_fields = engine::InstanceFields::of<ColorPicker>(
    "ColorPicker", {engine::member("isDraggable", &ColorPicker::isDraggable),
                    engine::member("alphaTolerancy", &ColorPicker::alphaTolerancy)});

namespace {

// The scale factor of the nearest canvas above the palette; 1 without one.
float canvas_scale(const engine::GameObject& palette) {
  for (const engine::GameObject* o = &palette; o; o = o->parent())
    if (const auto* canvas = o->get_component<engine::Canvas>()) return canvas->scale_factor;
  return 1;
}

// The pointer's offset in whole pixels of the texture, halves to the even
// neighbour. The pointer may be anywhere on screen (and a scale of zero
// sends it to infinity), so it is kept within reach of an int; the caller
// brings it onto the texture.
std::optional<int> texel(float offset, float factor, float local_scale, float canvas) {
  const float scaled = offset * (factor / local_scale) * (1 / canvas);
  if (std::isnan(scaled)) return std::nullopt;
  const float whole = std::nearbyint(std::clamp(scaled, -1e6f, 1e6f));
  return static_cast<int>(whole);
}

}  // namespace

std::optional<engine::Color> ColorPicker::pixel_at(const engine::Vec2& screen, float factor) const {
  const auto* image = game_object().get_component<engine::Image>();
  const engine::PixelTexture* palette = image ? engine::pixel_texture(image->sprite) : nullptr;
  if (!palette) return std::nullopt;
  const engine::Vec3 at = transform().position();
  const engine::Vec3 scale = transform().local_scale();
  const float canvas = canvas_scale(game_object());
  const auto x = texel(screen.x - at.x, factor, scale.x, canvas);
  const auto y = texel(screen.y - at.y, factor, scale.y, canvas);
  if (!x || !y) return std::nullopt;
  const int row = std::clamp(*y + palette->height(), 0, std::max(palette->height() - 1, 0));
  const engine::Color c = palette->get_pixel(std::clamp(*x, 0, std::max(palette->width() - 1, 0)), row);
  if (c.a < static_cast<float>(255 - alphaTolerancy) / 255.0f) return std::nullopt;
  return c;
}

void ColorPicker::on_enable() {
  engine::GameObject* handle = pickerObj.get();
  if (!handle) return;
  handle->transform().set_position({key::PICK_X.get(), key::PICK_Y.get(), 0});
  const engine::Vec3 spot = handle->transform().position();
  if (auto c = pixel_at({spot.x, spot.y}, 1.0f)) pickedColor = *c;
}

void ColorPicker::OnClick() {
  if (!isDraggable) return;
  const engine::Vec2 pointer = engine::pointer_position();
  const auto c = pixel_at(pointer, 0.9f);
  if (!c) return;
  pickedColor = *c;
  engine::GameObject* handle = pickerObj.get();
  if (!handle) return;
  handle->transform().set_position({pointer.x, pointer.y, 0});
  const engine::Vec3 spot = handle->transform().position();
  key::PICK_X.set(spot.x);
  key::PICK_Y.set(spot.y);
}

}  // namespace kovr
