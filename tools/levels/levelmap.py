"""A level map as a grid of kind names, y counted from the bottom as the game reads it."""
import kinds
import pngio
import solids


class MapError(Exception):
    pass


class LevelMap:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.cell = [[None] * width for _ in range(height)]
        self.marks = set()  # half-transparent harbour orientation pixels
        # Footprint owner per pixel and pixels kept free of blocking terrain; only the
        # generator uses them, a decoded map recomputes footprints from the anchors.
        self.owner = [[None] * width for _ in range(height)]
        self.reserved = [[False] * width for _ in range(height)]

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, x, y):
        return self.cell[y][x] if self.inside(x, y) else None

    def is_free(self, x, y):
        return self.inside(x, y) and self.cell[y][x] is None and self.owner[y][x] is None \
            and (x, y) not in self.marks

    def _on_reserved(self, kind, x, y):
        """True when a solid object of `kind` at (x, y) would reach a reserved pixel."""
        return any(self.inside(px, py) and self.reserved[py][px] for px, py in solids.shared().cells(kind, x, y))

    def put(self, kind, x, y):
        """Paints a one-unit kind on free ground; solid kinds keep off reserved pixels."""
        if not self.is_free(x, y) or self._on_reserved(kind, x, y):
            return False
        self.cell[y][x] = kind
        return True

    def replace(self, kind, x, y):
        """Overwrites one-unit terrain (a bridge over water, a tunnel through a wall)."""
        if self.inside(x, y) and self.owner[y][x] is None and (x, y) not in self.marks:
            self.cell[y][x] = kind
            return True
        return False

    def snapshot(self):
        """What restore() brings back: the pixels, the big objects' footprints and the reserves."""
        return ([r[:] for r in self.cell], [r[:] for r in self.owner], [r[:] for r in self.reserved])

    def restore(self, snapshot):
        cell, owner, reserved = snapshot
        self.cell, self.owner, self.reserved = [r[:] for r in cell], [r[:] for r in owner], [r[:] for r in reserved]

    def clear(self, x, y):
        if self.inside(x, y) and self.owner[y][x] is None:
            self.cell[y][x] = None

    def blocking_at(self, x, y):
        if not self.inside(x, y):
            return True
        c, o = self.cell[y][x], self.owner[y][x]
        return (c is not None and kinds.KINDS[c].blocks) or (o is not None and kinds.KINDS[o].blocks)

    def can_place(self, kind, x, y):
        k = kinds.KINDS[kind]
        cells = kinds.footprint(kind, x, y) if k.rx or k.ry else ((x, y),)
        if any(not self.is_free(px, py) for px, py in cells) or self._on_reserved(kind, x, y):
            return False
        r = k.clear
        return not r or not any(self.blocking_at(px, py)
                                for py in range(y - r, y + r + 1) for px in range(x - r, x + r + 1))

    def place(self, kind, x, y):
        if not self.can_place(kind, x, y):
            return False
        for px, py in kinds.footprint(kind, x, y):
            self.owner[py][px] = kind
        self.cell[y][x] = kind
        self.reserve(x, y, kinds.KINDS[kind].clear)  # nothing blocking may come this close later
        return True

    def reserve(self, x, y, radius=0):
        for py in range(y - radius, y + radius + 1):
            for px in range(x - radius, x + radius + 1):
                if self.inside(px, py):
                    self.reserved[py][px] = True

    def anchors(self):
        """Every pixel that holds a kind."""
        return [(x, y) for y in range(self.h) for x in range(self.w) if self.cell[y][x] is not None]

    def positions(self, kind):
        return [(x, y) for y in range(self.h) for x in range(self.w) if self.cell[y][x] == kind]

    def to_png_bytes(self, table):
        rows = []
        for y in range(self.h - 1, -1, -1):
            row = bytearray()
            for x in range(self.w):
                kind = self.cell[y][x]
                if kind is not None:
                    row += bytes(table.rgb_of[kind]) + b"\xff"
                elif (x, y) in self.marks:
                    row += bytes(table.rgb_of[kinds.HARBOUR]) + bytes([kinds.MARK_ALPHA])
                else:
                    row += b"\x00\x00\x00\x00"
            rows.append(row)
        return pngio.encode_rgba(self.w, self.h, rows)


def decode_map(data, table):
    """Reads a map PNG. Returns (LevelMap, problems); problems name pixels by map (x, y)."""
    try:
        w, h, rows = pngio.decode_rgba(data)
    except pngio.PngError as e:
        raise MapError(str(e))
    m, problems = LevelMap(w, h), []
    for row_index, row in enumerate(rows):
        y = h - 1 - row_index
        for x in range(w):
            r, g, b, a = row[4 * x:4 * x + 4]
            if a == 255:
                kind = table.kind_of.get((r, g, b))
                if kind is None:
                    problems.append("pixel (%d, %d) colour (%d, %d, %d) is in no row of the colour table"
                                    % (x, y, r, g, b))
                m.cell[y][x] = kind
            elif kinds.is_orientation_alpha(a):
                m.marks.add((x, y))
            elif a != 0:
                problems.append("pixel (%d, %d) has opacity %d/255: neither ground (0), an object (255)"
                                " nor a harbour mark" % (x, y, a))
    return m, problems


def read_map(path, table):
    with open(path, "rb") as f:
        return decode_map(f.read(), table)
