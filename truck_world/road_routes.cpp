// The way along the roads between two points: Dijkstra over the places, then the bends of each road driven.
#include "truck_world/road_routes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace kovr {
namespace {

// One road as driven: its places' points with the bends between, and the metres up to each point.
struct Line {
  const Road* road = nullptr;
  std::size_t from = 0, to = 0;  // place indices
  std::vector<RoadPoint> points;
  std::vector<float> at;  // metres from the first point
  float length() const { return at.back(); }
};

std::size_t place_index(const RoadPlace* p) { return static_cast<std::size_t>(p - road_places().data()); }

std::vector<Line> lines_of(WorldMap map) {
  std::vector<Line> out;
  for (const Road& r : roads()) {
    const RoadPlace* a = road_place(r.from);
    const RoadPlace* b = road_place(r.to);
    if (!a || !b || a == b || a->map != map) continue;
    Line l;
    l.road = &r;
    l.from = place_index(a);
    l.to = place_index(b);
    road_polyline(r, l.points, l.at);
    out.push_back(std::move(l));
  }
  return out;
}

// Where on the lines (x, z) is nearest: the line and the metres along it.
struct Spot {
  std::size_t line = 0;
  float along = 0;
  bool found = false;
};

Spot locate(const std::vector<Line>& lines, float x, float z) {
  Spot best;
  float best_d2 = std::numeric_limits<float>::max();
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    for (std::size_t i = 0; i + 1 < l.points.size(); ++i) {
      const RoadPoint a = l.points[i], b = l.points[i + 1];
      const float dx = b.x - a.x, dz = b.z - a.z;
      const float len2 = dx * dx + dz * dz;
      const float t = len2 > 0 ? std::clamp(((x - a.x) * dx + (z - a.z) * dz) / len2, 0.0f, 1.0f) : 0.0f;
      const float cx = a.x + t * dx - x, cz = a.z + t * dz - z;
      const float d2 = cx * cx + cz * cz;
      if (d2 < best_d2) {
        best_d2 = d2;
        best = {li, l.at[i] + t * (l.at[i + 1] - l.at[i]), true};
      }
    }
  }
  return best;
}

RoadPoint point_at(const Line& l, float along) {
  for (std::size_t i = 0; i + 1 < l.points.size(); ++i) {
    if (along > l.at[i + 1] && i + 2 < l.points.size()) continue;
    const float span = l.at[i + 1] - l.at[i];
    const float t = span > 0 ? std::clamp((along - l.at[i]) / span, 0.0f, 1.0f) : 0.0f;
    return {l.points[i].x + t * (l.points[i + 1].x - l.points[i].x),
            l.points[i].z + t * (l.points[i + 1].z - l.points[i].z)};
  }
  return l.points.front();
}

void add(RoadRoute& route, RoadPoint p, bool yard) {
  if (!route.points.empty()) {
    const RoutePoint& last = route.points.back();
    const float d = std::hypot(p.x - last.x, p.z - last.z);
    if (d < 0.05f) return;
    route.length += d;
  }
  route.points.push_back({p.x, p.z, yard});
}

// The bends of a line strictly between two distances along it, in the order driven, then the point at `to`.
void drive(RoadRoute& route, const Line& l, float from, float to) {
  const bool yard = l.road->yard;
  if (from <= to) {
    for (std::size_t i = 0; i < l.points.size(); ++i)
      if (l.at[i] > from && l.at[i] < to) add(route, l.points[i], yard);
  } else {
    for (std::size_t i = l.points.size(); i-- > 0;)
      if (l.at[i] < from && l.at[i] > to) add(route, l.points[i], yard);
  }
  add(route, point_at(l, to), yard);
}

int edit_distance(std::string_view a, std::string_view b) {
  std::vector<int> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const int up = row[j];
      const bool same = std::toupper(static_cast<unsigned char>(a[i - 1])) ==
                        std::toupper(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

}  // namespace

RoadRoute road_route(WorldMap map, float from_x, float from_z, float to_x, float to_z) {
  RoadRoute route;
  const std::vector<Line> lines = lines_of(map);
  const Spot s = locate(lines, from_x, from_z);
  const Spot g = locate(lines, to_x, to_z);
  if (!s.found || !g.found) return route;
  const Line& ls = lines[s.line];
  const Line& lg = lines[g.line];

  // Dijkstra over the places from the two ends of the start's road.
  constexpr double kNone = std::numeric_limits<double>::infinity();
  constexpr std::size_t kStart = std::numeric_limits<std::size_t>::max();
  const std::size_t n = road_places().size();
  std::vector<double> dist(n, kNone);
  std::vector<std::size_t> via_line(n, kStart);  // the line that reached each place; kStart: the start's own
  std::vector<bool> done(n, false);
  dist[ls.from] = s.along;
  dist[ls.to] = std::min<double>(dist[ls.to], ls.length() - s.along);
  for (;;) {
    std::size_t u = n;
    for (std::size_t i = 0; i < n; ++i)
      if (!done[i] && dist[i] < kNone && (u == n || dist[i] < dist[u])) u = i;
    if (u == n) break;
    done[u] = true;
    for (std::size_t li = 0; li < lines.size(); ++li) {
      const Line& l = lines[li];
      const std::size_t other = l.from == u ? l.to : l.to == u ? l.from : n;
      if (other == n) continue;
      const double d = dist[u] + l.length();
      if (d < dist[other]) {
        dist[other] = d;
        via_line[other] = li;
      }
    }
  }

  // The goal's road entered at either end, or the start's road driven straight to it.
  const double by_from = dist[lg.from] + g.along;
  const double by_to = dist[lg.to] + (lg.length() - g.along);
  const double direct = s.line == g.line ? std::fabs(g.along - s.along) : kNone;
  const double best = std::min({by_from, by_to, direct});
  if (!(best < kNone)) return route;
  add(route, point_at(ls, s.along), ls.road->yard);
  if (best == direct) {
    drive(route, ls, s.along, g.along);
    route.found = true;
    return route;
  }
  const std::size_t entry = best == by_from ? lg.from : lg.to;
  // The places passed, from the entry back to the first one reached off the start's road.
  std::vector<std::size_t> chain{entry};
  while (via_line[chain.back()] != kStart) {
    const Line& l = lines[via_line[chain.back()]];
    chain.push_back(l.from == chain.back() ? l.to : l.from);
  }
  std::reverse(chain.begin(), chain.end());
  drive(route, ls, s.along, chain.front() == ls.to ? ls.length() : 0.0f);
  for (std::size_t i = 1; i < chain.size(); ++i) {
    const Line& l = lines[via_line[chain[i]]];
    if (l.from == chain[i - 1])
      drive(route, l, 0, l.length());
    else
      drive(route, l, l.length(), 0);
  }
  drive(route, lg, entry == lg.from ? 0.0f : lg.length(), g.along);
  route.found = true;
  return route;
}

const RoadPlace* nearest_road_place(WorldMap map, float x, float z) {
  const RoadPlace* best = nullptr;
  float best_d = std::numeric_limits<float>::max();
  for (const RoadPlace& p : road_places()) {
    if (p.map != map) continue;
    const float d = std::hypot(p.x - x, p.z - z);
    if (d < best_d) best_d = d, best = &p;
  }
  return best;
}

std::string nearest_place_name(std::string_view name) {
  std::string best;
  int best_d = std::numeric_limits<int>::max();
  for (const RoadPlace& p : road_places())
    if (const int d = edit_distance(name, p.name); d < best_d) best_d = d, best = p.name;
  return best;
}

}  // namespace kovr
