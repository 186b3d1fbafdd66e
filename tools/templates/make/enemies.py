"""Enemies: movable ("M") and unmovable ("U") tanks per theme and variant, bosses with one
or two cannons, towers and the two tower bosses. Every enemy is the same tree; a variant
changes its size, colours, cannons, body and sight. The behaviour components come later:
this tree gives them every object they refer to.

  Enemy Container ...            root; its name tells the enemy's kind
    Enemy Body  (tag "Enemy")    body, collider, the renderer whose visibility counts
      Enemy Sprites              hull, turret ("Enemy Top"), shadows, damage looks, smoke
      Enemy Indicators           four health bar segments (index 0 lowest), hit flash
      Enemy Sound Indicator      what nearby enemies hear
      Enemy Sight Range, Enemy Center, Enemy Front Part, five walk detectors
      Enemy Left Side, Enemy Right Side, Reward Spawn Position
    Patrol / return / half-way / hunt / focus markers, Enemy Rays   (moved in world space)

There is no enemy art yet: tanks wear the vehicle's hull and turret tinted in the theme's
enemy colours, towers stand on a bunker."""
import math

from . import nodes as N
from . import layers
from . import paths as P
from .anims import controller, frame_track, frames_state, key, state, track

HULL, TURRET = "Sprites/Vehicle/Hull", "Sprites/Vehicle/Turret"
SCORCH = "Sprites/Effects/Remains/Exp Remains 1"
BAR = "Sprites/Vehicle/Weapon Readiness Indicator"
HIT = "Sprites/Vehicle/Point Indicator"
SMOKE_CTL = "Animations/Enemies/Enemy Smoke"
BODY_CTL = "Animations/Enemies/Enemy Body"
FIRE = "Sprites/Vehicle/Turret Fire A"
BAR_COLOURS = [(0.94, 0.25, 0.2), (1.0, 0.55, 0.15), (1.0, 0.85, 0.2), (0.3, 0.85, 0.35)]
DETECTORS = [("Left", 90), ("Front-Left", 45), ("Front", 0), ("Front-Right", -45), ("Right", -90)]
THEME_TINT = {"A": (1.0, 0.42, 0.32), "B": (1.0, 0.68, 0.32), "C": (0.92, 0.34, 0.26),
              "D": (0.96, 0.56, 0.52), "E": (1.0, 0.3, 0.16)}
RAYS = 3


class Look:
    def __init__(self, size, tint, cannons=1, movable=True, sight=6.0, hull=HULL, hull_tint=None):
        self.size, self.tint, self.cannons, self.movable = size, tint, cannons, movable
        self.sight, self.hull, self.hull_tint = sight, hull, tint if hull_tint is None else hull_tint


def _shade(tint, f):
    return tuple(min(1.0, c * f) for c in tint)


def _sensor(name, collider, at=None, active=True, layer=layers.ENEMY_SENSORS, tag=None):
    """A trigger on its own kinematic body, so that its contacts reach only its own object."""
    return N.node(name, [N.body(N.KINEMATIC), collider], position=at, active=active, layer=layer, tag=tag)


def _turret(cat, look):
    s = look.size
    muzzle = cat.entry(TURRET)["muzzle"]
    barrels = [0.0] if look.cannons == 1 else [0.16 * s, -0.16 * s]
    parts = [cat.shadow_child(TURRET, "Enemy Top Shadow")]
    parts[0]["scale"] = [s, s]
    for i, y in enumerate(barrels):
        parts.append(cat.still("Enemy Top Sprite" if i == 0 else "Enemy Top Sprite %d" % (i + 1), TURRET,
                               tint=_shade(look.tint, 1.08), position=(0, y),
                               scale=(s, s * (1 if look.cannons == 1 else 0.7))))
    parts.append(cat.still("Enemy Top Damage Sprite", SCORCH, order=53, tint=(1, 1, 1, 0.8), active=False,
                           scale=(0.4 * s, 0.4 * s)))
    for i, y in enumerate(barrels):
        parts.append(N.node("Cannon " + "AB"[i], position=(muzzle[0] * s, y)))
    parts.append(N.node("Eyes Spawn Place", position=(muzzle[0] * s * 0.6, 0)))
    return N.node("Enemy Top", children=parts)


