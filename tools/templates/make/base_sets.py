"""Bases: a platform with a raised rim that stops vehicles and low shots, "Base Elements"
whose sprites the generator swaps per base (V1-V3), and "Markers" for guards inside.
Harbours keep their drawn quay and their own element sprites."""
import math
import random

from . import art
from . import nodes as N
from . import paths as P
from .land import STILL_WALL
from .settlements import markers

ELEMENT_ART = "Art/_Scene Elements/_Common/Base/"
ELEMENT_ORDER = 45
RIM = 0.2                 # thickness of the platform's raised edge
GAP = 0.12                # ground kept between elements
GUARD_ROOM = 0.6          # free radius around an enemy marker
RUNWAY_HALF_WIDTH = 0.8
SMALL = ["Crates", "Barrels", "Sandbags", "Antenna", "Container", "Truck", "Fuel Tank", "Radar", "Watchtower"]
LARGE = ["Bunker", "Barracks", "Helipad", "Helicopter", "Hangar"]
AIRFIELD = ["Plane", "Helicopter", "Helipad", "Fuel Tank", "Radar", "Truck", "Container", "Crates", "Barrels"]


class Family:
    """How one base type varies: platform size and picture, what stands inside, guards."""

    def __init__(self, base_type, variants, size, picture, elements, guards):
        self.base_type, self.variants, self.size = base_type, variants, size
        self.picture, self.elements, self.guards = picture, elements, guards


def _mini(rng, guarded):
    # A guard needs most of a mini base: it shares it with one small thing.
    return [rng.choice(("Barrels", "Antenna", "Crates"))] if guarded else rng.sample(SMALL, rng.randint(1, 2))


def _small(rng, guarded):
    return rng.sample(SMALL, rng.randint(2, 4))


def _big(rng, guarded):
    return rng.sample(LARGE, rng.randint(1, 2)) + rng.sample(SMALL, rng.randint(4, 6))


def _airport(rng, guarded):
    return ["Hangar"] + ["Plane"] * rng.randint(1, 2) + rng.sample(AIRFIELD[1:], rng.randint(2, 4))


FAMILIES = [
    Family("Base Mini", 10, (3, 3), lambda r: "Sprites/Bases/Base Mini/Platform Base %d" % ((r - 1) % 3 + 1),
           _mini, lambda r: 1 if r % 3 == 0 else 0),
    Family("Base Small", 8, (5, 5), lambda r: "Sprites/Bases/Base Small/Platform Base %d" % ((r - 1) % 3 + 1),
           _small, lambda r: 1),
    Family("Base Big", 8, (9, 9), lambda r: "Sprites/Bases/Base Big/Platform Base %d" % ((r - 1) % 3 + 1),
           _big, lambda r: 2 + r % 2),
    Family("Base Airport", 4, (11, 7), lambda r: "Sprites/Bases/Base Airport/Platform Base Airport %d" % r,
           _airport, lambda r: 1 + r % 2),
]


def rim(w, h):
    """The raised edge as four solid walls named for the bullets' "Platform Base" test."""
    hw, hh = w / 2 - RIM / 2, h / 2 - RIM / 2
    walls = [((0, hh), (w, RIM)), ((0, -hh), (w, RIM)), ((-hw, 0), (RIM, h - 2 * RIM)), ((hw, 0), (RIM, h - 2 * RIM))]
    return [N.node("Platform Base Wall %d" % i, [N.box(size)], tag=STILL_WALL, position=pos)
            for i, (pos, size) in enumerate(walls, 1)]


def _footprint(name, turn):
    w, h = art.BASE_ELEMENTS[name][:2]
    return (h, w) if turn % 180 else (w, h)


def _overlaps(a, b, gap):
    (ax, ay, aw, ah), (bx, by, bw, bh) = a, b
    return abs(ax - bx) < (aw + bw) / 2 + gap and abs(ay - by) < (ah + bh) / 2 + gap


def _inside(rect, areas):
    x, y, w, h = rect
    return any(abs(x - ax) <= (aw - w) / 2 and abs(y - ay) <= (ah - h) / 2 for ax, ay, aw, ah in areas)


