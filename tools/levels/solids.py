"""How much room the solid objects of each kind really take, read from their templates.

A kind's solid reach is the largest distance from its pixel's centre to the edge of any
non-trigger collider of any of its templates (boxes taken at their longer side, since a body
may turn). A collider may poke SPILL into a neighbouring pixel without blocking it: a
passage of VEHICLE_WIDTH free pixels then still leaves PASSAGE units, comfortably wider than
the vehicle (at least COMFORT times its diameter, as the tests check)."""
import glob
import json
import math
import os

import kinds as K

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PREFABS = os.path.join(ROOT, "content", "Prefabs")
LAND = "_Scene Elements/_Landscapes/*/"
ENEMIES = "_Characters/Enemies/"
SPILL = 0.15
VEHICLE_WIDTH = 2
PASSAGE = VEHICLE_WIDTH - 2 * SPILL
COMFORT = 2.0
PLAYER = "_Characters/Player/Player Body.json"
MAX_TEMPLATE_BYTES = 1 << 20

# The templates each kind's pixel may become.
TEMPLATES = {
    K.FLORA: [LAND + "Flora/Tree/*.json", LAND + "Flora/Bush/*.json"],
    K.FOREST: [LAND + "Flora/Forest/*.json"],
    K.ROCKS: [LAND + "Rocks Set/*.json"],
    K.WALL: [LAND + "Walls Set/*.json"],
    K.WATER: [LAND + "Water Set/*.json"],
    K.MUD: [LAND + "Mud Set/*.json"],
    K.BRIDGE: [LAND + "Bridge Set/*.json"],
    **{bend: [LAND + "Shore Set/*.json"] for bends in K.SHORE_BENDS.values() for bend in bends},
    K.LIMIT_WALL: ["_Scene Elements/_Common/Limit Wall/*.json"],
    K.ENEMY_OBJECTS: ["_Scene Elements/_Common/Enemies Objects/Sets/*.json"],
    K.ENEMY_M: [ENEMIES + "*/Movable/*.json"],
    K.ENEMY_U: [ENEMIES + "*/Unmovable/*.json"],
    K.BOSS: [ENEMIES + "_Enemy Boss/*/*/*.json"],
    K.TOWER: [ENEMIES + "_Enemy Tower/Enemy Tower.json"],
    K.TOWER_BOSS_1: [ENEMIES + "_Enemy Tower/Enemy Tower Boss 1 Set.json"],
    K.TOWER_BOSS_2: [ENEMIES + "_Enemy Tower/Enemy Tower Boss 2 Set.json"],
}


class TemplateError(Exception):
    pass


def _collider_reach(c, at, scale):
    d = math.hypot(*at)
    k = max(abs(scale[0]), abs(scale[1]))
    if "size" in c:
        return d + max(c["size"]) / 2 * k
    if "radius" in c:
        return d + c["radius"] * k
    if "points" in c:
        return max(math.hypot(at[0] + x * scale[0], at[1] + y * scale[1]) for x, y in c["points"])
    return d


def reach_of(node, at=(0.0, 0.0), scale=(1.0, 1.0)):
    """Farthest solid collider edge of a template tree from its root's origin (0 if none)."""
    p = node.get("position") or [0, 0]
    s = node.get("scale") or [1, 1]
    at = (at[0] + p[0] * scale[0], at[1] + p[1] * scale[1])
    scale = (scale[0] * s[0], scale[1] * s[1])
    reach = 0.0
    for c in node.get("components", []):
        if c.get("type", "").endswith("Collider2D") and not c.get("isTrigger"):
            reach = max(reach, _collider_reach(c, at, scale))
    for child in node.get("children", []):
        reach = max(reach, reach_of(child, at, scale))
    return reach


def _load(path):
    try:
        if os.path.getsize(path) > MAX_TEMPLATE_BYTES:
            raise TemplateError("%s: template larger than %d bytes" % (path, MAX_TEMPLATE_BYTES))
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise TemplateError("%s: cannot read template: %s" % (path, e)) from e


class Solids:
    def __init__(self, prefabs=PREFABS):
        self.reach = {}
        for kind, patterns in TEMPLATES.items():
            files = sorted(f for pat in patterns for f in glob.glob(os.path.join(prefabs, pat)))
            if not files:
                raise TemplateError("%s: no templates for %s" % (prefabs, kind))
            self.reach[kind] = max(reach_of(_load(f)) for f in files)
        self.vehicle = reach_of(_load(os.path.join(prefabs, PLAYER))) * 2

    def spill(self, kind):
        """Pixels beyond its own footprint that an object of this kind blocks."""
        return max(0, math.ceil(self.reach.get(kind, 0.0) - 0.5 - SPILL - 1e-9))

    def cells(self, kind, x, y):
        """The pixels a vehicle cannot enter because of an object of `kind` at (x, y)."""
        k = K.KINDS[kind]
        if not k.blocks:
            return []
        r = self.spill(kind)
        rx, ry = max(k.rx, r), max(k.ry, r)
        return [(x + dx, y + dy) for dy in range(-ry, ry + 1) for dx in range(-rx, rx + 1)]


_shared = None


def shared():
    """The solids of the shipped templates, read once."""
    global _shared
    if _shared is None:
        _shared = Solids()
    return _shared
