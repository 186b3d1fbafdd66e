#!/usr/bin/env python3
"""Splits the page's data into packages: a start package with everything the start scene and
the menus can reach, and one package per level theme with what only that theme's levels use
(its sprites and their atlas pages; the music stays in the start package, since the
audio manager of the start scene opens every clip). Each package is made by the toolchain's file
packager (a .data file and the .js that loads it); packages.json tells the page which content
paths each later package holds.

A file is a theme's when its path is in one of THEME_FILES under that theme's letter and
nothing outside the theme's own folders reaches it (a shared use keeps it in the start
package). An atlas page is a theme's when every sprite on it is.
"""
import argparse
import json
import os
import re
import subprocess
import sys

# Content folders and files that a theme owns, by theme letter.
THEME_FILES = [re.compile(r"^Sprites/Landscapes/(?P<theme>[A-Z])/"),
               re.compile(r"^Sprites/Enemies/(?P<theme>[A-Z])/")]
# Within those, what every theme's levels use (all lay the same mud set).
SHARED_FILES = [re.compile(r"^Sprites/Landscapes/[A-Z]/Mud/")]
# Templates only the theme's levels copy: what they name does not count as a shared use.
THEME_OWNERS = ["Prefabs/_Scene Elements/_Landscapes/{}/", "Prefabs/_Characters/Enemies/{}/",
                "Prefabs/_Characters/Enemies/_Enemy Boss/{}/", "Animations/Flora/{}/", "Animations/Landscapes/{} "]
# What copies or plays content; the catalogues beside it (sprite settings, the sound list)
# describe every file and use none.
USERS = ("Prefabs/", "Scenes/", "Animations/")
ATLAS_MANIFEST = "atlas.txt"


def content_files(root):
    found = []
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(".md"):
                continue
            found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


def theme_of(path):
    if any(pattern.match(path) for pattern in SHARED_FILES):
        return None
    for pattern in THEME_FILES:
        m = pattern.match(path)
        if m:
            return m.group("theme")
    return None


def shared(content, files, themed):
    """The themed files that content outside the themes' own folders reaches, directly or
    through the templates it copies (the start menu's backdrop copies a theme's trees)."""
    by_name = {}
    for path in files:
        by_name.setdefault(os.path.splitext(path)[0], path)
    strings = re.compile(r'"((?:[^"\\]|\\.)*)"')

    def named(path):
        with open(os.path.join(content, path), encoding="utf-8", errors="replace") as f:
            return {by_name[s] for s in strings.findall(f.read()) if s in by_name}

    def owned(path):
        return any(path.startswith(owner.format(t)) for owner in THEME_OWNERS for t in set(themed.values()))

    pending = [p for p in files if p.endswith(".json") and p.startswith(USERS) and not owned(p)]
    reached = set(pending)
    while pending:
        for target in named(pending.pop()):
            if target not in reached:
                reached.add(target)
                if target.endswith(".json"):
                    pending.append(target)
    return {p for p in themed if p in reached}


def atlas_pages(atlas, content_theme):
    """Page files of the atlas by theme (None: the start package)."""
    pages = []  # per variant: [(files, themes)]
    with open(os.path.join(atlas, ATLAS_MANIFEST), encoding="utf-8") as f:
        for line in f:
            words = line.split(" ")
            if words[0] == "density":
                pages.append([])
            elif words[0] == "page":
                file, strips = words[1], int(words[4])
                stem = os.path.splitext(file)[0]
                pages[-1].append(([file] + [f"{stem}.{i}.png" for i in range(1, strips)], set()))
            elif words[0] == "sprite":
                path = line.rstrip("\n").split(" ", 7)[7]
                pages[-1][int(words[2])][1].add(content_theme.get(path))
    owner = {}
    for variant in pages:
        for files, themes in variant:
            theme = themes.pop() if len(themes) == 1 else None
            for file in files:
                owner[file] = theme
    return owner


def package(packager, out, name, entries):
    """entries: (source path, place in the page's file system)."""
    # Run in the output folder: the loader names its data file as the packager was given it.
    args = [sys.executable, packager, name + ".data", "--preload"]
    args += [f"{os.path.abspath(source)}@{place}" for source, place in entries]
    args += [f"--js-output={name}.js", "--no-node"]
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, cwd=out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True)
    parser.add_argument("--atlas", default="")
    parser.add_argument("--out", required=True)
    parser.add_argument("--packager", required=True)
    args = parser.parse_args()

    files = content_files(args.content)
    themed = {p: theme_of(p) for p in files if theme_of(p)}
    for path in shared(args.content, files, themed):
        del themed[path]
    # Sprites are named in the atlas without their extension.
    sprite_theme = {os.path.splitext(p)[0]: t for p, t in themed.items()}
    packages = {}
    for path in files:
        packages.setdefault(themed.get(path), []).append((os.path.join(args.content, path), "/content/" + path))
    if args.atlas:
        owner = atlas_pages(args.atlas, sprite_theme)
        for file in sorted(os.listdir(args.atlas)):
            packages.setdefault(owner.get(file), []).append((os.path.join(args.atlas, file), "/atlas/" + file))

    os.makedirs(args.out, exist_ok=True)
    later = []
    for theme in sorted(packages, key=lambda t: (t is not None, t or "")):
        name = "start" if theme is None else f"theme-{theme}"
        package(args.packager, args.out, name, packages[theme])
        size = os.path.getsize(os.path.join(args.out, name + ".data"))
        print(f"web-packages: {name}: {len(packages[theme])} files, {size / 1048576:.1f} MB")
        if theme is not None:
            later.append({"name": name, "script": name + ".js",
                          "paths": sorted(p[len("/content/"):] for _, p in packages[theme] if p.startswith("/content/"))})
    with open(os.path.join(args.out, "packages.json"), "w", encoding="utf-8") as f:
        json.dump({"start": "start.js", "later": later}, f, indent=1)


if __name__ == "__main__":
    main()