def place(rng, names, areas, guards):
    """Guards first, near the rim, then the elements from the biggest down, each at a random
    free spot of the areas (centre x, y, width, height), turned by a quarter turn; an element
    that finds no room after many tries is left out."""
    taken, guard_spots, placed = [], [], []
    for _ in range(guards):
        # Of a few free spots the one farthest out, so the middle stays open for buildings.
        free = []
        for _ in range(300):
            ax, ay, aw, ah = areas[rng.randrange(len(areas))]
            g = (ax + rng.uniform(-aw, aw) / 2, ay + rng.uniform(-ah, ah) / 2, 2 * GUARD_ROOM, 2 * GUARD_ROOM)
            if _inside(g, areas) and not any(_overlaps(g, t, GAP) for t in taken):
                free.append((abs(g[0] - ax) + abs(g[1] - ay), g))
                if len(free) == 60:
                    break
        if free:
            g = max(free)[1]
            taken.append(g)
            guard_spots.append((round(g[0], 2), round(g[1], 2)))
    # The biggest first, while there is still room for them.
    for name in sorted(names, key=lambda n: -art.BASE_ELEMENTS[n][0] * art.BASE_ELEMENTS[n][1]):
        for _ in range(1000):
            turn = rng.choice((0, 90, 180, 270))
            w, h = _footprint(name, turn)
            ax, ay, aw, ah = areas[rng.randrange(len(areas))]
            rect = (ax + rng.uniform(-aw, aw) / 2, ay + rng.uniform(-ah, ah) / 2, w, h)
            if _inside(rect, areas) and not any(_overlaps(rect, t, GAP) for t in taken):
                taken.append(rect)
                placed.append((name, (round(rect[0], 2), round(rect[1], 2)), turn))
                break
    return placed, guard_spots


def elements(placed, version):
    """The "Base Elements" child; each element shows `version` until the generator swaps it."""
    seen, children = {}, []
    for name, pos, turn in placed:
        seen[name] = seen.get(name, 0) + 1
        w, h = art.BASE_ELEMENTS[name][:2]
        children.append(N.node(N.numbered(name, seen[name]), [
            N.sprite("%s%s V%d" % (ELEMENT_ART, name, version), ELEMENT_ORDER),
            N.box((w * 0.85, h * 0.85))], tag=STILL_WALL, position=pos, rotation=turn))
    return N.node("Base Elements", children=children)


def _areas(family, r):
    w, h = family.size
    inner = (0, 0, w - 2 * RIM - 0.1, h - 2 * RIM - 0.1)
    if family.base_type != "Base Airport":
        return [inner]
    # Keep the runway clear: the buildings stand on the side away from it.
    runway = -art.airport_runway_y(r)
    side = -1 if runway > 0 else 1
    far, near = h / 2 - RIM - 0.05, abs(runway) - RUNWAY_HALF_WIDTH - 0.15
    band = far + near
    return [(0, side * (far - band / 2), inner[2], band)]


def _base(out, cat, family, r):
    rng = random.Random("base/%s/%d" % (family.base_type, r))
    guards = family.guards(r)
    placed, guards = place(rng, family.elements(rng, guards > 0), _areas(family, r), guards)
    picture = family.picture(r)
    path = P.base(family.base_type, r)
    out.template(path, family.base_type.lower(), N.node(P.name_of(path), children=[
        N.node("Platform Base", [N.sprite(picture, cat.layer(picture))], children=rim(*family.size)),
        elements(placed, 1 + (r - 1) % 3),
        markers([("enemyMarker", g) for g in guards])]))


def _turn(point, orientation):
    """A point of the harbour drawn with its pier to the right, turned to the orientation,
    in world coordinates."""
    a = math.radians(art.HARBOUR_TURN[orientation])
    x, y = point
    return x * math.cos(a) - y * math.sin(a), -(x * math.sin(a) + y * math.cos(a))


# Free concrete beside the container stacks (drawing coordinates, pier to the right).
HARBOUR_YARD = [("Barrels", (-1.85, 1.55)), ("Crates", (-0.95, 1.55))]


def _harbour(out, cat, orientation):
    picture = "Sprites/Bases/Base Harbour/Harbour %d" % orientation
    x, y, w, h = art.HARBOUR_QUAY
    turn = -art.HARBOUR_TURN[orientation]
    placed = [(name, tuple(round(c, 3) for c in _turn(p, orientation)), turn % 360)
              for name, p in HARBOUR_YARD[:1 + orientation % 2]]
    path = P.base("Base Harbour", orientation)
    out.template(path, "base harbour", N.node(P.name_of(path), children=[
        N.node("Platform Base", [N.sprite(picture, cat.layer(picture))], children=[
            N.node("Platform Base Quay", [N.box((w, h))], tag=STILL_WALL,
                   position=_turn((x + w / 2, y + h / 2), orientation), rotation=turn)]),
        elements(placed, 1 + orientation % 3)]))


def build(out, cat):
    for family in FAMILIES:
        for r in range(1, family.variants + 1):
            _base(out, cat, family, r)
    for orientation in range(1, 5):
        _harbour(out, cat, orientation)
