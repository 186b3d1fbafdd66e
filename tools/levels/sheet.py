#!/usr/bin/env python3
"""Writes one picture of all level maps, an episode per row, each map under its number and
layout, for seeing at a glance how the levels differ.

Usage: sheet.py [--maps DIR] [--out FILE] [--scale N] [--table FILE]
"""
import argparse
import os
import sys

import colortable
import levelmap
import plan as plans
import preview

MARGIN, CAPTION = 8, 14
DEFAULT_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "levels-sheet.png")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--maps", default=colortable.DEFAULT_MAPS)
    ap.add_argument("--out", default=DEFAULT_OUT)
    ap.add_argument("--scale", type=int, default=2, choices=range(1, 5), metavar="1..4")
    ap.add_argument("--table", default=colortable.DEFAULT_TABLE)
    args = ap.parse_args(argv)
    try:
        table = colortable.load_table(args.table)
        maps = {p.number: (p, levelmap.read_map(os.path.join(args.maps, "%d.png" % p.number), table)[0])
                for p in plans.all_plans()}
    except (colortable.TableError, levelmap.MapError, OSError) as e:
        print("error: %s" % e, file=sys.stderr)
        return 1
    per_row = plans.LEVELS_PER_EPISODE
    rows = (len(maps) + per_row - 1) // per_row
    col_w = max(m.w for _, m in maps.values()) * args.scale + MARGIN
    row_h = max(m.h for _, m in maps.values()) * args.scale + MARGIN + CAPTION
    c = preview.Canvas(col_w * per_row + MARGIN, row_h * rows + MARGIN, preview.PANEL)
    for n, (p, m) in sorted(maps.items()):
        ox = MARGIN + (n - 1) % per_row * col_w
        oy = MARGIN + (n - 1) // per_row * row_h
        c.text(ox, oy, "%d %s %s" % (n, p.theme, p.archetype.upper()), preview.TEXT, 1)
        preview.draw_map(c, m, table, ox, oy + CAPTION, args.scale)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "wb") as f:
        f.write(c.png())
    print(os.path.normpath(args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
