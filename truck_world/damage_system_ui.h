// Small scene helpers the truck-systems passes share.
#pragma once

#include "core/scene_refs.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace kovr::truck_ui {

inline void set_image_on(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* image = component_of<engine::Image>(o)) image->set_enabled(on);
}

}  // namespace kovr::truck_ui
