#!/usr/bin/env python3
"""make_cars.py — builds Redline's car content: the twelve car templates, their display bodies and
baked shadows, the rims and tyres, the chase-camera rig, the small templates of car assembly
(nitro flame, headlight, cinematic camera spots, off-road sound and dust, skid material) and the
few materials and textures these need.

Run from anywhere:  python3 tools/make_cars.py   (standard library only; rewrites its files)

Sections
  1. Vector helpers
  2. Mesh writer: flat faces, insets, lathes, boxes, prisms (raw JSON meshes)
  3. PNG writer and the generated textures
  4. Materials of our own
  5. Car bodies: keyframed cross-sections lofted along the car, wheel arches cut in
  6. Body details: windows, lights, grille, mirrors, spoilers, scoops, exhausts
  7. The designs (hatchback, van, saloon, coupe, estate, muscle car, pickup, sports car, roadster,
     supercar, rally car, hypercar)
  8. Car templates (physics, anchors, flares) and display bodies
  9. Rims and tyres
 10. Small templates: camera rig, nitro, headlight, cinematic spots, sound, dust, skid marks
 11. Main

Conventions: metres; +x right, +y up, +z forward (the car's nose); the ground is y = 0 and the
car's origin sits on the ground midway between the axles. A face is front-facing when the cross
product of its first two edges points out of the solid (what the engine's mesh builders do).
Meshes go into content/*/Meshes/ as their own files so that a car and its display body share
one loaded copy.
"""
import math
import os

import jsonfile
from pngfile import write_png

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))

# ---------------------------------------------------------------------------------------------
# 1. Vector helpers
# ---------------------------------------------------------------------------------------------


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def mirror_x(p):
    return (-p[0], p[1], p[2])


def newell(pts):
    """Area-weighted normal of a polygon (counter-clockwise seen from the side it points to)."""
    nx = ny = nz = 0.0
    for i, p in enumerate(pts):
        q = pts[(i + 1) % len(pts)]
        nx += (p[1] - q[1]) * (p[2] + q[2])
        ny += (p[2] - q[2]) * (p[0] + q[0])
        nz += (p[0] - q[0]) * (p[1] + q[1])
    return (nx, ny, nz)


def centroid(pts):
    n = float(len(pts))
    return (sum(p[0] for p in pts) / n, sum(p[1] for p in pts) / n, sum(p[2] for p in pts) / n)


def rot_x(p, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c)


# ---------------------------------------------------------------------------------------------
# 2. Mesh writer
# ---------------------------------------------------------------------------------------------


def signed_area_2d(poly):
    return 0.5 * sum(p[0] * q[1] - q[0] * p[1] for p, q in zip(poly, poly[1:] + poly[:1]))


