#!/usr/bin/env python3
"""make_vinyls.py — the vinyl textures of the garage's three lists:
content/Vinyls/Plain/, content/Vinyls/Colorful/ and content/Vinyls/Camouflage/, one PNG each.

Run from anywhere:  python3 tools/make_vinyls.py   (standard library only; rewrites its files)

Entry "000" of every list is the bare choice: a fully clear texture. Plain vinyls are white
shapes on clear ground, tinted by the garage's colour picker; colourful ones carry their own
colours (the picker's tint starts white); camouflage covers the whole painted body.

Every texel is painted from the point of the car it lands on (vinyl_uvs.py lays the texture
out as views of the flanks, the top and the ends), so a design is written in car terms: `s`
along the car (tail 0, nose 1), `h` up (ground 0, roof 1), `w` across (left 0, right 1), and
for lettering the band-local (a, b) as the band is seen. Nominal sizes in metres (BAND_METRES)
turn those into round circles and upright digits.

Sections
  1. Helpers: blending, smooth edges, noise, shapes, digits
  2. Plain designs
  3. Colourful designs
  4. Camouflage designs
  5. PNG writer and main
"""
import math
import os
import struct
import sys
import zlib
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vinyl_uvs as uvs  # noqa: E402

ROOT = uvs.ROOT
SIZE = uvs.SIZE
CLEAR = (0.0, 0.0, 0.0, 0.0)
WHITE = (1.0, 1.0, 1.0, 1.0)

# Metres that band-local 0..1 spans on a typical car (4.4 m long, 1.9 m wide, 1.35 m tall).
BAND_METRES = {"right": (4.4, 1.35), "left": (4.4, 1.35), "top": (4.4, 1.9), "nose": (1.9, 1.35),
               "tail": (1.9, 1.35)}
LENGTH, WIDTH, HEIGHT = 4.4, 1.9, 1.35
AA = 0.012  # edge softness, metres (about a texel)

# ---------------------------------------------------------------------------------------------
# 1. Helpers
# ---------------------------------------------------------------------------------------------


def clamp01(t):
    return 0.0 if t < 0 else 1.0 if t > 1 else t


