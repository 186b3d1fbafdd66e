"""The enemies of one theme assembled as the templates assemble them (shadows, hull, turret
turned a little, a health bar), with the player's vehicle at the start of each row for scale
and contrast, on the theme's ground."""
import random

E = "Sprites/Enemies/"
V = "Sprites/Vehicle/"


def _unit(sheet, hull, turret, x, y, turn=20, bar=4):
    for path in (hull, turret):
        e = sheet.known[path]
        dx, dy = e.get("shadowOffset", (0, 0))
        sheet.place(e["shadow"], x + dx, y + dy, rot=turn if path == turret else 0)
    sheet.place(hull, x, y)
    sheet.place(turret, x, y, rot=turn)
    if bar:
        sheet.place(E + "Indicators/Health Bar %d" % bar, x, y - sheet.known[hull]["size"][1] / 2 - 0.2)


def parade(Sheet, content, theme, ground):
    rows = [[("M%s%d" % (theme, p), "Movable") for p in range(1, 11)],
            [("M%s%d" % (theme, p), "Movable") for p in range(11, 21)],
            [("U%s%d" % (theme, p), "Unmovable") for p in range(1, 7)],
            [("Boss %s%d" % (theme, p), "Boss") for p in range(1, 5)]]
    sheet = Sheet(content, 0, 0, 40, 21, "#3a3a3a")
    ground(sheet, theme, 0, 0, 2, 1, random.Random(1))
    y = 19.0
    for r, row in enumerate(rows):
        _unit(sheet, V + "Hull", V + "Turret", 1.2, y, 0, 0)
        x = 3.0
        for i, (name, folder) in enumerate(row):
            hull = E + "%s/%s/Hull %s" % (theme, folder, name)
            for n, cannon in enumerate(("SingleCannon", "DoubleCannon") if folder == "Boss" else ("",)):
                turret = E + "%s/%s/Turret %s%s" % (theme, folder, name, " " + cannon if cannon else "")
                w = sheet.known[hull]["size"][0]
                _unit(sheet, hull, turret, x + w / 2, y, 15 + 10 * (i % 3), 4 - (i + n) % 4)
                x += w + 0.9
        y -= 4.2 if r < 2 else 5.2
    x = 3.0
    for name in ("Tower", "Tower Boss 1", "Tower Boss 2"):
        w = sheet.known[E + "Towers/%s Base" % name]["size"][0]
        _unit(sheet, E + "Towers/%s Base" % name, E + "Towers/%s Turret" % name, x + w / 2, 1.6, 30, 2)
        x += w + 1.0
    for i, name in enumerate(("Damage/Enemy Bottom Damage", "Damage/Enemy Top Damage", "Indicators/Enemy Hit Indicator",
                              "Effects/Enemy Muzzle Flash/01", "Effects/Enemy Muzzle Flash Big/01")):
        sheet.place(E + name, x + 1.0 + i * 1.4, 1.6)
    return sheet
