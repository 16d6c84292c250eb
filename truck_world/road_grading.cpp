// Road grading: a height profile per road, limited in grade and pinned at poses, laid into the ground.
#include "truck_world/road_grading.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "truck_world/carrer_terrain.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

constexpr float kStep = 2.5f;  // metres between a profile's samples

float smoothstep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A field of heights in map coordinates, bilinear over the triangles the collision shape uses.
struct Field {
  engine::TerrainData& d;
  float ox, oz, base;
  float cell_x() const { return d.size.x / static_cast<float>(d.samples_x - 1); }
  float cell_z() const { return d.size.z / static_cast<float>(d.samples_z - 1); }
  float at(float x, float z) const { return base + d.height_at_local(x - ox, z - oz); }
};

// A stretch of road held level within [lo, hi].
struct Span {
  float s0, s1, lo, hi;
};

// One road's profile: its samples along the way and their heights.
struct Profile {
  const Road* road = nullptr;
  std::vector<RoadPoint> line;  // the road's polyline, its places included
  std::vector<float> arc;       // arc length at each polyline point
  std::vector<float> h;         // height every kStep along the way
  std::vector<Span> spans;
  float length = 0;
  float grade = 0;

  RoadPoint point_at(float s) const {
    const auto it = std::upper_bound(arc.begin(), arc.end(), s);
    const std::size_t k = std::clamp<std::size_t>(static_cast<std::size_t>(it - arc.begin()), 1, arc.size() - 1);
    const float len = arc[k] - arc[k - 1];
    const float t = len > 0 ? std::clamp((s - arc[k - 1]) / len, 0.0f, 1.0f) : 0.0f;
    return {line[k - 1].x + (line[k].x - line[k - 1].x) * t, line[k - 1].z + (line[k].z - line[k - 1].z) * t};
  }
  float height_at(float s) const {
    const float g = std::clamp(s / kStep, 0.0f, static_cast<float>(h.size() - 1));
    const std::size_t i = std::min(static_cast<std::size_t>(g), h.size() - 2);
    const float f = g - static_cast<float>(i);
    return h[i] + (h[i + 1] - h[i]) * f;
  }
  // Arc length of the point of the road nearest (x, z), and the distance to it.
  float nearest(float x, float z, float& dist) const {
    float best = std::numeric_limits<float>::max(), at = 0;
    for (std::size_t k = 1; k < line.size(); ++k) {
      const float dx = line[k].x - line[k - 1].x, dz = line[k].z - line[k - 1].z;
      const float len2 = dx * dx + dz * dz;
      const float t = len2 > 0 ? std::clamp(((x - line[k - 1].x) * dx + (z - line[k - 1].z) * dz) / len2, 0.0f, 1.0f)
                               : 0.0f;
      const float d = std::hypot(x - (line[k - 1].x + dx * t), z - (line[k - 1].z + dz * t));
      if (d < best) {
        best = d;
        at = arc[k - 1] + (arc[k] - arc[k - 1]) * t;
      }
    }
    dist = best;
    return at;
  }
};

// The profile nearest the raw heights whose grade stays within `g` and which
// meets every span: the mean of the highest profile under the heights and the
// lowest over them, both first held within reach of the spans.
void fit(Profile& p, const std::vector<float>& raw) {
  const std::size_t n = raw.size();
  // Spans the grade cannot join steepen the whole road as little as they must; the grade test shows where.
  float grade = p.grade;
  for (std::size_t i = 0; i < p.spans.size(); ++i)
    for (std::size_t j = 0; j < p.spans.size(); ++j) {
      const Span &a = p.spans[i], &b = p.spans[j];
      const float rise = std::max({0.0f, a.lo - b.hi, b.lo - a.hi});
      if (a.s1 <= b.s0) grade = std::max(grade, rise / std::max(b.s0 - a.s1, kStep));
    }
  const float step = grade * kStep;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  std::vector<float> lo(n, -kInf), hi(n, kInf);
  for (const Span& s : p.spans) {
    const auto i0 = static_cast<std::size_t>(std::clamp(std::floor(s.s0 / kStep), 0.0f, static_cast<float>(n - 1)));
    const auto i1 = static_cast<std::size_t>(std::clamp(std::ceil(s.s1 / kStep), 0.0f, static_cast<float>(n - 1)));
    for (std::size_t i = i0; i <= i1; ++i) {
      lo[i] = std::max(lo[i], s.lo);
      hi[i] = std::min(hi[i], s.hi);
    }
  }
  for (std::size_t i = 1; i < n; ++i) {
    lo[i] = std::max(lo[i], lo[i - 1] - step);
    hi[i] = std::min(hi[i], hi[i - 1] + step);
  }
  for (std::size_t i = n - 1; i-- > 0;) {
    lo[i] = std::max(lo[i], lo[i + 1] - step);
    hi[i] = std::min(hi[i], hi[i + 1] + step);
  }
  std::vector<float> under(n), over(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Overlapping spans of two heights meet half way.
    const float h = lo[i] <= hi[i] ? std::clamp(raw[i], lo[i], hi[i]) : (lo[i] + hi[i]) * 0.5f;
    under[i] = over[i] = h;
  }
  for (std::size_t i = 1; i < n; ++i) {
    under[i] = std::min(under[i], under[i - 1] + step);
    over[i] = std::max(over[i], over[i - 1] - step);
  }
  for (std::size_t i = n - 1; i-- > 0;) {
    under[i] = std::min(under[i], under[i + 1] + step);
    over[i] = std::max(over[i], over[i + 1] - step);
  }
  p.h.resize(n);
  for (std::size_t i = 0; i < n; ++i) p.h[i] = (under[i] + over[i]) * 0.5f;
}

