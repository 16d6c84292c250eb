// The plate meshes.
#include "services_garage/nomer_region.h"

#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/rendering.h"

namespace kovr {

// Copies the stored plate number and region into the text meshes; a key changed later shows after
// the next call.
void NOMER_REGION::CHANGE_REALTIME() {
  if (auto* number = component_of<engine::Text3D>(NOMER)) number->text = key::NOMER.get();
  if (auto* region = component_of<engine::Text3D>(REGION)) region->text = key::REGION.get();
}

}  // namespace kovr
