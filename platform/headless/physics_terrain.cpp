// Terrain data: height sampling on the collision triangles and texture weights per cell.
#include <algorithm>
#include <cmath>

#include "platform/physics.h"

namespace engine {

// Holds a terrain as a grid of heights and a coarser or finer grid of texture weights, and answers
// point queries on both. TerrainCollider turns world x and z into offsets from its object's
// position, the grid's low corner, and passes them on; the object's rotation and scale play no
// part. Heights are interpolated between samples, while a weight is constant over its cell.
TerrainData TerrainData::flat(const Vec3& size, int samples, float height) {
  TerrainData d;
  d.samples_x = d.samples_z = std::max(2, samples);
  d.size = size;
  d.heights.assign(static_cast<std::size_t>(d.samples_x * d.samples_z), height);
  return d;
}

void TerrainData::set_texture_grid(int cells_x, int cells_z, int texture_count) {
  alpha_x = std::max(1, cells_x);
  alpha_z = std::max(1, cells_z);
  layers = std::max(1, texture_count);
  weights.assign(static_cast<std::size_t>(alpha_x * alpha_z * layers), 0.0f);
  // Texture 0 starts with the full weight in each cell, so the weights of a fresh grid add up to
  // 1.
  for (int i = 0; i < alpha_x * alpha_z; ++i) weights[static_cast<std::size_t>(i * layers)] = 1.0f;
}

void TerrainData::set_weight(int cx, int cz, int texture, float w) {
  if (cx < 0 || cz < 0 || cx >= alpha_x || cz >= alpha_z || texture < 0 || texture >= layers) return;
  weights[static_cast<std::size_t>((cz * alpha_x + cx) * layers + texture)] = w;
}

float TerrainData::height_at_local(float lx, float lz) const {
  // A missing or mismatched grid reads as flat ground at 0 instead of being indexed.
  if (samples_x < 2 || samples_z < 2 || heights.size() != static_cast<std::size_t>(samples_x * samples_z)) return 0;
  float dx = size.x / static_cast<float>(samples_x - 1);
  float dz = size.z / static_cast<float>(samples_z - 1);
  float gx = std::clamp(lx / dx, 0.0f, static_cast<float>(samples_x - 1));
  float gz = std::clamp(lz / dz, 0.0f, static_cast<float>(samples_z - 1));
  // Keeps ix + 1 inside the grid: with 41 samples, gx = 40 gives ix = 39 and fx = 1.
  int ix = std::min(static_cast<int>(gx), samples_x - 2);
  int iz = std::min(static_cast<int>(gz), samples_z - 2);
  float fx = gx - static_cast<float>(ix);
  float fz = gz - static_cast<float>(iz);
  float h00 = height(ix, iz), h10 = height(ix + 1, iz), h01 = height(ix, iz + 1), h11 = height(ix + 1, iz + 1);
  // Each cell is split along the diagonal from (x+1, z) to (x, z+1), as the collision shape is.
  if (fx + fz <= 1.0f) return h00 + fx * (h10 - h00) + fz * (h01 - h00);
  // The far triangle is measured from h11: fx = fz = 0.75 takes a quarter of each slope.
  return h11 + (1.0f - fx) * (h01 - h11) + (1.0f - fz) * (h10 - h11);
}

float TerrainData::weight_at_local(int texture, float lx, float lz) const {
  if (texture < 0 || texture >= layers || alpha_x <= 0 || alpha_z <= 0) return 0;
  if (lx < 0 || lz < 0 || lx > size.x || lz > size.z) return 0;
  // The far edge belongs to the last cell; lx = size.x would otherwise index alpha_x.
  int cx = std::min(static_cast<int>(lx / size.x * static_cast<float>(alpha_x)), alpha_x - 1);
  int cz = std::min(static_cast<int>(lz / size.z * static_cast<float>(alpha_z)), alpha_z - 1);
  return weights[static_cast<std::size_t>((cz * alpha_x + cx) * layers + texture)];
}

bool TerrainCollider::covers(float x, float z) const {
  Vec3 o = game_object().transform().position();
  return x >= o.x && z >= o.z && x <= o.x + data_.size.x && z <= o.z + data_.size.z;
}

float TerrainCollider::height_at(float x, float z) const {
  Vec3 o = game_object().transform().position();
  // Off the terrain the answer is the object's own height, not an edge sample.
  if (!covers(x, z)) return o.y;
  return o.y + data_.height_at_local(x - o.x, z - o.z);
}

float TerrainCollider::texture_weight(int texture, float x, float z) const {
  Vec3 o = game_object().transform().position();
  return data_.weight_at_local(texture, x - o.x, z - o.z);
}

}  // namespace engine
