#!/usr/bin/env python3
"""Drift-X courses, the Drift-X checkpoint trigger, and the values of the Jump-X ramps and the
speed cameras at every level.

Writes (under content/):
  Events/DriftCheckpoint                    the checkpoint trigger of the Drift-X checkpoint runs
                                            (root checkpointCollider, like the other courses')
  Events/<level>/DriftExtremes/<n>_DriftExtreme   a course per Drift-X event and level 0..5
  Events/EventXApproaches                   each ramp's and camera's run-up and zone, and the values
                                            the markers should carry at every level (for the test
                                            that drives them, EventXContent)

A Drift-X course drives round the city block beside its marker: out of the marker's lane to the
next junction, right round the block (left where the block to the right is not a full block), and
back to the marker; higher levels go round more times. Its checkpoints are the block's junctions
and the middles of its sides, in driving order; the first is the start of the timed runs (the
marker's lane, facing its way), the checkpoint runs start at the marker itself.

The values of the drive-through kinds, for the markers' generator (make_events.py) to put on
the markers (import this module; it reads nothing but the Drift-X markers):
  jumpx_trigger_place(n)            (x, y, z, yaw) of ramp n's trigger, the same at every level
  jumpx_required_meter(n, level)    EventProperties.requiredMeter: metres a jump must beat
  speed_camera_speed(n, level)      SpeedCameraKeeper.requiredSpeed, km/h
  speed_camera_lowest(n)            SpeedCameraKeeper.lowestSpeed, km/h the lower-speed offers
                                    cannot take the camera below (what the stock car does there)
They come from what the cars the content assumes do there, measured by the game's own physics:
the world test EventXContent drives the car at full throttle from each ramp's and each camera's
run-up, with every performance part at UPGRADE_LEVEL[level], and prints the figures the tables
MEASURED_JUMP_M and MEASURED_CAMERA_KMH hold. Each level asks for 80 % of that jump, or 8 km/h
under that speed, and for more than the level below. Re-measure after changing a ramp, a road or
the cars' performance, and update the tables.

The Drift-X courses are laid out from the level-0 Drift-X markers (a marker stands in the same
place at every level), so this runs after the markers are written: make_events.py calls main()
at its end, or this script is run after it.

Run from the repository root: python3 tools/make_events_x.py
"""
import json
import os

import jsonfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
LEVELS = range(6)
GRID = [-300, -200, -100, 0, 100, 200, 300]   # the city's road centre lines (make_world.py)
LANE_OFFSET = 2.5
DRIFT_EVENTS = 4

# ---------------------------------------------------------------------------------------------
# Measured with the car "010" with every performance part at the upgrade level each event level
# assumes (UPGRADE_LEVEL below; the stock car at level 0), full throttle from the run-up, by the
# world test EventXContent (it prints these figures): ramp n's jump in metres, the speed at camera n
# in km/h. A camera's speed is the car's top speed unless its run-up is short (cameras 4, 7, 8).
# ---------------------------------------------------------------------------------------------
MEASURED_JUMP_M = [
    [34.3, 15.9, 7.5, 21.1, 15.3],
    [62.3, 24.5, 108.0, 36.8, 22.0],
    [73.8, 31.9, 143.6, 46.4, 22.8],
    [83.4, 35.9, 166.4, 54.5, 29.0],
    [91.8, 38.8, 184.4, 58.9, 34.2],
    [91.7, 41.3, 185.1, 59.7, 34.1],
]
MEASURED_CAMERA_KMH = [
    [119.6, 119.4, 119.4, 119.4, 103.3, 133.0, 119.4, 95.6, 78.4, 119.6],
    [161.2, 161.2, 161.2, 161.2, 148.2, 161.2, 161.2, 132.6, 106.7, 161.2],
    [181.4, 181.4, 181.4, 181.4, 160.6, 181.4, 181.4, 148.8, 111.4, 181.4],
    [201.4, 201.4, 201.4, 201.4, 170.2, 201.4, 201.4, 157.7, 119.4, 201.4],
    [219.9, 219.9, 219.9, 219.9, 176.0, 221.5, 219.9, 161.7, 123.1, 219.9],
    [219.8, 219.8, 219.8, 219.8, 176.0, 219.8, 219.8, 161.7, 123.1, 219.8],
]
UPGRADE_LEVEL = [0, 4, 8, 12, 16, 20]
JUMP_SHARE = 0.8        # a level asks for this share of the jump its assumed car makes
CAMERA_MARGIN = 8       # km/h under the speed its assumed car reaches


def _rising(values):
    """Each level asks for more than the one below; what a level's car does at the least bounds it
    (a later level's car may do no better, measured with some scatter)."""
    out = []
    for level, v in enumerate(values):
        v = min(values[level:])
        out.append(max(v, out[-1] + 1) if out else v)
    return out


