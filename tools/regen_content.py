#!/usr/bin/env python3
"""regen_content.py — regenerates every generated file of the game: content/ (but for the files
listed in tools/handwritten_content.txt), the desktop icons under packaging/linux/icons/ and
docs/economy.md, by running the generators in the order their inputs need (STEPS).

    python3 tools/regen_content.py           rewrites the generated files of this tree, then names
                                             any file under content/ that no generator wrote and
                                             that is not listed as hand-written
    python3 tools/regen_content.py --check   regenerates into a temporary tree that starts from the
                                             generators and the hand-written files only, and fails
                                             (exit 1) if any generated file differs from this tree's,
                                             is missing here, or is here but made by nothing (CI)

Standard library only; a run takes about a minute (the vinyl textures use every core).
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
MANIFEST = os.path.join(HERE, "handwritten_content.txt")

# The generators in the order they run, each with what it needs from the ones before it.
STEPS = [
    ("make_sounds.py", "sound effects under content/Audios (the cars' off-road sound names the skid clip)"),
    ("make_music.py", "the garage's and the map's music"),
    ("make_cars.py", "the car templates, bodies, shadows, stock rims and tyres, chase camera"),
    ("make_rims.py", "the rims beyond the stock six, with make_cars.py's rim builder"),
    ("vinyl_uvs.py", "the vinyl texture coordinates of the body meshes make_cars.py wrote"),
    ("make_parts.py", "spoilers, hoods and roof scoops, fitted to the car meshes and their vinyl mapping"),
    ("make_vinyls.py", "the vinyl textures"),
    ("make_world.py", "the Freeroam map"),
    ("make_events.py", "the map's events, on make_world.py's roads (runs make_events_x.py at its end)"),
    ("make_world.py", "the Freeroam map again: its knockable street props keep clear of the events' places"),
    ("make_map_objects.py", "the map scene's navigation arrow"),
    ("make_circuit.py", "the race circuit and its cars, from the car templates"),
    ("make_icon.py", "the desktop icons under packaging/linux/icons"),
    ("economy.py", "docs/economy.md, from all the content above"),
]

# What the generators write, relative to the tree's root: folders (every file below) and files.
GENERATED_DIRS = ["content", os.path.join("packaging", "linux", "icons")]
GENERATED_FILES = [os.path.join("docs", "economy.md")]


def handwritten():
    """The hand-written files named in the manifest, relative to the root."""
    with open(MANIFEST) as f:
        names = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    return [os.path.normpath(n) for n in names]


def files_under(root):
    """Every generated-or-hand-written file of the tree at root, relative to it."""
    found = set()
    for top in GENERATED_DIRS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            found.update(os.path.relpath(os.path.join(folder, n), root) for n in names)
    found.update(f for f in GENERATED_FILES if os.path.isfile(os.path.join(root, f)))
    return found


def run_steps(root):
    """Runs every generator of the tree at root from its root; stops at the first that fails."""
    for script, what in STEPS:
        started = time.monotonic()
        done = subprocess.run([sys.executable, os.path.join(root, "tools", script)], cwd=root,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            sys.stderr.write(done.stderr)
            raise SystemExit("%s failed (exit %d)" % (script, done.returncode))
        print("%-16s %5.1f s  %s" % (script, time.monotonic() - started, what), flush=True)


def regenerate_here():
    started = time.time()
    os.makedirs(os.path.join(ROOT, "content", "Audios", "Music"), exist_ok=True)
    run_steps(ROOT)
    kept = set(handwritten())
    stale = sorted(f for f in files_under(ROOT)
                   if f.startswith("content" + os.sep) and f not in kept
                   and os.path.getmtime(os.path.join(ROOT, f)) < started - 1)
    for f in stale:
        print("not written by any generator and not in tools/handwritten_content.txt: " + f)
    return 1 if stale else 0


def check():
    kept = handwritten()
    with tempfile.TemporaryDirectory(prefix="redline-regen-") as scratch:
        shutil.copytree(HERE, os.path.join(scratch, "tools"), ignore=shutil.ignore_patterns("__pycache__"))
        for rel in kept:
            os.makedirs(os.path.dirname(os.path.join(scratch, rel)), exist_ok=True)
            shutil.copy2(os.path.join(ROOT, rel), os.path.join(scratch, rel))
        os.makedirs(os.path.join(scratch, "content", "Audios", "Music"), exist_ok=True)
        os.makedirs(os.path.join(scratch, "docs"), exist_ok=True)
        run_steps(scratch)
        made, ours = files_under(scratch), files_under(ROOT)
        problems = []
        problems += ["differs from what the generators write: " + f
                     for f in sorted(made & ours) if not filecmp.cmp(os.path.join(scratch, f), os.path.join(ROOT, f),
                                                                     shallow=False)]
        problems += ["generated but missing from this tree: " + f for f in sorted(made - ours)]
        problems += ["made by no generator and not listed as hand-written: " + f for f in sorted(ours - made)]
    for p in problems:
        print(p)
    if problems:
        print("%d generated file(s) out of date: run python3 tools/regen_content.py and commit the result"
              % len(problems))
        return 1
    print("all %d generated files are what the generators write" % (len(made) - len(kept)))
    return 0


def main():
    args = sys.argv[1:]
    if args not in ([], ["--check"]):
        raise SystemExit("usage: regen_content.py [--check]")
    return check() if args else regenerate_here()


if __name__ == "__main__":
    sys.exit(main())
