"""Drawing helpers for level layouts: blobs, meandering lines, outlines, transforms."""
import math

import kinds
from levelmap import LevelMap


def new_canvas(width, height):
    """An empty map ringed by limit walls (the marker corners are set at the end)."""
    m = LevelMap(width, height)
    for x in range(width):
        m.cell[0][x] = m.cell[height - 1][x] = kinds.LIMIT_WALL
    for y in range(height):
        m.cell[y][0] = m.cell[y][width - 1] = kinds.LIMIT_WALL
    return m


def interior(m, x, y, margin=1):
    return margin <= x < m.w - margin and margin <= y < m.h - margin


def blob_cells(rng, cx, cy, rx, ry, roughness=0.25):
    """Pixels of an irregular ellipse: the radius wobbles with a few random harmonics."""
    waves = [(rng.uniform(0, 2 * math.pi), rng.uniform(0, roughness / n)) for n in (2, 3, 5)]
    cells = []
    for y in range(int(cy - ry * 1.4) - 1, int(cy + ry * 1.4) + 2):
        for x in range(int(cx - rx * 1.4) - 1, int(cx + rx * 1.4) + 2):
            dx, dy = (x - cx) / max(rx, 0.5), (y - cy) / max(ry, 0.5)
            angle = math.atan2(dy, dx)
            limit = 1 + sum(a * math.sin(n * angle + p) for n, (p, a) in zip((2, 3, 5), waves))
            if dx * dx + dy * dy <= limit * limit:
                cells.append((x, y))
    return cells


def grove(rng, cx, cy, r):
    """A wood: one irregular blob with a few smaller clumps around it."""
    cells = set(blob_cells(rng, cx, cy, r, r * rng.uniform(0.6, 1.1), 0.4))
    for _ in range(rng.randint(1, 4)):
        a = rng.uniform(0, 2 * math.pi)
        d = r * rng.uniform(0.8, 1.4)
        cells.update(blob_cells(rng, cx + d * math.cos(a), cy + d * math.sin(a), r * 0.45, r * 0.4, 0.4))
    return sorted(cells)


def fringe(cells):
    """Pixels touching a set of pixels from outside."""
    inside = set(cells)
    return sorted({(x + dx, y + dy) for x, y in inside for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))}
                  - inside)


def paint(m, kind, cells, margin=1):
    """Puts a one-unit kind on every free interior pixel of `cells`; returns how many."""
    return sum(1 for x, y in cells if interior(m, x, y, margin) and m.put(kind, x, y))


def overwrite(m, kind, cells, margin=1):
    return sum(1 for x, y in cells if interior(m, x, y, margin) and m.replace(kind, x, y))


def meander(rng, length, start, amplitude, wavelength, drift=0.0):
    """Offsets along a line: a smooth wander of the given amplitude around `start`."""
    phases = [rng.uniform(0, 2 * math.pi) for _ in range(3)]
    scales = [1.0, 0.45, 0.2]
    out = []
    for t in range(length):
        v = sum(s * math.sin(2 * math.pi * t * (i + 1) / wavelength + p)
                for i, (s, p) in enumerate(zip(scales, phases)))
        out.append(start + amplitude * v / sum(scales) + drift * t)
    return out


def band_cells(centres, half_widths, vertical=True):
    """Pixels of a band following centres[t] with half width half_widths[t] along t."""
    cells = []
    for t, (c, hw) in enumerate(zip(centres, half_widths)):
        for o in range(int(round(c - hw)), int(round(c + hw)) + 1):
            cells.append((o, t) if vertical else (t, o))
    return cells


def disc(cx, cy, r):
    r2 = r * r + r
    return [(x, y) for y in range(cy - r, cy + r + 1) for x in range(cx - r, cx + r + 1)
            if (x - cx) ** 2 + (y - cy) ** 2 <= r2]


def thick_line(p0, p1, r):
    (x0, y0), (x1, y1) = p0, p1
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    cells = set()
    for i in range(n + 1):
        cx, cy = round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n)
        cells.update(disc(cx, cy, r))
    return sorted(cells)


def rect_cells(x0, y0, x1, y1):
    return [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)]


def outline_cells(x0, y0, x1, y1, thickness=1):
    return [(x, y) for x, y in rect_cells(x0, y0, x1, y1)
            if x < x0 + thickness or x > x1 - thickness or y < y0 + thickness or y > y1 - thickness]


class Transform:
    """One of the eight symmetries of the rectangle, applied to a finished layout."""

    def __init__(self, width, height, flip_x, flip_y, transpose):
        self.w, self.h = width, height
        self.flip_x, self.flip_y, self.transpose = flip_x, flip_y, transpose
        self.out_w, self.out_h = (height, width) if transpose else (width, height)

    def point(self, p):
        x, y = p
        if self.flip_x:
            x = self.w - 1 - x
        if self.flip_y:
            y = self.h - 1 - y
        return (y, x) if self.transpose else (x, y)

    def apply(self, m):
        out = LevelMap(self.out_w, self.out_h)
        for y in range(m.h):
            for x in range(m.w):
                tx, ty = self.point((x, y))
                out.cell[ty][tx] = m.cell[y][x]
                out.owner[ty][tx] = m.owner[y][x]
                out.reserved[ty][tx] = m.reserved[y][x]
        out.marks = {self.point(p) for p in m.marks}
        return out
