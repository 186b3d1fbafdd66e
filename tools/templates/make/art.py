"""What the templates draw with: the sprite catalogue, and the layouts of the art tool
(district houses, remains walls, harbour quay, airport runway) so colliders fit the
pictures. The art's drawing coordinates have y down; world y is up."""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
CONTENT = ROOT / "content"
sys.path.insert(0, str(ROOT / "tools" / "art"))

import bases as art_bases  # noqa: E402
import buildings as art_buildings  # noqa: E402
import landscape as art_landscape  # noqa: E402
import terrain as art_terrain  # noqa: E402

from . import nodes  # noqa: E402


def world_rect(rect):
    """(x, y, w, h) in drawing coordinates -> (centre, size) in world coordinates."""
    x, y, w, h = rect
    return (x + w / 2, -(y + h / 2)), (w, h)


class Catalogue:
    def __init__(self, content=CONTENT):
        data = json.loads((content / "Sprites" / "catalogue.json").read_text(encoding="utf-8"))
        self._sprites = {s["path"]: s for s in data["sprites"]}
        self._animations = {a["path"]: a for a in data["animations"]}

    def entry(self, path):
        found = self._sprites.get(path) or self._animations.get(path)
        if found is None:
            raise KeyError("no sprite or animation '%s' in the catalogue" % path)
        return found

    def size(self, path):
        return self.entry(path)["size"]

    def layer(self, path):
        return self.entry(path)["layer"]

    def first_frame(self, path):
        """A still sprite's own path, an animation's first frame."""
        a = self._animations.get(path)
        return a["frames"][0] if a else self.entry(path)["path"]

    def frames(self, path):
        a = self._animations[path]
        return a["frames"], a["fps"], a["loop"]

    def shadow_child(self, path, name="Shadow", order=None):
        """The separate shadow of a standing sprite, placed by the catalogue's offset; None
        when the sprite casts none."""
        e = self.entry(path)
        if "shadow" not in e:
            return None
        shadow = e["shadow"]
        return nodes.node(name, [nodes.sprite(self.first_frame(shadow),
                                              self.layer(shadow) if order is None else order)],
                          position=e["shadowOffset"])

    def still(self, name, path, order=None, tint=None, **kw):
        """A child that shows a sprite (or an animation's first frame) at its suggested order."""
        return nodes.node(name, [nodes.sprite(self.first_frame(path), self.layer(path) if order is None else order,
                                              tint)], **kw)


town_blocks = art_buildings.town_blocks
village_houses = art_buildings.village_houses
remains_rect = art_buildings.remains_rect
house_parts = lambda v: art_buildings.house_shape(v)[0]  # noqa: E731
HARBOUR_TURN = art_bases.HARBOUR_TURN
forest_layout = art_landscape.forest_layout
FOREST_VARIANTS = art_landscape.FOREST_VARIANTS
FOREST_SHADOW_OFFSET = art_landscape.FOREST_SHADOW_OFFSET
MUD_VARIANTS = art_terrain.MUD_VARIANTS
MUD_RIM_ORDER = art_terrain.MUD_RIM_ORDER
SHORE_ORDER = art_terrain.SHORE_ORDER
HARBOUR_QUAY = art_bases.HARBOUR_QUAY
airport_runway_y = art_bases.airport_runway_y
BASE_ELEMENTS = art_bases.ELEMENTS
