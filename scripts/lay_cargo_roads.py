#!/usr/bin/env python3
"""Lays the yard roads of the cargo bays and delivery spots.

Reads the main roads from truck_world/road_network_data.cpp (yard roads left
out), fits a yard-road length to every bay and delivery spot so that as many
drives as it can find (bay to delivery spot, shortest way along the roads)
come within a margin of the km table times the metres the odometer counts per
km, then winds each yard road in the free ground beside its place and prints
the places, bend arrays and roads to paste into road_network_data.cpp.

Not part of the build: run it by hand after moving a main road or a place,
then update the list of off-table drives in tests/cargo_ground_test.cpp. It
does not see the buildings of the scene: the cargo ground tests say where a
base's zone, its bay or a marker lands in one (Ozersk's bay was moved by hand
out of the fuel station's yard).

  scripts/lay_cargo_roads.py [--tries N] [--seed S] > /tmp/yard_roads.txt

With --keep it starts from the yard roads as laid instead: the drives that
match now stay matched, it adds what more drives it can while changing as few
yard lengths as it can, and only those yard roads change (cut back or drawn
on along their last piece where that stays clear, laid afresh where not),
with any a new main road runs into laid afresh at their length, so the yards
and markers that the scene tests have passed stay where they are. The roads
as they stand came from it after a fresh fit; a fresh fit on them now finds
fewer drives than keeping them does.

  scripts/lay_cargo_roads.py --keep [--tries N] > /tmp/yard_roads.txt

What the yard lengths cannot give: the main roads' distances between places
with a bay or a spot at each. A drive through a place passes its yard roads
by, so from base i to destination j it is never more than (i to o) + (o to j)
less the yard lengths at o, and the one-way table wants long yards at some
places (from the quarry, base 1 is 21 km; from base 1, the quarry is 7).
"""
import argparse
import heapq
import json
import math
import pathlib
import random
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
METRES_PER_KM = 285.0
MARGIN = 0.093  # under the 10 % the test allows, for the rounding of the bends
MIN_YARD = 60.0  # every spot stands off its junction

# Place codes and their road places; the bases are the rows of the table.
CODES = {1: "NIZHNEGORSKOYE", 2: "SOUTH_CITY", 3: "OZERSK", 4: "NORTH_OILFIELD", 5: "SEA_PORT",
         6: "BEAR_MOUNTAIN", 7: "MILITARY_BASE", 8: "FOREST_GROVE", 9: "QUARRY", 10: "STONE",
         11: "SOUTH_SAWMILL", 12: "EAST_SAWMILL"}
KM = {1: [0, 18, 8, 14, 16, 7, 20, 8, 7, 12, 12, 10], 2: [18, 0, 10, 13, 25, 22, 14, 16, 9, 14, 9, 11],
      3: [9, 9, 0, 10, 18, 13, 15, 10, 14, 10, 6, 6], 4: [14, 12, 10, 0, 28, 14, 6, 7, 20, 20, 4, 16],
      5: [16, 25, 19, 28, 0, 21, 34, 24, 24, 11, 14, 24], 6: [6, 22, 13, 14, 21, 0, 20, 7, 27, 19, 14, 16],
      9: [21, 8, 14, 20, 24, 27, 22, 23, 0, 13, 16, 12], 10: [12, 15, 10, 20, 11, 19, 25, 18, 13, 0, 16, 4]}
SNOW_BASE = "NOYABRSK"
# Snow destinations and their km; Northern village between its 11 and the 10 of category 10.
SNOW_KM = [("SEASIDE_VILLAGE", 12), ("SNOW_SEA_PORT", 14), ("NORTHERN_VILLAGE", 10.5),
           ("RUSSIAN_OILFIELD", 9), ("WEATHER_STATION", 11), ("FACTORY", 8)]
BOUNDS = {"Summer": (0, 0, 3200, 2600), "Snow": (4400, 700, 6800, 2800)}
WATER = {"Summer": [((1040, 1845), (1340, 1845), 24), ((3100, 45), (3100, 45), 70)],
         "Snow": [((5800, 1500), (5800, 1500), 75)]}

NUM = r"(-?[0-9.]+)f?"


