#!/usr/bin/env python3
"""make_events.py — builds the Freeroam map's events: the markers of every kind, number and level,
the courses of the staged kinds, the checkpoint triggers, the timer, the gate blockers, the smoke of
a crashed engine and the icons over the markers. The world itself (roads, zones, traffic lanes) is
make_world.py's; this reads its road graph and constants. The Jump-X ramps' trigger places and
required metres and the speed cameras' speeds come from make_events_x.py (measured off the ramps and
at the cameras); after the markers it runs make_events_x.main(), which lays the Drift-X courses out
from them.

Run from anywhere:  python3 tools/make_events.py   (standard library only; rewrites its files)

Sections
  1. The road graph and small geometry helpers
  2. Where the markers stand
  3. Courses: Time Trial routes, Parkour obstacle courses, Street Show arenas
  4. Rewards, stakes, limits and targets
  5. Markers
  6. Checkpoint triggers, timer, gate blockers, smoke, icons
  7. Main

Levels 0..5: a completed event comes back at the next level, with a longer or harder course, a
tighter time and a bigger prize. Time limits come from the time the game's route driver takes on
each course (tools/event_drive_times.json, written from the balance test's output file; see
README) when it is known, else from an estimate of the course's length and corners.
"""
import json
import math
import os
import random

import make_events_x as mx
import make_world as mw
from make_world import obj, box_trigger, write_json, rnd, Batch

LEVELS = range(6)
EVENTS = [("TimeTrial", 7), ("Parkour", 5), ("SpeedCamera", 10), ("DriftExtreme", 4), ("JumpX", 5),
          ("StreetShow", 5)]
STAGED = ("TimeTrial", "Parkour", "StreetShow", "DriftExtreme")
EVENT_COLORS = {"TimeTrial": (0.2, 0.7, 1.0), "Parkour": (0.6, 0.3, 1.0), "SpeedCamera": (1.0, 0.25, 0.2),
                "DriftExtreme": (1.0, 0.5, 0.1), "JumpX": (0.3, 1.0, 0.4), "StreetShow": (1.0, 0.85, 0.1),
                "FreeMoney": (0.2, 1.0, 0.5)}
TIMES_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "event_drive_times.json")

# ---------------------------------------------------------------------------------------------
# 1. The road graph and geometry helpers
# ---------------------------------------------------------------------------------------------

NODES, SEGS = mw.city_nodes_and_segments()
ADJ = {n: [] for n in NODES}
for a, b in SEGS:
    ADJ[a].append(b)
    ADJ[b].append(a)

# Junctions with a speed booster on a lane: a course turning there would be thrown off the road.
BOOSTER_NODES = {(0, -200), (-300, 0)}

MARKER_OFFSET = 7.0    # m from the road's centre line to a marker: on the pavement, past the kerb
MARKER_SIZE = (3.5, 4, 8)  # trigger across, up, along the road (m)


def yaw_of(dx, dz):
    return math.degrees(math.atan2(dx, dz))


