"""Writes sprite files and records them in the catalogue the template authors read.

Catalogue (content/Sprites/catalogue.json):
  {"format": 1, "pixelsPerUnit": default, "units": "...", "pivot": "...",
   "sprites": [{"path", "kind", "size", "pivot", "pixelsPerUnit", "layer", ...}],
   "animations": [{"path", "kind", "frames", "fps", "loop", "size", "pivot", ...}]}
Paths are resource paths: relative to content/, without the .svg extension.
"""
import json
from pathlib import Path

from look import LAYERS

FORMAT = 1
DEFAULT_PPU = 128


class Catalogue:
    def __init__(self, content_root):
        self.root = Path(content_root)
        self.sprites = {}
        self.animations = {}
        self.files = {}

    def _file(self, path, doc):
        if path in self.files:
            raise ValueError("sprite written twice: " + path)
        self.files[path] = doc.to_bytes()

    @staticmethod
    def _entry(path, doc, kind, layer, meta):
        e = {"path": path, "kind": kind,
             "size": [round(doc.width, 4), round(doc.height, 4)],
             "pivot": [doc.pivot[0], doc.pivot[1]],
             "pixelsPerUnit": doc.ppu}
        if layer is not None:
            e["layer"] = LAYERS[layer]
        for k in sorted(meta):
            if meta[k] is not None:
                e[k] = meta[k]
        return e

    def sprite(self, path, doc, kind, layer=None, **meta):
        self._file(path, doc)
        self.sprites[path] = self._entry(path, doc, kind, layer, meta)
        return path

    def animation(self, path, docs, kind, fps, loop, layer=None, **meta):
        """Frames go into the folder `path` as 00.svg, 01.svg, ...; all share one size."""
        frames = []
        for i, doc in enumerate(docs):
            if (doc.px, doc.py) != (docs[0].px, docs[0].py):
                raise ValueError("frames of %s differ in size" % path)
            fp = "%s/%02d" % (path, i)
            self._file(fp, doc)
            frames.append(fp)
        e = self._entry(path, docs[0], kind, layer, meta)
        e["frames"] = frames
        e["fps"] = fps
        e["loop"] = loop
        self.animations[path] = e
        return path

    def document(self):
        return {
            "format": FORMAT,
            "pixelsPerUnit": DEFAULT_PPU,
            "units": "size in world units; one map pixel is one world unit",
            "pivot": "fractions of the width and height from the left and bottom edges",
            "sprites": [self.sprites[k] for k in sorted(self.sprites)],
            "animations": [self.animations[k] for k in sorted(self.animations)],
        }

    def to_bytes(self):
        return (json.dumps(self.document(), indent=1, ensure_ascii=False) + "\n").encode()
