#!/usr/bin/env python3
"""Draws the memory curve of a soak run as an SVG picture.

    tools/plot_soak.py OUT.svg SOAK.txt [TITLE]

SOAK.txt is what `redline --soak SECONDS` printed. The picture shows resident memory, the
process's own pages and the heap in use over time, on bands coloured by the open scene. A
strip under the title shows the graphics level the samples were taken at, when the run says.
"""
import re
import sys

SAMPLE = re.compile(
    r"soak: t=(\d+)s frames=\d+ scene=(\S+) rss=([\d.]+) MB anon=([\d.]+) MB file=[\d.]+ MB heap=([\d.]+) MB"
    r"(?: assets=\d+ look=graphics (\d))?")
SCENES = {"MainGarage": ("#e8eef7", "garage"), "Freeroam": ("#eaf5e6", "map"),
          "RaceTrack": ("#fbeee2", "race"), "SceneLoader": ("#f0f0f0", "loading")}
LEVELS = {"0": ("#d5d8dc", "graphics 0"), "1": ("#85929e", "graphics 1"), "2": ("#283747", "graphics 2")}
LINES = [(2, "#c0392b", "resident"), (3, "#2471a3", "own pages"), (4, "#1e8449", "heap in use")]


def read(path):
    samples = []
    with open(path) as f:
        for line in f:
            m = SAMPLE.match(line)
            if m:
                sample = (int(m[1]), m[2], float(m[3]), float(m[4]), float(m[5]), m[6])
                if not samples or samples[-1][0] != sample[0]:
                    samples.append(sample)
    return samples


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    samples = read(sys.argv[2])
    if len(samples) < 2:
        sys.exit(f"{sys.argv[2]}: fewer than two memory samples")
    title = sys.argv[3] if len(sys.argv) > 3 else sys.argv[2]
    width, height, left, right, top, bottom = 900, 360, 60, 20, 40, 50
    t_end = samples[-1][0] or 1
    top_mb = max(max(s[2] for s in samples) * 1.1, 1)
    x = lambda t: left + (width - left - right) * t / t_end
    y = lambda mb: top + (height - top - bottom) * (1 - mb / top_mb)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'font-family="sans-serif" font-size="12">',
           f'<rect width="{width}" height="{height}" fill="white"/>',
           f'<text x="{left}" y="22" font-size="14">{title}</text>']
    # The scene open at each sample, as bands up to the next sample; the graphics level, as a
    # strip between the title and the chart.
    for a, b in zip(samples, samples[1:]):
        colour = SCENES.get(a[1], ("#f6f6f6", a[1]))[0]
        out.append(f'<rect x="{x(a[0]):.1f}" y="{top}" width="{x(b[0]) - x(a[0]):.1f}" '
                   f'height="{height - top - bottom}" fill="{colour}"/>')
        if a[5] in LEVELS:
            out.append(f'<rect x="{x(a[0]):.1f}" y="{top - 9}" width="{x(b[0]) - x(a[0]):.1f}" height="6" '
                       f'fill="{LEVELS[a[5]][0]}"/>')
    step = 25 if top_mb <= 150 else 50
    for mb in range(0, int(top_mb) + 1, step):
        out.append(f'<line x1="{left}" x2="{width - right}" y1="{y(mb):.1f}" y2="{y(mb):.1f}" stroke="#ddd"/>')
        out.append(f'<text x="{left - 6}" y="{y(mb) + 4:.1f}" text-anchor="end">{mb}</text>')
    minutes = max(1, round(t_end / 60 / 12))
    for m in range(0, int(t_end / 60) + 1, minutes):
        out.append(f'<text x="{x(m * 60):.1f}" y="{height - bottom + 16}" text-anchor="middle">{m}</text>')
    out.append(f'<text x="{width / 2}" y="{height - 12}" text-anchor="middle">minutes</text>')
    out.append(f'<text x="14" y="{top + (height - top - bottom) / 2}" '
               f'transform="rotate(-90 14 {top + (height - top - bottom) / 2})" text-anchor="middle">MB</text>')
    for index, colour, _ in LINES:
        points = " ".join(f"{x(s[0]):.1f},{y(s[index]):.1f}" for s in samples)
        out.append(f'<polyline points="{points}" fill="none" stroke="{colour}" stroke-width="1.6"/>')
    legend_x = left + 10
    for _, colour, name in LINES:
        out.append(f'<line x1="{legend_x}" x2="{legend_x + 18}" y1="{top + 14}" y2="{top + 14}" '
                   f'stroke="{colour}" stroke-width="2"/>')
        out.append(f'<text x="{legend_x + 22}" y="{top + 18}">{name}</text>')
        legend_x += 110
    for scene, (colour, name) in SCENES.items():
        if any(s[1] == scene for s in samples):
            out.append(f'<rect x="{legend_x}" y="{top + 6}" width="16" height="12" fill="{colour}" stroke="#bbb"/>')
            out.append(f'<text x="{legend_x + 20}" y="{top + 18}">{name}</text>')
            legend_x += 80
    legend_x = width - right - 3 * 95
    for level, (colour, name) in LEVELS.items():
        if any(s[5] == level for s in samples):
            out.append(f'<rect x="{legend_x}" y="{top - 30}" width="16" height="8" fill="{colour}"/>')
            out.append(f'<text x="{legend_x + 20}" y="{top - 22}">{name}</text>')
        legend_x += 95
    out.append("</svg>")
    with open(sys.argv[1], "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
