#!/usr/bin/env python3
"""make_circuit.py — builds the racing circuit "RaceTrack": its layout and route, the road with
kerbs, run-off and barriers, the start/finish straight with its grid and start-light gantry,
grandstands, pit building and trees, the four race cars, the pause menu and the race display's
pictures.

Run from anywhere:  python3 tools/make_circuit.py   (standard library only; rewrites its files)
With --preview FILE.png it also draws the layout seen from above.

Sections
  1. Layout: straights and arcs, closed by solving three straights' lengths, scaled so that the
     route through the waypoints is exactly ROUTE_LENGTH long
  2. Sampling: the centre line, its headings and curvature, the edges
  3. Geometry: road, lines, kerbs, run-off, barriers (with their colliders), grid, gantry,
     grandstands, pit building, trees — merged into one mesh per cell of the ground
  4. The circuit template (ground, world meshes, colliders, route, grid slots, cameras' spots)
  5. Race cars
  6. Materials, pictures and the pause menu
  7. Main

Conventions: metres; +x right, +y up, +z forward; a heading of 0 runs along +z and a positive
turn is to the right (the engine's yaw). The circuit runs clockwise seen from above.
"""
import glob
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_cars as mc  # noqa: E402  (mesh writer, JSON helpers)
from pngfile import write_png  # noqa: E402

ROOT = mc.ROOT
ROUTE_LENGTH = 1860.0      # route units of a lap: what the race counts a lap by
ROAD_HALF = 6.0            # half the tarmac's width
KERB_WIDTH = 1.2
LINE_WIDTH = 0.25
WAYPOINT_SPACING = 10.0    # about, along the centre line
CELL = 250.0               # merged world meshes: one per cell of this size

# ---------------------------------------------------------------------------------------------
# 1. Layout
# ---------------------------------------------------------------------------------------------

# (kind, length or radius, turn in degrees). "S?" straights get their lengths from the closure.
# Corner names are for the preview only.
LAYOUT = [
    ("S?", "main", 0),
    ("A", 28.0, 100.0),    # Turn 1: slow right at the end of the main straight
    ("S", 60.0, 0),
    ("A", 50.0, -55.0),    # Turn 2: left
    ("S", 40.0, 0),
    ("A", 60.0, 60.0),     # Turn 3: medium right
    ("A", 150.0, 50.0),    # Turn 4: fast right, opening onto the back straight
    ("S?", "back", 0),
    ("A", 160.0, 24.0),    # the back straight's fast esses
    ("S", 30.0, 0),
    ("A", 160.0, -24.0),
    ("S", 90.0, 0),
    ("A", 20.0, 125.0),    # Turn 5: slow right hairpin
    ("S", 50.0, 0),
    ("A", 24.0, -45.0),    # Turns 6-7: chicane
    ("S", 15.0, 0),
    ("A", 33.0, 65.0),
    ("S", 60.0, 0),
    ("A", 80.0, -35.0),    # Turn 8: fast left kink
    ("S?", "third", 0),
    ("A", 50.0, 75.0),     # Turn 9: right
    ("S", 50.0, 0),
    ("A", 112.0, 20.0),    # Turn 10: fast final corner onto the main straight
]
MAIN_BEFORE_LINE = 70.0    # metres of the main straight before the start/finish line


def heading_dir(h):
    r = math.radians(h)
    return (math.sin(r), math.cos(r))


def walk(layout, lengths, step=0.5):
    """Dense centre-line points (x, z, heading) of the layout with the variable straights'
    lengths filled in; the last point closes onto the first."""
    x, z, h = 0.0, 0.0, 0.0
    pts = [(x, z, h)]
    for kind, a, turn in layout:
        if kind.startswith("S"):
            L = lengths[a] if kind == "S?" else a
            n = max(1, int(math.ceil(L / step)))
            dx, dz = heading_dir(h)
            for i in range(1, n + 1):
                pts.append((x + dx * L * i / n, z + dz * L * i / n, h))
            x, z = x + dx * L, z + dz * L
        else:
            r, arc = a, math.radians(abs(turn)) * a
            n = max(2, int(math.ceil(arc / step)))
            side = 1.0 if turn > 0 else -1.0
            # Centre of the arc: to the right of the heading for a right turn.
            rx, rz = heading_dir(h + 90.0 * side)
            cx, cz = x + rx * r, z + rz * r
            for i in range(1, n + 1):
                hh = h + turn * i / n
                ox, oz = heading_dir(hh - 90.0 * side)
                pts.append((cx + ox * r, cz + oz * r, hh))
            x, z = pts[-1][0], pts[-1][1]
            h += turn
    return pts


def solve_layout(target_length):
    """Lengths of the three variable straights that close the loop with this centre-line length."""
    names = [a for kind, a, _ in LAYOUT if kind == "S?"]
    zero = {n: 0.0 for n in names}
    base = walk(LAYOUT, zero)
    ex, ez = base[-1][0], base[-1][1]
    fixed = 0.0
    for kind, a, turn in LAYOUT:
        if kind == "S":
            fixed += a
        elif kind == "A":
            fixed += math.radians(abs(turn)) * a
    # Headings of the variable straights.
    heads, h = {}, 0.0
    for kind, a, turn in LAYOUT:
        if kind == "S?":
            heads[a] = h
        elif kind == "A":
            h += turn
    # sum_i L_i * dir_i = -(ex, ez);  sum_i L_i = target - fixed
    m = [[heading_dir(heads[n])[0] for n in names], [heading_dir(heads[n])[1] for n in names], [1.0, 1.0, 1.0]]
    rhs = [-ex, -ez, target_length - fixed]

    def det3(a):
        return (a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]))

    d = det3(m)
    out = {}
    for k, n in enumerate(names):
        mk = [row[:] for row in m]
        for r in range(3):
            mk[r][k] = rhs[r]
        out[n] = det3(mk) / d
    if any(v <= 5 for v in out.values()):
        raise SystemExit("layout does not close with positive straights: %r" % out)
    return out


def resample_closed(pts, spacing):
    """Points every `spacing` metres along a closed polyline of (x, z) (the last equals the first)."""
    seg = [math.hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]) for i in range(len(pts) - 1)]
    total = sum(seg)
    n = max(8, int(round(total / spacing)))
    out, i, acc = [], 0, 0.0
    for k in range(n):
        s = total * k / n
        while i < len(seg) - 1 and acc + seg[i] < s:
            acc += seg[i]
            i += 1
        t = (s - acc) / seg[i] if seg[i] > 0 else 0.0
        a, b = pts[i], pts[i + 1]
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out, total


def polyline_length(pts):
    return sum(math.hypot(pts[(i + 1) % len(pts)][0] - pts[i][0], pts[(i + 1) % len(pts)][1] - pts[i][1])
               for i in range(len(pts)))


class Layout:
    """The circuit's centre line from the start/finish line round, and its route waypoints."""

    def __init__(self):
        # Centre-line length a little over the route's: the waypoints' straight lines cut the
        # corners; the scale below makes the route exact.
        lengths = solve_layout(ROUTE_LENGTH * 1.0015)
        raw = walk(LAYOUT, lengths)
        # Start the loop at the start/finish line.
        line = int(MAIN_BEFORE_LINE / 0.5)
        loop = raw[line:-1] + raw[:line]
        ox, oz = loop[0][0], loop[0][1]
        pts = [(p[0] - ox, p[1] - oz) for p in loop]
        pts.append(pts[0])
        way, _ = resample_closed(pts, WAYPOINT_SPACING)
        scale = ROUTE_LENGTH / polyline_length(way)
        self.scale = scale
        self.lengths = {k: v * scale for k, v in lengths.items()}
        self.waypoints = [(x * scale, z * scale) for x, z in way]
        self.dense = [(x * scale, z * scale) for x, z in pts]  # closed (last = first)
        self.route_length = polyline_length(self.waypoints)