def _sprites(cat, look):
    s = look.size
    shadow = cat.shadow_child(look.hull, "Enemy Bottom Shadow") or cat.still(
        "Enemy Bottom Shadow", "Sprites/Vehicle/Hull Shadow", position=(0.1 * s, -0.15 * s))
    shadow["scale"] = [s, s]
    return N.node("Enemy Sprites", children=[
        shadow,
        cat.still("Enemy Bottom", look.hull, order=50, tint=look.hull_tint, scale=(s, s)),
        cat.still("Enemy Bottom Damage Sprite", SCORCH, order=51, tint=(1, 1, 1, 0.8), active=False,
                  scale=(0.5 * s, 0.5 * s)),
        _turret(cat, look),
        N.node("Smoke Effect On Enemy", [N.sprite(cat.first_frame("Sprites/Vehicle/Smoke"), 90),
                                         N.animator(SMOKE_CTL)], active=False, position=(-0.2 * s, 0))])


def _indicators(look):
    s = look.size
    bars = []
    for i in range(4):
        length = 0.25 * (i + 1) * s
        bars.append(N.node("Health Bar %d" % (i + 1), [N.sprite(BAR, 95, BAR_COLOURS[i])], active=i == 3,
                           position=(-0.5 * s + length / 2, -0.7 * s), scale=(length / 0.2, 0.45)))
    return N.node("Enemy Indicators", children=bars + [
        N.node("Enemy Hit Indicator", [N.sprite(HIT, 95, (1, 0.3, 0.25, 0.85))], active=False, scale=(s, s))])


def _body(cat, look):
    s = look.size
    w, h = cat.size(look.hull)
    body = N.body(N.DYNAMIC, freeze_rotation=True, linear_drag=2) if look.movable else N.body(N.KINEMATIC)
    # Each detector stands where a step would end (its marker goes there) and its area
    # reaches back towards the hull, so that it covers the whole way of the step.
    reach, length = 1.6 * s, 1.1 * s
    detectors = [N.node("Walk Detector " + side, [N.body(N.KINEMATIC),
                                                 N.box((length, 0.5 * s), offset=(-length / 2 + 0.25 * s, 0), trigger=True)],
                        position=(reach * math.cos(math.radians(a)), reach * math.sin(math.radians(a))),
                        rotation=a, layer=layers.ENEMY_SENSORS) for side, a in DETECTORS]
    return N.node("Enemy Body", [
        body, N.box((w * 0.85 * s, h * 0.85 * s)), N.animator(BODY_CTL),
        # Invisible: only its bounds count, for the enemy's visibility.
        N.sprite("Sprites/Vehicle/Hull Shadow", 20, (1, 1, 1, 0))], tag="Enemy", children=[
        _sprites(cat, look),
        _indicators(look),
        _sensor("Enemy Sound Indicator", N.circle(3.5, trigger=True), active=False),
        _sensor("Enemy Sight Range", N.circle(look.sight, trigger=True), layer=layers.ENEMY_SIGHT),
        _sensor("Enemy Center", N.circle(0.15, trigger=True)),
        _sensor("Enemy Front Part", N.box((0.25 * s, 0.6 * s), trigger=True), at=(0.55 * s, 0)),
        N.node("Enemy Walk Detectors", children=detectors),
        N.node("Enemy Left Side", position=(0, 1.5 * s)),
        N.node("Enemy Right Side", position=(0, -1.5 * s)),
        N.node("Reward Spawn Position", position=(-0.6 * s, 0))])


def enemy(cat, name, look):
    markers = [_sensor(m, N.circle(0.25, trigger=True), active=False)
               for m in ("Patrol Destination", "Return Patrol Destination", "Return Patrol Half Destination",
                         "Hunt Destination", "Focus Destination")]
    rays = N.node("Enemy Rays", children=[_sensor("Ray %d" % i, N.circle(0.08, trigger=True), active=False,
                                                  layer=layers.ENEMY_RAYS) for i in range(1, RAYS + 1)])
    return N.node(name, children=[_body(cat, look), *markers, rays])


