#!/usr/bin/env python3
"""economy.py — the game's economy from its content: cash a minute from each source at each event
level, and the minutes of play a new player needs to the cheapest car, the median car and every car
and map. Writes docs/economy.md.

    python3 tools/economy.py           rewrites docs/economy.md
    python3 tools/economy.py --check   fails when docs/economy.md is not what the content gives now,
                                       or when a goal below is missed (a test runs this)

Goals: the cheapest car in at most 20 minutes, the median car in at most 2 hours, every car and map
in at most 15 hours.

Sources and what is assumed of a player (all stated in the table's notes):
  events    every marker's stake and prize (content/Events/EventStarters/<level>), won at the first
            try; a run takes the time the balance test's route driver needed (tools/event_drive_times.json)
            or, for courses without a clock, the course's length at PARKOUR_SPEED plus a pause at each
            obstacle; each event costs EVENT_OVERHEAD minutes more (driving to the marker, the panels,
            the countdown and the result)
  drifting  the drift scoring pays 2 cash a metre past 20 m (src/gameplay/menu_scoring.cpp): a player
            who drifts DRIFTS_PER_MINUTE times a minute, each DRIFT_METRES long
  jumps     10 cash a metre past 10 m: JUMPS_PER_MINUTE jumps of JUMP_METRES
  the race  the RACETRACK circuit pays by finishing position (content/RaceTrack/Prizes.json, made by
            tools/make_circuit.py as multiples of the cheapest event's reward): a race takes RACE_MINUTES
            (the lights and three laps, about three minutes with the computer's pace) plus
            EVENT_OVERHEAD; it is not in the career below, which does not count on the map's unlock
  notes     each cash note pays 200; a visit's layout holds its notes (content/CashParents) and the
            player picks up NOTES_PER_MINUTE of them while driving, until they are gone (the layout
            comes again with the next visit)
The career: level by level, every event of the level in turn (drifting, jumping and notes while
driving between them), then the next level; after level 5 only free roam is left.
"""
import glob
import json
import math
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
CONTENT = os.path.join(ROOT, "content")
OUT = os.path.join(ROOT, "docs", "economy.md")
TIMES = os.path.join(HERE, "event_drive_times.json")

EVENT_OVERHEAD = 1.5     # minutes around each event
PARKOUR_SPEED = 8.0      # m/s over an obstacle course
PARKOUR_PAUSE = 10.0     # s at each obstacle
DRIFTS_PER_MINUTE = 2
DRIFT_METRES = 50
JUMPS_PER_MINUTE = 0.5
JUMP_METRES = 25
NOTES_PER_MINUTE = 2
NOTE_CASH = 200
RACE_MINUTES = 3.3       # the lights and three laps of the circuit
SHORT_RUN = {"JumpX": 0.5, "SpeedCamera": 0.5}   # minutes of a drive-through attempt
GOALS = {"cheapest car": 20, "median car": 120, "every car and map": 900}   # minutes
KINDS = [("TimeTrial", 7), ("Parkour", 5), ("StreetShow", 5), ("DriftExtreme", 4), ("JumpX", 5), ("SpeedCamera", 10)]


def load(path):
    with open(path) as f:
        return json.load(f)


def find(o, pred):
    if isinstance(o, dict):
        if pred(o):
            return o
        for v in o.values():
            r = find(v, pred)
            if r is not None:
                return r
    elif isinstance(o, list):
        for v in o:
            r = find(v, pred)
            if r is not None:
                return r
    return None


def record_of(path):
    return find(load(path), lambda o: o.get("type") == "EventProperties")


