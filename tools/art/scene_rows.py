"""The lower rows of a theme's contact sheet: water, buildings, a base, pickups, the
vehicle, enemy objects, remains and an explosion's frames."""

ART = "Art/_Scene Elements/_Common/Base/"


def rows(L, theme, s):
    W = "D" if theme == "D" else "A"
    T = "Sprites/Landscapes/%s/" % theme
    snow = " Snow" if theme == "D" else ""
    pond = [(x, y) for x in range(3, 10) for y in range(17, 24)
            if (x - 6) ** 2 / 10.0 + (y - 20) ** 2 / 8.0 <= 1.0]
    for x, y in pond:
        L.put("Sprites/Landscapes/%s/Water/Water Bank" % W, x, y)
        L.put("Sprites/Landscapes/%s/Water/Water %d" % (W, 1 + (x * 7 + y) % 2), x, y)
    for x in range(2, 11):
        L.put("Sprites/Landscapes/%s/Bridge/Bridge Deck" % W, x, 20)
    for i, (x, y) in enumerate([(12.5, 22.5), (13.5, 22.5), (14.5, 22), (13, 21.5), (14.5, 21)]):
        L.put("Sprites/Landscapes/A/Mud/Mud %d" % (1 + i), x, y)
    for i, v in enumerate((1, 2, 4, 7)):
        L.put("Sprites/Buildings/Houses/House Mini %d%s" % (v, snow), 18 + i * 3, 22)
    L.put("Sprites/Buildings/Districts/Willage District 1" + snow, 33, 21)
    L.put("Sprites/Buildings/Districts/Town District 2" + snow, 41, 20.5)
    L.put("Sprites/Buildings/Building Remains/Building Remains 3", 18, 18.5)
    # a small base with elements in one colour scheme
    k = {"A": "V1", "B": "V2", "C": "V1", "D": "V3", "E": "V3"}[theme]
    L.put("Sprites/Bases/Base Small/Platform Base 1", 52, 21)
    for name, x, y in (("Bunker", 50.8, 22.3), ("Fuel Tank", 53.3, 22.4), ("Radar", 51, 19.8),
                       ("Crates", 53.3, 19.8), ("Antenna", 52.2, 21)):
        L.put(ART + "%s %s" % (name, k), x, y)
    # pickups and the finish
    pick = ["Sprites/Collectables/Energy/Energy 1", "Sprites/Collectables/Health/Health 2",
            "Sprites/Collectables/Weapon/Weapon A", "Sprites/Collectables/Weapon/Weapon B",
            "Sprites/Collectables/Weapon/Weapon C Rewarded", "Sprites/Collectables/Weapon/Weapon D",
            "Sprites/Collectables/Award/Award Idle", "Sprites/Collectables/Energy/Energy Rewarded 2"]
    for i, p in enumerate(pick):
        L.put(p, 3 + i * 1.6, 14)
    L.put("Sprites/Finish Position/Finish Base", 20, 14)
    L.put("Sprites/Finish Position/Main Sprite Green", 20, 14)
    L.put("Sprites/Finish Position/Finish Base", 24, 14)
    L.put("Sprites/Finish Position/Main Sprite Red", 24, 14)
    # the vehicle, assembled: at rest, turned, firing
    for i, (x, hull_rot, top_rot, top) in enumerate([(29, 0, 0, "Sprites/Vehicle/Turret"),
                                                     (31.5, 35, 80, "Sprites/Vehicle/Turret"),
                                                     (34, -20, -20, "Sprites/Vehicle/Turret Fire C")]):
        L.put("Sprites/Vehicle/Hull", x, 14, hull_rot)
        L.put(top, x, 14, top_rot, frame=1 if "Fire" in top else 0)
    L.put("Sprites/Vehicle/Hull Dead", 36.5, 14, 10, frame=7)
    L.put("Sprites/Vehicle/Turret Dead", 36.5, 14, 10, frame=7)
    L.put("Sprites/Vehicle/Smoke", 36.5, 14, frame=3)
    for i, k in enumerate("ABCD"):
        L.put("Sprites/Vehicle/Bullets/Bullet %s" % k, 39 + i * 0.7, 14.5 - i * 0.3)
    L.put("Sprites/Vehicle/Position Indicator", 44, 14)
    L.put("Sprites/Vehicle/Hull", 44, 14, 90)
    L.put("Sprites/Vehicle/Turret", 44, 14, 90)
    L.put("Sprites/Vehicle/Direction Indicator", 44, 14.9, 90)
    for i in range(6):
        L.put(T + "Rocks/Rock %d" % (1 + i % 5), 48 + i, 14)
    # enemy objects and what stays behind
    for i, letter in enumerate("ABCD"):
        for j, c in enumerate(("Blue", "Green", "Red", "Yellow")):
            L.put("Sprites/Enemies Objects/EnemyObject %s %s" % (letter, c), 3 + j * 1.3 + i * 5.5, 9)
        L.put("Sprites/Enemies Objects/EnemyObject %s Destroyed 1" % letter, 3 + 1.9 + i * 5.5, 7.3)
    for i, p in enumerate(["Sprites/Effects/Remains/Exp Remains 1", "Sprites/Effects/Remains/Exp Remains 3",
                           "Sprites/Effects/Ruins/Ruins Landscape 2", "Sprites/Effects/Ruins/Ruins Base 4",
                           "Sprites/Effects/Remains/%s/Enemy Remains %s1" % (theme, theme),
                           "Sprites/Effects/Remains/Enemy Tower Remains 2",
                           "Sprites/Effects/Remains/Enemy Remains Platform 1"]):
        L.put(p, 26 + i * 2, 9)
    for v in range(1, 3):
        L.put("Sprites/Limit Wall/Limit Wall %d" % v, 41 + v, 9)
    for f in range(8):
        L.put("Sprites/Effects/Explosions/Explosion Object Player", 3 + f * 3, 3.5, frame=f)
    for f in range(8):
        L.put("Sprites/Effects/Explosions/Explosion Bullet Player C", 28 + f * 1.6, 3.5, frame=f)
    for f in range(0, 10, 2):
        L.put("Sprites/Effects/Smoke/Smoke Effect 2", 42 + f * 0.8, 2.5, frame=f)
