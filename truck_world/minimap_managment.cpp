// The minimap's visibility, its route overlay choice and its camera.
#include "truck_world/minimap_managment.h"

#include "cargo_career/cargo_mode.h"
#include "core/game.h"
#include "core/scene_refs.h"
#include "core/time_scales.h"
#include "platform/class_state.h"
#include "truck_world/global_map.h"
#include "truck_world/minimap_routes.h"

namespace kovr {

// Copies the job's two place names when enabled and lights the overlay that joins them, then sets
// the map's visibility on each update. The camera follower moves separately, in the late update.
const engine::ClassState minimap_managment_state{"MINIMAP_MANAGMENT", {
    engine::field("CALL_911", MINIMAP_MANAGMENT::CALL_911),
    engine::field("KUDA_", MINIMAP_MANAGMENT::KUDA_),
    engine::field("OTKUDA_", MINIMAP_MANAGMENT::OTKUDA_),
}};

// Clears every overlay before choosing, so enabling it again after a job change leaves at most one
// lit.
void MINIMAP_MANAGMENT::on_enable() {
  CALL_911 = false;
  OTKUDA_ = CARGO_MODE::GRUZ_OTKUDA;
  KUDA_ = CARGO_MODE::GRUZ_KUDA;
  for (const auto& w : WAYPOINTS_) show(w, false);
  // The result is -1 for an unmatched pair, and the size check also covers a copy whose WAYPOINTS_
  // is empty.
  const int lit = route_overlay(OTKUDA_, KUDA_);
  if (lit >= 0 && static_cast<std::size_t>(lit) < WAYPOINTS_.size()) show(WAYPOINTS_[static_cast<std::size_t>(lit)], true);
}

void MINIMAP_MANAGMENT::on_update() {
  const bool on = driving_not_paused() || GLOBAL_MAP::MAPVIEW;
  for (const auto* o : {&MINIMAP_2D, &MINIMAP_PLAYER, &MINIMAP_CAMERA, &HIDE}) show(*o, on);
}

// Without a player truck the camera stays where it was.
void MinimapCameraFollow::on_late_update() {
  engine::GameObject* truck = GAME::PLAYER.get();
  if (!truck) return;
  const engine::Vec3 p = truck->transform().position();
  transform().set_position_and_rotation({p.x, p.y + height, p.z}, engine::Quat::euler(90, 0, 0));
}

}  // namespace kovr
