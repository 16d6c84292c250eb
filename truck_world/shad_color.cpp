// SHAD_COLOR: the shadow takes the scene's ambient light, which the sky sets and the snow map holds by day.
#include "truck_world/shad_color.h"

#include "platform/rendering.h"

namespace kovr {

void SHAD_COLOR::on_start() { tint(); }

void SHAD_COLOR::on_update() {
  if (engine::frame_count() % kEveryFrames == 0) tint();
}

void SHAD_COLOR::tint() {
  if (MAT) MAT->set_main_color(engine::ambient_light());
}

}  // namespace kovr