def read_table():
    """The places, the bend arrays and the roads (from, to, bends, yard) of road_network_data.cpp."""
    text = (ROOT / "truck_world/road_network_data.cpp").read_text()
    places = {}
    for name, m, x, z in re.findall(r'\{"([A-Z_]+)", M::(Summer|Snow), ' + NUM + ", " + NUM + r"\}", text):
        places[name] = (m, float(x), float(z))
    arrays = {}
    for name, body in re.findall(r"constexpr std::array<RoadPoint, \d+> (k\w+)\{\{(.*?)\}\};", text, re.S):
        arrays[name] = [(float(a), float(b)) for a, b in re.findall(r"\{" + NUM + ", " + NUM + r"\}", body)]
    roads = [(a, b, arrays.get(bends, []), bool(yard))
             for a, b, bends, yard in re.findall(r'\{"([A-Z_]+)", "([A-Z_]+)", (\{\}|k\w+)(, true)?\}', text)]
    return places, roads


def read_network():
    places, table = read_table()
    roads = [(a, b, bends) for a, b, bends, yard in table if not yard]
    spawn = []
    ptext = (ROOT / "truck_world/truck_placement_data.cpp").read_text()
    for x, _y, z, _yaw in re.findall(r"\{" + NUM + ", " + NUM + ", " + NUM + ", " + NUM + r"\}", ptext):
        spawn.append((float(x), float(z)))
    return places, roads, spawn


def read_yards():
    """The yard roads as laid: spot -> (home place, points from the place to the spot)."""
    places, table = read_table()
    return {b: (a, [places[a][1:]] + bends + [places[b][1:]]) for a, b, bends, yard in table if yard}


def polyline_length(pts):
    return sum(math.dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1))


def line(places, road):
    a, b, bends = road
    return [places[a][1:]] + bends + [places[b][1:]]


def shortest(places, roads, start):
    graph = {p: {} for p in places}
    for r in roads:
        if r[0] == r[1]:
            continue
        pts = line(places, r)
        length = sum(math.dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1))
        graph[r[0]][r[1]] = graph[r[1]][r[0]] = min(length, graph[r[0]].get(r[1], 1e18))
    dist, queue = {start: 0.0}, [(0.0, start)]
    while queue:
        d, u = heapq.heappop(queue)
        if d > dist[u]:
            continue
        for v, w in graph[u].items():
            if d + w < dist.get(v, 1e18):
                dist[v] = d + w
                heapq.heappush(queue, (d + w, v))
    return dist


def relax(nodes, edges, pot):
    """Bellman-Ford over difference constraints (pot[v] <= pot[u] + w) from `pot`, taken from z;
    None when they conflict."""
    for _ in nodes:
        changed = False
        for u, v, w in edges:
            if pot[u] + w < pot[v] - 1e-6:
                pot[v], changed = pot[u] + w, True
        if not changed:
            return {n: pot[n] - pot["z"] for n in nodes}
    return None


def fit(places, roads, tries, seed):
    """Yard lengths a (bays) and b (spots): a_o + b_d + main(o, d) near km x scale, as many as it finds."""
    main = {c: shortest(places, roads, CODES[c]) for c in KM}
    entries = [(o, d) for o in KM for d in range(1, 13) if KM[o][d - 1]]

    def solve(chosen):
        # Difference constraints over a_o and y_d = -b_d, by Bellman-Ford; None when they conflict.
        nodes = ["z"] + ["a%d" % o for o in KM] + ["y%d" % d for d in range(1, 13)]
        edges = [("a%d" % o, "z", -MIN_YARD) for o in KM] + [("z", "y%d" % d, -MIN_YARD) for d in range(1, 13)]
        for o, d in chosen:
            want, h = KM[o][d - 1] * METRES_PER_KM, main[o][CODES[d]]
            edges.append(("y%d" % d, "a%d" % o, want * (1 + MARGIN) - h))
            edges.append(("a%d" % o, "y%d" % d, h - want * (1 - MARGIN)))
        return relax(nodes, edges, dict.fromkeys(nodes, 0.0))

    rng = random.Random(seed)
    best = []
    for _ in range(tries):
        order = entries[:]
        rng.shuffle(order)
        chosen = []
        for e in order:
            if solve(chosen + [e]) is not None:
                chosen.append(e)
        if len(chosen) > len(best):
            best = chosen
    sol = solve(best)
    yards = []
    for key, v in sol.items():
        if key == "z":
            continue
        c = int(key[1:])
        yards.append((("BAY_" if key[0] == "a" else "DROP_") + CODES[c], CODES[c], abs(v)))
    return yards, len(best)


