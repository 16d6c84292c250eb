// The direction arrow, the truck marker, the marker switch, the heading log and the arrows' job switch.
#include "truck_world/strelka.h"

#include <string>

#include "cargo_career/cargo_mode.h"
#include "cargo_career/cargo_types.h"
#include "core/game.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "core/time_scales.h"
#include "platform/class_state.h"
#include "platform/log.h"
#include "story_police_events/mission_manager.h"
#include "truck_world/minimap_routes.h"

namespace kovr {

const engine::ClassState look_strelka_state{"LOOK_STRELKA", {
    engine::field("KUDA_", LOOK_STRELKA::KUDA_),
    engine::field("OTKUDA_", LOOK_STRELKA::OTKUDA_),
    engine::field("WAYPOINT_", LOOK_STRELKA::WAYPOINT_),
}};

const engine::InstanceFields look_strelka_fields = engine::InstanceFields::of<LOOK_STRELKA>(
    "LOOK_STRELKA", {engine::member("turnSpeed", &LOOK_STRELKA::turnSpeed)});

// The two ends of the job are copied only here, so a job that changes while the arrow stays
// enabled is not picked up until the next enable.
void LOOK_STRELKA::on_enable() {
  WAYPOINT_ = 0;
  OTKUDA_ = CARGO_MODE::GRUZ_OTKUDA;
  KUDA_ = CARGO_MODE::GRUZ_KUDA;
  // Only ever shown here; the route stays lit until the scene hides it.
  if (!WAYPOINTS_1.empty() && names_place(OTKUDA_, Place::Ozersk) && names_place(KUDA_, Place::Nizhnegorskoye))
    show(WAYPOINTS_1.front(), true);
}

void LOOK_STRELKA::on_late_update() {
  show(HIDE_, driving_not_paused());
  engine::GameObject* target = BASE.get();
  if (!target) {
    // With no target the arrow switches off its own object, and nothing in this class switches it
    // back on.
    game_object().set_active(false);
    return;
  }
  posCam = transform().position() - target->transform().position();
  // Dropping the height keeps the arrow level. With the arrow at the origin and the target at (10,
  // 5, 0), posCam becomes (-10, 0, 0), and its negative points at the target.
  posCam.y = 0;
  lastPos = engine::Quat::look_rotation(-posCam, engine::Vec3::up());
  // A long frame would otherwise overshoot the target.
  const float t = engine::clamp01(engine::delta_time() * turnSpeed);
  // Each frame covers a share of the angle still left, so the turn eases out. At turnSpeed 5 and a
  // 0.02 s frame t is 0.1, and a 90 degree error shrinks by 9.
  transform().set_rotation(engine::slerp(transform().rotation(), lastPos, t));
}

void KOVR_ROT::on_update() {
  engine::GameObject* truck = GAME::PLAYER.get();
  if (!truck) return;
  const float heading = truck->transform().euler_angles().y;
  transform().set_rotation(engine::Quat::euler(90, heading + 180, 0));
}

void WAYPOINT_::on_create() {
  if (key::WAYPOINT_.get() == 1) game_object().set_active(false);
}

void FOR_MAP_STRELKA::on_update() {
  if (KOVR) engine::log(std::to_string(KOVR->transform().rotation().y));
}

void CargoArrowSwitch::on_update() {
  const int event = CARGO_MODE::PICKUP_GRUZ;
  // Acting only on a change means a code that stands for many frames switches the arrows once.
  if (event != last_event_) {
    if (event == static_cast<int>(JobEvent::LoadToSpawn) && !MISSION_MANAGER::IN_MISSION && !CARGO_MODE::MAFIA_CARGO_)
      for (const auto& a : ARROWS) show(a, true);
    if (event == static_cast<int>(JobEvent::JobEnded))
      for (const auto& a : ARROWS) show(a, false);
    last_event_ = event;
  }
  const int percent = CARGO_MODE::CARGO_PERCENT;
  // Only a fall from above zero counts as a loss, so a percentage that is still 0 before loading
  // hides nothing.
  if (percent == 0 && last_percent_ > 0)
    for (const auto& a : ARROWS) show(a, false);
  last_percent_ = percent;
}

}  // namespace kovr