def parkour_seconds(level, n):
    course = load(os.path.join(CONTENT, "Events", str(level), "Parkours", "%d_Parkour.json" % n))
    pts = []

    def walk(o):
        if isinstance(o, dict):
            if str(o.get("name", "")).startswith("Checkpoint") and "position" in o:
                pts.append(o["position"])
            for c in o.get("children", []):
                walk(c)
    walk(course)
    metres = sum(math.dist((a[0], a[2]), (b[0], b[2])) for a, b in zip(pts, pts[1:]))
    zones = find(course, lambda o: o.get("name") == "Zones") or {"children": []}
    gaps = sum(1 for z in zones["children"] if str(z.get("name", "")).startswith("FallZone"))
    return metres / PARKOUR_SPEED + PARKOUR_PAUSE * max(1, gaps // 3)


def events(times):
    """Every event at every level: (level, kind, n, prize, stake, minutes of the run)."""
    out = []
    for level in range(6):
        for kind, count in KINDS:
            for n in range(count):
                path = os.path.join(CONTENT, "Events", "EventStarters", str(level), kind, "%d.json" % n)
                if not os.path.exists(path):
                    continue
                r = record_of(path)
                key = "%s/%d/%d" % (kind, n, level)
                if kind in SHORT_RUN:
                    minutes = SHORT_RUN[kind]
                elif kind == "Parkour":
                    minutes = parkour_seconds(level, n) / 60
                elif key in times:
                    minutes = times[key] / 60
                else:
                    minutes = r.get("time", 60) / 60   # no drive measured: the whole limit
                out.append((level, kind, n, r.get("cashReward", 0), r.get("loseCash", 0), minutes))
    return out


def prices():
    cars = []
    for f in sorted(glob.glob(os.path.join(CONTENT, "CarPrefabs", "*.json"))):
        p = find(load(f), lambda o: o.get("type") == "StockCarProperties")
        if p and not p.get("diamondPrice") and p.get("price", 0) > 0:
            cars.append((os.path.basename(f).split("_")[0], p["price"]))
    maps = []
    for f in sorted(glob.glob(os.path.join(CONTENT, "MapObjects", "*.json"))):
        k = find(load(f), lambda o: o.get("type") == "MapKeeper")
        if k and k.get("mapPrice", 0) > 0:
            maps.append((k.get("mapTitle", os.path.basename(f)), k["mapPrice"]))
    return cars, maps


def race_prizes():
    path = os.path.join(CONTENT, "RaceTrack", "Prizes.json")
    if not os.path.exists(path):
        return []
    p = find(load(path), lambda o: o.get("type") == "RacePrizes")
    return p.get("prizes", []) if p else []


def notes_per_visit():
    counts = []
    for f in sorted(glob.glob(os.path.join(CONTENT, "CashParents", "*.json"))):
        counts.append(len(load(f).get("children", [])))
    return statistics.mean(counts) if counts else 0


def free_roam_rate():
    drift = DRIFTS_PER_MINUTE * 2 * max(0, DRIFT_METRES - 20)
    jump = JUMPS_PER_MINUTE * 10 * max(0, JUMP_METRES - 10)
    notes = NOTES_PER_MINUTE * NOTE_CASH
    return drift, jump, notes


def career(evs, notes_in_visit):
    """Cash over minutes: a list of (minute, cash earned so far)."""
    drift, jump, notes = free_roam_rate()
    timeline = [(0.0, 0.0)]
    minute, cash, notes_left = 0.0, 0.0, notes_in_visit

    def free(minutes):
        nonlocal minute, cash, notes_left
        take = min(notes_left, NOTES_PER_MINUTE * minutes)
        notes_left -= take
        cash += (drift + jump) * minutes + take * NOTE_CASH
        minute += minutes
        if notes_left <= 0:
            notes_left = notes_in_visit   # a new visit lays the notes out again
        timeline.append((minute, cash))

    for level in range(6):
        for (lv, kind, n, prize, stake, run) in evs:
            if lv != level:
                continue
            free(EVENT_OVERHEAD)
            cash += prize - stake
            minute += run
            timeline.append((minute, cash))
    for _ in range(4000):   # free roam after the last level, in ten-minute spells
        free(10)
    return timeline


def minutes_to(timeline, amount):
    for (m0, c0), (m1, c1) in zip(timeline, timeline[1:]):
        if c1 >= amount:
            if c1 == c0:
                return m1
            return m0 + (m1 - m0) * (amount - c0) / (c1 - c0)
    return float("inf")


def table():
    times = load(TIMES) if os.path.exists(TIMES) else {}
    evs = events(times)
    cars, maps = prices()
    drift, jump, notes = free_roam_rate()
    visit_notes = notes_per_visit()
    lines = ["# Economy", "",
             "Computed from the content by `tools/economy.py` (do not edit by hand; run the tool after changing",
             "rewards, stakes, prices or courses). Cash a minute of each source at each event level, and how long a",
             "new player plays to afford cars and maps.", "",
             "## Cash a minute by source and level", "",
             "Events: (prize - stake) / (minutes of the run + %.1f minutes to reach the marker and through the panels)," %
             EVENT_OVERHEAD,
             "the runs timed by the balance test's route driver with car 010. Free roam needs no level.", "",
             "| level | Time Trial | Parkour | Street Show | Drift-X | Jump-X | Speed camera | all events of the level (cash, minutes) |",
             "|---|---|---|---|---|---|---|---|"]
    for level in range(6):
        cells = []
        total_cash, total_min = 0, 0
        for kind, _ in KINDS:
            rows = [e for e in evs if e[0] == level and e[1] == kind]
            if not rows:
                cells.append("-")
                continue
            net = sum(e[3] - e[4] for e in rows)
            mins = sum(e[5] + EVENT_OVERHEAD for e in rows)
            total_cash += net
            total_min += mins
            cells.append("%d" % round(net / mins))
        lines.append("| %d | %s | %s min |" % (level, " | ".join(cells), "%s, %.0f" % (format(int(total_cash), ","),
                                                                                          total_min)))
    lines += ["", "Free roam (any level): drifting %d cash a minute (%d drifts of %d m a minute, 2 cash a metre past 20 m);"
              % (drift, DRIFTS_PER_MINUTE, DRIFT_METRES),
              "jumps %d (%.1f jumps of %d m a minute, 10 cash a metre past 10 m); cash notes %d (%d notes of %d a minute,"
              % (jump, JUMPS_PER_MINUTE, JUMP_METRES, notes, NOTES_PER_MINUTE, NOTE_CASH),
              "%.0f notes in a visit's layout)." % visit_notes, ""]
    prizes = race_prizes()
    if prizes:
        race_price = next((p for m, p in maps if m == "RACETRACK"), 0)
        places = ["first", "second", "third", "fourth"]
        lines += ["The circuit race (RACETRACK) by finishing position: prize, cash a minute (%.1f minutes a race and"
                  % RACE_MINUTES,
                  "%.1f around it) and races to earn back the map's %s." % (EVENT_OVERHEAD, format(race_price, ",")), "",
                  "| position | prize | cash a minute | races to the unlock |", "|---|---|---|---|"]
        for place, prize in zip(places, prizes):
            lines.append("| %s | %s | %d | %s |" % (place, format(prize, ","), round(prize / (RACE_MINUTES + EVENT_OVERHEAD)),
                                                      math.ceil(race_price / prize) if prize > 0 else "-"))
        lines.append("")
    tl = career(evs, visit_notes)
    cash_cars = sorted(p for _, p in cars)
    median = statistics.median(cash_cars)
    everything = sum(cash_cars) + sum(p for _, p in maps)
    targets = [("cheapest car", cash_cars[0]), ("median car", median), ("every car and map", everything)]
    lines += ["## Minutes of play", "",
              "The career: every event of level 0 in turn (free roam while driving between them), then level 1 and so",
              "on; after level 5 only free roam. Cash-priced cars (%s) and maps (%s); diamond-priced cars are left out."
              % (", ".join("%s %s" % (c, format(p, ",")) for c, p in cars),
                 ", ".join("%s %s" % (m, format(p, ",")) for m, p in maps)), "",
              "| goal | cash | minutes | goal minutes | holds |", "|---|---|---|---|---|"]
    results = {}
    for name, amount in targets:
        m = minutes_to(tl, amount)
        results[name] = m
        lines.append("| %s | %s | %.0f | %d | %s |" % (name, format(int(amount), ","), m, GOALS[name],
                                                        "yes" if m <= GOALS[name] else "NO"))
    lines.append("")
    return "\n".join(lines), results


def main():
    text, results = table()
    missed = [n for n, m in results.items() if m > GOALS[n]]
    if "--check" in sys.argv:
        current = open(OUT).read() if os.path.exists(OUT) else ""
        if current != text:
            print("docs/economy.md is not what the content gives now: run python3 tools/economy.py")
            return 1
        if missed:
            print("economy goals missed: " + ", ".join(missed))
            return 1
        print("economy table current; goals hold")
        return 0
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write(text)
    print(text)
    if missed:
        print("goals missed: " + ", ".join(missed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
