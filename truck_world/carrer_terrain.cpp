// The summer map's height field, made from the truck's poses.
#include "truck_world/carrer_terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "services_garage/cto_stations.h"
#include "services_garage/service_spots.h"
#include "story_police_events/mission_steps.h"
#include "truck_world/map_changer.h"
#include "truck_world/road_grading.h"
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
    for (StoryPose s : {StoryPose::ExplosionSite, StoryPose::FirstTaskEnd}) {
      const StoryTruckPose at = story_pose(s);
      p.push_back({at.x, at.y, at.z, at.heading});
    }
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

// One row of samples, pad by pad. Each sample still sums its pads in the same
// order, so the heights are bit for bit those of a sample-by-sample loop, while
// the loop over the row's samples runs on vector registers.
struct RowBlend {
  std::vector<float> x, nearest, nearest_h;
  std::vector<double> wsum, hsum;
};

__attribute__((target_clones("avx2", "default"))) void blend_row(
    RowBlend& r, float z, const std::vector<TruckPose>& pads) {
  const std::size_t n = r.x.size();
  float* __restrict nearest = r.nearest.data();
  float* __restrict nearest_h = r.nearest_h.data();
  double* __restrict wsum = r.wsum.data();
  double* __restrict hsum = r.hsum.data();
  const float* __restrict xs = r.x.data();
  for (const TruckPose& p : pads) {
    const double pdz = z - p.z;
    const double pz2 = pdz * pdz;
    const float px = p.x, ph = p.y;
    const double py = p.y;
    for (std::size_t i = 0; i < n; ++i) {
      const double pdx = xs[i] - px;
      const float dist = static_cast<float>(std::sqrt(pdx * pdx + pz2));  // planar_distance
      const bool closer = dist < nearest[i];
      const float nr = nearest[i], nh = nearest_h[i];
      nearest_h[i] = closer ? ph : nh;
      nearest[i] = closer ? dist : nr;
      const double md = std::max(dist, 1.0f);
      const double w = 1.0 / (md * md);  // pow(md, 2.0) exactly
      wsum[i] += w;
      hsum[i] += w * py;
    }
  }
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
  const auto n = static_cast<std::size_t>(L.samples_x);
  RowBlend r;
  r.x.resize(n);
  for (std::size_t ix = 0; ix < n; ++ix) r.x[ix] = L.origin_x + static_cast<float>(ix) * dx;
  for (int iz = 0; iz < L.samples_z; ++iz) {
    const float z = L.origin_z + static_cast<float>(iz) * dz;
    r.nearest.assign(n, 1e30f);
    r.nearest_h.assign(n, 0.0f);
    r.wsum.assign(n, 0.0);
    r.hsum.assign(n, 0.0);
    blend_row(r, z, pads);
    for (std::size_t ix = 0; ix < n; ++ix) {
      const float open = static_cast<float>(r.hsum[ix] / r.wsum[ix]);
      const float t = smoothstep((r.nearest[ix] - L.pad_radius) / (L.blend_radius - L.pad_radius));
      d.set_height(static_cast<int>(ix), iz, r.nearest_h[ix] + (open - r.nearest_h[ix]) * t - L.base_y);
    }
  }
  for (const GroundPad& yard : carrer_station_yards()) heap_pad(d, L.origin_x, L.origin_z, L.base_y, yard);
  grade_roads(d, WorldMap::Summer, L.origin_x, L.origin_z, L.base_y, carrer_ground_pins(), summer_service_spots());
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

std::span<const TruckPose> carrer_pad_poses() { return pad_poses(); }

std::span<const GroundPin> carrer_ground_pins() {
  static const std::vector<GroundPin> pins = [] {
    std::vector<GroundPin> out;
    for (const TruckPose& p : pad_poses()) out.push_back({p.x, p.y, p.z});
    for (const GroundPad& yard : carrer_station_yards()) out.push_back({yard.x, yard.y, yard.z});
    for (const GroundPin& ford : carrer_fords()) out.push_back(ford);
    const engine::Vec3 ferry = kSummerArrival.position;
    out.push_back({ferry.x, ferry.y, ferry.z, true});
    return out;
  }();
  return pins;
}

std::span<const GroundPad> carrer_station_yards() {
  // The hill station's yard is small, for the spawn point beside it.
  struct Yard {
    CtoStation station;
    float flat, slope;
  };
  static constexpr Yard kYards[] = {
      {CtoStation::Summer1, 20, 50}, {CtoStation::Summer2, 14, 6}, {CtoStation::Summer3, 12, 15}};
  static const std::vector<GroundPad> yards = [] {
    std::vector<GroundPad> out;
    for (const Yard& y : kYards) {
      const engine::Vec3 at = of_station(cto_station_poses(), y.station).truck;
      out.push_back({at.x, at.y, at.z, y.flat, y.slope});
    }
    return out;
  }();
  return yards;
}

void heap_pad(engine::TerrainData& d, float origin_x, float origin_z, float base_y, const GroundPad& pad) {
  const float dx = d.size.x / static_cast<float>(d.samples_x - 1);
  const float dz = d.size.z / static_cast<float>(d.samples_z - 1);
  const float reach = pad.flat + pad.slope;
  const auto first = [](float from, float cell) { return std::max(0, static_cast<int>(std::floor(from / cell))); };
  const auto last = [](float to, float cell, int samples) {
    return std::min(samples - 1, static_cast<int>(std::ceil(to / cell)));
  };
  for (int iz = first(pad.z - reach - origin_z, dz); iz <= last(pad.z + reach - origin_z, dz, d.samples_z); ++iz)
    for (int ix = first(pad.x - reach - origin_x, dx); ix <= last(pad.x + reach - origin_x, dx, d.samples_x); ++ix) {
      const float x = origin_x + static_cast<float>(ix) * dx, z = origin_z + static_cast<float>(iz) * dz;
      const float t = smoothstep((planar_distance(x - pad.x, z - pad.z) - pad.flat) / pad.slope);
      const float ground = d.height(ix, iz);
      d.set_height(ix, iz, ground + (pad.y - base_y - ground) * (1 - t));
    }
}

namespace {

// The layer of a point that is not on a road's paving.
int off_road_texture(WorldMap map, float x, float z) {
  for (const StationPose& station : cto_station_poses())
    if (planar_distance(x - station.truck.x, z - station.truck.z) <= kPadRadius) return kTextureRoad;
  if (map == WorldMap::Summer)
    for (const TruckPose& p : pad_poses())
      if (planar_distance(x - p.x, z - p.z) <= kPadRadius) return kTextureRoad;
  for (const YardPlace& y : yard_places()) {
    const RoadPlace* p = y.place;
    if (p->map == map && planar_distance(x - p->x, z - p->z) <= y.radius) return kTextureDirt;
  }
  return kTextureGrass;
}

}  // namespace

int ground_texture_at(WorldMap map, float x, float z) {
  if (road_distance(map, x, z) <= kRoadWidth * 0.5f) return kTextureRoad;
  return off_road_texture(map, x, z);
}

namespace {

// What the painting knows of each cell of the texture grid before asking:
// its distance to the roads when one passes near (measured in double, so
// within a few millimetres of what road_distance gives), and whether a pad or
// a yard may reach it. Only cells within a hair of the paving's edge are left
// to road_distance itself, so the painting is the same as asking
// ground_texture_at of every cell.
class CellReach {
 public:
  CellReach(int cx, int cz, float origin_x, float origin_z, float sx, float sz)
      : cx_(cx), cz_(cz), ox_(origin_x), oz_(origin_z), sx_(sx), sz_(sz),
        road_(cells(), std::numeric_limits<double>::infinity()), near_(cells(), 0) {}

  // Cells whose centres lie in the square of half side `r` round (x, z) may be in a pad or yard.
  void mark(float x, float z, float r) {
    for_square(x, z, r, [&](int ix, int iz) { near_[index(ix, iz)] = 1; });
  }

  // Squares along a-b no further apart than a cell, each grown by half that
  // spacing, cover every cell within `r` of the piece; those cells keep their
  // distance to the nearest such piece.
  void measure_piece(RoadPoint a, RoadPoint b, float r) {
    const float step = std::min(sx_, sz_);
    const double ax = a.x, az = a.z, dx = static_cast<double>(b.x) - a.x, dz = static_cast<double>(b.z) - a.z;
    const double len2 = dx * dx + dz * dz;
    const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(len2) / step)));
    for (int k = 0; k <= n; ++k) {
      const double f = static_cast<double>(k) / n;
      for_square(static_cast<float>(ax + dx * f), static_cast<float>(az + dz * f), r + step * 0.5f, [&](int ix, int iz) {
        const double px = centre_x(ix) - ax, pz = centre_z(iz) - az;
        const double t = len2 > 0 ? std::clamp((px * dx + pz * dz) / len2, 0.0, 1.0) : 0.0;
        const double ex = px - dx * t, ez = pz - dz * t;
        double& best = road_[index(ix, iz)];
        best = std::min(best, std::sqrt(ex * ex + ez * ez));
      });
    }
  }

  float centre_x(int ix) const { return ox_ + (static_cast<float>(ix) + 0.5f) * sx_; }
  float centre_z(int iz) const { return oz_ + (static_cast<float>(iz) + 0.5f) * sz_; }
  double road(int ix, int iz) const { return road_[index(ix, iz)]; }
  bool near(int ix, int iz) const { return near_[index(ix, iz)] != 0; }

 private:
  std::size_t cells() const { return static_cast<std::size_t>(cx_) * static_cast<std::size_t>(cz_); }
  std::size_t index(int ix, int iz) const {
    return static_cast<std::size_t>(iz) * static_cast<std::size_t>(cx_) + static_cast<std::size_t>(ix);
  }
  template <class F>
  void for_square(float x, float z, float r, F f) {
    const int x0 = std::max(0, static_cast<int>(std::floor((x - r - ox_) / sx_ - 0.5f)));
    const int x1 = std::min(cx_ - 1, static_cast<int>(std::ceil((x + r - ox_) / sx_ - 0.5f)));
    const int z0 = std::max(0, static_cast<int>(std::floor((z - r - oz_) / sz_ - 0.5f)));
    const int z1 = std::min(cz_ - 1, static_cast<int>(std::ceil((z + r - oz_) / sz_ - 0.5f)));
    for (int iz = z0; iz <= z1; ++iz)
      for (int ix = x0; ix <= x1; ++ix) f(ix, iz);
  }
  int cx_, cz_;
  float ox_, oz_, sx_, sz_;
  std::vector<double> road_;
  std::vector<char> near_;
};

