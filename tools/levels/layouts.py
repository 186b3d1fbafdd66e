"""Layout archetypes. Each draws the structure of a level in a canonical frame where the
player starts at the left and the finish lies at the right; the generator then turns the
frame and populates it (decoration, bases, awards, enemies, supplies).
"""
import random

import kinds as K
import shapes as S


class Sketch:
    def __init__(self, m, start, finish):
        self.m, self.start, self.finish = m, start, finish
        self.spots = []   # award candidates the layout made worth a detour
        self.chokes = []  # bridgeheads, gates, gaps: where towers and guards belong
        self.passes = []  # narrow passes along the map edge, with no room to turn aside
        self.title = ""

    def transformed(self, t):
        out = Sketch(t.apply(self.m), t.point(self.start), t.point(self.finish))
        out.spots = [t.point(p) for p in self.spots]
        out.chokes = [t.point(p) for p in self.chokes]
        out.passes = [t.point(p) for p in self.passes]
        out.title = self.title
        return out


def _begin(plan, rng, start_y=None, finish_y=None):
    w, h = plan.width, plan.height
    m = S.new_canvas(w, h)
    sy = start_y if start_y is not None else rng.randint(int(h * 0.2), int(h * 0.8))
    fy = finish_y if finish_y is not None else rng.randint(int(h * 0.2), int(h * 0.8))
    sk = Sketch(m, (4, sy), (w - 5, fy))
    m.reserve(4, sy, 3)
    m.reserve(w - 5, fy, 3)
    return sk


# --- rivers ---------------------------------------------------------------------------

def _river(sk, rng, x_base, half_width, amplitude, kind=K.WATER):
    """Paints a river running bottom to top; returns (centres, half widths) per row."""
    m = sk.m
    centres = S.meander(rng, m.h, x_base, amplitude, m.h * rng.uniform(0.8, 1.6))
    halves = [max(1.0, hw) for hw in S.meander(rng, m.h, half_width, 0.6, m.h * 0.7)]
    S.paint(m, kind, S.band_cells(centres, halves))
    return centres, halves


def _crossing(sk, centres, halves, y, kind=K.BRIDGE, width=3):
    """Lays a crossing of `width` rows over the river at row y; notes its bridgeheads."""
    m = sk.m
    lo = int(min(centres[y:y + width]) - max(halves[y:y + width])) - 1
    hi = int(max(centres[y:y + width]) + max(halves[y:y + width])) + 1
    for yy in range(y, y + width):
        for x in range(lo, hi + 1):
            if m.get(x, yy) == K.WATER:
                m.replace(kind, x, yy)
    mid = y + width // 2
    sk.chokes += [(lo - 3, mid), (hi + 3, mid)]
    return lo, hi


def _spread_rows(rng, h, count, gap):
    rows, tries = [], 0
    while len(rows) < count and tries < 200:
        tries += 1
        y = rng.randint(5, h - 8)
        if all(abs(y - r) >= gap for r in rows):
            rows.append(y)
    return sorted(rows)


def river(plan, rng):
    sk = _begin(plan, rng)
    m, p = sk.m, plan.params
    n = p.get("rivers", 1)
    for i in range(n):
        x_base = m.w * (i + 1) / (n + 1) + rng.uniform(-0.06, 0.06) * m.w
        hw = p.get("half_width", 2.0) + (0.8 if i == 0 else 0)
        centres, halves = _river(sk, rng, x_base, hw, m.w * 0.06)
        count = p.get("bridges", 2)
        rows = _spread_rows(rng, m.h, count, max(10, int(m.h * 0.8 / (count + 1))))
        for j, y in enumerate(rows):
            ford = p.get("ford") and j == len(rows) - 1
            _crossing(sk, centres, halves, y, K.MUD if ford else K.BRIDGE, 4 if ford else 3)
        if p.get("island") and i == 0:
            _river_island(sk, rng, centres, halves, rows)
    for _ in range(p.get("villages", 1)):
        _village(sk, rng, rng.randint(12, m.w - 12), rng.randint(10, m.h - 10))
    if p.get("paddock"):
        _paddock(sk, rng)
    sk.title = "river crossing (%d river%s)" % (n, "s" if n > 1 else "")
    return sk


