#!/usr/bin/env python3
"""make_world.py — builds the Freeroam map: the city, the airport, the port, the off-road area,
the roads between them, their triggers and pick-ups, the free-money offer, the cash layouts, the
traffic cars and the few textures and materials the world needs (the events: make_events.py).

Run from anywhere:  python3 tools/make_world.py   (standard library only; rewrites its files)

Sections
  1. Output helpers (JSON, PNG) and a seeded random source
  2. Textures and materials (building atlases by day and night, lamp glow)
  3. Geometry batches: boxes, flat quads, wedges and tree crowns, written as flat number lists
     for the StaticGeometry component, which merges them per material and per cell at load
  4. Triggers and small templates (pick-ups, boosters, explosives, props, shop entrances)
  5. The city: road grid, lanes, pavements, lamps, buildings, the stunt plaza
  6. The airport, the port, the off-road area and the roads between the zones
  7. Pick-ups, collectibles, restart zones, free-money groups, traffic lanes
  8. Free-money offer, cash layouts, traffic cars
  9. Main

Layout (metres; +x east, +z north, y up; the ground plane is y = 0):
  city        x, z in [-320, 320]: avenues every 100 m, the main avenue x = 0 runs straight
              north through the city and on to the off-road area (a 1.4 km straight)
  airport     east of the city, x in [560, 1300], z in [-260, 260]
  port        south of the city, x in [-300, 300], z in [-900, -560]
  off-road    north of the city, x in [-400, 400], z in [560, 1450] (a template made on first need)
  the world's edge is a wall around x in [-700, 1500], z in [-1100, 1500]
"""
import glob
import json
import math
import os
import random

import jsonfile
from pngfile import write_png

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
RNG = random.Random(20261224)

# ---------------------------------------------------------------------------------------------
# 1. Output helpers
# ---------------------------------------------------------------------------------------------


def box_mesh(parts):
    """A mesh of boxes [(centre, size, colour)] with flat faces wound counter-clockwise seen from
    outside, in the format of the game's mesh files (positions, normals, colours, indices)."""
    pos, nrm, col, idx = [], [], [], []
    for centre, size, colour in parts:
        half = [v / 2 for v in size]
        for axis in range(3):
            u, v = (axis + 1) % 3, (axis + 2) % 3
            for sign in (-1, 1):
                base = len(pos)
                for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    p = [0.0, 0.0, 0.0]
                    p[axis], p[u], p[v] = sign * half[axis], a * half[u], b * half[v]
                    pos.append([rnd(centre[k] + p[k]) for k in range(3)])
                    n = [0, 0, 0]
                    n[axis] = sign
                    nrm.append(n)
                    col.append([rnd(colour[0]), rnd(colour[1]), rnd(colour[2]), 1])
                # (u, v, axis) is right-handed: the corner order turns counter-clockwise seen from +axis.
                idx += [base, base + 1, base + 2, base, base + 2, base + 3] if sign > 0 else \
                       [base, base + 2, base + 1, base, base + 3, base + 2]
    return {"positions": pos, "normals": nrm, "colors": col, "indices": idx}


rnd = jsonfile.rnd


write_json = jsonfile.write_content