def unit(a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    d = math.hypot(dx, dz)
    return (dx / d, dz / d)


def right_of(u):
    return (u[1], -u[0])


def turn_angle(a, b, c):
    """Degrees the route turns at b (0 straight on)."""
    u, v = unit(a, b), unit(b, c)
    dot = max(-1.0, min(1.0, u[0] * v[0] + u[1] * v[1]))
    return math.degrees(math.acos(dot))


def path_length(points):
    return sum(math.hypot(points[i + 1][0] - points[i][0], points[i + 1][1] - points[i][1])
               for i in range(len(points) - 1))


# ---------------------------------------------------------------------------------------------
# 2. Where the markers stand
# ---------------------------------------------------------------------------------------------
# A staged marker stands on the pavement beside the middle of a road, on the driver's right,
# facing the way that lane drives: the car enters it on purpose, cruising traffic (2.5 m off the
# centre line) passes 4.5 m away. Each is given as the road it stands by, from node A to node B.

STAGED_ROADS = {
    ("TimeTrial", 0): ((0, -200), (0, -100)),
    ("TimeTrial", 1): ((-300, 100), (-200, 100)),
    ("TimeTrial", 2): ((100, -300), (200, -300)),
    ("TimeTrial", 3): ((-100, 300), (-200, 300)),
    ("TimeTrial", 4): ((300, 200), (300, 100)),
    ("TimeTrial", 5): ((200, 0), (300, 0)),
    ("Parkour", 0): ((-200, -300), (-200, -200)),
    ("Parkour", 1): ((200, 300), (200, 200)),
    ("Parkour", 2): ((-300, -300), (-200, -300)),
    ("Parkour", 3): ((300, -100), (200, -100)),
    ("Parkour", 4): ((-100, 300), (-100, 200)),
    ("StreetShow", 0): ((100, -100), (200, -100)),
    ("StreetShow", 1): ((-200, 100), (-100, 100)),
    ("StreetShow", 2): ((-200, -300), (-100, -300)),
    ("StreetShow", 3): ((0, 300), (-100, 300)),
    ("StreetShow", 4): ((100, 0), (200, 0)),
    ("DriftExtreme", 0): ((-300, 200), (-300, 300)),
    ("DriftExtreme", 1): ((0, 100), (0, 200)),
    ("DriftExtreme", 2): ((300, -300), (300, -200)),
    ("DriftExtreme", 3): ((-100, 0), (-200, 0)),
}
# The airport's Time Trial waits on the grass beside the road in, facing the runway.
AIRPORT_MARKER = (600, -16, 90)

# Drive-through markers keep their places: speed cameras on the lanes, Jump-X triggers on the ramps'
# first metres (make_events_x.py holds the ramps and the values measured off them).
SPEED_CAMERA_SPOTS = [(-2.5, -50, 180), (97.5, -175, 180), (-97.5, 125, 0), (202.5, 275, 0), (-150, -102.5, 90),
                      (250, -202.5, 90), (-225, 2.5, -90), (-175, 197.5, 90), (175, 197.5, 90), (25, -302.5, 90)]


def staged_spot(kind, n):
    """(x, z, yaw) of a staged marker."""
    if (kind, n) == ("TimeTrial", 6):
        return AIRPORT_MARKER
    a, b = STAGED_ROADS[(kind, n)]
    u = unit(a, b)
    r = right_of(u)
    mx, mz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    return (mx + r[0] * MARKER_OFFSET, mz + r[1] * MARKER_OFFSET, yaw_of(*u))


def marker_spot(kind, n):
    if kind == "SpeedCamera":
        return SPEED_CAMERA_SPOTS[n]
    if kind == "JumpX":
        x, _, z, yaw = mx.jumpx_trigger_place(n)
        return x, z, yaw
    return staged_spot(kind, n)


def marker_height(kind, n):
    """The ground under a marker's trigger: a Jump-X trigger stands on its ramp's surface."""
    return mx.jumpx_trigger_place(n)[1] if kind == "JumpX" else 0


# ---------------------------------------------------------------------------------------------
# 3. Courses
# ---------------------------------------------------------------------------------------------


def checkpoint_objects(points):
    """Checkpoint<k> objects on the road, each facing the way on to the next (the last keeps the
    way it was reached)."""
    out = []
    for k, p in enumerate(points):
        if k + 1 < len(points):
            u = unit(p, points[k + 1])
        else:
            u = unit(points[k - 1], p)
        y = p[2] if len(p) > 2 else 0.0
        out.append(obj("Checkpoint%d" % k, position=(p[0], y, p[1]), rotation=(0, yaw_of(*u), 0)))
    return out


def keeper(count):
    return {"type": "CheckPointKeeper", "checkpoints": ["Checkpoint%d" % k for k in range(count)]}


def city_walk(a, b, segments, rng):
    """A route over the city's roads from node b (reached from a): `segments` roads on, never
    back the way it came nor through a junction twice. Returns the nodes after a."""
    route, prev, cur = [b], a, b
    seen = {a, b}
    for _ in range(segments - 1):
        options = [n for n in ADJ[cur] if n != prev and n not in seen and n not in BOOSTER_NODES]
        if not options:
            break
        # Mostly on, sometimes a turn: straight roads first in the list when the dice say so.
        straight = [n for n in options if turn_angle(prev, cur, n) < 1]
        turns = [n for n in options if n not in straight]
        pick = straight[0] if straight and (rng.random() < 0.45 or not turns) else rng.choice(turns or straight)
        prev, cur = cur, pick
        seen.add(cur)
        route.append(cur)
    return route


def block_loop(a, b, w, h, turn_right):
    """The nodes of a loop of w x h blocks that drives a->b first, turning at each corner the
    same way; None when a road of it is missing."""
    u = unit(a, b)
    side = right_of(u) if turn_right else (-right_of(u)[0], -right_of(u)[1])
    # Corners: b, then along `side` h blocks, back against u w blocks, then back to a's line.
    along = 100 * w
    c1 = b
    c2 = (b[0] + side[0] * 100 * h, b[1] + side[1] * 100 * h)
    c3 = (c2[0] - u[0] * along, c2[1] - u[1] * along)
    c4 = (c3[0] - side[0] * 100 * h, c3[1] - side[1] * 100 * h)
    start = (b[0] - u[0] * along, b[1] - u[1] * along)  # a's line, w blocks back from b
    corners = [c1, c2, c3, c4]
    nodes = []
    for i in range(4):
        p, q = corners[i], corners[(i + 1) % 4]
        steps = int(round(math.hypot(q[0] - p[0], q[1] - p[1]) / 100))
        d = unit(p, q)
        for s in range(steps):
            nodes.append((round(p[0] + d[0] * 100 * s), round(p[1] + d[1] * 100 * s)))
    node_set = set(NODES)
    ring = nodes + [nodes[0]]
    for i in range(len(nodes)):
        p, q = ring[i], ring[i + 1]
        if p not in node_set or q not in node_set or q not in ADJ[p]:
            return None
    if a not in nodes or start not in node_set or BOOSTER_NODES & set(nodes):
        return None
    # Start the loop at b.
    k = nodes.index(b)
    return nodes[k:] + nodes[:k]


def find_loop(a, b, sizes):
    for w, h in sizes:
        for right in (True, False):
            loop = block_loop(a, b, w, h, right)
            if loop:
                return loop
    raise SystemExit("no block loop through %s -> %s" % (a, b))


def ahead_of_marker(a, b, metres):
    """The point on the centre line `metres` past the middle of road a->b."""
    u = unit(a, b)
    mx, mz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    return (mx + u[0] * metres, mz + u[1] * metres)


RUNWAY_LOOP = [(660, -10), (800, -10), (950, -12), (1030, -22), (1062, 4), (1035, 32), (950, 34), (800, 32),
               (660, 32), (625, 12)]
AIRPORT_SPRINT = [(340, 0), (450, 0), (555, 0), (640, -8), (800, -10), (950, -12), (1030, -22), (1062, 4),
                  (1035, 32), (950, 34), (800, 32), (660, 32), (630, 8), (580, 0), (450, 0), (340, 0)]


def time_trial_course(n, level):
    """Checkpoint points (x, z) and laps of Time Trial n at a level."""
    rng = random.Random(1900 + 17 * n + level)
    if n == 6:
        laps = [0, 2, 2, 2, 3, 3][level]
        return list(RUNWAY_LOOP), laps
    if n == 5:
        a, b = STAGED_ROADS[("TimeTrial", 5)]
        count = [5, 6, 8, 10, 13, 16][level]
        return [ahead_of_marker(a, b, 30)] + AIRPORT_SPRINT[:count], 0
    a, b = STAGED_ROADS[("TimeTrial", n)]
    if n in (1, 3) and (n == 1 or level >= 2):
        sizes = [(1, 1), (2, 1), (1, 2), (2, 2), (3, 1), (2, 2)]
        loop = find_loop(a, b, [sizes[level]] + sizes)
        laps = [2, 2, 2, 3, 3, 3][level]
        return [ahead_of_marker(a, b, 30)] + [tuple(float(v) for v in p) for p in loop], laps
    segments = 4 + level + (n % 2)
    route = city_walk(a, b, segments, rng)
    for _ in range(40):   # a walk that ran into a corner early tries again
        if len(route) >= segments:
            break
        route = city_walk(a, b, segments, rng)
    return [ahead_of_marker(a, b, 30)] + [tuple(float(v) for v in p) for p in route], 0


def drive_estimate(points, laps, start):
    """Seconds a steady driver needs: straights at 22 m/s, 4 s for each right-angle corner."""
    loop = points if laps == 0 else points * laps
    pts = [start] + loop
    seconds = path_length(pts) / 22.0
    for i in range(1, len(pts) - 1):
        seconds += 4.0 * turn_angle(pts[i - 1], pts[i], pts[i + 1]) / 90.0
    return seconds, path_length(pts)


# Courses that the flow sets to cast no shadows and receive them (EditRenderers, called by hand).
SHADOW_EDIT = {"type": "MeshShadowEditor", "callManually": True, "editCastingShadows": True,
               "editReceivingShadows": True, "castShadows": False, "receiveShadows": True}


def course_root(name, children, count, extra_components=()):
    return obj(name, components=[keeper(count), *extra_components], children=children)


# Parkour: an obstacle course down a straight avenue from the marker, built in world coordinates.
PARKOUR_DECK = (0.55, 0.5, 0.95)
PARKOUR_BEAM = (0.95, 0.55, 0.2)


def parkour_course(n, level):
    """The Parkour course object and its checkpoint count."""
    a, b = STAGED_ROADS[("Parkour", n)]
    u = unit(a, b)
    r = right_of(u)
    heading = yaw_of(*u)
    ox, oz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2  # the marker's point on the centre line

    def at(s, lateral=0.0):
        return (ox + u[0] * s + r[0] * lateral, oz + u[1] * s + r[1] * lateral)

    ramps = Batch("MapMaterials/ramp", collide=True)
    solid = Batch("MapMaterials/world", collide=True)
    checkpoints, zones = [], []

    def deck(s0, s1, height, width=8.0, color=PARKOUR_DECK):
        x, z = at((s0 + s1) / 2)
        solid.box((x, height / 2, z), (width, height, s1 - s0), color, yaw=heading)

    def ramp_up(s0, length, height, width=8.0):
        x, z = at(s0 + length / 2)
        ramps.wedge((x, 0, z), (width, height, length), (1, 1, 1), yaw=heading)

    def ramp_down(s0, length, height, width=8.0):
        x, z = at(s0 + length / 2)
        ramps.wedge((x, 0, z), (width, height, length), (1, 1, 1), yaw=heading + 180)

    def fall_zone(s0, s1, lateral=0.0, width=10.0, top=1.6):
        x, z = at((s0 + s1) / 2, lateral)
        k = len(zones)
        zones.append(mw.interactive("FallZone%d" % k, (x, top / 2, z), (width, top, s1 - s0), "FalledFromParkour",
                                    rotation=(0, heading, 0)))
        zones.append(mw.interactive("HintZone%d" % k, (x, top / 2 + 0.5, z), (width + 2, top + 1, s1 - s0 + 4),
                                    "ActivateReturnParkourAdvisor", "DisableReturnParkourAdvisor",
                                    rotation=(0, heading, 0)))

    def checkpoint(s, y=0.0):
        x, z = at(s)
        checkpoints.append((x, z, y))

    checkpoint(35)
    # 1. Up a ramp onto a deck, over a gap onto a lower deck, down again.
    h = 2.2 + 0.25 * level
    gap = 2.5 + 0.8 * level + 0.4 * (n % 3)
    ramp_up(50, 12, h)
    deck(62, 82, h)
    checkpoint(76, h)
    drop = 0.6
    deck(82 + gap, 100 + gap, h - drop)
    fall_zone(82, 82 + gap)
    for side in (-1, 1):   # off a deck's side is a fall too
        fall_zone(62, 100 + gap, lateral=side * 6.5, width=3.0, top=1.2)
    checkpoint(94 + gap, h - drop)
    end = 100 + gap
    ramp_down(end, 12, h - drop)
    s = end + 30
    checkpoint(s)
    # 2. From level 1: a narrow beam, narrower with every level.
    if level >= 1:
        beam_w = 4.2 - 0.3 * level
        beam_h = 1.4
        ramp_up(s + 10, 8, beam_h, width=beam_w)
        deck(s + 18, s + 48, beam_h, width=beam_w, color=PARKOUR_BEAM)
        ramp_down(s + 48, 8, beam_h, width=beam_w)
        for side in (-1, 1):
            fall_zone(s + 18, s + 48, lateral=side * (beam_w / 2 + 2.5), width=4.0, top=1.0)
        checkpoint(s + 40, beam_h)
        s += 75
        checkpoint(s)
    # 3. From level 2: a kicker over a pit onto a landing deck.
    if level >= 2:
        kick_h = 1.8 + 0.2 * level
        pit = 3.0 + 0.6 * level
        ramp_up(s + 12, 10, kick_h)
        deck(s + 22 + pit, s + 40 + pit, kick_h - 0.4)
        fall_zone(s + 22, s + 22 + pit)
        for side in (-1, 1):
            fall_zone(s + 22 + pit, s + 40 + pit, lateral=side * 6.5, width=3.0, top=1.0)
        checkpoint(s + 34 + pit, kick_h - 0.4)
        ramp_down(s + 40 + pit, 10, kick_h - 0.4)
        s += 72 + pit
        checkpoint(s)
    # 4. From level 4: a second, longer gap between high decks.
    if level >= 4:
        h2 = 3.0 + 0.3 * (level - 4)
        gap2 = 4.0 + (level - 4) * 1.0
        ramp_up(s + 10, 14, h2)
        deck(s + 24, s + 40, h2)
        deck(s + 40 + gap2, s + 58 + gap2, h2 - 0.8)
        fall_zone(s + 40, s + 40 + gap2)
        for side in (-1, 1):
            fall_zone(s + 24, s + 58 + gap2, lateral=side * 6.5, width=3.0, top=1.2)
        checkpoint(s + 52 + gap2, h2 - 0.8)
        ramp_down(s + 58 + gap2, 14, h2 - 0.8)
        s += 95 + gap2
        checkpoint(s)
    children = checkpoint_objects([(x, z, y) for x, z, y in checkpoints])
    children += [ramps.obj("Ramps"), solid.obj("Obstacles"), obj("Zones", children=zones)]
    obstacles = 1 + (level >= 1) + (level >= 2) + (level >= 4)
    return children, len(checkpoints), s, obstacles


# Street Show: a loop around one or two blocks next to the marker, its lanes lined with boxes.
def street_show_course(n, level):
    a, b = STAGED_ROADS[("StreetShow", n)]
    sizes = [(1, 1), (1, 1), (2, 1), (1, 2), (2, 1), (2, 2)]
    loop = find_loop(a, b, [sizes[level]] + sizes)
    start = ahead_of_marker(a, b, -10)
    waypoints = [start] + [tuple(float(v) for v in p) for p in loop] + [start]
    # Boxes along every road of the loop, away from the corners: a good one on the way the
    # car drives, bad ones off to the side (more, and nearer the line, at higher levels).
    rng = random.Random(2900 + 31 * n + level)
    boxes, anti = [], []
    spacing = 16 - level
    for i in range(len(waypoints) - 1):
        p, q = waypoints[i], waypoints[i + 1]
        length = math.hypot(q[0] - p[0], q[1] - p[1])
        u = unit(p, q)
        r = right_of(u)
        s = 14.0
        while s < length - 12:
            lateral = rng.uniform(-1.0, 1.0) * min(1.0, 0.2 * level)
            boxes.append((p[0] + u[0] * s + r[0] * lateral, p[1] + u[1] * s + r[1] * lateral))
            if rng.random() < 0.35 + 0.08 * level:
                side = rng.choice((-1, 1))
                off = lateral + side * (4.0 - 0.1 * level)
                anti.append((p[0] + u[0] * (s + spacing / 2) + r[0] * off,
                             p[1] + u[1] * (s + spacing / 2) + r[1] * off))
            s += spacing
    children = checkpoint_objects(waypoints[:-1])
    for (x, z) in boxes:
        children.append(street_box("pointbox", x, z, (0.2, 0.85, 0.3)))
    for (x, z) in anti:
        children.append(street_box("antibox", x, z, (0.9, 0.15, 0.12)))
    return children, len(waypoints) - 1, waypoints, len(boxes), len(anti)


def street_box(kind, x, z, color):
    return obj(kind, tag=kind, position=(x, 0.8, z), components=[
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1.4, 1.4, 1.4], "color": list(color) + [1]},
         "material": "MapMaterials/world"},
        box_trigger((2.0, 2.2, 2.0))])


