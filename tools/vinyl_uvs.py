#!/usr/bin/env python3
"""vinyl_uvs.py — how a vinyl texture wraps a car: the texture coordinates of the painted body
panels (body, hood, roof) that the paint shader's vinyl layer reads.

A vinyl is one square texture laid out in four bands, each a view of the car as someone
standing there sees it, so that numbers and letters read the right way round on both flanks
and a design that runs from nose to tail (flames, stripes) runs that way on both sides:

    v 1.0  +------------------------------------------+
           | right flank, seen from the right:        |   u = length (tail at the left,
           | the nose at the right                    |       nose at the right)
    0.6875 +------------------------------------------+
           | left flank, seen from the left:          |   u = length (nose at the left)
           | the nose at the left                     |
    0.375  +------------------------------------------+
           | top, seen from above, nose at the right, |   u = length, v = across the car
           | the car's right side at the bottom       |       (its right at the bottom)
    0.125  +---------------------+--------------------+
           | tail, from behind   | nose, from ahead   |   u = across, v = height
    0.0    +---------------------+--------------------+

v = 0 is the image's bottom row (the engine flips PNG rows on load). Every band keeps a gutter
of GUTTER texels inside its edges so that filtering never reads the next band.

Positions are scaled into the car's box (the bounds of its body mesh, from the ground up), so
the same vinyl sits at the same places on every car: the front wheel near u = 0.8, the doors
round the middle. A face picks its band by its normal (up, sideways or lengthwise, whichever
is largest); every vertex of one flat face has that face's normal, so a face never spans two
bands.

Used by make_vinyls.py (which paints each band from `surface_point`) and make_parts.py (hood
parts take the same mapping as the hood they replace). make_cars.py can take `vinyl_uv` for
its painted parts; until it does, run this file after it:

    python3 tools/vinyl_uvs.py      rewrites the uvs of every car's Body, Hood and Roof meshes
"""
import glob
import json
import os

import jsonfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))

SIZE = 512            # texels across a vinyl texture (square)
GUTTER = 2.0          # texels kept clear inside each band's edges

# Bands: name -> (u0, u1, v0, v1) in texture space.
BANDS = {
    "right": (0.0, 1.0, 0.6875, 1.0),
    "left": (0.0, 1.0, 0.375, 0.6875),
    "top": (0.0, 1.0, 0.125, 0.375),
    "tail": (0.0, 0.5, 0.0, 0.125),
    "nose": (0.5, 1.0, 0.0, 0.125),
}

# Materials whose meshes carry the vinyl.
VINYL_MATERIALS = ("CarMaterials/carpaint_main", "CarMaterials/carpaint_hood", "CarMaterials/carpaint_roof")


def car_box(positions):
    """The box (x0, x1, y0, y1, z0, z1) a car's vinyl is scaled into: its body's bounds, from the
    ground (y = 0) to the roof."""
    xs = [p[0] for p in positions]
    ys = [p[1] for p in positions]
    zs = [p[2] for p in positions]
    return (min(xs), max(xs), 0.0, max(ys), min(zs), max(zs))


def band_of(n):
    """The band a face with normal n draws from."""
    ax, ay, az = abs(n[0]), abs(n[1]), abs(n[2])
    if n[1] >= ax and n[1] >= az:
        return "top"
    if az > ax and az >= ay:
        return "nose" if n[2] > 0 else "tail"
    return "right" if n[0] >= 0 else "left"


def _clamp01(t):
    return 0.0 if t < 0.0 else 1.0 if t > 1.0 else t


def _in_band(band, a, b):
    """Band-local (a, b) in 0..1 (a to the right, b up, as the band is seen) to texture (u, v)."""
    u0, u1, v0, v1 = BANDS[band]
    g = GUTTER / SIZE
    return (u0 + g + _clamp01(a) * (u1 - u0 - 2 * g), v0 + g + _clamp01(b) * (v1 - v0 - 2 * g))


