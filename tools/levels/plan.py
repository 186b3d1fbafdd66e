"""The hundred levels: archetype, size, orientation and parameters of each, fixed by seed."""
import random

import kinds as K
from checks import LEVEL_COUNT as LEVELS

LEVELS_PER_EPISODE = 10
THEMES = "ABCDE"

# Each episode's run of layouts. Every episode ends in a fortress; the others mix so that
# neighbouring levels rarely share a layout and each theme leans to its landscape
# (A meadows and rivers, B desert rock and ruins, C autumn woods and marsh, D snow and sea,
# E military).
EPISODES = (
    ("river", "fields", "town", "river", "canyon", "fields", "maze", "marsh", "islands", "fortress"),
    ("fields", "river", "marsh", "maze", "canyon", "town", "fields", "islands", "river", "fortress"),
    ("canyon", "town", "maze", "marsh", "fortress", "canyon", "fields", "river", "town", "fortress"),
    ("river", "town", "islands", "fields", "fortress", "maze", "river", "canyon", "islands", "fortress"),
    ("maze", "fortress", "town", "canyon", "islands", "marsh", "maze", "river", "town", "fortress"),
    ("fields", "fortress", "river", "town", "islands", "canyon", "marsh", "maze", "river", "fortress"),
    ("marsh", "river", "fields", "canyon", "maze", "town", "islands", "fields", "river", "fortress"),
    ("town", "canyon", "fortress", "maze", "fields", "canyon", "marsh", "town", "river", "fortress"),
    ("islands", "town", "river", "fortress", "fields", "maze", "canyon", "islands", "river", "fortress"),
    ("fortress", "maze", "canyon", "town", "islands", "river", "maze", "marsh", "town", "fortress"),
)

MAX_W, MAX_H, MIN_SIDE = 160, 128, 60


class Plan:
    def __init__(self, number):
        self.number = number
        self.episode = (number - 1) // LEVELS_PER_EPISODE + 1
        self.theme = THEMES[(number - 1) // LEVELS_PER_EPISODE % len(THEMES)]
        self.archetype = EPISODES[self.episode - 1][(number - 1) % LEVELS_PER_EPISODE]
        self.seed = 7919 * number + 104729
        rng = random.Random(self.seed ^ 0x5EED)
        e = self.episode
        final = number % LEVELS_PER_EPISODE == 0
        grow = 1.12 if final else 1.0
        fw = max(MIN_SIDE, min(MAX_W, int((64 + 9 * (e - 1) + rng.randint(-4, 10)) * grow)))
        fh = max(MIN_SIDE, min(MAX_H, int((60 + 6 * (e - 1) + rng.randint(-2, 8)) * grow)))
        if number == 1:
            fw, fh = 64, 60
        # Orientation: flips always, a quarter turn for a third of the levels (not the first).
        self.flip_x = number > 1 and rng.random() < 0.3
        self.flip_y = rng.random() < 0.5
        self.transpose = number > 2 and rng.random() < 0.33
        self.final_size = (fw, fh)
        self.width, self.height = (fh, fw) if self.transpose else (fw, fh)
        self.params = _params(self, rng)

    def seed_for(self, attempt):
        """Layout seed of a retry: the plan stays, the drawing changes."""
        return self.seed + 1000003 * attempt


def _params(p, rng):
    e, t = p.episode, p.theme
    a = p.archetype
    if a == "river":
        return {"rivers": 2 if e >= 3 and p.width >= 90 and rng.random() < 0.5 else 1,
                "half_width": min(4.0, 1.4 + 0.22 * e + rng.uniform(0, 0.8)),
                "bridges": 1 if p.number == 1 else rng.randint(2, 3) if e < 5 else rng.randint(1, 3),
                "ford": t == "C" or rng.random() < 0.25,
                "island": p.number > 1 and rng.random() < 0.6,
                "villages": rng.randint(0, 2) + (t == "D"), "paddock": rng.random() < 0.5}
    if a == "canyon":
        return {"walls": t == "E" and rng.random() < 0.6 or t == "D" and rng.random() < 0.3,
                "ridges": 3 + (p.width > 100) + rng.randint(0, 1),
                "shortcuts": e >= 2 and rng.random() < 0.6}
    if a == "town":
        return {"street": rng.choice((4, 5)), "walled": rng.random() < 0.7, "barricades": rng.randint(1, 3),
                "ruins": {"B": 0.4, "E": 0.2}.get(t, 0.05),
                "extent": (rng.uniform(0.65, 1.0), rng.uniform(0.65, 1.0)), "offset": (rng.random(), rng.random()),
                "plazas": rng.randint(0, 3)}
    if a == "fortress":
        return {"moat": t == "D" or rng.random() < 0.55, "tunnel": e >= 3 and rng.random() < 0.6,
                # Where the walls stand, how big the yard is, where the keep sits in it, how
                # far and how wide the moat runs and on how many sides, and corner bastions.
                "centre": rng.uniform(0.45, 0.62), "size": (rng.uniform(0.3, 0.46), rng.uniform(0.42, 0.62)),
                "keep": (rng.uniform(-0.22, 0.22), rng.uniform(-0.22, 0.22), rng.uniform(0.26, 0.4)),
                "moat_gap": rng.randint(4, 8), "moat_width": rng.randint(2, 4),
                "moat_sides": rng.choice(("ring", "ring", "front", "sides")), "bastions": rng.random() < 0.5}
    if a == "islands":
        return {"cell": rng.randint(22, 32), "loops": rng.uniform(0.15, 0.4), "stagger": rng.random() < 0.5,
                "drop": rng.uniform(0.0, 0.25), "size": rng.uniform(0.3, 0.46), "wobble": rng.uniform(0.08, 0.22)}
    if a == "maze":
        c = max(11, 15 - e // 2 - rng.randint(0, 1))
        return {"cell": (c + rng.randint(-1, 3), c + rng.randint(-1, 3)), "uneven": rng.randint(0, 4),
                "loops": max(0.06, 0.2 - 0.015 * e),
                "tunnels": 0.0 if e == 1 else (0.3 if t == "E" else 0.12), "halls": rng.randint(1, 3)}
    if a == "fields":
        return {"stream": rng.random() < 0.7, "ford": t == "C" or rng.random() < 0.3,
                "field_walls": rng.randint(2, 5), "lakes": rng.randint(0, 2),
                "villages": rng.randint(1, 3) + (t == "D"),
                "forests": rng.randint(2, 4) + 2 * (t == "C"), "woods": K.ROCKS if t == "B" else K.FOREST}
    # Marsh: its plank causeways, each at its own place, length and heading.
    return {"ruins": rng.randint(2, 5),
            "causeways": [(rng.uniform(0.15, 0.55), rng.uniform(0.2, 0.8), rng.uniform(0.22, 0.45), rng.random() < 0.35)
                          for _ in range(rng.choice((1, 1, 2)))]}


def all_plans():
    return [Plan(n) for n in range(1, LEVELS + 1)]