def jumpx_required_meter(n, level):
    return _rising([int(JUMP_SHARE * MEASURED_JUMP_M[l][n]) for l in LEVELS])[level]


def speed_camera_speed(n, level):
    return _rising([int(MEASURED_CAMERA_KMH[l][n] - CAMERA_MARGIN) for l in LEVELS])[level]


def speed_camera_lowest(n):
    """A camera lowered by offers still asks for what the stock car does there, less the margin."""
    return max(30, speed_camera_speed(n, 0))


# ---------------------------------------------------------------------------------------------


rnd = jsonfile.rnd


write_json = jsonfile.write_content


def obj(name, position=None, rotation=None, tag=None, components=None, children=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if position is not None:
        o["position"] = [rnd(float(v)) for v in position]
    if rotation is not None:
        o["rotation"] = [rnd(float(v)) for v in rotation]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(shape, color, **fields):
    m = {"shape": shape, "color": list(color)}
    m.update(fields)
    return {"type": "MeshRenderer", "mesh": m, "material": "MapMaterials/marker", "castShadows": False}


def drift_checkpoint():
    """The trigger that moves from checkpoint to checkpoint: a gate of two posts and a banner."""
    green = (0, 1, 0.1, 1)
    gate = obj("Gate", children=[
        obj("PostLeft", position=(-6, 2.5, 0), components=[mesh("box", green, size=[0.5, 5, 0.5])]),
        obj("PostRight", position=(6, 2.5, 0), components=[mesh("box", green, size=[0.5, 5, 0.5])]),
        obj("Banner", position=(0, 5.2, 0), components=[mesh("box", green, size=[12.5, 0.8, 0.3])]),
    ])
    panel = obj("Panel", position=(0, 5.2, 0), children=[
        obj("Arrow", position=(0, 1.4, 0), components=[mesh("cylinder", (1, 1, 1, 1), radius=0.7, height=0.2,
                                                            segments=3, axis="z")]),
    ])
    # Named as the other checkpoint triggers are, so a script can drive it with goto checkpointCollider.
    return obj("checkpointCollider", tag="checkpoint", components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [14, 6, 14], "center": [0, 2, 0]},
        {"type": "CheckpointRotator", "mainSprite": "Gate", "panelObject": "Panel"},
    ], children=[gate, panel])


def marker_root(kind, n):
    """A level-0 marker's root (it stands where the marker does, turned its way) and its trigger's
    record."""
    with open(os.path.join(ROOT, "Events/EventStarters/0/%s/%d.json" % (kind, n))) as f:
        root = json.load(f)
    trigger = root["children"][0]
    record = next(c for c in trigger["components"] if c["type"] == "EventProperties")
    return root, record


def markers():
    """Each Drift-X marker's place (x, z), heading (degrees) and variant, as the markers stand."""
    out = []
    for n in range(DRIFT_EVENTS):
        root, record = marker_root("DriftExtreme", n)
        x, _, z = root["position"]
        out.append((x, z, root["rotation"][1], bool(record.get("driftCheckpointMode"))))
    return out


def heading(yaw):
    import math
    r = math.radians(yaw)
    f = (round(math.sin(r)), round(math.cos(r)))
    return f, (f[1], -f[0])   # forward and right, both along the grid


def on_grid(x, z):
    return GRID[0] <= x <= GRID[-1] and GRID[0] <= z <= GRID[-1]


def cut_by_plaza(a, b):
    (ax, az), (bx, bz) = a, b
    return az == bz and az in (100, 200) and {ax, bx} == {0, 100}


def block_loop(x, z, yaw):
    """The junctions round the block beside the lane at (x, z) facing yaw, and the lane's centre."""
    f, r = heading(yaw)
    # The road's centre line: the grid line nearest the marker across the road (a marker stands
    # on the pavement on the lane's right).
    if f[0]:
        cx, cz = x, min(GRID, key=lambda g: abs(g - z))
    else:
        cx, cz = min(GRID, key=lambda g: abs(g - x)), z
    # The next junction ahead.
    if f[0]:
        ax = min((g for g in GRID if (g - cx) * f[0] > 1), key=lambda g: abs(g - cx))
        a = (ax, cz)
    else:
        az = min((g for g in GRID if (g - cz) * f[1] > 1), key=lambda g: abs(g - cz))
        a = (cx, az)
    for side in (1, -1):   # right round the block, else left
        s = (r[0] * side, r[1] * side)
        b = (a[0] + 100 * s[0], a[1] + 100 * s[1])
        c = (b[0] - 100 * f[0], b[1] - 100 * f[1])
        d = (a[0] - 100 * f[0], a[1] - 100 * f[1])
        corners = [a, b, c, d]
        sides = list(zip(corners, corners[1:] + corners[:1]))
        if all(on_grid(*p) for p in corners) and not any(cut_by_plaza(p, q) or cut_by_plaza(q, p) for p, q in sides):
            return corners, (cx, cz)
    raise SystemExit("no full block beside the Drift-X marker at %s, %s" % (x, z))


