#!/usr/bin/env python3
"""Writes an enlarged picture of a level map with a colour legend, for reviewing levels.

Usage: preview.py MAP.png [--out PREVIEW.png] [--scale N] [--table FILE]
Without --out the picture goes to the system's temporary folder; its path is printed.
Multi-pixel objects are drawn with their whole footprint, so the picture shows what the
player will drive around.
"""
import argparse
import os
import sys
import tempfile

import colortable
import font5x7
import kinds
import levelmap
import pngio

GROUND = (222, 214, 180)
GRID = (206, 198, 164)
PANEL = (40, 40, 40)
TEXT = (240, 240, 240)


class Canvas:
    def __init__(self, w, h, colour):
        self.w, self.h = w, h
        self.px = [bytearray(bytes(colour) * w) for _ in range(h)]

    def fill(self, x0, y0, x1, y1, colour):
        x0, y0, x1, y1 = max(0, x0), max(0, y0), min(self.w, x1), min(self.h, y1)
        if x1 <= x0:
            return
        run = bytes(colour) * (x1 - x0)
        for y in range(y0, y1):
            self.px[y][3 * x0:3 * x1] = run

    def text(self, x, y, s, colour, size=2):
        for ch in s:
            for r, row in enumerate(font5x7.glyph(ch)):
                for c, on in enumerate(row):
                    if on:
                        self.fill(x + c * size, y + r * size, x + (c + 1) * size, y + (r + 1) * size, colour)
            x += (font5x7.WIDTH + 1) * size

    def png(self):
        rows = [bytearray(b"".join(bytes(r[i:i + 3]) + b"\xff" for i in range(0, len(r), 3))) for r in self.px]
        return pngio.encode_rgba(self.w, self.h, rows)


def _shade(colour, f):
    return tuple(min(255, int(v * f)) for v in colour)


def draw_map(c, m, table, ox, oy, scale):
    """Draws the map with its top-left corner at canvas (ox, oy)."""
    c.fill(ox, oy, ox + m.w * scale, oy + m.h * scale, GROUND)
    for gx in range(0, m.w, 10):
        c.fill(ox + gx * scale, oy, ox + gx * scale + 1, oy + m.h * scale, GRID)
    for gy in range(0, m.h, 10):
        y = oy + (m.h - 1 - gy) * scale
        c.fill(ox, y + scale - 1, ox + m.w * scale, y + scale, GRID)

    def cell(x, y, colour, inset=0):
        top = oy + (m.h - 1 - y) * scale
        c.fill(ox + x * scale + inset, top + inset, ox + (x + 1) * scale - inset, top + scale - inset, colour)

    for y in range(m.h):
        for x in range(m.w):
            kind = m.cell[y][x]
            if not kind:
                continue
            rgb = table.rgb_of[kind]
            spots = kinds.footprint(kind, x, y)
            if len(spots) > 1:
                for px, py in spots:
                    cell(px, py, _shade(rgb, 0.6))
                    cell(px, py, rgb, max(1, scale // 5))
            cell(x, y, rgb if len(spots) == 1 else _shade(rgb, 0.4))
            if scale > 2 and (kind in kinds.ENEMIES or kind in kinds.PICKUPS or kind == kinds.PLAYER):
                cell(x, y, (0, 0, 0), 0)
                cell(x, y, rgb, 1)
    for x, y in m.marks:
        cell(x, y, (255, 255, 255), scale // 3)


def render(m, table, title, scale):
    present = {}
    for row in m.cell:
        for kind in row:
            if kind:
                present[kind] = present.get(kind, 0) + 1
    legend = [kind for kind, _, _ in table.rows if kind in present]
    line = 20
    panel_w = 380
    h = max(m.h * scale, len(legend) * line + 40)
    c = Canvas(m.w * scale + panel_w, h + 30, PANEL)
    draw_map(c, m, table, 0, 30, scale)
    c.text(6, 8, title, TEXT)
    lx = m.w * scale + 14
    for i, kind in enumerate(legend):
        y = 40 + i * line
        c.fill(lx, y, lx + 14, y + 14, table.rgb_of[kind])
        c.text(lx + 22, y + 2, "%s %d" % (kind, present[kind]), TEXT, 1 if len(kind) > 30 else 2)
    return c.png()


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("map")
    ap.add_argument("--out", help="picture to write (default: level-MAP.png in the temporary folder)")
    ap.add_argument("--scale", type=int, default=6, choices=range(2, 17), metavar="2..16")
    ap.add_argument("--table", default=colortable.DEFAULT_TABLE)
    args = ap.parse_args(argv)
    try:
        table = colortable.load_table(args.table)
        m, problems = levelmap.read_map(args.map, table)
    except (colortable.TableError, levelmap.MapError, OSError) as e:
        print("error: %s: %s" % (args.map, e), file=sys.stderr)
        return 1
    name = os.path.splitext(os.path.basename(args.map))[0]
    out = args.out or os.path.join(tempfile.gettempdir(), "level-%s.png" % name)
    title = "LEVEL %s  %dX%d%s" % (name, m.w, m.h, "  (%d PROBLEMS)" % len(problems) if problems else "")
    with open(out, "wb") as f:
        f.write(render(m, table, title, args.scale))
    print(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
