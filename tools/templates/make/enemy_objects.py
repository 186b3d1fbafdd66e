"""Enemy object sets: destructible tanks of fuel and paint (letters A-D, contents Blue,
Green, Red or Yellow) that the player's bullets blow up. The object's name carries its
letter (which remains it leaves) and its contents (which explosion and smoke)."""
import random

from . import nodes as N
from . import paths as P
from .land import STILL_WALL
from .spawned import COLOURS

SETS = 20
SINGLES = 16               # sets 1-16 hold one object each, every letter with every colour
GROUP_SCALE = 0.68


def enemy_object(cat, letter, colour, position=None, scale=None, name=None):
    picture = "Sprites/Enemies Objects/EnemyObject %s %s" % (letter, colour)
    w, h = cat.size(picture)
    return N.node(name or "EnemyObject %s %s" % (letter, colour), [N.sprite(picture, cat.layer(picture)),
                                                                  N.box((w * 0.8, h * 0.8))],
                  tag=STILL_WALL, position=position, scale=scale,
                  children=[N.node("Reward Spawn Position", position=(0, -0.75))])


def build(out, cat):
    for r in range(1, SETS + 1):
        path = P.enemy_object_set(r)
        if r <= SINGLES:
            children = [enemy_object(cat, "ABCD"[(r - 1) // 4], COLOURS[(r - 1) % 4])]
        else:
            rng = random.Random("enemy objects/%d" % r)
            count = 2 + r % 2
            spots = [(-0.36, 0.2), (0.36, 0.2), (0.0, -0.32)][:count]
            seen, children = {}, []
            for x, y in spots:
                letter, colour = rng.choice("ABCD"), rng.choice(COLOURS)
                base = "EnemyObject %s %s" % (letter, colour)
                seen[base] = seen.get(base, 0) + 1
                children.append(enemy_object(cat, letter, colour, (x, y), (GROUP_SCALE, GROUP_SCALE),
                                             N.numbered(base, seen[base])))
        out.template(path, "enemy object set", N.node(P.name_of(path), children=children))