# ---------------------------------------------------------------------------------------------
# 4. Rewards, stakes, limits and targets
# ---------------------------------------------------------------------------------------------
# The driver's spare time shrinks with the level: the limit leaves the measured drive this share
# of time to spare (the balance test asks at least 20 % at level 0 and 5 % at level 5).
SPARE = [0.30, 0.26, 0.22, 0.18, 0.14, 0.11]


def load_times():
    if os.path.exists(TIMES_FILE):
        with open(TIMES_FILE) as f:
            return json.load(f)
    return {}


def limit_from(measured, estimate, level):
    base = measured if measured else estimate
    return float(math.ceil(base / (1 - SPARE[level])))


# Drift-X: points are metres of banked drift. Measured by the world test MapDriftX (the stock car on
# drift friction driven round each course with a handbrake flick into every corner): the timed runs
# bank 41 and 51 m by 80 % of their 60 and 80 s limits (0.85 and 0.8 m a second), the checkpoint
# runs 28 and 47 m round their block (7 and 12 m a corner). Level 0 asks for a little less; higher
# levels ask for more with each level, for a player who slides on purpose (not yet measured with
# the upgraded cars: the route driver barely slides them).
DRIFT_PER_SECOND = [0.55, 0.7, 0.85, 1.0, 1.15, 1.3]
DRIFT_PER_CORNER = [5, 6, 7, 8, 9, 10]
CAMERA_INFO_BACK = 45            # m before a speed camera, its info trigger
CAMERA_INFO_SIZE = (12, 4, 20)


