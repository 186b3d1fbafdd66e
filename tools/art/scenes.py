"""The mock level drawn on each theme's contact sheet: ground, then every family in
rows, each object with its shadow where the catalogue names one, in layer order."""
import landscape
import sheet as _sheet


class Layout:
    def __init__(self, sheet):
        self.sheet = sheet
        self.items = []

    def entry(self, path):
        e = self.sheet.known[path]
        return e

    def put(self, path, x, y, rot=0.0, sx=1.0, sy=1.0, frame=0):
        e = self.entry(path)
        sprite = e["frames"][frame] if "frames" in e else path
        self.items.append((e.get("layer", 0), len(self.items), sprite, x, y, rot, sx, sy))
        if "shadow" in e:
            se = self.entry(e["shadow"])
            sp = se["frames"][frame] if "frames" in se else e["shadow"]
            ox, oy = e.get("shadowOffset", (0.1, -0.15))
            self.items.append((se.get("layer", 20), len(self.items), sp, x + ox, y + oy, rot, sx, sy))

    def flush(self):
        for _, _, path, x, y, rot, sx, sy in sorted(self.items):
            self.sheet.place(path, x, y, rot, sx, sy)
        self.items = []


def has(sheet, path):
    return path in sheet.known


def level(Sheet, content, theme, rng):
    s = Sheet(content, 0, 0, 60, 40)
    _sheet.ground(s, theme, 0, -10, 3, 2, rng)
    L = Layout(s)
    T = "Sprites/Landscapes/%s/" % theme
    # a wall with a bend, a rock ridge, a forest mass
    for i in range(12):
        L.put(T + "Walls/Wall %d" % (1 + i % 4), 3 + i, 36)
    for j in range(6):
        L.put(T + "Walls/Wall %d" % (1 + j % 4), 3, 35 - j)
    L.put(T + "Walls/Wall Tunnel", 15, 36)
    for i in range(9):
        L.put(T + "Rocks/Rock %d" % (1 + i % 5), 18 + i, 36 - (i % 3 == 1))
    for i in range(5):
        for j in range(3):
            v = 1 + (i * 2 + j) % landscape.FOREST_VARIANTS
            ox, oy = landscape.FOREST_SHADOW_OFFSET
            L.put(T + "Flora/Forest/Forest %d Shadow" % v, 30 + i + ox, 36 - j + oy)
            for crown, x, y, turn, k in landscape.forest_layout(theme, v):
                L.put(T + "Flora/Forest/Forest Crown %d" % crown, 30 + i + x, 36 - j + y, turn, k, k)
    for v in range(1, 4):
        L.put(T + "Flora/Tree/Tree %d Bottom Sprite" % v, 7 + v * 3, 30)
        L.put(T + "Flora/Tree/Tree %d Core Sway" % v, 7 + v * 3, 30)
    for v in range(1, 7):
        L.put(T + "Flora/Bush/Bush %d Background" % v, 20 + v * 1.6, 30)
        L.put(T + "Flora/Bush/Bush %d Sway" % v, 20 + v * 1.6, 30)
    for f in range(6):
        L.put(T + "Flora/Tree/Tree 1 Core Sway", 38 + f * 2.3, 30, frame=f)
    scenery_rows(L, theme, s)
    L.flush()
    return s


def scenery_rows(L, theme, s):
    """Rows that later families fill in; each checks the catalogue so partial runs work."""
    import scene_rows
    scene_rows.rows(L, theme, s)
