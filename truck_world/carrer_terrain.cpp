// The summer map's height field, made from the truck's poses.
#include "truck_world/carrer_terrain.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "truck_world/road_network.h"
#include "truck_world/truck_placement_data.h"

namespace kovr {
namespace {

// Gathered once: the ground is painted from them cell by cell.
const std::vector<TruckPose>& pad_poses() {
  static const std::vector<TruckPose> pads = [] {
    std::vector<TruckPose> p(kSpawnPoints.begin(), kSpawnPoints.end());
    p.push_back(kIntroPose);
    p.push_back(kHomePose);
    return p;
  }();
  return pads;
}

// The same bits as std::hypot for floats (their squares are exact in double), inline.
float planar_distance(float dx, float dz) {
  const double x = dx, z = dz;
  return static_cast<float>(std::sqrt(x * x + z * z));
}

float smoothstep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

engine::TerrainData build() {
  const TerrainLayout& L = kCarrerTerrain;
  const std::vector<TruckPose>& pads = pad_poses();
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
        const float dist = planar_distance(x - p.x, z - p.z);
        if (dist < nearest) nearest = dist, nearest_h = p.y;
        const double md = std::max(dist, 1.0f);
        double w = 1.0 / (md * md);  // pow(md, 2.0) exactly
        wsum += w;
        hsum += w * p.y;
      }
      float open = static_cast<float>(hsum / wsum);
      float t = smoothstep((nearest - L.pad_radius) / (L.blend_radius - L.pad_radius));
      d.set_height(ix, iz, nearest_h + (open - nearest_h) * t - L.base_y);
    }
  }
  dig_water_beds(d, L.origin_x, L.origin_z, L.base_y, carrer_water_beds());
  paint_ground(d, WorldMap::Summer, L.origin_x, L.origin_z);
  return d;
}

// Yards with bare ground around them.
struct Yard {
  const char* place;
  float radius;
};
constexpr Yard kYards[] = {
    {"QUARRY", 90}, {"SOUTH_SAWMILL", 70}, {"EAST_SAWMILL", 70}, {"NORTH_OILFIELD", 60},
    {"FACTORY", 70}, {"RUSSIAN_OILFIELD", 80},
};

// The yards' places, looked up by name once.
struct YardPlace {
  const RoadPlace* place;
  float radius;
};
const std::vector<YardPlace>& yard_places() {
  static const std::vector<YardPlace> yards = [] {
    std::vector<YardPlace> out;
    for (const Yard& y : kYards)
      if (const RoadPlace* p = road_place(y.place)) out.push_back({p, y.radius});
    return out;
  }();
  return yards;
}

}  // namespace

int ground_texture_at(WorldMap map, float x, float z) {
  if (road_distance(map, x, z) <= kRoadWidth * 0.5f) return kTextureRoad;
  if (map == WorldMap::Summer)
    for (const TruckPose& p : pad_poses())
      if (planar_distance(x - p.x, z - p.z) <= kPadRadius) return kTextureRoad;
  for (const YardPlace& y : yard_places()) {
    const RoadPlace* p = y.place;
    if (p->map == map && planar_distance(x - p->x, z - p->z) <= y.radius) return kTextureDirt;
  }
  return kTextureGrass;
}

void paint_ground(engine::TerrainData& d, WorldMap map, float origin_x, float origin_z) {
  const int cx = std::max(1, static_cast<int>(std::ceil(d.size.x / kTextureCell)));
  const int cz = std::max(1, static_cast<int>(std::ceil(d.size.z / kTextureCell)));
  d.set_texture_grid(cx, cz, kGroundTextures);
  const float sx = d.size.x / static_cast<float>(cx), sz = d.size.z / static_cast<float>(cz);
  for (int iz = 0; iz < cz; ++iz)
    for (int ix = 0; ix < cx; ++ix) {
      const int t = ground_texture_at(map, origin_x + (static_cast<float>(ix) + 0.5f) * sx,
                                      origin_z + (static_cast<float>(iz) + 0.5f) * sz);
      for (int layer = 0; layer < kGroundTextures; ++layer) d.set_weight(ix, iz, layer, layer == t ? 1.0f : 0.0f);
    }
}

// Each bed lowers the ground along its stretch: flat on the bed, then back
// up to the ground's own height across the bank.
void dig_water_beds(engine::TerrainData& d, float origin_x, float origin_z, float base_y,
                    std::span<const WaterBed> beds) {
  const float dx = d.size.x / static_cast<float>(d.samples_x - 1);
  const float dz = d.size.z / static_cast<float>(d.samples_z - 1);
  for (const WaterBed& w : beds) {
    const float sx = w.x1 - w.x0, sz = w.z1 - w.z0;
    const float len2 = sx * sx + sz * sz;
    for (int iz = 0; iz < d.samples_z; ++iz) {
      for (int ix = 0; ix < d.samples_x; ++ix) {
        const float x = origin_x + static_cast<float>(ix) * dx;
        const float z = origin_z + static_cast<float>(iz) * dz;
        const float t = len2 > 0 ? std::clamp(((x - w.x0) * sx + (z - w.z0) * sz) / len2, 0.0f, 1.0f) : 0.0f;
        const float dist = std::hypot(x - (w.x0 + sx * t), z - (w.z0 + sz * t));
        if (dist >= w.half_width + w.bank) continue;
        const float bed = w.bed0 + (w.bed1 - w.bed0) * t - base_y;
        const float ground = d.height(ix, iz);
        const float keep = smoothstep((dist - w.half_width) / w.bank);
        d.set_height(ix, iz, std::min(ground, bed + (ground - bed) * keep));
      }
    }
  }
}

float carrer_ground_at(float x, float z) {
  const TerrainLayout& L = kCarrerTerrain;
  return L.base_y + carrer_terrain_data().height_at_local(x - L.origin_x, z - L.origin_z);
}

const engine::TerrainData& carrer_terrain_data() {
  static const engine::TerrainData data = build();
  return data;
}

}  // namespace kovr
