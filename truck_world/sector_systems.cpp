// The sector volumes' state machine: sector numbers, additive loads and the delayed unloads.
#include "truck_world/sector_systems.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/game.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "services_garage/benzin_service.h"
#include "story_police_events/dps_patrul.h"

namespace kovr {
namespace {

// Tracks which sector the truck is in and keeps that sector's scene loaded around it. The first
// entry takes a volume from state 0 to 1 and requests the scene; leaving starts a timed wait. If
// the wait ends in state 1 the scene is unloaded, but a return meanwhile has set state 2, which
// makes the wait keep the scene. Load requests go through one shared map of pending operations, so
// volumes asking for the same scene do not load it twice.
const engine::InstanceFields sector_fields = engine::InstanceFields::of<SECTOR_SYSTEMS>(
    "SECTOR_SYSTEMS", {engine::member("dynamic_loading", &SECTOR_SYSTEMS::dynamic_loading),
                       engine::member("current_sector", &SECTOR_SYSTEMS::current_sector),
                       engine::member("MAP_NAME", &SECTOR_SYSTEMS::MAP_NAME),
                       engine::member("current_map_loaded", &SECTOR_SYSTEMS::current_map_loaded)});

using PendingLoads = std::map<std::string, std::shared_ptr<engine::AsyncOperation>, std::less<>>;

PendingLoads& pending_loads() {
  static PendingLoads loads;
  return loads;
}

const bool pending_loads_reset = [] {
  engine::on_engine_reset([] { pending_loads().clear(); });
  return true;
}();

}  // namespace

bool sector_scene_present(std::string_view scene) {
  if (engine::is_scene_loaded(scene)) return true;
  PendingLoads& loads = pending_loads();
  auto it = loads.find(scene);
  if (it == loads.end()) return false;
  if (!it->second->done) return true;
  // The load has finished yet the scene is not loaded, so it has been unloaded since. Dropping the
  // old entry lets the next request load it again.
  loads.erase(it);
  return false;
}

void load_sector_scene(std::string_view scene) {
  if (sector_scene_present(scene)) return;
  pending_loads()[std::string(scene)] = engine::load_scene_additive(scene);
}

void unload_sector_scene(std::string_view scene) {
  if (engine::is_scene_loaded(scene)) engine::unload_scene(scene);
}

void SECTOR_SYSTEMS::sector_change() {
  // The old number has to be saved before the next line overwrites it.
  GAME::OLD_SECTOR = GAME::CURRENT_SECTOR;
  GAME::CURRENT_SECTOR = current_sector;
  if (DPS_PATRUL::CHASE) DPS_PATRUL::SECTOR_CHANGED = true;
}

void SECTOR_SYSTEMS::on_trigger_enter(engine::Collider& other) {
  if (!other.compare_tag(kTruckSectorTag)) return;
  // A truck with several tagged colliders enters once.
  if (truck_colliders_++ > 0) return;
  switch (current_map_loaded) {
    case 0:
      sector_change();
      if (BENZIN_SERVICE::BLOW_ > 0) BENZIN_SERVICE::BLOW_ = 0;
      if (dynamic_loading) load_sector_scene(MAP_NAME);
      current_map_loaded = 1;
      break;
    case 1:
      // State 1 on entry means the scene was already requested, so only the sector number is
      // updated and the running wait is told to keep the scene.
      current_map_loaded = 2;
      sector_change();
      break;
    default:
      // Back a second time within the same wait: nothing changes.
      break;
  }
}

void SECTOR_SYSTEMS::on_trigger_exit(engine::Collider& other) {
  // The zero check keeps the count from going negative when an exit arrives without a counted
  // entry.
  if (!other.compare_tag(kTruckSectorTag) || truck_colliders_ == 0) return;
  if (--truck_colliders_ > 0) return;
  last_exit_time_ = engine::time();
  // In state 2 a wait is already running and will deal with this exit from last_exit_time_, so a
  // second one is not started.
  if (current_map_loaded == 1) start_sequence(*this, unload_wait(kUnloadDelay));
}

void SECTOR_SYSTEMS::UNLOAD_MAP() { start_sequence(*this, unload_wait(kUnloadDelay)); }

void SECTOR_SYSTEMS::START_OVER() {
  // A wait left running could otherwise end later and act on the fresh state.
  engine::stop_sequences(*this);
  current_map_loaded = 0;
}

engine::Sequence SECTOR_SYSTEMS::unload_wait(float seconds) {
  co_await engine::wait_seconds(seconds);
  if (current_map_loaded == 2) {
    current_map_loaded = 1;
    // The truck came back and left again meanwhile: the scene goes 60 s
    // after that last exit.
    if (!truck_inside()) {
      // Left at 100 s, back at 120, left again at 130: the first wait ends at 160 with 60 - 30 =
      // 30 s left, so the scene goes at 190.
      const float left = kUnloadDelay - static_cast<float>(engine::time() - last_exit_time_);
      start_sequence(*this, unload_wait(std::max(left, 0.0f)));
    }
  } else if (current_map_loaded == 1) {
    if (dynamic_loading) unload_sector_scene(MAP_NAME);
    current_map_loaded = 0;
  }
}

}  // namespace kovr
