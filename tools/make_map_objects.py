#!/usr/bin/env python3
"""make_map_objects.py — the map scene's navigation arrow template (content/Misc/NavArrow.json):
a flat arrow pointing along +z, lit by nothing (always bright), with the NavArrow component
that keeps it over the car and turned towards the route's target.

Run from anywhere:  python3 tools/make_map_objects.py   (standard library only; rewrites its file)
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))

# The arrow's footprint (x across, z forward, metres): a shaft and a head.
ARROW = [[-0.32, -1.1], [0.32, -1.1], [0.32, 0.15], [0.85, 0.15], [0, 1.25], [-0.85, 0.15], [-0.32, 0.15]]


def nav_arrow():
    return {
        "name": "NavArrow",
        "components": [{"type": "NavArrow", "above": [0, 2.5, 0], "arrivalRadius": 25}],
        "children": [
            {
                "name": "ArrowBody",
                "rotation": [16, 0, 0],
                "components": [{
                    "type": "MeshRenderer",
                    "mesh": {"shape": "extrude", "profile": ARROW, "depth": 0.22, "axis": "y"},
                    "material": {"shader": "Unlit", "colors": {"_Color": [1.0, 0.55, 0.08, 1]}},
                    "castShadows": False,
                    "receiveShadows": False,
                }],
            },
            {
                "name": "ArrowEdge",
                "position": [0, -0.06, 0],
                "rotation": [16, 0, 0],
                "scale": [1.18, 1, 1.14],
                "components": [{
                    "type": "MeshRenderer",
                    "mesh": {"shape": "extrude", "profile": ARROW, "depth": 0.12, "axis": "y"},
                    "material": {"shader": "Unlit", "colors": {"_Color": [0.08, 0.06, 0.04, 1]}},
                    "castShadows": False,
                    "receiveShadows": False,
                }],
            },
        ],
    }


def main():
    path = os.path.join(ROOT, "Misc", "NavArrow.json")
    with open(path, "w") as f:
        json.dump(nav_arrow(), f, indent=1)
        f.write("\n")
    print(os.path.relpath(path, os.path.dirname(ROOT)))


if __name__ == "__main__":
    main()
