#!/usr/bin/env python3
"""Regenerates every level map into a temporary folder and compares it byte for byte
with the committed maps, so the maps in the repository are exactly what the generator
makes from its seeds."""
import argparse
import filecmp
import os
import sys
import tempfile

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levels")
sys.path.insert(0, TOOLS)

import generate_levels  # noqa: E402
import levelmap  # noqa: E402
import colortable  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--maps", default=colortable.DEFAULT_MAPS)
    ap.add_argument("--table", default=colortable.DEFAULT_TABLE)
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as out:
        if generate_levels.main(["--out", out, "--table", args.table]) != 0:
            print("generator failed", file=sys.stderr)
            return 1
        fresh, kept = set(os.listdir(out)), {n for n in os.listdir(args.maps) if n.endswith(".png")}
        problems = ["%s: not made by the generator" % n for n in sorted(kept - fresh)]
        problems += ["%s: made by the generator but not committed" % n for n in sorted(fresh - kept)]
        table = colortable.load_table(args.table)
        for name in sorted(fresh & kept, key=lambda n: int(n[:-4])):
            a, b = os.path.join(out, name), os.path.join(args.maps, name)
            if not filecmp.cmp(a, b, shallow=False):
                same = levelmap.read_map(a, table)[0].cell == levelmap.read_map(b, table)[0].cell
                problems.append("%s: differs from a fresh generation%s" % (
                    b, " (same pixels, other compression: a different zlib?)" if same else ""))
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print("regenerate with tools/levels/generate_levels.py and commit the maps", file=sys.stderr)
        return 1
    print("%d maps reproduced exactly" % len(fresh))
    return 0


if __name__ == "__main__":
    sys.exit(main())
