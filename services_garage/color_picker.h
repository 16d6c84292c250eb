// The garage's colour picker: the palette pixel under the pointer becomes the
// picked colour, and a handle marks the spot, kept in "PICK_X" / "PICK_Y".
#pragma once

#include <optional>

#include "platform/engine.h"
#include "platform/math.h"

namespace kovr {

// Sits on the palette image; the palette is the image's sprite, read as a pixel texture.
class ColorPicker : public engine::Component {
 public:
  engine::Color pickedColor{1, 1, 1, 1};
  bool isDraggable = false;  // the pointer is over the palette
  engine::Ref<engine::GameObject> pickerObj;  // the handle
  int alphaTolerancy = 0;    // how transparent a palette pixel may be and still be picked

  // The handle back at its stored spot, and the colour under it.
  void on_enable() override;
  void OnEnter() { isDraggable = true; }
  void OnExit() { isDraggable = false; }
  // A press or drag on the palette, at the pointer.
  void OnClick();

  // The palette pixel at a screen point, scaled by `factor`, when it is
  // opaque enough to pick; a point off the palette reads its nearest edge.
  std::optional<engine::Color> pixel_at(const engine::Vec2& screen, float factor) const;
};

}  // namespace kovr
