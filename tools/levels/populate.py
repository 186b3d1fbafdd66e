"""Turns a layout into a playable level: route, decoration, defences, awards, enemies and
supplies, scaled by episode."""
import random
from collections import deque

import checks
import kinds as K
import shapes as S


class LayoutFailed(Exception):
    pass


# Manhattan gaps: enemies that move or turn stay this far from a trap crossing (a ford, a
# single bridge, a pass along the map's edge), towers this far from a ford or such a pass,
# where their fire would meet a vehicle that cannot get out of it.
TRAP_GAP, TOWER_FORD_GAP = 9, 10
# Awards guarded at most this many times each by movable enemies and bosses (the Budget
# says how many rounds a level takes).
GUARDS_PER_AWARD = 3


# Free-ground shares painted as decoration, per theme, after its art: A green meadows, B
# desert (sand, rocks, ruins, hardly a tree), C autumn forest (woods, leaf litter and mud), D
# snow, E scorched military ground.
DECOR = {
    "A": {"forest": 0.05, "flora": 0.006, "mud": 0.012, "rocks": 0.004, "remains": 0.1, "houses": 0.5},
    "B": {"forest": 0.004, "flora": 0.002, "mud": 0.003, "rocks": 0.03, "remains": 0.6, "houses": 0.3},
    "C": {"forest": 0.12, "flora": 0.012, "mud": 0.025, "rocks": 0.004, "remains": 0.2, "houses": 0.3},
    "D": {"forest": 0.06, "flora": 0.004, "mud": 0.004, "rocks": 0.008, "remains": 0.2, "houses": 0.8},
    "E": {"forest": 0.02, "flora": 0.003, "mud": 0.02, "rocks": 0.01, "remains": 0.6, "houses": 0.2},
}


# The first screen round the start, in pixels either side of the camera's centre (a phone's
# landscape view at the starting zoom, less the edges the controls cover), and how much
# scenery it should show; what a start lacks comes as up to START_PIECES small pieces of the
# theme's world, at least START_GAP (Manhattan) from the start and off the route.
START_VIEW = (11, 6)
START_SCENERY = 24
START_GAP = 4
START_PIECES = 3
# Per theme: the kind a piece is made of, and what stands at its edge.
START_PIECE = {"A": (K.FOREST, K.FLORA), "B": (K.ROCKS, K.REMAINS), "C": (K.FOREST, K.MUD),
               "D": (K.FOREST, K.ROCKS), "E": (K.FOREST, K.REMAINS)}
# What counts as scenery in that view: everything but open ground, pickups and enemies.
NOT_SCENERY = {None, K.LIMIT_WALL} | K.PICKUPS | K.ENEMIES | {K.PLAYER, K.TOP_LEFT, K.BOTTOM_RIGHT}

# Built-up layouts carry less extra scenery.
DECOR_SCALE = {"maze": 0.35, "town": 0.5, "islands": 0.7, "fortress": 0.8, "canyon": 0.7}


def start_view(m, start):
    """Pixels of the first screen: the camera centres on the start but stops at the map's edge."""
    (sx, sy), (vw, vh) = start, START_VIEW
    cx = min(max(sx, vw), max(vw, m.w - 1 - vw))
    cy = min(max(sy, vh), max(vh, m.h - 1 - vh))
    return [(x, y) for y in range(cy - vh, cy + vh + 1) for x in range(cx - vw, cx + vw + 1) if m.inside(x, y)]


def scenery_shown(m, view):
    """How many pixels of the view show scenery; a big object's whole footprint counts."""
    view = set(view)
    return len({c for x, y in m.anchors() if m.cell[y][x] not in NOT_SCENERY
                for c in K.footprint(m.cell[y][x], x, y)} & view)


