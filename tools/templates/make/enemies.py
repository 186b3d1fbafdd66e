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

The pictures come from the art catalogue (Sprites/Enemies/...), drawn at their world size:
hull and turret sit at scale 1, the body's box is the hull's `collider`, the cannons sit at
the turret's `muzzles`, each with a muzzle flash that the shoot states play."""
import math

from . import nodes as N
from . import layers
from . import paths as P
from .anims import controller, frame_track, frames_state, key, state, track

ART = "Sprites/Enemies/"
BOTTOM_DAMAGE, TOP_DAMAGE = ART + "Damage/Enemy Bottom Damage", ART + "Damage/Enemy Top Damage"
BAR = ART + "Indicators/Health Bar %d"
HIT = ART + "Indicators/Enemy Hit Indicator"
FLASH = ART + "Effects/Enemy Muzzle Flash"
BIG_FLASH = 1.7  # the flash's scale on bosses and tower bosses
SMOKE_CTL = "Animations/Enemies/Enemy Smoke"
BODY_CTL = "Animations/Enemies/Enemy Body"
DETECTORS = [("Left", 90), ("Front-Left", 45), ("Front", 0), ("Front-Right", -45), ("Right", -90)]
RECOIL = 0.06


class Look:
    """`size` scales the sensors round the body; the pictures come at their own size."""

    def __init__(self, size, hull, turret, cannons=1, movable=True, sight=6.0, flash=1.0, rays=3):
        self.size, self.hull, self.turret, self.cannons, self.movable = size, hull, turret, cannons, movable
        self.sight, self.flash, self.rays = sight, flash, rays


def _sensor(name, collider, at=None, active=True, layer=layers.ENEMY_SENSORS, tag=None):
    """A trigger on its own kinematic body, so that its contacts reach only its own object."""
    return N.node(name, [N.body(N.KINEMATIC), collider], position=at, active=active, layer=layer, tag=tag)


def _turret(cat, look):
    top = cat.entry(look.turret)
    muzzles = top["muzzles"][:look.cannons]
    k = cat.size(look.turret)[1] / cat.size(TOP_DAMAGE)[1]
    parts = [cat.shadow_child(look.turret, "Enemy Top Shadow"), cat.still("Enemy Top Sprite", look.turret),
             cat.still("Enemy Top Damage Sprite", TOP_DAMAGE, active=False, scale=(k, k))]
    for i, (x, y) in enumerate(muzzles):
        dark = cat.frames(FLASH)[0][-1]
        parts.append(N.node("Cannon " + "AB"[i], position=(x, y), children=[
            N.node("Muzzle Flash", [N.sprite(dark, cat.layer(FLASH))], scale=(look.flash, look.flash))]))
    parts.append(N.node("Eyes Spawn Place", position=(muzzles[0][0] * 0.6, 0)))
    return N.node("Enemy Top", children=parts, position=cat.entry(look.hull)["turretAt"])


def _sprites(cat, look):
    s = look.size
    k = cat.entry(look.hull)["collider"][0] / cat.size(BOTTOM_DAMAGE)[0]
    return N.node("Enemy Sprites", children=[
        cat.shadow_child(look.hull, "Enemy Bottom Shadow"),
        cat.still("Enemy Bottom", look.hull),
        cat.still("Enemy Bottom Damage Sprite", BOTTOM_DAMAGE, active=False, scale=(k, k)),
        _turret(cat, look),
        N.node("Smoke Effect On Enemy", [N.sprite(cat.first_frame("Sprites/Vehicle/Smoke"), 90),
                                         N.animator(SMOKE_CTL)], active=False, position=(-0.2 * s, 0))])


def _indicators(cat, look):
    w, h = cat.size(look.hull)
    k = min(1.4, max(0.8, w * 0.8))
    bars = [cat.still("Health Bar %d" % i, BAR % i, active=i == 4, position=(0, -h / 2 - 0.12), scale=(k, k))
            for i in range(1, 5)]
    return N.node("Enemy Indicators", children=bars + [cat.still("Enemy Hit Indicator", HIT, active=False)])