def catmull_rom(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return tuple(0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3)
                 for a, b, c, d in zip(p0, p1, p2, p3))


def route_curve(waypoints, per_segment=4):
    """The route as the game draws it (Catmull–Rom through the waypoints), closed."""
    n = len(waypoints)
    out = []
    for i in range(n):
        p0, p1, p2, p3 = waypoints[(i - 1) % n], waypoints[i], waypoints[(i + 1) % n], waypoints[(i + 2) % n]
        for k in range(per_segment):
            out.append(catmull_rom(p0, p1, p2, p3, k / per_segment))
    return out


# ---------------------------------------------------------------------------------------------
# 2. Sampling
# ---------------------------------------------------------------------------------------------


class Sample:
    __slots__ = ("x", "z", "tx", "tz", "rx", "rz", "k", "s")

    def point(self, lateral, y=0.0):
        """The point `lateral` metres to the right of the centre line (left when negative)."""
        return (self.x + self.rx * lateral, y, self.z + self.rz * lateral)


def sample_centre(layout, spacing=2.0):
    """The route's curve every `spacing` metres: position, tangent, right, signed curvature
    (> 0 turning right) and distance from the line."""
    curve = route_curve(layout.waypoints, 8)
    curve.append(curve[0])
    pts, total = resample_closed(curve, spacing)
    n = len(pts)
    out = []
    for i in range(n):
        a, b, c = pts[(i - 1) % n], pts[i], pts[(i + 1) % n]
        tx, tz = c[0] - a[0], c[1] - a[1]
        tl = math.hypot(tx, tz)
        tx, tz = tx / tl, tz / tl
        s = Sample()
        s.x, s.z, s.tx, s.tz = b[0], b[1], tx, tz
        s.rx, s.rz = tz, -tx  # right of the heading (x right, z forward)
        # Signed curvature from the turn of the heading.
        h0 = math.atan2(b[0] - a[0], b[1] - a[1])
        h1 = math.atan2(c[0] - b[0], c[1] - b[1])
        dh = (h1 - h0 + math.pi) % (2 * math.pi) - math.pi
        s.k = dh / max(1e-6, 0.5 * (math.hypot(b[0] - a[0], b[1] - a[1]) + math.hypot(c[0] - b[0], c[1] - b[1])))
        s.s = total * i / n
        out.append(s)
    # Smooth the curvature a little (the samples' positions are exact; only the bends' reading).
    ks = [s.k for s in out]
    for i in range(n):
        out[i].k = sum(ks[(i + j) % n] for j in range(-2, 3)) / 5.0
    return out, total


def preview(layout, samples, path):
    xs = [s.x for s in samples]
    zs = [s.z for s in samples]
    pad = 40
    x0, x1, z0, z1 = min(xs) - pad, max(xs) + pad, min(zs) - pad, max(zs) + pad
    scale = 1.0
    w, h = int((x1 - x0) * scale), int((z1 - z0) * scale)
    grid = [[(0.25, 0.42, 0.2, 1.0)] * w for _ in range(h)]

    def plot(x, z, col, r=0):
        px, py = int((x - x0) * scale), int((z1 - z) * scale)
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                if 0 <= px + dx < w and 0 <= py + dy < h:
                    grid[py + dy][px + dx] = col

    for s in samples:
        for lat in range(-6, 7):
            p = s.point(lat)
            plot(p[0], p[2], (0.2, 0.2, 0.22, 1))
        if abs(s.k) > 1 / 150:
            for lat in (-7, 7):
                p = s.point(lat)
                plot(p[0], p[2], (0.9, 0.1, 0.1, 1))
    for x, z in layout.waypoints:
        plot(x, z, (1, 1, 0, 1), 1)
    plot(0, 0, (1, 1, 1, 1), 3)
    write_png(path, w, h, lambda x, y: grid[y][x])


# ---------------------------------------------------------------------------------------------
# 3. Geometry
# ---------------------------------------------------------------------------------------------

ASPHALT = (0.19, 0.19, 0.205, 1.0)
LINE = (0.93, 0.93, 0.9, 1.0)
KERB_RED = (0.82, 0.1, 0.08, 1.0)
KERB_WHITE = (0.94, 0.94, 0.92, 1.0)
GRAVEL = (0.74, 0.66, 0.5, 1.0)
ARMCO = (0.62, 0.64, 0.67, 1.0)
CONCRETE = (0.7, 0.7, 0.68, 1.0)
DARK = (0.08, 0.08, 0.09, 1.0)

Y_ROAD = 0.02     # the road's surface (its collider) above the grass
Y_MARK = 0.03     # lines and kerbs, drawn just above it


class World:
    """Triangles of the static world, sorted into ground cells of CELL metres."""

    def __init__(self):
        self.cells = {}

    def mesh_at(self, x, z):
        key = (int(math.floor(x / CELL)), int(math.floor(z / CELL)))
        if key not in self.cells:
            self.cells[key] = mc.MeshData()
        return self.cells[key]

    def face(self, pts, color, front=(0, 1, 0)):
        cx = sum(p[0] for p in pts) / len(pts)
        cz = sum(p[2] for p in pts) / len(pts)
        self.mesh_at(cx, cz).face(pts, front=front, color=color)

    def box(self, center, size, color, yaw=0.0):
        """A box turned `yaw` degrees about the vertical (no bottom face)."""
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))

        def at(lx, ly, lz):
            return (center[0] + lx * c + lz * s, center[1] + ly, center[2] - lx * s + lz * c)

        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        P = {(i, j, k): at(i * hx, j * hy, k * hz) for i in (-1, 1) for j in (-1, 1) for k in (-1, 1)}
        faces = [
            ([P[-1, 1, -1], P[1, 1, -1], P[1, 1, 1], P[-1, 1, 1]], (0, 1, 0)),
            ([P[-1, -1, 1], P[1, -1, 1], P[1, 1, 1], P[-1, 1, 1]], (s, 0, c)),
            ([P[-1, -1, -1], P[1, -1, -1], P[1, 1, -1], P[-1, 1, -1]], (-s, 0, -c)),
            ([P[1, -1, -1], P[1, -1, 1], P[1, 1, 1], P[1, 1, -1]], (c, 0, -s)),
            ([P[-1, -1, -1], P[-1, -1, 1], P[-1, 1, 1], P[-1, 1, -1]], (-c, 0, s)),
        ]
        mesh = self.mesh_at(center[0], center[2])
        for pts, front in faces:
            mesh.face(pts, front=front, color=color)

    def triangles(self):
        return sum(m.triangles() for m in self.cells.values())


def strip(world, samples, lat0, lat1, y, color_at, every=1, only=None):
    """A band between two lateral offsets along the samples; `color_at(i)` colours quad i,
    `only(i)` (if given) picks which quads exist."""
    n = len(samples)
    for i in range(0, n, every):
        j = (i + every) % n
        if only and not only(i):
            continue
        a, b = samples[i], samples[j]
        pts = [a.point(lat0, y), b.point(lat0, y), b.point(lat1, y), a.point(lat1, y)]
        world.face(pts, color_at(i))