def local(band, p, box):
    """Band-local (a, b) of a point p on the car."""
    x0, x1, y0, y1, z0, z1 = box
    s = (p[2] - z0) / (z1 - z0)          # along the car, tail 0 .. nose 1
    h = (p[1] - y0) / (y1 - y0)          # height, ground 0 .. roof 1
    w = (p[0] - x0) / (x1 - x0)          # across, left 0 .. right 1
    if band == "right":
        return s, h
    if band == "left":
        return 1.0 - s, h
    if band == "top":
        return s, 1.0 - w
    if band == "nose":
        return 1.0 - w, h
    return w, h                          # tail


def vinyl_uv(p, n, box):
    """Texture coordinates of a vertex at p with normal n on a car scaled into `box`."""
    band = band_of(n)
    a, b = local(band, p, box)
    u, v = _in_band(band, a, b)
    return (round(u, 4), round(v, 4))


def surface_point(u, v):
    """What a texel shows: (band, s, h, w, a, b) with s along the car (tail 0, nose 1), h up
    (ground 0, roof 1), w across (left 0, right 1) and (a, b) the band-local position as the band
    is seen (a to the right, b up), or None for a texel outside every band."""
    for band, (u0, u1, v0, v1) in BANDS.items():
        if u0 <= u < u1 and v0 <= v < v1:
            g = GUTTER / SIZE
            a = _clamp01((u - u0 - g) / (u1 - u0 - 2 * g))
            b = _clamp01((v - v0 - g) / (v1 - v0 - 2 * g))
            if band == "right":
                return band, a, b, 1.0, a, b
            if band == "left":
                return band, 1.0 - a, b, 0.0, a, b
            if band == "top":
                return band, a, 1.0, 1.0 - b, a, b
            if band == "nose":
                return band, 1.0, b, 1.0 - a, a, b
            return band, 0.0, b, a, a, b
    return None


# ---------------------------------------------------------------------------------------------
# Rewriting the generated car meshes
# ---------------------------------------------------------------------------------------------


def _mesh_file(mesh_path):
    return os.path.join(ROOT, mesh_path + ".json")


def painted_meshes(car_template):
    """Mesh resource paths of a car template's vinyl-carrying parts, Body first."""
    out = []

    def walk(o):
        for c in o.get("components", []):
            if c.get("type") == "MeshRenderer" and c.get("material") in VINYL_MATERIALS and isinstance(c.get("mesh"), str):
                out.append((VINYL_MATERIALS.index(c["material"]), c["mesh"]))
        for k in o.get("children", []):
            walk(k)
    walk(car_template)
    return [m for _, m in sorted(set(out))]


def box_for_car(car_id):
    """The vinyl box of a car, from its template's body mesh."""
    with open(os.path.join(ROOT, "CarPrefabs", car_id + "_Car.json")) as f:
        meshes = painted_meshes(json.load(f))
    if not meshes:
        raise SystemExit("car %s has no painted body mesh" % car_id)
    with open(_mesh_file(meshes[0])) as f:
        return car_box(json.load(f)["positions"])


def rewrite_car(car_id):
    with open(os.path.join(ROOT, "CarPrefabs", car_id + "_Car.json")) as f:
        meshes = painted_meshes(json.load(f))
    box = box_for_car(car_id)
    for mp in meshes:
        path = _mesh_file(mp)
        with open(path) as f:
            mesh = json.load(f)
        mesh["uvs"] = [list(vinyl_uv(p, n, box)) for p, n in zip(mesh["positions"], mesh["normals"])]
        jsonfile.write(path, mesh)
    return meshes


def car_ids():
    return sorted(os.path.basename(p)[:-len("_Car.json")] for p in glob.glob(os.path.join(ROOT, "CarPrefabs", "*_Car.json")))


def main():
    for cid in car_ids():
        print("%s: vinyl uvs on %s" % (cid, ", ".join(rewrite_car(cid))))


if __name__ == "__main__":
    main()
