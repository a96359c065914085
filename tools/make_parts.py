#!/usr/bin/env python3
"""make_parts.py — the body parts of every car: three spoilers, three hoods and three roof scoops
each, as templates under CarParts/<car id>/Spoilers/, /Hoods/ and /RoofScoops/ with their meshes
under CarParts/<car id>/Meshes/.

Parts are built in the space of the car's parts parent (the same space as its Body, Hood, Roof
and Spoiler meshes; the nose points along +z), fitted to the car's own panels:
    spoilers    020 a lip on the tail's edge, 030 a raised duck tail, 040 a wing on two posts
    hoods       the car's hood with 020 a power bulge, 030 twin vents, 040 a scoop
    roof scoops 020 a low scoop at the windscreen's top, 030 a roof fin, 040 twin air intakes
Id 010 is the car as it left the factory (its own spoiler and hood, no roof scoop): it has no
template, and the stored id of a new car is 010.
Hoods and scoops carry the vinyl layout of the panels they sit on (vinyl_uvs.py), spoilers the
spoiler paint. Prices grow with the part's number.

    python3 tools/make_parts.py     rewrites every car's parts
"""
import glob
import json
import os
import shutil

import jsonfile
import vinyl_uvs

ROOT = vinyl_uvs.ROOT


def load_mesh(path):
    with open(os.path.join(ROOT, path + ".json")) as f:
        return json.load(f)


def bounds(mesh):
    ps = mesh["positions"]
    return [min(p[i] for p in ps) for i in range(3)], [max(p[i] for p in ps) for i in range(3)]


class Mesh:
    def __init__(self, box=None):
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []
        self.box = box  # the car's vinyl box, or None for parts without a vinyl

    def quad(self, a, b, c, d, n):
        """A flat quad a-b-c-d, counter-clockwise seen from its normal n."""
        base = len(self.positions)
        for p in (a, b, c, d):
            self.positions.append([round(x, 4) for x in p])
            self.normals.append(list(n))
            self.uvs.append(list(vinyl_uvs.vinyl_uv(p, n, self.box)) if self.box else [0.0, 0.0])
        self.indices += [base, base + 1, base + 2, base, base + 2, base + 3]

    def block(self, lo, hi, top_shift=(0.0, 0.0), skip_bottom=True):
        """A box from lo to hi; the top face's z is pulled in by top_shift (front, back) for a
        wedge. The bottom is left out when it sits on a panel."""
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        tz0, tz1 = z0 + top_shift[1], z1 - top_shift[0]
        # top
        self.quad((x0, y1, tz0), (x0, y1, tz1), (x1, y1, tz1), (x1, y1, tz0), (0, 1, 0))
        if not skip_bottom:
            self.quad((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1), (0, -1, 0))
        # front (+z) and back (-z), slanted when the top is pulled in
        self.quad((x0, y0, z1), (x1, y0, z1), (x1, y1, tz1), (x0, y1, tz1), _norm((0, z1 - tz1, y1 - y0)))
        self.quad((x1, y0, z0), (x0, y0, z0), (x0, y1, tz0), (x1, y1, tz0), _norm((0, tz0 - z0, -(y1 - y0))))
        # sides
        self.quad((x1, y0, z1), (x1, y0, z0), (x1, y1, tz0), (x1, y1, tz1), (1, 0, 0))
        self.quad((x0, y0, z0), (x0, y0, z1), (x0, y1, tz1), (x0, y1, tz0), (-1, 0, 0))

    def extend(self, mesh):
        base = len(self.positions)
        self.positions += mesh["positions"]
        self.normals += mesh["normals"]
        self.uvs += mesh["uvs"]
        self.indices += [base + i for i in mesh["indices"]]

    def json(self):
        return {"positions": self.positions, "normals": self.normals, "uvs": self.uvs, "indices": self.indices}


def _norm(v):
    l = (v[0] ** 2 + v[1] ** 2 + v[2] ** 2) ** 0.5 or 1.0
    return (round(v[0] / l, 4), round(v[1] / l, 4), round(v[2] / l, 4))


def spoilers(stock_lo, stock_hi):
    """Three spoilers fitted where the stock one sits (its bounds)."""
    x = stock_hi[0]
    y = stock_lo[1]
    z0, z1 = stock_lo[2], stock_hi[2]
    out = []
    lip = Mesh()
    lip.block((-x, y, z0), (x, y + 0.05, z0 + 0.16), top_shift=(0.1, 0.0))
    out.append(("020", "LIP SPOILER", lip, 1500))
    duck = Mesh()
    duck.block((-x * 0.95, y, z0 - 0.02), (x * 0.95, y + 0.12, z1), top_shift=(0.12, 0.0))
    out.append(("030", "DUCK TAIL", duck, 3500))
    wing = Mesh()
    for side in (-1, 1):
        px = side * x * 0.6
        wing.block((px - 0.03, y, z0 + 0.06), (px + 0.03, y + 0.3, z0 + 0.16))
    wing.block((-x * 1.05, y + 0.3, z0 - 0.06), (x * 1.05, y + 0.34, z0 + 0.24), skip_bottom=False)
    for side in (-1, 1):  # end plates
        ex = side * x * 1.05
        wing.block((min(ex, ex - side * 0.02), y + 0.24, z0 - 0.08), (max(ex, ex - side * 0.02), y + 0.38, z0 + 0.26),
                   skip_bottom=False)
    out.append(("040", "WING", wing, 6000))
    return out


