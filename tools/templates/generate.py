#!/usr/bin/env python3
"""Writes every object template the level generator and the named spawning ask for, the
animation controllers they play, and the index of all templates.

    generate.py [--out CONTENT_DIR] [--check]

By default it writes into the repository's content/. Every run gives the same bytes; files
in the folders it owns that it no longer makes are removed. --check writes nothing and
exits 1 naming every file that differs from a fresh generation.
"""
import argparse
import json
import os
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from make import art, base_sets, enemies, enemy_objects, flora, land, paths, settlements, spawned, supplies  # noqa
from make import enemy_behaviours, world_behaviours  # noqa

FAMILIES = [land, flora, settlements, base_sets, enemy_objects, supplies, spawned, enemies]
# Folders the generator owns outright (resource paths relative to content/).
OWNED = ("Prefabs/_Scene Elements", "Prefabs/_Characters/Enemies", "Prefabs/_Mandatory Elements/_Finish Position",
         "Animations/Effects", "Animations/Flora", "Animations/Landscapes", "Animations/Collectables",
         "Animations/Enemies")
INDEX = "Data/TemplateIndex.json"


def _dump(value, indent):
    """JSON with one member per line; lists of plain values and small objects stay on one line."""
    flat = json.dumps(value, ensure_ascii=False)
    if not isinstance(value, (dict, list)) or len(flat) + indent <= 100:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, list):
        if not any(isinstance(v, (dict, list)) for v in value):
            return flat
        items = [pad + _dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + _dump(v, indent + 1) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def render(document):
    return (_dump(document, 0) + "\n").encode("utf-8")


class Output:
    def __init__(self):
        self.files = {}
        self.index = []

    def template(self, path, family, tree):
        if paths.name_of(path) != tree["name"]:
            raise ValueError("%s: the root must carry the template's name, not '%s'" % (path, tree["name"]))
        world_behaviours.add_to_template(family, tree)
        enemy_behaviours.add_to_template(family, tree)
        self._add(path + ".json", render(tree))
        self.index.append({"path": path, "family": family})

    def controller(self, path, document):
        world_behaviours.add_to_controller(path, document)
        self._add(path + ".json", render(document))

    def _add(self, file, data):
        if file in self.files:
            raise ValueError("made twice: " + file)
        self.files[file] = data


def build():
    out = Output()
    cat = art.Catalogue()
    for family in FAMILIES:
        family.build(out, cat)
    out.index.sort(key=lambda e: e["path"])
    out.files[INDEX] = render({"templates": out.index})
    return out


def stale(out, root):
    """Files in the owned folders that a fresh generation would not make."""
    found = set()
    for owned in OWNED:
        base = root / owned
        if base.is_dir():
            found |= {f.relative_to(root).as_posix() for f in base.rglob("*.json")}
    return sorted(found - set(out.files))


def write(out, root):
    for f in stale(out, root):
        (root / f).unlink()
    for owned in OWNED:
        base = root / owned
        if base.is_dir():
            for d in sorted((p for p in base.rglob("*") if p.is_dir()), reverse=True):
                if not any(d.iterdir()):
                    d.rmdir()
    for name, data in sorted(out.files.items()):
        f = root / name
        f.parent.mkdir(parents=True, exist_ok=True)
        if not f.exists() or f.read_bytes() != data:
            f.write_bytes(data)


def check(out, root):
    problems = ["%s: not made by the generator" % f for f in stale(out, root)]
    for name, data in sorted(out.files.items()):
        f = root / name
        if not f.exists():
            problems.append("%s: missing" % name)
        elif f.read_bytes() != data:
            problems.append("%s: differs from a fresh generation" % name)
    return problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", type=Path, default=art.CONTENT, help="content folder to write into")
    ap.add_argument("--check", action="store_true", help="compare with the content folder, write nothing")
    args = ap.parse_args(argv)
    out = build()
    if args.check:
        problems = check(out, args.out)
        for p in problems:
            print(p, file=sys.stderr)
        if problems:
            print("regenerate with tools/templates/generate.py and commit the result", file=sys.stderr)
            return 1
        print("%d templates and %d other files are current" % (len(out.index), len(out.files) - len(out.index)))
        return 0
    write(out, args.out)
    print("%d templates, %d animation controllers" % (len(out.index), len(out.files) - len(out.index) - 1))
    return 0


if __name__ == "__main__":
    os.umask(0o022)
    sys.exit(main())