def shore_bends(m, theme, keep_free=()):
    """Rounds the shore's inner corners: free land with water on two sides and between them
    gets the bend that brings the water round in an arc."""
    bends = K.SHORE_BENDS["D" if theme == "D" else "A"]

    def water(x, y):
        return m.get(x, y) == K.WATER

    for y in range(1, m.h - 1):
        for x in range(1, m.w - 1):
            if not m.is_free(x, y) or (x, y) in keep_free:
                continue
            for bend, (dx, dy) in zip(bends, K.SHORE_CORNERS):
                if water(x + dx, y) and water(x, y + dy) and water(x + dx, y + dy):
                    m.put(bend, x, y)
                    break


class Budget:
    """How much of each threat and supply a level gets, from its episode, its place in the
    episode and its size. Each episode adds something the ones before did not have: 2
    emplacements, 3 towers and mini bases, 4 small bases and a boss in every level, 5
    harbours, 6 big bases, 7 airports and a second boss, 8 a tower boss in the finale, 9 one
    more mid-episode, 10 a third boss and both tower bosses in the finale."""

    def __init__(self, plan, m):
        e, n = plan.episode, plan.number
        k = (n - 1) % 10  # place in the episode: 0 opens it, 9 is the finale
        final = k == 9
        a = (m.w - 2) * (m.h - 2) / 4000.0
        # Enemies grow gently with the level's area and the episode: a larger level spreads
        # them along a longer way, and the enemies' own skills sharpen from episode to
        # episode. Within an episode each level adds a little, up to the finale.
        spread = a ** 0.5
        press = (1 + 0.06 * (e - 1)) * (1 + 0.07 * (e - 1)) * (1 + 0.05 * max(0, e - 4))
        self.movable = 2 if n == 1 else 3 if n == 2 else max(3, round(2.6 * spread * press)) + (k + 1) // 4
        self.unmovable = 0 if e < 2 or n % 10 in (1, 2) else max(1, round(spread * (0.16 * (e - 1) + 0.04 * k)))
        # A boss guards each episode's last level; from the fourth episode on one more stands
        # in every level, from the seventh two, in the last episode three.
        self.bosses = (e >= 4) + (e >= 7) + (e >= 10) + final
        self.towers = 0 if e < 3 else max(1, round(spread * (0.15 * (e - 2) + 0.03 * k)))
        # Tower bosses close the last three episodes; the ninth has one half-way too and the
        # very last level both.
        self.tower_bosses = 0 if e < 8 else (1 + (e == 10)) if final else int(e >= 9 and k == 4)
        self.bases = []
        if e >= 3:
            self.bases += [K.BASE_MINI] * (1 + (e >= 6) + (n % 2))
        if e >= 4:
            self.bases += [K.BASE_SMALL] * (1 + (e >= 8))
        if e >= 5:
            self.bases += [K.HARBOUR]
        if e >= 6 and (final or n % 2 == 0 or e >= 8):
            self.bases += [K.BASE_BIG] * (1 + (final and e >= 8))
        if e >= 7 and (final or n % 3 != 1):
            self.bases += [K.AIRPORT]
        self.enemy_objects = 1 + round(a * (0.5 + 0.2 * e))
        # Energy and repairs grow scarcer from episode to episode, the later levels larger as
        # they are: late on a player must fight cleanly and drive with care for energy.
        # Repairs stop being laid out after the fifth episode; what is left comes from the
        # bases' stores and what beaten enemies drop. Weapon supplies keep up with the
        # enemies: a level short of rounds cannot be won however well it is played.
        self.energy = 2 + round(a * max(0.15, 0.7 - 0.06 * e))
        self.health = round(a * max(0.0, 0.5 - 0.08 * e)) + (e <= 5)
        self.weapon = 1 + round(a * 0.4 + 0.1 * e)
        # Late awards lie farther off the way, more guards stand round each (three at the
        # most) and more of the other tanks wait along the way rather than off in corners.
        self.detour = (0.15 + 0.01 * (e - 1), 1.1 + 0.06 * (e - 1))
        self.guards = min(self.movable, 3 * GUARDS_PER_AWARD, round(3 + 0.75 * (e - 1)))
        self.on_route = min(0.8, 0.4 + 0.04 * e)


