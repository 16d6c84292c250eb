// The summer map's ground: a height field that stands the truck on its wheels at every pose it is placed at.
#pragma once

#include "platform/physics.h"
#include "truck_world/sector_systems.h"

namespace kovr {

struct TerrainLayout {
  float origin_x = 0, origin_z = 0;  // the corner
  float base_y = -60;                // the object's height; heights are above it
  float size_x = 3200, size_z = 2600;
  int samples_x = 321, samples_z = 261;  // 10 m cells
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

// Built once per process: every spawn point, the intro and the home pose get
// a level pad at exactly their height; between them the ground follows an
// inverse-distance blend of the pad heights.
const engine::TerrainData& carrer_terrain_data();

}  // namespace kovr
