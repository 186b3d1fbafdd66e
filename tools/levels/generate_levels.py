#!/usr/bin/env python3
"""Generates the level maps (content/Data/Maps/<level>.png) reproducibly from fixed seeds.

Usage: generate_levels.py [--out DIR] [--table FILE] [--levels 1,5,20-30] [--list]
"""
import argparse
import os
import sys

import colortable
import difficulty
import kinds as K
import layouts
import plan as plans
import populate
import shapes

ATTEMPTS = 40


def build_level(p):
    """The first attempt whose layout passes every content check wins: its populated level,
    layout title and attempt number."""
    reasons = []
    for attempt in range(ATTEMPTS):
        sketch, rng = layouts.build(p, p.seed_for(attempt))
        t = shapes.Transform(p.width, p.height, p.flip_x, p.flip_y, p.transpose)
        try:
            level = populate.Level(p, sketch.transformed(t), rng)
            level.build()
            return level, sketch.title, attempt
        except populate.LayoutFailed as e:
            reasons.append(str(e))
    raise RuntimeError("level %d: no layout passed in %d attempts; last: %s" % (p.number, ATTEMPTS, reasons[-1]))


def parse_levels(text):
    wanted = set()
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        wanted.update(range(int(lo), int(hi or lo) + 1))
    return wanted


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=colortable.DEFAULT_MAPS, help="folder for the maps")
    ap.add_argument("--table", default=colortable.DEFAULT_TABLE, help="colour table JSON")
    ap.add_argument("--levels", help="only these levels, e.g. 1,5,20-30")
    ap.add_argument("--list", action="store_true", help="print one line per level")
    args = ap.parse_args(argv)
    try:
        table = colortable.load_table(args.table)
    except colortable.TableError as e:
        print("error: %s" % e, file=sys.stderr)
        return 1
    wanted = parse_levels(args.levels) if args.levels else None
    os.makedirs(args.out, exist_ok=True)
    used = set()
    for p in plans.all_plans():
        if wanted and p.number not in wanted:
            continue
        level, title, attempt = build_level(p)
        m = level.m
        used.update(c for row in m.cell for c in row if c)
        with open(os.path.join(args.out, "%d.png" % p.number), "wb") as f:
            f.write(m.to_png_bytes(table))
        if args.list:
            counts = {k: len(m.positions(k)) for k in ("Enemy Movable", "Enemy Unmovable", "Enemy Boss", "Enemy Tower")}
            supplies = [len(m.positions(k)) for k in (K.ENERGY, K.HEALTH, K.WEAPON)]
            print("%3d  ep %2d  theme %s  %3dx%-3d  %-34s try %d  enemies M%d U%d B%d T%d  threat %.1f"
                  "  supplies E%d H%d W%d"
                  % (p.number, p.episode, p.theme, m.w, m.h, title, attempt, counts["Enemy Movable"],
                     counts["Enemy Unmovable"], counts["Enemy Boss"], counts["Enemy Tower"],
                     difficulty.threat(difficulty.counts(m)), *supplies))
    unused = [kind for kind, _, _ in table.rows if kind not in used]
    if wanted is None and unused:
        print("error: kinds used in no level: %s" % ", ".join(unused), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