def drift_target(seconds, level, checkpoint_mode):
    if checkpoint_mode:
        return 4 * mx.drift_loops(level) * DRIFT_PER_CORNER[level]   # the block's 4 corners, once a loop
    return round_to(seconds * DRIFT_PER_SECOND[level], 5)


def round_to(x, step):
    return int(step * max(1, round(x / step)))


# A prize is a base for taking part plus cash for each second of the limit, both growing with the
# level (the prize grows faster than the effort); the stake is a share of it that grows too. Tuned
# with tools/economy.py (docs/economy.md).
CASH_BASE = [500, 800, 1200, 1700, 2300, 3000]
CASH_RATE = [14, 19, 25, 31, 38, 45]
STAKE_SHARE = [0.2, 0.22, 0.25, 0.28, 0.3, 0.33]


def prize(seconds, level, difficulty=1.0):
    reward = round_to((CASH_BASE[level] + seconds * CASH_RATE[level]) * difficulty, 50)
    return reward, round_to(reward * STAKE_SHARE[level], 50)


# ---------------------------------------------------------------------------------------------
# 5. Markers
# ---------------------------------------------------------------------------------------------


def marker(kind, n, level, props, extra=()):
    x, z, yaw = marker_spot(kind, n)
    y = marker_height(kind, n)
    color = EVENT_COLORS[kind]
    tag = {"SpeedCamera": "speedCamera", "JumpX": "jumpx"}.get(kind, "event")
    size = (10, 4, 6) if kind in ("SpeedCamera", "JumpX") else MARKER_SIZE
    record = {"type": "EventProperties", "eventType": kind, "eventNo": str(n), "eventName": kind,
              "cashReward": 0, "cupReward": 5 + n + level * 3, "time": 0, "lap": 0,
              "requiredPointsToComplete": 0, "freeMode": False, "driftCheckpointMode": False,
              "requiredMeter": 0, "loseCash": 0}
    record.update(props)
    # The trigger object stands on the ground (where the flow puts the car), its box above it.
    comps = [record, *extra, box_trigger(size, center=(0, 2, 0)), {"type": "EventIconSpawner", "iconNameToSpawn": kind}]
    disc_r = 2.0 if kind in STAGED else 3.2
    info = []
    if kind == "SpeedCamera":
        # On the camera's approach: the info panel opens as the camera comes into view.
        info = [obj("InfoTrigger", position=(0, 0, -CAMERA_INFO_BACK), tag="eventInfoTrigger",
                    components=[box_trigger(CAMERA_INFO_SIZE, center=(0, 2, 0))])]
    trigger = obj(kind + "Trigger", position=(0, 0, 0), tag=tag, components=comps, children=info + [
        obj("Disc", position=(0, 0.06, 0), components=[
            {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": disc_r, "height": 0.06, "segments": 16,
                                              "color": list(color) + [1]},
             "material": "MapMaterials/marker", "castShadows": False}]),
        obj("Beam", position=(0, 4, 0), components=[
            {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.35, "height": 8, "segments": 6,
                                              "color": list(color) + [1]},
             "material": "MapMaterials/marker", "castShadows": False},
            {"type": "DistanceDisableObject", "distance": 220, "objectToDisable": "%sTrigger/Beam" % kind}])])
    return obj("%s%d" % (kind, n), position=(x, y, z), rotation=(0, yaw, 0), children=[trigger])