def _variant_tint(t, p):
    return _shade(THEME_TINT[t], 0.82 + 0.06 * ((p * 7) % 4))


def tanks(out, cat):
    for t in P.THEMES:
        for p in range(1, 21):
            look = Look(1.0 + 0.01 * (p - 1), _variant_tint(t, p), cannons=2 if p > 15 else 1)
            out.template(P.movable_enemy(t, p), "enemy movable", enemy(cat, P.name_of(P.movable_enemy(t, p)), look))
        for p in range(1, 7):
            look = Look(1.05 + 0.03 * p, _variant_tint(t, p + 3), cannons=2 if p > 4 else 1, movable=False, sight=6.5)
            out.template(P.unmovable_enemy(t, p), "enemy unmovable",
                         enemy(cat, P.name_of(P.unmovable_enemy(t, p)), look))
        for p in range(1, 5):
            for cannons, cannon in enumerate(P.CANNONS, 1):
                look = Look(1.35 + 0.05 * (p - 1), _shade(THEME_TINT[t], 0.7), cannons=cannons, sight=7.0)
                path = P.boss_enemy(t, p, cannon)
                out.template(path, "enemy boss", enemy(cat, P.name_of(path), look))


def _tower_look(size, cannons, version):
    return Look(size, THEME_TINT["A"], cannons=cannons, movable=False, sight=7.5,
                hull="Art/_Scene Elements/_Common/Base/Bunker V%d" % version, hull_tint=(1, 1, 1))


def towers(out, cat):
    out.template(P.TOWER, "enemy tower", enemy(cat, "Enemy Tower", _tower_look(0.8, 1, 3)))
    for n in (1, 2):
        name = "Enemy Tower Boss %d" % n
        remains = "Sprites/Effects/Remains/Enemy Boss Tower Remains %d" % n
        # The remains wait hidden beside the tower; the tower's death shows them.
        out.template(P.tower_boss_set(n), "enemy tower boss", N.node(P.name_of(P.tower_boss_set(n)), children=[
            enemy(cat, name, _tower_look(1.1 + 0.25 * n, 2, n)),
            cat.still(P.name_of(remains), remains, active=False)]))


def _rumble(amplitude):
    """The hull shaking on its tracks while it drives (the body and turret are turned by code)."""
    offsets = [0, 1, -0.6, 0.8, -1, 0.4, 0]
    return track("Enemy Sprites/Enemy Bottom", "position",
                 [key(i * 0.1, [amplitude * k, 0]) for i, k in enumerate(offsets)])


def body_controller(cat):
    """The states the enemy's behaviour plays; a shot recoils the turret (both, when two)."""
    frames, fps, _ = cat.frames(FIRE)
    recoil = [frame_track("Enemy Sprites/Enemy Top/" + t, frames, fps) for t in ("Enemy Top Sprite", "Enemy Top Sprite 2")]
    shots = [state(name, len(frames) / fps, recoil, next_state=then)
             for name, then in (("Shoot_Animation", "Hunt_Animatinon"), ("ShootAmbush_Animation", "Idle_Animation"),
                                ("ShootUnmovable_Animation", "No_Animation"))]
    c = controller([state("Idle_Animation", 1, loop=True), state("No_Animation", 1, loop=True),
                    state("Patrol_Animation", 0.6, [_rumble(0.008)], loop=True),
                    state("Hunt_Animatinon", 0.6, [_rumble(0.015)], loop=True), *shots], "Idle_Animation")
    c["parameters"] = {"attackMethod": 0}
    return c


def build(out, cat):
    out.controller(SMOKE_CTL, controller([frames_state("Smoke_Animation", cat, "Sprites/Vehicle/Smoke", "")]))
    out.controller(BODY_CTL, body_controller(cat))
    tanks(out, cat)
    towers(out, cat)
