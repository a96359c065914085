#!/usr/bin/env python3
"""make_icon.py — the game's desktop icon: a rev counter on a dark tile, its needle in the red
zone. One drawing, written as the scalable SVG and rasterised by this script (anti-aliased, 8
sub-rows a pixel and exact coverage across) to the PNG sizes a desktop's icon theme looks for:

    packaging/linux/icons/scalable/org.example.redline_game.Redline.svg
    packaging/linux/icons/<N>x<N>/org.example.redline_game.Redline.png   (N = 48, 64, 128, 256)

Run from anywhere:  python3 tools/make_icon.py [--out DIR]   (standard library only; rewrites its
files, or writes them under DIR instead of packaging/linux/icons)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402

APP_ID = "org.example.redline_game.Redline"
SIZES = (48, 64, 128, 256)
VIEW = 256.0  # the drawing's own units: a 256 x 256 square, y down

# The gauge: its centre, and where its scale starts and ends (clockwise from straight up).
CX, CY = 128.0, 136.0
SWEEP_START, SWEEP_END = -135.0, 135.0
RED_FROM = 0.75  # the red zone, as a fraction of the scale
NEEDLE_AT = 0.9

LIGHT = (0.86, 0.88, 0.92)
RED = (0.91, 0.13, 0.16)
NEEDLE = (1.0, 0.33, 0.2)
HUB = (0.08, 0.09, 0.11)
TILE_TOP, TILE_BOTTOM = (0.2, 0.22, 0.27), (0.06, 0.07, 0.09)


def gauge_angle(t):
    return math.radians(SWEEP_START + (SWEEP_END - SWEEP_START) * t)


def gauge_point(t, r):
    a = gauge_angle(t)
    return (CX + r * math.sin(a), CY - r * math.cos(a))


def arc_points(cx, cy, r, a0, a1, step_deg=1.0):
    """Points of a circular arc from angle a0 to a1 (radians, clockwise from up)."""
    n = max(2, int(abs(math.degrees(a1 - a0)) / step_deg) + 1)
    return [(cx + r * math.sin(a0 + (a1 - a0) * i / (n - 1)), cy - r * math.cos(a0 + (a1 - a0) * i / (n - 1)))
            for i in range(n)]


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


class Shape:
    """One filled outline: its polygon for the rasteriser and its SVG element."""

    def __init__(self, polygon, svg, fill, gradient=None):
        self.polygon, self.svg, self.fill, self.gradient = polygon, svg, fill, gradient

    def color_at(self, y):
        if not self.gradient:
            return self.fill
        (y0, c0), (y1, c1) = self.gradient
        f = min(1.0, max(0.0, (y - y0) / (y1 - y0)))
        return tuple(a + (b - a) * f for a, b in zip(c0, c1))


def rounded_square(x0, y0, x1, y1, radius, **kw):
    pts = []
    for cx, cy, a in ((x1 - radius, y0 + radius, 0), (x1 - radius, y1 - radius, 90),
                      (x0 + radius, y1 - radius, 180), (x0 + radius, y0 + radius, 270)):
        pts += arc_points(cx, cy, radius, math.radians(a), math.radians(a + 90))
    svg = (f'<rect x="{fmt(x0)}" y="{fmt(y0)}" width="{fmt(x1 - x0)}" height="{fmt(y1 - y0)}" '
           f'rx="{fmt(radius)}"')
    return Shape(pts, svg, **kw)


def circle(cx, cy, r, fill):
    return Shape(arc_points(cx, cy, r, 0, 2 * math.pi)[:-1],
                 f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"', fill)


def band(t0, t1, r_in, r_out, fill):
    """A stretch of the gauge's scale: the ring between two radii from t0 to t1."""
    a0, a1 = gauge_angle(t0), gauge_angle(t1)
    pts = arc_points(CX, CY, r_out, a0, a1) + arc_points(CX, CY, r_in, a1, a0)
    large = 1 if abs(a1 - a0) > math.pi else 0
    p0, p1 = gauge_point(t0, r_out), gauge_point(t1, r_out)
    q1, q0 = gauge_point(t1, r_in), gauge_point(t0, r_in)
    d = (f"M{fmt(p0[0])} {fmt(p0[1])}A{fmt(r_out)} {fmt(r_out)} 0 {large} 1 {fmt(p1[0])} {fmt(p1[1])}"
         f"L{fmt(q1[0])} {fmt(q1[1])}A{fmt(r_in)} {fmt(r_in)} 0 {large} 0 {fmt(q0[0])} {fmt(q0[1])}Z")
    return Shape(pts, f'<path d="{d}"', fill)


def polygon(pts, fill):
    d = "M" + "L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + "Z"
    return Shape(pts, f'<path d="{d}"', fill)