def make_markers_and_courses(times, summary):
    for level in LEVELS:
        for kind, count in EVENTS:
            for n in range(count):
                key = "%s/%d/%d" % (kind, n, level)
                props, extra = {}, []
                x, z, yaw = marker_spot(kind, n)
                if kind == "TimeTrial":
                    points, laps = time_trial_course(n, level)
                    estimate, metres = drive_estimate(points, laps, (x, z))
                    limit = limit_from(times.get(key), estimate, level)
                    reward, stake = prize(limit, level)
                    props = {"cashReward": reward, "loseCash": stake, "time": limit, "lap": laps}
                    kids = checkpoint_objects(points)
                    write_json("Events/%d/TimeTrials/%d_TimeTrial" % (level, n),
                               course_root("TimeTrial%dCourse" % n, kids, len(kids)))
                    summary[key] = {"metres": round(metres), "estimate": round(estimate, 1), "time": limit,
                                    "reward": reward, "stake": stake, "laps": laps, "checkpoints": len(points)}
                elif kind == "Parkour":
                    kids, count_cp, length, obstacles = parkour_course(n, level)
                    # No clock: the prize follows the obstacles and the length.
                    seconds = length / 9.0 + 12 * obstacles
                    reward, stake = prize(seconds, level, 1.2)
                    props = {"cashReward": reward, "loseCash": stake}
                    write_json("Events/%d/Parkours/%d_Parkour" % (level, n),
                               course_root("Parkour%dCourse" % n, kids, count_cp, [SHADOW_EDIT]))
                    summary[key] = {"metres": round(length), "obstacles": obstacles, "reward": reward,
                                    "stake": stake, "checkpoints": count_cp, "estimate": round(seconds, 1)}
                elif kind == "StreetShow":
                    kids, count_cp, waypoints, good, bad = street_show_course(n, level)
                    estimate, metres = drive_estimate(waypoints[1:], 0, waypoints[0])
                    need = max(3, int(math.ceil(good * (0.5 + 0.04 * level))))
                    limit = limit_from(times.get(key), estimate, level)
                    reward, stake = prize(limit, level, 1.1)
                    props = {"cashReward": reward, "loseCash": stake, "time": limit,
                             "requiredPointsToComplete": 300 * need}
                    write_json("Events/%d/StreetShows/%d_StreetShow" % (level, n),
                               course_root("StreetShow%dCourse" % n, kids, count_cp, [SHADOW_EDIT]))
                    summary[key] = {"metres": round(metres), "time": limit, "reward": reward, "stake": stake,
                                    "pointboxes": good, "antiboxes": bad, "required": 300 * need,
                                    "estimate": round(estimate, 1)}
                elif kind == "DriftExtreme":
                    checkpoint_mode = n % 2 == 1
                    seconds = 60 + 10 * n
                    reward, stake = prize(seconds, level, 1.2)
                    props = {"cashReward": reward, "loseCash": stake, "time": seconds,
                             "requiredPointsToComplete": drift_target(seconds, level, checkpoint_mode),
                             "driftCheckpointMode": checkpoint_mode}
                    summary[key] = {"reward": reward, "stake": stake, "required": props["requiredPointsToComplete"]}
                elif kind == "JumpX":
                    props = {"cashReward": (1000 + 300 * n) * (level + 1),
                             "requiredMeter": mx.jumpx_required_meter(n, level)}
                    summary[key] = {"reward": props["cashReward"], "requiredMeter": props["requiredMeter"]}
                elif kind == "SpeedCamera":
                    speed = mx.speed_camera_speed(n, level)
                    props = {"cashReward": (800 + 200 * n) * (level + 1)}
                    extra = [{"type": "SpeedCameraKeeper", "requiredSpeed": speed,
                              "lowestSpeed": mx.speed_camera_lowest(n)}]
                    summary[key] = {"reward": props["cashReward"], "requiredSpeed": speed}
                write_json("Events/EventStarters/%d/%s/%d" % (level, kind, n), marker(kind, n, level, props, extra))


