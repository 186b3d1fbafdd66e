"""What play creates by name: explosions, pickup sparkles, smoke, remains and ruins.

An explosion blooms and fades on its "Explosion Sprite". The ones that hurt carry a
blast: a solid circle on a kinematic body, named after the explosion (what the things it
strikes test), on for the first BLAST_SECONDS only so it does not stand in the way for the
3 seconds the copy lives. Player and object explosions also carry an "Explossion Sound
Indicator" that enemies nearby hear."""
import random

from . import nodes as N
from . import paths as P
from .anims import controller, frame_track, frames_state, key, state, track

EXPLOSIONS = "Sprites/Effects/Explosions/"
BLAST_SECONDS = 0.25
HEARD_SECONDS = 0.15
FADE_FROM = 0.6            # share of the clip after which the flash fades out
SENSOR_LAYER = 9           # sensors and hearing areas, which shots should pass

# name -> (folder, blast radius or None, hearing radius or None)
EXPLOSION_TABLE = {
    "Explosion Bullet Player A": (P.EXPLOSION_BULLET, 0.45, 4.0),
    "Explosion Bullet Player B": (P.EXPLOSION_BULLET, 0.4, 4.0),
    "Explosion Bullet Player C": (P.EXPLOSION_BULLET, 0.7, 4.0),
    "Explosion Bullet Player D": (P.EXPLOSION_BULLET, 0.55, 4.0),
    "Explosion Bullet Enemy A": (P.EXPLOSION_BULLET, 0.4, None),
    "Explosion Object Energy": (P.EXPLOSION_OBJECT, 1.25, 6.0),
    "Explosion Object Player": (P.EXPLOSION_OBJECT, 1.5, 6.0),
    "Explosion Object Enemy": (P.EXPLOSION_OBJECT, 1.3, 6.0),
    "Explosion Effect 1": (P.EFFECTS, None, None),
    "Explosion Effect 2": (P.EFFECTS, None, None),
    "Explosion Effect 3": (P.EFFECTS, None, None),
    "Explosion Effect 4 Yellow": (P.EFFECTS, None, None),
    "Explosion Effect 4 Green": (P.EFFECTS, None, None),
    "Explosion Effect 4 Red": (P.EFFECTS, None, None),
    "Explosion Effect 4 Blue": (P.EFFECTS, None, None),
    "Multi Explossion Effect 1": (P.EFFECTS, None, None),
}
COLOURS = ("Blue", "Green", "Red", "Yellow")


def _switch_off(path, seconds):
    return track(path, "active", [key(0, True), key(seconds, False)])


def explosions(out, cat):
    for name, (folder, blast, heard) in EXPLOSION_TABLE.items():
        anim = EXPLOSIONS + name
        frames, fps, _ = cat.frames(anim)
        length = len(frames) / fps
        extra = [track("Explosion Sprite", "alpha", [key(0, 1.0), key(length * FADE_FROM, 1.0), key(length, 0.0)])]
        children = [cat.still("Explosion Sprite", anim)]
        if blast:
            children.append(N.node(name + " Blast", [N.body(N.KINEMATIC), N.circle(blast)]))
            extra.append(_switch_off(name + " Blast", BLAST_SECONDS))
        if heard:
            children.append(N.node("Explossion Sound Indicator", [N.body(N.KINEMATIC), N.circle(heard, trigger=True)],
                                   layer=SENSOR_LAYER))
            extra.append(_switch_off("Explossion Sound Indicator", HEARD_SECONDS))
        ctl = "Animations/Effects/" + name
        state = cat.entry(anim).get("state", name + "_Animation")
        out.controller(ctl, controller([frames_state(state, cat, anim, "Explosion Sprite", extra=extra)]))
        out.template(folder + name, "explosion", N.node(name, [N.animator(ctl)], children=children))


def sparkles(out, cat):
    for r in (1, 2):
        name = "Collected Effect %d" % r
        anim = "Sprites/Effects/Collected/" + name
        ctl = "Animations/Effects/" + name
        out.controller(ctl, controller([frames_state(name + "_Animation", cat, anim, "Effect Sprite")]))
        out.template(P.EFFECTS + name, "collected effect",
                     N.node(name, [N.animator(ctl)], children=[cat.still("Effect Sprite", anim)]))


def _smoke(out, cat, name, anim, puffs):
    """A smoke source of several puffs that rise out of step with each other."""
    rng = random.Random("smoke/" + name)
    frames, fps, _ = cat.frames(anim)
    shift = len(frames) // puffs
    names = ["Smoke Puff %d" % i for i in range(1, puffs + 1)]
    ctl = "Animations/Effects/" + name
    out.controller(ctl, controller([state("Smoke_Animation", len(frames) / fps,
                                          [frame_track(n, frames, fps, shift * i) for i, n in enumerate(names)],
                                          loop=True)]))
    children = []
    for i, n in enumerate(names):
        at = (0, 0) if i == 0 else (rng.uniform(-0.3, 0.3), rng.uniform(-0.15, 0.2))
        children.append(N.node(n, [N.sprite(frames[shift * i], cat.layer(anim))], position=at))
    out.template(P.EFFECTS + name, "smoke", N.node(name, [N.animator(ctl)], children=children))


def smoke(out, cat):
    for r in (1, 2, 3):
        name = "Smoke Effect %d" % r
        _smoke(out, cat, name, "Sprites/Effects/Smoke/" + name, r)
    for colour in COLOURS:
        name = "Smoke Effect 4 " + colour
        _smoke(out, cat, name, "Sprites/Effects/Smoke/" + name, 2)


def _flat(out, cat, path, family, picture):
    """Remains and ruins: a flat picture on the root, whose drawing order callers set."""
    out.template(path, family, N.node(P.name_of(path), [N.sprite(picture, cat.layer(picture))]))


def remains(out, cat):
    sp = "Sprites/Effects/Remains/"
    for t in P.THEMES:
        for r in (1, 2, 3):
            _flat(out, cat, P.enemy_remains(t, r), "enemy remains", sp + "%s/Enemy Remains %s%d" % (t, t, r))
    for r in (1, 2, 3):
        _flat(out, cat, P.numbered(P.ENEMY_TOWER, "Enemy Tower Remains", r), "enemy tower remains",
              sp + "Enemy Tower Remains %d" % r)
        _flat(out, cat, P.numbered(P.ENEMY_COMMON, "Enemy Remains Platform", r), "enemy remains platform",
              sp + "Enemy Remains Platform %d" % r)
        _flat(out, cat, P.numbered(P.EXP_REMAINS, "Exp Remains", r), "exp remains", sp + "Exp Remains %d" % r)
        _flat(out, cat, P.numbered(P.RUINS_LANDSCAPE, "Ruins Landscape", r), "ruins landscape",
              "Sprites/Effects/Ruins/Ruins Landscape %d" % r)
    for r in range(1, 7):
        _flat(out, cat, P.numbered(P.RUINS_BASE, "Ruins Base", r), "ruins base", "Sprites/Effects/Ruins/Ruins Base %d" % r)
    for letter in "ABCD":
        for r in (1, 2):
            _flat(out, cat, P.destroyed(letter, r), "enemy object destroyed",
                  "Sprites/Enemies Objects/EnemyObject %s Destroyed %d" % (letter, r))


def build(out, cat):
    explosions(out, cat)
    sparkles(out, cat)
    smoke(out, cat)
    remains(out, cat)
