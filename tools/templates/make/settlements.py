"""Houses (and their snow variants), town and village districts, building remains.
Colliders follow the buildings of each picture; markers sit on free ground of the
footprint and ask the generator for trees, supplies or a guard."""
import random

from . import art
from . import nodes as N
from . import paths as P
from .land import STILL_WALL

# Free corners of a house's 3 x 3 footprint, tried in this order for its tree marker.
HOUSE_CORNERS = [(1.05, 1.05), (-1.05, 1.05), (1.05, -1.05), (-1.05, -1.05)]
MARKER_ROOM = 0.45


def _solids(prefix, rects):
    """One solid child per building, named so bullets see a house."""
    out = []
    for i, rect in enumerate(rects, 1):
        centre, size = art.world_rect(rect)
        out.append(N.node("%s %d" % (prefix, i), [N.box(size)], tag=STILL_WALL, position=centre))
    return out


def _free(point, rects, room=MARKER_ROOM):
    px, py = point
    for rect in rects:
        (cx, cy), (w, h) = art.world_rect(rect)
        if abs(px - cx) < w / 2 + room and abs(py - cy) < h / 2 + room:
            return False
    return True


def markers(spots):
    """The "Markers" child: (kind, position) pairs, duplicates numbered."""
    if not spots:
        return None
    seen = {}
    children = []
    for kind, pos in spots:
        seen[kind] = seen.get(kind, 0) + 1
        children.append(N.node(N.numbered(kind, seen[kind]), position=pos))
    return N.node("Markers", children=children)


def houses(out, cat):
    for r in range(1, 11):
        parts = art.house_parts(r)
        rng = random.Random("house markers/%d" % r)
        corner = next((c for c in HOUSE_CORNERS if _free(c, parts)), None)
        spots = [("treeMarker", corner)] if corner and rng.random() < 0.6 else []
        for snow in (False, True):
            sp = "Sprites/Buildings/Houses/House Mini %d%s" % (r, " Snow" if snow else "")
            path = P.building(P.HOUSE, r, snow)
            out.template(path, "house", N.node(P.name_of(path), children=[
                cat.shadow_child(sp), cat.still("House Sprite", sp), *_solids("House Part", parts),
                markers(spots)]))


def _village_spots(r, rects):
    """A guard or a supply in the yard, and trees in free spots around the houses."""
    rng = random.Random("village markers/%d" % r)
    spots = []
    middle = ("energyMarker", "healthMarker", "enemyMarker")[rng.randrange(3)]
    if _free((0, 0), rects, 0.6):
        spots.append((middle, (0.0, 0.0)))
    for p in [(-1.8, 0.1), (1.85, -0.05), (0.1, 1.9), (-0.1, -1.9)]:
        if _free(p, rects) and rng.random() < 0.5:
            spots.append(("treeMarker", p))
    return spots


def districts(out, cat):
    for r in range(1, 5):
        town = art.town_blocks()
        village = art.village_houses(r)
        for snow in (False, True):
            suffix = " Snow" if snow else ""
            for kind, rects, spots in ((P.TOWN, town, []), (P.VILLAGE, village, _village_spots(r, village))):
                sp = "Sprites/Buildings/Districts/%s %d%s" % (kind, r, suffix)
                path = P.building(kind, r, snow)
                out.template(path, "district", N.node(P.name_of(path), children=[
                    cat.still("District Sprite", sp), *_solids("House", rects), markers(spots)]))


def remains(out, cat):
    for r in range(1, 13):
        sp = "Sprites/Buildings/Building Remains/Building Remains %d" % r
        centre, size = art.world_rect(art.remains_rect(r))
        path = P.building_remains(r)
        out.template(path, "building remains", N.node(P.name_of(path), [N.box(size, offset=centre)],
                                                       tag=STILL_WALL, children=[cat.still("Remains Sprite", sp)]))


def build(out, cat):
    houses(out, cat)
    districts(out, cat)
    remains(out, cat)