def _grid_bfs(m, sources, passable):
    """Plain 4-neighbour pixel distances from sources over pixels where passable(x, y)."""
    dist = [[None] * m.w for _ in range(m.h)]
    queue = deque()
    for x, y in sources:
        dist[y][x] = 0
        queue.append((x, y))
    while queue:
        x, y = queue.popleft()
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if m.inside(nx, ny) and dist[ny][nx] is None and passable(nx, ny):
                dist[ny][nx] = dist[y][x] + 1
                queue.append((nx, ny))
    return dist


class Level:
    def __init__(self, plan, sketch, rng):
        self.plan, self.sk, self.rng, self.m = plan, sketch, rng, sketch.m
        self.area = checks.Area(0, 0, self.m.w - 1, self.m.h - 1)
        self.budget = Budget(plan, self.m)
        self.enemies = []

    # --- distances ----------------------------------------------------------------------

    def reach_from(self, point):
        return checks.vehicle_distances(checks.blocked_grid(self.m, self.area), [point])

    def reachable_free(self, reach, kind=K.ENERGY):
        return [(x, y) for y in range(self.m.h) for x in range(self.m.w)
                if reach[y][x] is not None and self.m.can_place(kind, x, y)]

    def route(self):
        """Shortest vehicle route from start to finish, as pixels walked on."""
        back = self.reach_from(self.sk.finish)
        x, y = self.sk.start
        if back[y][x] is None:
            raise LayoutFailed("finish not reachable from the start")
        path = [(x, y)]
        while back[y][x] > 0:
            x, y = min(((nx, ny) for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))
                        if self.m.inside(nx, ny) and back[ny][nx] is not None),
                       key=lambda p: back[p[1]][p[0]])
            path.append((x, y))
        return path

    # --- stages -------------------------------------------------------------------------

    def build(self):
        m, sk = self.m, self.sk
        m.replace(K.TOP_LEFT, 0, m.h - 1)
        m.replace(K.BOTTOM_RIGHT, m.w - 1, 0)
        m.replace(K.PLAYER, *sk.start)
        m.replace(K.FINISH, *sk.finish)
        self.path = self.route()
        for x, y in self.path:
            m.reserve(x, y, 1)
        self.near_route = _grid_bfs(m, self.path, lambda x, y: True)
        self.route_share = self._route_share()
        self.fords, self.traps = self._crossing_traps()
        self.decorate()
        self.defences()
        self.reach = self.reach_from(sk.start)
        self.back = self.reach_from(sk.finish)
        self.awards()
        self.threats()
        self.supplies()
        self.start_scenery()
        self.shores()
        problems = checks.check_map(m)
        if problems:
            raise LayoutFailed("; ".join(problems[:3]))
        return m

    def _route_share(self):
        """Per pixel, how far along the route (0 at the start, 1 at the finish) its nearest
        route pixel lies."""
        share = [[None] * self.m.w for _ in range(self.m.h)]
        queue = deque()
        n = max(1, len(self.path) - 1)
        for i, (x, y) in enumerate(self.path):
            if share[y][x] is None:
                share[y][x] = i / n
                queue.append((x, y))
        while queue:
            x, y = queue.popleft()
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if self.m.inside(nx, ny) and share[ny][nx] is None:
                    share[ny][nx] = share[y][x]
                    queue.append((nx, ny))
        return share

    def _crossing_traps(self):
        """Route pixels of fords and of bridges that are the only way over, and the edge
        passes: a vehicle there can neither turn aside nor go round, so nothing waits for it
        at their ends."""
        m = self.m
        fords = [(x, y) for x, y in self.path if m.get(x, y) == K.MUD]
        traps = fords + list(self.sk.passes)
        seen = set()
        for x, y in self.path:
            if m.get(x, y) != K.BRIDGE or (x, y) in seen:
                continue
            deck = self._flood(x, y, K.BRIDGE)
            seen |= deck
            blocked = checks.blocked_grid(m, self.area)
            for bx, by in deck:
                blocked[by][bx] = True
            reach = checks.vehicle_distances(blocked, [self.sk.start])
            if reach[self.sk.finish[1]][self.sk.finish[0]] is None:
                traps += [p for p in self.path if p in deck]
        return fords, traps

    def _flood(self, x, y, kind):
        out, queue = {(x, y)}, deque([(x, y)])
        while queue:
            cx, cy = queue.popleft()
            for n in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                if n not in out and self.m.inside(*n) and self.m.get(*n) == kind:
                    out.add(n)
                    queue.append(n)
        return out

    def _clear_of(self, point, cells, gap):
        return all(abs(point[0] - x) + abs(point[1] - y) >= gap for x, y in cells)

    def free_cells(self):
        return [(x, y) for y in range(1, self.m.h - 1) for x in range(1, self.m.w - 1)
                if self.m.is_free(x, y)]

    def _by_building(self, x, y):
        """True next to a multi-pixel object, where woods and boulders would crowd it."""
        return any(self.m.inside(px, py) and self.m.owner[py][px] is not None
                   for py in (y - 1, y, y + 1) for px in (x - 1, x, x + 1))

    def decorate(self):
        m, rng = self.m, self.rng
        d = DECOR[self.plan.theme]
        scale = DECOR_SCALE.get(self.plan.archetype, 1.0)
        free = self.free_cells()
        n = len(free)
        if not free:
            return
        budget = int(n * d["forest"] * scale)
        while budget > 0:
            x, y = rng.choice(free)
            cells = [c for c in S.grove(rng, x, y, rng.uniform(2.5, 6)) if not self._by_building(*c)]
            budget -= max(4, S.paint(m, K.FOREST, cells))
        banks = [(x, y) for x, y in free if m.is_free(x, y) and any(
            m.get(x + dx, y + dy) in (K.WATER, K.BRIDGE) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
        budget = int(n * d["mud"] * scale)
        while budget > 0:
            x, y = rng.choice(banks) if banks and rng.random() < 0.6 else rng.choice(free)
            r = rng.uniform(2.5, 5)
            budget -= max(2, S.paint(m, K.MUD, S.blob_cells(rng, x, y, r, r * rng.uniform(0.5, 1.0), 0.4)))
        edges = [c for c in banks + S.fringe(m.positions(K.FOREST)) if m.is_free(*c)]
        budget = int(n * d["flora"] * scale)
        while budget > 0:
            x, y = rng.choice(edges) if edges and rng.random() < 0.7 else rng.choice(free)
            cells = [(x, y)] + [(x + rng.randint(-1, 1), y + rng.randint(-1, 1)) for _ in range(rng.randint(1, 4))]
            budget -= max(1, S.paint(m, K.FLORA, [c for c in cells if not self._by_building(*c)]))
        budget = int(n * d["rocks"] * scale)
        while budget > 0:
            x, y = rng.choice(free)
            r = rng.uniform(1.0, 2.6)
            cells = [c for c in S.blob_cells(rng, x, y, r, r * rng.uniform(0.5, 1.0), 0.5) if not self._by_building(*c)]
            budget -= max(2, S.paint(m, K.ROCKS, cells))
        houses = int(n / 4000 * d["houses"] * scale) + rng.randint(0, 1)
        remains = int(n / 4000 * d["remains"] * scale) + (rng.random() < d["remains"])
        for kind, count in ((K.HOUSE, houses), (K.REMAINS, remains)):
            for _ in range(count * 20):
                if count <= 0:
                    break
                x, y = rng.choice(free)
                if self.near_route[y][x] is not None and 3 <= self.near_route[y][x] <= 12 \
                        and m.place(kind, x, y):
                    count -= 1

    def start_scenery(self):
        """A start in open ground gets pieces of the theme's world in view: clumps of its
        main scenery a few pixels off, with its edge kind beside them. Laid last (before the
        shores), on ground the other stages left free and from its own seed, so every enemy,
        award and supply keeps its place; away from the start, off the route and clear of
        pickups and enemies, and a piece that would break a content check is taken back, so
        neither the start nor the way out is ever blocked."""
        m = self.m
        if checks.check_map(m):
            return  # this attempt fails anyway
        view = start_view(m, self.sk.start)
        rng = random.Random("start scenery/%d" % self.plan.number)
        sx, sy = self.sk.start
        main, edge = START_PIECE[self.plan.theme]
        crowded = {(x + dx, y + dy) for kind in K.PICKUPS | K.ENEMIES for x, y in m.positions(kind)
                   for dx in (-1, 0, 1) for dy in (-1, 0, 1)}
        on_route = set(self.path)

        def keep(c):
            return (abs(c[0] - sx) + abs(c[1] - sy) >= START_GAP and c not in crowded and c not in on_route
                    and not self._by_building(*c))

        for _ in range(START_PIECES):
            if scenery_shown(m, view) >= START_SCENERY:
                return
            spots = [(x, y) for x, y in view if m.is_free(x, y) and S.interior(m, x, y, 3)
                     and START_GAP + 2 <= abs(x - sx) + abs(y - sy) <= START_GAP + 8
                     and self.near_route[y][x] is not None and self.near_route[y][x] >= 3]
            if not spots:
                return
            before = m.snapshot()
            cx, cy = rng.choice(spots)
            cells = [c for c in S.grove(rng, cx, cy, rng.uniform(2.0, 3.2)) if keep(c)]
            S.paint(m, main, cells)
            rim = [c for c in S.fringe(cells) if keep(c) and m.is_free(*c)]
            if edge == K.REMAINS:
                for x, y in sorted(rim, key=lambda c: rng.random()):
                    if m.place(edge, x, y):
                        break
            else:
                S.paint(m, edge, [c for c in rim if rng.random() < 0.3])
            if checks.check_map(m):
                m.restore(before)

    def shores(self):
        """Last, on the ground the other stages left free and off the route, so nothing else
        loses its place."""
        shore_bends(self.m, self.plan.theme, set(self.path))

    def _near(self, point, radius, kind):
        """Positions within radius of point where kind fits, nearest first."""
        px, py = point
        out = []
        for y in range(py - radius, py + radius + 1):
            for x in range(px - radius, px + radius + 1):
                if S.interior(self.m, x, y, 2) and self.m.can_place(kind, x, y):
                    out.append((abs(x - px) + abs(y - py), x, y))
        return [(x, y) for _, x, y in sorted(out)]

    def defences(self):
        m, rng, b = self.m, self.rng, self.budget
        chokes = list(self.sk.chokes)
        rng.shuffle(chokes)
        towers = [K.TOWER] * b.towers
        bosses = [K.TOWER_BOSS_1 if (self.plan.number // 10 + i) % 2 else K.TOWER_BOSS_2
                  for i in range(b.tower_bosses)]
        for kind in bosses + towers:
            for c in chokes + self._route_points(8):
                spots = [s for s in self._near(c, 4, kind) if self._off_route(s, 3) and self._far_from_start(s)
                         and self._clear_of(s, self.fords + self.sk.passes, TOWER_FORD_GAP)]
                if spots and m.place(kind, *spots[0]):
                    chokes = [p for p in chokes if p != c]
                    break
        for i, kind in enumerate(b.bases):
            goal = (i + 1) / (len(b.bases) + 1)
            spots = sorted(self._base_spots(kind), key=lambda s: abs(self.route_share[s[1]][s[0]] - goal))
            if spots:
                x, y = spots[rng.randrange(min(len(spots), 4))]
                m.place(kind, x, y)
                if kind == K.HARBOUR:
                    self._orient_harbour(x, y)

    def _route_points(self, count):
        """Evenly spaced route pixels past the first quarter, in a shuffled order."""
        n = len(self.path)
        points = [self.path[n // 4 + i * (3 * n // 4) // max(1, count)] for i in range(count)]
        self.rng.shuffle(points)
        return points

    def _far_from_start(self, point, gap=20):
        """Nothing that fires at sight stands where the player appears."""
        return abs(point[0] - self.sk.start[0]) + abs(point[1] - self.sk.start[1]) >= gap

    def _off_route(self, point, margin):
        d = self.near_route[point[1]][point[0]]
        return d is None or d >= margin

    def _base_spots(self, kind):
        m = self.m
        k = K.KINDS[kind]
        spots = []
        for y in range(k.ry + 2, m.h - k.ry - 2, 2):
            for x in range(k.rx + 2, m.w - k.rx - 2, 2):
                d = self.near_route[y][x]
                if d is None or not (k.rx + 3 <= d <= k.rx + 16):
                    continue
                if kind == K.HARBOUR and self._water_side(x, y) is None:
                    continue
                if m.can_place(kind, x, y) and self._far_from_start((x, y)):
                    spots.append((d, x, y))
        spots.sort()
        return [(x, y) for _, x, y in spots]

    def _water_side(self, x, y):
        for dx, dy in ((-1, 0), (1, 0), (0, 1), (0, -1)):
            if all(self.m.get(x + dx * 3 + dy * o, y + dy * 3 + dx * o) == K.WATER for o in (-1, 0, 1)):
                return dx, dy
        return None

    def _orient_harbour(self, x, y):
        dx, dy = self._water_side(x, y)
        self.m.marks.add((x + dx, y + dy))

    def awards(self):
        m, rng = self.m, self.rng
        total = self.reach[self.sk.finish[1]][self.sk.finish[0]]
        easy = self.plan.number <= 2
        candidates = []
        for spot in self.sk.spots:
            near = [p for p in self._near(spot, 3, K.AWARD) if self.reach[p[1]][p[0]] is not None]
            if near:
                candidates.append((near[0], 0.6))
        pool = self.reachable_free(self.reach, K.AWARD)
        rng.shuffle(pool)
        candidates += [(p, 0.0) for p in pool[:600]]
        scored = []
        for (x, y), bonus in candidates:
            detour = self.reach[y][x] + self.back[y][x] - total
            share = detour / max(1, total)
            want = (0.05, 0.5) if easy else self.budget.detour
            fit = 1.0 - abs(share - sum(want) / 2) / (want[1] - want[0]) if detour > 0 else -1
            scored.append((fit + bonus, x, y))
        scored.sort(reverse=True)
        gap = max(10, min(24, total // 6))
        chosen = []
        for _, x, y in scored:
            far = all(abs(x - cx) + abs(y - cy) >= gap for cx, cy in chosen + [self.sk.start, self.sk.finish])
            if far and m.put(K.AWARD, x, y):
                chosen.append((x, y))
                if len(chosen) == 3:
                    return
        raise LayoutFailed("no room for three awards")

    def threats(self):
        m, rng, b = self.m, self.rng, self.budget
        total = self.reach[self.sk.finish[1]][self.sk.finish[0]]
        safe = min(14, total // 4)
        pool = [p for p in self.reachable_free(self.reach, K.ENEMY_M) if self.reach[p[1]][p[0]] >= safe]
        rng.shuffle(pool)
        placed = []

        def spaced(p, gap=6):
            return all(abs(p[0] - q[0]) + abs(p[1] - q[1]) >= gap for q in placed)

        def fits(kind, p):
            return spaced(p) and self.reach[p[1]][p[0]] is not None and self.reach[p[1]][p[0]] >= safe \
                and self._clear_of(p, self.traps, TRAP_GAP) and m.place(kind, *p)

        def put(kind, options, count):
            for p in options:
                if count <= 0:
                    return
                if fits(kind, p):
                    placed.append(p)
                    count -= 1

        def guard(kind, near, count):
            """Round after round one guard an award, so that all three are guarded alike."""
            left = [list(spots) for spots in near]
            for _ in range(GUARDS_PER_AWARD):
                for spots in left:
                    while spots and count > 0:
                        p = spots.pop(0)
                        if fits(kind, p):
                            placed.append(p)
                            count -= 1
                            break

        finish_zone = sorted(self.reachable_free(self.reach, K.BOSS),
                             key=lambda p: abs(self.back[p[1]][p[0]] - 10))
        awards = m.positions(K.AWARD)
        boss_guards = [[q for q in self._near(a, 7, K.BOSS) if abs(q[0] - a[0]) + abs(q[1] - a[1]) >= 4][::5]
                       for a in awards]
        put(K.BOSS, finish_zone[:40:4], min(2, b.bosses))
        guard(K.BOSS, boss_guards, b.bosses - len(m.positions(K.BOSS)))
        guards = [self._near(a, 8, K.ENEMY_M)[6::7] for a in awards]
        rng.shuffle(guards)
        guard(K.ENEMY_M, guards, b.guards)
        # Emplacements cover the last stretch to the awards, one at each at most.
        covers = [self._near(a, 6, K.ENEMY_U)[8::9] for a in awards]
        guard(K.ENEMY_U, covers, min(len(awards), (b.unmovable + 1) // 2))
        chokes = [q for c in self.sk.chokes for q in self._near(c, 5, K.ENEMY_U)[3::5]]
        put(K.ENEMY_U, chokes, (b.unmovable - len(m.positions(K.ENEMY_U)) + 1) // 2)
        route = [p for p in self.path[len(self.path) // 5::9]]
        route = [q for p in route for q in self._near(p, 3, K.ENEMY_M)[:1]]
        rng.shuffle(route)
        left = b.movable - sum(1 for p in placed if m.get(*p) == K.ENEMY_M)
        put(K.ENEMY_M, route, round(left * b.on_route))
        left = b.movable - sum(1 for p in placed if m.get(*p) == K.ENEMY_M)
        put(K.ENEMY_M, pool, left)
        put(K.ENEMY_U, pool, b.unmovable - sum(1 for p in placed if m.get(*p) == K.ENEMY_U))
        objects = [q for c in self.sk.chokes + placed[::3] for q in self._near(c, 6, K.ENEMY_OBJECTS)[4::6]
                   if self._off_route(q, 2)]
        rng.shuffle(objects)
        count = b.enemy_objects
        for p in objects + pool:
            if count <= 0:
                break
            if self._off_route(p, 2) and m.put(K.ENEMY_OBJECTS, *p):
                count -= 1

    def supplies(self):
        """Supplies lie just off the route, spread along the way; the tutorial levels put
        the ones their guides explain right at the start."""
        m, rng, b = self.m, self.rng, self.budget
        wants = [K.ENERGY] * b.energy + [K.HEALTH] * b.health + [K.WEAPON] * b.weapon
        rng.shuffle(wants)
        progress = [(i + 0.5) / len(wants) for i in range(len(wants))]
        first = {1: [K.ENERGY, K.HEALTH], 2: [K.WEAPON]}.get(self.plan.number, [])
        wants, progress = first + wants, [0.08 + 0.06 * i for i in range(len(first))] + progress
        total = self.reach[self.sk.finish[1]][self.sk.finish[0]]
        pool = [p for p in self.reachable_free(self.reach)
                if 2 <= (self.near_route[p[1]][p[0]] or 0) <= 9]
        taken = []
        for kind, f in zip(wants, progress):
            goal = f * total
            options = sorted(pool, key=lambda p: abs(self.reach[p[1]][p[0]] - goal))[:20]
            rng.shuffle(options)
            for p in options:
                if all(abs(p[0] - q[0]) + abs(p[1] - q[1]) >= 6 for q in taken) and m.put(kind, *p):
                    taken.append(p)
                    break
