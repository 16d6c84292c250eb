// kapli: the drop texture scrolls by the offset computed a frame earlier.
#include "truck_world/kapli.h"

#include "platform/class_state.h"

namespace kovr {
namespace {

const engine::InstanceFields kapli_fields =
    engine::InstanceFields::of<kapli>("kapli", {engine::member("offset", &kapli::offset)});

}  // namespace

void kapli::on_update() {
  if (RAIN) RAIN->set_main_texture_offset({0, offset});
  offset = static_cast<float>(engine::time()) * kScrollPerSecond;
}

}  // namespace kovr
