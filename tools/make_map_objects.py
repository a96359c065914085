#!/usr/bin/env python3
"""make_map_objects.py — the map scene's navigation arrow template (content/Misc/NavArrow.json):
a flat arrow pointing along +z, lit by nothing (always bright), with the NavArrow component
that keeps it over the car and turned towards the route's target.

Run from anywhere:  python3 tools/make_map_objects.py   (standard library only; rewrites its file)
"""
import os

import jsonfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))

# The arrow's footprint (x across, z forward, metres): a shaft and a head.
ARROW = [[-0.32, -1.1], [0.32, -1.1], [0.32, 0.15], [0.85, 0.15], [0, 1.25], [-0.85, 0.15], [-0.32, 0.15]]


def arrow_part(name, depth, color, position=None, scale=None):
    """One slab of the arrow: its footprint extruded `depth` metres, unlit, casting nothing."""
    part = {
        "name": name,
        "rotation": [16, 0, 0],  # the tail raised towards the chase camera behind the car
        "components": [{
            "type": "MeshRenderer",
            "mesh": {"shape": "extrude", "profile": ARROW, "depth": depth, "axis": "y"},
            "material": {"shader": "Unlit", "colors": {"_Color": color}},
            "castShadows": False,
            "receiveShadows": False,
        }],
    }
    if position:
        part["position"] = position
    if scale:
        part["scale"] = scale
    return part


def nav_arrow():
    return {
        "name": "NavArrow",
        "components": [{"type": "NavArrow", "above": [0, 2.5, 0], "arrivalRadius": 25}],
        "children": [
            arrow_part("ArrowBody", 0.22, [1.0, 0.55, 0.08, 1]),
            # A dark rim a little larger and lower, so the arrow reads against bright ground.
            arrow_part("ArrowEdge", 0.12, [0.08, 0.06, 0.04, 1], position=[0, -0.06, 0], scale=[1.18, 1, 1.14]),
        ],
    }


def main():
    path = os.path.join(ROOT, "Misc", "NavArrow.json")
    jsonfile.write(path, nav_arrow())
    print(os.path.relpath(path, os.path.dirname(ROOT)))


if __name__ == "__main__":
    main()