std::vector<float> raw_heights(const Profile& p, const Field& f) {
  const auto n = static_cast<std::size_t>(std::ceil(p.length / kStep)) + 1;
  std::vector<float> raw(std::max<std::size_t>(n, 2));
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const RoadPoint at = p.point_at(static_cast<float>(i) * kStep);
    raw[i] = f.at(at.x, at.z);
  }
  return raw;
}

const GroundPin* pin_at(std::span<const GroundPin> pins, float x, float z, float within) {
  const GroundPin* best = nullptr;
  float best_d = within;
  for (const GroundPin& p : pins) {
    if (p.drop) continue;
    const float d = std::hypot(p.x - x, p.z - z);
    if (d <= best_d) {
      best_d = d;
      best = &p;
    }
  }
  return best;
}

}  // namespace

void grade_roads(engine::TerrainData& d, WorldMap map, float origin_x, float origin_z, float base_y,
                 std::span<const GroundPin> pins, std::span<const GroundStop> stops, const RoadGrade& grade) {
  Field field{d, origin_x, origin_z, base_y};
  std::vector<Profile> profiles;
  for (const Road& r : roads()) {
    const RoadPlace* a = road_place(r.from);
    const RoadPlace* b = road_place(r.to);
    if (!a || !b || a->map != map) continue;
    Profile p;
    p.road = &r;
    p.grade = r.yard ? grade.yard : grade.main;
    road_polyline(r, p.line, p.arc);
    p.length = p.arc.back();
    profiles.push_back(std::move(p));
  }

  // A junction stands at its pose, or where the ground lies; every road through it starts there level.
  auto place_span = [&](const RoadPlace& place, float s0, float s1) {
    // Every pose at the junction holds it; where their ranges part, the nearest one's holds.
    float lo = -std::numeric_limits<float>::infinity(), hi = std::numeric_limits<float>::infinity();
    for (const GroundPin& pin : pins)
      if (!pin.drop && std::hypot(pin.x - place.x, pin.z - place.z) <= 15.0f) {
        lo = std::max(lo, pin.lowest());
        hi = std::min(hi, pin.highest());
      }
    if (lo > hi) {
      const GroundPin* pin = pin_at(pins, place.x, place.z, 15.0f);
      lo = hi = pin->y;
    }
    if (std::isinf(lo)) lo = hi = field.at(place.x, place.z);
    return Span{s0, s1, lo, hi};
  };
  // A yard road winds past poses it need not meet; only one standing on it holds it.
  auto reach_of = [&](const Profile& p) { return p.road->yard ? grade.pin_half : grade.pin_reach; };
  std::vector<std::vector<float>> raw(profiles.size());
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    Profile& p = profiles[i];
    raw[i] = raw_heights(p, field);
    const RoadPlace& a = *road_place(p.road->from);
    const RoadPlace& b = *road_place(p.road->to);
    const float half = std::min(grade.place_half, p.length * 0.25f);
    p.spans.push_back(place_span(a, 0, half));
    // A yard road's far end is a stop: it takes its height from the road, below.
    if (!p.road->yard) p.spans.push_back(place_span(b, p.length - half, p.length));
    for (const GroundPin& pin : pins) {
      if (pin.drop) continue;
      float dist = 0;
      const float s = p.nearest(pin.x, pin.z, dist);
      if (dist <= reach_of(p)) p.spans.push_back({s - grade.pin_half, s + grade.pin_half, pin.lowest(), pin.highest()});
    }
    std::sort(p.spans.begin(), p.spans.end(), [](const Span& a, const Span& b) { return a.s0 < b.s0; });
    fit(p, raw[i]);
  }

  // Stops level where the road runs at them; those far from every road get a pad of their own.
  struct Stop {
    float x, z;
  };
  std::vector<Stop> all_stops;
  for (const GroundStop& s : stops) all_stops.push_back({s.x, s.z});
  for (const Profile& p : profiles)
    if (p.road->yard) all_stops.push_back({p.line.back().x, p.line.back().z});
  std::vector<GroundPad> pads;
  // A pose off the roads keeps a pad of its own, clear of every road's level strip.
  for (const GroundPin& pin : pins) {
    if (pin.drop) {
      pads.push_back({pin.x, pin.y - 0.8f, pin.z, 4, 5});
      continue;
    }
    bool near_road = false;
    for (const Profile& p : profiles) {
      float dist = 0;
      p.nearest(pin.x, pin.z, dist);
      near_road = near_road || dist <= reach_of(p);
    }
    if (!near_road) pads.push_back({pin.x, pin.y, pin.z, 8, 8});
  }
  for (const Stop& s : all_stops) {
    float best = std::numeric_limits<float>::max(), at = 0;
    std::size_t nearest = profiles.size();
    for (std::size_t i = 0; i < profiles.size(); ++i) {
      float dist = 0;
      const float arc = profiles[i].nearest(s.x, s.z, dist);
      if (dist < best) {
        best = dist;
        at = arc;
        nearest = i;
      }
    }
    if (nearest == profiles.size() || best > grade.pin_reach) {
      pads.push_back({s.x, field.at(s.x, s.z), s.z, grade.stop_half, grade.bank});
      continue;
    }
    // Roads whose level strip reaches the stop lie level through it, at the height nearest the road's
    // own there that the junctions and poses holding the road allow at its grade; a road passing at
    // another height keeps its grade, and so does one with no room for a level stretch there.
    const float h = profiles[nearest].height_at(at);
    for (Profile& p : profiles) {
      float dist = 0;
      const float arc = p.nearest(s.x, s.z, dist);
      if (dist > grade.flat || (&p != &profiles[nearest] && std::fabs(p.height_at(arc) - h) > 1.0f)) continue;
      const float s0 = arc - grade.stop_half, s1 = arc + grade.stop_half;
      float lo = -std::numeric_limits<float>::infinity(), hi = std::numeric_limits<float>::infinity();
      for (const Span& o : p.spans) {
        const float gap = std::max(o.s0 - s1, s0 - o.s1);
        const float room = gap <= 0 ? 0.0f : p.grade * gap;
        lo = std::max(lo, o.lo - room);
        hi = std::min(hi, o.hi + room);
      }
      if (lo > hi) continue;
      const float level = std::clamp(h, lo, hi);
      p.spans.push_back({s0, s1, level, level});
    }
  }
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    auto& spans = profiles[i].spans;
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.s0 < b.s0; });
    fit(profiles[i], raw[i]);
  }

  // Each sample takes the profile of the road nearest it.
  const int nx = d.samples_x, nz = d.samples_z;
  const float cx = field.cell_x(), cz = field.cell_z();
  const float reach = grade.flat + grade.bank;
  struct Near {
    float dist = std::numeric_limits<float>::max();
    float height = 0;
  };
  std::vector<Near> near(static_cast<std::size_t>(nx) * static_cast<std::size_t>(nz));
  for (const Profile& p : profiles) {
    for (std::size_t k = 1; k < p.line.size(); ++k) {
      const RoadPoint a = p.line[k - 1], b = p.line[k];
      const float dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
      const int x0 = std::max(0, static_cast<int>(std::floor((std::min(a.x, b.x) - reach - origin_x) / cx)));
      const int x1 = std::min(nx - 1, static_cast<int>(std::ceil((std::max(a.x, b.x) + reach - origin_x) / cx)));
      const int z0 = std::max(0, static_cast<int>(std::floor((std::min(a.z, b.z) - reach - origin_z) / cz)));
      const int z1 = std::min(nz - 1, static_cast<int>(std::ceil((std::max(a.z, b.z) + reach - origin_z) / cz)));
      for (int iz = z0; iz <= z1; ++iz)
        for (int ix = x0; ix <= x1; ++ix) {
          const float x = origin_x + static_cast<float>(ix) * cx, z = origin_z + static_cast<float>(iz) * cz;
          const float t = len2 > 0 ? std::clamp(((x - a.x) * dx + (z - a.z) * dz) / len2, 0.0f, 1.0f) : 0.0f;
          const float dist = std::hypot(x - (a.x + dx * t), z - (a.z + dz * t));
          Near& n = near[static_cast<std::size_t>(iz) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(ix)];
          if (dist >= n.dist || dist >= reach) continue;
          n.dist = dist;
          n.height = p.height_at(p.arc[k - 1] + (p.arc[k] - p.arc[k - 1]) * t);
        }
    }
  }
  for (int iz = 0; iz < nz; ++iz)
    for (int ix = 0; ix < nx; ++ix) {
      const Near& n = near[static_cast<std::size_t>(iz) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(ix)];
      if (n.dist >= reach) continue;
      const float ground = d.height(ix, iz);
      const float road = n.height - base_y;
      const float keep = smoothstep((n.dist - grade.flat) / grade.bank);
      d.set_height(ix, iz, road + (ground - road) * keep);
    }
  for (const GroundPad& pad : pads) heap_pad(d, origin_x, origin_z, base_y, pad);
}

}  // namespace kovr
