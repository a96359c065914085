"""jsonfile.py — the one way the content generators write JSON: line-broken so that changing one
value in a generator changes one line of the file it writes, and compact inside a line so that the
meshes stay small.

Layout, from the outside in:
  - a value whose compact form fits in WIDTH columns at its indent stays on one line;
  - otherwise an object puts each member on its own line, and a list of objects or lists puts
    each element on its own line (a mesh's positions: one vertex a line);
  - a long list of plain numbers or strings is cut into rows of a fixed count, so that a changed
    number never moves the cut of the rows after it: one shape a row for the packed shape lists
    of StaticGeometry (ROWS), ROW items otherwise.
Indentation is one space a level. Numbers and strings are written as json.dumps writes them, so
rewriting an existing file in this layout keeps every value.

    import jsonfile
    jsonfile.write(path, data)       creates the folders, writes data and a final newline
"""
import json
import os

WIDTH = 110
ROW = 12
# Members holding packed shapes, and the numbers of one shape (StaticGeometry's boxes, quads, wedges
# and crowns; a mesh's indices four triangles a row).
ROWS = {"boxes": 10, "quads": 8, "wedges": 10, "crowns": 9, "indices": 12}


def _scalar(v):
    return not isinstance(v, (dict, list))


def _compact(v):
    return json.dumps(v, separators=(",", ":"))


def _lines(v, indent, out, prefix="", suffix="", row=ROW):
    """Appends v's lines to out: the first starts with prefix (a member's key), the last ends with
    suffix (a comma)."""
    pad = " " * indent
    flat = _compact(v)
    if _scalar(v) or not v or len(pad) + len(prefix) + len(flat) + len(suffix) <= WIDTH:
        out.append(pad + prefix + flat + suffix)
        return
    inner = " " * (indent + 1)
    if isinstance(v, dict):
        out.append(pad + prefix + "{")
        items = list(v.items())
        for i, (k, item) in enumerate(items):
            _lines(item, indent + 1, out, json.dumps(k) + ":", "," if i + 1 < len(items) else "", ROWS.get(k, ROW))
        out.append(pad + "}" + suffix)
        return
    out.append(pad + prefix + "[")
    if all(_scalar(x) for x in v):
        rows = [v[i:i + row] for i in range(0, len(v), row)]
        for i, row in enumerate(rows):
            out.append(inner + ",".join(_compact(x) for x in row) + ("," if i + 1 < len(rows) else ""))
    else:
        for i, item in enumerate(v):
            _lines(item, indent + 1, out, "", "," if i + 1 < len(v) else "")
    out.append(pad + "]" + suffix)


def dumps(data):
    """data as text in the generators' layout, with a final newline."""
    out = []
    _lines(data, 0, out, "")
    return "\n".join(out) + "\n"


def write(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(data))


# The content folder the generators write into.
CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))


def write_content(rel, data):
    """data as content/<rel>.json."""
    write(os.path.join(CONTENT, rel + ".json"), data)


def rnd(x):
    """Numbers with at most two decimals keep the files small."""
    if isinstance(x, float):
        r = round(x, 2)
        return int(r) if r == int(r) else r
    return x
