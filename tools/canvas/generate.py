#!/usr/bin/env python3
"""Writes the canvas templates of both scenes and the panels' animation controllers.

    generate.py            writes content/
    generate.py --check    lists what is out of date, writes nothing

Every run writes the same bytes; a test checks that the committed files are current.
"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "content"))

import animations  # noqa: E402
import canvas  # noqa: E402
from generated_files import render, write_or_check  # noqa: E402

CONTENT = HERE.parent.parent / "content"


def outputs():
    files = {CONTENT / (path + ".json"): render(doc) for path, doc in canvas.templates().items()}
    for name, doc in animations.controllers().items():
        files[CONTENT / "Animations/UI" / (name + ".json")] = render(doc)
    return files


def main(argv):
    return write_or_check(outputs(), argv, "tools/canvas/generate.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