def obj(name, position=None, rotation=None, scale=None, tag=None, components=None, children=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = [rnd(float(v)) for v in position]
    if rotation is not None:
        o["rotation"] = [rnd(float(v)) for v in rotation]
    if scale is not None:
        o["scale"] = [rnd(float(v)) for v in scale]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def box_trigger(size, center=(0, 0, 0)):
    c = {"type": "BoxCollider", "isTrigger": True, "size": [rnd(float(v)) for v in size]}
    if any(center):
        c["center"] = [rnd(float(v)) for v in center]
    return c


# ---------------------------------------------------------------------------------------------
# 2. Textures and materials
# ---------------------------------------------------------------------------------------------

ATLAS = 256   # pixels; 8 x 8 window cells of 32 px, each cell one window of 4 m by 3.5 m (32 m x 28 m a repeat)


def atlas_pixel(night, lit_cells):
    def pixel(x, y):
        cx, cy = x // 32, y // 32
        lx, ly = x % 32, y % 32
        window = 5 <= lx < 27 and 6 <= ly < 25
        if not window:
            # Wall: a light facade by day, near black at night; a darker band marks each floor.
            band = 0.9 if ly < 3 else 1.0
            v = (0.86 if not night else 0.06) * band
            return (v, v, v * (1.0 if not night else 1.3), 1)
        frame = lx in (5, 26) or ly in (6, 24) or lx == 16
        if night:
            if (cx, cy) in lit_cells:
                warm = lit_cells[(cx, cy)]
                glow = 0.75 + 0.25 * math.sin(ly * 0.4)
                if frame:
                    return (0.25, 0.2, 0.12, 1)
                return (1.0 * glow, (0.82 if warm else 0.93) * glow, (0.5 if warm else 0.85) * glow, 1)
            return (0.03, 0.04, 0.07, 1)
        if frame:
            return (0.35, 0.37, 0.4, 1)
        # Glass by day: sky reflected towards the top of each pane.
        t = ly / 32.0
        return (0.28 + 0.2 * t, 0.38 + 0.22 * t, 0.5 + 0.25 * t, 1)
    return pixel


def make_textures():
    lit = {}
    for cx in range(8):
        for cy in range(8):
            if RNG.random() < 0.45:
                lit[(cx, cy)] = RNG.random() < 0.7
    write_png(os.path.join(ROOT, "Misc", "MainBuildingAtlasDay.png"), ATLAS, ATLAS, atlas_pixel(False, lit))
    write_png(os.path.join(ROOT, "Misc", "MainBuildingAtlasNight.png"), ATLAS, ATLAS, atlas_pixel(True, lit))

    def glow(x, y):
        d = math.hypot((x - 31.5) / 31.5, (y - 31.5) / 31.5)
        a = max(0.0, 1 - d) ** 2
        return (1, 0.85, 0.6, a)
    write_png(os.path.join(ROOT, "Misc", "LampGlow.png"), 64, 64, glow)

    # A spark's dot: solid in the middle with a short soft rim, drawn stretched into a streak.
    def spark(x, y):
        d = math.hypot((x - 7.5) / 7.5, (y - 7.5) / 7.5)
        return (1, 1, 1, min(1.0, max(0.0, (1 - d) * 2.5)))
    write_png(os.path.join(ROOT, "Misc", "Spark.png"), 16, 16, spark)


def material(rel, shader, color, gloss=0.2, textures=None, floats=None):
    m = {"shader": shader, "colors": {"_Color": list(color)}, "floats": {"_Glossiness": gloss}}
    if floats:
        m["floats"].update(floats)
    if textures:
        m["textures"] = textures
    write_json(rel, m)


def make_materials():
    material("MapMaterials/mainBuilding", "Lit", (1, 1, 1, 1), 0.15, {"_MainTex": "Misc/MainBuildingAtlasDay"})
    material("MapMaterials/world", "Lit", (1, 1, 1, 1), 0.12)
    material("MapMaterials/roadPaint", "Lit", (1, 1, 1, 1), 0.1)
    material("MapMaterials/lampHead", "Emissive", (1, 0.92, 0.75, 1), 0.0, floats={"_Intensity": 1.4})
    material("MapMaterials/lampGlow", "ParticleAdditive", (1, 0.8, 0.5, 1), 0.0, {"_MainTex": "Misc/LampGlow"},
             floats={"_Intensity": 0.55})
    material("MapMaterials/marker", "Emissive", (1, 0.75, 0.1, 1), 0.0, floats={"_Intensity": 1.2})
    material("MapMaterials/water", "Lit", (0.12, 0.3, 0.42, 1), 0.9)
    material("MapMaterials/trafficCar", "Lit", (1, 1, 1, 1), 0.55)


# ---------------------------------------------------------------------------------------------
# 3. Geometry batches
# ---------------------------------------------------------------------------------------------


class Batch:
    """Primitives of one material; the StaticGeometry component merges them per cell at load."""

    def __init__(self, material, collide=False, uv_tile=None, cell=220, shadows=True):
        self.material = material
        self.collide = collide
        self.uv_tile = uv_tile
        self.cell = cell
        self.shadows = shadows
        self.boxes, self.quads, self.wedges, self.crowns = [], [], [], []

    def box(self, center, size, color, yaw=0.0):
        self.boxes += [center[0], center[1], center[2], size[0], size[1], size[2], yaw, *color[:3]]

    def ground_box(self, x, z, size, color, yaw=0.0, y0=0.0):
        """A box standing on the ground (or on y0)."""
        self.box((x, y0 + size[1] / 2, z), size, color, yaw)

    def quad(self, x0, z0, x1, z1, y, color):
        self.quads += [min(x0, x1), min(z0, z1), max(x0, x1), max(z0, z1), y, *color[:3]]

    def wedge(self, center, size, color, yaw=0.0):
        """A ramp: `size` = (width, height, length), rising towards +z of its yaw."""
        self.wedges += [center[0], center[1], center[2], size[0], size[1], size[2], yaw, *color[:3]]

    def crown(self, center, radius, color):
        """A tree crown: an eight-sided double pyramid."""
        self.crowns += [center[0], center[1], center[2], radius[0], radius[1], radius[2], *color[:3]]

    def empty(self):
        return not (self.boxes or self.quads or self.wedges or self.crowns)

    def component(self):
        c = {"type": "StaticGeometry", "material": self.material, "cell": self.cell}
        if self.collide:
            c["collide"] = True
        if not self.shadows:
            c["castShadows"] = False
        if self.uv_tile:
            c["uvTile"] = list(self.uv_tile)
        for key in ("boxes", "quads", "wedges", "crowns"):
            values = getattr(self, key)
            if values:
                c[key] = [rnd(float(v)) for v in values]
        return c

    def obj(self, name, tag=None):
        return obj(name, tag=tag, components=[self.component()])


def batches_obj(name, batches, tag=None, extra=None, active=None):
    children, seen = [], set()
    for n, b in batches.items():
        if b.empty() or id(b) in seen:
            continue
        seen.add(id(b))
        children.append(b.obj(n if n != "Paint" else "Ground"))
    if extra:
        children += extra
    return obj(name, tag=tag, children=children, active=active)


def new_zone_batches():
    """The batches of one zone. Road paint and kerbs go with the ground (one draw per cell)."""
    ground = Batch("MapMaterials/world", shadows=False, cell=400)
    return {
        "Paint": ground,
        "Buildings": Batch("MapMaterials/mainBuilding", collide=True, uv_tile=(32, 28)),
        "Solid": Batch("MapMaterials/world", collide=True),
        "Ground": ground,
        "Decor": Batch("MapMaterials/world"),
        "LampHeads": Batch("MapMaterials/lampHead", shadows=False),
    }


ASPHALT = (0.2, 0.21, 0.23)
PAVEMENT = (0.55, 0.55, 0.53)
KERB = (0.7, 0.7, 0.68)
GRASS = (0.28, 0.45, 0.2)
LINE_WHITE = (0.92, 0.92, 0.9)
LINE_YELLOW = (0.95, 0.78, 0.2)
CONCRETE = (0.62, 0.62, 0.6)
BARRIER = (0.75, 0.75, 0.78)
POLE = (0.3, 0.32, 0.35)
DIRT = (0.47, 0.37, 0.25)
TRUNK = (0.35, 0.24, 0.15)
LEAVES = [(0.2, 0.42, 0.16), (0.25, 0.5, 0.2), (0.16, 0.36, 0.14), (0.32, 0.46, 0.18)]
FACADES = [(1.0, 0.96, 0.88), (0.86, 0.9, 0.98), (0.95, 0.86, 0.78), (0.8, 0.82, 0.84), (1.0, 0.92, 0.8),
           (0.78, 0.86, 0.82)]


def tree(b, x, z, scale=1.0):
    h = 3.0 * scale
    b.box((x, h / 2, z), (0.35 * scale, h, 0.35 * scale), TRUNK)
    b.crown((x, h + 1.4 * scale, z), (1.8 * scale, 2.2 * scale, 1.8 * scale), RNG.choice(LEAVES))


def lamp(b, heads, glows, x, z, arm_dir):
    """A street lamp on the pavement, its arm reaching over the road by `arm_dir` (dx, dz)."""
    b.box((x, 3.5, z), (0.22, 7, 0.22), POLE)
    ax, az = x + arm_dir[0] * 1.2, z + arm_dir[1] * 1.2
    b.box((ax, 7.0, az), (0.15 + abs(arm_dir[0]) * 2.2, 0.15, 0.15 + abs(arm_dir[1]) * 2.2), POLE)
    hx, hz = x + arm_dir[0] * 2.3, z + arm_dir[1] * 2.3
    heads.box((hx, 6.85, hz), (0.6, 0.18, 0.6), (1, 1, 1))
    glows.append((hx, hz))


def fence(b, x0, z0, x1, z1, gaps=(), height=1.2, color=BARRIER):
    """A wall from (x0, z0) to (x1, z1) (axis-aligned), leaving `gaps` [(centre, width)] open."""
    horizontal = abs(z1 - z0) < 1e-6
    a0, a1 = (min(x0, x1), max(x0, x1)) if horizontal else (min(z0, z1), max(z0, z1))
    cuts = sorted((c - w / 2, c + w / 2) for c, w in gaps)
    pieces, cur = [], a0
    for g0, g1 in cuts:
        if g0 > cur:
            pieces.append((cur, g0))
        cur = max(cur, g1)
    if cur < a1:
        pieces.append((cur, a1))
    for p0, p1 in pieces:
        length = p1 - p0
        mid = (p0 + p1) / 2
        if horizontal:
            b.box((mid, height / 2, z0), (length, height, 0.8), color)
        else:
            b.box((x0, height / 2, mid), (0.8, height, length), color)


def glow_obj(name, glows):
    """Pools of lamp light on the road: shown at night only (tag "no")."""
    b = Batch("MapMaterials/lampGlow", shadows=False, cell=400)
    for x, z in glows:
        b.quad(x - 5, z - 5, x + 5, z + 5, 0.06, (1, 1, 1))
    return obj(name, tag="no", components=[b.component()])


# ---------------------------------------------------------------------------------------------
# 4. Triggers and small templates
# ---------------------------------------------------------------------------------------------


def interactive(name, position, size, enter, exit_name="", rotation=None):
    return obj(name, position=position, rotation=rotation, tag="interactiveTrigger",
               components=[box_trigger(size), {"type": "InteractiveTrigger", "voidEnterName": enter,
                                               "voidExitName": exit_name}])


def pickup_visual(color, size=(1.2, 1.2, 1.2), shape="box"):
    mesh = {"shape": "box", "size": list(size)} if shape == "box" else {
        "shape": "cylinder", "radius": size[0] / 2, "height": size[1], "segments": 10}
    return {"type": "MeshRenderer", "mesh": dict(mesh, color=list(color) + [1]), "material": "MapMaterials/marker",
            "castShadows": False}


def make_small_templates():
    # The speed booster pushes the car while it exists (made by the boost trigger).
    write_json("Misc/SpeedBooster", obj("SpeedBooster", components=[{"type": "SpeedBooster"}]))
    # The blast of an explosive: a short-lived glowing ball.
    write_json("Misc/TntEffect", obj("TntEffect", components=[
        {"type": "MeshRenderer", "mesh": {"shape": "lathe", "segments": 10, "smooth": True,
                                          "profile": [[0, -3], [2.6, -2.2], [3.5, 0], [2.6, 2.2], [0, 3]],
                                          "color": [1, 0.55, 0.1, 1]},
         "material": "MapMaterials/marker", "castShadows": False},
        {"type": "bomsphere"}]))
    # The looping gravity hum of a no-gravity zone.
    write_json("Misc/GravitySound", obj("GravitySound", components=[
        {"type": "AudioSource", "clip": "Audios/GravityLoopUp", "loop": True, "playOnAwake": True, "volume": 0.6}]))
    # Shop icons standing over the entrances.
    for icon, color in (("CarShopIcon", (0.2, 0.6, 1.0)), ("TuningShopIcon", (1.0, 0.45, 0.1))):
        write_json("Misc/" + icon, obj(icon, components=[
            {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 2.2, "height": 0.4, "segments": 12,
                                              "axis": "z", "color": list(color) + [1]},
             "material": "MapMaterials/marker", "castShadows": False}], position=(0, 6, 0)))
    # Sparks of a hard hit: one burst of hot streaks thrown up and out of the contact, uneven in
    # speed and life, arcing down and cooling from yellow to orange; gone within half a second.
    # Drawn opaque rather than added on, so that they show against a pale road or sky too.
    write_json("Misc/ImpactSparks", obj("ImpactSparks", components=[
        {"type": "ParticleSystem", "emissionRate": 2400, "lifetime": 0.42, "lifetimeSpread": 0.5,
         "startSpeed": 13, "speedSpread": 0.55, "startSize": 0.11, "endSize": 0.05, "stretch": 0.04,
         "startColor": [1, 0.9, 0.4, 1], "endColor": [1, 0.38, 0.02, 0.7], "gravity": [0, -12, 0],
         "coneAngle": 150, "maxParticles": 110, "looping": False, "duration": 0.045, "playOnAwake": True,
         "worldSpace": True, "seed": 5, "material": {"shader": "Particle", "colors": {"_Color": [1, 1, 1, 1]},
                                               "textures": {"_MainTex": "Misc/Spark"}}},
        {"type": "bomsphere"}]))
    # Broken props: a few loose pieces that fall and roll.
    pieces = []
    for i in range(4):
        pieces.append(obj("Piece%d" % i, position=((i % 2) * 0.6 - 0.3, 0.3 + (i // 2) * 0.6, 0), tag="prop",
                          components=[{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.55, 0.55, 0.55],
                                                                         "color": [0.62, 0.45, 0.25, 1]},
                                       "material": "MapMaterials/world"},
                                      {"type": "BoxCollider", "size": [0.55, 0.55, 0.55]},
                                      {"type": "Rigidbody", "mass": 8}]))
    write_json("Misc/BrokenCrate", obj("BrokenCrate", children=pieces))
    # Street Show boxes burst into these (the show itself comes with the events).
    for name, color in (("PointBoxRigidbody", (0.2, 0.8, 0.3)), ("AntiBoxRigidbody", (0.9, 0.2, 0.2))):
        write_json("Misc/" + name, obj(name, children=[obj("Burst", components=[
            {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1.4, 1.4, 1.4], "color": list(color) + [1]},
             "material": "MapMaterials/world"}, {"type": "bomsphere"}])]))