def _river_island(sk, rng, centres, halves, bridge_rows):
    """Widens the river into a lake with an island that only a side bridge reaches."""
    m = sk.m
    for _ in range(20):
        y = rng.randint(10, m.h - 22)
        if all(abs(y + 6 - r) > 12 for r in bridge_rows):
            break
    else:
        return
    cx = int(sum(centres[y:y + 12]) / 12)
    lake = S.blob_cells(rng, cx, y + 6, halves[y] + 7, 8, 0.2)
    S.paint(m, K.WATER, lake)
    island = S.blob_cells(rng, cx, y + 6, 3.5, 4, 0.15)
    for x, yy in island:
        m.clear(x, yy)
    lo, hi = _crossing(sk, centres[:y] + [cx] * 3 + centres[y + 3:], [4.0] * m.h, y + 5)
    # Only one half of the crossing stays: the island is a dead end off one bank.
    side = rng.choice((-1, 1))
    for yy in range(y + 5, y + 8):
        for x in range(lo, hi + 1):
            if m.get(x, yy) == K.BRIDGE and (x - cx) * side > 3:
                m.replace(K.WATER, x, yy)
    sk.chokes = sk.chokes[:-2]
    sk.spots.append((cx, y + 6))


# --- ridges (canyon or barricades) ----------------------------------------------------