def smooth_values(values, radius):
    n = len(values)
    return [sum(values[(i + k) % n] for k in range(-radius, radius + 1)) / (2 * radius + 1) for i in range(n)]


class Track:
    """Where things go across the road at each sample: kerbs, gravel and barriers."""

    def __init__(self, samples):
        self.s = samples
        n = len(samples)
        corner = [abs(x.k) > 1.0 / 160 for x in samples]
        # Kerbs run on a little before and after each bend.
        grow = 6
        self.kerb = [any(corner[(i + d) % n] for d in range(-grow, grow + 1)) for i in range(n)]
        # Gravel on the outside of the slower bends.
        slow = [x.k for x in samples]
        self.gravel_left = [any(slow[(i + d) % n] > 1.0 / 75 for d in range(-8, 12)) for i in range(n)]
        self.gravel_right = [any(slow[(i + d) % n] < -1.0 / 75 for d in range(-8, 12)) for i in range(n)]
        # Barriers: near on straights, further out where a car could run wide.
        left = [7.0 + (10.0 if self.gravel_left[i] else 0.0) for i in range(n)]
        right = [7.0 + (10.0 if self.gravel_right[i] else 0.0) for i in range(n)]
        self.barrier_left = [-(ROAD_HALF + KERB_WIDTH) - v for v in smooth_values(left, 8)]
        self.barrier_right = [(ROAD_HALF + KERB_WIDTH) + v for v in smooth_values(right, 8)]


