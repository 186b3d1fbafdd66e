#!/usr/bin/env python3
"""Contact sheets: a theme's ground, tiles and objects laid out as a small level, drawn
into one SVG (each sprite inlined with its ids made unique) and rasterised with SDL_image
so the sheet shows exactly what the game's loader draws.

    sheet.py [--content DIR] [--out DIR] [--theme A ...] [--ppu N]
"""
import argparse
import json
import random
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from svg import El, num  # noqa: E402

NS = "{http://www.w3.org/2000/svg}"
CONTENT = HERE.parent.parent / "content"


def _convert(node, prefix):
    attrs = []
    for k, v in node.attrib.items():
        if k == "id":
            v = prefix + v
        v = re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s%s)" % (prefix, m.group(1)), v)
        attrs.append((k, v))
    return El(node.tag.replace(NS, ""), attrs, [_convert(c, prefix) for c in node])


class Sheet:
    def __init__(self, content, x0, y0, width, height, background="#202020"):
        self.content = Path(content)
        self.cat = json.loads((self.content / "Sprites" / "catalogue.json").read_text())
        self.known = {e["path"]: e for e in self.cat["sprites"]}
        for a in self.cat["animations"]:
            self.known[a["path"]] = a
            for f in a["frames"]:
                self.known[f] = a
        self.box = (x0, y0, width, height)
        self.defs, self.body = [], []
        self.count = 0
        self.body.append(El("rect", [("x", num(x0)), ("y", num(-y0 - height)),
                                     ("width", num(width)), ("height", num(height)),
                                     ("fill", background)]))

    def place(self, path, x, y, rot=0.0, sx=1.0, sy=1.0):
        """Draw the sprite with its pivot at world (x, y); rot in degrees, counter-clockwise."""
        if path not in self.known:
            raise KeyError("not in the catalogue: " + path)
        root = ET.parse(self.content / (path + ".svg")).getroot()
        self.count += 1
        prefix = "s%d_" % self.count
        kids = []
        for child in root:
            el = _convert(child, prefix)
            if el.tag == "defs":
                self.defs.extend(el.children)
            else:
                kids.append(el)
        t = "translate(%s %s)" % (num(x), num(-y))
        if rot:
            t += " rotate(%s)" % num(-rot)
        if sx != 1 or sy != 1:
            t += " scale(%s %s)" % (num(sx), num(sy))
        self.body.append(El("g", [("transform", t)], kids))

    def to_bytes(self, ppu):
        x0, y0, w, h = self.box
        root = El("svg", [("xmlns", "http://www.w3.org/2000/svg"),
                          ("width", str(int(w * ppu))), ("height", str(int(h * ppu))),
                          ("viewBox", "%s %s %s %s" % (num(x0), num(-y0 - h), num(w), num(h)))])
        root.children = [El("defs", [], self.defs)] + self.body
        out = ['<?xml version="1.0" encoding="UTF-8"?>']
        root.write(out)
        return ("\n".join(out) + "\n").encode()


def ground(sheet, theme, x0, y0, cols, rows, rng):
    """Tiles as the level lays them: 20-unit columns, random start, random mirroring."""
    path = "Sprites/Landscapes/%s/Background/%s Background" % (theme, theme)
    for i in range(cols):
        start = y0 + (0 if i == 0 else rng.randint(-10, 0))
        for j in range(rows):
            sx = sy = 1
            if rng.random() > 0.5:
                if rng.random() > 0.5:
                    sx = -1
                else:
                    sy = -1
            sheet.place(path, x0 + 10 + 20 * i, start + 15 + 30 * j, sx=sx, sy=sy)


def grid(Sheet, content, theme, prefix, width=24.0, gap=0.3):
    """Every sprite under `prefix` in reading order, animations frame by frame, on the
    theme's ground (or dark grey without a theme)."""
    probe = Sheet(content, 0, 0, 1, 1)
    items = []
    for e in probe.cat["sprites"] + probe.cat["animations"]:
        if e["path"].startswith(prefix):
            for f in e.get("frames", [e["path"]]):
                items.append((e["path"], f, e["size"], e["pivot"]))
    items.sort()
    rows, row, x, rh = [], [], 0.0, 0.0
    for _, f, size, pivot in items:
        if row and x + size[0] > width:
            rows.append((row, rh))
            row, x, rh = [], 0.0, 0.0
        row.append((f, x, size, pivot))
        x += size[0] + gap
        rh = max(rh, size[1])
    if row:
        rows.append((row, rh))
    height = sum(h + gap for _, h in rows) + gap
    sheet = Sheet(content, 0, 0, width + 2 * gap, height, "#3a3a3a")
    if theme:
        ground(sheet, theme, 0, 0, int(width // 20) + 2, int(height // 30) + 2, random.Random(1))
    y = height - gap
    for row, rh in rows:
        for f, x, size, pivot in row:
            sheet.place(f, gap + x + size[0] * pivot[0], y - rh + size[1] * pivot[1])
        y -= rh + gap
    return sheet


def render(sheet, png, ppu):
    import sdlraster
    svg = sheet.to_bytes(ppu)
    Path(png).with_suffix(".svg").write_bytes(svg)
    return sdlraster.Rasteriser().render(svg, png)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--content", type=Path, default=CONTENT)
    ap.add_argument("--out", type=Path, default=HERE.parent.parent / "build" / "art-sheets",
                    help="where the sheets go (SVG and PNG)")
    ap.add_argument("--theme", nargs="+", default=list("ABCDE"))
    ap.add_argument("--ppu", type=float, default=24)
    ap.add_argument("--kind", choices=["level", "ground", "grid", "enemies"], default="level")
    ap.add_argument("--prefix", default="Sprites/", help="what a grid sheet shows")
    ap.add_argument("--box", nargs=4, type=float, metavar=("X", "Y", "W", "H"),
                    help="draw only this world rectangle (x, y of its bottom-left corner)")
    args = ap.parse_args(argv)
    args.out.mkdir(parents=True, exist_ok=True)
    import scenes
    for t in args.theme:
        rng = random.Random("sheet/" + t)
        if args.kind == "grid":
            sheet = grid(Sheet, args.content, t if t != "-" else None, args.prefix)
        elif args.kind == "enemies":
            import parade
            sheet = parade.parade(Sheet, args.content, t, ground)
        elif args.kind == "ground":
            sheet = Sheet(args.content, 0, 0, 60, 60)
            ground(sheet, t, 0, -10, 3, 3, rng)
        else:
            sheet = scenes.level(Sheet, args.content, t, rng)
        if args.box:
            sheet.box = tuple(args.box)
        png = args.out / ("%s %s.png" % (t, args.kind))
        print(png, "%dx%d" % render(sheet, png, args.ppu))
    return 0


if __name__ == "__main__":
    sys.exit(main())
