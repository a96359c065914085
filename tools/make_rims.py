#!/usr/bin/env python3
"""make_rims.py — the rim models beyond the six stock ones that make_cars.py writes: their meshes
(content/Wheels/Meshes/Rim_<id>) and templates (content/Wheels/Rims/<id>, with the price the rim
editor asks). Built with make_cars.py's rim builder, so they fit every tyre size as the stock
rims do.

Run from anywhere:  python3 tools/make_rims.py   (standard library only; rewrites its files)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_cars as mc  # noqa: E402

# id -> (price, design); dearer up the list, after the stock rims' 0 .. 12,000.
EXTRA_RIMS = {
    # 070 — seven spokes twisted like a fan.
    "070": (15000, dict(count=7, cap_color=mc.CAP_DARK, spoke=mc._straight(0.05, 0.2, 0.05, 0.06, -0.093, -0.083,
                                                                          bend=14))),
    # 080 — fifteen slim spokes, a classic multi-spoke.
    "080": (18000, dict(count=15, hub_r=0.05, thickness=0.016,
                        spoke=mc._straight(0.048, 0.2, 0.016, 0.022, -0.092, -0.084))),
    # 090 — four broad spokes sunk in a deep dish.
    "090": (22000, dict(count=4, hub_x=-0.05, hub_r=0.062, dish_x=-0.04, cap_color=mc.CAP_DARK,
                        spoke=mc._straight(0.055, 0.2, 0.085, 0.07, -0.052, -0.098))),
    # 100 — eight V pairs meeting at the lip.
    "100": (26000, dict(count=8, ridge=0.004, spoke=lambda a: [
        [(0.05, a - 7, 0.022, -0.094), (0.2, a - 1.5, 0.024, -0.084)],
        [(0.05, a + 7, 0.022, -0.094), (0.2, a + 1.5, 0.024, -0.084)]])),
    # 110 — an aero disc: six wide blades with narrow slots between them.
    "110": (30000, dict(count=6, hub_r=0.07, thickness=0.014, cap_color=mc.CAP_DARK,
                        spoke=mc._straight(0.06, 0.2, 0.06, 0.17, -0.096, -0.09))),
    # 120 — a cross-laced mesh of ten crossing spokes.
    "120": (36000, dict(count=10, hub_r=0.052, thickness=0.014, spoke=lambda a: [
        [(0.05, a - 10, 0.014, -0.094), (0.2, a + 10, 0.016, -0.086)],
        [(0.05, a + 10, 0.014, -0.092), (0.2, a - 10, 0.016, -0.084)]])),
}


def main():
    for rid, (price, design) in EXTRA_RIMS.items():
        mesh = mc.rim_mesh(design)
        mc.write_json("Wheels/Meshes/Rim_" + rid, mesh.to_json())
        mc.write_json("Wheels/Rims/" + rid, mc.obj(rid, layer=mc.PARTS_LAYER, components=[
            mc.renderer("Wheels/Meshes/Rim_" + rid, "CarMaterials/rim"),
            {"type": "PartProperties", "id": rid, "price": price}]))
        print("rim %s: %d triangles, price %d" % (rid, mesh.triangles(), price))


if __name__ == "__main__":
    main()