# Street furniture a car knocks over (KnockableProp): each kind is a mesh of its own, drawn and
# collided as one object, standing with its origin on the ground. Yaw 0 has a lamp's arm over +z.
STREET_PROPS = {
    # kind: (mesh boxes, collider (centre, size), mass kg, knock speed km/h, centre of mass). The
    # light ones go over at a walking pace, so that no car is ever held up by a bin.
    "StreetLamp": ([((0, 3.5, 0), (0.22, 7, 0.22), (0.3, 0.32, 0.35)),
                    ((0, 7.0, 1.2), (0.15, 0.15, 2.35), (0.3, 0.32, 0.35)),
                    ((0, 6.85, 2.3), (0.6, 0.18, 0.6), (1.0, 0.95, 0.8))],
                   ((0, 3.5, 0), (0.3, 7, 0.3)), 90, 25, (0, 2.6, 0.2)),
    "StreetSign": ([((0, 1.3, 0), (0.08, 2.6, 0.08), (0.55, 0.57, 0.6)),
                    ((0, 2.3, 0), (0.7, 0.5, 0.05), (0.1, 0.3, 0.75)),
                    ((0, 2.3, 0.03), (0.56, 0.08, 0.01), (0.95, 0.95, 0.95))],
                   ((0, 1.3, 0), (0.2, 2.6, 0.2)), 15, 6, (0, 1.4, 0)),
    "StreetBin": ([((0, 0.45, 0), (0.55, 0.9, 0.55), (0.18, 0.4, 0.22)),
                   ((0, 0.93, 0), (0.62, 0.06, 0.62), (0.12, 0.25, 0.15))],
                  ((0, 0.48, 0), (0.6, 0.96, 0.6)), 20, 5, (0, 0.4, 0)),
    "FenceSection": ([((-2.9, 0.5, 0), (0.1, 1.0, 0.1), (0.9, 0.9, 0.92)),
                      ((2.9, 0.5, 0), (0.1, 1.0, 0.1), (0.9, 0.9, 0.92)),
                      ((0, 0.85, 0), (5.9, 0.12, 0.05), (0.9, 0.9, 0.92)),
                      ((0, 0.45, 0), (5.9, 0.12, 0.05), (0.9, 0.9, 0.92))],
                     ((0, 0.5, 0), (6.0, 1.0, 0.2)), 25, 6, (0, 0.5, 0)),
}


def make_street_props():
    for kind, (boxes, _, _, _, _) in STREET_PROPS.items():
        write_json("MapObjects/Meshes/" + kind, box_mesh(boxes))


# Where no street prop stands: the run-ups and flight lines of the city's ramps (x0, z0, x1, z1),
# so that a jump is never cut short by a lamp post or a bin in the air or on the way.
PROP_FREE = [(60, 150, 80, 360), (20, 100, 40, 280), (20, -60, 40, 75), (-340, -160, -150, -140)]


def event_marker_spots():
    """(x, z) of every event marker and course checkpoint written by make_events.py and
    make_events_x.py (all levels), so that street props keep clear of where runs start and of the
    junctions timed courses turn at (none before those tools have run)."""
    spots = set()
    for path in glob.glob(os.path.join(ROOT, "Events", "EventStarters", "*", "*", "*.json")):
        with open(path) as f:
            position = json.load(f).get("position")
        if position:
            spots.add((round(position[0], 1), round(position[2], 1)))
    for path in glob.glob(os.path.join(ROOT, "Events", "[0-9]*", "*", "*.json")):
        with open(path) as f:
            course = json.load(f)
        for child in course.get("children", []) if course.get("position") is None else []:
            if child.get("position"):
                spots.add((round(child["position"][0], 1), round(child["position"][2], 1)))
    return sorted(spots)


MARKER_CLEARANCE = 16  # m around a marker without street props


def street_prop(kind, x, z, yaw=0.0):
    _, (centre, size), mass, speed, com = STREET_PROPS[kind]
    return obj(kind, position=(x, 0, z), rotation=(0, yaw, 0) if yaw else None, tag="knockable", components=[
        {"type": "MeshRenderer", "mesh": "MapObjects/Meshes/" + kind, "material": "MapMaterials/world"},
        {"type": "BoxCollider", "center": [rnd(float(v)) for v in centre], "size": [rnd(float(v)) for v in size]},
        {"type": "KnockableProp", "knockSpeed": speed, "mass": mass, "centerOfMass": list(com)}])


def destructible(name, x, z):
    return obj(name, position=(x, 0.6, z), tag="destructibleProp", components=[
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1.2, 1.2, 1.2], "color": [0.62, 0.45, 0.25, 1]},
         "material": "MapMaterials/world"},
        box_trigger((1.2, 1.2, 1.2)),
        {"type": "DestructibleProp", "objectToInstantiate": "Misc/BrokenCrate", "bountyPower": 10}])


def explosive(name, x, z, big=False):
    r = 0.9 if big else 0.45
    return obj(name, position=(x, r * 1.1, z), tag="bigTnt" if big else "tnt", components=[
        {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": r, "height": r * 2.2, "segments": 10,
                                          "color": [0.85, 0.12, 0.08, 1]}, "material": "MapMaterials/world"},
        box_trigger((r * 2, r * 2.2, r * 2))])


def booster(name, x, z, yaw=0.0):
    return obj(name, position=(x, 0.5, z), rotation=(0, yaw, 0), tag="speedBoost", components=[
        box_trigger((6, 1.6, 10))], children=[obj("Arrows", position=(0, -0.44, 0), components=[
            {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [5, 0.04, 9], "color": [0.1, 0.9, 1.0, 1]},
             "material": "MapMaterials/marker", "castShadows": False}])])


def restart_zone(name, center, size, positions, parent_path):
    """`positions`: (x, y, z, yaw) in the world; they are written as the zone's children, so offset by
    its centre. `parent_path`: the zone's parent's path from the map's root (references are paths from it)."""
    kids = [obj("RestartPosition%d" % i, position=tuple(p[k] - center[k] for k in range(3)), rotation=(0, p[3], 0))
            for i, p in enumerate(positions)]
    return obj(name, position=center, tag="restartZone", children=kids, components=[
        box_trigger(size),
        {"type": "RestartCarPositions", "restartPositions": ["%s/%s/RestartPosition%d" % (parent_path, name, i)
                                                      for i in range(len(positions))]}])


def pickup(name, x, z, tag, component, color, shape="box"):
    comps = [pickup_visual(color, (1.4, 1.4, 0.3) if shape == "box" else (1.2, 0.3, 0), shape),
             box_trigger((2.2, 2.4, 2.2)), {"type": "RigidbodyRotator", "velocity": [0, 120, 0]}]
    if component:
        comps.append(component)
    return obj(name, position=(x, 1.2, z), tag=tag, components=comps)


def cash_note(name, x, z):
    return obj(name, position=(x, 1.0, z), tag="cash", components=[
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1.4, 0.7, 0.08], "color": [0.3, 0.85, 0.35, 1]},
         "material": "MapMaterials/marker", "castShadows": False},
        box_trigger((2.0, 2.0, 2.0)), {"type": "RigidbodyRotator", "velocity": [0, 140, 0]}])


def shop_entrance(name, x, z, icon, yaw=0):
    return obj(name, position=(x, 1.5, z), rotation=(0, yaw, 0), tag="ShopTrigger", components=[
        box_trigger((8, 3, 6)), {"type": "ShopTriggerProperties"},
        {"type": "ShopIconSpawner", "iconNameToSpawn": icon}], children=[obj("Pad", position=(0, -1.46, 0), components=[
            {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [8, 0.04, 6], "color": [0.2, 0.5, 1, 1]},
             "material": "MapMaterials/marker", "castShadows": False}])])


def locked_barrier(name, x, z, width, map_name, solid):
    solid.box((x, 1.0, z), (width, 2.0, 0.8), (0.9, 0.15, 0.1))
    return obj(name, position=(x, 1.5, z - 4), tag="lockedMap", components=[
        box_trigger((width, 3, 6)), {"type": "LockedMapKeeper", "mapName": map_name}])


# ---------------------------------------------------------------------------------------------
# 5. The city
# ---------------------------------------------------------------------------------------------