def build_road(world, track):
    s = track.s
    n = len(s)
    strip(world, s, -ROAD_HALF, ROAD_HALF, Y_ROAD, lambda i: ASPHALT, every=2)
    for lat in (-ROAD_HALF + 0.35, ROAD_HALF - 0.35 - LINE_WIDTH):
        strip(world, s, lat, lat + LINE_WIDTH, Y_MARK, lambda i: LINE, every=2)
    kerb_colour = lambda i: KERB_RED if (i // 1) % 2 == 0 else KERB_WHITE
    strip(world, s, -ROAD_HALF - KERB_WIDTH, -ROAD_HALF, Y_MARK, kerb_colour, only=lambda i: track.kerb[i])
    strip(world, s, ROAD_HALF, ROAD_HALF + KERB_WIDTH, Y_MARK, kerb_colour, only=lambda i: track.kerb[i])
    # Gravel traps between the kerb and the barrier.
    strip(world, s, -ROAD_HALF - KERB_WIDTH - 9.0, -ROAD_HALF - KERB_WIDTH, 0.012, lambda i: GRAVEL,
          every=2, only=lambda i: track.gravel_left[i])
    strip(world, s, ROAD_HALF + KERB_WIDTH, ROAD_HALF + KERB_WIDTH + 9.0, 0.012, lambda i: GRAVEL,
          every=2, only=lambda i: track.gravel_right[i])
    # Start/finish line: a chequered band across the road at the route's start.
    a = s[0]
    cells = 24
    for row in range(2):
        for c in range(cells):
            lat0 = -ROAD_HALF + 2 * ROAD_HALF * c / cells
            lat1 = -ROAD_HALF + 2 * ROAD_HALF * (c + 1) / cells
            f0, f1 = -0.5 + row * 0.5, row * 0.5
            pts = [(a.x + a.rx * l + a.tx * f, Y_MARK + 0.002, a.z + a.rz * l + a.tz * f)
                   for l, f in ((lat0, f0), (lat0, f1), (lat1, f1), (lat1, f0))]
            world.face(pts, LINE if (row + c) % 2 == 0 else DARK)
    return n


def road_collider(samples, every=2):
    """The road and kerbs as one flat triangle mesh (the wheels stand on it; off it is grass)."""
    verts, idx = [], []
    n = len(samples)
    lat = ROAD_HALF + KERB_WIDTH + 0.3
    rows = list(range(0, n, every))
    for i in rows:
        a = samples[i]
        verts.append([round(v, 3) for v in a.point(-lat, Y_ROAD)])
        verts.append([round(v, 3) for v in a.point(lat, Y_ROAD)])
    m = len(rows)
    for r in range(m):
        a, b = 2 * r, 2 * ((r + 1) % m)
        # Facing up: (left a, left b, right b), (left a, right b, right a) — checked by the engine
        # test that stands a car on it.
        idx += [a, b + 1, b, a, a + 1, b + 1]
    return verts, idx


def barrier_line(track, side):
    offs = track.barrier_left if side < 0 else track.barrier_right
    return [track.s[i].point(offs[i]) for i in range(len(track.s))]


def build_barriers(world, track, every=2):
    """Steel barriers on both sides: drawn walls, and box colliders a metre thick behind their
    faces so that no car passes through at speed. Red and white where the gravel is."""
    colliders = []
    n = len(track.s)
    for side in (-1, 1):
        line = barrier_line(track, side)
        gravel = track.gravel_left if side < 0 else track.gravel_right
        rows = list(range(0, n, every))
        for r, i in enumerate(rows):
            j = rows[(r + 1) % len(rows)]
            p, q = line[i], line[j]
            dx, dz = q[0] - p[0], q[2] - p[2]
            L = math.hypot(dx, dz)
            if L < 0.1:
                continue
            tx, tz = dx / L, dz / L
            # Towards the track: the centre line lies to the right of a left barrier.
            nx, nz = -side * track.s[i].rx, -side * track.s[i].rz
            h0, h1, back = 0.25, 0.95, 0.15
            colour = (KERB_RED if (r // 2) % 2 == 0 else KERB_WHITE) if gravel[i] else ARMCO

            def off(pt, d, y):
                return (pt[0] - nx * d, y, pt[2] - nz * d)

            world.face([off(p, 0, h0), off(q, 0, h0), off(q, 0, h1), off(p, 0, h1)], colour, front=(nx, 0, nz))
            world.face([off(p, 0, h1), off(q, 0, h1), off(q, back, h1), off(p, back, h1)], ARMCO)
            world.face([off(p, back, 0), off(q, back, 0), off(q, back, h1), off(p, back, h1)], DARK,
                       front=(-nx, 0, -nz))
            world.face([off(p, 0, 0), off(q, 0, 0), off(q, 0, h0), off(p, 0, h0)], DARK, front=(nx, 0, nz))
        colliders += barrier_boxes(line, track, side)
    return colliders


def barrier_boxes(line, track, side, tolerance=0.08, longest=40.0, thick=1.0):
    """Box colliders along a barrier line: each as long as the line stays within `tolerance`
    of straight, a metre thick on the side away from the track."""
    n = len(line)
    out = []
    a = 0
    while a < n:
        b = a + 1
        while b + 1 <= n:
            p, q = line[a], line[(b + 1) % n]
            L = math.hypot(q[0] - p[0], q[2] - p[2])
            if L > longest:
                break
            ok = True
            for k in range(a + 1, b + 1):
                m = line[k % n]
                # Distance of m from the chord p-q.
                cross = abs((q[0] - p[0]) * (m[2] - p[2]) - (q[2] - p[2]) * (m[0] - p[0])) / max(L, 1e-6)
                if cross > tolerance:
                    ok = False
                    break
            if not ok:
                break
            b += 1
        p, q = line[a], line[b % n]
        dx, dz = q[0] - p[0], q[2] - p[2]
        L = math.hypot(dx, dz)
        i = ((a + b) // 2) % n
        nx, nz = -side * track.s[i].rx, -side * track.s[i].rz
        cx = (p[0] + q[0]) / 2 - nx * thick / 2
        cz = (p[2] + q[2]) / 2 - nz * thick / 2
        out.append(((cx, 0.6, cz), (thick, 1.2, L + 0.6), math.degrees(math.atan2(dx, dz))))
        a = b
    return out


GRID = [(-8.0, 2.6), (-16.0, -2.6), (-24.0, 2.6), (-32.0, -2.6)]  # (metres along from the line, right)


def build_grid(world, samples):
    """The grid boxes behind the line: a bar in front of each slot and short side marks."""
    a = samples[0]
    for along, lat in GRID:
        def at(f, l, y=Y_MARK):
            return (a.x + a.tx * f + a.rx * l, y, a.z + a.tz * f + a.rz * l)
        front = along + 2.6
        world.face([at(front, lat - 1.3), at(front + 0.25, lat - 1.3), at(front + 0.25, lat + 1.3),
                    at(front, lat + 1.3)], LINE)
        for l in (lat - 1.3, lat + 1.3):
            world.face([at(front - 1.5, l - 0.1), at(front + 0.25, l - 0.1), at(front + 0.25, l + 0.1),
                        at(front - 1.5, l + 0.1)], LINE)


def build_gantry(world, samples):
    """The start-light gantry over the line: two posts and a beam; the lights' housing hangs
    from the beam's middle (its own objects, see the template)."""
    a = samples[0]
    yaw = math.degrees(math.atan2(a.tx, a.tz))
    for lat in (-ROAD_HALF - 2.2, ROAD_HALF + 2.2):
        p = a.point(lat)
        world.box((p[0], 3.6, p[2]), (0.5, 7.2, 0.5), (0.25, 0.26, 0.3, 1), yaw)
    world.box((a.x, 7.0, a.z), (2 * ROAD_HALF + 5.0, 0.6, 0.6), (0.25, 0.26, 0.3, 1), yaw)
    # A red and white banner along the beam.
    world.box((a.x - a.tx * 0.31, 7.0, a.z - a.tz * 0.31), (2 * ROAD_HALF + 4.0, 0.4, 0.02), KERB_WHITE, yaw)
    for k in range(8):
        f = -ROAD_HALF - 1.5 + (2 * ROAD_HALF + 3.0) * (k + 0.5) / 8
        p = a.point(f)
        world.box((p[0] - a.tx * 0.33, 7.0, p[2] - a.tz * 0.33), (0.9, 0.4, 0.02), KERB_RED, yaw)


CROWD = [(0.85, 0.2, 0.15, 1), (0.2, 0.35, 0.8, 1), (0.95, 0.85, 0.2, 1), (0.9, 0.9, 0.9, 1),
         (0.15, 0.6, 0.3, 1), (0.9, 0.5, 0.15, 1), (0.35, 0.35, 0.4, 1)]


def rand01(k):
    """A fixed pseudo-random number 0..1 for an integer (the same on every run)."""
    x = (k * 2654435761 + 12345) & 0xFFFFFFFF
    x ^= x >> 13
    x = (x * 1274126177) & 0xFFFFFFFF
    return (x & 0xFFFFFF) / float(0x1000000)


def grandstand(world, base, right, forward, width, rows=8, seed=0):
    """A stand `width` long facing along `right` (towards the track): stepped rows of seats full
    of spectators, a back wall and a roof on posts. `base` is the front bottom corner's middle."""
    def at(u, y, v):  # u along the stand, v back from the front
        return (base[0] + forward[0] * u - right[0] * v, y, base[2] + forward[1] * u - right[1] * v)

    run, rise, block = 1.1, 0.7, 2.0
    nb = int(width / block)
    for r in range(rows):
        y0, y1 = 1.0 + r * rise, 1.0 + (r + 1) * rise
        v0, v1 = r * run, (r + 1) * run
        for b in range(nb):
            u0, u1 = -width / 2 + b * block, -width / 2 + (b + 1) * block
            c = CROWD[int(rand01(seed * 1000 + r * 97 + b) * len(CROWD))]
            world.face([at(u0, y1, v0), at(u1, y1, v0), at(u1, y1, v1), at(u0, y1, v1)], c)
            world.face([at(u0, y0, v0), at(u1, y0, v0), at(u1, y1, v0), at(u0, y1, v0)], CONCRETE,
                       front=(right[0], 0, right[1]))
    # Front wall under the first row, back wall, ends and roof.
    depth, top = rows * run, 1.0 + rows * rise
    world.face([at(-width / 2, 0, 0), at(width / 2, 0, 0), at(width / 2, 1.0, 0), at(-width / 2, 1.0, 0)],
               (0.2, 0.22, 0.28, 1), front=(right[0], 0, right[1]))
    world.face([at(-width / 2, 0, depth), at(width / 2, 0, depth), at(width / 2, top + 3, depth),
                at(-width / 2, top + 3, depth)], (0.55, 0.57, 0.62, 1), front=(-right[0], 0, -right[1]))
    for u, f in ((-width / 2, -1), (width / 2, 1)):
        world.face([at(u, 0, 0), at(u, 0, depth), at(u, top + 3, depth), at(u, 1.0, 0)], (0.5, 0.52, 0.58, 1),
                   front=(forward[0] * f, 0, forward[1] * f))
    roof_y = top + 3.0
    world.face([at(-width / 2, roof_y, -1.5), at(width / 2, roof_y, -1.5), at(width / 2, roof_y + 0.6, depth),
                at(-width / 2, roof_y + 0.6, depth)], (0.85, 0.1, 0.08, 1))
    world.face([at(-width / 2, roof_y - 0.01, -1.5), at(width / 2, roof_y - 0.01, -1.5),
                at(width / 2, roof_y + 0.59, depth), at(-width / 2, roof_y + 0.59, depth)], (0.3, 0.3, 0.32, 1),
               front=(0, -1, 0))
    for k in range(int(width / 15) + 1):
        u = -width / 2 + k * width / int(width / 15)
        p = at(u, 0, -1.0)
        world.box((p[0], roof_y / 2, p[2]), (0.3, roof_y, 0.3), (0.3, 0.3, 0.33, 1))


def pit_building(world, base, right, forward, length):
    """A long low pit building with garage doors facing the track, and a control tower."""
    def at(u, y, v):
        return (base[0] + forward[0] * u - right[0] * v, y, base[2] + forward[1] * u - right[1] * v)

    depth, h = 14.0, 6.0
    yaw = math.degrees(math.atan2(forward[0], forward[1]))
    centre = at(0, h / 2, depth / 2)
    world.box(centre, (depth, h, length), (0.82, 0.83, 0.86, 1), yaw)
    doors = int(length / 8)
    for k in range(doors):
        u0 = -length / 2 + k * length / doors + 1.0
        u1 = u0 + length / doors - 2.0
        world.face([at(u0, 0.05, -0.02), at(u1, 0.05, -0.02), at(u1, 4.0, -0.02), at(u0, 4.0, -0.02)],
                   (0.18, 0.2, 0.26, 1), front=(right[0], 0, right[1]))
    world.face([at(-length / 2, 5.0, -0.03), at(length / 2, 5.0, -0.03), at(length / 2, 5.7, -0.03),
                at(-length / 2, 5.7, -0.03)], (0.85, 0.1, 0.08, 1), front=(right[0], 0, right[1]))
    tower = at(length / 2 - 10, 0, depth / 2)
    world.box((tower[0], h + 5, tower[2]), (8, 10, 8), (0.78, 0.8, 0.84, 1), yaw)
    world.box((tower[0], h + 10.6, tower[2]), (9.5, 1.2, 9.5), (0.2, 0.3, 0.42, 1), yaw)


def tree(world, x, z, k):
    """A low-poly tree: a trunk and a cone of leaves, sized and coloured a little differently each."""
    h = 6.0 + 4.0 * rand01(k)
    r = 1.6 + 1.2 * rand01(k + 7)
    g = 0.24 + 0.12 * rand01(k + 3)
    leaves = (0.12 + 0.06 * rand01(k + 5), g, 0.1, 1)
    trunk = (0.32, 0.22, 0.14, 1)
    sides = 5
    turn = rand01(k + 11) * 2 * math.pi
    ring = [(x + r * math.cos(turn + 2 * math.pi * i / sides), z + r * math.sin(turn + 2 * math.pi * i / sides))
            for i in range(sides)]
    tip = (x, h, z)
    base_y = h * 0.3
    mesh = world.mesh_at(x, z)
    for i in range(sides):
        a, b = ring[i], ring[(i + 1) % sides]
        out = (a[0] + b[0] - 2 * x, 0.6, a[1] + b[1] - 2 * z)
        mesh.face([(a[0], base_y, a[1]), (b[0], base_y, b[1]), tip], front=out, color=leaves)
    mesh.face([(p[0], base_y, p[1]) for p in ring], front=(0, -1, 0), color=(0.1, 0.18, 0.08, 1))
    t = 0.22
    for i in range(4):
        a = (x + t * math.cos(i * math.pi / 2), z + t * math.sin(i * math.pi / 2))
        b = (x + t * math.cos((i + 1) * math.pi / 2), z + t * math.sin((i + 1) * math.pi / 2))
        out = (a[0] + b[0] - 2 * x, 0, a[1] + b[1] - 2 * z)
        mesh.face([(a[0], 0, a[1]), (b[0], 0, b[1]), (b[0], base_y, b[1]), (a[0], base_y, a[1])], front=out,
                  color=trunk)


def build_scenery(world, track):
    """Grandstands along the main straight and at turn 1, the pit building, and trees wherever
    they are clear of the track."""
    s = track.s
    n = len(s)
    a = s[0]
    # Main straight: the left (outside) has the stands, the right (infield) the pits.
    left = (-a.rx, -a.rz)   # towards the stands from the track... the stands face the track:
    face_track = (a.rx, a.rz)
    fwd = (a.tx, a.tz)
    for k, along in enumerate((-110.0, -40.0, 30.0)):
        lat = track.barrier_left[0] - 4.0
        base = (a.x + a.tx * along + a.rx * lat, 0, a.z + a.tz * along + a.rz * lat)
        grandstand(world, base, face_track, fwd, 60.0, rows=9, seed=k + 1)
    lat = track.barrier_right[0] + 6.0
    base = (a.x + a.rx * lat + a.tx * -40.0, 0, a.z + a.rz * lat + a.tz * -40.0)
    pit_building(world, base, (-a.rx, -a.rz), fwd, 130.0)
    # A stand on the outside of turn 1: where the road turns most in the first stretch.
    t1 = max(range(n // 3), key=lambda i: s[i].k)
    b = s[t1]
    lat = track.barrier_left[t1] - 5.0
    base = (b.x + b.rx * lat, 0, b.z + b.rz * lat)
    grandstand(world, base, (b.rx, b.rz), (b.tx, b.tz), 50.0, rows=8, seed=9)

    # Trees: on a jittered grid, kept 14 m clear of barriers and buildings.
    xs = [p.x for p in s]
    zs = [p.z for p in s]
    x0, x1, z0, z1 = min(xs) - 90, max(xs) + 90, min(zs) - 90, max(zs) + 90
    keep_out = []
    for side in (-1, 1):
        keep_out += [p for p in barrier_line(track, side)[::3]]
    blocked = [(a.x + a.tx * u + a.rx * l, a.z + a.tz * u + a.rz * l)
               for u in range(-150, 70, 10) for l in list(range(-45, -10, 8)) + list(range(10, 40, 8))]
    blocked += [(b.x + b.rx * l + b.tx * u, b.z + b.rz * l + b.tz * u) for u in range(-30, 31, 10)
                for l in range(-40, -10, 8)]
    count = 0
    step = 34.0
    k = 0
    z = z0
    while z < z1:
        x = x0
        while x < x1:
            k += 1
            px = x + (rand01(k) - 0.5) * step * 0.8
            pz = z + (rand01(k + 5000) - 0.5) * step * 0.8
            x += step
            if rand01(k + 9000) < 0.35:
                continue
            if min((px - q[0]) ** 2 + (pz - q[2]) ** 2 for q in keep_out) < 14.0 ** 2:
                continue
            if min((px - q.x) ** 2 + (pz - q.z) ** 2 for q in s[::2]) < 22.0 ** 2:
                continue
            if any((px - q[0]) ** 2 + (pz - q[1]) ** 2 < 12.0 ** 2 for q in blocked):
                continue
            tree(world, px, pz, k)
            count += 1
        z += step
    return count


# ---------------------------------------------------------------------------------------------
# 4. The circuit template
# ---------------------------------------------------------------------------------------------

obj = mc.obj


def yaw_of(tx, tz):
    return math.degrees(math.atan2(tx, tz))


def compact_mesh(mesh):
    """The world's meshes as centimetres, two-decimal normals and colours, and no uvs (nothing
    of the world is textured): a quarter of the file."""
    def r(v, d):
        out = []
        for x in v:
            y = round(x, d)
            out.append(int(y) if y == int(y) else y)
        return out
    return {"positions": [r(p, 2) for p in mesh.pos], "normals": [r(n, 2) for n in mesh.nrm],
            "colors": [r(c, 2) for c in mesh.col], "indices": mesh.idx}


def write_world(world):
    """One mesh per ground cell; returns the template children that draw them."""
    children = []
    for (cx, cz), mesh in sorted(world.cells.items()):
        if not mesh.idx:
            continue
        name = "World_%d_%d" % (cx, cz)
        mc.write_json("RaceTrack/Meshes/" + name, compact_mesh(mesh))
        children.append(obj(name, components=[{"type": "MeshRenderer", "mesh": "RaceTrack/Meshes/" + name,
                                                "material": "RaceTrack/Materials/world", "castShadows": True}]))
    return children


def start_lights(samples):
    """The housing under the gantry's beam, facing the grid, with three lamps on its face."""
    a = samples[0]
    yaw = yaw_of(a.tx, a.tz)
    face = -0.36  # the housing's face towards the grid (behind the line)
    lamps = []
    for i, lat in enumerate((-1.0, 0.0, 1.0)):
        lamps.append(obj("StartLight%d" % (i + 1), position=(lat, 0.0, face - 0.02), active=False, components=[
            {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.36, "height": 0.08, "segments": 14,
                                              "axis": "z"},
             "material": "RaceTrack/Materials/lamp_red", "castShadows": False}]))
    sockets = [obj("Socket%d" % (i + 1), position=(lat, 0.0, face - 0.005), components=[
        {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.4, "height": 0.04, "segments": 14,
                                          "axis": "z"},
         "material": "RaceTrack/Materials/lamp_off", "castShadows": False}]) for i, lat in enumerate((-1.0, 0.0, 1.0))]
    housing = obj("Housing", components=[
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [3.6, 1.2, 0.7]},
         "material": "RaceTrack/Materials/lights_red", "castShadows": True}])
    return obj("StartLights", position=(a.x, 6.0, a.z), rotation=(0, yaw, 0), children=[housing] + sockets + lamps)


def circuit_template(layout, samples, track, world, colliders):
    n = len(samples)
    xs = [s.x for s in samples]
    zs = [s.z for s in samples]
    centre = ((min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2)
    size = max(max(xs) - min(xs), max(zs) - min(zs)) + 600
    children = [
        obj("Ground", position=(centre[0], 0, centre[1]), tag="OffRoad", components=[
            {"type": "PlaneCollider"},
            {"type": "MeshRenderer", "mesh": {"shape": "plane", "size": [size, size], "subdivisions": 4},
             "material": "RaceTrack/Materials/grass", "castShadows": False}]),
        obj("Sun", rotation=(48, 215, 0), components=[
            {"type": "Light", "lightType": "directional", "color": [1, 0.96, 0.88, 1], "intensity": 1.05,
             "shadows": True}]),
        obj("SkidMarks", components=[
            {"type": "MeshRenderer", "material": "RaceTrack/Materials/skidmarks", "castShadows": False,
             "receiveShadows": False},
            {"type": "SkidMarks", "maxMarks": 1500, "markWidth": 0.26}]),
    ]
    verts, idx = road_collider(samples)
    children.append(obj("Road", tag="Road", components=[
        {"type": "MeshCollider", "vertices": verts, "indices": idx, "friction": 0.9}]))
    barriers = [obj("Barrier%03d" % k, position=c, rotation=(0, yaw, 0), components=[
        {"type": "BoxCollider", "size": [round(v, 3) for v in size3], "friction": 0.2}])
        for k, (c, size3, yaw) in enumerate(colliders)]
    children.append(obj("Barriers", children=barriers))
    children += write_world(world)
    children.append(start_lights(samples))
    # The route: waypoints on the centre line, the first on the start/finish line.
    wps = [obj("W%03d" % k, position=(x, 0.0, z)) for k, (x, z) in enumerate(layout.waypoints)]
    children.append(obj("Route", components=[
        {"type": "WaypointManager", "smoothNodes": True},
        {"type": "RouteSpeedProfile", "lateralGrip": AI_GRIP, "braking": AI_BRAKING, "topSpeed": 80, "spacing": 2}],
        children=wps))
    a = samples[0]
    yaw = yaw_of(a.tx, a.tz)
    for k, (along, lat) in enumerate(GRID):
        p = (a.x + a.tx * along + a.rx * lat, 0.05, a.z + a.tz * along + a.rz * lat)
        children.append(obj("GridSlot%d" % (k + 1), position=p, rotation=(0, yaw, 0)))
    # The grid camera starts ahead of the grid, high, looking back at the cars.
    p = (a.x + a.tx * -24 + a.rx * -6, 5.5, a.z + a.tz * -24 + a.rz * -6)
    children.append(obj("GridCameraStart", position=p, rotation=mc.look_rotation(
        (a.x + a.tx * -30 - p[0], 0.5 - p[1], a.z + a.tz * -30 - p[2]))))
    # A trackside camera on the inside of turn 1, up on a tower.
    t1 = max(range(n // 3), key=lambda i: samples[i].k)
    b = samples[(t1 - 25) % n]
    p = b.point(track.barrier_right[(t1 - 25) % n] + 3.0, 9.0)
    children.append(obj("TvCamera", position=p, rotation=mc.look_rotation((b.x - p[0], -p[1], b.z - p[2]))))
    return obj("RaceTrack", children=children)


# ---------------------------------------------------------------------------------------------
# 5. Race cars
# ---------------------------------------------------------------------------------------------

# What the computer drivers count on (a little under what the car does: their margin), and the
# car's engine and chassis. The car's own limits are measured by tests/racingkit/test_race_pace.
AI_GRIP = 1.85       # g
AI_BRAKING = 9.0     # m/s²

CARS = [  # body, rim, tyre size, paint
    ("040", "040", "030", (0.82, 0.06, 0.05)),
    ("050", "050", "020", (0.08, 0.24, 0.78)),
    ("060", "060", "020", (0.95, 0.72, 0.06)),
    ("020", "020", "040", (0.06, 0.5, 0.24)),
]
WHEEL_RADIUS = 0.34
SUSPENSION = 0.14
RIM_SCALES = {"010": 1.21, "020": 1.17, "030": 1.09, "040": 1.0, "050": 0.9, "060": 0.8, "070": 0.75}


def car_engine_fields():
    return {
        "type": "CarEngine",
        "_suspensionRange": SUSPENSION, "_suspensionDamper": 3600, "_suspensionTarget": 0.5,
        "_suspensionSpringFront": 42000, "_suspensionSpringRear": 38000,
        "_wheelRadius": WHEEL_RADIUS,
        "_FRWheel": "WheelMeshFR", "_FLWheel": "WheelMeshFL", "_RRWheel": "WheelMeshRR", "_RLWheel": "WheelMeshRL",
        "_wheelCollider_Fr": "WheelFR", "_wheelCollider_Fl": "WheelFL",
        "_wheelCollider_Rr": "WheelRR", "_wheelCollider_Rl": "WheelRL",
        "_wheelEffects_Fr": "WheelFR", "_wheelEffects_Fl": "WheelFL",
        "_wheelEffects_Rr": "WheelRR", "_wheelEffects_Rl": "WheelRL",
        "_maximumTurn": 30,
        "_engineTorqueCurve": [[1000, 300], [2000, 360], [3000, 400], [4000, 410], [4800, 390], [5500, 340]],
        "_tractionControl": True,
        "_topSpeed": 180,
        "_centerOfMass": "CenterOfMass",
        "brakeEffects": "BrakeGlow",
        "steeringWheel": "SteeringWheel",
    }


def ai_fields():
    return {
        "type": "AiControl",
        "_brakeCondition": "RouteSpeed",
        "_steerSensitivity": 0.05,
        "_accelSensitivity": 0.2,
        "_brakeSensitivity": 1.0,
        "_lateralWanderDistance": 2.0,
        "_lateralWanderSpeed": 0.06,
        "_accelWanderAmount": 0.04,
        "_speedLookAhead": 0.3,
        "_watchCarsAhead": True,
    }


def tracker_fields():
    return {"type": "TrackManager", "_lato": 6, "_latf": 0.25, "_laso": 12, "_lasf": 0.3}


def load_car(car_id):
    with open(os.path.join(ROOT, "CarPrefabs", car_id + "_Car.json")) as f:
        return json.load(f)


def car_template(index, body_id, rim_id, tyre_id, paint):
    stock = load_car(body_id)
    wheels = {c["name"]: c for c in stock["children"] if c["name"].startswith("Wheel")}
    boxes = [c for c in stock["components"] if c["type"] == "BoxCollider"]
    body_box = boxes[0]
    paint_mat = "RaceTrack/Materials/paint%d" % index
    parts = []
    for part, mat in (("Body", paint_mat), ("Hood", paint_mat), ("Roof", paint_mat), ("Spoiler", paint_mat),
                      ("WindowsFront", "RaceTrack/Materials/glass"), ("WindowsSideBack", "RaceTrack/Materials/glass"),
                      ("HeadLights", "RaceTrack/Materials/headlight"), ("BrakeLights", "RaceTrack/Materials/taillight"),
                      ("Trim", "RaceTrack/Materials/trim")):
        path = "CarPrefabs/Meshes/%s_%s" % (body_id, part)
        if os.path.exists(os.path.join(ROOT, path + ".json")):
            parts.append(obj(part, components=[mc.renderer(path, mat, cast=part in ("Body", "Trim", "Roof"))]))
    children = [obj("CenterOfMass", position=(0, 0.3, 0.05)), obj("Parts", children=parts)]
    # The brake lights' glow, shown while braking: the same lamps, brighter, just outside them.
    glow = "CarPrefabs/Meshes/%s_BrakeLights" % body_id
    children.append(obj("BrakeGlow", active=False, scale=[1.004, 1.004, 1.004], components=[
        mc.renderer(glow, "RaceTrack/Materials/brakeglow", cast=False)]))
    # Wheels: the colliders at the top of their travel, the visible wheels moved by the car.
    top_up = SUSPENSION * 0.5
    for key, name in (("WheelFR", "FR"), ("WheelFL", "FL"), ("WheelRR", "RR"), ("WheelRL", "RL")):
        p = wheels[key]["position"]
        pos = (p[0], WHEEL_RADIUS + top_up, p[2])
        smoke = obj("Smoke", components=[{
            "type": "ParticleSystem", "emissionRate": 0, "lifetime": 1.6, "startSpeed": 0.6, "startSize": 0.5,
            "endSize": 2.6, "startColor": [0.86, 0.86, 0.88, 0.32], "endColor": [0.9, 0.9, 0.92, 0],
            "gravity": [0, 0.5, 0], "coneAngle": 70, "maxParticles": 40, "playOnAwake": False, "worldSpace": True,
            "material": "RaceTrack/Materials/smoke"}])
        children.append(obj("Wheel" + name, position=pos, components=[
            {"type": "WheelCollider", "radius": WHEEL_RADIUS, "suspensionDistance": SUSPENSION,
             "rollingResistance": 0.01},
            {"type": "WheelEffects", "skidSmoke": "Wheel%s/Smoke" % name, "skidAudio": "Wheel" + name},
            {"type": "AudioSource", "clip": "Audios/Tires/Skid", "loop": True, "volume": 0.45}], children=[smoke]))
        # Right wheels are turned round: the rims face out as modelled on the left.
        right = name.endswith("R")
        s = RIM_SCALES.get(tyre_id, 1.0)
        children.append(obj("WheelMesh" + name, position=(p[0], WHEEL_RADIUS, p[2]),
                            rotation=(0, 180 if right else 0, 0), children=[
            obj("Rim", scale=[1, s, s], components=[mc.renderer("Wheels/Meshes/Rim_" + rim_id, "RaceTrack/Materials/rim")]),
            obj("Tyre", components=[mc.renderer("Wheels/Meshes/Tire_" + tyre_id, "RaceTrack/Materials/tyre")])]))
    # In the cabin: the driver's eyes and the steering wheel.
    with open(os.path.join(ROOT, "CarPrefabs", "Meshes", body_id + "_WindowsFront.json")) as f:
        glass = json.load(f)["positions"]
    sill_y = min(p[1] for p in glass)
    sill_z = min(p[2] for p in glass)
    eye = (-0.36, sill_y + 0.17, sill_z - 0.5)
    children.append(obj("DriverView", position=eye))
    children.append(obj("SteeringWheel", position=(-0.36, eye[1] - 0.2, eye[2] + 0.42), rotation=(-25, 0, 0), components=[
        mc.renderer("RaceTrack/Meshes/SteeringWheel", "RaceTrack/Materials/trim", cast=False)]))
    size = body_box["size"]
    center = body_box["center"]
    return obj("Car%d" % index, components=[
        {"type": "Rigidbody", "mass": 1200, "drag": 0, "angularDrag": 0.3},
        {"type": "BoxCollider", "size": [size[0], round(size[1] + 0.25, 3), size[2]],
         "center": [0, round(center[1] + 0.05, 3), center[2]], "friction": 0.25},
        tracker_fields(), ai_fields(), car_engine_fields()], children=children)


def steering_wheel_mesh():
    m = mc.MeshData()
    seg = 14
    r0, r1 = 0.16, 0.19
    for i in range(seg):
        a0, a1 = 2 * math.pi * i / seg, 2 * math.pi * (i + 1) / seg
        p = [(r0 * math.cos(a0), r0 * math.sin(a0), 0), (r1 * math.cos(a0), r1 * math.sin(a0), 0),
             (r1 * math.cos(a1), r1 * math.sin(a1), 0), (r0 * math.cos(a1), r0 * math.sin(a1), 0)]
        m.face(p, front=(0, 0, -1), twosided=True)
    mc.box(m, (0, -0.08, 0), (0.05, 0.17, 0.03))
    mc.box(m, (0, 0, 0), (0.34, 0.04, 0.03))
    return m


# ---------------------------------------------------------------------------------------------
# 6. Materials, pictures and the pause menu
# ---------------------------------------------------------------------------------------------


def lit(color, gloss=0.2, metal=0.0):
    return {"shader": "Lit", "colors": {"_Color": list(color) + [1] if len(color) == 3 else list(color)},
            "floats": {"_Glossiness": gloss, "_Metallic": metal}}


def emissive(color, intensity=1.0):
    return {"shader": "Emissive", "colors": {"_Color": list(color) + [1]}, "floats": {"_Intensity": intensity}}


def write_materials():
    mats = {
        "world": lit((1, 1, 1), 0.12),
        "grass": lit((0.27, 0.45, 0.2), 0.04),
        "lights_red": emissive((0.55, 0.02, 0.02), 1.0),
        "lights_green": emissive((0.05, 0.85, 0.2), 1.2),
        "lamp_red": emissive((1.0, 0.08, 0.04), 1.6),
        "lamp_off": lit((0.06, 0.06, 0.07), 0.5),
        "skidmarks": {"shader": "Particle", "colors": {"_Color": [0.03, 0.03, 0.035, 0.6]},
                      "textures": {"_MainTex": "CarMaterials/Textures/skid"}},
        "smoke": {"shader": "Particle", "colors": {"_Color": [1, 1, 1, 1]},
                  "textures": {"_MainTex": "CarMaterials/Textures/puff"}},
        "glass": {"shader": "Glass", "colors": {"_Color": [0.05, 0.06, 0.08, 0.6]},
                  "floats": {"_Glossiness": 0.95, "_Alpha": 1}},
        "headlight": emissive((1.0, 0.97, 0.9), 1.0),
        "taillight": emissive((0.55, 0.03, 0.02), 1.0),
        "brakeglow": emissive((1.0, 0.1, 0.05), 2.2),
        "trim": lit((0.055, 0.058, 0.065), 0.35),
        "rim": {"shader": "CarPaint", "colors": {"_Color": [0.74, 0.75, 0.78, 1]},
                "floats": {"_Glossiness": 0.75, "_Metallic": 0.8, "_ReflectionGlossiness": 0.6}},
        "tyre": lit((0.085, 0.085, 0.09), 0.18),
    }
    for k, (_, _, _, paint) in enumerate(CARS):
        mats["paint%d" % k] = {"shader": "CarPaint", "colors": {"_Color": list(paint) + [1]},
                               "floats": {"_Glossiness": 0.85, "_Metallic": 0.1, "_ReflectionGlossiness": 0.88}}
    for name, data in mats.items():
        mc.write_json("RaceTrack/Materials/" + name, data)


# Seven-segment digits for the gear display: segments a..g lit per digit.
SEGMENTS = {1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc"}


def write_gear_pictures():
    w, h = 48, 72
    t = 7  # segment thickness

    def seg_rect(s):
        return {"a": (t, 0, w - t, t), "b": (w - t, t, w, h // 2), "c": (w - t, h // 2, w, h - t),
                "d": (t, h - t, w - t, h), "e": (0, h // 2, t, h - t), "f": (0, t, t, h // 2),
                "g": (t, h // 2 - t // 2, w - t, h // 2 + t - t // 2)}[s]

    for digit, lit_segments in SEGMENTS.items():
        def pixel(x, y, lit_segments=lit_segments):
            on = any(x0 <= x < x1 and y0 <= y < y1 for x0, y0, x1, y1 in (seg_rect(s) for s in lit_segments))
            off = any(x0 <= x < x1 and y0 <= y < y1 for x0, y0, x1, y1 in (seg_rect(s) for s in "abcdefg"))
            if on:
                return (1, 1, 1, 1)
            return (1, 1, 1, 0.12) if off else (1, 1, 1, 0)
        write_png(os.path.join(ROOT, "RaceTrack", "Hud", "Gear%d.png" % digit), w, h, pixel)


def pause_menu():
    """The kit's pause menu: a round pause button top right (a Toggle with MenuPause) and the
    panel it shows, with Resume, Restart and Garage."""
    def widget(kind, **f):
        d = {"type": kind}
        d.update(f)
        return d

    def tint(color, towards, share):
        """The colour moved `share` of the way to white (towards=1) or black (0), alpha kept."""
        return [round(c + (towards - c) * share, 4) for c in color[:3]] + [color[3]]

    def button(name, caption, op, offset, color):
        return obj(name, components=[
            widget("Sprite", sprite="rounded", anchor="Center", offset=offset, size=[320, 70], color=color),
            widget("Button", defaultColor=color, hoverColor=tint(color, 1, 0.15), pressedColor=tint(color, 0, 0.3),
                   onClick=[{"operation": op}])], children=[
            obj(name + "Caption", components=[widget("Label", text=caption, fontSize=30, size=[320, 70],
                                                     anchor="Center")])])

    shade = [0, 0, 0, 0.55]
    panel = obj("PausePanel", active=False, components=[widget("Panel")], children=[
        # The shade takes every press and touch under the menu (a button that does nothing).
        obj("PauseShade", components=[widget("Sprite", stretch=True, color=shade), widget(
            "Button", defaultColor=shade, hoverColor=shade, pressedColor=shade, disabledColor=shade)]),
        obj("PauseBack", components=[widget("Sprite", sprite="rounded", anchor="Center", offset=[0, 10],
                                            size=[420, 380], color=[0.04, 0.05, 0.07, 0.92])]),
        obj("PauseTitle", components=[widget("Label", text="PAUSED", fontSize=46, anchor="Center", offset=[0, -120],
                                             size=[400, 60], color=[1.0, 0.78, 0.1, 1])]),
        button("resumeButton", "RESUME", "Resume", [0, -30], [0.13, 0.15, 0.2, 1]),
        button("restartPauseButton", "RESTART", "SceneLoad", [0, 55], [0.13, 0.15, 0.2, 1]),
        button("garagePauseButton", "GARAGE", "Garage", [0, 140], [0.75, 0.12, 0.1, 1]),
    ])
    toggle = obj("pauseToggle", components=[
        widget("Sprite", sprite="circle", anchor="TopRight", pivot=[1, 0], offset=[-210, 20], size=[56, 56],
               color=[0.13, 0.15, 0.2, 0.92]),
        widget("Toggle", defaultColor=[0.13, 0.15, 0.2, 0.92], graphic="PausePanel"),
        widget("MenuPause")], children=[
        obj("pauseIcon", components=[widget("Sprite", sprite="pause", anchor="Center", size=[26, 26],
                                            color=[0.97, 0.97, 0.98, 1])])])
    # The toggle's graphic is a sibling: resolved by path from the template's root.
    return obj("PauseMenu", components=[widget("Panel"), widget("MainMenu")], children=[panel, toggle])


# ---------------------------------------------------------------------------------------------
# 7. Main
# ---------------------------------------------------------------------------------------------


# ---------------------------------------------------------------------------------------------
# 7. Prizes
# ---------------------------------------------------------------------------------------------

# Cash by finishing position, in multiples of the cheapest event's reward (first to last).
PRIZE_MULTIPLES = (5, 3, 2, 1)


def cheapest_event_reward():
    rewards = []

    def walk(o):
        if isinstance(o, dict):
            if o.get("type") == "EventProperties" and o.get("cashReward", 0) > 0:
                rewards.append(o["cashReward"])
            for v in o.values():
                walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)

    for path in sorted(glob.glob(os.path.join(ROOT, "Events", "EventStarters", "*", "*", "*.json"))):
        with open(path) as f:
            walk(json.load(f))
    return min(rewards)


def prize_table():
    cheapest = cheapest_event_reward()
    return obj("Prizes", components=[{"type": "RacePrizes", "prizes": [m * cheapest for m in PRIZE_MULTIPLES]}])


def write_prizes():
    mc.write_json("RaceTrack/Prizes", prize_table())


def main():
    layout = Layout()
    samples, curve_length = sample_centre(layout, 2.0)
    track = Track(samples)
    world = World()
    build_road(world, track)
    colliders = build_barriers(world, track)
    build_grid(world, samples)
    build_gantry(world, samples)
    trees = build_scenery(world, track)
    mc.write_json("RaceTrack/Circuit", circuit_template(layout, samples, track, world, colliders))
    mc.write_json("RaceTrack/Meshes/SteeringWheel", steering_wheel_mesh().to_json())
    for k, (body, rim, tyre, paint) in enumerate(CARS):
        mc.write_json("RaceTrack/Cars/Car%d" % k, car_template(k, body, rim, tyre, paint))
    write_materials()
    write_gear_pictures()
    mc.write_json("RaceTrack/PauseMenu", pause_menu())
    write_prizes()
    if "--preview" in sys.argv:
        preview(layout, samples, sys.argv[sys.argv.index("--preview") + 1])
    print("route %.3f units through %d waypoints (drawn curve %.1f m); straights %s" % (
        layout.route_length, len(layout.waypoints), curve_length,
        ", ".join("%s %.0f m" % kv for kv in sorted(layout.lengths.items()))))
    print("world: %d triangles in %d cells, %d barrier colliders, %d trees" % (
        world.triangles(), len(world.cells), len(colliders), trees))


if __name__ == "__main__":
    main()
