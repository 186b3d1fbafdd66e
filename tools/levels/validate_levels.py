#!/usr/bin/env python3
"""Checks every level map against the colour table and the content rules.

Usage: validate_levels.py [--maps DIR] [--table FILE] [--count N]
Exits 1 and prints one line per problem, each naming its file, when anything is wrong.
Rules: the maps are named 1.png .. N.png; each holds one player start, one finish, three
awards and both camera-limit markers spanning a 60..200 pixel area around them; every
opaque pixel has a colour of the table (other pixels are fully transparent, or half
transparent orientation marks beside a harbour); multi-pixel objects keep their
footprints free; a vehicle two pixels wide can drive from the start to every award and
to the finish past everything solid (enemies and flora included, with the reach of their
templates' colliders). The first levels are gentle and every episode is harder than the one
before (difficulty.py). Across all maps every kind of the table is used.
"""
import argparse
import os
import re
import sys

import checks
import colortable
import difficulty
import levelmap

MAX_MAP_BYTES = 4 << 20


def check_file(path, table):
    """Problems of one map file, the kinds it uses and its enemy counts (None if unreadable)."""
    try:
        if os.path.getsize(path) > MAX_MAP_BYTES:
            return ["file larger than %d bytes" % MAX_MAP_BYTES], set(), None
        m, problems = levelmap.read_map(path, table)
    except (OSError, levelmap.MapError) as e:
        return ["cannot read map: %s" % e], set(), None
    used = {kind for row in m.cell for kind in row if kind}
    return problems + checks.check_map(m), used, difficulty.counts(m)


def validate(maps_dir, table_path, count):
    """Returns the list of problem lines (empty when everything is sound)."""
    try:
        table = colortable.load_table(table_path)
    except colortable.TableError as e:
        return [str(e)]
    try:
        names = sorted(os.listdir(maps_dir))
    except OSError as e:
        return ["%s: cannot list maps: %s" % (maps_dir, e.strerror)]
    lines = []
    expected = {"%d.png" % n for n in range(1, count + 1)}
    for name in names:
        if name.lower().endswith(".png") and name not in expected:
            why = "has a leading zero" if re.fullmatch(r"0\d*\.png", name) else "is not a level number 1..%d" % count
            lines.append("%s: map name %s" % (os.path.join(maps_dir, name), why))
    used, enemies = set(), {}
    for n in range(1, count + 1):
        path = os.path.join(maps_dir, "%d.png" % n)
        if not os.path.exists(path):
            lines.append("%s: missing map of level %d" % (path, n))
            continue
        problems, kinds_used, counts = check_file(path, table)
        used |= kinds_used
        if counts is not None:
            enemies[n] = counts
        lines += ["%s: %s" % (path, p) for p in problems]
    unused = [kind for kind, _, _ in table.rows if kind not in used]
    if unused:
        lines.append("%s: kinds used by no map: %s" % (maps_dir, ", ".join(unused)))
    lines += ["%s: %s" % (maps_dir, p) for p in difficulty.ramp_problems(enemies)]
    return lines


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--maps", default=colortable.DEFAULT_MAPS)
    ap.add_argument("--table", default=colortable.DEFAULT_TABLE)
    ap.add_argument("--count", type=int, default=checks.LEVEL_COUNT, help="number of levels")
    args = ap.parse_args(argv)
    lines = validate(args.maps, args.table, args.count)
    for line in lines:
        print(line, file=sys.stderr)
    if lines:
        print("%d problem(s) in the level maps" % len(lines), file=sys.stderr)
        return 1
    print("%d level maps passed" % args.count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