GRID = [-300, -200, -100, 0, 100, 200, 300]
ROAD_HALF = 5.0          # carriageway half width: one lane each way, 2.5 m off the centre line
PAVE = 3.0               # pavement width
LANE_OFFSET = 2.5
CITY_EDGE = 330
# Roads that are cut for the stunt plaza (x 0..100, z 0..300): east-west streets z = 100, 200
# do not cross it.
PLAZA = (0, 0, 100, 300)


def segment_open(a, b):
    """Whether the road segment between grid nodes a and b exists (the plaza removes two)."""
    (ax, az), (bx, bz) = a, b
    if az == bz and az in (100, 200) and {ax, bx} == {0, 100}:
        return False
    return True


def city_nodes_and_segments():
    nodes = [(x, z) for x in GRID for z in GRID]
    segs = []
    for i, x in enumerate(GRID):
        for j, z in enumerate(GRID):
            if i + 1 < len(GRID) and segment_open((x, z), (GRID[i + 1], z)):
                segs.append(((x, z), (GRID[i + 1], z)))
            if j + 1 < len(GRID):
                segs.append(((x, z), (x, GRID[j + 1])))
    return nodes, segs


def build_city():
    b = new_zone_batches()
    d = Batch("MapMaterials/world")  # city details (trees, benches, planters): off outside the city
    glows = []
    nodes, segs = city_nodes_and_segments()
    node_set = set(nodes)

    # Ground of the city: pavement everywhere inside the ring, grass parks drawn over it.
    b["Ground"].quad(-CITY_EDGE, -CITY_EDGE, CITY_EDGE, CITY_EDGE, 0.01, PAVEMENT)
    # Roads: a carriageway along each segment, junction squares, centre and edge lines.
    for (ax, az), (bx, bz) in segs:
        if az == bz:
            b["Ground"].quad(ax + ROAD_HALF, az - ROAD_HALF, bx - ROAD_HALF, az + ROAD_HALF, 0.03, ASPHALT)
            x = ax + ROAD_HALF + 2
            while x + 3 < bx - ROAD_HALF:
                b["Paint"].quad(x, az - 0.08, x + 3, az + 0.08, 0.045, LINE_WHITE)
                x += 6
            for side in (-1, 1):
                b["Paint"].quad(ax + ROAD_HALF, az + side * (ROAD_HALF - 0.3) - 0.07, bx - ROAD_HALF,
                                az + side * (ROAD_HALF - 0.3) + 0.07, 0.045, LINE_WHITE)
        else:
            b["Ground"].quad(ax - ROAD_HALF, az + ROAD_HALF, ax + ROAD_HALF, bz - ROAD_HALF, 0.03, ASPHALT)
            z = az + ROAD_HALF + 2
            while z + 3 < bz - ROAD_HALF:
                b["Paint"].quad(ax - 0.08, z, ax + 0.08, z + 3, 0.045, LINE_WHITE)
                z += 6
            for side in (-1, 1):
                b["Paint"].quad(ax + side * (ROAD_HALF - 0.3) - 0.07, az + ROAD_HALF,
                                ax + side * (ROAD_HALF - 0.3) + 0.07, bz - ROAD_HALF, 0.045, LINE_WHITE)
    for (x, z) in nodes:
        b["Ground"].quad(x - ROAD_HALF, z - ROAD_HALF, x + ROAD_HALF, z + ROAD_HALF, 0.03, ASPHALT)
        # Zebra crossings on the arms that exist.
        for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            other = (x + dx * 100, z + dz * 100)
            if other not in node_set or not segment_open((x, z), other):
                continue
            for k in range(-2, 3):
                if dx:
                    cx = x + dx * (ROAD_HALF + 1.6)
                    b["Paint"].quad(cx - 1.2, z + k * 1.8 - 0.45, cx + 1.2, z + k * 1.8 + 0.45, 0.045, LINE_WHITE)
                else:
                    cz = z + dz * (ROAD_HALF + 1.6)
                    b["Paint"].quad(x + k * 1.8 - 0.45, cz - 1.2, x + k * 1.8 + 0.45, cz + 1.2, 0.045, LINE_WHITE)
    # Kerbs along every road edge (low, solid so the car feels them; the wheels ride over them).
    for (ax, az), (bx, bz) in segs:
        if az == bz:
            for side in (-1, 1):
                b["Ground"].quad(ax + ROAD_HALF, az + side * ROAD_HALF - 0.15, bx - ROAD_HALF,
                                az + side * ROAD_HALF + 0.15, 0.05, KERB)
        else:
            for side in (-1, 1):
                b["Ground"].quad(ax + side * ROAD_HALF - 0.15, az + ROAD_HALF, ax + side * ROAD_HALF + 0.15,
                                bz - ROAD_HALF, 0.05, KERB)
    # Street lamps along each segment, on alternating sides, arms over the road; a bin on the
    # pavement half way. Both are knockable props of their own, as are the junction signs and
    # the park fences below.
    props = []
    for (ax, az), (bx, bz) in segs:
        for t in (0.3, 0.7):
            side = 1 if t < 0.5 else -1
            if az == bz:
                x, z = ax + (bx - ax) * t, az + side * (ROAD_HALF + 0.8)
                props.append(street_prop("StreetLamp", x, z, 0 if side < 0 else 180))
                glows.append((x, z - side * 2.3))
            else:
                x, z = ax + side * (ROAD_HALF + 0.8), az + (bz - az) * t
                props.append(street_prop("StreetLamp", x, z, 90 if side < 0 else 270))
                glows.append((x - side * 2.3, z))
        # (Off the middle: the west kicker's run-up crosses the ring road's pavement there.)
        if az == bz:
            props.append(street_prop("StreetBin", ax + (bx - ax) * 0.4, az - (ROAD_HALF + 1.2)))
        else:
            props.append(street_prop("StreetBin", ax + (ROAD_HALF + 1.2), az + (bz - az) * 0.4))
    # A street sign on one corner of every junction.
    for (x, z) in nodes:
        props.append(street_prop("StreetSign", x + ROAD_HALF + 1.0, z + ROAD_HALF + 1.0, 45))

    # Blocks: between neighbouring grid lines, inside the pavements.
    inset = ROAD_HALF + PAVE
    parks = {(-200, 0), (100, -200), (-300, 200)}
    for i in range(len(GRID) - 1):
        for j in range(len(GRID) - 1):
            x0, z0, x1, z1 = GRID[i] + inset, GRID[j] + inset, GRID[i + 1] - inset, GRID[j + 1] - inset
            key = (GRID[i], GRID[j])
            if PLAZA[0] <= GRID[i] < PLAZA[2] and PLAZA[1] <= GRID[j] < PLAZA[3]:
                continue  # the stunt plaza is built below
            if key in parks:
                b["Ground"].quad(x0, z0, x1, z1, 0.035, GRASS)
                # A low fence of sections round the park, open every third section.
                for k in range(int((x1 - x0) // 6)):
                    if k % 3 != 2:
                        props.append(street_prop("FenceSection", x0 + 3 + k * 6, z0 + 0.3))
                        props.append(street_prop("FenceSection", x0 + 3 + k * 6, z1 - 0.3))
                for k in range(int((z1 - z0) // 6)):
                    if k % 3 != 2:
                        props.append(street_prop("FenceSection", x0 + 0.3, z0 + 3 + k * 6, 90))
                        props.append(street_prop("FenceSection", x1 - 0.3, z0 + 3 + k * 6, 90))
                for _ in range(14):
                    tree(d, RNG.uniform(x0 + 4, x1 - 4), RNG.uniform(z0 + 4, z1 - 4), RNG.uniform(0.8, 1.3))
                for k in range(4):
                    d.ground_box(x0 + 10 + k * 18, (z0 + z1) / 2, (2.2, 0.5, 0.7), (0.45, 0.3, 0.18))
                continue
            # Two to four lots, each a building of its own height; taller towards the centre.
            centre = 1.0 - min(1.0, math.hypot((x0 + x1) / 2, (z0 + z1) / 2) / 420)
            lots_x = RNG.choice((1, 2, 2))
            lots_z = RNG.choice((1, 2))
            w = (x1 - x0) / lots_x
            h = (z1 - z0) / lots_z
            for lx in range(lots_x):
                for lz in range(lots_z):
                    bx0, bz0 = x0 + lx * w, z0 + lz * h
                    margin = RNG.uniform(2, 6)
                    sx, sz = w - margin * 2, h - margin * 2
                    height = RNG.choice((3, 4, 5, 6, 8, 10, 14)) * 3.5 * (0.6 + centre)
                    height = round(max(7.0, min(95.0, height)) / 3.5) * 3.5
                    cx, cz = bx0 + w / 2, bz0 + h / 2
                    facade = RNG.choice(FACADES)
                    b["Buildings"].ground_box(cx, cz, (sx, height, sz), facade)
                    # A smaller setback tower on some of the tall ones, and roof boxes.
                    if height > 30 and RNG.random() < 0.6:
                        th = round(height * RNG.uniform(0.2, 0.45) / 3.5) * 3.5
                        b["Buildings"].ground_box(cx, cz, (sx * 0.6, th, sz * 0.6), facade, y0=height)
                        height += th
                    b["Solid"].ground_box(cx + sx * 0.2, cz - sz * 0.2, (3, 2.2, 3), (0.5, 0.5, 0.52), y0=height)
            # Trees on the pavement edges of the block.
            for t in (0.25, 0.75):
                tree(d, x0 + (x1 - x0) * t, z0 - 1.5, 0.8)
                tree(d, x0 + (x1 - x0) * t, z1 + 1.5, 0.8)

    # The stunt plaza: open asphalt with painted squares, ramps on its east side.
    px0, pz0, px1, pz1 = PLAZA[0] + inset, PLAZA[1] + inset, PLAZA[2] - inset, PLAZA[3] - inset
    b["Ground"].quad(px0, pz0, px1, pz1, 0.032, (0.27, 0.28, 0.3))
    for k in range(6):
        z = pz0 + 20 + k * 45
        b["Paint"].quad(px0 + 4, z, px1 - 4, z + 0.25, 0.045, LINE_YELLOW)
    b["Paint"].quad(px0 + 2, pz0 + 2, px0 + 2.3, pz1 - 2, 0.045, LINE_YELLOW)
    b["Paint"].quad(px1 - 2.3, pz0 + 2, px1 - 2, pz1 - 2, 0.045, LINE_YELLOW)
    ramps = Batch("MapMaterials/ramp", collide=True)
    # The jump ramp of the plaza (x 70, z 192..208, 4 m high at its lip).
    ramps.wedge((70, 0, 200), (8, 3.9, 16), (1, 1, 1))
    ramps.wedge((30, 0, 150), (7, 1.6, 10), (1, 1, 1))
    ramps.wedge((30, 0, 60), (10, 2.6, 14), (1, 1, 1), yaw=180)
    # A kicker beside the ring road in the west.
    ramps.wedge((-260, 0, -150), (8, 2.0, 12), (1, 1, 1), yaw=90)

    # The city's edge: a wall around the ring, open where the roads to the other zones leave.
    fence(b["Solid"], -CITY_EDGE, CITY_EDGE, CITY_EDGE, CITY_EDGE, gaps=[(0, 16)])
    fence(b["Solid"], -CITY_EDGE, -CITY_EDGE, CITY_EDGE, -CITY_EDGE, gaps=[(0, 16)])
    fence(b["Solid"], CITY_EDGE, -CITY_EDGE, CITY_EDGE, CITY_EDGE, gaps=[(0, 16)])
    fence(b["Solid"], -CITY_EDGE, -CITY_EDGE, -CITY_EDGE, CITY_EDGE)
    # Road stubs from the ring to the gates.
    b["Ground"].quad(300 + ROAD_HALF, -ROAD_HALF, CITY_EDGE, ROAD_HALF, 0.03, ASPHALT)
    b["Ground"].quad(-ROAD_HALF, -CITY_EDGE, ROAD_HALF, -300 - ROAD_HALF, 0.03, ASPHALT)
    b["Ground"].quad(-ROAD_HALF, 300 + ROAD_HALF, ROAD_HALF, CITY_EDGE, 0.03, ASPHALT)

    markers = event_marker_spots()

    def kept_clear(p):
        x, z = p["position"][0], p["position"][2]
        return any(x0 <= x <= x1 and z0 <= z <= z1 for x0, z0, x1, z1 in PROP_FREE) or \
            any(math.hypot(x - mx, z - mz) < MARKER_CLEARANCE for mx, mz in markers)

    # A lamp where runs go stays as it always stood, fixed in the merged geometry; the other
    # props there are left out.
    arms = {0: (0, 1), 90: (1, 0), 180: (0, -1), 270: (-1, 0)}
    for p in props:
        if p["name"] == "StreetLamp" and kept_clear(p):
            yaw = int(round(p.get("rotation", [0, 0, 0])[1])) % 360
            lamp(b["Solid"], b["LampHeads"], [], p["position"][0], p["position"][2], arms[yaw])
    props = [p for p in props if not kept_clear(p)]
    extra = [ramps.obj("Ramps"), glow_obj("LampGlows", glows), obj("StreetProps", children=props)]
    return batches_obj("cityParent", b, extra=extra), d


# ---------------------------------------------------------------------------------------------
# 6. The other zones and the roads between them
# ---------------------------------------------------------------------------------------------

AIRPORT = (560, -260, 1300, 260)
PORT = (-300, -900, 300, -560)
OFFROAD = (-400, 560, 400, 1450)


def zone_fence(b, rect, gaps_n=(), gaps_s=(), gaps_e=(), gaps_w=()):
    x0, z0, x1, z1 = rect
    fence(b, x0, z1, x1, z1, gaps=gaps_n)
    fence(b, x0, z0, x1, z0, gaps=gaps_s)
    fence(b, x1, z0, x1, z1, gaps=gaps_e)
    fence(b, x0, z0, x0, z1, gaps=gaps_w)


def build_airport():
    b = new_zone_batches()
    glows = []
    x0, z0, x1, z1 = AIRPORT
    b["Ground"].quad(x0, z0, x1, z1, 0.01, (0.36, 0.5, 0.26))
    # Runway (east-west), taxiway, apron.
    b["Ground"].quad(620, -40, 1260, 40, 0.03, (0.24, 0.25, 0.27))
    for x in range(640, 1250, 40):
        b["Paint"].quad(x, -0.4, x + 20, 0.4, 0.045, LINE_WHITE)
    for k in range(8):
        b["Paint"].quad(630, -34 + k * 9, 660, -30 + k * 9, 0.045, LINE_WHITE)
        b["Paint"].quad(1220, -34 + k * 9, 1250, -30 + k * 9, 0.045, LINE_WHITE)
    b["Ground"].quad(560, -8, 620, 8, 0.03, ASPHALT)           # the road in, up to the runway
    b["Ground"].quad(700, 80, 1100, 200, 0.03, (0.5, 0.5, 0.5))  # apron
    b["Ground"].quad(880, 8, 900, 80, 0.03, ASPHALT)
    b["Ground"].quad(892, 8, 908, 260, 0.031, ASPHALT)           # the road north to the off-road area
    # Terminal, hangars, control tower.
    b["Buildings"].ground_box(800, 230, (160, 14, 40), (0.9, 0.93, 0.97))
    for k in range(3):
        b["Solid"].ground_box(990 + k * 60, 230, (50, 16, 40), (0.65, 0.68, 0.7))
    b["Buildings"].ground_box(1180, 150, (10, 32, 10), (0.95, 0.95, 0.95))
    b["Solid"].ground_box(1180, 150, (16, 5, 16), (0.3, 0.45, 0.55), y0=32)
    # Parked planes: fuselage, wings, tail.
    for k, x in enumerate((760, 860, 960)):
        b["Solid"].ground_box(x, 140, (6, 5, 38), (0.95, 0.95, 0.97), y0=1.5)
        b["Solid"].ground_box(x, 138, (34, 0.8, 8), (0.85, 0.86, 0.9), y0=3)
        b["Solid"].ground_box(x, 122, (1, 7, 5), (0.8, 0.15, 0.15), y0=6)
    # Runway lights.
    for x in range(640, 1260, 60):
        for z in (-44, 44):
            b["LampHeads"].box((x, 0.3, z), (0.5, 0.6, 0.5), (1, 1, 1))
    ramps = Batch("MapMaterials/ramp", collide=True)
    ramps.wedge((1100, 0, 0), (14, 6, 30), (1, 1, 1), yaw=90)      # the mega ramp at the runway's end
    ramps.wedge((760, 0, -20), (10, 2.4, 14), (1, 1, 1), yaw=90)
    ramps.wedge((960, 0, 20), (10, 3.2, 16), (1, 1, 1), yaw=-90)
    zone_fence(b["Solid"], AIRPORT, gaps_n=[(900, 16)], gaps_w=[(0, 16)])
    lamps = []
    for x in range(600, 1000, 50):
        lamp(b["Solid"], b["LampHeads"], glows, x, 50, (0, -1))
    extra = [ramps.obj("Ramps"), glow_obj("LampGlows", glows),
             booster("SpeedBooster0", 700, 0, 90), booster("SpeedBooster1", 1000, 0, 90),
             interactive("NoGravityZone", (1160, 30, 0), (80, 60, 80), "EnterNoGravityZone", "ExitNoGravityZone"),
             explosive("Tnt0", 1020, 60), explosive("Tnt1", 1026, 64), explosive("BigTnt0", 1040, 100, big=True)]
    extra += lamps
    return batches_obj("airportParent", b, extra=extra, active=False)


def build_port():
    b = new_zone_batches()
    glows = []
    x0, z0, x1, z1 = PORT
    b["Ground"].quad(x0, z0 + 120, x1, z1, 0.02, (0.5, 0.5, 0.48))   # the quay
    b["Ground"].quad(-ROAD_HALF, -560, ROAD_HALF, -660, 0.03, ASPHALT)
    # Harbour water south of the quay edge (z < -780), with a pier reaching out.
    water = Batch("MapMaterials/water", shadows=False, cell=400)
    water.quad(x0, z0, x1, z0 + 120, 0.015, (1, 1, 1))
    b["Ground"].quad(-20, z0 + 20, 20, z0 + 120, 0.05, (0.42, 0.36, 0.3))   # the pier
    # Container stacks in rows.
    colors = [(0.8, 0.2, 0.15), (0.15, 0.35, 0.7), (0.15, 0.55, 0.3), (0.85, 0.6, 0.1), (0.5, 0.5, 0.55)]
    for row in range(4):
        for col in range(8):
            if col in (3, 4):
                continue  # the lane down the middle
            x = -250 + col * 70
            z = -620 - row * 38
            stack = RNG.randint(1, 3)
            for s in range(stack):
                b["Solid"].ground_box(x, z, (12.2, 2.6, 2.5) if row % 2 else (2.5, 2.6, 12.2),
                                      RNG.choice(colors), y0=s * 2.6)
    # Cranes on the quay edge.
    for x in (-180, -60, 120, 220):
        for dx in (-4, 4):
            b["Solid"].ground_box(x + dx, z0 + 128, (1.2, 30, 1.2), (0.9, 0.55, 0.1))
        b["Solid"].box((x, 31, z0 + 115), (10, 2, 40), (0.9, 0.55, 0.1))
    # Warehouses.
    for k, x in enumerate((-240, -120, 140, 250)):
        b["Buildings"].ground_box(x, -580, (44, 12, 26), RNG.choice(FACADES))
    for x in range(-260, 280, 60):
        lamp(b["Solid"], b["LampHeads"], glows, x, -700, (0, 1))
    # The obstacle yard: moving platforms, swinging hammers, a rotating bar.
    movers = [
        obj("PlatformMover0", position=(60, 0.5, -700), components=[
            {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [10, 1, 10], "color": [0.3, 0.7, 0.9, 1]},
             "material": "MapMaterials/world"},
            {"type": "BoxCollider", "size": [10, 1, 10]}, {"type": "Rigidbody", "isKinematic": True},
            {"type": "PlatformMover", "moveDistance": [0, 4, 0], "movingTime": 2}]),
        obj("PlatformMover1", position=(-60, 0.5, -660), components=[
            {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [8, 1, 8], "color": [0.3, 0.7, 0.9, 1]},
             "material": "MapMaterials/world"},
            {"type": "BoxCollider", "size": [8, 1, 8]}, {"type": "Rigidbody", "isKinematic": True},
            {"type": "PlatformMover", "moveDistance": [20, 0, 0], "movingTime": 3}]),
    ]
    for k, x in enumerate((-12, 12)):
        movers.append(obj("HammerMover%d" % k, position=(x, 12, -740), rotation=(0, 90, -50 if k else 50),
                          children=[obj("Head", position=(0, -9, 0), components=[
                              {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [3, 3, 5],
                                                                "color": [0.85, 0.1, 0.1, 1]},
                               "material": "MapMaterials/world"},
                              {"type": "BoxCollider", "size": [3, 3, 5]}]),
                                    obj("Arm", position=(0, -4.5, 0), components=[
                              {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.5, 9, 0.5],
                                                                "color": [0.3, 0.3, 0.3, 1]},
                               "material": "MapMaterials/world"}])],
                          components=[{"type": "Rigidbody", "isKinematic": True},
                                      {"type": "HammerMover", "rotateZ": -50 if k == 0 else 50}]))
    movers.append(obj("RigidbodyRotator0", position=(0, 1.0, -800), components=[
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [26, 1.2, 1.2], "color": [0.95, 0.8, 0.1, 1]},
         "material": "MapMaterials/world"},
        {"type": "BoxCollider", "size": [26, 1.2, 1.2]}, {"type": "Rigidbody", "isKinematic": True},
        {"type": "RigidbodyRotator", "velocity": [0, 40, 0]}]))
    props = [destructible("Crate%d" % i, -30 + (i % 5) * 3, -640 - (i // 5) * 3) for i in range(10)]
    props += [explosive("Tnt%d" % i, 20 + i * 4, -760) for i in range(4)]
    ramps = Batch("MapMaterials/ramp", collide=True)
    ramps.wedge((0, 0, -850), (8, 3.0, 14), (1, 1, 1), yaw=180)   # off the pier into the water
    ramps.wedge((-150, 0, -760), (9, 2.0, 12), (1, 1, 1), yaw=90)
    zone_fence(b["Solid"], (x0, z0 + 120, x1, z1), gaps_n=[(0, 16)], gaps_s=[(0, 40)])
    fence(b["Solid"], x0, z0, x0, z0 + 120, height=1.2)
    fence(b["Solid"], x1, z0, x1, z0 + 120, height=1.2)
    fence(b["Solid"], x0, z0, x1, z0, height=1.2)
    # Water puts the car back on the quay.
    water_zone = restart_zone("RestartZoneWater", ((x0 + x1) / 2, 1.5, z0 + 60), (x1 - x0, 3, 118),
                              [(-60, 0.5, z0 + 140, 0), (60, 0.5, z0 + 140, 0), (0, 0.5, z0 + 140, 0)], "portParent")
    extra = [water.obj("Water"), ramps.obj("Ramps"), glow_obj("LampGlows", glows), water_zone,
             obj("Movers", children=movers), obj("Props", children=props),
             locked_barrier_obj]
    return batches_obj("portParent", b, extra=extra, active=False)


def build_offroad():
    """The off-road area, a template made the first time the car heads there."""
    b = new_zone_batches()
    x0, z0, x1, z1 = OFFROAD
    b["Ground"].quad(x0, z0, x1, z1, 0.01, (0.42, 0.48, 0.26))
    b["Ground"].quad(-5, z0, 5, z1, 0.03, DIRT)            # the track straight north
    b["Ground"].quad(5, 895, 400, 905, 0.03, DIRT)         # the track east to the airport road
    mounds = Batch("MapMaterials/world", collide=True)
    # Dirt mounds and jumps off the track, rocks, woods.
    for k in range(14):
        x = RNG.choice((-1, 1)) * RNG.uniform(40, 330)
        z = RNG.uniform(z0 + 60, z1 - 60)
        w, h, l = RNG.uniform(8, 16), RNG.uniform(1.2, 3.5), RNG.uniform(10, 22)
        yaw = RNG.choice((0, 90, 180, 270))
        mounds.wedge((x, 0, z), (w, h, l), DIRT, yaw=yaw)
        mounds.wedge((x + (math.sin(math.radians(yaw)) * l), 0, z + math.cos(math.radians(yaw)) * l), (w, h, l),
                     DIRT, yaw=yaw + 180)
    for k in range(40):
        x = RNG.choice((-1, 1)) * RNG.uniform(20, 390)
        z = RNG.uniform(z0 + 20, z1 - 20)
        if abs(z - 900) < 12 and x > 0:
            continue
        s = RNG.uniform(1, 3)
        mounds.ground_box(x, z, (s * 1.6, s, s * 1.3), (0.45, 0.43, 0.4), yaw=RNG.uniform(0, 90))
    for k in range(160):
        x = RNG.choice((-1, 1)) * RNG.uniform(14, 395)
        z = RNG.uniform(z0 + 10, z1 - 10)
        if abs(z - 900) < 10 and x > 0:
            continue
        tree(b["Decor"], x, z, RNG.uniform(1.0, 1.8))
    zone_fence(b["Solid"], OFFROAD, gaps_s=[(0, 16)], gaps_e=[(900, 16)], gaps_n=[(0, 16)])
    barrier = locked_barrier("LockedCountryside", 0, z1 - 10, 14, "COUNTRYSIDE", b["Solid"])
    extra = [mounds.obj("Mounds"), barrier]
    return batches_obj("OffroadParent", b, extra=extra)


def build_connections():
    """The roads between the zones, each with walls on both sides."""
    def road(name, pieces, active=None):
        b = new_zone_batches()
        for x0, z0, x1, z1, vertical in pieces:
            b["Ground"].quad(x0, z0, x1, z1, 0.03, ASPHALT)
            if vertical:
                b["Paint"].quad((x0 + x1) / 2 - 0.08, z0, (x0 + x1) / 2 + 0.08, z1, 0.045, LINE_YELLOW)
                fence(b["Solid"], x0 - 3, z0, x0 - 3, z1)
                fence(b["Solid"], x1 + 3, z0, x1 + 3, z1)
            else:
                b["Paint"].quad(x0, (z0 + z1) / 2 - 0.08, x1, (z0 + z1) / 2 + 0.08, 0.045, LINE_YELLOW)
                fence(b["Solid"], x0, z0 - 3, x1, z0 - 3)
                fence(b["Solid"], x0, z1 + 3, x1, z1 + 3)
        b["Ground"].quad(*(pieces[0][0] - 3, min(p[1] for p in pieces) - 3, pieces[0][2] + 3,
                           max(p[3] for p in pieces) + 3) if pieces[0][4] else
                         (min(p[0] for p in pieces), pieces[0][1] - 3, max(p[2] for p in pieces), pieces[0][3] + 3),
                         0.02, (0.4, 0.46, 0.3))
        return batches_obj(name, b, active=active)
    return [
        road("cityAirportConnection", [(CITY_EDGE, -ROAD_HALF, AIRPORT[0], ROAD_HALF, False)]),
        road("cityOffroadConnection", [(-ROAD_HALF, CITY_EDGE, ROAD_HALF, OFFROAD[1], True)]),
        road("portCityConnection", [(-ROAD_HALF, PORT[3], ROAD_HALF, -CITY_EDGE, True)]),
        road("airportOffroadConnection", [(900 - ROAD_HALF, AIRPORT[3], 900 + ROAD_HALF, 895, True),
                                          (OFFROAD[2], 895, 900 + ROAD_HALF, 905, False)], active=False),
    ]


def zone_triggers():
    """Four triggers on each road between two zones, from zone A to zone B: deep in A "Disable"
    B; near A "Enable" A; near B "Enable" B; deep in B "Disable" A. Driving either way the next
    zone is on before it is seen and the last one goes off once it is behind."""
    out = []

    def chain(prefix, points, size, a, b):
        names = ["Disable" + b, "Enable" + a, "Enable" + b, "Disable" + a]
        for k, (p, n) in enumerate(zip(points, names)):
            out.append(interactive("%s%d%s" % (prefix, k, n), (p[0], 3, p[1]), size, n))

    w = 22
    chain("CityAirport", [(290, 0), (350, 0), (540, 0), (600, 0)], (6, 6, w), "City", "Airport")
    chain("CityOffroad", [(0, 290), (0, 350), (0, 540), (0, 600)], (w, 6, 6), "City", "Offroad")
    chain("PortCity", [(0, -600), (0, -540), (0, -350), (0, -290)], (w, 6, 6), "Port", "City")
    chain("AirportOffroad", [(900, 220), (900, 290), (430, 900), (380, 900)], (w, 6, 6), "Airport", "Offroad")
    # The airport-to-off-road pair along the road's east-west part needs triggers across it.
    for t in out[-2:]:
        t["components"][0]["size"] = [6, 6, w]
    return out


# ---------------------------------------------------------------------------------------------
# 7. Pick-ups, collectibles, restart zones, free money, traffic lanes
# ---------------------------------------------------------------------------------------------


def lane_points():
    """Positions on the city's lanes (x, z, yaw), away from the junctions."""
    nodes, segs = city_nodes_and_segments()
    pts = []
    for (ax, az), (bx, bz) in segs:
        for t in (0.25, 0.5, 0.75):
            if az == bz:
                pts.append((ax + (bx - ax) * t, az - LANE_OFFSET, 90))
                pts.append((ax + (bx - ax) * t, az + LANE_OFFSET, -90))
            else:
                pts.append((ax + LANE_OFFSET, az + (bz - az) * t, 0))
                pts.append((ax - LANE_OFFSET, az + (bz - az) * t, 180))
    return pts


def build_pickups():
    kids = []
    # Repair, double score, tyre burst and new tyres: each calls its operation on the car's way.
    specs = [("RepairCar", "RepairCarTrigger", (0.2, 1, 0.3)), ("DoubleScore", "DoubleScoreTrigger", (1, 0.8, 0.1)),
             ("TireBurst", "BurnedTires", (0.9, 0.2, 0.1)), ("NewTires", "TireTrigger", (0.3, 0.3, 0.3))]
    spots = [(-100 + LANE_OFFSET, 50), (200 - LANE_OFFSET, -50), (-200 + LANE_OFFSET, 250), (50, -300 - LANE_OFFSET),
             (150, 200 + LANE_OFFSET), (-250, -200 - LANE_OFFSET), (250, 100 + LANE_OFFSET), (-50, -100 - LANE_OFFSET)]
    for k, (x, z) in enumerate(spots):
        name, op, color = specs[k % len(specs)]
        kids.append(obj("%s%d" % (name, k), position=(x, 1.2, z), tag="pickup",
                        components=[pickup_visual(color, (1.2, 1.2, 1.2)), box_trigger((2.6, 2.6, 2.6)),
                                    {"type": "RigidbodyRotator", "velocity": [0, 90, 0]},
                                    {"type": "PickupTrigger", "operation": op}]))
    return obj("Pickups", children=kids)


def build_collectibles():
    items = []
    spots = [(-250, 280, "cityParent"), (880, 240, "airportParent"), (-280, -880, "portParent"),
             (250, -150, "cityParent"), (1250, -200, "airportParent")]
    for i, (x, z, _) in enumerate(spots):
        items.append(pickup("CollectibleMap%d" % i, x, z, "item",
                            {"type": "ItemProperties", "itemType": "CollectibleMap", "itemID": str(i)},
                            (0.95, 0.9, 0.6)))
    diamonds = []
    dspots = [(70, 215), (-150, -100), (1100, 0), (0, -860), (-300, 300), (300, -300), (760, 140), (200, -800),
              (-230, 130), (150, 50)]
    for i, (x, z) in enumerate(dspots):
        p = pickup("Diamond%d" % i, x, z, "diamond", {"type": "DiamondProperties", "diamondID": str(i)},
                   (0.4, 0.85, 1.0), shape="cyl")
        if (x, z) == (70, 215):
            p["position"][1] = 7.5   # over the plaza's jump, for those who fly
        if (x, z) == (1100, 0):
            p["position"][1] = 14.0  # at the top of the mega ramp's flight
        diamonds.append(p)
    return obj("Collectibles", children=items), obj("Diamonds", children=diamonds)


def build_city_specials(solid):
    """Shop entrances, cash bonus areas, detail areas, boosters and restart zones in the city."""
    out = [shop_entrance("CarShop", -150, -12, "CarShopIcon"), shop_entrance("TuningShop", 150, 12, "TuningShopIcon")]
    # Cash bonus areas: while inside, the car earns a cash bonus.
    for k, (x, z, sx, sz) in enumerate(((50, 100, 84, 30), (-100, -250, 12, 84))):
        out.append(interactive("CashBonusArea%d" % k, (x, 2, z), (sx, 4, sz), "CashBonusAreaEnter",
                               "CashBonusAreaExit"))
    # Detail areas: their first child (benches, bollards, planters) is shown only inside.
    areas = []
    for k, (x, z) in enumerate(((-150, 150), (150, -150), (-50, 250))):
        dd = Batch("MapMaterials/world")
        for i in range(10):
            dd.ground_box(x + RNG.uniform(-30, 30), z + RNG.uniform(-30, 30), (0.5, 0.9, 0.5), (0.8, 0.8, 0.2))
        for i in range(6):
            dd.ground_box(x + RNG.uniform(-30, 30), z + RNG.uniform(-30, 30), (2.0, 0.5, 0.6), (0.4, 0.28, 0.16))
        areas.append(obj("DetailArea%d" % k, position=(x, 3, z), tag="detailArea",
                         components=[box_trigger((90, 6, 90))],
                         children=[obj("Detail", position=(-x, -3, -z), components=[dd.component()])]))
    out.append(obj("detailAreas", children=areas))
    out.append(booster("SpeedBooster2", 2.5, -200, 0))
    out.append(booster("SpeedBooster3", -300 + LANE_OFFSET, 0, 0))
    # The plaza's big ramp can throw the car over the north wall: a restart zone behind it, clear
    # of the main avenue (x = 0) that leaves the city through the north gate.
    out.append(restart_zone("RestartZonePlaza", (56, 4, 318), (88, 8, 8), [(70, 0.5, 160, 0), (30, 0.5, 260, 180)],
                            "cityParent"))
    return out


def free_money_positions():
    groups = []
    spots = [[(-100, -50), (-50, 100), (-200, -150), (100, -100)],
             [(250, 0), (200, 150), (-300, 50), (0, -250)],
             [(800, 60), (1000, -60), (700, 100)],
             [(-100, -700), (100, -650), (-200, 600 - 1300), (200, -820)]]
    for g, pts in enumerate(spots):
        kids = []
        for i, (x, z) in enumerate(pts):
            if abs(x) <= 320 and abs(z) <= 320:
                # In the city, stand on the pavement beside the nearest road.
                if x % 100 == 0:
                    x += ROAD_HALF + 1.5
                else:
                    z = round(z / 100) * 100 + ROAD_HALF + 1.5
            kids.append(obj("Position%d" % i, position=(x, 0, z)))
        groups.append(obj("Group%d" % g, children=kids))
    return obj("freeMoneySpawnpositions", children=groups)


def traffic_manager():
    nodes, segs = city_nodes_and_segments()
    index = {n: i for i, n in enumerate(nodes)}
    return obj("TrafficManager", components=[{
        "type": "TrafficManager", "laneOffset": LANE_OFFSET, "junctionRadius": ROAD_HALF + 1,
        "nodes": [[x, z] for x, z in nodes], "roads": [[index[a], index[b]] for a, b in segs],
        "cars": ["Misc/TrafficCars/0", "Misc/TrafficCars/1", "Misc/TrafficCars/2", "Misc/TrafficCars/3"]}],
        children=[obj("TrafficCars")])


# ---------------------------------------------------------------------------------------------
# 8. Free-money offer, cash layouts, traffic cars
# ---------------------------------------------------------------------------------------------

# The markers, courses and other event templates are tools/make_events.py's.


def make_free_money():
    # The free-money offer: its first child carries the record and the trigger.
    write_json("Events/FreeMoney", obj("FreeMoney", children=[obj("FreeMoneyTrigger", position=(0, 2, 0), tag="event",
                                                                   components=[
        {"type": "EventProperties", "eventType": "FreeMoney", "eventNo": "0", "eventName": "FreeMoney",
         "cashReward": 1000},
        box_trigger((6, 4, 6)),
        {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 2.4, "height": 0.08, "segments": 16,
                                          "color": [0.2, 1.0, 0.5, 1]},
         "material": "MapMaterials/marker", "castShadows": False}])]))


def make_cash_layouts():
    pts = lane_points()
    for r in range(5):
        rng = random.Random(100 + r)
        chosen = rng.sample(pts, 40)
        notes = [cash_note("Cash%d" % i, x, z) for i, (x, z, _) in enumerate(chosen)]
        # A line of notes across a different part of the world in each layout.
        lines = [((700, 10, 1000), "x"), ((2.5, -500, -380), "z"), ((-2.5, 400, 560), "z"), ((600, 0, 900), "x"),
                 ((0, -650, -560), "z")]
        (a, b, c), axis = lines[r]
        for i in range(8):
            t = b + (c - b) * i / 7
            x, z = (t, a) if axis == "x" else (a, t)
            notes.append(cash_note("CashLine%d" % i, x, z))
        write_json("CashParents/%d" % r, obj("CashParent%d" % r, children=notes))


def traffic_car_mesh(kind, color):
    """A low-poly car: body, cabin, four wheels, lights; one mesh with vertex colours."""
    boxes = []
    L, W = {"sedan": (4.4, 1.8), "hatch": (3.8, 1.75), "van": (4.9, 2.0), "taxi": (4.5, 1.8)}[kind]
    body_h = 0.75 if kind != "van" else 1.1
    boxes.append(((0, 0.35 + body_h / 2, 0), (W, body_h, L), color))
    cab_h = {"sedan": 0.65, "hatch": 0.7, "van": 0.9, "taxi": 0.65}[kind]
    cab_l = {"sedan": 2.2, "hatch": 2.3, "van": 3.6, "taxi": 2.2}[kind]
    cab_z = {"sedan": -0.2, "hatch": -0.4, "van": -0.5, "taxi": -0.2}[kind]
    glass = (0.15, 0.2, 0.27)
    boxes.append(((0, 0.35 + body_h + cab_h / 2, cab_z), (W * 0.86, cab_h, cab_l), glass))
    boxes.append(((0, 0.35 + body_h + cab_h + 0.03, cab_z), (W * 0.8, 0.06, cab_l * 0.85), color))
    if kind == "taxi":
        boxes.append(((0, 0.35 + body_h + cab_h + 0.15, cab_z), (0.6, 0.2, 0.3), (1, 0.9, 0.3)))
    for sx in (-1, 1):
        for sz in (-1, 1):
            boxes.append(((sx * (W / 2 - 0.1), 0.33, sz * (L / 2 - 0.8)), (0.28, 0.66, 0.66), (0.06, 0.06, 0.06)))
        boxes.append(((sx * (W / 2 - 0.3), 0.35 + body_h * 0.7, L / 2 + 0.01), (0.35, 0.15, 0.02), (1, 0.97, 0.85)))
        boxes.append(((sx * (W / 2 - 0.3), 0.35 + body_h * 0.7, -L / 2 - 0.01), (0.35, 0.15, 0.02), (0.8, 0.05, 0.05)))
    pos, col, idx = [], [], []
    faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 1, 0), (0, 0, -1)), ((0, 1, 0), (0, 0, 1), (1, 0, 0)),
             ((0, 0, 1), (0, 1, 0), (-1, 0, 0)), ((0, 0, -1), (0, 1, 0), (1, 0, 0))]
    for c, s, colr in boxes:
        for n, u, v in faces:
            # Corners of the face n, spanned by u and v, counter-clockwise seen from outside.
            base = len(pos)
            for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [c[i] + (n[i] * 0.5 + u[i] * 0.5 * du + v[i] * 0.5 * dv) * s[i] for i in range(3)]
                pos.append([rnd(float(a)) for a in p])
                col.append(list(colr) + [1])
            idx += [base, base + 2, base + 1, base, base + 3, base + 2]
    # Fix winding: make every triangle face along its box face's normal.
    fixed = []
    for t in range(0, len(idx), 3):
        a, b, c = (pos[idx[t]], pos[idx[t + 1]], pos[idx[t + 2]])
        e1 = [b[i] - a[i] for i in range(3)]
        e2 = [c[i] - a[i] for i in range(3)]
        nrm = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0])
        face_index = (t // 6) % 5
        want = faces[face_index][0]
        if sum(nrm[i] * want[i] for i in range(3)) < 0:
            fixed += [idx[t], idx[t + 2], idx[t + 1]]
        else:
            fixed += [idx[t], idx[t + 1], idx[t + 2]]
    return {"positions": pos, "colors": col, "indices": fixed}, L, W, body_h + cab_h + 0.35


def make_traffic_cars():
    kinds = [("sedan", (0.75, 0.1, 0.1)), ("hatch", (0.15, 0.35, 0.75)), ("van", (0.92, 0.92, 0.9)),
             ("taxi", (0.98, 0.75, 0.1))]
    for k, (kind, color) in enumerate(kinds):
        mesh, L, W, H = traffic_car_mesh(kind, color)
        write_json("Misc/TrafficCars/Meshes/%d" % k, mesh)
        write_json("Misc/TrafficCars/%d" % k, obj("TrafficCar", tag="trafficCar", components=[
            {"type": "MeshRenderer", "mesh": "Misc/TrafficCars/Meshes/%d" % k, "material": "MapMaterials/trafficCar"},
            {"type": "BoxCollider", "size": [rnd(W), rnd(H - 0.3), rnd(L)], "center": [0, rnd((H - 0.3) / 2 + 0.3), 0]},
            {"type": "Rigidbody", "mass": 1300, "isKinematic": True, "angularDrag": 0.5},
            {"type": "TrafficCar", "length": rnd(L), "cruiseSpeed": 11 + k}]))
    write_json("Misc/TrafficSpawner", obj("TrafficSpawner", components=[
        {"type": "TrafficSpawner", "carCount": 18, "spawnRadius": 220, "despawnRadius": 300, "detailRadius": 90}]))


# ---------------------------------------------------------------------------------------------
# 9. Main
# ---------------------------------------------------------------------------------------------

locked_barrier_obj = None


def main():
    global locked_barrier_obj
    make_textures()
    make_materials()
    make_small_templates()
    make_street_props()
    port_solid = Batch("MapMaterials/world", collide=True)
    locked_barrier_obj = obj("LockedPier", children=[
        locked_barrier("LockedPort", 0, PORT[1] + 40, 40, "PORT", port_solid), port_solid.obj("Barrier")])
    city, city_details = build_city()
    city["children"] += build_city_specials(None)
    write_json("Misc/OffroadParent", build_offroad())
    collectibles, diamonds = build_collectibles()
    edge = Batch("MapMaterials/world", collide=True)
    fence(edge, -700, 1500, 1500, 1500, height=3)
    fence(edge, -700, -1100, 1500, -1100, height=3)
    fence(edge, -700, -1100, -700, 1500, height=3)
    fence(edge, 1500, -1100, 1500, 1500, height=3)
    grass = Batch("MapMaterials/world", shadows=False, cell=1000)
    grass.quad(-700, -1100, 1500, 1500, 0.0, (0.33, 0.46, 0.22))
    world = obj("Freeroam", children=[
        obj("Sun", rotation=(50, 30, 0), components=[
            {"type": "Light", "lightType": "directional", "color": [1, 0.96, 0.88, 1], "intensity": 1.0,
             "shadows": True},
            {"type": "TimeOfDay", "hoursPerSecond": 0.005}]),
        obj("Ground", components=[{"type": "PlaneCollider"}, grass.component()]),
        obj("WorldEdge", components=[edge.component()]),
        obj("CarStartPosition", position=(LANE_OFFSET, 0.6, -100)),
        city,
        obj("cityDetailsParent", components=[city_details.component()]),
        build_airport(),
        build_port(),
        *build_connections(),
        obj("ZoneTriggers", children=zone_triggers()),
        build_pickups(),
        collectibles,
        diamonds,
        obj("eventsParent"),
        free_money_positions(),
        traffic_manager(),
        obj("areasToDisableAtStart"),
    ])
    write_json("Maps/Freeroam", world)
    make_free_money()
    make_cash_layouts()
    make_traffic_cars()


if __name__ == "__main__":
    main()
