#!/usr/bin/env bash
# The committed icons are what tools/make_icon.py draws: it writes them again into WORK, and the
# SVG must be the same text and every PNG the same pixels (the PNGs' compressed bytes may differ
# with the zlib a Python was built with).
#   check_icons.sh SOURCE_DIR WORK
set -euo pipefail
source="$1" work="$2"
rm -rf "$work" && mkdir -p "$work"
python3 "$source/tools/make_icon.py" --out "$work/icons" >/dev/null
python3 - "$source/packaging/linux/icons" "$work/icons" <<'PY'
import os, struct, sys, zlib
committed, made = sys.argv[1:]

def pixels(path):
    data = open(path, "rb").read()
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IHDR":
            header = data[pos + 8:pos + 8 + length]
        elif kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    return header, zlib.decompress(idat)

names = sorted(os.path.relpath(os.path.join(d, f), made) for d, _, fs in os.walk(made) for f in fs)
kept = sorted(os.path.relpath(os.path.join(d, f), committed) for d, _, fs in os.walk(committed) for f in fs)
if names != kept:
    sys.exit(f"the tool makes {names}, packaging/linux/icons holds {kept}")
for name in names:
    a, b = os.path.join(committed, name), os.path.join(made, name)
    same = pixels(a) == pixels(b) if name.endswith(".png") else open(a, "rb").read() == open(b, "rb").read()
    if not same:
        sys.exit(f"packaging/linux/icons/{name} is not what tools/make_icon.py draws: run it again")
print(f"{len(names)} icons as tools/make_icon.py draws them")
PY