# ---------------------------------------------------------------------------------------------
# 6. Checkpoint triggers, timer, gate blockers, smoke, icons
# ---------------------------------------------------------------------------------------------


def checkpoint_trigger(width, color):
    """The moving checkpoint: a see-through curtain in a lit arch, turned to the camera."""
    post = {"shape": "box", "size": [0.5, 6.2, 0.5], "color": list(color) + [1]}
    return obj("checkpointCollider", tag="checkpoint", components=[
        box_trigger((width, 6, 3), center=(0, 3, 0)),
        {"type": "CheckpointRotator", "mainSprite": "Gate/Curtain", "panelObject": "Gate"}], children=[
        obj("Gate", children=[
            obj("Curtain", position=(0, 2.9, 0), components=[
                {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [width - 1, 5.6, 0.06],
                                                  "color": [1, 1, 1, 1]},
                 "material": {"shader": "Glass", "colors": {"_Color": [0, 1, 1, 0.2]}},
                 "castShadows": False, "receiveShadows": False}]),
            obj("PostLeft", position=(-width / 2, 3.1, 0), components=[
                {"type": "MeshRenderer", "mesh": post, "material": "MapMaterials/marker", "castShadows": False}]),
            obj("PostRight", position=(width / 2, 3.1, 0), components=[
                {"type": "MeshRenderer", "mesh": post, "material": "MapMaterials/marker", "castShadows": False}]),
            obj("Top", position=(0, 6.3, 0), components=[
                {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [width + 0.5, 0.5, 0.5],
                                                  "color": list(color) + [1]},
                 "material": "MapMaterials/marker", "castShadows": False}])])])