def smooth(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def inside(d):
    """Coverage of a signed distance d (metres, < 0 inside) with a soft edge."""
    return 1.0 - smooth(-AA, AA, d)


def over(top, bottom):
    """`top` (r, g, b, a) composited over `bottom`."""
    ta, ba = top[3], bottom[3]
    a = ta + ba * (1 - ta)
    if a <= 1e-6:
        return CLEAR
    return tuple((top[i] * ta + bottom[i] * ba * (1 - ta)) / a for i in range(3)) + (a,)


def with_alpha(c, a):
    return (c[0], c[1], c[2], c[3] * clamp01(a))


def mix(c0, c1, t):
    return tuple(x + (y - x) * t for x, y in zip(c0, c1))


def hexc(s, a=1.0):
    return (int(s[0:2], 16) / 255.0, int(s[2:4], 16) / 255.0, int(s[4:6], 16) / 255.0, a)


def _hash(ix, iy, seed):
    n = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def vnoise(x, y, seed=0):
    """Smooth value noise in 0..1 with features about one unit apart."""
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a, b = _hash(ix, iy, seed), _hash(ix + 1, iy, seed)
    c, d = _hash(ix, iy + 1, seed), _hash(ix + 1, iy + 1, seed)
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy


def fbm(x, y, seed=0, octaves=3):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += vnoise(x, y, seed + 17 * o) * amp
        norm += amp
        x, y, amp = x * 2.03 + 5.1, y * 2.03 + 1.7, amp * 0.5
    return total / norm


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    t = 0.0 if ll < 1e-12 else clamp01(((px - ax) * dx + (py - ay) * dy) / ll)
    return math.hypot(px - ax - dx * t, py - ay - dy * t)


# Digits as strokes in a 0..1 wide, 0..1.6 tall box (y up).
DIGITS = {
    "0": [[(0.15, 0.3), (0.15, 1.3), (0.5, 1.6), (0.85, 1.3), (0.85, 0.3), (0.5, 0.0), (0.15, 0.3)]],
    "1": [[(0.25, 1.3), (0.55, 1.6), (0.55, 0.0)], [(0.25, 0.0), (0.85, 0.0)]],
    "2": [[(0.12, 1.25), (0.4, 1.6), (0.75, 1.55), (0.88, 1.2), (0.12, 0.0), (0.9, 0.0)]],
    "3": [[(0.12, 1.6), (0.88, 1.6), (0.45, 0.95), (0.8, 0.8), (0.88, 0.35), (0.55, 0.0), (0.12, 0.15)]],
    "4": [[(0.7, 0.0), (0.7, 1.6), (0.1, 0.45), (0.95, 0.45)]],
    "5": [[(0.85, 1.6), (0.2, 1.6), (0.15, 0.9), (0.6, 1.0), (0.88, 0.6), (0.75, 0.1), (0.45, 0.0), (0.12, 0.15)]],
    "6": [[(0.8, 1.5), (0.45, 1.6), (0.15, 1.1), (0.15, 0.35), (0.5, 0.0), (0.85, 0.35), (0.8, 0.8),
           (0.45, 0.95), (0.15, 0.7)]],
    "7": [[(0.1, 1.6), (0.9, 1.6), (0.4, 0.0)]],
    "8": [[(0.5, 0.85), (0.18, 1.2), (0.5, 1.6), (0.82, 1.2), (0.5, 0.85), (0.12, 0.42), (0.5, 0.0),
           (0.88, 0.42), (0.5, 0.85)]],
    "9": [[(0.85, 0.9), (0.5, 0.65), (0.15, 0.95), (0.2, 1.4), (0.55, 1.6), (0.85, 1.3), (0.85, 0.5),
           (0.5, 0.0), (0.18, 0.1)]],
}


def text_dist(txt, x, y, height):
    """Distance (metres) from (x, y) to the centre line of `txt` written `height` metres tall,
    centred on the origin."""
    k = height / 1.6
    adv = 1.15 * k
    x0 = -adv * len(txt) / 2 + 0.075 * k
    best = 1e9
    for i, ch in enumerate(txt):
        ox = x0 + i * adv
        if not (ox - 0.2 * k <= x <= ox + 1.2 * k):
            continue
        for stroke in DIGITS[ch]:
            for (ax, ay), (bx, by) in zip(stroke, stroke[1:]):
                best = min(best, seg_dist(x, y, ox + ax * k, -height / 2 + ay * k, ox + bx * k,
                                          -height / 2 + by * k))
    return best


def metres(band, a, b):
    mw, mh = BAND_METRES[band]
    return a * mw, b * mh


def side(band):
    return band in ("right", "left")


def flame_field(s, h, h_lo, h_hi, start, reach, tongues, seed):
    """Signed distance (metres, < 0 inside) of hot-rod flames licking back from s = start over
    h_lo..h_hi: a solid front breaking into `tongues` wavy pointed tongues, the longest `reach`
    of the car's length back."""
    x = (start - s) * LENGTH                       # metres back from the flames' front
    if x < -0.05:
        return 1.0
    band = (h_hi - h_lo) * HEIGHT
    y = (h - h_lo) * HEIGHT                         # metres up from the flames' lower edge
    best = 1e9
    for i in range(tongues):
        ln = reach * LENGTH * (0.45 + 0.55 * _hash(i, 3, seed))
        if x > ln + 0.05:
            continue
        t = clamp01(x / ln)
        yc = band * (i + 0.5) / tongues
        # The tongue's middle line swings in an S and rises towards its tip.
        yc += band / tongues * (0.55 * math.sin(t * 4.0 + 6.0 * _hash(i, 4, seed)) * t + 0.6 * t * t)
        half = band / tongues * 0.75 * (1.0 - t) ** 0.75
        d = max(abs(y - yc) - half, x - ln)
        best = min(best, d)
    front = max(-x - 0.02, -y, y - band)
    return max(best, front)


def hex_dist(x, y, r):
    """Distance from (x, y) to the edges of a honeycomb of hexagons of radius r (metres)."""
    w = r * math.sqrt(3)
    row = round(y / (1.5 * r))
    best = 1e9
    for rr in (row - 1, row, row + 1):
        cy = rr * 1.5 * r
        off = (w / 2) if rr % 2 else 0.0
        cx = round((x - off) / w) * w + off
        for ccx in (cx - w, cx, cx + w):
            dx, dy = abs(x - ccx), abs(y - cy)
            # distance to the hexagon's edge (pointy-top) from inside
            d = max(dx * math.sqrt(3) / 2 + dy / 2, dy) - r * math.sqrt(3) / 2
            best = min(best, abs(d))
    return best


# ---------------------------------------------------------------------------------------------
# 2. Plain designs (white shapes, tinted by the picker)
# ---------------------------------------------------------------------------------------------


def p_racing_stripes(band, s, h, w, a, b):
    def stripes(w):
        x = (w - 0.5) * WIDTH
        d = min(abs(abs(x) - 0.17) - 0.11, 9)
        return inside(d)
    if band in ("top", "nose", "tail"):
        return with_alpha(WHITE, stripes(w))
    return CLEAR


def p_side_stripe(band, s, h, w, a, b):
    if not side(band):
        return CLEAR
    taper = smooth(0.93, 0.80, s) * smooth(0.04, 0.12, s)
    x = s * LENGTH
    main = inside(abs(h * HEIGHT - 0.47) - 0.05 * (0.4 + 0.6 * smooth(0.95, 0.55, s)))
    thin = inside(abs(h * HEIGHT - 0.57) - 0.012)
    del x
    return with_alpha(WHITE, max(main, thin) * taper)


def p_flames(band, s, h, w, a, b):
    if side(band):
        d = flame_field(s, h, 0.22, 0.56, 0.97, 0.52, 5, 11)
        return with_alpha(WHITE, inside(d))
    if band == "top":
        # Flames on the hood, from the nose back, across the middle of the car.
        d = flame_field(s, 1.0 - abs(w - 0.5) * 2.0 * 0.999, 0.25, 1.0, 0.99, 0.32, 3, 5)
        return with_alpha(WHITE, inside(d))
    if band == "nose":
        return with_alpha(WHITE, inside(abs(w - 0.5) * WIDTH - 0.45) * inside(abs(h * HEIGHT - 0.55) - 0.12))
    return CLEAR


def p_race_number(band, s, h, w, a, b):
    x, y = metres(band, a, b)
    if side(band):
        cx = (0.47 if band == "right" else 0.53) * LENGTH
        cy = 0.52
        r = math.hypot(x - cx, y - cy)
        ring = inside(abs(r - 0.26) - 0.025)
        num = inside(text_dist("27", x - cx, y - cy, 0.3) - 0.035)
        return with_alpha(WHITE, max(ring, num))
    if band == "top":
        cx, cy = 0.43 * LENGTH, 0.5 * WIDTH
        return with_alpha(WHITE, inside(text_dist("27", x - cx, y - cy, 0.55) - 0.05))
    return CLEAR


def p_chevrons(band, s, h, w, a, b):
    if not side(band):
        return CLEAR
    x, y = s * LENGTH, h * HEIGHT
    yc = 0.42
    cover = 0.0
    for k in range(5):
        xk = (0.30 + 0.09 * k) * LENGTH
        d_arm = abs((x - xk) + abs(y - yc) * 0.9) - 0.05 * (0.6 + 0.1 * k)
        d = max(d_arm, abs(y - yc) - 0.16)
        cover = max(cover, inside(d) * (0.5 + 0.1 * k))
    return with_alpha(WHITE, min(1.0, cover * 1.5))


def p_swoosh(band, s, h, w, a, b):
    if side(band):
        x = s
        y = h * HEIGHT
        lo = 0.30 + 0.22 * smooth(0.15, 0.85, x) + 0.03 * math.sin(x * 6.0)
        hi = lo + 0.03 + 0.13 * max(0.0, math.sin(clamp01((x - 0.12) / 0.8) * math.pi)) ** 0.7
        d = max(lo - y, y - hi, (0.12 - x) * LENGTH, (x - 0.92) * LENGTH)
        return with_alpha(WHITE, inside(d))
    return CLEAR


def p_checker_fade(band, s, h, w, a, b):
    if band == "top":
        x, y = s * LENGTH, w * WIDTH
        fade = smooth(0.58, 0.30, s)
    elif side(band):
        x, y = s * LENGTH, h * HEIGHT
        fade = smooth(0.62, 0.12, s) * smooth(0.1, 0.2, h)
    else:
        return CLEAR
    q = 0.11
    i, j = math.floor(x / q), math.floor(y / q)
    if (i + j) % 2:
        return CLEAR
    # Squares shrink as the pattern fades out towards the front.
    fx, fy = x / q - i - 0.5, y / q - j - 0.5
    half = 0.5 * fade
    d = (max(abs(fx), abs(fy)) - half) * q
    return with_alpha(WHITE, inside(d) if fade > 0.02 else 0.0)


def p_honeycomb(band, s, h, w, a, b):
    if band == "top":
        x, y = s * LENGTH, w * WIDTH
    elif side(band):
        x, y = s * LENGTH, h * HEIGHT
    elif band == "tail":
        x, y = w * WIDTH, h * HEIGHT
    else:
        return CLEAR
    fade = smooth(0.62, 0.05, s)
    if fade <= 0.01:
        return CLEAR
    d = hex_dist(x, y, 0.09) - 0.006 - 0.012 * fade
    return with_alpha(WHITE, inside(d) * fade)


def p_pinstripe(band, s, h, w, a, b):
    if side(band):
        y = h * HEIGHT
        taper = smooth(0.03, 0.08, s) * smooth(0.97, 0.9, s)
        d = min(abs(y - 0.63) - 0.008, abs(y - 0.66) - 0.008)
        # The lines end in a curl at the front door.
        return with_alpha(WHITE, inside(d) * taper)
    if band == "top":
        # An outline round the hood's middle and a pair of lines over the roof.
        x, y = s * LENGTH, (w - 0.5) * WIDTH
        hood = max(abs(y) - 0.34, 0.68 * LENGTH - x, x - 0.95 * LENGTH)
        d = abs(hood + 0.02) - 0.008
        lines = abs(abs(y) - 0.22) - 0.007
        lines = max(lines, 0.15 * LENGTH - x, x - 0.62 * LENGTH)
        return with_alpha(WHITE, max(inside(d), inside(lines)))
    return CLEAR


PLAIN = [p_racing_stripes, p_side_stripe, p_flames, p_race_number, p_chevrons, p_swoosh, p_checker_fade,
         p_honeycomb, p_pinstripe]

# ---------------------------------------------------------------------------------------------
# 3. Colourful designs
# ---------------------------------------------------------------------------------------------


def c_rainbow(band, s, h, w, a, b):
    cols = [hexc("e53935"), hexc("fb8c00"), hexc("fdd835"), hexc("43a047"), hexc("1e88e5"), hexc("8e24aa")]
    if side(band):
        y = h * HEIGHT
        rise = 0.10 * smooth(0.2, 0.95, s)
        k = math.floor((y - 0.30 - rise) / 0.045)
        if 0 <= k < len(cols):
            taper = smooth(0.05, 0.15, s) * smooth(0.97, 0.9, s)
            return with_alpha(cols[len(cols) - 1 - k], taper)
        return CLEAR
    if band == "top":
        x = (w - 0.5) * WIDTH
        k = math.floor((x + 0.135) / 0.045)
        if 0 <= k < len(cols):
            return cols[k]
    return CLEAR


def c_hot_flames(band, s, h, w, a, b):
    if side(band):
        d = flame_field(s, h, 0.2, 0.58, 0.98, 0.55, 5, 23)
    elif band == "top":
        d = flame_field(s, 1.0 - abs(w - 0.5) * 2.0 * 0.999, 0.2, 1.0, 0.99, 0.35, 3, 9)
    else:
        return CLEAR
    if d > AA:
        return CLEAR
    depth = -d  # metres inside the edge
    c = mix(hexc("c62828"), hexc("ff9800"), smooth(0.0, 0.05, depth))
    c = mix(c, hexc("ffeb3b"), smooth(0.05, 0.11, depth))
    outline = inside(d) - inside(d + 0.018)
    c = mix(c, hexc("4a148c"), clamp01(outline))
    return with_alpha(c, inside(d))


def c_livery_number(band, s, h, w, a, b):
    x, y = metres(band, a, b)
    out = CLEAR
    if side(band):
        stripe = inside(abs(h * HEIGHT - 0.32) - 0.05) * smooth(0.02, 0.06, s)
        out = over(with_alpha(hexc("1565c0"), stripe), out)
        stripe2 = inside(abs(h * HEIGHT - 0.40) - 0.018) * smooth(0.02, 0.06, s)
        out = over(with_alpha(hexc("e53935"), stripe2), out)
        cx = (0.47 if band == "right" else 0.53) * LENGTH
        cy = 0.55
        r = math.hypot(x - cx, y - cy)
        out = over(with_alpha(WHITE, inside(r - 0.25)), out)
        out = over(with_alpha(hexc("111111"), inside(text_dist("44", x - cx, y - cy, 0.3) - 0.035)), out)
    elif band == "top":
        xx = (w - 0.5) * WIDTH
        out = over(with_alpha(hexc("1565c0"), inside(abs(xx) - 0.16)), out)
        out = over(with_alpha(hexc("e53935"), inside(abs(abs(xx) - 0.21) - 0.02)), out)
        cx, cy = 0.43 * LENGTH, 0.5 * WIDTH
        disc = inside(math.hypot(x - cx, y - cy) - 0.42)
        out = over(with_alpha(WHITE, disc), out)
        out = over(with_alpha(hexc("111111"), inside(text_dist("44", x - cx, y - cy, 0.5) - 0.05)), out)
    elif band in ("nose", "tail"):
        xx = (w - 0.5) * WIDTH
        out = over(with_alpha(hexc("1565c0"), inside(abs(xx) - 0.16)), out)
    return out


def c_sunset(band, s, h, w, a, b):
    cols = [hexc("ffca28"), hexc("ff7043"), hexc("d81b60"), hexc("5e35b1")]
    if side(band):
        y = h * HEIGHT
        x = s * LENGTH
        # Four bands sweeping up towards the tail, ending in a slant.
        out = CLEAR
        for k, c in enumerate(cols):
            yc = 0.26 + 0.07 * k + 0.12 * smooth(0.55, 0.05, s)
            d = max(abs(y - yc) - 0.028, x - (0.72 - 0.05 * k) * LENGTH - (y - 0.3) * 0.6)
            out = over(with_alpha(c, inside(d)), out)
        return out
    return CLEAR


def c_neon_shards(band, s, h, w, a, b):
    cols = [hexc("ff00aa"), hexc("00e5ff"), hexc("aa00ff"), hexc("76ff03")]
    if side(band):
        x, y = s * LENGTH, h * HEIGHT
    elif band == "top":
        x, y = s * LENGTH, w * WIDTH
    else:
        return CLEAR
    q = 0.32
    i, j = math.floor(x / q), math.floor(y / (q * 0.8))
    fx, fy = x / q - i, y / (q * 0.8) - j
    r = _hash(i, j, 41)
    dens = smooth(0.7, 0.2, s)
    if r > dens:
        return CLEAR
    # A triangle in the cell: half of it, split along a diagonal picked by the cell.
    if _hash(i, j, 42) < 0.5:
        d = (fx + fy - 1.0) * q * 0.7
    else:
        d = (fy - fx) * q * 0.7
    edge = min(fx, 1 - fx, fy, 1 - fy) * q * 0.8
    d = max(d, 0.02 - edge)
    c = cols[int(_hash(i, j, 43) * 4) % 4]
    return with_alpha(c, inside(d) * 0.95)


def c_splatter(band, s, h, w, a, b):
    cols = [hexc("ff1744"), hexc("ffea00"), hexc("2979ff"), hexc("00e676"), hexc("ff9100")]
    if side(band):
        x, y = s * LENGTH, h * HEIGHT
    elif band == "top":
        x, y = s * LENGTH, w * WIDTH
    else:
        x, y = w * WIDTH + (7 if band == "nose" else 3), h * HEIGHT
    q = 0.45
    out = CLEAR
    ci, cj = math.floor(x / q), math.floor(y / q)
    for i in (ci - 1, ci, ci + 1):
        for j in (cj - 1, cj, cj + 1):
            if _hash(i, j, 51) > 0.55:
                continue
            px = (i + _hash(i, j, 52)) * q
            py = (j + _hash(i, j, 53)) * q
            rad = 0.06 + 0.12 * _hash(i, j, 54)
            dx, dy = x - px, y - py
            ang = math.atan2(dy, dx)
            wob = 1.0 + 0.25 * math.sin(ang * 7 + 9 * _hash(i, j, 55)) + 0.12 * math.sin(ang * 13)
            d = math.hypot(dx, dy) - rad * wob
            col = cols[int(_hash(i, j, 56) * 5) % 5]
            out = over(with_alpha(col, inside(d)), out)
            # Droplets round the splat.
            for k in range(4):
                aa = 6.283 * _hash(i * 7 + k, j, 57)
                rr = rad * (1.6 + 0.8 * _hash(i, j * 5 + k, 58))
                dd = math.hypot(x - px - math.cos(aa) * rr, y - py - math.sin(aa) * rr) - rad * 0.16
                out = over(with_alpha(col, inside(dd)), out)
    return out


def c_checker_flag(band, s, h, w, a, b):
    if side(band):
        x, y = s * LENGTH, h * HEIGHT
        band_d = abs(y - 0.42) - 0.13
        wave = 0.04 * math.sin(s * 9.0)
        band_d = abs(y - 0.42 - wave) - 0.13
        fade = smooth(0.05, 0.12, s) * smooth(0.7, 0.55, s)
    elif band == "top":
        x, y = s * LENGTH, w * WIDTH
        band_d = abs(y - WIDTH / 2) - 0.26
        fade = smooth(0.05, 0.12, s) * smooth(0.95, 0.85, s)
        wave = 0
    else:
        return CLEAR
    q = 0.065
    i, j = math.floor(x / q), math.floor((y - wave) / q)
    c = hexc("f5f5f5") if (i + j) % 2 else hexc("121212")
    out = with_alpha(c, inside(band_d) * fade)
    red = inside(abs(band_d - 0.03) - 0.012) * fade
    return over(with_alpha(hexc("d50000"), red), out)


def c_lightning(band, s, h, w, a, b):
    if not side(band) and band != "top":
        return CLEAR
    if side(band):
        x, y = s * LENGTH, h * HEIGHT
        pts = [(0.95, 0.56), (0.72, 0.40), (0.62, 0.50), (0.38, 0.30), (0.30, 0.40), (0.08, 0.22)]
        pts = [(px * LENGTH, py) for px, py in pts]
    else:
        x, y = s * LENGTH, w * WIDTH
        pts = [(0.98, 0.95), (0.82, 0.80), (0.76, 1.02), (0.55, 0.85)]
        pts = [(px * LENGTH, py) for px, py in pts]
    d = 1e9
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        d = min(d, seg_dist(x, y, ax, ay, bx, by))
    # Thicker at the start, thinning to the tip.
    tt = clamp01((pts[0][0] - x) / (pts[0][0] - pts[-1][0]))
    thick = 0.06 * (1 - tt) + 0.012
    core = inside(d - thick * 0.55)
    glow = inside(d - thick)
    out = with_alpha(hexc("1e88e5"), glow)
    return over(with_alpha(hexc("fff176"), core), out)


def c_gradient_fade(band, s, h, w, a, b):
    if side(band):
        y = h * HEIGHT
        t = smooth(0.15, 0.9, s)
        c = mix(hexc("00bcd4"), hexc("e040fb"), t)
        fade = smooth(0.95, 0.55, s) * smooth(0.12, 0.2, h) * (1 - smooth(0.62, 0.7, y / HEIGHT * 1.0))
        # Speed lines breaking up the fade.
        lines = 0.55 + 0.45 * (1 if math.floor(y / 0.05) % 2 else smooth(0.3, 0.7, s))
        return with_alpha(c, fade * lines)
    if band == "tail":
        return with_alpha(hexc("00bcd4"), inside(abs(h * HEIGHT - 0.5) - 0.12))
    return CLEAR


COLORFUL = [c_rainbow, c_hot_flames, c_livery_number, c_sunset, c_neon_shards, c_splatter, c_checker_flag,
            c_lightning, c_gradient_fade]

# ---------------------------------------------------------------------------------------------
# 4. Camouflage designs (cover the whole painted body)
# ---------------------------------------------------------------------------------------------


def plane_xy(band, s, h, w):
    """A flat pattern space for a band (metres), offset per band so bands do not repeat."""
    if side(band):
        return s * LENGTH, h * HEIGHT + (0 if band == "right" else 11.0)
    if band == "top":
        return s * LENGTH, w * WIDTH + 5.0
    return w * WIDTH + (20.0 if band == "nose" else 24.0), h * HEIGHT


def blotches(x, y, palette, scale, seed, warp=0.6):
    """Layered organic blobs: each layer's colour where its noise is above the threshold."""
    wx = x + warp * (fbm(x * 1.3 / scale, y * 1.3 / scale, seed + 90) - 0.5) * scale
    wy = y + warp * (fbm(x * 1.3 / scale, y * 1.3 / scale, seed + 91) - 0.5) * scale
    out = palette[0]
    for k, (col, thr) in enumerate(palette[1:]):
        n = fbm(wx / scale, wy / scale, seed + 13 * k, octaves=2)
        out = over(with_alpha(col, smooth(thr - 0.015, thr + 0.015, n)), out)
    return out


def camo_woodland(band, s, h, w, a, b):
    x, y = plane_xy(band, s, h, w)
    return blotches(x, y, [hexc("55663a"), (hexc("7a6a45"), 0.52), (hexc("2f3d22"), 0.56), (hexc("161712"), 0.66)],
                    0.55, 1)


def camo_desert(band, s, h, w, a, b):
    x, y = plane_xy(band, s, h, w)
    return blotches(x, y, [hexc("d2b48c"), (hexc("b08d5a"), 0.5), (hexc("8a6b44"), 0.6), (hexc("e8d8b0"), 0.66)],
                    0.65, 2)


def camo_urban(band, s, h, w, a, b):
    x, y = plane_xy(band, s, h, w)
    return blotches(x, y, [hexc("8d9095"), (hexc("5f6368"), 0.5), (hexc("c9ccd0"), 0.6), (hexc("2b2d30"), 0.66)],
                    0.5, 3)


def camo_arctic(band, s, h, w, a, b):
    x, y = plane_xy(band, s, h, w)
    return blotches(x, y, [hexc("eef2f5"), (hexc("c3ccd4"), 0.52), (hexc("8e9cab"), 0.62), (hexc("5b6877"), 0.7)],
                    0.6, 4)


def digital(x, y, palette, cell, seed):
    """Pixel camouflage: blocky cells picked from smooth noise at two sizes."""
    ix, iy = math.floor(x / cell), math.floor(y / cell)
    cx, cy = (ix + 0.5) * cell, (iy + 0.5) * cell
    out = palette[0]
    for k, (col, thr) in enumerate(palette[1:]):
        n = fbm(cx / 0.5, cy / 0.5, seed + 7 * k, octaves=2) + 0.08 * (_hash(ix, iy, seed + k) - 0.5)
        if n > thr:
            out = col
    return out


def camo_digital_forest(band, s, h, w, a, b):
    x, y = plane_xy(band, s, h, w)
    return digital(x, y, [hexc("6b7b4b"), (hexc("3f4f2c"), 0.5), (hexc("a39a6b"), 0.6), (hexc("1f2419"), 0.66)],
                   0.045, 5)


def camo_digital_ocean(band, s, h, w, a, b):
    x, y = plane_xy(band, s, h, w)
    return digital(x, y, [hexc("4f6d8a"), (hexc("2d4660"), 0.5), (hexc("8aa5bf"), 0.6), (hexc("16222f"), 0.67)],
                   0.045, 6)


def camo_tiger(band, s, h, w, a, b):
    x, y = plane_xy(band, s, h, w)
    base = hexc("c67c2c")
    # Stripes across the length, bent by noise, each breaking into pieces.
    n = fbm(x * 0.8, y * 0.8, 71)
    t = x * 3.2 + 2.5 * n + 0.6 * y
    stripe = abs((t % 1.0) - 0.5) * 2.0
    breaks = fbm(x * 1.5, y * 2.5, 72)
    dark = smooth(0.42, 0.36, stripe) * smooth(0.4, 0.5, breaks)
    mid = smooth(0.62, 0.55, stripe) * smooth(0.35, 0.45, breaks)
    out = over(with_alpha(hexc("6b4a22"), mid), base)
    return over(with_alpha(hexc("17120c"), dark), out)


def camo_splinter(band, s, h, w, a, b):
    x, y = plane_xy(band, s, h, w)
    cols = [hexc("7f8c5a"), hexc("b5a77a"), hexc("4d5b3a"), hexc("2e3327")]
    # Angular shards: the colour of the nearest of a jittered set of lines' sides.
    val = 0
    for k, (ang, sp) in enumerate(((0.35, 0.55), (-0.6, 0.7), (1.2, 0.9))):
        ca, sa = math.cos(ang), math.sin(ang)
        t = (x * ca + y * sa) / sp + 0.3 * _hash(k, 0, 81)
        val += (math.floor(t) * (k + 3)) % 4
    c = cols[val % 4]
    # Thin dark rain-streaks across the shards.
    streak = smooth(0.9, 0.97, vnoise(x * 28.0, y * 2.0, 82)) * 0.5
    return over(with_alpha(hexc("20261a"), streak), c)


def camo_night(band, s, h, w, a, b):
    x, y = plane_xy(band, s, h, w)
    return blotches(x, y, [hexc("1c1f26"), (hexc("2e3440"), 0.48), (hexc("4c566a"), 0.6), (hexc("0b0c10"), 0.64)],
                    0.45, 8, warp=0.9)


CAMOUFLAGE = [camo_woodland, camo_desert, camo_urban, camo_arctic, camo_digital_forest, camo_digital_ocean,
              camo_tiger, camo_splinter, camo_night]

FAMILIES = {"Plain": PLAIN, "Colorful": COLORFUL, "Camouflage": CAMOUFLAGE}

# ---------------------------------------------------------------------------------------------
# 5. PNG writer and main
# ---------------------------------------------------------------------------------------------


def png_bytes(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def render(design, size=SIZE):
    """RGBA rows (PNG order, top row first) of a design."""
    rows = bytearray()
    for row in range(size):
        rows.append(0)
        v = 1.0 - (row + 0.5) / size
        for col in range(size):
            u = (col + 0.5) / size
            sp = uvs.surface_point(u, v)
            c = CLEAR if (sp is None or design is None) else design(*sp)
            a = clamp01(c[3])
            # Clear texels keep the design's colour so filtering at an edge does not darken it.
            rows += bytes((int(clamp01(c[0]) * 255 + 0.5), int(clamp01(c[1]) * 255 + 0.5),
                           int(clamp01(c[2]) * 255 + 0.5), int(a * 255 + 0.5)))
    return rows


def job(args):
    family, index = args
    design = None if index == 0 else FAMILIES[family][index - 1]
    rows = render(design)
    path = os.path.join(ROOT, "Vinyls", family, "%03d.png" % (index * 10))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png_bytes(SIZE, SIZE, rows))
    return path


def main():
    jobs = [(fam, i) for fam, designs in FAMILIES.items() for i in range(len(designs) + 1)]
    only = sys.argv[1:]  # optional family names or file ids to remake ("Plain", "Colorful/020")
    if only:
        jobs = [j for j in jobs if j[0] in only or "%s/%03d" % (j[0], j[1] * 10) in only]
    with Pool(min(6, os.cpu_count() or 1)) as pool:
        for p in pool.imap_unordered(job, jobs):
            print(os.path.relpath(p, ROOT))


if __name__ == "__main__":
    main()
