// The summer map's ground: a height field that stands the truck on its wheels at every pose it is placed at.
#pragma once

#include <span>

#include "platform/physics.h"
#include "truck_world/road_grading.h"
#include "truck_world/sector_systems.h"

namespace kovr {

struct TerrainLayout {
  float origin_x = 0, origin_z = 0;  // the corner
  float base_y = -60;                // the object's height; heights are above it
  float size_x = 3200, size_z = 2600;
  int samples_x = 641, samples_z = 521;  // 5 m cells, so a road lies level across its width
  float pad_radius = 30;    // flat ground around each pose
  float blend_radius = 90;  // from the pad to the open ground
};

inline constexpr TerrainLayout kCarrerTerrain{};

// The ground's texture layers, on both maps: paving, then grass (snow on the
// snow map), then dirt. Cells of 5 m.
enum GroundTexture { kTextureRoad = 0, kTextureGrass = 1, kTextureSnow = 1, kTextureDirt = 2, kGroundTextures = 3 };
inline constexpr float kTextureCell = 5.0f;
// Which layer a cell at (x, z) of `map` gets: roads and the spawn pads are paved, the yards are dirt.
int ground_texture_at(WorldMap map, float x, float z);
// Fills the weight grid of `d`, whose corner lies at (origin_x, origin_z).
void paint_ground(engine::TerrainData& d, WorldMap map, float origin_x, float origin_z);

// A stretch of a river bed or a basin dug into the ground: within
// `half_width` of the segment the ground lies at the bed height (running
// from bed0 to bed1 along it), then climbs back over `bank` metres. A
// segment of no length is a round basin. Digging only ever lowers the ground.
struct WaterBed {
  float x0, z0, bed0;
  float x1, z1, bed1;
  float half_width, bank;
};
std::span<const WaterBed> carrer_water_beds();  // river_data.cpp
std::span<const GroundPin> carrer_fords();       // river_data.cpp
std::span<const WaterBed> snow_water_beds();    // river_data.cpp
// Digs the beds into a height field whose corner lies at (origin_x, base_y, origin_z).
void dig_water_beds(engine::TerrainData& d, float origin_x, float origin_z, float base_y,
                    std::span<const WaterBed> beds);

// Level ground at height y within `flat` of (x, z), meeting the ground as it
// was over `slope` metres more.
struct GroundPad {
  float x, y, z;
  float flat, slope;
};
// Heaps or digs the pad into a height field whose corner lies at (origin_x, base_y, origin_z).
void heap_pad(engine::TerrainData& d, float origin_x, float origin_z, float base_y, const GroundPad& pad);
// The summer repair stations' yards, level at the truck's height at each station's pose;
// laid after the pads' blend, before the water beds.
std::span<const GroundPad> carrer_station_yards();

struct TruckPose;
// Every pose the summer ground is shaped to: the spawn table, the intro and
// home poses and the story's truck poses each get a level pad at their height.
std::span<const TruckPose> carrer_pad_poses();
// The poses a truck must stand at on the summer map: the pads' and the repair stations'.
std::span<const GroundPin> carrer_ground_pins();

// Ground height of the summer map at (x, z).
float carrer_ground_at(float x, float z);

// Built once per process: every pad pose gets a level pad at exactly its
// height; between them the ground follows an inverse-distance blend of the pad
// heights; the repair stations' yards are heaped, the roads graded through the
// poses, and the river and the sea bay dug in afterwards.
const engine::TerrainData& carrer_terrain_data();

}  // namespace kovr
