// The ground's fast painting and height blend give exactly what asking each cell and each sample would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/physics.h"
#include "services_garage/service_spots.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/truck_placement_data.h"

namespace kovr {
namespace {

// The corners are world coordinates. The minimum corner is handed to paint_ground() as the origin,
// and the difference of the corners becomes the terrain's size.
struct MapArea {
  WorldMap map;
  float min_x, min_z, max_x, max_z;
};

// Both maps' grounds, and one laid off the corner so that cells straddle the roads at odd offsets.
constexpr MapArea kAreas[] = {
    {WorldMap::Summer, 0, 0, 3200, 2600},
    {WorldMap::Snow, 4400, 700, 6800, 2800},
    {WorldMap::Summer, 1203.3f, 997.7f, 2411.9f, 1818.1f},
};

TEST(TerrainPaintingTest, EveryCellGetsTheLayerItsCentreAsksFor) {
  for (const MapArea& a : kAreas) {
    // Names the area in a failure message; min_x differs for each entry of kAreas.
    SCOPED_TRACE(a.min_x);
    engine::TerrainData d = engine::TerrainData::flat({a.max_x - a.min_x, 0, a.max_z - a.min_z}, 2);
    paint_ground(d, a.map, a.min_x, a.min_z);
    // Cell sizes come from the area itself and need not be whole: the third area is about 1208.6
    // by 820.4, split over its cell counts.
    const float sx = d.size.x / static_cast<float>(d.alpha_x), sz = d.size.z / static_cast<float>(d.alpha_z);
    int wrong = 0, paved = 0;
    for (int iz = 0; iz < d.alpha_z; ++iz)
      for (int ix = 0; ix < d.alpha_x; ++ix) {
        // The half steps move from the cell's corner to its centre: with sx of 2, cell 0 is asked
        // at min_x + 1.
        const int want = ground_texture_at(a.map, a.min_x + (static_cast<float>(ix) + 0.5f) * sx,
                                           a.min_z + (static_cast<float>(iz) + 0.5f) * sz);
        paved += want == kTextureRoad;
        for (int t = 0; t < kGroundTextures; ++t) {
          // Weights lie row by row along z, then x, with one cell's layers side by side. With
          // alpha_x 100 and 4 layers, layer 0 of cell (3, 2) is at (200 + 3) * 4 = 812. The wanted
          // layer must be exactly 1 and the others exactly 0, so a cell painted wholly with a
          // wrong layer counts twice.
          const float w = d.weights[static_cast<std::size_t>((iz * d.alpha_x + ix) * d.layers + t)];
          if (w != (t == want ? 1.0f : 0.0f)) ++wrong;
        }
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(paved, 100) << "roads cross the area";
  }
}

// Sample by sample: every pad's inverse-square weight, the nearest pad's
// level ground blending into it, the repair stations' yards, the roads graded, then every bed
// dug in over the whole grid.
TEST(TerrainPaintingTest, SummerHeightsAreBitForBitTheSampleBySampleBlend) {
  const TerrainLayout& L = kCarrerTerrain;
  const std::span<const TruckPose> pads = carrer_pad_poses();
  engine::TerrainData want = engine::TerrainData::flat({L.size_x, 0, L.size_z}, 2);
  want.samples_x = L.samples_x;
  want.samples_z = L.samples_z;
  // flat() was asked for a different grid, so the heights are resized to match the sample counts
  // just set.
  want.heights.assign(static_cast<std::size_t>(L.samples_x * L.samples_z), 0.0f);
  // Samples sit on both edges, hence one step fewer than samples: 5 samples over 100 lie 25 apart.
  const float dx = L.size_x / static_cast<float>(L.samples_x - 1);
  const float dz = L.size_z / static_cast<float>(L.samples_z - 1);
  for (int iz = 0; iz < L.samples_z; ++iz)
    for (int ix = 0; ix < L.samples_x; ++ix) {
      const float x = L.origin_x + static_cast<float>(ix) * dx;
      const float z = L.origin_z + static_cast<float>(iz) * dz;
      // The sums are double while distances and blends are float. The result is compared bit by
      // bit, so changing a type or the order of the arithmetic here can change the outcome.
      double wsum = 0, hsum = 0;
      float nearest = 1e30f, nearest_h = 0;
      for (const TruckPose& p : pads) {
        const float dist = std::hypot(x - p.x, z - p.z);
        // The strict comparison keeps the earlier pad when two are equally near.
        if (dist < nearest) nearest = dist, nearest_h = p.y;
        // Holding the distance to at least 1 avoids dividing by zero on a pad and caps the weight
        // at 1; a pad 10 away weighs 0.01.
        const double w = 1.0 / std::pow(static_cast<double>(std::max(dist, 1.0f)), 2.0);
        wsum += w;
        hsum += w * p.y;
      }
      const float open = static_cast<float>(hsum / wsum);
      float t = std::clamp((nearest - L.pad_radius) / (L.blend_radius - L.pad_radius), 0.0f, 1.0f);
      // Smooths the ramp so it starts and ends level: 0.25 becomes 0.15625 and 0.5 stays 0.5. Up
      // to pad_radius the nearest pad's height holds, and from blend_radius on the weighted mean
      // does.
      t = t * t * (3 - 2 * t);
      want.set_height(ix, iz, nearest_h + (open - nearest_h) * t - L.base_y);
    }
  for (const GroundPad& y : carrer_station_yards())
    for (int iz = 0; iz < L.samples_z; ++iz)
      for (int ix = 0; ix < L.samples_x; ++ix) {
        const float x = L.origin_x + static_cast<float>(ix) * dx;
        const float z = L.origin_z + static_cast<float>(iz) * dz;
        const double ex = x - y.x, ez = z - y.z;
        const auto dist = static_cast<float>(std::sqrt(ex * ex + ez * ez));
        float t = std::clamp((dist - y.flat) / y.slope, 0.0f, 1.0f);
        t = t * t * (3 - 2 * t);
        const float ground = want.height(ix, iz);
        // At t = 0 the ground takes the yard's height, at t = 1 it stays as it was. Ground 4, yard
        // 6 and t = 0.25 give 5.5, taking base_y as 0. Each yard reads what the one before it
        // left, so their order matters where they overlap.
        want.set_height(ix, iz, ground + (y.y - L.base_y - ground) * (1 - t));
      }
  // Grading is called, not spelled out, so its result is taken as given here. It must see the
  // levelled yards and come before the beds are dug.
  grade_roads(want, WorldMap::Summer, L.origin_x, L.origin_z, L.base_y, carrer_ground_pins(), summer_service_spots());
  for (const WaterBed& w : carrer_water_beds()) {
    const float sx = w.x1 - w.x0, sz = w.z1 - w.z0;
    const float len2 = sx * sx + sz * sz;
    for (int iz = 0; iz < L.samples_z; ++iz)
      for (int ix = 0; ix < L.samples_x; ++ix) {
        const float x = L.origin_x + static_cast<float>(ix) * dx;
        const float z = L.origin_z + static_cast<float>(iz) * dz;
        // How far along the bed's line the nearest point lies, kept within its ends: for a bed
        // from (0, 0) to (100, 0), x = 25 gives 0.25. A bed of zero length is treated as a single
        // point.
        const float t = len2 > 0 ? std::clamp(((x - w.x0) * sx + (z - w.z0) * sz) / len2, 0.0f, 1.0f) : 0.0f;
        const float dist = std::hypot(x - (w.x0 + sx * t), z - (w.z0 + sz * t));
        if (dist >= w.half_width + w.bank) continue;
        const float bed = w.bed0 + (w.bed1 - w.bed0) * t - L.base_y;
        const float ground = want.height(ix, iz);
        float keep = std::clamp((dist - w.half_width) / w.bank, 0.0f, 1.0f);
        keep = keep * keep * (3 - 2 * keep);
        // The minimum means a bed can only lower the ground. Ground 5, bed 2 and keep 0.5 give
        // 3.5; a bed at 8 would give 6.5, so the ground stays at 5.
        want.set_height(ix, iz, std::min(ground, bed + (ground - bed) * keep));
      }
  }
  const engine::TerrainData& got = carrer_terrain_data();
  ASSERT_EQ(got.heights.size(), want.heights.size());
  int differ = 0;
  for (std::size_t i = 0; i < want.heights.size(); ++i)
    differ += std::memcmp(&got.heights[i], &want.heights[i], sizeof(float)) != 0;
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace kovr