def canyon(plan, rng):
    sk = _begin(plan, rng)
    m, p = sk.m, plan.params
    walls = p.get("walls", False)
    kind = K.WALL if walls else K.ROCKS
    n = p.get("ridges", 4)
    xs = [int(m.w * (0.2 + 0.62 * i / max(1, n - 1))) for i in range(n)]
    from_bottom = rng.random() < 0.5
    for i, x in enumerate(xs):
        gap = rng.randint(8, 11)
        lo, hi = (1, m.h - 1 - gap) if from_bottom else (gap, m.h - 1)
        if walls:
            centres, halves = [x] * m.h, [rng.choice((0.4, 0.6))] * m.h
        else:
            centres = S.meander(rng, m.h, x, rng.uniform(2.5, 4.5), m.h * rng.uniform(0.45, 0.8))
            halves = [max(0.6, v) for v in S.meander(rng, m.h, 1.6, 1.0, m.h * 0.3)]
        cells = [(cx, cy) for cx, cy in S.band_cells(centres, halves) if lo <= cy < hi]
        S.paint(m, kind, cells)
        # Spurs off the ridge make bays: pockets off the way for awards and ambushes.
        for _ in range(rng.randint(1, 3)):
            sy = rng.randint(lo + 6, max(lo + 7, hi - 6))
            side = rng.choice((-1, 1))
            cx = int(centres[sy])
            length = rng.randint(4, 7)
            if walls:
                spur = [(cx + side * k, sy) for k in range(1, length)]
            else:
                spur = S.blob_cells(rng, cx + side * length / 2, sy, length / 2, rng.uniform(1.2, 2.2), 0.3)
            S.paint(m, kind, spur)
            sk.spots.append((cx + side * (length // 2), sy + (4 if from_bottom else -4)))
        sk.chokes.append((x, (m.h - 1 - gap // 2) if from_bottom else gap // 2))
        if i + 1 < n:
            sk.spots.append(((x + xs[i + 1]) // 2, 5 if from_bottom else m.h - 6))
        if p.get("shortcuts") and i % 2 == 1:
            sy = rng.randint(m.h // 3, 2 * m.h // 3)
            gap_cells = [(cx, cy) for cx, cy in cells if sy <= cy < sy + 3]
            if walls:
                S.overwrite(m, K.TUNNEL, gap_cells)
            else:
                for cx, cy in gap_cells:
                    m.clear(cx, cy)
            sk.chokes.append((x, sy + 1))
        from_bottom = not from_bottom
    sk.title = "walled switchbacks" if walls else "rocky canyon"
    return sk


# --- town -----------------------------------------------------------------------------

def _block_houses(sk, rng, bx, by):
    for dx in (2, 6):
        for dy in (2, 6):
            sk.m.place(K.HOUSE, bx + dx, by + dy)


def _block_courtyard(sk, rng, bx, by):
    m = sk.m
    cells = S.outline_cells(bx, by, bx + 8, by + 8)
    door = rng.choice(("l", "r", "t", "b"))
    gate = {"l": lambda x, y: x == bx and 3 <= y - by <= 6, "r": lambda x, y: x == bx + 8 and 3 <= y - by <= 6,
            "b": lambda x, y: y == by and 3 <= x - bx <= 6, "t": lambda x, y: y == by + 8 and 3 <= x - bx <= 6}[door]
    S.paint(m, K.WALL, [c for c in cells if not gate(*c)])
    S.paint(m, K.FLORA, [(bx + 2, by + 2), (bx + 6, by + 6), (bx + 2, by + 6)])
    sk.spots.append((bx + 4, by + 4))


def _block_park(sk, rng, bx, by):
    S.paint(sk.m, K.FOREST, [c for c in S.blob_cells(rng, bx + 4, by + 4, 4.2, 4.2, 0.3)
                             if bx <= c[0] <= bx + 8 and by <= c[1] <= by + 8])
    sk.spots.append((bx + 4, by + 4))


def _block_square(sk, rng, bx, by):
    S.paint(sk.m, K.FLORA, [(bx, by), (bx + 8, by), (bx, by + 8), (bx + 8, by + 8)])
    sk.chokes.append((bx + 4, by + 4))


def _block_district(sk, rng, bx, by):
    sk.m.place(K.TOWN, bx + 4, by + 4)


def _block_village(sk, rng, bx, by):
    sk.m.place(K.VILLAGE, bx + 4, by + 4)
    S.paint(sk.m, K.FLORA, [(bx + 1, by + 1), (bx + 7, by + 7)])


def _block_ruins(sk, rng, bx, by):
    for dx, dy in ((2, 2), (6, 6), (2, 6), (6, 2)):
        if rng.random() < 0.7:
            sk.m.place(K.REMAINS, bx + dx, by + dy)


# Town blocks are 9 by 9 pixels between streets; weights per kind of block.
_BLOCKS = ((_block_district, 30), (_block_village, 16), (_block_houses, 20), (_block_courtyard, 9),
           (_block_park, 9), (_block_square, 6))


def town(plan, rng):
    sk = _begin(plan, rng)
    m, p = sk.m, plan.params
    block, street = 9, p.get("street", 4)
    pitch = block + street
    walled = p.get("walled", True)
    margin_x, margin_y = (13, 6) if walled else (10, 3)
    # The town covers its own share of the map, off the middle by its own offset, and keeps
    # a few blocks open as plazas.
    fx, fy = p.get("extent", (1.0, 1.0))
    ox, oy = p.get("offset", (0.5, 0.5))
    cols = max(2, int((m.w - 2 * margin_x + street) // pitch * fx))
    rows = max(2, int((m.h - 2 * margin_y + street) // pitch * fy))
    x0 = margin_x + int((m.w - 2 * margin_x - cols * pitch + street) * ox)
    y0 = margin_y + int((m.h - 2 * margin_y - rows * pitch + street) * oy)
    plazas = {(rng.randrange(cols), rng.randrange(rows)) for _ in range(p.get("plazas", 0))}
    ruin = p.get("ruins", 0.0)
    kinds_, weights = zip(*_BLOCKS)
    for i in range(cols):
        for j in range(rows):
            bx, by = x0 + i * pitch, y0 + j * pitch
            if (i, j) in plazas:
                sk.chokes.append((bx + 4, by + 4))
                continue
            fill = _block_ruins if rng.random() < ruin else rng.choices(kinds_, weights)[0]
            fill(sk, rng, bx, by)
    # Barricades close a few street segments, so the grid has dead ends and detours.
    for _ in range(p.get("barricades", 2)):
        i, j = rng.randrange(cols - 1), rng.randrange(rows)
        sx = x0 + (i + 1) * pitch - street
        by = y0 + j * pitch
        S.paint(m, K.WALL, [(sx + k, by + 4) for k in range(street)])
    if walled:
        wx0, wy0 = x0 - street - 1, y0 - street - 1
        wx1, wy1 = x0 + cols * pitch, y0 + rows * pitch
        gates = []
        for side in ("l", "r", "b", "t"):
            along = rows if side in "lr" else cols
            count = 2 if side in "lr" else rng.randint(0, 1)
            gates += [(side, k) for k in rng.sample(range(along + 1), count)]
        for x, y in S.outline_cells(wx0, wy0, wx1, wy1):
            if not any(_in_gate(x, y, s, k, (wx0, wy0, wx1, wy1), x0, y0, pitch, street) for s, k in gates):
                m.put(K.WALL, x, y)
        for s, k in gates:
            if s in "lr":
                sk.chokes.append(((wx0 - 3) if s == "l" else (wx1 + 3), y0 + k * pitch - street // 2 - 1))
    sk.title = "walled town" if walled else "open town"
    return sk


def _in_gate(x, y, side, k, ring, x0, y0, pitch, street):
    """Gates open onto street k (the street before block k) so they never face a house."""
    wx0, wy0, wx1, wy1 = ring
    if side in "lr":
        lo = y0 + k * pitch - street
        return x == (wx0 if side == "l" else wx1) and lo <= y < lo + street
    lo = x0 + k * pitch - street
    return y == (wy0 if side == "b" else wy1) and lo <= x < lo + street


# --- fortress -------------------------------------------------------------------------

def fortress(plan, rng):
    sk = _begin(plan, rng)
    m, p = sk.m, plan.params
    final = plan.number % 10 == 0
    fw = int(m.w * p.get("size", (0.38, 0.52))[0])
    fh = int(m.h * p.get("size", (0.38, 0.52))[1])
    x0 = int(m.w * p.get("centre", 0.55) - fw / 2)
    y0 = (m.h - fh) // 2 + rng.randint(-3, 3)
    x1, y1 = x0 + fw, y0 + fh
    gate_l = rng.randint(y0 + 5, y1 - 9)
    gate_r = rng.randint(y0 + 5, y1 - 9)
    # The keep: a walled yard whose door faces away from the main gates. In an episode's
    # last level the finish waits inside it.
    kdx, kdy, kshare = p.get("keep", (0.0, 0.0, 0.33))
    kw, kh = max(11, int(fw * kshare)), max(11, int(fh * kshare))
    kx0 = max(x0 + 5, min(x1 - 5 - kw, (x0 + x1) // 2 - kw // 2 + int(kdx * fw)))
    ky0 = max(y0 + 5, min(y1 - 5 - kh, (y0 + y1) // 2 - kh // 2 + int(kdy * fh)))
    kx1, ky1 = kx0 + kw, ky0 + kh
    keep = ((kx0 + kx1) // 2, (ky0 + ky1) // 2)
    if final:
        sk.finish = keep
        m.reserve(keep[0], keep[1], 2)
    else:
        sk.spots.append(keep)
    moat = p.get("moat", False)
    if moat:
        gap, width = p.get("moat_gap", 6), p.get("moat_width", 3)
        ring = S.outline_cells(x0 - gap, y0 - gap, x1 + gap, y1 + gap, width)
        # A moat round all sides, or only before the front gate, or along the top and bottom.
        sides = p.get("moat_sides", "ring")
        if sides == "front":
            ring = [(x, y) for x, y in ring if x < x0]
        elif sides == "sides":
            ring = [(x, y) for x, y in ring if x0 - 1 <= x <= x1 + 1]
        S.paint(m, K.WATER, ring)
        bx = rng.randint(x0 + 4, x1 - 8)
        for x, y in ring:
            at_gate = (x < x0 and gate_l <= y < gate_l + 4) or (x > x1 and gate_r <= y < gate_r + 4)
            # A plank at the back gives a second way round once the moat is crossed.
            at_back = bx <= x < bx + 4 and y > y1
            if (at_gate or at_back) and m.get(x, y) == K.WATER:
                m.replace(K.BRIDGE, x, y)
    for x, y in S.outline_cells(x0, y0, x1, y1, 2):
        left_gate = x <= x0 + 1 and gate_l <= y < gate_l + 4
        right_gate = x >= x1 - 1 and gate_r <= y < gate_r + 4
        if not (left_gate or right_gate):
            m.put(K.WALL, x, y)
    if p.get("bastions"):
        for bx, by in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
            S.paint(m, K.WALL, S.rect_cells(bx - 2, by - 2, bx + 2, by + 2))
    # Curtain walls tie the fortress to the map edges: the way on is through the gates or
    # by a narrow pass at the end of one curtain.
    pass_side = rng.choice((0, 1))
    for side, (lo, hi) in enumerate(((1, y0 - 1), (y1 + 1, m.h - 2))):
        cx = rng.randint(x0 + fw // 4, x1 - fw // 4)
        cells = [(x, y) for x in (cx, cx + 1) for y in range(lo, hi + 1)]
        if side == pass_side:
            edge = 1 if side == 0 else m.h - 2
            sk.passes += [(x, y) for x, y in cells if abs(y - edge) <= 3]
            cells = [(x, y) for x, y in cells if abs(y - edge) > 3]
            sk.chokes.append((cx - 3, edge + (3 if side == 0 else -3)))
        S.paint(m, K.WALL, cells)
    if p.get("tunnel"):
        tx = rng.randint(x0 + 5, x1 - 8)
        S.overwrite(m, K.TUNNEL, [(x, y) for x, y in S.rect_cells(tx, y1 - 1, tx + 2, y1)])
        sk.chokes.append((tx + 1, y1 - 4))
    door_top = rng.random() < 0.5
    for x, y in S.outline_cells(kx0, ky0, kx1, ky1):
        door = (y == (ky1 if door_top else ky0)) and (kx0 + kw // 2 - 2 <= x <= kx0 + kw // 2 + 1)
        if not door:
            m.put(K.WALL, x, y)
    # Barracks and stores in the yard, clear of the keep and the gates.
    for _ in range(12):
        x, y = rng.randint(x0 + 6, x1 - 6), rng.randint(y0 + 6, y1 - 6)
        if not (kx0 - 5 <= x <= kx1 + 5 and ky0 - 5 <= y <= ky1 + 5):
            m.place(rng.choice((K.HOUSE, K.HOUSE, K.TOWN)), x, y)
    sk.chokes += [(x0 - 3, gate_l + 2), (x1 + 3, gate_r + 2), (x0 + 4, y0 + 4), (x1 - 4, y1 - 4),
                  (x0 + 4, y1 - 4), (x1 - 4, y0 + 4)]
    sk.spots.append((x1 + 6 if x1 + 6 < m.w - 6 else x1 - 6, y1 + 4 if y1 + 4 < m.h - 3 else y0 - 4))
    sk.title = "fortress" + (" with moat" if moat else "") + (", finish in the keep" if final else "")
    return sk


# --- islands --------------------------------------------------------------------------

def _land_cells(m, cells):
    for x, y in cells:
        if S.interior(m, x, y) and m.get(x, y) == K.WATER:
            m.clear(x, y)


def _bridge_between(m, a, b, horizontal):
    """Finds the shortest straight 3-wide run of water joining land sets a and b."""
    best = None
    a_set, b_set = set(a), set(b)
    along = sorted({y for _, y in a} & {y for _, y in b}) if horizontal else \
        sorted({x for x, _ in a} & {x for x, _ in b})
    for o in along:
        run = []
        for k in range(3):
            line = o + k
            pa = [x for x, y in a_set if y == line] if horizontal else [y for x, y in a_set if x == line]
            pb = [x for x, y in b_set if y == line] if horizontal else [y for x, y in b_set if x == line]
            if not pa or not pb:
                run = None
                break
            lo, hi = max(pa), min(pb)
            cells = [(t, line) if horizontal else (line, t) for t in range(lo + 1, hi)]
            if hi <= lo or any(m.get(*c) != K.WATER for c in cells):
                run = None
                break
            run += cells
        if run and (best is None or len(run) < len(best)):
            best = run
    return best


def islands(plan, rng):
    sk = _begin(plan, rng)
    m, p = sk.m, plan.params
    S.paint(m, K.WATER, S.rect_cells(1, 1, m.w - 2, m.h - 2))
    cols = max(3, round(m.w / p.get("cell", 26)))
    rows = max(2, round(m.h / p.get("cell", 26)))
    cw, ch = (m.w - 2) / cols, (m.h - 2) / rows
    size, wobble = p.get("size", 0.4), p.get("wobble", 0.12)
    land = {}
    for i in range(cols):
        # Staggered columns make a honeycomb of islands instead of a grid.
        shift = 0.25 * ch if p.get("stagger") and i % 2 else 0.0
        for j in range(rows):
            # Some sea stays open where an island would be; the first and last columns stay whole.
            if 0 < i < cols - 1 and rng.random() < p.get("drop", 0.0):
                continue
            cx = 1 + cw * (i + 0.5) + rng.uniform(-wobble, wobble) * cw
            cy = 1 + ch * (j + 0.5) + shift + rng.uniform(-wobble, wobble) * ch
            if i == 0:
                cx = max(cx, 8)
            if i == cols - 1:
                cx = min(cx, m.w - 9)
            cells = S.blob_cells(rng, cx, cy, cw * rng.uniform(size - 0.05, size + 0.05),
                                 ch * rng.uniform(size - 0.05, size + 0.05), 0.3)
            _land_cells(m, cells)
            land[(i, j)] = [c for c in cells if S.interior(m, *c)]
    # Home shores along the start and finish edges, each joined to its first island column.
    for key, x_edge in (("L", 1), ("R", m.w - 2)):
        depth = S.meander(rng, m.h, 7, 1.5, m.h * 0.5)
        cells = [(x_edge + (t if key == "L" else -t), y) for y in range(1, m.h - 1)
                 for t in range(int(depth[y]))]
        _land_cells(m, cells)
        land[key] = cells
    edges = [("L", (0, j), True) for j in range(rows)] + [((cols - 1, j), "R", True) for j in range(rows)]
    edges += [((i, j), (i + 1, j), True) for i in range(cols - 1) for j in range(rows)]
    edges += [((i, j), (i, j + 1), False) for i in range(cols) for j in range(rows - 1)]
    edges = [(a, b, h) for a, b, h in edges if a in land and b in land]
    rng.shuffle(edges)
    parent = {k: k for k in land}

    def root(k):
        while parent[k] != k:
            parent[k] = parent[parent[k]]
            k = parent[k]
        return k

    degree = {k: 0 for k in land}
    extra = p.get("loops", 0.25)
    for a, b, horizontal in edges:
        joined = root(a) == root(b)
        if joined and rng.random() > extra:
            continue
        run = _bridge_between(m, land[a], land[b], horizontal)
        if run is None:
            continue
        for c in run:
            m.replace(K.BRIDGE, *c)
        parent[root(a)] = root(b)
        degree[a] += 1
        degree[b] += 1
        sk.chokes.append(run[0])
    for k, d in degree.items():
        if d == 1 and k not in ("L", "R"):
            cells = land[k]
            sk.spots.append(cells[len(cells) // 2])
    sk.title = "island hopping (%dx%d islands)" % (cols, rows)
    return sk


# --- maze -----------------------------------------------------------------------------

def maze(plan, rng):
    sk = _begin(plan, rng)
    m, p = sk.m, plan.params
    cx, cy = p.get("cell", (11, 11))
    cols, rows = max(3, (m.w - 2) // cx), max(3, (m.h - 2) // cy)
    # Uneven cells: each wall line moves off the even grid, so no two mazes share a plan.
    uneven = p.get("uneven", 0)

    def lines(count, length):
        out = [1 + round(i * length / count) for i in range(count + 1)]
        for i in range(1, count):
            out[i] += rng.randint(-uneven, uneven)
        return out

    xs, ys = lines(cols, m.w - 2), lines(rows, m.h - 2)

    def cell_of(pt):
        i = max(k for k in range(cols) if xs[k] <= pt[0])
        j = max(k for k in range(rows) if ys[k] <= pt[1])
        return i, j

    for i in range(1, cols):
        S.paint(m, K.WALL, S.rect_cells(xs[i], 1, xs[i] + 1, m.h - 2))
    for j in range(1, rows):
        S.paint(m, K.WALL, S.rect_cells(1, ys[j], m.w - 2, ys[j] + 1))
    start_cell = cell_of(sk.start)
    seen, stack, passages = {start_cell}, [start_cell], set()
    while stack:
        i, j = stack[-1]
        nexts = [(i + di, j + dj) for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1))
                 if 0 <= i + di < cols and 0 <= j + dj < rows and (i + di, j + dj) not in seen]
        if not nexts:
            stack.pop()
            continue
        n = rng.choice(nexts)
        passages.add(frozenset(((i, j), n)))
        seen.add(n)
        stack.append(n)
    loops = p.get("loops", 0.2)
    for i in range(cols):
        for j in range(rows):
            for n in ((i + 1, j), (i, j + 1)):
                if n[0] < cols and n[1] < rows and rng.random() < loops:
                    passages.add(frozenset(((i, j), n)))
    tunnels = p.get("tunnels", 0.0)
    for pair in sorted(passages, key=sorted):
        a, b = sorted(pair)
        tunnel = rng.random() < tunnels
        if a[0] != b[0]:   # neighbours left and right: a door in the vertical wall
            wx = xs[b[0]]
            lo, hi = ys[a[1]] + 2, ys[a[1] + 1] - 1
            door = _door(rng, lo, hi)
            cells = [(x, y) for x in (wx, wx + 1) for y in door]
        else:
            wy = ys[b[1]]
            lo, hi = xs[a[0]] + 2, xs[a[0] + 1] - 1
            door = _door(rng, lo, hi)
            cells = [(x, y) for y in (wy, wy + 1) for x in door]
        if tunnel:
            S.overwrite(m, K.TUNNEL, cells)
        else:
            for x, y in cells:
                m.clear(x, y)
    # A few halls: four cells opened into one room, with space for a base.
    for _ in range(p.get("halls", 1)):
        i, j = rng.randrange(cols - 1), rng.randrange(rows - 1)
        for y in range(ys[j] + 2, ys[j + 2]):
            m.clear(xs[i + 1], y)
            m.clear(xs[i + 1] + 1, y)
        for x in range(xs[i] + 2, xs[i + 2]):
            m.clear(x, ys[j + 1])
            m.clear(x, ys[j + 1] + 1)
        cells = [(i, j), (i + 1, j), (i, j + 1), (i + 1, j + 1)]
        passages.update(frozenset((a, b)) for a in cells for b in cells if abs(a[0] - b[0]) + abs(a[1] - b[1]) == 1)
    degree = {}
    for pair in passages:
        for k in pair:
            degree[k] = degree.get(k, 0) + 1
    finish_cell = cell_of(sk.finish)
    for (i, j), d in sorted(degree.items()):
        if d == 1 and (i, j) not in (start_cell, finish_cell):
            sk.spots.append(((xs[i] + xs[i + 1]) // 2 + 1, (ys[j] + ys[j + 1]) // 2 + 1))
        if d >= 3:
            sk.chokes.append(((xs[i] + xs[i + 1]) // 2 + 1, (ys[j] + ys[j + 1]) // 2 + 1))
    sk.title = "maze of walls (%dx%d)" % (cols, rows)
    return sk


def _door(rng, lo, hi):
    span = hi - lo
    width = min(span, rng.randint(4, 5))
    start = lo + rng.randint(0, span - width)
    return range(start, start + width)


# --- countryside and marsh ------------------------------------------------------------

def _village(sk, rng, cx, cy):
    m = sk.m
    placed = m.place(K.VILLAGE, cx, cy)
    for dx, dy in ((-7, 0), (7, 0), (0, 7), (0, -7), (-6, 6), (6, -6)):
        if rng.random() < 0.6:
            placed |= m.place(K.HOUSE, cx + dx, cy + dy)
    if placed:
        sk.spots.append((cx + rng.choice((-4, 4)), cy + rng.choice((-4, 4))))


def _paddock(sk, rng):
    """A fenced field with two openings; sometimes ploughed, sometimes hiding an award."""
    m = sk.m
    w, h = rng.randint(12, 22), rng.randint(10, 16)
    x0, y0 = rng.randint(6, m.w - w - 6), rng.randint(4, m.h - h - 4)
    ring = S.outline_cells(x0, y0, x0 + w, y0 + h)
    if any(not m.is_free(x, y) or m.reserved[y][x] for x, y in S.rect_cells(x0 - 1, y0 - 1, x0 + w + 1, y0 + h + 1)):
        return
    kind = K.WALL if rng.random() < 0.6 else K.FLORA
    openings = []
    for side in rng.sample(("l", "r", "t", "b"), 2):
        along = h if side in "lr" else w
        o = rng.randint(2, along - 6)
        openings += [{"l": (x0, y0 + o + k), "r": (x0 + w, y0 + o + k), "b": (x0 + o + k, y0),
                      "t": (x0 + o + k, y0 + h)}[side] for k in range(4)]
    S.paint(m, kind, [c for c in ring if c not in openings])
    if rng.random() < 0.4:
        S.paint(m, K.MUD, [(x, y) for x, y in S.rect_cells(x0 + 2, y0 + 2, x0 + w - 2, y0 + h - 2) if y % 2 == 0])
    else:
        sk.spots.append((x0 + w // 2, y0 + h // 2))


def fields(plan, rng):
    sk = _begin(plan, rng)
    m, p = sk.m, plan.params
    if p.get("stream", True):
        centres, halves = _river(sk, rng, m.w * rng.uniform(0.4, 0.6), 1.2, m.w * 0.08)
        for j, y in enumerate(_spread_rows(rng, m.h, 2, 16)):
            _crossing(sk, centres, halves, y, K.MUD if j and p.get("ford") else K.BRIDGE)
    for _ in range(p.get("lakes", 1)):
        cells = S.blob_cells(rng, rng.randint(15, m.w - 15), rng.randint(10, m.h - 10),
                             rng.uniform(3, 6), rng.uniform(3, 5))
        S.paint(m, K.WATER, cells)
    for _ in range(p.get("villages", 2)):
        _village(sk, rng, rng.randint(12, m.w - 12), rng.randint(10, m.h - 10))
    for _ in range(p.get("field_walls", 3)):
        _paddock(sk, rng)
    # Woods, or in the desert rocky outcrops.
    woods = p.get("woods", K.FOREST)
    for _ in range(p.get("forests", 3)):
        cx, cy = rng.randint(8, m.w - 8), rng.randint(8, m.h - 8)
        wood = S.grove(rng, cx, cy, rng.uniform(4, 7) if woods == K.FOREST else rng.uniform(2, 3.5))
        S.paint(m, woods, wood)
        edge = S.fringe(wood)
        sk.spots.append(edge[rng.randrange(len(edge))])
    sk.title = "countryside"
    return sk


def marsh(plan, rng):
    sk = _begin(plan, rng)
    m, p = sk.m, plan.params
    area = (m.w - 2) * (m.h - 2)
    for _ in range(int(area / 700)):
        S.paint(m, K.MUD, S.blob_cells(rng, rng.randint(6, m.w - 7), rng.randint(6, m.h - 7),
                                       rng.uniform(4, 9), rng.uniform(3, 7), 0.35))
    for _ in range(p.get("pools", int(area / 1100))):
        cx, cy = rng.randint(10, m.w - 11), rng.randint(8, m.h - 9)
        pool = S.blob_cells(rng, cx, cy, rng.uniform(3, 7), rng.uniform(3, 6), 0.3)
        for x, y in pool:
            if m.get(x, y) == K.MUD:
                m.clear(x, y)
        S.paint(m, K.WATER, pool)
    # Causeways: long pools with a plank road along them, each at its own place, length
    # and heading.
    for fx, fy, share, upright in p.get("causeways", [(0.3, 0.5, 0.33, False)]):
        along, across = (m.h, m.w) if upright else (m.w, m.h)
        a0, length = int(along * fx), int(along * share)
        mid = max(8, min(across - 9, int(across * fy)))
        a0 = max(6, min(along - 7 - length, a0))
        wave = rng.randint(13, 21)

        def at(a, c):
            return (c, a) if upright else (a, c)

        pool = [at(a, c) for a in range(a0, a0 + length + 1) for c in range(mid - 5, mid + 6)]
        for x, y in pool:
            m.clear(x, y)
        S.paint(m, K.WATER, [at(a, c) for a in range(a0, a0 + length + 1) for c in range(mid - 5, mid + 6)
                             if abs(c - mid) + abs(((a - a0) % wave) - wave // 2) // 4 < 6])
        S.overwrite(m, K.BRIDGE, [at(a, c) for a in range(a0, a0 + length + 1) for c in range(mid - 1, mid + 2)
                                  if m.get(*at(a, c)) == K.WATER])
        sk.chokes += [at(a0 - 3, mid), at(a0 + length + 3, mid)]
    for _ in range(p.get("ruins", 3)):
        x, y = rng.randint(8, m.w - 9), rng.randint(6, m.h - 7)
        if m.place(K.REMAINS, x, y):
            sk.spots.append((x + 3, y))
    sk.title = "marsh"
    return sk


ARCHETYPES = {"river": river, "canyon": canyon, "town": town, "fortress": fortress,
              "islands": islands, "maze": maze, "fields": fields, "marsh": marsh}


def build(plan, seed):
    rng = random.Random(seed)
    return ARCHETYPES[plan.archetype](plan, rng), rng
