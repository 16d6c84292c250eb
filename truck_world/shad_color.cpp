// SHAD_COLOR: the ambient colour comes from the map switch, which holds the driving scene's ambient light.
#include "truck_world/shad_color.h"

#include "truck_world/map_changer.h"

namespace kovr {

void SHAD_COLOR::on_start() { tint(); }

void SHAD_COLOR::on_update() {
  if (engine::frame_count() % kEveryFrames == 0) tint();
}

// A scene without the map switch has no ambient to follow; the material keeps its colour.
void SHAD_COLOR::tint() {
  if (!MAT) return;
  if (const MAP_CHANGER* maps = engine::find_component<MAP_CHANGER>()) MAT->set_main_color(maps->scene_ambient);
}

}  // namespace kovr
