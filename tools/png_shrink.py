#!/usr/bin/env python3
"""Shrinks an 8-bit RGB or RGBA PNG (as the game's screenshots are) by a whole factor, averaging
each factor x factor block; written opaque by the content generators' PNG writer (pngfile.py).

    tools/png_shrink.py IN.png OUT.png FACTOR
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in (2, 6) or interlace:
        raise SystemExit(f"{path}: only 8-bit RGB/RGBA without interlacing")
    bpp = 3 if color == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pred) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def main():
    src, dst, k = sys.argv[1], sys.argv[2], int(sys.argv[3])
    width, height, bpp, rows = read_png(src)
    w, h = width // k, height // k
    out = []
    for y in range(h):
        line = bytearray(w * 3)
        block = rows[y * k:(y + 1) * k]
        for x in range(w):
            for ch in range(3):
                total = 0
                for r in block:
                    for dx in range(k):
                        total += r[(x * k + dx) * bpp + ch]
                line[x * 3 + ch] = total // (k * k)
        out.append(line)
    pngfile.write_png(dst, w, h, lambda x, y: (out[y][x * 3] / 255, out[y][x * 3 + 1] / 255, out[y][x * 3 + 2] / 255, 1))


if __name__ == "__main__":
    main()