def hoods(hood, box):
    """The car's own hood with three different tops."""
    lo, hi = bounds(hood)
    cx = (lo[0] + hi[0]) / 2
    w = hi[0] - lo[0]
    top = hi[1]
    zf, zb = lo[2], hi[2]
    length = zb - zf
    out = []
    bulge = Mesh(box)
    bulge.extend(hood)
    bulge.block((cx - w * 0.18, top - 0.03, zf + length * 0.2), (cx + w * 0.18, top + 0.05, zb - length * 0.1),
                top_shift=(0.0, length * 0.25))
    out.append(("020", "POWER BULGE", bulge, 2500))
    vents = Mesh(box)
    vents.extend(hood)
    for side in (-1, 1):
        vx = cx + side * w * 0.25
        vents.block((vx - w * 0.08, top - 0.02, zf + length * 0.45), (vx + w * 0.08, top + 0.025, zf + length * 0.8),
                    top_shift=(0.04, 0.0))
    out.append(("030", "TWIN VENTS", vents, 4000))
    scoop = Mesh(box)
    scoop.extend(hood)
    scoop.block((cx - w * 0.14, top - 0.03, zf + length * 0.35), (cx + w * 0.14, top + 0.1, zb - length * 0.2),
                top_shift=(0.0, length * 0.3))
    out.append(("040", "HOOD SCOOP", scoop, 6500))
    return out


def roof_scoops(roof, box):
    lo, hi = bounds(roof)
    cx = (lo[0] + hi[0]) / 2
    w = hi[0] - lo[0]
    top = hi[1]
    zf, zb = lo[2], hi[2]
    length = zb - zf
    out = []
    low = Mesh(box)
    low.block((cx - w * 0.2, top - 0.02, zb - length * 0.35), (cx + w * 0.2, top + 0.06, zb - length * 0.1),
              top_shift=(0.0, length * 0.15))
    out.append(("020", "ROOF SCOOP", low, 2000))
    fin = Mesh(box)
    fin.block((cx - 0.015, top - 0.02, zf + length * 0.05), (cx + 0.015, top + 0.07, zb - length * 0.15),
              top_shift=(length * 0.3, 0.0))
    out.append(("030", "ROOF FIN", fin, 3000))
    twin = Mesh(box)
    for side in (-1, 1):
        tx = cx + side * w * 0.22
        twin.block((tx - w * 0.1, top - 0.02, zb - length * 0.3), (tx + w * 0.1, top + 0.07, zb - length * 0.05),
                   top_shift=(0.0, length * 0.12))
    out.append(("040", "TWIN INTAKES", twin, 4500))
    return out


def template(name, title, mesh_path, material, price):
    return {
        "name": name,
        "layer": 9,
        "components": [
            {"type": "MeshRenderer", "mesh": mesh_path, "material": material, "castShadows": True},
            {"type": "PartProperties", "id": name, "title": title, "price": price},
        ],
    }


def write(path, data):
    jsonfile.write(path, data)


def make_car(car_id):
    meshes = "CarPrefabs/Meshes/" + car_id + "_"
    box = vinyl_uvs.box_for_car(car_id)
    spoiler = load_mesh(meshes + "Spoiler")
    hood = load_mesh(meshes + "Hood")
    roof = load_mesh(meshes + "Roof")
    folder = os.path.join(ROOT, "CarParts", car_id)
    shutil.rmtree(folder, ignore_errors=True)
    lo, hi = bounds(spoiler)
    kinds = [
        ("Spoilers", "Spoiler", "CarMaterials/carpaint_spoiler", spoilers(lo, hi)),
        ("Hoods", "Hood", "CarMaterials/carpaint_hood", hoods(hood, box)),
        ("RoofScoops", "RoofScoop", "CarMaterials/carpaint_roof", roof_scoops(roof, box)),
    ]
    for kind, stem, material, parts in kinds:
        for name, title, mesh, price in parts:
            mesh_path = "CarParts/%s/Meshes/%s_%s" % (car_id, stem, name)
            write(os.path.join(ROOT, mesh_path + ".json"), mesh.json())
            write(os.path.join(folder, kind, name + ".json"), template(name, title, mesh_path, material, price))
    print("%s: %d spoilers, %d hoods, %d roof scoops" % (car_id, *(len(k[3]) for k in kinds)))


def main():
    for path in sorted(glob.glob(os.path.join(ROOT, "CarPrefabs", "*_Car.json"))):
        make_car(os.path.basename(path)[:3])


if __name__ == "__main__":
    main()