def _body(cat, look):
    s = look.size
    body = N.body(N.DYNAMIC, freeze_rotation=True, linear_drag=2) if look.movable else N.body(N.KINEMATIC)
    # Each detector stands where a step would end (its marker goes there) and its area
    # reaches back towards the hull, so that it covers the whole way of the step.
    reach, length = 1.6 * s, 1.1 * s
    detectors = [N.node("Walk Detector " + side, [N.body(N.KINEMATIC),
                                                 N.box((length, 0.5 * s), offset=(-length / 2 + 0.25 * s, 0), trigger=True)],
                        position=(reach * math.cos(math.radians(a)), reach * math.sin(math.radians(a))),
                        rotation=a, layer=layers.ENEMY_SENSORS) for side, a in DETECTORS]
    return N.node("Enemy Body", [
        body, N.box(cat.entry(look.hull)["collider"]), N.animator(BODY_CTL),
        # Invisible: only its bounds count, for the enemy's visibility.
        N.sprite("Sprites/Vehicle/Hull Shadow", 20, (1, 1, 1, 0))], tag="Enemy", children=[
        _sprites(cat, look),
        _indicators(cat, look),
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
                                                  layer=layers.ENEMY_RAYS) for i in range(1, look.rays + 1)])
    return N.node(name, children=[_body(cat, look), *markers, rays])


def _tank_look(cat, folder, name, size, movable=True, sight=6.0, cannon="", rays=3):
    turret = folder + "Turret " + name + (" " + cannon if cannon else "")
    return Look(size, folder + "Hull " + name, turret, cat.entry(turret)["cannons"], movable, sight,
                BIG_FLASH if cannon else 1.0, rays)


def tanks(out, cat):
    for t in P.THEMES:
        for p in range(1, 21):
            # Later variants, met in later episodes, see farther, up to the distance at which
            # a player opens fire, and keep more rays out to cover it.
            look = _tank_look(cat, ART + t + "/Movable/", "M%s%d" % (t, p), 1.0 + 0.01 * (p - 1),
                              sight=5.5 + 0.25 * (p - 1), rays=2 + (p > 5) + (p > 12))
            out.template(P.movable_enemy(t, p), "enemy movable", enemy(cat, P.name_of(P.movable_enemy(t, p)), look))
        for p in range(1, 7):
            look = _tank_look(cat, ART + t + "/Unmovable/", "U%s%d" % (t, p), 1.05 + 0.03 * p, False, 6.0 + 0.4 * p)
            out.template(P.unmovable_enemy(t, p), "enemy unmovable",
                         enemy(cat, P.name_of(P.unmovable_enemy(t, p)), look))
        for p in range(1, 5):
            for cannon in P.CANNONS:
                look = _tank_look(cat, ART + t + "/Boss/", "Boss %s%d" % (t, p), 1.35 + 0.05 * (p - 1),
                                  sight=7.0 + 0.2 * (p - 1), cannon=cannon, rays=4)
                look.hull = ART + t + "/Boss/Hull Boss %s%d" % (t, p)
                path = P.boss_enemy(t, p, cannon)
                out.template(path, "enemy boss", enemy(cat, P.name_of(path), look))


def _tower_look(cat, name, size):
    base, turret = ART + "Towers/%s Base" % name, ART + "Towers/%s Turret" % name
    # A tower attacks on sight and sends no rays; one stands ready all the same. It sees as
    # far as a player opens fire on it.
    return Look(size, base, turret, cat.entry(turret)["cannons"], False, 8.5 + 0.5 * ("Boss" in name),
                BIG_FLASH if "Boss" in name else 1.0, rays=1)


def towers(out, cat):
    out.template(P.TOWER, "enemy tower", enemy(cat, "Enemy Tower", _tower_look(cat, "Tower", 0.8)))
    for n in (1, 2):
        name = "Enemy Tower Boss %d" % n
        remains = "Sprites/Effects/Remains/Enemy Boss Tower Remains %d" % n
        # The remains wait hidden beside the tower; the tower's death shows them.
        out.template(P.tower_boss_set(n), "enemy tower boss", N.node(P.name_of(P.tower_boss_set(n)), children=[
            enemy(cat, name, _tower_look(cat, "Tower Boss %d" % n, 1.1 + 0.25 * n)),
            cat.still(P.name_of(remains), remains, active=False)]))


def _rumble(amplitude):
    """The hull shaking on its tracks while it drives (the body and turret are turned by code)."""
    offsets = [0, 1, -0.6, 0.8, -1, 0.4, 0]
    return track("Enemy Sprites/Enemy Bottom", "position",
                 [key(i * 0.1, [amplitude * k, 0]) for i, k in enumerate(offsets)])


def body_controller(cat):
    """The states the enemy's behaviour plays; a shot kicks the turret back and flashes at
    its cannons (a flash's last frame is empty, so it stays dark between shots)."""
    frames, fps, _ = cat.frames(FLASH)
    top = "Enemy Sprites/Enemy Top/"
    recoil = [track(top + "Enemy Top Sprite", "position", [key(0, [-RECOIL, 0]), key(len(frames) / fps, [0, 0])])]
    recoil += [frame_track(top + "Cannon %s/Muzzle Flash" % c, frames, fps) for c in "AB"]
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