// A metre more than any reach, and a band round the paving's edge far wider
// than the rounding of road_distance's floats.
constexpr float kReachMargin = 1.0f;
constexpr double kEdgeBand = 0.1;

}  // namespace

void paint_ground(engine::TerrainData& d, WorldMap map, float origin_x, float origin_z) {
  const int cx = std::max(1, static_cast<int>(std::ceil(d.size.x / kTextureCell)));
  const int cz = std::max(1, static_cast<int>(std::ceil(d.size.z / kTextureCell)));
  d.set_texture_grid(cx, cz, kGroundTextures);
  const float sx = d.size.x / static_cast<float>(cx), sz = d.size.z / static_cast<float>(cz);
  const double paving = kRoadWidth * 0.5f;
  CellReach reach(cx, cz, origin_x, origin_z, sx, sz);
  for_each_road_piece(map, [&](RoadPoint a, RoadPoint b) {
    reach.measure_piece(a, b, static_cast<float>(paving) + kReachMargin);
  });
  if (map == WorldMap::Summer)
    for (const TruckPose& p : pad_poses()) reach.mark(p.x, p.z, kPadRadius + kReachMargin);
  for (const StationPose& station : cto_station_poses())
    reach.mark(station.truck.x, station.truck.z, kPadRadius + kReachMargin);
  for (const YardPlace& y : yard_places())
    if (y.place->map == map) reach.mark(y.place->x, y.place->z, y.radius + kReachMargin);
  for (int iz = 0; iz < cz; ++iz)
    for (int ix = 0; ix < cx; ++ix) {
      const double road = reach.road(ix, iz);
      const float x = reach.centre_x(ix), z = reach.centre_z(iz);
      int t = kTextureGrass;
      if (road < paving - kEdgeBand)
        t = kTextureRoad;
      else if (road <= paving + kEdgeBand)
        t = ground_texture_at(map, x, z);
      else if (reach.near(ix, iz))
        t = off_road_texture(map, x, z);
      float* w = &d.weights[(static_cast<std::size_t>(iz) * static_cast<std::size_t>(cx) + static_cast<std::size_t>(ix)) *
                            kGroundTextures];
      for (int layer = 0; layer < kGroundTextures; ++layer) w[layer] = layer == t ? 1.0f : 0.0f;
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
    // Only the samples round the stretch can be within its reach; a metre
    // more keeps every one the distance test below would let through.
    const float reach = w.half_width + w.bank + 1.0f;
    const auto first = [](float lo, float cell) { return std::max(0, static_cast<int>(std::floor(lo / cell))); };
    const auto last = [](float hi, float cell, int n) { return std::min(n - 1, static_cast<int>(std::ceil(hi / cell))); };
    const int x0 = first(std::min(w.x0, w.x1) - reach - origin_x, dx);
    const int x1 = last(std::max(w.x0, w.x1) + reach - origin_x, dx, d.samples_x);
    const int z0 = first(std::min(w.z0, w.z1) - reach - origin_z, dz);
    const int z1 = last(std::max(w.z0, w.z1) + reach - origin_z, dz, d.samples_z);
    for (int iz = z0; iz <= z1; ++iz) {
      for (int ix = x0; ix <= x1; ++ix) {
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
