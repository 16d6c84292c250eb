// The world's sector volumes: the current sector of the game record and the sector scenes loaded around the truck.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/sequence.h"

namespace kovr {

// One trigger volume per sector. Entering makes it the current sector and
// loads its scene; 60 s of game time after the truck has left, the scene is
// unloaded unless the truck came back.
class SECTOR_SYSTEMS : public engine::Component {
 public:
  static constexpr float kUnloadDelay = 60.0f;  // seconds of game time

  // Scene values.
  bool dynamic_loading = true;  // false: only the sector number is tracked
  int current_sector = 0;
  std::string MAP_NAME;

  // 0 not loaded by this volume, 1 loaded, 2 re-entered while an unload wait runs.
  int current_map_loaded = 0;

  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

  // Starts the unload wait at once.
  void UNLOAD_MAP();
  // Back to a fresh volume: the map switch has unloaded this map's sectors.
  void START_OVER();

  bool truck_inside() const { return truck_colliders_ > 0; }

 private:
  engine::Sequence unload_wait(float seconds);
  void sector_change();

  int truck_colliders_ = 0;   // the truck's colliders inside the volume
  double last_exit_time_ = 0;  // game time the truck last left
};

// Only the truck's own colliders count for the volumes.
inline constexpr std::string_view kTruckSectorTag = "Player2";

// Additive loads of sector scenes still on their way are remembered, so a
// second request meanwhile (a volume and the map switch) does not build the
// scene twice.
bool sector_scene_present(std::string_view scene);  // loaded or loading
void load_sector_scene(std::string_view scene);     // unless present
void unload_sector_scene(std::string_view scene);   // if loaded

// ---- scene data ----

enum class WorldMap { Summer, Snow };

struct SectorScene {
  const char* name;
  int build_index;
  WorldMap map;
};
std::span<const SectorScene> sector_scenes();

}  // namespace kovr
