"""Content checks of one level map; shared by the validator and the generator."""
from collections import deque

import kinds
import solids

# A path must be this many free pixels wide everywhere (solids.py: comfortably wider than
# the vehicle, even where colliders poke a little into the free pixels).
VEHICLE_WIDTH = solids.VEHICLE_WIDTH
LEVEL_COUNT = 100  # maps 1.png to 100.png, one per level of the theme table
MIN_SIDE, MAX_SIDE = 60, 200
REQUIRED = ((kinds.PLAYER, 1), (kinds.FINISH, 1), (kinds.AWARD, 3),
            (kinds.TOP_LEFT, 1), (kinds.BOTTOM_RIGHT, 1))


class Area:
    """The working area spanned by the two camera-limit markers (inclusive)."""

    def __init__(self, left, bottom, right, top):
        self.left, self.bottom, self.right, self.top = left, bottom, right, top

    def contains(self, x, y):
        return self.left <= x <= self.right and self.bottom <= y <= self.top


def find_area(m):
    """Returns (Area or None, problems) from the marker pixels."""
    problems = []
    tl, br = m.positions(kinds.TOP_LEFT), m.positions(kinds.BOTTOM_RIGHT)
    if len(tl) != 1 or len(br) != 1:
        return None, problems
    (left, top), (right, bottom) = tl[0], br[0]
    if not (left < right and top > bottom):
        problems.append("camera limits: top-left (%d, %d) must lie left of and above bottom-right"
                        " (%d, %d)" % (left, top, right, bottom))
        return None, problems
    for name, side in (("width", right - left + 1), ("height", top - bottom + 1)):
        if not MIN_SIDE <= side <= MAX_SIDE:
            problems.append("working area %s %d outside %d..%d" % (name, side, MIN_SIDE, MAX_SIDE))
    return Area(left, bottom, right, top), problems


def blocked_grid(m, area):
    """Pixels a vehicle cannot enter: what solid objects cover, outside the area."""
    blocked = [[not area.contains(x, y) for x in range(m.w)] for y in range(m.h)]
    solid = solids.shared()
    for y in range(m.h):
        for x in range(m.w):
            kind = m.cell[y][x]
            if kind is not None:
                for px, py in solid.cells(kind, x, y):
                    if m.inside(px, py):
                        blocked[py][px] = True
    return blocked


def vehicle_distances(blocked, sources):
    """Breadth-first steps of a vehicle square from the squares covering `sources`.

    Returns a grid with, per pixel, the fewest steps after which some reachable vehicle
    square covers it (None when no square reaches it).
    """
    h, w, s = len(blocked), len(blocked[0]), VEHICLE_WIDTH
    room = [[all(not blocked[y + j][x + i] for j in range(s) for i in range(s))
             for x in range(w - s + 1)] for y in range(h - s + 1)]
    steps = [[None] * (w - s + 1) for _ in range(h - s + 1)]
    queue = deque()
    for sx, sy in sources:
        for y in range(max(0, sy - s + 1), min(h - s, sy) + 1):
            for x in range(max(0, sx - s + 1), min(w - s, sx) + 1):
                if room[y][x] and steps[y][x] is None:
                    steps[y][x] = 0
                    queue.append((x, y))
    while queue:
        x, y = queue.popleft()
        d = steps[y][x] + 1
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if 0 <= nx <= w - s and 0 <= ny <= h - s and room[ny][nx] and steps[ny][nx] is None:
                steps[ny][nx] = d
                queue.append((nx, ny))
    reach = [[None] * w for _ in range(h)]
    for y in range(h - s + 1):
        for x in range(w - s + 1):
            d = steps[y][x]
            if d is None:
                continue
            for j in range(s):
                for i in range(s):
                    old = reach[y + j][x + i]
                    if old is None or d < old:
                        reach[y + j][x + i] = d
    return reach


def _check_counts(m, area):
    problems = []
    for kind, wanted in REQUIRED:
        found = len(m.positions(kind))
        if found != wanted:
            problems.append("%d %s pixel(s), expected %d" % (found, kind, wanted))
    if area is None:
        return problems
    for kind in (kinds.PLAYER, kinds.FINISH, kinds.AWARD):
        for x, y in m.positions(kind):
            if not (area.left < x < area.right and area.bottom < y < area.top):
                problems.append("%s at (%d, %d) is not inside the camera limits" % (kind, x, y))
    outside = sum(1 for y in range(m.h) for x in range(m.w)
                  if m.cell[y][x] is not None and not area.contains(x, y))
    if outside:
        problems.append("%d opaque pixel(s) outside the working area are never built" % outside)
    return problems


def _check_footprints(m, area):
    problems, claimed = [], {}
    for y in range(m.h):
        for x in range(m.w):
            kind = m.cell[y][x]
            if kind is None or kinds.footprint(kind, x, y) == [(x, y)]:
                continue
            for px, py in kinds.footprint(kind, x, y):
                problem = None
                if not m.inside(px, py) or (area and not area.contains(px, py)):
                    problem = "reaches past the working area"
                elif (px, py) in claimed:
                    problem = "overlaps %s at (%d, %d)" % claimed[(px, py)]
                elif (px, py) != (x, y) and m.cell[py][px] is not None:
                    problem = "overlaps %s at (%d, %d)" % (m.cell[py][px], px, py)
                elif (px, py) in m.marks and kind != kinds.HARBOUR:
                    problem = "covers a harbour mark at (%d, %d)" % (px, py)
                if problem:
                    problems.append("%s at (%d, %d) %s" % (kind, x, y, problem))
                    break
                claimed[(px, py)] = (kind, x, y)
    blocking = {p for p, (k, _, _) in claimed.items() if kinds.KINDS[k].blocks}
    blocking |= {(x, y) for y in range(m.h) for x in range(m.w)
                 if m.cell[y][x] is not None and kinds.KINDS[m.cell[y][x]].blocks}
    for y in range(m.h):
        for x in range(m.w):
            kind = m.cell[y][x]
            r = kinds.KINDS[kind].clear if kind else 0
            own = set(kinds.footprint(kind, x, y)) if r else ()
            near = [(px, py) for py in range(y - r, y + r + 1) for px in range(x - r, x + r + 1)
                    if (px, py) in blocking and (px, py) not in own] if r else []
            if near:
                problems.append("%s at (%d, %d) needs %d free pixel(s) around it; blocked at (%d, %d)"
                                % (kind, x, y, r, near[0][0], near[0][1]))
    for x, y in sorted(m.marks):
        if not any(m.get(nx, ny) == kinds.HARBOUR for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))):
            problems.append("half-transparent pixel (%d, %d) is not next to a harbour" % (x, y))
    return problems


def _check_reachability(m, area):
    starts = m.positions(kinds.PLAYER)
    if area is None or len(starts) != 1:
        return []
    reach = vehicle_distances(blocked_grid(m, area), starts)
    sx, sy = starts[0]
    if reach[sy][sx] is None:
        return ["%s at (%d, %d) has no room for a %d-pixel vehicle" % (kinds.PLAYER, sx, sy, VEHICLE_WIDTH)]
    return ["%s at (%d, %d) cannot be reached from the start by a %d-pixel vehicle" % (kind, x, y, VEHICLE_WIDTH)
            for kind in (kinds.AWARD, kinds.FINISH) for x, y in m.positions(kind) if reach[y][x] is None]


def check_map(m):
    """All content problems of a decoded map, as messages (empty when the map is sound)."""
    area, problems = find_area(m)
    problems += _check_counts(m, area)
    problems += _check_footprints(m, area)
    problems += _check_reachability(m, area)
    return problems
