// The alternative-store edition's switch.
#include "core/rustore.h"

#include "platform/class_state.h"

namespace kovr {
namespace {

// Copies the scene's ACTIVE into a static on enable, false as well as true, so later scenes can
// read it, and hides the objects that are wired when ACTIVE is set.
const engine::ClassState rustore_state{"RUSTORE", {
    engine::field("RUSTOREAPPLICATION", RUSTORE::RUSTOREAPPLICATION),
}};

const engine::InstanceFields rustore_fields =
    engine::InstanceFields::of<RUSTORE>("RUSTORE", {engine::member("ACTIVE", &RUSTORE::ACTIVE)});

}  // namespace

void RUSTORE::on_enable() {
  RUSTOREAPPLICATION = ACTIVE;
  if (!ACTIVE) return;
  for (const auto& o : {DISABLE_OBJ, DISABLE_OBJ2, DISABLE_OBJ3})
    if (o) o->set_active(false);
}

}  // namespace kovr