def triangulate_2d(poly):
    """Ear clipping of a simple counter-clockwise polygon; index triples."""
    idx = list(range(len(poly)))
    out = []

    def cross2(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    guard = 0
    while len(idx) > 3 and guard < 10000:
        guard += 1
        m = len(idx)
        for k in range(m):
            ia, ib, ic = idx[k - 1], idx[k], idx[(k + 1) % m]
            a, b, c = poly[ia], poly[ib], poly[ic]
            if cross2(a, b, c) <= 1e-12:
                continue
            if any(cross2(a, b, poly[j]) >= 0 and cross2(b, c, poly[j]) >= 0 and cross2(c, a, poly[j]) >= 0
                   for j in idx if j not in (ia, ib, ic)):
                continue
            out.append((ia, ib, ic))
            del idx[k]
            break
        else:
            del idx[0]  # no clean ear (collinear run): drop a corner so the loop ends
    if len(idx) == 3:
        out.append(tuple(idx))
    return out


def plane_basis(pts):
    n = normalize(newell(pts))
    c = centroid(pts)
    e1 = None
    for p in pts:
        d = sub(p, c)
        d = sub(d, mul(n, dot(d, n)))
        if length(d) > 1e-6:
            e1 = normalize(d)
            break
    if e1 is None:
        e1 = normalize(cross(n, (0.0, 1.0, 0.3)))
    e2 = cross(n, e1)
    return c, n, e1, e2


def inset_polygon(pts, widths):
    """The polygon `pts` (3-D, nearly planar) shrunk inside its plane, edge i (from point i to i+1)
    moved in by widths[i] metres. Points come back in the same order, on the best-fit plane."""
    c, n, e1, e2 = plane_basis(pts)
    p2 = [(dot(sub(p, c), e1), dot(sub(p, c), e2)) for p in pts]
    if signed_area_2d(p2) < 0:  # keep the inward side on the left
        raise ValueError("inset_polygon wants a counter-clockwise polygon")
    m = len(p2)
    lines = []
    for i in range(m):
        a, b = p2[i], p2[(i + 1) % m]
        d = (b[0] - a[0], b[1] - a[1])
        ln = math.hypot(*d) or 1.0
        inward = (-d[1] / ln, d[0] / ln)
        w = widths[i]
        lines.append(((a[0] + inward[0] * w, a[1] + inward[1] * w), (d[0] / ln, d[1] / ln)))
    out2 = []
    cx = sum(p[0] for p in p2) / m
    cy = sum(p[1] for p in p2) / m
    for i in range(m):
        (pa, da), (pb, db) = lines[i - 1], lines[i]
        det = da[0] * db[1] - da[1] * db[0]
        if abs(det) < 1e-6:
            q = pb
        else:
            t = ((pb[0] - pa[0]) * db[1] - (pb[1] - pa[1]) * db[0]) / det
            q = (pa[0] + da[0] * t, pa[1] + da[1] * t)
        lim = 3.0 * max(widths[i - 1], widths[i]) + 1e-4
        if math.hypot(q[0] - p2[i][0], q[1] - p2[i][1]) > lim:  # a sharp corner: pull it in
            k = min(1.0, lim / max(1e-6, math.hypot(cx - p2[i][0], cy - p2[i][1])))
            q = (p2[i][0] + (cx - p2[i][0]) * k * 0.7, p2[i][1] + (cy - p2[i][1]) * k * 0.7)
        out2.append(q)
    return [add(c, add(mul(e1, u), mul(e2, v))) for u, v in out2], n


def drop_collinear(pts, tol=1e-3):
    """The polygon without points lying on the straight line between their neighbours."""
    out = list(pts)
    changed = True
    while changed and len(out) > 3:
        changed = False
        for i in range(len(out)):
            a, b, c = out[i - 1], out[i], out[(i + 1) % len(out)]
            ac = sub(c, a)
            if length(ac) < 1e-9:
                continue
            t = max(0.0, min(1.0, dot(sub(b, a), ac) / dot(ac, ac)))
            if length(sub(b, add(a, mul(ac, t)))) < tol:
                del out[i]
                changed = True
                break
    return out


class MeshData:
    """Triangles with per-vertex normals, uvs and (optionally) colours, written as a raw mesh."""

    def __init__(self, uv_box=None):
        self.pos, self.nrm, self.uv, self.col, self.idx = [], [], [], [], []
        self.colored = False
        # Box that maps positions to 0..1 uvs: (xmin, xmax, ymin, ymax, zmin, zmax).
        self.uv_box = uv_box or (-1.0, 1.0, 0.0, 1.5, -2.5, 2.5)

    def triangles(self):
        return len(self.idx) // 3

    def _uv(self, p, n):
        x0, x1, y0, y1, z0, z1 = self.uv_box
        u_z = (p[2] - z0) / (z1 - z0)
        if abs(n[1]) >= abs(n[0]) and abs(n[1]) >= abs(n[2]):
            return (u_z, (p[0] - x0) / (x1 - x0))       # tops: length by width
        if abs(n[0]) >= abs(n[2]):
            return (u_z, (p[1] - y0) / (y1 - y0))       # sides: length by height
        return ((p[0] - x0) / (x1 - x0), (p[1] - y0) / (y1 - y0))  # ends: width by height

    def vertex(self, p, n, color=None, uv=None):
        self.pos.append(p)
        self.nrm.append(n)
        self.uv.append(uv if uv is not None else self._uv(p, n))
        c = color or (1.0, 1.0, 1.0, 1.0)
        if c != (1.0, 1.0, 1.0, 1.0):
            self.colored = True
        self.col.append(c)
        return len(self.pos) - 1

    def face(self, pts, front=None, color=None, normals=None, twosided=False):
        """A flat polygon. `front`: a direction the face should look along (fixes the winding).
        `normals`: per-point normals for smooth shading. `twosided`: also the reversed winding
        with the same normals (stays visible when an object is mirrored)."""
        clean = []
        cn = []
        for k, p in enumerate(pts):
            if not clean or length(sub(p, clean[-1])) > 1e-6:
                clean.append(p)
                cn.append(normals[k] if normals else None)
        while len(clean) > 2 and length(sub(clean[0], clean[-1])) <= 1e-6:
            clean.pop()
            cn.pop()
        if len(clean) < 3:
            return
        nn = newell(clean)
        if length(nn) < 1e-10:
            return
        if front is not None and dot(nn, front) < 0:
            clean.reverse()
            cn.reverse()
            nn = mul(nn, -1)
        n = normalize(nn)
        if len(clean) == 3:
            tris = [(0, 1, 2)]
        else:
            c, _, e1, e2 = plane_basis(clean)
            p2 = [(dot(sub(p, c), e1), dot(sub(p, c), e2)) for p in clean]
            tris = triangulate_2d(p2)
        base = len(self.pos)
        for k, p in enumerate(clean):
            self.vertex(p, cn[k] if cn[k] else n, color)
        for a, b, c_ in tris:
            pa, pb, pc = clean[a], clean[b], clean[c_]
            cr = cross(sub(pb, pa), sub(pc, pa))
            if length(cr) < 1e-12:
                continue
            if dot(cr, n) < 0:
                b, c_ = c_, b
            self.idx += [base + a, base + b, base + c_]
            if twosided:
                self.idx += [base + a, base + c_, base + b]

    def append(self, other):
        base = len(self.pos)
        self.pos += other.pos
        self.nrm += other.nrm
        self.uv += other.uv
        self.col += other.col
        self.colored = self.colored or other.colored
        self.idx += [i + base for i in other.idx]

    def mirrored(self):
        """A copy mirrored across x = 0 (windings turned so faces still look outwards)."""
        m = MeshData(self.uv_box)
        m.pos = [mirror_x(p) for p in self.pos]
        m.nrm = [mirror_x(n) for n in self.nrm]
        m.uv = list(self.uv)
        m.col = list(self.col)
        m.colored = self.colored
        for t in range(0, len(self.idx), 3):
            a, b, c = self.idx[t:t + 3]
            m.idx += [a, c, b]
        return m

    def transformed(self, fn_point, fn_normal):
        m = MeshData(self.uv_box)
        m.pos = [fn_point(p) for p in self.pos]
        m.nrm = [normalize(fn_normal(n)) for n in self.nrm]
        m.uv, m.col, m.colored, m.idx = list(self.uv), list(self.col), self.colored, list(self.idx)
        return m

    def to_json(self):
        r4 = lambda v: [round(x, 4) for x in v]
        r3 = lambda v: [round(x, 3) for x in v]
        out = {"positions": [r4(p) for p in self.pos], "normals": [r3(n) for n in self.nrm],
               "uvs": [r3(t) for t in self.uv]}
        if self.colored:
            out["colors"] = [r3(c) for c in self.col]
        out["indices"] = self.idx
        return out


def box(mesh, center, size, color=None, twosided=False, rot=None):
    """An axis-aligned box (optionally turned by `rot(point)` about its centre)."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    corners = {}
    for sx in (-1, 1):
        for sy in (-1, 1):
            for sz in (-1, 1):
                p = (sx * hx, sy * hy, sz * hz)
                if rot:
                    p = rot(p)
                corners[(sx, sy, sz)] = add(center, p)
    faces = [((1, 0, 0), [(1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)]),
             ((-1, 0, 0), [(-1, -1, -1), (-1, -1, 1), (-1, 1, 1), (-1, 1, -1)]),
             ((0, 1, 0), [(-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)]),
             ((0, -1, 0), [(-1, -1, -1), (1, -1, -1), (1, -1, 1), (-1, -1, 1)]),
             ((0, 0, 1), [(-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)]),
             ((0, 0, -1), [(-1, -1, -1), (-1, 1, -1), (1, 1, -1), (1, -1, -1)])]
    for n, keys in faces:
        if rot:
            n = rot(n)
        mesh.face([corners[k] for k in keys], front=n, color=color, twosided=twosided)


def prism(mesh, outline, axis_from, axis_to, color=None, caps=(True, True)):
    """Extrudes `outline` (a list of 3-D points around a loop at the start) by the vector
    axis_to - axis_from. Sides get outward windings; caps look away from the solid."""
    d = sub(axis_to, axis_from)
    top = [add(p, d) for p in outline]
    c0 = centroid(outline)
    cc = add(c0, mul(d, 0.5))
    m = len(outline)
    for i in range(m):
        a, b = outline[i], outline[(i + 1) % m]
        quad = [a, b, add(b, d), add(a, d)]
        mesh.face(quad, front=sub(centroid(quad), cc), color=color)
    if caps[0]:
        mesh.face(list(outline), front=mul(d, -1), color=color)
    if caps[1]:
        mesh.face(top, front=d, color=color)


def lathe_x(mesh, profile, segments, normal_side=1, smooth=True, color=None, phase=0.0, colors=None):
    """Revolves a profile of (radius, x) points about the x axis. normal_side +1 puts the normal
    on the left of the profile's direction in (radius, x), −1 on the right. Joints between
    segments are smoothed when they bend less than 35 degrees and `smooth` is set; around the
    axis normals are always smooth."""
    segs = []
    for i in range(len(profile) - 1):
        (r0, x0), (r1, x1) = profile[i], profile[i + 1]
        dr, dx = r1 - r0, x1 - x0
        ln = math.hypot(dr, dx)
        if ln < 1e-9:
            segs.append(None)
            continue
        # left of the direction (dr, dx) is (-dx, dr); components are (radial, axial)
        nr, nx = (-dx / ln * normal_side, dr / ln * normal_side)
        segs.append((nr, nx))

    def joint(i, k):  # normal at profile point k for segment i
        own = segs[i]
        other_i = i - 1 if k == i else i + 1
        if not smooth or other_i < 0 or other_i >= len(segs) or segs[other_i] is None:
            return own
        o = segs[other_i]
        if own[0] * o[0] + own[1] * o[1] < math.cos(math.radians(35)):
            return own
        s = (own[0] + o[0], own[1] + o[1])
        ln = math.hypot(*s)
        return (s[0] / ln, s[1] / ln)

    for i, sn in enumerate(segs):
        if sn is None:
            continue
        (r0, x0), (r1, x1) = profile[i], profile[i + 1]
        n0, n1 = joint(i, i), joint(i, i + 1)
        col = colors[i] if colors else color
        for k in range(segments):
            a0 = 2 * math.pi * k / segments + phase
            a1 = 2 * math.pi * (k + 1) / segments + phase

            def P(r, x, a):
                return (x, r * math.cos(a), r * math.sin(a))

            def N(n, a):
                return (n[1], n[0] * math.cos(a), n[0] * math.sin(a))

            quad = [P(r0, x0, a0), P(r0, x0, a1), P(r1, x1, a1), P(r1, x1, a0)]
            nrm = [N(n0, a0), N(n0, a1), N(n1, a1), N(n1, a0)]
            am = (a0 + a1) / 2
            mesh.face(quad, front=N(sn, am), normals=nrm, color=col)


def disc_x(mesh, x, r_in, r_out, segments, facing, color=None, phase=0.0):
    """A flat ring (or disc when r_in is 0) across the x axis at `x`, looking along ±x."""
    for k in range(segments):
        a0 = 2 * math.pi * k / segments + phase
        a1 = 2 * math.pi * (k + 1) / segments + phase
        pts = [(x, r_out * math.cos(a0), r_out * math.sin(a0)), (x, r_out * math.cos(a1), r_out * math.sin(a1))]
        if r_in > 0:
            pts += [(x, r_in * math.cos(a1), r_in * math.sin(a1)), (x, r_in * math.cos(a0), r_in * math.sin(a0))]
        else:
            pts += [(x, 0.0, 0.0)]
        mesh.face(pts, front=(facing, 0, 0), color=color)


# ---------------------------------------------------------------------------------------------
# 3. PNG writer and the generated textures
# ---------------------------------------------------------------------------------------------




def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def soft_box_alpha(u, v, half_u, half_v, round_r, blur):
    """Alpha of a rounded rectangle centred in the unit square, soft over `blur` (uv units)."""
    qx = max(abs(u - 0.5) - (half_u - round_r), 0.0)
    qy = max(abs(v - 0.5) - (half_v - round_r), 0.0)
    inner = min(max(abs(u - 0.5) - (half_u - round_r), abs(v - 0.5) - (half_v - round_r)), 0.0)
    d = math.hypot(qx, qy) + inner - round_r  # signed distance to the edge, < 0 inside
    return 1.0 - smoothstep(-blur, blur * 0.6, d)


def make_textures():
    tex = os.path.join(ROOT, "CarMaterials", "Textures")
    # Shadow under a car: a soft rounded rectangle, darkest in the middle.
    def shadow(x, y):
        u, v = (x + 0.5) / 64.0, (y + 0.5) / 128.0
        a = soft_box_alpha(u, v, 0.40, 0.44, 0.16, 0.10)
        core = soft_box_alpha(u, v, 0.30, 0.38, 0.12, 0.12)
        return (1.0, 1.0, 1.0, 0.55 * a + 0.45 * core)
    write_png(os.path.join(tex, "car_shadow.png"), 64, 128, shadow)

    # Skid mark: a dark band across u with soft edges and tread stripes along v.
    def skid(x, y):
        u = (x + 0.5) / 32.0
        edge = smoothstep(0.0, 0.18, u) * smoothstep(0.0, 0.18, 1.0 - u)
        tread = 0.75 + 0.25 * (1.0 if (x // 4) % 2 == 0 else 0.0)
        grain = 0.9 + 0.1 * math.sin(y * 1.7 + x * 0.9)
        return (1.0, 1.0, 1.0, edge * tread * grain)
    write_png(os.path.join(tex, "skid.png"), 32, 32, skid)

    # Particle puff: a round soft sprite for dust and the nitro flame.
    def puff(x, y):
        u, v = (x + 0.5) / 32.0 - 0.5, (y + 0.5) / 32.0 - 0.5
        r = math.hypot(u, v) * 2.0
        a = max(0.0, 1.0 - r) ** 1.6
        return (1.0, 1.0, 1.0, a)
    write_png(os.path.join(tex, "puff.png"), 32, 32, puff)


# ---------------------------------------------------------------------------------------------
# 4. Materials of our own (the shared paint, glass, rim and caliper materials already exist and
#    are left as they are)
# ---------------------------------------------------------------------------------------------

MATERIALS = {
    # Black plastic and rubber trim: grilles, wheel wells, sills, diffusers, window surrounds.
    "CarMaterials/trim": {"shader": "Lit", "colors": {"_Color": [0.055, 0.058, 0.065, 1]},
                          "floats": {"_Glossiness": 0.35, "_Metallic": 0}},
    # Headlight lenses: glowing near-white (vertex colours tint the amber indicators).
    "CarMaterials/headlight": {"shader": "Emissive", "colors": {"_Color": [1.0, 0.97, 0.9, 1]},
                               "floats": {"_Intensity": 1.0}},
    # Tyre rubber.
    "CarMaterials/tyre": {"shader": "Lit", "colors": {"_Color": [0.085, 0.085, 0.09, 1]},
                          "floats": {"_Glossiness": 0.18, "_Metallic": 0}},
    # Brake discs: dull steel.
    "CarMaterials/brake_disc": {"shader": "Lit", "colors": {"_Color": [0.42, 0.42, 0.44, 1]},
                                "floats": {"_Glossiness": 0.55, "_Metallic": 0.7}},
    # Blob shadow projected under a driving car.
    "CarMaterials/shadow_projector": {"shader": "Projector", "colors": {"_Color": [0, 0, 0, 0.8]},
                                      "floats": {"_Alpha": 1},
                                      "textures": {"_MainTex": "CarMaterials/Textures/car_shadow"}},
    # Baked shadow quad under a display car.
    "CarMaterials/shadow_baked": {"shader": "Particle", "colors": {"_Color": [0, 0, 0, 0.85]},
                                  "textures": {"_MainTex": "CarMaterials/Textures/car_shadow"}},
    # Skid marks left by sliding tyres.
    "Misc/SkidMat": {"shader": "Particle", "colors": {"_Color": [0.04, 0.04, 0.045, 0.7]},
                     "textures": {"_MainTex": "CarMaterials/Textures/skid"}},
}


write_json = jsonfile.write_content


# ---------------------------------------------------------------------------------------------
# 5. Car bodies
#
# A body is a loft: at each station along z a half cross-section of eight points (right side,
# from the bottom centre round to the top centre)
#   P0 floor centre, P1 floor edge, P2 sill, P3 widest point, P4 shoulder,
#   P5 belt (top of the door; on a deck, the edge of the hood or boot lid),
#   P6 roof edge (on a deck, part-way in), P7 roof or deck centre.
# Designs give these points at keyframes; stations between keyframes are straight-line blends,
# so every window between two keyframes is flat. Wheel arches are then cut into the stations
# around each axle (the floor edge and sill move inboard and up round the arch, the widest
# point becomes the arch lip). Faces take their part (paint, glass, trim) from where they are.
# ---------------------------------------------------------------------------------------------

WHEEL_RADIUS = 0.34     # outer radius of every tyre (size 040 and the others alike)
TYRE_WIDTH = 0.22
RIM_RADIUS = 0.22       # rim radius of size 040; other sizes scale the rim (assembly's table)
ARCH_GAP = 0.065        # wheel arch radius = wheel radius + this
ARCH_ANGLES = (0, 38, 72, 108, 142, 180)
# Rim scale by tyre size, as car assembly sets it (the tyre's opening matches the scaled rim).
TYRE_SIZES = {"010": 1.21, "020": 1.17, "030": 1.09, "040": 1.0, "050": 0.9, "060": 0.8, "070": 0.75}


def keyframe_points(d, k):
    """The eight points of a keyframe's half-section."""
    half = d["W"] / 2 * k.get("hw", 1.0)
    yb, ys, ym, ysh, yt = k["yb"], k["ys"], k["ym"], k["ysh"], k["yt"]
    ish = k.get("ish", 0.035)     # shoulder inset
    iw = k.get("iw", 0.09)        # belt inset from the shoulder (tumblehome start)
    p = [(0.0, yb), (half - k.get("ifl", 0.10), yb), (half - 0.03, ys), (half, ym), (half - ish, ysh),
         (half - ish - iw, yt)]
    if k["top"] == "cabin":
        p += [(k["rw"], k["yr"]), (0.0, k["yr"] + k.get("crown", 0.03))]
    else:
        x5 = p[5][0]
        yc = k["yc"]
        f = k.get("f6", 0.62)
        p += [(x5 * f, yc - (yc - yt) * f * f), (0.0, yc)]
    return p


def build_stations(d):
    """Stations (z, [8 points], tags) in ascending z, with arches cut in."""
    kfs = sorted(d["keyframes"], key=lambda k: k["z"])
    kpts = [(k["z"], keyframe_points(d, k)) for k in kfs]
    zs = set(round(k["z"], 5) for k in kfs)
    ra = WHEEL_RADIUS + ARCH_GAP
    for za in d["axles"]:
        for deg in ARCH_ANGLES:
            z = round(za + ra * math.cos(math.radians(deg)), 5)
            zs.add(z)
        zs.add(round(za + ra + 0.003, 5))
        zs.add(round(za - ra - 0.003, 5))
    zs.update(round(z, 5) for z in d.get("cuts", ()))
    zs = sorted(zs)

    def at(z):
        for (z0, p0), (z1, p1) in zip(kpts, kpts[1:]):
            if z0 - 1e-6 <= z <= z1 + 1e-6:
                t = 0.0 if z1 - z0 < 1e-9 else (z - z0) / (z1 - z0)
                return [lerp(a, b, t) for a, b in zip(p0, p1)]
        return list(kpts[0][1] if z < kpts[0][0] else kpts[-1][1])

    w_in = d["wheel_x"] - TYRE_WIDTH / 2 - 0.045
    stations = []
    for z in zs:
        pts = at(z)
        for za in d["axles"]:
            dz = z - za
            if abs(dz) <= ra + 1e-6:
                s = math.sqrt(max(0.0, ra * ra - dz * dz)) / ra  # 0 at the arch's ends, 1 on top
                c = WHEEL_RADIUS + ra * s
                lip = d.get("lip", 0.035)
                flare = d.get("flare", 0.0) * math.sqrt(s)
                p1 = (w_in, pts[1][1])
                p2 = (w_in, max(pts[2][1], c))
                p3 = (max(pts[3][0], d["W"] / 2) + flare, max(pts[3][1], c + lip))
                p4 = (pts[4][0] + flare * 0.7, max(pts[4][1], p3[1] + 0.035))
                p5 = (pts[5][0] + flare * 0.3, max(pts[5][1], p4[1] + 0.02))
                pts = [pts[0], p1, p2, p3, p4, p5] + pts[6:]
        stations.append((z, [(x, y, z) for x, y in pts]))
    return stations, kfs


def kf_z(d, tag):
    for k in d["keyframes"]:
        if k.get("tag") == tag:
            return k["z"]
    raise KeyError(tag)


class Body:
    """The parts of one car's body as meshes (one per material), built from its design."""

    PARTS = ("Body", "Hood", "Roof", "Spoiler", "WindowsFront", "WindowsSideBack", "HeadLights",
             "BrakeLights", "Trim")

    def __init__(self, d):
        self.d = d
        L0, L1 = d["z_rear"], d["z_front"]
        hw = d["W"] / 2 + 0.05
        self.uv_box = (-hw, hw, 0.0, d["H"] + 0.05, L0, L1)
        self.parts = {p: MeshData(self.uv_box) for p in self.PARTS}
        self.stations, self.kfs = build_stations(d)
        # Where the lamps (and pipes) are, for the light flares.
        self.lights = {"head": [], "brake": [], "reverse": [], "indicator_front": [], "indicator_rear": [],
                       "exhaust": []}

    # -- helpers ---------------------------------------------------------------------------
    def both(self, part, fn):
        """Runs fn(mesh) for the right side and adds its mirror image for the left."""
        m = MeshData(self.uv_box)
        fn(m)
        self.parts[part].append(m)
        self.parts[part].append(m.mirrored())

    def station_index(self, z):
        best = min(range(len(self.stations)), key=lambda i: abs(self.stations[i][0] - z))
        return best

    def section_between(self, z):
        """Right half-section at any z, on the faces between the two stations around it."""
        st = self.stations
        for (za, A), (zb, B) in zip(st, st[1:]):
            if za - 1e-9 <= z <= zb + 1e-9:
                t = 0.0 if zb - za < 1e-9 else (z - za) / (zb - za)
                return [lerp(a, b, t) for a, b in zip(A, B)]
        return list(st[0][1] if z < st[0][0] else st[-1][1])

    def sections_over(self, z0, z1):
        """Sections at z0, at every station strictly between, and at z1."""
        zs = [z0] + [s[0] for s in self.stations if z0 + 1e-6 < s[0] < z1 - 1e-6] + [z1]
        return [(z, self.section_between(z)) for z in zs]

    def section_at(self, z):
        """Right half-section (3-D points) of the station nearest z."""
        return self.stations[self.station_index(z)][1]

    def half_width_at(self, sec, y):
        """Outer half-width of a section at height y (along P0..P7, the outer side)."""
        best = 0.0
        for a, b in zip(sec, sec[1:]):
            lo, hi = min(a[1], b[1]), max(a[1], b[1])
            if lo - 1e-9 <= y <= hi + 1e-9 and hi - lo > 1e-9:
                t = (y - a[1]) / (b[1] - a[1])
                best = max(best, a[0] + (b[0] - a[0]) * t)
        return best

    # -- the loft ---------------------------------------------------------------------------
    def band_kind(self, za, zb):
        mid = (za + zb) / 2
        lo = hi = None
        for k in self.kfs:
            if k["z"] <= mid:
                lo = k
            elif hi is None:
                hi = k
        if lo is None or hi is None:
            return "end", lo, hi
        if lo["top"] == "cabin" and hi["top"] == "cabin":
            return "roof", lo, hi
        if lo["top"] == "deck" and hi["top"] == "cabin":
            return "rear_glass", lo, hi
        if lo["top"] == "cabin" and hi["top"] == "deck":
            return "windshield", lo, hi
        return "deck", lo, hi

    def segment_part(self, kind, j, za, zb, arch):
        d = self.d
        if j == 0:
            return "Trim"
        if j == 1:
            return "Trim" if arch else d.get("sill_part", "Body")
        if j == 2:
            return "Trim" if arch else "Body"
        if j in (3, 4):
            return "Body"
        if kind == "deck":
            mid = (za + zb) / 2
            if d["z_hood_rear"] - 1e-6 <= mid <= d["z_hood_front"] + 1e-6:
                return "Hood"
            return "Body"
        if kind == "roof" and j == 6:
            return "Roof"
        return None  # windows: made as panes below

    def loft(self):
        st = self.stations
        arch_z = []
        ra = WHEEL_RADIUS + ARCH_GAP
        for za in self.d["axles"]:
            arch_z.append((za - ra - 1e-4, za + ra + 1e-4))
        # Underneath: one flat panel between the wheel wells (nobody looks closer).
        w_in = self.d["wheel_x"] - TYRE_WIDTH / 2 - 0.045
        y0 = max(s[1][0][1] for s in st) - 0.02
        self.parts["Trim"].face([(-w_in, y0, st[0][0] + 0.05), (w_in, y0, st[0][0] + 0.05),
                                 (w_in, y0, st[-1][0] - 0.05), (-w_in, y0, st[-1][0] - 0.05)], front=(0, -1, 0))
        for i in range(len(st) - 1):
            (za, A), (zb, B) = st[i], st[i + 1]
            kind, _, _ = self.band_kind(za, zb)
            arch = any(lo <= za and zb <= hi for lo, hi in arch_z) or \
                any(abs(za - lo) < 0.01 or abs(zb - hi) < 0.01 for lo, hi in arch_z)
            for j in range(1, 7):
                part = self.segment_part(kind, j, za, zb, arch)
                if part is None:
                    continue
                quad = [A[j], A[j + 1], B[j + 1], B[j]]
                m = MeshData(self.uv_box)
                m.face(quad, front=newell(quad) if length(newell(quad)) > 1e-12 else None)
                self.parts[part].append(m)
                self.parts[part].append(m.mirrored())
        # End caps: the first station is the tail, the last the nose.
        for idx, front in ((0, (0, 0, -1)), (len(st) - 1, (0, 0, 1))):
            sec = st[idx][1]
            loop = list(sec) + [mirror_x(p) for p in reversed(sec[1:-1])]
            self.parts["Body"].face(loop, front=front)
        self.windows()

    # -- windows ----------------------------------------------------------------------------
    def station_range(self, z0, z1):
        return [s for s in self.stations if z0 - 1e-6 <= s[0] <= z1 + 1e-6]

    def pane(self, outer, outward, widths_fn, glass_part, frame_part):
        """Frame ring (paint or trim), glass a few millimetres out, and a dark backing."""
        outer = drop_collinear(outer)
        if len(outer) < 3 or length(newell(outer)) < 1e-8:
            return
        if dot(newell(outer), outward) < 0:
            outer = list(reversed(outer))
        widths = [widths_fn(outer[i], outer[(i + 1) % len(outer)]) for i in range(len(outer))]
        inner, n = inset_polygon(outer, widths)
        ring = MeshData(self.uv_box)
        for i in range(len(outer)):
            a, b = outer[i], outer[(i + 1) % len(outer)]
            ring.face([a, b, inner[(i + 1) % len(outer)], inner[i]], front=n)
        self.parts[frame_part].append(ring)
        back = MeshData(self.uv_box)
        back.face(inner, front=n)
        self.parts["Trim"].append(back)
        glass = MeshData(self.uv_box)
        glass.face([add(p, mul(n, 0.006)) for p in inner], front=n)
        self.parts[glass_part].append(glass)

    def windows(self):
        d = self.d
        frame = d.get("pillar_part", "Body")
        zc, zrf, zrr, zd = kf_z(d, "cowl"), kf_z(d, "roof_front"), kf_z(d, "roof_rear"), kf_z(d, "deck")
        # The door glass runs on to the windshield's foot; a design may split it at the roof's
        # front edge instead (a fixed quarter light ahead of the door).
        front_split = [zrf] if d.get("quarter_light") else []
        breaks = [zd, zrr] + sorted(k["z"] for k in self.kfs if k.get("tag") == "pillar") + front_split + [zc]
        fw, pw = d.get("frame_w", 0.035), d.get("pillar_w", 0.05)

        def side_widths(a, b):
            return pw if abs(a[2] - b[2]) < 1e-4 else fw

        # Side glass, one pane between each pair of breaks (right side; the left is mirrored).
        for n_, (z0, z1) in enumerate(zip(breaks, breaks[1:])):
            rng = self.station_range(z0, z1)
            outer = [s[1][5] for s in rng] + [s[1][6] for s in reversed(rng)]
            first, last = n_ == 0, n_ == len(breaks) - 2
            glass = not ((first and not d.get("rear_quarter_glass", True)) or
                         (last and not d.get("front_quarter_glass", True)))
            m_before = {p: len(self.parts[p].idx) for p in self.PARTS}
            if glass:
                self.pane(outer, (1, 0, 0), side_widths, "WindowsSideBack", frame)
            else:
                self.parts["Body"].face(outer, front=(1, 0, 0))
            # mirror what was just added
            for p in self.PARTS:
                added = self._tail(p, m_before[p])
                if added:
                    self.parts[p].append(added.mirrored())

        # Windshield and rear window: both halves in one pane.
        for z0, z1, part, outward_z in ((zrf, zc, "WindowsFront", 1), (zd, zrr, "WindowsSideBack", -1)):
            rng = self.station_range(z0, z1)
            right = [s[1][6] for s in rng]
            outer = right + [s[1][7] for s in reversed(rng[-1:])] + \
                [mirror_x(p) for p in reversed(right)] + [rng[0][1][7]]
            top, bottom = d.get("glass_top_w", 0.05), d.get("glass_bottom_w", 0.035)
            top_z = z0 if outward_z > 0 else z1  # the edge along the roof

            def widths(a, b, top_z=top_z, top=top, bottom=bottom):
                if abs(a[2] - b[2]) < 1e-4:  # across the car: header or foot of the glass
                    return top if abs(a[2] - top_z) < 1e-4 else bottom
                return d.get("a_pillar_w", 0.06)
            self.pane(outer, (0, 1, 0.5 * outward_z), widths, part, frame)

    def _tail(self, part, start_idx):
        """The triangles of `part` from index start_idx on, as a mesh of their own."""
        src = self.parts[part]
        if len(src.idx) <= start_idx:
            return None
        m = MeshData(self.uv_box)
        used = sorted(set(src.idx[start_idx:]))
        remap = {v: k for k, v in enumerate(used)}
        m.pos = [src.pos[v] for v in used]
        m.nrm = [src.nrm[v] for v in used]
        m.uv = [src.uv[v] for v in used]
        m.col = [src.col[v] for v in used]
        m.colored = src.colored
        m.idx = [remap[v] for v in src.idx[start_idx:]]
        return m


# ---------------------------------------------------------------------------------------------
# 6. Body details
# ---------------------------------------------------------------------------------------------

AMBER = (1.0, 0.55, 0.08, 1.0)
LENS_DIM = (0.55, 0.55, 0.55, 1.0)   # unlit part of a lamp (darker glass round the bulb)


def _cap(body, front):
    st = body.stations[-1] if front else body.stations[0]
    return st[0], st[1]


def cap_decal(body, front, part, poly, color=None, mirror=True, offset=0.006, light=None):
    """A flat shape on the nose (front) or tail face. `poly` lists (x, y) points of the right
    side; x values up to 1.0 are read as shares of the face's width at that height."""
    z, sec = _cap(body, front)
    zz = z + (offset if front else -offset)
    pts = []
    for x, y in poly:
        if abs(x) <= 1.0:
            x = x * body.half_width_at(sec, y)
        pts.append((x, y, zz))
    outward = (0, 0, 1) if front else (0, 0, -1)
    m = MeshData(body.uv_box)
    m.face(pts, front=outward, color=color)
    body.parts[part].append(m)
    if mirror:
        body.parts[part].append(m.mirrored())
    if light:
        c = centroid(pts)
        at = (c[0], c[1], c[2] + (0.03 if front else -0.03))
        body.lights[light].append(at)
        if mirror:
            body.lights[light].append(mirror_x(at))
    return pts


def band_decal(body, z0, z1, j, part, color=None, offset=0.005, inset=0.0, light=None, t0=0.0, t1=1.0):
    """Covers the right-side faces of segment j (from point j to j+1) between z0 and z1 with a
    copy lifted `offset` metres off the body (lamps and vents on the nose, tail or flanks);
    t0..t1 is the part of the segment covered. Mirrored to the left."""
    rng = body.sections_over(z0, z1)
    m = MeshData(body.uv_box)
    centres = []
    for (za, A), (zb, B) in zip(rng, rng[1:]):
        a0, a1 = lerp(A[j], A[j + 1], t0), lerp(A[j], A[j + 1], t1)
        b0, b1 = lerp(B[j], B[j + 1], t0), lerp(B[j], B[j + 1], t1)
        quad = [a0, a1, b1, b0]
        n = newell(quad)
        if length(n) < 1e-10:
            continue
        n = normalize(n)
        if inset > 0:
            quad, _ = inset_polygon(quad, [inset] * 4)
        quad = [add(p, mul(n, offset)) for p in quad]
        m.face(quad, front=n, color=color)
        centres.append(centroid(quad))
    body.parts[part].append(m)
    body.parts[part].append(m.mirrored())
    if light and centres:
        c = centroid(centres)
        body.lights[light] += [c, mirror_x(c)]


def mirror_box(body, z, drop=0.0, part="Body"):
    """Door mirrors: a wedge-shaped head on a short arm, at the base of the side glass."""
    sec = body.section_at(z)
    x5, y5 = sec[5][0], sec[5][1]

    def fn(m):
        box(m, (x5 + 0.05, y5 + 0.05 - drop, z), (0.10, 0.035, 0.05))
        head = [(x5 + 0.09, y5 + 0.02 - drop), (x5 + 0.24, y5 + 0.04 - drop), (x5 + 0.23, y5 + 0.14 - drop),
                (x5 + 0.09, y5 + 0.13 - drop)]
        prism(m, [(x, y, z - 0.045) for x, y in head], (0, 0, 0), (0, 0, 0.10))
    body.both(part, fn)


def wing(body, z_lead, chord, y, span, thickness=0.045, part="Spoiler", stands=None, endplates=None,
         sweep=0.0, camber=0.02):
    """A rear wing: an airfoil extruded across the car, with optional stands and end plates.
    stands: (x, y_foot, z_foot) of the right stand; endplates: height of the plates."""
    m = MeshData(body.uv_box)
    t = thickness
    foil = [(0.0, 0.35 * t), (0.18, 0.9 * t + camber * 0.4), (0.55, 0.75 * t + camber),
            (1.0, 0.25 * t + camber * 1.4), (1.0, 0.05 * t + camber * 1.3), (0.55, 0.0 + camber * 0.5),
            (0.15, -0.1 * t), (0.0, 0.1 * t)]
    outline = [(-span, y + fy, z_lead - fx * chord - sweep) for fx, fy in foil]
    prism(m, [(x, yy, zz) for x, yy, zz in outline], (0, 0, 0), (2 * span, 0, 0))
    if endplates:
        for sx in (-1, 1):
            x = sx * (span + 0.008)
            plate = [(x, y - endplates * 0.5, z_lead + 0.04), (x, y + endplates, z_lead - 0.02),
                     (x, y + endplates, z_lead - chord - 0.05), (x, y - endplates * 0.4, z_lead - chord - 0.03)]
            prism(m, plate, (0, 0, 0), (0.016 * sx, 0, 0))
    if stands:
        sx_, sy, sz = stands
        for s in (-1, 1):
            x = s * sx_
            foot = [(x - 0.018, sy, sz + 0.05), (x + 0.018, sy, sz + 0.05), (x + 0.018, sy, sz - 0.06),
                    (x - 0.018, sy, sz - 0.06)]
            top = [(x - 0.018, y + 0.01, z_lead - chord * 0.25), (x + 0.018, y + 0.01, z_lead - chord * 0.25),
                   (x + 0.018, y + 0.01, z_lead - chord * 0.55), (x - 0.018, y + 0.01, z_lead - chord * 0.55)]
            for i in range(4):
                q = [foot[i], foot[(i + 1) % 4], top[(i + 1) % 4], top[i]]
                cen = centroid(foot + top)
                m.face(q, front=sub(centroid(q), cen))
    body.parts[part].append(m)


def exhaust(body, x, y, r=0.04, out=0.06, segments=6):
    """A round tail pipe poking out of the tail face, sooty inside."""
    z, _ = _cap(body, False)
    m = MeshData(body.uv_box)
    ring = [(x + r * math.cos(2 * math.pi * (k + 0.5) / segments), y + r * math.sin(2 * math.pi * (k + 0.5) / segments))
            for k in range(segments)]
    for k in range(segments):
        a, b = ring[k], ring[(k + 1) % segments]
        q = [(a[0], a[1], z + 0.02), (b[0], b[1], z + 0.02), (b[0], b[1], z - out), (a[0], a[1], z - out)]
        m.face(q, front=(a[0] + b[0] - 2 * x, a[1] + b[1] - 2 * y, 0))
    m.face([(p[0], p[1], z - out) for p in ring], front=(0, 0, -1), color=(0.25, 0.25, 0.25, 1))
    body.parts["Trim"].append(m)
    body.lights["exhaust"].append((x, y, z - out))


def hood_scoop(body, z0, z1, half_w, h, part="Hood"):
    """A raised intake on the hood, open at the front."""
    m = MeshData(body.uv_box)
    y0 = body.section_at(z0)[7][1]
    y1 = body.section_at(z1)[7][1]
    base = [(-half_w, y0 - 0.02, z0), (half_w, y0 - 0.02, z0), (half_w * 0.8, y1 - 0.02, z1),
            (-half_w * 0.8, y1 - 0.02, z1)]
    top = [(-half_w * 0.85, y0 + h * 0.35, z0 + 0.05), (half_w * 0.85, y0 + h * 0.35, z0 + 0.05),
           (half_w * 0.7, y1 + h, z1 - 0.02), (-half_w * 0.7, y1 + h, z1 - 0.02)]
    cen = centroid(base + top)
    for i in range(4):
        if i == 2:
            continue  # the open front is drawn in trim
        q = [base[i], base[(i + 1) % 4], top[(i + 1) % 4], top[i]]
        m.face(q, front=sub(centroid(q), cen))
    m.face(top, front=(0, 1, 0))
    body.parts[part].append(m)
    mouth = MeshData(body.uv_box)
    mouth.face([base[2], base[3], top[3], top[2]], front=(0, 0, 1))
    body.parts["Trim"].append(mouth)


# ---------------------------------------------------------------------------------------------
# 7. The designs
#
# Each design: overall width W and height H, axle positions, keyframed half-sections (rear to
# front; "tag" marks the window breaks: deck = base of the rear window, roof_rear, pillar,
# roof_front, cowl = base of the windshield), the hood's extent, and a `details` function that
# adds lamps, grille, mirrors, spoiler and the rest.
# ---------------------------------------------------------------------------------------------


def K(z, top, tag=None, **kw):
    k = dict(z=z, top=top, **kw)
    if tag:
        k["tag"] = tag
    return k


def side(yb=0.17, ys=0.29, ym=0.55, ysh=0.86, yt=0.92, **kw):
    """Typical side heights of a keyframe (floor, sill, widest, shoulder, belt)."""
    d = dict(yb=yb, ys=ys, ym=ym, ysh=ysh, yt=yt)
    d.update(kw)
    return d


SEAM = 0.012  # width of a door shut line


def seams(b, zs, segs=(2, 3, 4)):
    """Door shut lines: thin dark strips up the flank at each z (the design cuts stations there)."""
    ra = WHEEL_RADIUS + ARCH_GAP
    for z in zs:
        if any(abs(z - za) < ra + 0.03 for za in b.d["axles"]):
            raise SystemExit("car design: a door line at z = %.2f runs into a wheel arch" % z)
        for j in segs:
            band_decal(b, z, z + SEAM, j, "Trim", offset=0.002)


def seam_cuts(*zs):
    return [c for z in zs for c in (z, z + SEAM)]


def details_hatch(b):
    d = b.d
    # Nose: a grille between slim headlamps, a lower intake, indicators under the lamps.
    cap_decal(b, True, "Trim", [(-0.52, 0.42), (0.52, 0.42), (0.56, 0.56), (-0.56, 0.56)], mirror=False)
    cap_decal(b, True, "HeadLights", [(0.58, 0.52), (0.93, 0.53), (0.93, 0.645), (0.62, 0.645)], light="head")
    cap_decal(b, True, "HeadLights", [(0.64, 0.46), (0.90, 0.46), (0.90, 0.50), (0.64, 0.50)], color=AMBER,
              light="indicator_front")
    cap_decal(b, True, "Trim", [(-0.6, 0.29), (0.6, 0.29), (0.56, 0.36), (-0.56, 0.36)], mirror=False)
    # Tail: tall lamps at the corners with reversing lamps under them, a dark bumper strip.
    cap_decal(b, False, "BrakeLights", [(0.70, 0.66), (0.96, 0.66), (0.96, 0.87), (0.76, 0.87)], light="brake")
    cap_decal(b, False, "HeadLights", [(0.72, 0.60), (0.95, 0.60), (0.95, 0.65), (0.72, 0.65)], light="reverse")
    cap_decal(b, False, "HeadLights", [(0.78, 0.88), (0.95, 0.88), (0.95, 0.905), (0.80, 0.905)], color=AMBER,
              light="indicator_rear")
    cap_decal(b, False, "Trim", [(-0.97, 0.32), (0.97, 0.32), (0.97, 0.42), (-0.97, 0.42)], mirror=False)
    cap_decal(b, False, "Trim", [(-0.2, 0.52), (0.2, 0.52), (0.2, 0.61), (-0.2, 0.61)], mirror=False)
    exhaust(b, 0.45, 0.30, r=0.035)
    mirror_box(b, kf_z(d, "cowl") - 0.12)
    seams(b, d["seam_z"])
    # Roof spoiler over the hatch.
    zr = kf_z(d, "roof_rear")
    wing(b, zr + 0.02, 0.24, b.section_at(zr)[7][1] - 0.035, 0.60, thickness=0.04, camber=-0.01)


def details_coupe(b):
    d = b.d
    zf = d["z_front"]
    # Swept headlamps on the nose's upper corner, a wide low grille.
    band_decal(b, kf_z(d, "nose1"), zf, 4, "HeadLights", t0=0.0, t1=1.0, light="head")
    band_decal(b, kf_z(d, "nose1"), zf, 3, "HeadLights", t0=0.55, t1=1.0)
    cap_decal(b, True, "Trim", [(-0.55, 0.33), (0.55, 0.33), (0.6, 0.48), (-0.6, 0.48)], mirror=False)
    cap_decal(b, True, "HeadLights", [(0.66, 0.36), (0.9, 0.36), (0.88, 0.39), (0.68, 0.39)], color=AMBER,
              light="indicator_front")
    cap_decal(b, True, "Trim", [(-0.75, 0.27), (0.75, 0.27), (0.72, 0.30), (-0.72, 0.30)], mirror=False)
    # Slim tail lamps wrapping the corners, reversing lamps inboard, a diffuser.
    cap_decal(b, False, "BrakeLights", [(0.42, 0.71), (0.97, 0.70), (0.97, 0.79), (0.45, 0.79)], light="brake")
    band_decal(b, d["z_rear"], kf_z(d, "tail1"), 3, "BrakeLights", t0=0.55, t1=1.0)
    cap_decal(b, False, "HeadLights", [(0.25, 0.71), (0.40, 0.71), (0.42, 0.79), (0.25, 0.79)], light="reverse")
    cap_decal(b, False, "HeadLights", [(0.88, 0.66), (0.97, 0.66), (0.97, 0.69), (0.88, 0.69)], color=AMBER,
              light="indicator_rear")
    cap_decal(b, False, "Trim", [(-0.9, 0.3), (0.9, 0.3), (0.85, 0.42), (-0.85, 0.42)], mirror=False)
    exhaust(b, 0.5, 0.33, r=0.038)
    exhaust(b, -0.5, 0.33, r=0.038)
    mirror_box(b, kf_z(d, "cowl") - 0.14)
    seams(b, d["seam_z"])
    # A lip on the boot lid.
    zt = d["z_rear"] + 0.05
    wing(b, zt + 0.16, 0.16, b.section_at(zt + 0.08)[7][1] - 0.01, 0.68, thickness=0.03, camber=0.03)


def details_muscle(b):
    d = b.d
    # A full-width dark grille with the lamps set in it, a chin below.
    cap_decal(b, True, "Trim", [(-0.96, 0.50), (0.96, 0.50), (0.96, 0.76), (-0.96, 0.76)], mirror=False)
    cap_decal(b, True, "HeadLights", [(0.62, 0.55), (0.90, 0.55), (0.90, 0.71), (0.62, 0.71)], light="head",
              offset=0.012)
    cap_decal(b, True, "HeadLights", [(0.36, 0.57), (0.56, 0.57), (0.56, 0.69), (0.36, 0.69)], offset=0.012)
    cap_decal(b, True, "HeadLights", [(0.70, 0.42), (0.9, 0.42), (0.9, 0.46), (0.70, 0.46)], color=AMBER,
              light="indicator_front")
    cap_decal(b, True, "Trim", [(-0.7, 0.28), (0.7, 0.28), (0.75, 0.36), (-0.75, 0.36)], mirror=False)
    # Tail: a dark panel across with three-bar lamps each side.
    cap_decal(b, False, "Trim", [(-0.95, 0.60), (0.95, 0.60), (0.95, 0.84), (-0.95, 0.84)], mirror=False)
    for x0, x1 in ((0.28, 0.44), (0.47, 0.63), (0.66, 0.9)):
        cap_decal(b, False, "BrakeLights", [(x0, 0.63), (x1, 0.63), (x1, 0.81), (x0, 0.81)], light="brake",
                  offset=0.012)
    cap_decal(b, False, "HeadLights", [(-0.1, 0.66), (0.1, 0.66), (0.1, 0.78), (-0.1, 0.78)], mirror=False,
              offset=0.012)
    b.lights["reverse"] += [(0.05, 0.72, d["z_rear"] - 0.03), (-0.05, 0.72, d["z_rear"] - 0.03)]
    cap_decal(b, False, "HeadLights", [(0.92, 0.52), (0.97, 0.52), (0.97, 0.58), (0.92, 0.58)], color=AMBER,
              light="indicator_rear")
    cap_decal(b, False, "Trim", [(-0.95, 0.3), (0.95, 0.3), (0.95, 0.36), (-0.95, 0.36)], mirror=False)
    exhaust(b, 0.62, 0.31, r=0.045)
    exhaust(b, -0.62, 0.31, r=0.045)
    mirror_box(b, kf_z(d, "cowl") - 0.14)
    seams(b, d["seam_z"])
    hood_scoop(b, kf_z(d, "cowl") + 0.35, kf_z(d, "cowl") + 1.05, 0.28, 0.055)
    # Ducktail on the boot lid.
    zt = d["z_rear"]
    wing(b, zt + 0.3, 0.3, b.section_at(zt + 0.1)[7][1] - 0.03, 0.88, thickness=0.03, camber=0.07)


def details_sports(b):
    d = b.d
    n1 = kf_z(d, "nose1")
    band_decal(b, d["lamp_z"], d["z_front"], 4, "HeadLights", light="head")
    band_decal(b, d["lamp_z"], d["z_front"], 5, "HeadLights", t0=0.0, t1=0.5)
    band_decal(b, n1, d["lamp_z"], 4, "Trim", t0=0.3, t1=1.0, offset=0.003)
    cap_decal(b, True, "Trim", [(-0.55, 0.27), (0.55, 0.27), (0.62, 0.44), (-0.62, 0.44)], mirror=False)
    cap_decal(b, True, "Trim", [(0.7, 0.26), (0.92, 0.26), (0.92, 0.40), (0.72, 0.42)])
    cap_decal(b, True, "HeadLights", [(0.66, 0.47), (0.86, 0.47), (0.86, 0.50), (0.66, 0.50)], color=AMBER,
              light="indicator_front")
    # Round-cornered twin tail lamps, a diffuser with quad pipes.
    cap_decal(b, False, "BrakeLights", [(0.50, 0.64), (0.74, 0.64), (0.76, 0.74), (0.52, 0.755)], light="brake")
    cap_decal(b, False, "BrakeLights", [(0.78, 0.64), (0.97, 0.63), (0.97, 0.73), (0.80, 0.74)])
    cap_decal(b, False, "HeadLights", [(0.28, 0.66), (0.46, 0.66), (0.46, 0.72), (0.28, 0.72)], light="reverse")
    cap_decal(b, False, "HeadLights", [(0.78, 0.58), (0.95, 0.58), (0.95, 0.61), (0.78, 0.61)], color=AMBER,
              light="indicator_rear")
    cap_decal(b, False, "Trim", [(-0.85, 0.30), (0.85, 0.30), (0.75, 0.44), (-0.75, 0.44)], mirror=False)
    for x in (0.36, 0.48):
        exhaust(b, x, 0.36, r=0.036)
        exhaust(b, -x, 0.36, r=0.036)
    # Gills behind the front wheels.
    zv = d["axles"][1] - 0.55
    band_decal(b, zv - 0.22, zv, 3, "Trim", t0=0.25, t1=0.75, offset=0.004)
    mirror_box(b, kf_z(d, "cowl") - 0.16, drop=0.02)
    seams(b, d["seam_z"])
    # A wing on two stands over the boot.
    zt = d["z_rear"]
    deck_y = b.section_at(zt + 0.35)[7][1]
    wing(b, zt + 0.42, 0.3, deck_y + 0.2, 0.78, thickness=0.035, camber=0.03,
         stands=(0.5, deck_y - 0.02, zt + 0.33), endplates=0.08)


def details_super(b):
    d = b.d
    n1 = kf_z(d, "nose1")
    # Slim lamps on the nose's top corners, a big mouth and two side intakes in the nose.
    band_decal(b, d["lamp_z"], d["z_front"], 5, "HeadLights", t0=0.0, t1=0.65, light="head")
    band_decal(b, d["lamp_z"], d["z_front"], 4, "HeadLights", t0=0.35, t1=1.0)
    cap_decal(b, True, "Trim", [(-0.45, 0.21), (0.45, 0.21), (0.5, 0.36), (-0.5, 0.36)], mirror=False)
    cap_decal(b, True, "Trim", [(0.58, 0.21), (0.94, 0.21), (0.92, 0.37), (0.6, 0.37)])
    cap_decal(b, True, "HeadLights", [(0.62, 0.385), (0.9, 0.385), (0.9, 0.405), (0.62, 0.405)], color=AMBER,
              light="indicator_front")
    # Tail: a thin lamp bar across, a deep diffuser, centre pipes.
    cap_decal(b, False, "BrakeLights", [(0.12, 0.70), (0.96, 0.70), (0.96, 0.745), (0.12, 0.745)], light="brake")
    cap_decal(b, False, "BrakeLights", [(-0.96, 0.70), (-0.12, 0.70), (-0.12, 0.745), (-0.96, 0.745)],
              mirror=False)
    cap_decal(b, False, "HeadLights", [(0.6, 0.63), (0.8, 0.63), (0.8, 0.66), (0.6, 0.66)], light="reverse")
    cap_decal(b, False, "HeadLights", [(0.84, 0.63), (0.96, 0.63), (0.96, 0.66), (0.84, 0.66)], color=AMBER,
              light="indicator_rear")
    cap_decal(b, False, "Trim", [(-0.9, 0.26), (0.9, 0.26), (0.9, 0.5), (-0.9, 0.5)], mirror=False)
    exhaust(b, 0.12, 0.52, r=0.05)
    exhaust(b, -0.12, 0.52, r=0.05)
    # Side intakes ahead of the rear wheels feeding the engine.
    za = d["axles"][0] + 0.42
    band_decal(b, za, za + 0.55, 3, "Trim", t0=0.15, t1=0.9, offset=0.003)
    band_decal(b, za, za + 0.35, 4, "Trim", t0=0.0, t1=0.8, offset=0.003)
    mirror_box(b, kf_z(d, "cowl") - 0.22, drop=0.03)
    seams(b, d["seam_z"], segs=(3, 4))
    zt = d["z_rear"]
    deck_y = b.section_at(zt + 0.25)[7][1]
    wing(b, zt + 0.34, 0.26, deck_y + 0.12, 0.82, thickness=0.03, camber=0.02,
         stands=(0.55, deck_y - 0.02, zt + 0.26), endplates=0.05)
    # Splitter under the nose.
    m = MeshData(b.uv_box)
    box(m, (0, 0.17, d["z_front"] - 0.05), (d["W"] * 0.86, 0.025, 0.16))
    b.parts["Trim"].append(m)


def details_hyper(b):
    d = b.d
    n1 = kf_z(d, "nose1")
    band_decal(b, d["lamp_z"], d["z_front"], 5, "HeadLights", t0=0.05, t1=0.5, light="head")
    band_decal(b, d["lamp_z"], d["z_front"], 4, "HeadLights", t0=0.55, t1=1.0)
    band_decal(b, n1, d["lamp_z"], 5, "Trim", t0=0.05, t1=0.5, offset=0.003)
    cap_decal(b, True, "Trim", [(-0.5, 0.19), (0.5, 0.19), (0.56, 0.32), (-0.56, 0.32)], mirror=False)
    cap_decal(b, True, "Trim", [(0.64, 0.19), (0.94, 0.19), (0.9, 0.31), (0.66, 0.32)])
    cap_decal(b, True, "HeadLights", [(0.66, 0.335), (0.88, 0.335), (0.88, 0.35), (0.66, 0.35)], color=AMBER,
              light="indicator_front")
    # Tail: two lamp blades over an open grille, a big diffuser.
    cap_decal(b, False, "Trim", [(-0.94, 0.48), (0.94, 0.48), (0.94, 0.70), (-0.94, 0.70)], mirror=False)
    cap_decal(b, False, "BrakeLights", [(0.30, 0.665), (0.96, 0.665), (0.96, 0.70), (0.32, 0.70)], light="brake",
              offset=0.012)
    cap_decal(b, False, "BrakeLights", [(0.55, 0.52), (0.96, 0.52), (0.96, 0.545), (0.55, 0.545)], offset=0.012)
    cap_decal(b, False, "HeadLights", [(0.08, 0.665), (0.26, 0.665), (0.26, 0.70), (0.08, 0.70)],
              light="reverse", offset=0.012)
    cap_decal(b, False, "HeadLights", [(0.38, 0.52), (0.5, 0.52), (0.5, 0.545), (0.38, 0.545)], color=AMBER,
              light="indicator_rear", offset=0.012)
    cap_decal(b, False, "Trim", [(-0.92, 0.22), (0.92, 0.22), (0.92, 0.44), (-0.92, 0.44)], mirror=False)
    exhaust(b, 0.0, 0.58, r=0.055)
    exhaust(b, 0.16, 0.58, r=0.04)
    exhaust(b, -0.16, 0.58, r=0.04)
    za = d["axles"][0] + 0.42
    band_decal(b, za, za + 0.7, 3, "Trim", t0=0.1, t1=0.95, offset=0.003)
    band_decal(b, za, za + 0.45, 4, "Trim", t0=0.0, t1=0.9, offset=0.003)
    zf_ = d["axles"][1] - 0.5
    band_decal(b, zf_ - 0.25, zf_, 3, "Trim", t0=0.3, t1=0.8, offset=0.003)
    mirror_box(b, kf_z(d, "cowl") - 0.25, drop=0.04)
    seams(b, d["seam_z"], segs=(3, 4))
    # A tall wing with end plates, on swan-neck stands.
    zt = d["z_rear"]
    deck_y = b.section_at(zt + 0.3)[7][1]
    wing(b, zt + 0.4, 0.34, deck_y + 0.28, 0.9, thickness=0.035, camber=0.04,
         stands=(0.42, deck_y - 0.02, zt + 0.55), endplates=0.14)
    # Splitter and a dorsal fin off the roof.
    m = MeshData(b.uv_box)
    box(m, (0, 0.15, d["z_front"] - 0.06), (d["W"] * 0.9, 0.025, 0.2))
    b.parts["Trim"].append(m)
    m = MeshData(b.uv_box)
    zr = kf_z(d, "roof_rear")
    fin = [(0.0, b.section_at(zr)[7][1] - 0.01, zr + 0.05), (0.0, b.section_at(zr)[7][1] + 0.035, zr - 0.2),
           (0.0, b.section_at(zt + 0.5)[7][1] + 0.05, zt + 0.55), (0.0, b.section_at(zt + 0.5)[7][1] - 0.01, zt + 0.5)]
    prism(m, [(x - 0.008, y, z) for x, y, z in fin], (0, 0, 0), (0.016, 0, 0))
    b.parts["Body"].append(m)



def details_van(b):
    d = b.d
    # Square lamps high on the blunt nose, a wide grille between them, a black bumper.
    cap_decal(b, True, "Trim", [(-0.55, 0.50), (0.55, 0.50), (0.55, 0.72), (-0.55, 0.72)], mirror=False)
    cap_decal(b, True, "HeadLights", [(0.62, 0.56), (0.93, 0.56), (0.93, 0.74), (0.62, 0.74)], light="head")
    cap_decal(b, True, "HeadLights", [(0.66, 0.48), (0.92, 0.48), (0.92, 0.52), (0.66, 0.52)], color=AMBER,
              light="indicator_front")
    cap_decal(b, True, "Trim", [(-0.98, 0.28), (0.98, 0.28), (0.98, 0.44), (-0.98, 0.44)], mirror=False)
    # Tall tail lamps up the rear corners, a bumper and a step.
    cap_decal(b, False, "BrakeLights", [(0.84, 0.55), (0.97, 0.55), (0.97, 1.05), (0.84, 1.05)], light="brake")
    cap_decal(b, False, "HeadLights", [(0.84, 0.48), (0.97, 0.48), (0.97, 0.54), (0.84, 0.54)], light="reverse")
    cap_decal(b, False, "HeadLights", [(0.84, 1.06), (0.97, 1.06), (0.97, 1.12), (0.84, 1.12)], color=AMBER,
              light="indicator_rear")
    cap_decal(b, False, "Trim", [(-0.98, 0.30), (0.98, 0.30), (0.98, 0.44), (-0.98, 0.44)], mirror=False)
    cap_decal(b, False, "Trim", [(-0.012, 0.46), (0.012, 0.46), (0.012, 1.55), (-0.012, 1.55)], mirror=False)
    exhaust(b, 0.5, 0.3, r=0.035)
    mirror_box(b, kf_z(d, "cowl") - 0.1)
    seams(b, d["seam_z"])
    # A slim lip over the rear doors.
    zr = kf_z(d, "roof_rear")
    wing(b, zr + 0.03, 0.16, b.section_at(zr)[7][1] - 0.03, 0.78, thickness=0.03, camber=-0.01)


def details_pickup(b):
    d = b.d
    # A tall chrome-less grille with the lamps beside it, a steel bumper.
    cap_decal(b, True, "Trim", [(-0.6, 0.62), (0.6, 0.62), (0.6, 0.98), (-0.6, 0.98)], mirror=False)
    cap_decal(b, True, "HeadLights", [(0.66, 0.80), (0.95, 0.80), (0.95, 0.97), (0.66, 0.97)], light="head")
    cap_decal(b, True, "HeadLights", [(0.66, 0.72), (0.95, 0.72), (0.95, 0.77), (0.66, 0.77)], color=AMBER,
              light="indicator_front")
    cap_decal(b, True, "Trim", [(-0.99, 0.40), (0.99, 0.40), (0.99, 0.58), (-0.99, 0.58)], mirror=False)
    # Tailgate: upright lamps at the corners, a handle, a bumper.
    cap_decal(b, False, "BrakeLights", [(0.84, 0.72), (0.97, 0.72), (0.97, 1.02), (0.84, 1.02)], light="brake")
    cap_decal(b, False, "HeadLights", [(0.84, 0.64), (0.97, 0.64), (0.97, 0.70), (0.84, 0.70)], light="reverse")
    cap_decal(b, False, "HeadLights", [(0.84, 1.03), (0.97, 1.03), (0.97, 1.07), (0.84, 1.07)], color=AMBER,
              light="indicator_rear")
    cap_decal(b, False, "Trim", [(-0.12, 0.95), (0.12, 0.95), (0.12, 1.0), (-0.12, 1.0)], mirror=False)
    cap_decal(b, False, "Trim", [(-0.99, 0.40), (0.99, 0.40), (0.99, 0.58), (-0.99, 0.58)], mirror=False)
    exhaust(b, 0.55, 0.42, r=0.045)
    mirror_box(b, kf_z(d, "cowl") - 0.12)
    seams(b, d["seam_z"])
    # The bed's rails and the roll bar behind the cab.
    zr, zb = kf_z(d, "roof_rear"), d["z_rear"]
    rail_y = b.section_at((zr + zb) / 2)[7][1]
    m = MeshData(b.uv_box)
    half = d["W"] / 2 - 0.1
    for sx in (-1, 1):
        box(m, (sx * half, rail_y + 0.05, (zr + zb) / 2), (0.06, 0.1, zr - zb - 0.2))
    cab_top = b.section_at(zr)[7][1]
    box(m, (0, cab_top - 0.05, zr - 0.2), (2 * half, 0.06, 0.06))
    for sx in (-1, 1):
        box(m, (sx * half, (rail_y + cab_top) / 2, zr - 0.2), (0.06, cab_top - rail_y, 0.06))
    b.parts["Trim"].append(m)
    # A lip along the top of the tailgate, in the car's spoiler paint.
    wing(b, zb + 0.16, 0.14, rail_y - 0.01, 0.86, thickness=0.03, camber=0.02)


def details_rally(b):
    d = b.d
    details_hatch(b)
    # Spot lamps across the nose, a roof scoop feeding the cabin, mud flaps and a tall wing.
    for x in (0.18, 0.48):
        cap_decal(b, True, "HeadLights", [(x, 0.30), (x + 0.18, 0.30), (x + 0.18, 0.39), (x, 0.39)], offset=0.012)
    hood_scoop(b, kf_z(d, "cowl") + 0.15, kf_z(d, "cowl") + 0.6, 0.22, 0.05)
    zr = kf_z(d, "roof_rear")
    wing(b, zr - 0.02, 0.36, b.section_at(zr)[7][1] + 0.05, 0.78, thickness=0.04, camber=0.03, endplates=0.12)
    m = MeshData(b.uv_box)
    for za in d["axles"]:
        for sx in (-1, 1):
            box(m, (sx * (d["wheel_x"]), 0.2, za - WHEEL_RADIUS - 0.09), (0.2, 0.22, 0.012))
    b.parts["Trim"].append(m)


DESIGNS = {

    # 012 — a delivery van: tall box body, upright windshield over a short nose.
    "012": dict(
        W=1.90, H=1.98, axles=(-1.42, 1.48), z_rear=-2.40, z_front=2.32,
        z_hood_front=2.2, pillar_part="Body", sill_part="Trim",
        front_quarter_glass=True, rear_quarter_glass=False,
        seam_z=[0.6], cuts=seam_cuts(0.6),
        keyframes=[
            K(-2.40, "deck", **side(yb=0.30, ys=0.36, ym=0.60, ysh=1.05, yt=1.12, hw=0.97, yc=1.14, ifl=0.10)),
            K(-2.36, "deck", "deck", **side(yb=0.25, ys=0.33, ym=0.60, ysh=1.08, yt=1.15, hw=0.99, yc=1.17)),
            K(-2.30, "cabin", "roof_rear", **side(ym=0.60, ysh=1.08, yt=1.15, rw=0.82, yr=1.94, crown=0.03,
                                               iw=0.04)),
            K(-0.40, "cabin", "pillar", **side(ym=0.60, ysh=1.08, yt=1.15, rw=0.82, yr=1.96, crown=0.03, iw=0.04)),
            K(1.25, "cabin", "roof_front", **side(ym=0.60, ysh=1.06, yt=1.12, rw=0.80, yr=1.95, crown=0.03, iw=0.05)),
            K(1.80, "deck", "cowl", **side(ym=0.60, ysh=1.0, yt=1.06, yc=1.09)),
            K(2.20, "deck", **side(yb=0.25, ys=0.33, ym=0.58, ysh=0.90, yt=0.95, hw=0.985, yc=0.98)),
            K(2.32, "deck", **side(yb=0.27, ys=0.33, ym=0.56, ysh=0.84, yt=0.88, hw=0.95, yc=0.90, ifl=0.12)),
        ],
        details=details_van,
    ),
    # 015 — a four-door saloon: three boxes, a proper boot behind the rear window.
    "015": dict(
        W=1.80, H=1.44, axles=(-1.38, 1.36), z_rear=-2.30, z_front=2.30,
        z_hood_front=2.05, pillar_part="Body", sill_part="Trim",
        front_quarter_glass=True, rear_quarter_glass=True,
        seam_z=[-0.5, 0.55], cuts=seam_cuts(-0.5, 0.55),
        keyframes=[
            K(-2.30, "deck", **side(yb=0.30, ys=0.36, ym=0.56, ysh=0.86, yt=0.90, hw=0.93, yc=0.92, ifl=0.14)),
            K(-2.18, "deck", "tail1", **side(yb=0.22, ys=0.32, ym=0.57, ysh=0.90, yt=0.94, hw=0.98, yc=0.97)),
            K(-1.55, "deck", "deck", **side(ysh=0.90, yt=0.95, yc=0.99)),
            K(-0.95, "cabin", "roof_rear", **side(ysh=0.90, yt=0.95, rw=0.58, yr=1.40, crown=0.03)),
            K(-0.02, "cabin", "pillar", **side(ysh=0.90, yt=0.95, rw=0.6, yr=1.42, crown=0.035)),
            K(0.52, "cabin", "roof_front", **side(ysh=0.89, yt=0.94, rw=0.59, yr=1.41, crown=0.035)),
            K(1.25, "deck", "cowl", **side(ysh=0.88, yt=0.93, yc=0.96)),
            K(2.05, "deck", "nose1", **side(yb=0.22, ys=0.30, ym=0.52, ysh=0.78, yt=0.82, hw=0.975, yc=0.85)),
            K(2.30, "deck", **side(yb=0.26, ys=0.31, ym=0.50, ysh=0.70, yt=0.73, hw=0.91, yc=0.75, ifl=0.14)),
        ],
        details=details_coupe,
    ),
    # 025 — an estate: the saloon's nose with the roof carried on to a tall, square tailgate.
    "025": dict(
        W=1.82, H=1.48, axles=(-1.40, 1.38), z_rear=-2.36, z_front=2.30,
        z_hood_front=2.1, pillar_part="Body", sill_part="Trim",
        front_quarter_glass=True, rear_quarter_glass=True,
        seam_z=[-0.55, 0.55], cuts=seam_cuts(-0.55, 0.55),
        keyframes=[
            K(-2.36, "deck", **side(yb=0.30, ys=0.36, ym=0.56, ysh=0.86, yt=0.92, hw=0.93, yc=0.94, ifl=0.14)),
            K(-2.28, "deck", "deck", **side(yb=0.22, ys=0.32, ym=0.57, ysh=0.90, yt=0.95, hw=0.98, yc=0.98)),
            K(-2.12, "cabin", "roof_rear", **side(ysh=0.90, yt=0.95, rw=0.6, yr=1.44, crown=0.03)),
            K(-1.30, "cabin", "pillar", **side(ysh=0.90, yt=0.95, rw=0.61, yr=1.46, crown=0.03)),
            K(-0.05, "cabin", "pillar", **side(ysh=0.90, yt=0.95, rw=0.61, yr=1.46, crown=0.035)),
            K(0.52, "cabin", "roof_front", **side(ysh=0.89, yt=0.94, rw=0.6, yr=1.45, crown=0.035)),
            K(1.25, "deck", "cowl", **side(ysh=0.88, yt=0.93, yc=0.96)),
            K(2.10, "deck", **side(yb=0.22, ys=0.30, ym=0.52, ysh=0.77, yt=0.81, hw=0.975, yc=0.84)),
            K(2.30, "deck", **side(yb=0.26, ys=0.31, ym=0.50, ysh=0.70, yt=0.73, hw=0.90, yc=0.75, ifl=0.14)),
        ],
        details=details_hatch,
    ),
    # 035 — a pickup: a tall cab on a raised chassis, a long nose and a covered load bed.
    "035": dict(
        W=1.96, H=1.86, axles=(-1.70, 1.55), z_rear=-2.70, z_front=2.55,
        z_hood_front=2.45, pillar_part="Body", sill_part="Trim", flare=0.04, lip=0.05,
        front_quarter_glass=True, rear_quarter_glass=False,
        seam_z=[-0.3, 0.75], cuts=seam_cuts(-0.3, 0.75),
        keyframes=[
            K(-2.70, "deck", **side(yb=0.45, ys=0.50, ym=0.70, ysh=1.02, yt=1.06, hw=0.97, yc=1.07, ifl=0.08)),
            K(-2.62, "deck", **side(yb=0.42, ys=0.48, ym=0.70, ysh=1.06, yt=1.10, hw=0.99, yc=1.11)),
            K(-0.72, "deck", "deck", **side(yb=0.42, ys=0.48, ym=0.70, ysh=1.06, yt=1.10, yc=1.11)),
            K(-0.66, "cabin", "roof_rear", **side(yb=0.42, ys=0.48, ym=0.70, ysh=1.06, yt=1.12, rw=0.72, yr=1.82,
                                                  crown=0.03, iw=0.06)),
            K(0.62, "cabin", "roof_front", **side(yb=0.42, ys=0.48, ym=0.70, ysh=1.06, yt=1.12, rw=0.72, yr=1.84,
                                                  crown=0.03, iw=0.06)),
            K(1.30, "deck", "cowl", **side(yb=0.42, ys=0.48, ym=0.70, ysh=1.06, yt=1.10, yc=1.14)),
            K(2.45, "deck", **side(yb=0.42, ys=0.48, ym=0.70, ysh=1.02, yt=1.06, hw=0.99, yc=1.09)),
            K(2.55, "deck", **side(yb=0.44, ys=0.48, ym=0.68, ysh=0.98, yt=1.02, hw=0.97, yc=1.04, ifl=0.08)),
        ],
        details=details_pickup,
    ),
    # 045 — a roadster: short and low, a small soft top well back, long nose.
    "045": dict(
        W=1.76, H=1.16, axles=(-1.18, 1.22), z_rear=-1.92, z_front=2.02,
        z_hood_front=1.8, pillar_part="Trim", sill_part="Trim", flare=0.02,
        front_quarter_glass=False, rear_quarter_glass=False, frame_w=0.03,
        seam_z=[0.55], cuts=seam_cuts(0.55),
        keyframes=[
            K(-1.92, "deck", **side(yb=0.28, ys=0.33, ym=0.50, ysh=0.74, yt=0.77, hw=0.92, yc=0.79, ifl=0.14)),
            K(-1.80, "deck", "tail1", **side(yb=0.20, ys=0.29, ym=0.52, ysh=0.79, yt=0.82, hw=0.98, yc=0.85)),
            K(-1.20, "deck", "deck", **side(ysh=0.79, yt=0.82, yc=0.86)),
            K(-0.70, "cabin", "roof_rear", **side(ysh=0.78, yt=0.81, rw=0.5, yr=1.12, crown=0.04, iw=0.1)),
            K(-0.15, "cabin", "roof_front", **side(ysh=0.78, yt=0.81, rw=0.52, yr=1.13, crown=0.04, iw=0.1)),
            K(0.45, "deck", "cowl", **side(ysh=0.77, yt=0.80, yc=0.83)),
            K(1.80, "deck", "nose1", **side(yb=0.2, ys=0.28, ym=0.48, ysh=0.64, yt=0.68, hw=0.975, yc=0.71)),
            K(2.02, "deck", **side(yb=0.22, ys=0.26, ym=0.40, ysh=0.52, yt=0.55, hw=0.88, yc=0.57, ifl=0.14)),
        ],
        details=details_coupe,
    ),
    # 055 — a rally car: a hatch on long-travel springs with flared arches, a scoop and a wing.
    "055": dict(
        W=1.84, H=1.46, axles=(-1.25, 1.27), z_rear=-1.95, z_front=2.08,
        z_hood_front=1.9, pillar_part="Body", sill_part="Trim", flare=0.06, lip=0.045,
        front_quarter_glass=True, rear_quarter_glass=True,
        seam_z=[-0.18, 0.8], cuts=seam_cuts(-0.18, 0.8),
        keyframes=[
            K(-1.95, "deck", **side(yb=0.32, ys=0.38, ym=0.57, ysh=0.85, yt=0.91, hw=0.92, yc=0.94, ifl=0.14)),
            K(-1.86, "deck", "deck", **side(yb=0.25, ys=0.34, ym=0.57, ysh=0.89, yt=0.95, hw=0.975, yc=0.98)),
            K(-1.62, "cabin", "roof_rear", **side(ys=0.31, yt=0.96, rw=0.56, yr=1.41, crown=0.03)),
            K(-0.12, "cabin", "pillar", **side(ys=0.31, yt=0.95, rw=0.6, yr=1.44, crown=0.035)),
            K(0.44, "cabin", "roof_front", **side(ys=0.31, yt=0.94, rw=0.59, yr=1.43, crown=0.035)),
            K(1.25, "deck", "cowl", **side(ys=0.31, ysh=0.88, yt=0.94, yc=0.97)),
            K(1.90, "deck", **side(yb=0.24, ys=0.32, ym=0.53, ysh=0.77, yt=0.81, hw=0.975, yc=0.84)),
            K(2.08, "deck", **side(yb=0.26, ys=0.32, ym=0.50, ysh=0.69, yt=0.72, hw=0.90, yc=0.74, ifl=0.14)),
        ],
        details=details_rally,
    ),
    # 010 — a small hatchback: short nose, tall glasshouse, upright tail.
    "010": dict(
        W=1.74, H=1.45, axles=(-1.22, 1.25), z_rear=-1.88, z_front=2.02,
        z_hood_front=1.86, pillar_part="Body", sill_part="Trim",
        front_quarter_glass=True, rear_quarter_glass=True,
        seam_z=[-0.16, 0.78], cuts=seam_cuts(-0.16, 0.78),
        keyframes=[
            K(-1.88, "deck", **side(yb=0.30, ys=0.36, ym=0.56, ysh=0.84, yt=0.90, hw=0.92, yc=0.93, ifl=0.14)),
            K(-1.80, "deck", "deck", **side(yb=0.22, ys=0.32, ym=0.56, ysh=0.88, yt=0.94, hw=0.975, yc=0.97)),
            K(-1.58, "cabin", "roof_rear", **side(yt=0.95, rw=0.56, yr=1.40, crown=0.03)),
            K(-0.10, "cabin", "pillar", **side(yt=0.94, rw=0.6, yr=1.43, crown=0.035)),
            K(0.42, "cabin", "roof_front", **side(yt=0.93, rw=0.59, yr=1.42, crown=0.035)),
            K(1.22, "deck", "cowl", **side(ysh=0.87, yt=0.93, yc=0.96)),
            K(1.86, "deck", **side(yb=0.22, ys=0.30, ym=0.52, ysh=0.76, yt=0.80, hw=0.975, yc=0.83)),
            K(2.02, "deck", **side(yb=0.26, ys=0.31, ym=0.50, ysh=0.68, yt=0.71, hw=0.90, yc=0.73, ifl=0.14)),
        ],
        details=details_hatch,
    ),
    # 020 — a two-door coupe: long hood, fastback glass into a short boot, pillarless sides.
    "020": dict(
        W=1.80, H=1.35, axles=(-1.32, 1.30), z_rear=-2.12, z_front=2.23,
        z_hood_front=1.95, pillar_part="Body", sill_part="Trim",
        front_quarter_glass=True, rear_quarter_glass=True, frame_w=0.03,
        seam_z=[-0.5, 0.82], cuts=seam_cuts(-0.5, 0.82),
        keyframes=[
            K(-2.12, "deck", **side(yb=0.30, ys=0.36, ym=0.55, ysh=0.80, yt=0.84, hw=0.93, yc=0.86, ifl=0.14)),
            K(-2.00, "deck", "tail1", **side(yb=0.22, ys=0.32, ym=0.56, ysh=0.84, yt=0.88, hw=0.98, yc=0.91)),
            K(-1.50, "deck", "deck", **side(ysh=0.86, yt=0.90, yc=0.95)),
            K(-0.72, "cabin", "roof_rear", **side(ysh=0.86, yt=0.91, rw=0.53, yr=1.31, crown=0.035)),
            K(0.22, "cabin", "roof_front", **side(ysh=0.86, yt=0.90, rw=0.56, yr=1.33, crown=0.035)),
            K(1.05, "deck", "cowl", **side(ysh=0.85, yt=0.89, yc=0.93)),
            K(1.95, "deck", "nose1", **side(yb=0.2, ys=0.29, ym=0.50, ysh=0.74, yt=0.78, hw=0.975, yc=0.82)),
            K(2.23, "deck", **side(yb=0.24, ys=0.29, ym=0.44, ysh=0.58, yt=0.62, hw=0.9, yc=0.64, ifl=0.14)),
        ],
        details=details_coupe,
    ),
    # 030 — a muscle car: long flat hood with a scoop, blunt nose, fastback, flared arches.
    "030": dict(
        W=1.92, H=1.33, axles=(-1.45, 1.38), z_rear=-2.25, z_front=2.50,
        z_hood_front=2.30, pillar_part="Body", sill_part="Body", flare=0.035,
        front_quarter_glass=True, rear_quarter_glass=False, frame_w=0.03,
        seam_z=[-0.7, 0.9], cuts=seam_cuts(-0.7, 0.9),
        keyframes=[
            K(-2.25, "deck", **side(yb=0.30, ys=0.36, ym=0.58, ysh=0.88, yt=0.90, hw=0.96, yc=0.92, ifl=0.12)),
            K(-2.15, "deck", **side(yb=0.22, ys=0.32, ym=0.58, ysh=0.90, yt=0.93, hw=0.99, yc=0.95)),
            K(-1.50, "deck", "deck", **side(ysh=0.90, yt=0.94, yc=0.98)),
            K(-0.80, "cabin", "roof_rear", **side(ysh=0.9, yt=0.95, rw=0.56, yr=1.30, crown=0.03)),
            K(0.05, "cabin", "roof_front", **side(ysh=0.9, yt=0.95, rw=0.58, yr=1.32, crown=0.03)),
            K(0.75, "deck", "cowl", **side(ysh=0.9, yt=0.94, yc=0.98)),
            K(2.30, "deck", **side(yb=0.22, ys=0.31, ym=0.56, ysh=0.84, yt=0.88, hw=0.99, yc=0.92)),
            K(2.50, "deck", **side(yb=0.26, ys=0.31, ym=0.53, ysh=0.80, yt=0.84, hw=0.96, yc=0.86, ifl=0.12)),
        ],
        details=details_muscle,
    ),
    # 040 — a front-engined sports car: long low hood, cabin set back, wing on stands.
    "040": dict(
        W=1.90, H=1.25, axles=(-1.30, 1.28), z_rear=-2.12, z_front=2.33,
        z_hood_front=2.05, pillar_part="Trim", sill_part="Trim", flare=0.02,
        front_quarter_glass=True, rear_quarter_glass=True, frame_w=0.03,
        seam_z=[-0.45, 0.8], cuts=seam_cuts(-0.45, 0.8) + [2.17], lamp_z=2.17,
        keyframes=[
            K(-2.12, "deck", **side(yb=0.30, ys=0.35, ym=0.55, ysh=0.78, yt=0.80, hw=0.92, yc=0.82, ifl=0.14)),
            K(-2.00, "deck", **side(yb=0.20, ys=0.30, ym=0.56, ysh=0.84, yt=0.87, hw=0.985, yc=0.89)),
            K(-1.35, "deck", "deck", **side(ysh=0.83, yt=0.86, yc=0.90)),
            K(-0.66, "cabin", "roof_rear", **side(ysh=0.82, yt=0.86, rw=0.50, yr=1.22, crown=0.035)),
            K(0.10, "cabin", "roof_front", **side(ysh=0.81, yt=0.85, rw=0.53, yr=1.24, crown=0.035)),
            K(0.88, "deck", "cowl", **side(ysh=0.80, yt=0.84, yc=0.87)),
            K(2.05, "deck", "nose1", **side(yb=0.2, ys=0.28, ym=0.50, ysh=0.68, yt=0.72, hw=0.98, yc=0.75)),
            K(2.33, "deck", **side(yb=0.22, ys=0.26, ym=0.40, ysh=0.52, yt=0.55, hw=0.88, yc=0.57, ifl=0.14)),
        ],
        details=details_sports,
    ),
    # 050 — a mid-engined supercar: cab-forward canopy, short low nose, long engine cover.
    "050": dict(
        W=2.00, H=1.15, axles=(-1.35, 1.32), z_rear=-2.18, z_front=2.37,
        z_hood_front=2.05, pillar_part="Trim", sill_part="Trim", flare=0.03,
        front_quarter_glass=True, rear_quarter_glass=False, frame_w=0.03, a_pillar_w=0.05,
        seam_z=[0.82], cuts=seam_cuts(0.82) + [2.2], lamp_z=2.2,
        keyframes=[
            K(-2.18, "deck", **side(yb=0.26, ys=0.31, ym=0.52, ysh=0.78, yt=0.80, hw=0.93, yc=0.82, ifl=0.14)),
            K(-2.06, "deck", **side(yb=0.16, ys=0.26, ym=0.54, ysh=0.82, yt=0.86, hw=0.99, yc=0.88)),
            K(-1.70, "deck", "deck", **side(yb=0.16, ys=0.26, ysh=0.83, yt=0.87, yc=0.91)),
            K(-0.55, "cabin", "roof_rear", **side(yb=0.15, ys=0.25, ym=0.5, ysh=0.78, yt=0.84, rw=0.48,
                                                  yr=1.12, crown=0.035, iw=0.14)),
            K(0.15, "cabin", "roof_front", **side(yb=0.15, ys=0.25, ym=0.48, ysh=0.74, yt=0.79, rw=0.50,
                                                  yr=1.14, crown=0.035, iw=0.12)),
            K(1.00, "deck", "cowl", **side(yb=0.15, ys=0.25, ym=0.46, ysh=0.68, yt=0.72, yc=0.74)),
            K(2.05, "deck", "nose1", **side(yb=0.17, ys=0.24, ym=0.42, ysh=0.55, yt=0.58, hw=0.97, yc=0.60)),
            K(2.37, "deck", **side(yb=0.18, ys=0.21, ym=0.32, ysh=0.40, yt=0.43, hw=0.85, yc=0.44, ifl=0.14)),
        ],
        details=details_super,
    ),
    # 060 — a hypercar: teardrop canopy, blade nose, fin and a tall wing.
    "060": dict(
        W=2.04, H=1.12, axles=(-1.42, 1.36), z_rear=-2.30, z_front=2.40,
        z_hood_front=2.10, pillar_part="Trim", sill_part="Trim", flare=0.04,
        front_quarter_glass=True, rear_quarter_glass=False, frame_w=0.03, a_pillar_w=0.05,
        seam_z=[0.86], cuts=seam_cuts(0.86) + [2.25], lamp_z=2.25,
        keyframes=[
            K(-2.30, "deck", **side(yb=0.24, ys=0.29, ym=0.50, ysh=0.74, yt=0.76, hw=0.92, yc=0.78, ifl=0.14)),
            K(-2.18, "deck", **side(yb=0.15, ys=0.24, ym=0.52, ysh=0.80, yt=0.83, hw=0.99, yc=0.85)),
            K(-1.75, "deck", "deck", **side(yb=0.15, ys=0.24, ysh=0.82, yt=0.86, yc=0.90)),
            K(-0.50, "cabin", "roof_rear", **side(yb=0.14, ys=0.24, ym=0.48, ysh=0.76, yt=0.82, rw=0.42,
                                                  yr=1.08, crown=0.04, iw=0.2)),
            K(0.20, "cabin", "roof_front", **side(yb=0.14, ys=0.24, ym=0.46, ysh=0.72, yt=0.77, rw=0.44,
                                                  yr=1.10, crown=0.04, iw=0.18)),
            K(1.05, "deck", "cowl", **side(yb=0.14, ys=0.24, ym=0.44, ysh=0.66, yt=0.70, yc=0.72)),
            K(2.10, "deck", "nose1", **side(yb=0.15, ys=0.23, ym=0.40, ysh=0.50, yt=0.52, hw=0.96, yc=0.54)),
            K(2.40, "deck", **side(yb=0.16, ys=0.19, ym=0.28, ysh=0.34, yt=0.36, hw=0.84, yc=0.37, ifl=0.14)),
        ],
        details=details_hyper,
    ),
}


# ---------------------------------------------------------------------------------------------
# 8. Car templates and display bodies
# ---------------------------------------------------------------------------------------------

PART_MATERIALS = {
    "Body": "CarMaterials/carpaint_main",
    "Hood": "CarMaterials/carpaint_hood",
    "Roof": "CarMaterials/carpaint_roof",
    "Spoiler": "CarMaterials/carpaint_spoiler",
    "WindowsFront": "CarMaterials/carpaint_windows",
    "WindowsSideBack": "CarMaterials/carpaint_windows_sideback",
    "HeadLights": "CarMaterials/headlight",
    "BrakeLights": None,  # BrakeLightMaterials/<id>
    "Trim": "CarMaterials/trim",
}
WHEELS = ("FL", "FR", "RL", "RR")
PARTS_LAYER = 9          # car assembly moves body parts to this layer; the shadow skips it
SPRING_TARGET = 0.5      # suspension rest point along the travel


ENGINE_MAX_LEVEL = 20    # the garage's top engine level: the pitch table has an entry for each

# The showroom's names, in the order the cars come on the turntable.
DISPLAY_NAMES = {
    "010": "CITY HATCH", "012": "CARGO VAN", "015": "SALOON", "020": "COUPE", "025": "ESTATE",
    "030": "MUSCLE", "035": "PICKUP", "040": "GT SPORT", "045": "ROADSTER", "050": "SUPERCAR",
    "055": "RALLY", "060": "HYPERCAR",
}


def stock(car_id, level, price, torque, top, handling, gear, offroad, weight, color, rim, size, height=0.2,
          camber=0.0, view=5.5, diamonds=False, rim_color=(0.75, 0.75, 0.78, 1), caliper=(0.8, 0.08, 0.05, 1),
          points=1.0):
    return {"type": "StockCarProperties", "carID": car_id, "requiredLevel": level, "price": price,
            "diamondPrice": diamonds, "stockColor": list(color), "stockBodySoftness": 0.97,
            "stockRimColor": list(rim_color), "stockTireSizeID": size, "stockRimID": rim, "adjustFrontLens": False,
            "stockTorque": torque, "stockTopSpeed": top, "stockHandling": handling, "stockGearDelay": gear,
            "stockRimMetallic": 0.6, "stockRimSoftness": 0.7, "stockWindowColor": [0.05, 0.05, 0.08, 0.55],
            "stockCamber": camber, "stockSuspensionHeight": height, "stockLevelPointMultiplier": points,
            "stockCarViewDistance": view, "stockCaliperColor": list(caliper), "stockOffroadAbility": offroad,
            "weight": weight, "headLensStrenght": 1.0}


# Stock data of the cars added after the first six.
NEW_STOCK = {
    "012": stock("012", 1, 9000, 300, 160, 0.24, 0.5, 1.6, 1750, (0.95, 0.95, 0.92, 1), "010", "050",
                 height=0.24, view=6.6, rim_color=(0.2, 0.2, 0.22, 1)),
    "015": stock("015", 1, 15000, 300, 180, 0.3, 0.45, 1.0, 1300, (0.12, 0.2, 0.36, 1), "030", "040", view=5.8),
    "025": stock("025", 2, 40000, 360, 195, 0.34, 0.42, 1.3, 1400, (0.2, 0.42, 0.28, 1), "020", "040", view=6.0,
                 points=1.05),
    "035": stock("035", 3, 80000, 440, 185, 0.3, 0.42, 2.4, 1800, (0.85, 0.45, 0.1, 1), "040", "050", height=0.28,
                 view=6.6, rim_color=(0.15, 0.15, 0.16, 1), points=1.1),
    "045": stock("045", 5, 40, 520, 232, 0.48, 0.34, 1.0, 1150, (0.95, 0.8, 0.15, 1), "060", "020", view=5.2,
                 diamonds=True, points=1.25),
    "055": stock("055", 6, 90, 600, 235, 0.5, 0.3, 2.8, 1300, (0.95, 0.95, 0.97, 1), "030", "030", height=0.27,
                 camber=2.0, view=5.6, diamonds=True, rim_color=(0.95, 0.6, 0.1, 1), points=1.3),
}


# Stock data of the first six cars, as they were tuned by hand before the generator wrote their
# templates (ints stay ints: the templates keep the values exactly as written).
FIRST_STOCK = {
    "010": {"type": "StockCarProperties", "carID": "010", "requiredLevel": 1, "price": 0, "diamondPrice": False,
        "stockColor": [0.85, 0.1, 0.08, 1], "stockBodySoftness": 0.97, "stockRimColor": [0.75, 0.75, 0.78, 1],
        "stockTireSizeID": "040", "stockRimID": "010", "adjustFrontLens": False, "stockTorque": 280,
        "stockTopSpeed": 170, "stockHandling": 0.28, "stockGearDelay": 0.45, "stockRimMetallic": 0.6,
        "stockRimSoftness": 0.7, "stockWindowColor": [0.05, 0.05, 0.08, 0.55], "stockCamber": 0,
        "stockSuspensionHeight": 0.2, "stockLevelPointMultiplier": 1.0, "stockCarViewDistance": 5.4,
        "stockCaliperColor": [0.8, 0.08, 0.05, 1], "stockOffroadAbility": 1.0, "weight": 1150,
        "headLensStrenght": 1.0},
    "020": {"type": "StockCarProperties", "carID": "020", "requiredLevel": 2, "price": 25000,
        "diamondPrice": False, "stockColor": [0.1, 0.35, 0.85, 1], "stockBodySoftness": 0.97,
        "stockRimColor": [0.2, 0.2, 0.22, 1], "stockTireSizeID": "040", "stockRimID": "020",
        "adjustFrontLens": True, "stockTorque": 340, "stockTopSpeed": 190, "stockHandling": 0.32,
        "stockGearDelay": 0.42, "stockRimMetallic": 0.8, "stockRimSoftness": 0.85,
        "stockWindowColor": [0.04, 0.04, 0.06, 0.6], "stockCamber": 2, "stockSuspensionHeight": 0.18,
        "stockLevelPointMultiplier": 1.1, "stockCarViewDistance": 5.6, "stockCaliperColor": [0.9, 0.75, 0.05, 1],
        "stockOffroadAbility": 1.1, "weight": 1220, "headLensStrenght": 1.1},
    "030": {"type": "StockCarProperties", "carID": "030", "requiredLevel": 3, "price": 60000,
        "diamondPrice": False, "stockColor": [0.95, 0.95, 0.95, 1], "stockBodySoftness": 0.97,
        "stockRimColor": [0.1, 0.1, 0.1, 1], "stockTireSizeID": "030", "stockRimID": "030",
        "adjustFrontLens": False, "stockTorque": 410, "stockTopSpeed": 205, "stockHandling": 0.36,
        "stockGearDelay": 0.4, "stockRimMetallic": 0.3, "stockRimSoftness": 0.6,
        "stockWindowColor": [0.03, 0.03, 0.05, 0.65], "stockCamber": 3, "stockSuspensionHeight": 0.17,
        "stockLevelPointMultiplier": 1.2, "stockCarViewDistance": 5.8, "stockCaliperColor": [0.85, 0.1, 0.1, 1],
        "stockOffroadAbility": 1.2, "weight": 1300, "headLensStrenght": 1.2},
    "040": {"type": "StockCarProperties", "carID": "040", "requiredLevel": 4, "price": 120000,
        "diamondPrice": False, "stockColor": [0.1, 0.1, 0.12, 1], "stockBodySoftness": 0.97,
        "stockRimColor": [0.85, 0.65, 0.2, 1], "stockTireSizeID": "030", "stockRimID": "040",
        "adjustFrontLens": True, "stockTorque": 480, "stockTopSpeed": 220, "stockHandling": 0.4,
        "stockGearDelay": 0.38, "stockRimMetallic": 0.9, "stockRimSoftness": 0.9,
        "stockWindowColor": [0.02, 0.02, 0.03, 0.7], "stockCamber": 4, "stockSuspensionHeight": 0.16,
        "stockLevelPointMultiplier": 1.3, "stockCarViewDistance": 6.0, "stockCaliperColor": [0.95, 0.45, 0.05, 1],
        "stockOffroadAbility": 1.3, "weight": 1380, "headLensStrenght": 1.3},
    "050": {"type": "StockCarProperties", "carID": "050", "requiredLevel": 6, "price": 250000,
        "diamondPrice": False, "stockColor": [0.95, 0.55, 0.05, 1], "stockBodySoftness": 0.97,
        "stockRimColor": [0.15, 0.15, 0.17, 1], "stockTireSizeID": "020", "stockRimID": "050",
        "adjustFrontLens": False, "stockTorque": 560, "stockTopSpeed": 240, "stockHandling": 0.45,
        "stockGearDelay": 0.35, "stockRimMetallic": 0.7, "stockRimSoftness": 0.8,
        "stockWindowColor": [0.03, 0.03, 0.04, 0.7], "stockCamber": 5, "stockSuspensionHeight": 0.15,
        "stockLevelPointMultiplier": 1.4, "stockCarViewDistance": 6.2, "stockCaliperColor": [0.1, 0.1, 0.1, 1],
        "stockOffroadAbility": 1.1, "weight": 1420, "headLensStrenght": 1.4},
    "060": {"type": "StockCarProperties", "carID": "060", "requiredLevel": 8, "price": 150, "diamondPrice": True,
        "stockColor": [0.45, 0.1, 0.7, 1], "stockBodySoftness": 0.97, "stockRimColor": [0.9, 0.9, 0.92, 1],
        "stockTireSizeID": "020", "stockRimID": "060", "adjustFrontLens": True, "stockTorque": 650,
        "stockTopSpeed": 260, "stockHandling": 0.5, "stockGearDelay": 0.32, "stockRimMetallic": 1.0,
        "stockRimSoftness": 0.95, "stockWindowColor": [0.02, 0.02, 0.02, 0.75], "stockCamber": 6,
        "stockSuspensionHeight": 0.14, "stockLevelPointMultiplier": 1.6, "stockCarViewDistance": 6.4,
        "stockCaliperColor": [0.9, 0.9, 0.95, 1], "stockOffroadAbility": 1.5, "weight": 1350,
        "headLensStrenght": 1.5},
}


def load_stock(car_id):
    """The car's StockCarProperties (from FIRST_STOCK or NEW_STOCK); the showroom name comes from
    DISPLAY_NAMES."""
    data = dict(FIRST_STOCK[car_id] if car_id in FIRST_STOCK else NEW_STOCK[car_id])
    data["displayName"] = DISPLAY_NAMES.get(car_id, "")
    return data


def obj(name, position=None, rotation=None, components=None, children=None, tag=None, active=None,
        layer=None, scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        o["rotation"] = [round(v, 3) for v in rotation]
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def renderer(mesh_path, material, cast=True):
    return {"type": "MeshRenderer", "mesh": mesh_path, "material": material, "castShadows": cast}


def look_rotation(direction):
    """Euler angles (pitch, yaw, 0) that turn +z onto `direction`."""
    dx, dy, dz = normalize(direction)
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.asin(max(-1.0, min(1.0, dy))))
    return (pitch, yaw, 0.0)


class CarBuild:
    """One car: its body meshes, numbers derived from the design, and its templates."""

    def __init__(self, car_id, design):
        self.id = car_id
        self.d = dict(design)
        self.d.setdefault("z_hood_rear", kf_z(self.d, "cowl"))
        self.d.setdefault("wheel_x", self.d["W"] / 2 - 0.115)
        self.stock = load_stock(car_id)
        self.body = Body(self.d)
        self.body.loft()
        self.d["details"](self.body)
        self.dashboard()
        self.mesh_paths = {}

    def dashboard(self):
        """A dash panel under the windshield, seen from the inside camera."""
        d = self.d
        zc, zrf = kf_z(d, "cowl"), kf_z(d, "roof_front")
        sec = self.body.section_at(zrf)
        belt = sec[5][1]
        half = sec[5][0] - 0.06
        m = MeshData(self.body.uv_box)
        box(m, (0, belt - 0.04, zrf + 0.12), (2 * half, 0.12, 0.3))
        box(m, (-0.34, belt + 0.03, zrf - 0.12), (0.3, 0.3, 0.03), rot=lambda p: rot_x(p, -20))  # wheel
        self.body.parts["Trim"].append(m)

    # -- meshes ---------------------------------------------------------------------------
    def write_meshes(self):
        for part, mesh in self.body.parts.items():
            if mesh.triangles() == 0:
                continue
            rel = "CarPrefabs/Meshes/%s_%s" % (self.id, part)
            write_json(rel, mesh.to_json())
            self.mesh_paths[part] = rel
    def triangle_count(self):
        return sum(m.triangles() for m in self.body.parts.values())

    # -- pieces shared by the car and its display body ----------------------------------
    def parts_object(self):
        kids = []
        for part in Body.PARTS:
            if part not in self.mesh_paths:
                continue
            mat = PART_MATERIALS[part] or "BrakeLightMaterials/" + self.id
            cast = part not in ("WindowsFront", "WindowsSideBack", "HeadLights", "BrakeLights")
            r = renderer(self.mesh_paths[part], mat, cast)
            if part == "Spoiler":
                r["receiveShadows"] = False  # thin blades speckle under the sun's shadow map
            kids.append(obj(part, layer=PARTS_LAYER, components=[r]))
        zr, zf = kf_z(self.d, "roof_rear"), kf_z(self.d, "roof_front")
        roof_y = self.body.section_at((zr + zf) / 2)[7][1]
        kids.append(obj("RoofScoopPosition", position=(0, roof_y, (zr + zf) / 2 + 0.1), layer=PARTS_LAYER))
        return obj("Parts", layer=PARTS_LAYER, children=kids)

    def wheel_position(self, w):
        x = self.d["wheel_x"] * (-1 if w[1] == "L" else 1)
        z = self.d["axles"][1] if w[0] == "F" else self.d["axles"][0]
        return (x, WHEEL_RADIUS, z)

    def brake_children(self, w):
        # The caliper sits at the top rear of the disc, inside the smallest rim. Wheels and brakes
        # are on the parts layer too: the car's shadow falls past them onto the ground.
        return [
            obj("BrakeDisc" + w, layer=PARTS_LAYER,
                components=[renderer("CarPrefabs/Meshes/BrakeDisc", "CarMaterials/brake_disc", False)]),
            obj("Caliper" + w, tag="caliper", position=(0, 0.072, -0.092), rotation=(-52, 0, 0), layer=PARTS_LAYER,
                components=[renderer("CarPrefabs/Meshes/Caliper", "CarMaterials/caliper", False)]),
        ]

    # -- the driving car ----------------------------------------------------------------
    def physics(self):
        d, s = self.d, self.stock
        mass = float(s["weight"])
        level = int(s["requiredLevel"])
        travel = float(s["stockSuspensionHeight"])
        share = mass / 4.0
        freq = 1.55 + 0.06 * level                         # ride frequency, Hz: firmer up the range
        spring = round(share * (2 * math.pi * freq) ** 2, -2)
        grip = 1.0 + 0.02 * level
        max_rpm = 6600 + 250 * level
        gears = [3.35, 2.15, 1.55, 1.2, 0.98, 0.82] if level < 3 else [3.1, 2.05, 1.5, 1.18, 0.96, 0.8, 0.68]
        zf, zr = d["axles"][1], d["axles"][0]
        mid = self.body.section_at(0.0)
        low = max(mid[0][1], 0.19) + 0.02
        belt = mid[5][1]
        length_ = d["z_front"] - d["z_rear"]
        zc, zrr = kf_z(d, "cowl"), kf_z(d, "roof_rear")
        zrf = kf_z(d, "roof_front")
        roof = self.body.section_at((zrr + zrf) / 2)[7][1]
        cab_w = 2 * self.body.section_at((zrr + zrf) / 2)[6][0] + 0.1
        curve = lambda ex, ev, asl, av, st: {"extremumSlip": ex, "extremumValue": ev, "asymptoteSlip": asl,
                                             "asymptoteValue": av, "stiffness": round(st, 3)}
        wheel = {
            "type": "WheelCollider", "radius": WHEEL_RADIUS, "mass": 20, "wheelDampingRate": 0.25,
            "suspensionDistance": travel,
            # The anchor is the wheel's centre at rest: the suspension top sits above it by the
            # part of the travel left below the spring's rest point.
            "center": [0, round(travel * (1 - SPRING_TARGET), 4), 0],
            "forceAppPointDistance": 0.18,
            "camber": float(s.get("stockCamber", 0)),
            "suspensionSpring": {"spring": spring, "damper": 3000, "targetPosition": SPRING_TARGET},
            "forwardFriction": curve(0.4, 1.0, 0.8, 0.5, grip),
            "sidewaysFriction": curve(0.2, 1.0, 0.5, 0.75, grip),
        }
        comps = [
            {"type": "Rigidbody", "mass": mass, "drag": 0.01, "angularDrag": 0.1,
             "centerOfMass": [0, 0.32, round(0.03 * (zf + zr), 3)]},
            {"type": "BoxCollider", "size": [round(d["W"] - 0.06, 3), round(belt - low, 3), round(length_ - 0.06, 3)],
             "center": [0, round((belt + low) / 2, 3), round((d["z_front"] + d["z_rear"]) / 2, 3)],
             "friction": 0.3},
            {"type": "BoxCollider", "size": [round(cab_w, 3), round(roof - belt, 3), round(zc - zrr - 0.2, 3)],
             "center": [0, round((roof + belt) / 2, 3), round((zc + zrr) / 2 - 0.05, 3)], "friction": 0.3},
            {"type": "VehicleController", "wheelFL": "WheelFL", "wheelFR": "WheelFR", "wheelRL": "WheelRL",
             "wheelRR": "WheelRR",
             "maxEngineTorque": round(s["stockTorque"] / 1.4, 1), "minEngineRPM": 900, "maxEngineRPM": max_rpm,
             "peakTorqueRPM": round(max_rpm * 0.66, -1), "maxSpeed": round(s["stockTopSpeed"] / 1.2, 1),
             "maxReverseSpeed": 40, "engineBraking": 0.12,
             "gearRatios": gears, "reverseGearRatio": 3.2, "finalDriveRatio": 0,
             "gearShiftingDelay": s["stockGearDelay"], "automaticGear": True,
             "gearShiftUpRPM": round(max_rpm * 0.9, -1), "gearShiftDownRPM": round(max_rpm * 0.45, -1),
             "wheelDrive": "AWD",
             "brakeTorque": 6000, "handbrakeTorque": 8000, "maxSteerAngle": 36, "highSpeedSteerAngle": 9,
             "steerHelperLinearVelStrength": s["stockHandling"],
             "useTurbo": False, "turboLevelMultiplier": 0, "useNOS": False, "NoS": 100, "maxNoS": 100,
             "nosConsumption": 25, "nosSpeedBonus": 1.15,
             "ABS": True, "ESP": False, "TCS": True,
             "airborneDownforce": round(mass * 0.5), "aerodynamicDrag": round(0.38 - 0.015 * level, 3),
             "damageMultiplier": 0.5,
             "minEngineSoundPitch": 0.8, "maxEngineSoundPitch": self.engine_pitch()[0],
             "minEngineSoundVolume": 0.3, "maxEngineSoundVolume": 1.0,
             "driftSlipThreshold": 0.2, "driftMinSpeed": 15,
             "gripSettings": {
                 "frontForward": curve(0.4, 1.0, 0.8, 0.5, grip), "frontSideways": curve(0.2, 1.0, 0.5, 0.75, grip),
                 "rearForward": curve(0.4, 1.0, 0.8, 0.5, grip), "rearSideways": curve(0.2, 1.0, 0.5, 0.75, grip),
                 "steerHelperScale": 1.0},
             "driftSettings": {
                 "frontForward": curve(0.4, 1.0, 0.8, 0.6, grip),
                 "frontSideways": curve(0.2, 0.95, 0.5, 0.75, grip),
                 "rearForward": curve(0.5, 0.9, 1.0, 0.6, grip),
                 "rearSideways": curve(0.25, 0.75, 0.7, 0.55, grip * 0.85),
                 "steerHelperScale": 0.3}},
        ]
        return comps, wheel

    def engine_pitch(self):
        """Maximum engine sound pitch for every engine level the garage sells (0..ENGINE_MAX_LEVEL):
        a gentle climb."""
        level = int(self.stock["requiredLevel"])
        lo = 1.58 + 0.01 * level
        hi = 2.04 + 0.008 * level
        n = ENGINE_MAX_LEVEL
        return [round(lo + (hi - lo) * (i / float(n)) ** 0.85, 3) for i in range(n + 1)]

    def flare(self, name, at, brightness, color, kind):
        comps = [{"type": "LensFlare", "brightness": brightness, "color": list(color)},
                 {"type": "FrontLens" if kind == "front" else "RearLensFlare"}]
        return obj(name, position=at, components=comps)

    def flare_groups(self):
        L = self.body.lights
        heads = L["head"]
        brakes = L["brake"]
        groups = [
            obj("BrakeLightFlares", active=False, children=[
                self.flare("BrakeFlare%d" % i, p, 0.7, (1, 0.08, 0.04, 1), "rear") for i, p in enumerate(brakes)]),
            obj("HeadLightFlares", children=[
                self.flare("HeadFlare%d" % i, p, 0.9, (1, 0.97, 0.88, 1), "front") for i, p in enumerate(heads)]),
            obj("ReverseLightFlares", active=False, children=[
                self.flare("ReverseFlare%d" % i, p, 0.45, (1, 1, 1, 1), "rear")
                for i, p in enumerate(L["reverse"])]),
            obj("IndicatorFlares", active=False, children=[
                self.flare("IndicatorFlare%d" % i, p, 0.4, (1, 0.55, 0.05, 1), "front")
                for i, p in enumerate(L["indicator_front"])] + [
                self.flare("IndicatorFlare%d" % (i + len(L["indicator_front"])), p, 0.4, (1, 0.55, 0.05, 1), "rear")
                for i, p in enumerate(L["indicator_rear"])]),
            obj("BackLightFlares", children=[
                self.flare("BackFlare%d" % i, p, 0.35, (1, 0.12, 0.08, 1), "rear") for i, p in enumerate(brakes)]),
        ]
        return groups

    def shadow_projector(self):
        d = self.d
        length_ = d["z_front"] - d["z_rear"]
        size = (length_ + 0.25) / 1.76
        aspect = (d["W"] + 0.12) / (1.6 * size)
        zc = (d["z_front"] + d["z_rear"]) / 2
        return obj("ShadowProjector", position=(0, 1.6, zc), rotation=(90, 0, 0), components=[
            {"type": "Projector", "material": "CarMaterials/shadow_projector", "orthographic": True,
             "orthographicSize": round(size, 3), "aspectRatio": round(aspect, 3), "nearClipPlane": 0.1,
             "farClipPlane": 3.2, "ignoreLayers": 1 << PARTS_LAYER}])

    def camera_anchors(self):
        d = self.d
        zrf, zc = kf_z(d, "roof_front"), kf_z(d, "cowl")
        roof = self.body.section_at(zrf)[7][1]
        belt = self.body.section_at(zrf)[5][1]
        cowl = self.body.section_at(zc)[7][1]
        # The game puts the camera 3 m ahead of an anchor (local (0, 0, 3)): on the hood just
        # ahead of the windshield, and at the driver's eyes (left-hand drive).
        hood = (0, cowl + 0.16, zc + 0.08 - 3.0)
        inside = (-0.34, min(belt + 0.3, roof - 0.13), zrf - 0.5 - 3.0)
        return [obj("HoodCamera", position=hood, active=False), obj("InsideCamera", position=inside, active=False)]

    def car_template(self):
        comps, wheel = self.physics()
        keeper = {"type": "CarKeeper", "hoodCameraTransform": "HoodCamera", "insideCameraTransform": "InsideCamera",
                  "wheelTransforms": ["Wheel" + w for w in WHEELS], "shadowProjector": "ShadowProjector",
                  "skidAudioPitch": round(1.05 - 0.02 * int(self.stock["requiredLevel"]), 3),
                  "updateEnginePitch": True, "enginePitch": self.engine_pitch()}
        parts_keeper = {"type": "PartKeeperSimple", "partsParentPosition": "Parts",
                        "wheelPositions": ["Wheel" + w for w in WHEELS],
                        "roofScoopPosition": "Parts/RoofScoopPosition"}
        flares = {"type": "LensFlaresArray", "brakelights": "BrakeLightFlares", "headlights": "HeadLightFlares",
                  "reverselights": "ReverseLightFlares", "indicators": "IndicatorFlares",
                  "backlights": "BackLightFlares"}
        children = [obj("c", position=(0, 1.0, 0)), self.parts_object()]
        for w in WHEELS:
            children.append(obj("Wheel" + w, position=self.wheel_position(w), components=[dict(wheel)],
                                children=self.brake_children(w)))
        children += self.flare_groups()
        children.append(self.shadow_projector())
        children += self.camera_anchors()
        # CarCollision: the car's ground state and its reactions to the map's triggers.
        return obj(self.id + "_Car", tag="Player",
                   components=[self.stock] + comps + [keeper, parts_keeper, flares, {"type": "CarCollision"}],
                   children=children)

    def parts_simple_template(self):
        """The display-only body: the same parts and wheel anchors, no physics."""
        children = [self.parts_object()]
        for w in WHEELS:
            children.append(obj("Wheel" + w, position=self.wheel_position(w), children=self.brake_children(w)))
        comps = [{"type": "PartKeeperSimple", "partsParentPosition": "Parts",
                  "wheelPositions": ["Wheel" + w for w in WHEELS], "roofScoopPosition": "Parts/RoofScoopPosition"},
                 # Car assembly runs it once the wheels are on: the baked shadow stands in for
                 # real-time shadows of the display body.
                 {"type": "MeshShadowEditor", "editCastingShadows": True, "castShadows": False,
                  "editReceivingShadows": False, "receiveShadows": True, "callManually": True}]
        return obj(self.id + "_PartsSimple", components=comps, children=children)

    def shadow_template(self):
        d = self.d
        zc = (d["z_front"] + d["z_rear"]) / 2
        size = [round(d["W"] + 0.55, 3), round(d["z_front"] - d["z_rear"] + 0.7, 3)]
        # Assembly places the root at the display body's origin; the quad sits under the body.
        return obj(self.id, children=[obj("Shadow", position=(0, 0.012, zc), components=[
            {"type": "MeshRenderer", "mesh": {"shape": "plane", "size": size},
             "material": "CarMaterials/shadow_baked", "castShadows": False, "receiveShadows": False}])])

    def write(self):
        self.write_meshes()
        write_json("BrakeLightMaterials/%s" % self.id, {"shader": "Emissive", "colors": {"_Color": [1.0, 0.05, 0.03, 1]},
                                                       "floats": {"_Intensity": 1.0}})
        write_json("CarPrefabs/%s_Car" % self.id, self.car_template())
        write_json("CarPartsSimple/%s_PartsSimple" % self.id, self.parts_simple_template())
        write_json("CarShadows/%s" % self.id, self.shadow_template())


# ---------------------------------------------------------------------------------------------
# 9. Rims and tyres
#
# Modelled for a left-hand wheel: the axle along x, the outer face looking along −x. Car
# assembly turns right-hand ones round (0, 180, 0) and scales rims by (1, s, s) for the tyre size;
# tyres are never scaled, so each size has its own opening and all share the outer radius.
# ---------------------------------------------------------------------------------------------

RIM_PRICES = {"010": 0, "020": 2000, "030": 3500, "040": 5000, "050": 8000, "060": 12000}
BARREL = (0.55, 0.55, 0.57, 1.0)     # the rim's inside, in shade behind the spokes
CAP_DARK = (0.3, 0.3, 0.32, 1.0)


def spoke_path(mesh, pts, thickness, ridge=0.0, color=None):
    """A spoke along (radius, angle in degrees, width, x of its face) points from the hub out.
    Its face looks out (−x); `ridge` raises a crease along its middle."""
    def corner(r, a, w, x, s):
        a = math.radians(a)
        # across the spoke: perpendicular to the radius, in the wheel plane
        t = (-math.sin(a), math.cos(a))
        c = (r * math.cos(a), r * math.sin(a))
        return (x, c[0] + t[0] * w / 2 * s, c[1] + t[1] * w / 2 * s)

    for (r0, a0, w0, x0), (r1, a1, w1, x1) in zip(pts, pts[1:]):
        l0, r0_ = corner(r0, a0, w0, x0, -1), corner(r0, a0, w0, x0, 1)
        l1, r1_ = corner(r1, a1, w1, x1, -1), corner(r1, a1, w1, x1, 1)
        if ridge > 0:
            m0 = corner(r0, a0, 0, x0 - ridge, 0)
            m1 = corner(r1, a1, 0, x1 - ridge, 0)
            mesh.face([l0, m0, m1, l1], front=(-1, 0, 0), color=color)
            mesh.face([m0, r0_, r1_, m1], front=(-1, 0, 0), color=color)
        else:
            mesh.face([l0, r0_, r1_, l1], front=(-1, 0, 0), color=color)
        for a, b, s in ((l0, l1, -1), (r0_, r1_, 1)):
            back_a = (a[0] + thickness, a[1], a[2])
            back_b = (b[0] + thickness, b[1], b[2])
            mid_a = math.radians((a0 + a1) / 2)
            out = (0, -math.sin(mid_a) * s, math.cos(mid_a) * s)
            mesh.face([a, b, back_b, back_a], front=out, color=color)


def rim_mesh(design):
    m = MeshData(uv_box=(-0.12, 0.12, -0.25, 0.25, -0.25, 0.25))
    dish_x = design.get("dish_x", -0.078)
    lip_x = -0.106
    # Lip, dish and barrel.
    lathe_x(m, [(0.229, lip_x + 0.003), (0.205, lip_x)], 16, normal_side=1, smooth=False)
    lathe_x(m, [(0.205, lip_x), (0.197, dish_x)], 16, normal_side=1, smooth=False,
            color=design.get("dish_color"))
    lathe_x(m, [(0.197, dish_x), (0.197, 0.09)], 16, normal_side=1, smooth=True, color=BARREL)
    # Hub.
    hx = design.get("hub_x", -0.094)
    hr = design.get("hub_r", 0.06)
    lathe_x(m, [(0.0, hx - 0.006), (hr * 0.7, hx - 0.006), (hr, hx + 0.01), (hr, hx + 0.04)], 8,
            normal_side=-1, smooth=False, colors=[design.get("cap_color"), None, None])
    for k in range(design["count"]):
        a = 360.0 * k / design["count"] + design.get("phase", 0.0)
        for path in design["spoke"](a):
            spoke_path(m, path, design.get("thickness", 0.022), ridge=design.get("ridge", 0.0))
    return m


def _straight(r0, r1, w0, w1, x0, x1, bend=0.0):
    return lambda a: [[(r0, a, w0, x0), (r1, a + bend, w1, x1)]]


RIM_DESIGNS = {
    # 010 — five broad flat spokes and a dark centre cap.
    "010": dict(count=5, spoke=_straight(0.05, 0.2, 0.07, 0.088, -0.092, -0.082), cap_color=CAP_DARK),
    # 020 — five pairs of slim spokes, each pair opening towards the lip.
    "020": dict(count=5, cap_color=CAP_DARK, spoke=lambda a: [
        [(0.05, a - 3, 0.026, -0.094), (0.2, a - 9, 0.03, -0.084)],
        [(0.05, a + 3, 0.026, -0.094), (0.2, a + 9, 0.03, -0.084)]]),
    # 030 — six tapered spokes with a crease down each.
    "030": dict(count=6, ridge=0.008, spoke=_straight(0.05, 0.2, 0.055, 0.04, -0.094, -0.084)),
    # 040 — ten thin spokes dished in towards the hub.
    "040": dict(count=10, hub_x=-0.07, hub_r=0.055, dish_x=-0.1,
                spoke=_straight(0.05, 0.2, 0.024, 0.03, -0.07, -0.098)),
    # 050 — nine curved turbine blades.
    "050": dict(count=9, hub_r=0.065, thickness=0.018, spoke=lambda a: [
        [(0.055, a, 0.034, -0.092), (0.125, a + 16, 0.04, -0.089), (0.2, a + 40, 0.03, -0.084)]]),
    # 060 — five split Y spokes set deep behind a wide polished lip.
    "060": dict(count=5, hub_x=-0.06, hub_r=0.058, dish_x=-0.048, ridge=0.006, cap_color=CAP_DARK,
                spoke=lambda a: [
                    [(0.05, a, 0.05, -0.062), (0.125, a, 0.042, -0.058)],
                    [(0.12, a - 2, 0.026, -0.058), (0.2, a - 12, 0.03, -0.05)],
                    [(0.12, a + 2, 0.026, -0.058), (0.2, a + 12, 0.03, -0.05)]]),
}


def tyre_mesh(scale):
    m = MeshData(uv_box=(-0.12, 0.12, -0.35, 0.35, -0.35, 0.35))
    ri = RIM_RADIUS * scale - 0.004      # opening: just under the scaled rim's lip
    ro = WHEEL_RADIUS
    hw = TYRE_WIDTH / 2
    wall = ro - ri
    tread = (0.8, 0.8, 0.8, 1.0)
    prof = [(ri, -hw + 0.012), (ro - 0.03, -hw - 0.002), (ro - 0.004, -hw + 0.03), (ro, hw - 0.03),
            (ri, hw - 0.012)]
    lathe_x(m, prof, 16, normal_side=-1, smooth=True, colors=[None, tread, tread, None])
    return m


def write_brakes():
    """Brake disc and caliper, shared by every wheel of every car."""
    disc = MeshData()
    disc_x(disc, -0.012, 0.0, 0.135, 10, -1)
    disc_x(disc, 0.012, 0.0, 0.135, 10, 1)
    lathe_x(disc, [(0.135, -0.012), (0.135, 0.012)], 10, normal_side=-1, smooth=True)
    write_json("CarPrefabs/Meshes/BrakeDisc", disc.to_json())
    cal = MeshData()
    # Centred on its object, so mirroring it for a right-hand wheel leaves it in place; drawn
    # with both windings so that it stays solid when mirrored.
    box(cal, (0, 0, 0), (0.06, 0.05, 0.13), twosided=True)
    write_json("CarPrefabs/Meshes/Caliper", cal.to_json())


def write_wheels():
    for rid, design in RIM_DESIGNS.items():
        mesh = rim_mesh(design)
        write_json("Wheels/Meshes/Rim_" + rid, mesh.to_json())
        write_json("Wheels/Rims/" + rid, obj(rid, layer=PARTS_LAYER, components=[
            renderer("Wheels/Meshes/Rim_" + rid, "CarMaterials/rim"),
            {"type": "PartProperties", "id": rid, "price": RIM_PRICES[rid]}]))
    for size, scale in TYRE_SIZES.items():
        mesh = tyre_mesh(scale)
        write_json("Wheels/Meshes/Tire_" + size, mesh.to_json())
        write_json("Wheels/Tires/Standard/%s_Tire" % size, obj(size + "_Tire", layer=PARTS_LAYER, components=[
            renderer("Wheels/Meshes/Tire_" + size, "CarMaterials/tyre"),
            {"type": "PartProperties", "id": size, "price": 0}]))


# ---------------------------------------------------------------------------------------------
# 10. Small templates of car assembly
# ---------------------------------------------------------------------------------------------


def write_misc():
    # The chase camera: the rig and the camera it moves.
    write_json("CarCamera", obj("CarCamera", components=[
        {"type": "CarCameraRig", "distance": 6.4, "height": 1.9, "lookHeight": 0.45, "minFOV": 56, "maxFOV": 72,
         "fovFullSpeed": 190, "rotationSmoothing": 4, "heightSmoothing": 6, "fovSmoothing": 3,
         "shakeEnabled": True, "shakeAmplitude": 0.035, "shakeMinSpeed": 90, "shakeFullSpeed": 220,
         "mode": "TPS"}],
        children=[obj("Camera", tag="MainCamera", components=[
            {"type": "Camera", "fieldOfView": 56, "nearClipPlane": 0.3, "farClipPlane": 1200,
             "clearFlags": "skybox", "depth": 0}])]))

    # Nitro flame at each brake lamp. Assembly places it with the car's heading, so its forward
    # is the car's forward: a negative start speed blows the flame out behind the car. Local
    # space keeps the flame's shape while the car moves.
    write_json("Misc/NosLightEffect", obj("NosLightEffect", components=[
        {"type": "ParticleSystem", "emissionRate": 90, "lifetime": 0.16, "startSpeed": -5.5, "startSize": 0.2,
         "endSize": 0.05, "startColor": [0.75, 0.88, 1.0, 0.95], "endColor": [0.15, 0.35, 1.0, 0.0],
         "gravity": [0, 0, 0], "coneAngle": 10, "maxParticles": 40, "looping": True, "playOnAwake": True,
         "worldSpace": False, "seed": 7,
         "material": {"shader": "ParticleAdditive", "colors": {"_Color": [1, 1, 1, 1]},
                      "floats": {"_Intensity": 1.6}, "textures": {"_MainTex": "CarMaterials/Textures/puff"}}}]))

    # The car's headlight beam.
    write_json("Misc/HeadLight", obj("HeadLight", components=[
        {"type": "Light", "lightType": "spot", "color": [1.0, 0.95, 0.85], "intensity": 2.2, "range": 38,
         "spotAngle": 62, "shadows": False}]))

    # Spots round the car for the cinematic camera. The camera sits 3 m ahead of a spot (local
    # (0, 0, 3)) looking the spot's way, so each spot stands 3 m behind where the camera goes.
    spots = [("FrontLeft", (-2.6, 0.35, 3.6)), ("RearRight", (2.9, 0.6, -3.9)), ("SideLeftLow", (-3.8, -0.1, -0.4)),
             ("FrontRightHigh", (2.4, 1.3, 2.9)), ("RearLeft", (-2.2, 0.2, -4.2)), ("TopFront", (0.0, 2.2, 4.3))]
    kids = []
    for name, cam in spots:
        target = (0.0, -0.2, 0.0)
        d = normalize(sub(target, cam))
        kids.append(obj(name, position=sub(cam, mul(d, 3.0)), rotation=look_rotation(d)))
    write_json("Misc/CinematicCameraPositions", obj("CinematicCameraPositions", children=kids))

    # Rolling over rough ground.
    src = {"type": "AudioSource", "volume": 0.6, "pitch": 0.7, "loop": True, "playOnAwake": True,
           "clip": "Audios/Tires/Skid"}  # written by make_sounds.py
    write_json("Misc/OffroadSound", obj("OffroadSound", components=[src]))

    # Dust thrown up by the wheels off the road; the vehicle controller turns it on. Emitted
    # backwards (the car's forward is the system's), left in the world to hang and settle.
    write_json("Misc/WheelSandDefault", obj("WheelSandDefault", components=[
        {"type": "ParticleSystem", "emissionRate": 28, "lifetime": 1.6, "startSpeed": -2.2, "startSize": 0.45,
         "endSize": 1.9, "startColor": [0.62, 0.53, 0.4, 0.5], "endColor": [0.7, 0.62, 0.5, 0.0],
         "gravity": [0, 0.25, 0], "coneAngle": 70, "maxParticles": 90, "looping": True, "playOnAwake": False,
         "worldSpace": True, "seed": 11,
         "material": {"shader": "Particle", "colors": {"_Color": [1, 1, 1, 1]},
                      "textures": {"_MainTex": "CarMaterials/Textures/puff"}}}]))


# ---------------------------------------------------------------------------------------------
# 11. Main
# ---------------------------------------------------------------------------------------------


def main():
    make_textures()
    for rel, data in MATERIALS.items():
        write_json(rel, data)
    write_wheels()
    write_misc()
    write_brakes()
    rim_tris = {rid: rim_mesh(d).triangles() for rid, d in RIM_DESIGNS.items()}
    tyre_tris = {size: tyre_mesh(s).triangles() for size, s in TYRE_SIZES.items()}
    for car_id, design in sorted(DESIGNS.items()):
        car = CarBuild(car_id, design)
        car.write()
        stock = car.stock
        wheels = 4 * (rim_tris[stock["stockRimID"]] + tyre_tris[stock["stockTireSizeID"]] + 24 + 40)
        print("%s: body %d triangles, with stock wheels and brakes %d" % (
            car_id, car.triangle_count(), car.triangle_count() + wheels))
    print("rims:", rim_tris, "tyres:", tyre_tris)


if __name__ == "__main__":
    main()
