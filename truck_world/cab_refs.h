// Small helpers the cab, lamp and camera components share: a renderer's material, the truck's controller above.
#pragma once

#include <memory>

#include "core/scene_refs.h"
#include "platform/engine.h"
#include "platform/rendering.h"
#include "platform/vehicle.h"

namespace kovr {

// A missing object, renderer or material leaves things as they are: scene data may omit them.
inline void set_material(const engine::Ref<engine::GameObject>& o, const std::shared_ptr<engine::Material>& m) {
  if (auto* r = component_of<engine::Renderer>(o); r && m) r->set_shared_material(m);
}

// The vehicle controller a cab part reads: its scene reference, else the first one above it.
inline engine::VehicleController* controller_above(engine::Ref<engine::VehicleController>& ref,
                                                   const engine::Component& c) {
  if (!ref)
    if (auto* found = c.game_object().get_component_in_parent<engine::VehicleController>())
      ref = found->ref_as<engine::VehicleController>();
  return ref.get();
}

}  // namespace kovr