def spoke(t, r0, r1, w0, w1, fill):
    """A quad along the gauge's radius at t, w0 wide at r0 and w1 at r1."""
    a = gauge_angle(t)
    ux, uy = math.sin(a), -math.cos(a)   # outwards
    nx, ny = -uy, ux                     # across
    pts = [(CX + ux * r0 + nx * w0 / 2, CY + uy * r0 + ny * w0 / 2),
           (CX + ux * r1 + nx * w1 / 2, CY + uy * r1 + ny * w1 / 2),
           (CX + ux * r1 - nx * w1 / 2, CY + uy * r1 - ny * w1 / 2),
           (CX + ux * r0 - nx * w0 / 2, CY + uy * r0 - ny * w0 / 2)]
    return polygon(pts, fill)


def drawing():
    shapes = [rounded_square(16, 16, 240, 240, 44, fill=None,
                             gradient=((16, TILE_TOP), (240, TILE_BOTTOM)))]
    shapes.append(band(0.0, RED_FROM - 0.015, 82, 94, LIGHT))
    shapes.append(band(RED_FROM, 1.0, 78, 98, RED))
    for k in range(11):
        t = k / 10
        major = k % 2 == 0
        shapes.append(spoke(t, 58 if major else 64, 74, 8 if major else 5, 8 if major else 5,
                            RED if t >= RED_FROM else LIGHT))
    shapes.append(spoke(NEEDLE_AT, -18, 90, 16, 4, NEEDLE))
    shapes.append(circle(CX, CY, 20, NEEDLE))
    shapes.append(circle(CX, CY, 10, HUB))
    return shapes


def write_svg(path, shapes):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 {fmt(VIEW)} {fmt(VIEW)}">',
             "  <title>Redline</title>", "  <defs>"]
    gradients = []
    for i, s in enumerate(shapes):
        if s.gradient:
            (y0, c0), (y1, c1) = s.gradient
            gradients.append(i)
            lines.append(f'    <linearGradient id="g{i}" gradientUnits="userSpaceOnUse" x1="0" y1="{fmt(y0)}" '
                         f'x2="0" y2="{fmt(y1)}"><stop offset="0" stop-color="{hex_color(c0)}"/>'
                         f'<stop offset="1" stop-color="{hex_color(c1)}"/></linearGradient>')
    lines.append("  </defs>")
    for i, s in enumerate(shapes):
        fill = f"url(#g{i})" if s.gradient else hex_color(s.fill)
        lines.append(f'  {s.svg} fill="{fill}"/>')
    lines.append("</svg>")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def hex_color(c):
    return "#" + "".join(f"{max(0, min(255, round(v * 255))):02x}" for v in c)


def coverage(poly, size, sub=8):
    """Each pixel's share (0..1) inside `poly` (drawing units) at `size` pixels, even-odd rule."""
    scale = size / VIEW
    pts = [(x * scale, y * scale) for x, y in poly]
    edges = [(pts[i], pts[(i + 1) % len(pts)]) for i in range(len(pts))]
    edges = [(a, b) if a[1] <= b[1] else (b, a) for a, b in edges if a[1] != b[1]]
    cov = [[0.0] * size for _ in range(size)]
    for row in range(size):
        line = cov[row]
        for j in range(sub):
            y = row + (j + 0.5) / sub
            xs = sorted(a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]) for a, b in edges if a[1] <= y < b[1])
            for x0, x1 in zip(xs[0::2], xs[1::2]):
                x0, x1 = max(0.0, x0), min(float(size), x1)
                if x1 <= x0:
                    continue
                p0, p1 = int(x0), min(size - 1, int(x1))
                if p0 == p1:
                    line[p0] += (x1 - x0) / sub
                    continue
                line[p0] += (p0 + 1 - x0) / sub
                for p in range(p0 + 1, p1):
                    line[p] += 1.0 / sub
                line[p1] += (x1 - p1) / sub
    return cov


def rasterise(shapes, size):
    """Premultiplied RGBA rows, the shapes painted over each other in order."""
    img = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    for s in shapes:
        cov = coverage(s.polygon, size)
        for y in range(size):
            color = s.color_at((y + 0.5) * VIEW / size)
            row, crow = img[y], cov[y]
            for x in range(size):
                a = min(1.0, crow[x])
                if a <= 0:
                    continue
                r, g, b, da = row[x]
                k = 1 - a
                row[x] = (color[0] * a + r * k, color[1] * a + g * k, color[2] * a + b * k, a + da * k)
    return img


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(here, "packaging", "linux", "icons")
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        out = os.path.abspath(sys.argv[2])
    elif len(sys.argv) != 1:
        raise SystemExit("usage: make_icon.py [--out DIR]")
    shapes = drawing()
    svg = os.path.join(out, "scalable", APP_ID + ".svg")
    write_svg(svg, shapes)
    print(os.path.relpath(svg, here))
    for size in SIZES:
        img = rasterise(shapes, size)

        def pixel(x, y):
            r, g, b, a = img[y][x]
            return (r / a, g / a, b / a, a) if a > 0 else (0, 0, 0, 0)

        path = os.path.join(out, f"{size}x{size}", APP_ID + ".png")
        pngfile.write_png(path, size, size, pixel)
        print(os.path.relpath(path, here))


if __name__ == "__main__":
    main()
