// The summer map's height field, made from the truck's poses.
#include "truck_world/carrer_terrain.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "truck_world/truck_placement_data.h"

namespace kovr {
namespace {

std::vector<TruckPose> pad_poses() {
  std::vector<TruckPose> p(kSpawnPoints.begin(), kSpawnPoints.end());
  p.push_back(kIntroPose);
  p.push_back(kHomePose);
  return p;
}

float smoothstep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

engine::TerrainData build() {
  const TerrainLayout& L = kCarrerTerrain;
  const std::vector<TruckPose> pads = pad_poses();
  engine::TerrainData d = engine::TerrainData::flat({L.size_x, 0, L.size_z}, 2);
  d.samples_x = L.samples_x;
  d.samples_z = L.samples_z;
  d.heights.assign(static_cast<std::size_t>(L.samples_x * L.samples_z), 0.0f);
  const float dx = L.size_x / static_cast<float>(L.samples_x - 1);
  const float dz = L.size_z / static_cast<float>(L.samples_z - 1);
  for (int iz = 0; iz < L.samples_z; ++iz) {
    for (int ix = 0; ix < L.samples_x; ++ix) {
      const float x = L.origin_x + static_cast<float>(ix) * dx;
      const float z = L.origin_z + static_cast<float>(iz) * dz;
      double wsum = 0, hsum = 0;
      float nearest = 1e30f, nearest_h = 0;
      for (const TruckPose& p : pads) {
        float dist = std::hypot(x - p.x, z - p.z);
        if (dist < nearest) nearest = dist, nearest_h = p.y;
        double w = 1.0 / std::pow(std::max(dist, 1.0f), 2.0);
        wsum += w;
        hsum += w * p.y;
      }
      float open = static_cast<float>(hsum / wsum);
      float t = smoothstep((nearest - L.pad_radius) / (L.blend_radius - L.pad_radius));
      d.set_height(ix, iz, nearest_h + (open - nearest_h) * t - L.base_y);
    }
  }
  d.set_texture_grid(1, 1, 1);
  return d;
}

}  // namespace

const engine::TerrainData& carrer_terrain_data() {
  static const engine::TerrainData data = build();
  return data;
}

}  // namespace kovr