def yaw_between(p, q):
    import math
    return math.degrees(math.atan2(q[0] - p[0], q[1] - p[1]))


def drift_loops(level):
    """Times a Drift-X course goes round its block at a level."""
    return 1 + level // 2


def drift_course(n, level, x, z, yaw, checkpoint_mode):
    corners, (cx, cz) = block_loop(x, z, yaw)
    _, r = heading(yaw)
    x, z = cx + r[0] * LANE_OFFSET, cz + r[1] * LANE_OFFSET   # the marker's lane beside it
    loops = drift_loops(level)
    points = []
    for _ in range(loops):
        for i, p in enumerate(corners):
            q = corners[(i + 1) % 4]
            points.append(p)
            points.append(((p[0] + q[0]) / 2, (p[1] + q[1]) / 2))
    points = points[:-1]           # the last side ends back in the marker's lane
    points.append((x, z))
    start = obj("Start", position=(x, 0.6, z), rotation=(0, yaw, 0))
    cps = []
    for i, p in enumerate(points):
        nxt = points[i + 1] if i + 1 < len(points) else corners[0]
        cps.append(obj("Checkpoint%d" % i, position=(p[0], 0.6, p[1]), rotation=(0, yaw_between(p, nxt), 0)))
    children = ([] if checkpoint_mode else [start]) + cps
    paths = [c["name"] for c in children]
    return obj("%d_DriftExtreme" % n, components=[{"type": "CheckPointKeeper", "checkpoints": paths}],
               children=children)


# Each Jump-X ramp as make_world.py builds it (centre x, z; length; height; heading), the straight
# run-up in front of it (m back from its trigger) and the map zone it stands in. The trigger stands
# on the ramp's first metres: a car armed there is in the air well inside the 1.5 s window even at
# stock speed (a trigger 20 m before the ramp leaves too little of it), and a fast car that leaves
# the ramp's surface early is armed before it does.
JUMPX_RAMPS = [((70, 200), 16, 3.9, 0, 150, "City"), ((30, 150), 10, 1.6, 0, 75, "City"),
               ((1100, 0), 30, 6, 90, 150, "Airport"), ((-150, -760), 12, 2, 90, 120, "Port"),
               ((-260, -150), 12, 2, 90, 60, "City")]


def jumpx_trigger_place(n):
    """Where ramp n's trigger stands (x, y, z) and its heading: 3 m up the ramp from its foot, on
    the ramp's surface there (its 4 m tall box stands above that point)."""
    (x, z), length, height, yaw, _, _ = JUMPX_RAMPS[n]
    f, _ = heading(yaw)
    up = 3.0
    along = -length / 2 + up
    return x + f[0] * along, round(height * up / length, 2), z + f[1] * along, yaw


CAMERA_RUNUP_MAX = 250


def marker_place(kind, n):
    root, _ = marker_root(kind, n)
    x, _, z = root["position"]
    return x, z, root["rotation"][1]


def camera_runup(n):
    """The straight city road behind a camera, up to the city's edge or the stunt plaza, which cuts
    the streets at z 100 and 200 between x 0 and 100 (at most 250 m)."""
    x, z, yaw = marker_place("SpeedCamera", n)
    f, _ = heading(yaw)
    d = 0
    while d < CAMERA_RUNUP_MAX:
        px, pz = x - f[0] * (d + 1), z - f[1] * (d + 1)
        if not (GRID[0] - 5 <= px <= GRID[-1] + 5 and GRID[0] - 5 <= pz <= GRID[-1] + 5):
            break
        if f[0] and round(pz / 100) * 100 in (100, 200) and 0 < px < 100:
            break
        d += 1
    return d


def approaches():
    return {
        "upgradeLevel": UPGRADE_LEVEL,
        "JumpX": [{"no": n, "runUp": ramp[4], "zone": ramp[5], "at": list(jumpx_trigger_place(n)[:3]),
                   "requiredMeter": [jumpx_required_meter(n, level) for level in LEVELS]}
                  for n, ramp in enumerate(JUMPX_RAMPS)],
        "SpeedCamera": [{"no": n, "runUp": camera_runup(n), "zone": "City",
                         "requiredSpeed": [speed_camera_speed(n, level) for level in LEVELS],
                         "lowestSpeed": speed_camera_lowest(n)}
                        for n in range(len(MEASURED_CAMERA_KMH[0]))],
    }


def main():
    write_json("Events/DriftCheckpoint", drift_checkpoint())
    write_json("Events/EventXApproaches", approaches())
    for n, (x, z, yaw, checkpoint_mode) in enumerate(markers()):
        for level in LEVELS:
            write_json("Events/%d/DriftExtremes/%d_DriftExtreme" % (level, n),
                       drift_course(n, level, x, z, yaw, checkpoint_mode))


if __name__ == "__main__":
    main()