def gates_locked():
    """Barriers across the city's three gates, shown while a Parkour runs."""
    solid = Batch("MapMaterials/world", collide=True)
    stripes = Batch("MapMaterials/marker")
    for (x, z, along_x) in ((0, mw.CITY_EDGE, True), (0, -mw.CITY_EDGE, True), (mw.CITY_EDGE, 0, False)):
        size = (16, 1.6, 1.0) if along_x else (1.0, 1.6, 16)
        solid.box((x, 0.8, z), size, (0.9, 0.9, 0.9))
        for k in range(-3, 4, 2):
            if along_x:
                stripes.box((x + k * 2, 0.8, z), (1.6, 1.64, 1.04), (0.95, 0.1, 0.08))
            else:
                stripes.box((x, 0.8, z + k * 2), (1.04, 1.64, 1.6), (0.95, 0.1, 0.08))
    return obj("AllGatesLocked", children=[solid.obj("Barriers"), stripes.obj("Stripes")])


def engine_smoke():
    return obj("EngineCrashedSmoke", components=[{
        "type": "ParticleSystem", "emissionRate": 26, "lifetime": 2.4, "startSpeed": 1.6, "startSize": 0.6,
        "endSize": 2.6, "startColor": [0.32, 0.32, 0.32, 0.8], "endColor": [0.55, 0.55, 0.55, 0.0],
        "gravity": [0, 0.9, 0], "coneAngle": 18, "maxParticles": 80, "looping": True, "playOnAwake": True,
        "worldSpace": True, "seed": 11,
        "material": {"shader": "Particle", "colors": {"_Color": [1, 1, 1, 1]},
                     "textures": {"_MainTex": "CarMaterials/Textures/puff"}}}])