def seg_point(p, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    l2 = dx * dx + dz * dz
    t = 0 if l2 == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / l2))
    return math.dist(p, (a[0] + dx * t, a[1] + dz * t))


def crosses(p1, p2, p3, p4):
    def o(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    return o(p1, p2, p3) * o(p1, p2, p4) < 0 and o(p3, p4, p1) * o(p3, p4, p2) < 0


def seg_seg(a, b, c, d):
    if crosses(a, b, c, d):
        return 0
    return min(seg_point(a, c, d), seg_point(b, c, d), seg_point(c, a, b), seg_point(d, a, b))


def winding(home, heading, lead, width, step, length, turn=0.0):
    """Out from the place for `lead` m, then to and fro across `width` m, `step` m apart, `length` m in all;
    the to and fro runs `turn` radians round from the way out."""
    out = (math.sin(heading), math.cos(heading))
    u = (math.sin(heading + turn), math.cos(heading + turn))
    v = (u[1], -u[0])
    pts, rest, cur = [home], length, home

    def go(q):
        nonlocal cur, rest
        d = math.dist(cur, q)
        if d >= rest:
            t = rest / d
            cur, rest = (cur[0] + (q[0] - cur[0]) * t, cur[1] + (q[1] - cur[1]) * t), 0
        else:
            cur, rest = q, rest - d
        pts.append(cur)

    go((home[0] + out[0] * lead, home[1] + out[1] * lead))
    side, first = 1, True
    while rest > 0:
        span = width / 2 if first else width
        first = False
        go((cur[0] + v[0] * span * side, cur[1] + v[1] * span * side))
        if rest <= 0:
            break
        go((cur[0] + u[0] * step, cur[1] + u[1] * step))
        side = -side
    return pts


def clear(pts, taken, spawn, water, bounds, home):
    x0, z0, x1, z1 = bounds
    if any(p[0] < x0 + 70 or p[0] > x1 - 70 or p[1] < z0 + 70 or p[1] > z1 - 70 for p in pts[1:]):
        return False
    for i in range(len(pts) - 1):
        a, b = pts[i], pts[i + 1]
        for c, d in taken:
            if i == 0 and home in (c, d):
                # leaving the place: only far enough round from the roads already there
                e = d if c == home else c
                turn = abs(math.atan2(b[0] - a[0], b[1] - a[1]) - math.atan2(e[0] - home[0], e[1] - home[1]))
                turn %= 2 * math.pi
                if min(turn, 2 * math.pi - turn) < math.radians(25):
                    return False
                continue
            start = a
            if i == 0:
                length = math.dist(a, b)
                if length < 41:
                    continue
                start = (a[0] + (b[0] - a[0]) * 40 / length, a[1] + (b[1] - a[1]) * 40 / length)
            if seg_seg(start, b, c, d) < 45:
                return False
        if any(math.dist(s, home) >= 30 and seg_point(s, a, b) < 40 for s in spawn):
            return False
        if any(seg_seg(a, b, c, d) < r + 15 for c, d, r in water):
            return False
    return True


def lay_in_order(order, taken, spawn, m, places):
    out = {}
    for name, home_name, length in order:
        home = places[home_name][1:]
        found = None
        for turn in (0.0, math.pi / 4, -math.pi / 4, math.pi / 2, -math.pi / 2):
            for lead in (40, 90, 160, 260, 400, 600, 800):
                for width, step in ((240, 60), (320, 60), (160, 55), (420, 60), (120, 50), (520, 60), (80, 45)):
                    for k in range(36):
                        h = math.radians(k * 10)
                        if length <= lead + 20:
                            pts = [home, (home[0] + math.sin(h) * length, home[1] + math.cos(h) * length)]
                        else:
                            pts = winding(home, h, lead, width, step, length, turn)
                        if clear(pts, taken, spawn, WATER[m], BOUNDS[m], home):
                            found = pts
                            break
                    if found:
                        break
                if found:
                    break
            if found:
                break
        if not found:
            return None, name
        out[name] = (home_name, found)
        taken = taken + [(found[i], found[i + 1]) for i in range(len(found) - 1)]
    return out, None


def lay(yards, places, roads, spawn, m):
    taken = []
    for r in roads:
        if places[r[0]][0] == m:
            pts = line(places, r)
            taken += [(pts[i], pts[i + 1]) for i in range(len(pts) - 1)]
    # Longest first; a yard road that finds no room goes before the rest next time.
    order = sorted(yards, key=lambda y: -y[2])
    for _ in range(len(order) * 2):
        out, stuck = lay_in_order(order, taken, spawn, m, places)
        if out is not None:
            return out
        order.sort(key=lambda y: y[0] != stuck)
    raise SystemExit("no room for " + stuck)


KEEP_MARGIN = 0.097  # kept roads are measured as laid; only a resized one rounds its last point


def keep_fit(places, roads, laid, tries, seed):
    """New yard lengths that keep every drive matched now and add more, changing few of them."""
    main = {c: shortest(places, roads, CODES[c]) for c in KM}
    entries = [(o, d) for o in KM for d in range(1, 13) if KM[o][d - 1]]
    length = {n: polyline_length(pts) for n, (_, pts) in laid.items()}
    nodes = ["z"] + ["a%d" % o for o in KM] + ["y%d" % d for d in range(1, 13)]
    spot = {"a%d" % o: "BAY_" + CODES[o] for o in KM}
    spot.update({"y%d" % d: "DROP_" + CODES[d] for d in range(1, 13)})
    # Potentials: a bay's yard length, and a spot's taken negative; z is the zero.
    start = {n: (length[spot[n]] if n[0] == "a" else -length[spot[n]]) for n in nodes[1:]}
    start["z"] = 0.0
    base = [("a%d" % o, "z", -MIN_YARD) for o in KM] + [("z", "y%d" % d, -MIN_YARD) for d in range(1, 13)]

    def drive(o, d):
        return length[spot["a%d" % o]] + length[spot["y%d" % d]] + main[o][CODES[d]]

    def edges_of(o, d):
        want, h = KM[o][d - 1] * METRES_PER_KM, main[o][CODES[d]]
        return [("y%d" % d, "a%d" % o, want * (1 + KEEP_MARGIN) - h), ("a%d" % o, "y%d" % d, h - want * (1 - KEEP_MARGIN))]

    def solve(chosen, fixed=()):
        # Bellman-Ford from the lengths as laid: a length moves only where a constraint makes it.
        edges = base + [e for c in chosen for e in edges_of(*c)]
        for n in fixed:
            edges += [("z", n, start[n]), (n, "z", -start[n])]
        return relax(nodes, edges, dict(start))

    now = [e for e in entries if abs(drive(*e) - KM[e[0]][e[1] - 1] * METRES_PER_KM) <= 0.1 * KM[e[0]][e[1] - 1] * METRES_PER_KM]
    if solve(now) is None:
        raise SystemExit("the drives matched now do not fit the keep margin")
    rng = random.Random(seed)
    more = [e for e in entries if e not in now and solve(now + [e]) is not None]
    best = []
    for _ in range(tries if more else 0):
        order = more[:]
        rng.shuffle(order)
        chosen = []
        for e in order:
            if solve(now + chosen + [e]) is not None:
                chosen.append(e)
        if len(chosen) > len(best):
            best = chosen
    chosen = now + best
    fixed = []
    for n in nodes[1:]:
        if solve(chosen, fixed + [n]) is not None:
            fixed.append(n)
    sol = solve(chosen, fixed)
    new = {spot[n]: abs(sol[n]) for n in nodes[1:] if n not in fixed and abs(abs(sol[n]) - length[spot[n]]) > 1.0}
    return new, len(chosen), best


def resize(pts, length):
    """The road cut back to `length` along its way, or drawn on along its last piece."""
    out, rest = [pts[0]], length
    for a, b in zip(pts, pts[1:]):
        d = math.dist(a, b)
        if d >= rest:
            t = rest / d
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
            return out
        out.append(b)
        rest -= d
    a, b = pts[-2], pts[-1]
    d = math.dist(a, b)
    out[-1] = (b[0] + (b[0] - a[0]) / d * rest, b[1] + (b[1] - a[1]) / d * rest)
    return out


def relay(laid, new, places, roads, spawn):
    """The laid yard roads with the lengths in `new`, and those a new main road runs into laid
    afresh at their length: the rest stay as they are."""
    out = dict(laid)

    def taken_by(name, m):
        taken = []
        for r in roads:
            if places[r[0]][0] == m:
                ln = line(places, r)
                taken += [(ln[i], ln[i + 1]) for i in range(len(ln) - 1)]
        for other, (oh, opts) in out.items():
            if other != name and places[oh][0] == m:
                taken += [(opts[i], opts[i + 1]) for i in range(len(opts) - 1)]
        return taken

    new = dict(new)
    for name, (home, pts) in laid.items():
        m = places[home][0]
        if name not in new and not clear(pts, taken_by(name, m), spawn if m == "Summer" else [], WATER[m], BOUNDS[m], pts[0]):
            new[name] = polyline_length(pts)
    for name, length in sorted(new.items(), key=lambda n: -n[1]):
        home, pts = laid[name]
        m = places[home][0]
        taken = taken_by(name, m)
        moved = resize(pts, length)
        spots = spawn if m == "Summer" else []
        if clear(moved, taken, spots, WATER[m], BOUNDS[m], pts[0]):
            out[name] = (home, moved)
            continue
        fresh, stuck = lay_in_order([(name, home, length)], taken, spots, m, places)
        if fresh is None:
            raise SystemExit("no room for " + stuck)
        out[name] = fresh[name]
    return out


def cpp_float(v):
    s = ("%.1f" % v).rstrip("0").rstrip(".")
    return (s if "." in s else s + ".0") + "f"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tries", type=int, default=6000)
    ap.add_argument("--seed", type=int, default=3)
    ap.add_argument("--json", help="also write the laid roads here")
    ap.add_argument("--keep", action="store_true", help="start from the yard roads as laid")
    args = ap.parse_args()
    places, roads, spawn = read_network()
    if args.keep:
        laid_now = read_yards()
        new, matched, added = keep_fit(places, roads, laid_now, args.tries, args.seed)
        out = relay(laid_now, new, places, roads, spawn)
        laid = {m: {n: v for n, v in out.items() if places[v[0]][0] == m} for m in ("Summer", "Snow")}
        if args.json:
            pathlib.Path(args.json).write_text(json.dumps(laid))
        print("// %d of 88 summer drives fitted; added %s; changed %s" % (
            matched, added, ", ".join("%s %.0f m" % (n, v) for n, v in sorted(new.items()))))
        print_tables(laid)
        return
    summer, matched = fit(places, roads, args.tries, args.seed)
    from_base = shortest(places, roads, SNOW_BASE)
    snow = [("BAY_" + SNOW_BASE, SNOW_BASE, MIN_YARD)]
    snow += [("DROP_" + n, n, km * METRES_PER_KM - from_base[n] - MIN_YARD) for n, km in SNOW_KM]
    laid = {"Summer": lay(summer, places, roads, spawn, "Summer"), "Snow": lay(snow, places, roads, [], "Snow")}
    if args.json:
        pathlib.Path(args.json).write_text(json.dumps(laid))
    print("// %d of 88 summer drives fitted" % matched)
    print_tables(laid)


def print_tables(laid):
    rows, arrays, links = [], [], []
    for m in ("Summer", "Snow"):
        for name in sorted(laid[m]):
            home, pts = laid[m][name]
            rows.append('    {"%s", M::%s, %s, %s},' % (name, m, cpp_float(pts[-1][0]), cpp_float(pts[-1][1])))
            bends = pts[1:-1]
            if bends:
                var = "k" + "".join(w.capitalize() for w in name.lower().split("_"))
                arrays.append("constexpr std::array<RoadPoint, %d> %s{{%s}};" % (
                    len(bends), var, ", ".join("{%s, %s}" % (cpp_float(x), cpp_float(z)) for x, z in bends)))
                links.append('    {"%s", "%s", %s, true},' % (home, name, var))
            else:
                links.append('    {"%s", "%s", {}, true},' % (home, name))
    print("\n".join(rows))
    print()
    print("\n".join(arrays))
    print()
    print("\n".join(links))


if __name__ == "__main__":
    main()
