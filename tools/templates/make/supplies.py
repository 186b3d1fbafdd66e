"""Collectables: energy, weapon and health sets (and their rewarded drops), the award and
the finish position. A set's root is a plain holder; each pickup in it is a child whose
name tells the collectable its kind ("Energy", "Health", "Weapon A" ...) and carries the
solid polygon the vehicle drives into, its sprites as direct children, and for energy and
weapons the hidden "Damaged Sprite" shown once it is blown up."""
import math

from . import nodes as N
from . import paths as P
from .anims import controller, frames_state, key, state, track

COLLECTABLE = "Collectable"
PICKUP = "Sprites/Collectables/"
PAIR_SCALE, PAIR_SPREAD = 0.72, 0.33


def octagon(radius):
    return [(math.cos(a) * radius, math.sin(a) * radius) for a in (math.tau * (i + 0.5) / 8 for i in range(8))]


def pickup(cat, name, picture, damaged=None, position=None, scale=None):
    children = [cat.shadow_child(picture), cat.still(name.split(" ")[0] + " Sprite", picture)]
    if damaged:
        children.append(cat.still(damaged.rsplit("/", 1)[1], damaged, active=False))
    return N.node(name, [N.polygon(octagon(0.42))], tag=COLLECTABLE, position=position, scale=scale,
                  children=children)


def supply_set(cat, path, items):
    """items: (pickup name, picture, damaged picture or None); two items stand side by side."""
    if len(items) == 1:
        children = [pickup(cat, *items[0])]
    else:
        seen = {}
        children = []
        for i, (name, picture, damaged) in enumerate(items):
            seen[name] = seen.get(name, 0) + 1
            x = PAIR_SPREAD * (2 * i - (len(items) - 1))
            children.append(pickup(cat, N.numbered(name, seen[name]), picture, damaged, (x, -0.1 * i),
                                   (PAIR_SCALE, PAIR_SCALE)))
    return N.node(P.name_of(path), children=children)


def _energy(r, rewarded):
    damaged = PICKUP + "Energy/Energy Damaged Sprite %d" % ((r - 1) % 2 + 1)
    if rewarded:
        return [("Energy Rewarded %d" % r, PICKUP + "Energy/Energy Rewarded %d" % r, damaged)]
    # The last two sets hold a pair of cans.
    items = [("Energy %d" % r, PICKUP + "Energy/Energy %d" % r, damaged)]
    return items * 2 if r >= 4 else items


def _health(r, rewarded):
    if rewarded:
        return [("Health Rewarded %d" % r, PICKUP + "Health/Health Rewarded %d" % r, None)]
    items = [("Health %d" % r, PICKUP + "Health/Health %d" % r, None)]
    return items * 2 if r >= 4 else items


# Which weapons' ammunition each numbered set carries.
WEAPON_SETS = {1: "A", 2: "B", 3: "C", 4: "D", 5: "AA", 6: "BD"}


def _weapon(r, rewarded):
    damaged = PICKUP + "Weapon/Weapon Damaged Sprite %d" % ((r - 1) % 2 + 1)
    if rewarded:
        letter = "ABCD"[(r - 1) % 4]
        return [("Weapon %s Rewarded" % letter, PICKUP + "Weapon/Weapon %s Rewarded" % letter, damaged)]
    return [("Weapon %s" % w, PICKUP + "Weapon/Weapon %s" % w, damaged) for w in WEAPON_SETS[r]]


SETS = [(P.ENERGY, 5, 3, _energy), (P.WEAPON, 6, 8, _weapon), (P.HEALTH, 5, 3, _health)]


def supplies(out, cat):
    for name, plain, rewarded, items in SETS:
        for folder, count, is_rewarded in ((name, plain, False), (name + P.REWARDED, rewarded, True)):
            for r in range(1, count + 1):
                path = P.collectable(folder, r)
                family = name.lower() + (" rewarded" if is_rewarded else "")
                out.template(path, family, supply_set(cat, path, items(r, is_rewarded)))


AWARD_IDLE, AWARD_END = "Award_Idle_Animation", "Award_End_Animation"


def award(out, cat):
    idle, end = PICKUP + "Award/Award Idle", PICKUP + "Award/Award End"
    ctl = "Animations/Collectables/Award"
    # The pickup has made its sprites transparent before it asks for the end: the end
    # brings the award back and lets it grow and fade; the shadow stays hidden.
    out.controller(ctl, controller([
        frames_state(AWARD_IDLE, cat, idle, "Award Sprite"),
        frames_state(AWARD_END, cat, end, "Award Sprite", extra=[
            track("Award Sprite", "color", [key(0, "#ffffff")]),
            track("Shadow", "alpha", [key(0, 0.0)])])], AWARD_IDLE))
    out.template(P.AWARD, "award", N.node("Award", [N.polygon(octagon(0.5)), N.animator(ctl)], tag="Cheese",
                                           children=[cat.shadow_child(idle), cat.still("Award Sprite", idle)]))


FINISH_IDLE, FINISH_OPENING, FINISH_GREEN = "Finish_Idle_Animation", "Finish_Opening_Animation", "Finish_Green_Animation"


def finish(out, cat):
    base = "Sprites/Finish Position/"
    ctl = "Animations/Collectables/Finish Position"
    opening = frames_state(FINISH_OPENING, cat, base + "Main Sprite Opening", "Main Sprite", loop=False)
    opening["next"] = FINISH_GREEN
    # The idle state only breathes: the game manager sets the indicator's sprite itself.
    breathe = track("Main Sprite", "scale", [key(0, [1, 1]), key(1, [1.04, 1.04]), key(2, [1, 1])])
    out.controller(ctl, controller([
        state(FINISH_IDLE, 2, [breathe], loop=True), opening,
        frames_state(FINISH_GREEN, cat, base + "Main Sprite Green Pulse", "Main Sprite")], FINISH_IDLE))
    out.template(P.FINISH_POSITION, "finish position",
                 N.node("Finish Position", [N.polygon(octagon(1.0)), N.animator(ctl)], tag="Finish", children=[
                     cat.still("Finish Base", base + "Finish Base"),
                     cat.still("Main Sprite", base + "Main Sprite Red")]))


def build(out, cat):
    supplies(out, cat)
    award(out, cat)
    finish(out, cat)