ICON_TEXTS = {
    "TimeTrial": ("TIME TRIAL", "BEAT THE CLOCK"),
    "Parkour": ("PARKOUR", "CLEAR THE COURSE"),
    "StreetShow": ("STREET-X", "SMASH THE BOXES"),
    "DriftExtreme": ("DRIFT-X", "DRIFT FOR POINTS"),
    "JumpX": ("JUMP-X", ""),
    "SpeedCamera": ("SPEED CAMERA", ""),
    "FreeMoney": ("FREE REWARD", "WATCH A VIDEO"),
}


def label(name, text, size, offset, font, color):
    return obj(name, position=(offset[0], offset[1], 0), components=[
        {"type": "Label", "text": text, "fontSize": font, "size": list(size), "anchor": "Center",
         "color": list(color) + [1]}])


def icon(kind):
    color = EVENT_COLORS[kind]
    name, purpose = ICON_TEXTS[kind]
    leveled = kind in STAGED
    badge_children = [label("LevelText", "", (64, 34), (0, 7), 32, (0.05, 0.05, 0.08)),
                      label("LevelCaption", "LEVEL" if leveled else "", (64, 16), (0, -15), 14, (0.05, 0.05, 0.08))]
    badge = obj("Level", position=(-110, 0, 0), components=[
        {"type": "Sprite", "sprite": "white", "size": [70, 70], "anchor": "Center", "depth": 2,
         "color": list(color) + [1]}], children=badge_children)
    # Under the driving controls: the card draws before the screen's other roots.
    card = obj("Card", components=[{"type": "Panel", "alpha": 1, "depth": -5}], children=[
        badge,
        obj("Back", components=[{"type": "Sprite", "sprite": "white", "size": [310, 100], "anchor": "Center",
                                 "depth": 0, "color": [0.04, 0.05, 0.08, 0.8]}]),
        label("Name", name, (220, 34), (40, -27), 30, color),
        label("Purpose", purpose, (220, 22), (40, 2), 19, (0.92, 0.92, 0.92)),
        label("Cash", "", (220, 28), (40, 30), 26, (0.45, 1.0, 0.45))])
    emblem = obj("Emblem", position=(0, 9.6, 0), components=[
        {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 1.1, "height": 0.25, "segments": 12,
                                          "axis": "z", "color": list(color) + [1]},
         "material": "MapMaterials/marker", "castShadows": False}])
    children = [card, emblem]
    if kind == "FreeMoney":
        children.append(obj("Ring", position=(0, 9.6, 0.1), components=[
            {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 1.4, "height": 0.1, "segments": 16,
                                              "axis": "z", "color": [1, 1, 1, 1]},
             "material": "MapMaterials/marker", "castShadows": False}]))
        children.append(obj("CashEmblem", position=(0, 9.6, -0.2), components=[
            {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1.6, 0.8, 0.1], "color": [0.3, 0.85, 0.35, 1]},
             "material": "MapMaterials/marker", "castShadows": False}]))
        children.append(obj("DiamondEmblem", position=(0, 9.6, -0.2), active=False, components=[
            {"type": "MeshRenderer", "mesh": {"shape": "lathe", "segments": 6,
                                              "profile": [[0, -0.7], [0.6, 0.15], [0.4, 0.45], [0, 0.45]],
                                              "color": [0.4, 0.85, 1.0, 1]},
             "material": "MapMaterials/marker", "castShadows": False}]))
    return obj(kind + "Icon", components=[
        {"type": "EventIconKeeper", "eventNameLabel": "Card/Name", "eventPurposeLabel": "Card/Purpose",
         "eventCashLabel": "Card/Cash"},
        {"type": "EventIconRotator"},
        {"type": "EventIconCard", "height": 12.5, "fullSizeDistance": 45, "minScale": 0.6,
         "fadeDistance": 120, "maxDistance": 155}], children=children)


def make_templates():
    write_json("Events/CheckpointCollider", checkpoint_trigger(14, (0.2, 0.9, 1.0)))
    write_json("Events/CheckpointColliderParkour", checkpoint_trigger(12, (0.55, 0.3, 1.0)))
    write_json("TimerObject", obj("TimerObject", components=[{"type": "TimerObject", "time": 0}]))
    write_json("Misc/AllGatesLocked", gates_locked())
    write_json("Misc/EngineCrashedSmoke", engine_smoke())
    for kind in list(EVENT_COLORS):
        write_json("Events/Icons/" + kind, icon(kind))


# ---------------------------------------------------------------------------------------------
# 7. Main
# ---------------------------------------------------------------------------------------------


def main():
    summary = {}
    make_markers_and_courses(load_times(), summary)
    make_templates()
    # The Drift-X courses, their checkpoint trigger and the drive-through kinds' approaches are laid
    # out from the markers just written.
    mx.main()
    for key in sorted(summary):
        if key.split("/")[0] in ("TimeTrial", "StreetShow", "Parkour"):
            print(key, json.dumps(summary[key], sort_keys=True))


if __name__ == "__main__":
    main()
