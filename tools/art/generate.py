#!/usr/bin/env python3
"""Writes every sprite of the game and the sprite catalogue.

    generate.py [--out CONTENT_DIR] [--only FAMILY ...]

By default it writes into the repository's content/. Every run gives the same bytes.
Files that the generator owns but no longer makes are removed.
"""
import argparse
import os
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import catalogue  # noqa: E402
import families  # noqa: E402

CONTENT = HERE.parent.parent / "content"
# folders the generator owns outright (resource paths relative to content/)
OWNED = ("Sprites", "Art/_Scene Elements/_Common/Base", "Art/_Mandatory Elements/_Indicators",
         "Art/_Mandatory Elements/_Canvas_UI")
CATALOGUE = "Sprites/catalogue.json"


def build(only=None):
    cat = catalogue.Catalogue(CONTENT)
    for name, module in families.FAMILIES:
        if only is None or name in only:
            module.build(cat)
    return cat


def write(cat, out, prune=True):
    wanted = {Path(p + ".svg") for p in cat.files} | {Path(CATALOGUE)}
    if prune:
        for owned in OWNED:
            base = out / owned
            if base.is_dir():
                for f in sorted(base.rglob("*.svg")):
                    if f.relative_to(out) not in wanted:
                        f.unlink()
                for d in sorted((p for p in base.rglob("*") if p.is_dir()), reverse=True):
                    if not any(d.iterdir()):
                        d.rmdir()
    for path, data in sorted(cat.files.items()):
        f = out / (path + ".svg")
        f.parent.mkdir(parents=True, exist_ok=True)
        if not f.exists() or f.read_bytes() != data:
            f.write_bytes(data)
    (out / CATALOGUE).write_bytes(cat.to_bytes())


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", type=Path, default=CONTENT, help="content folder to write into")
    ap.add_argument("--only", nargs="+", metavar="FAMILY",
                    help="make only these families (the catalogue then lists only them)")
    args = ap.parse_args(argv)
    known = [n for n, _ in families.FAMILIES]
    if args.only and set(args.only) - set(known):
        ap.error("unknown family; known: " + ", ".join(known))
    cat = build(set(args.only) if args.only else None)
    write(cat, args.out, prune=not args.only)
    print("%d sprites, %d animations, %d files" % (len(cat.sprites), len(cat.animations),
                                                   len(cat.files)))
    return 0


if __name__ == "__main__":
    os.umask(0o022)
    sys.exit(main())
