// What the story's phone does to the driving screen: the camera blur and the brake button's image.
#pragma once

#include "core/scene_refs.h"
#include "platform/camera_effects.h"
#include "platform/ui.h"

namespace kovr {

// The blur of the camera object; 0 switches it off.
inline void set_story_blur(const engine::Ref<engine::GameObject>& camera, float size) {
  if (auto* blur = component_of<engine::BlurEffect>(camera)) {
    blur->size = size;
    blur->set_enabled(size > 0);
  }
}

inline void set_image_on(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* image = component_of<engine::Image>(o)) image->set_enabled(on);
}

}  // namespace kovr
