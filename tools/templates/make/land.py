"""Ground and terrain: background tiles, wall blocks, tunnels, limit walls, rocks, mud,
water and bridges."""
import math
import random

from . import art as A
from . import nodes as N
from . import layers
from . import paths as P
from .anims import controller, frames_state

STILL_WALL = "StillWall"   # what the enemies' walk detectors steer around
WALL_SPRITE = 1            # the block each theme's "Wall Set" shows


def backgrounds(out, cat):
    for t in P.THEMES:
        sp = "Sprites/Landscapes/%s/Background/%s Background" % (t, t)
        # The generator mirrors the tile through its own renderer, so it sits on the root.
        out.template(P.background(t), "background", N.node(P.name_of(P.background(t)), [N.sprite(sp, cat.layer(sp))]))


def _block(name, sprite_path, cat, solid_name, order=None):
    """A one-unit block whose solid part carries the name bullets and sensors test."""
    return N.node(name, children=[
        cat.shadow_child(sprite_path),
        N.node(solid_name, [N.sprite(sprite_path, cat.layer(sprite_path) if order is None else order),
                            N.box((1, 1))], tag=STILL_WALL)])


def walls(out, cat):
    for t in P.THEMES:
        sp = "Sprites/Landscapes/%s/Walls/Wall %d" % (t, WALL_SPRITE)
        out.template(P.wall_set(t), "wall", _block(P.WALL_SET, sp, cat, "Container Wall"))
    limit = "Sprites/Limit Wall/Limit Wall 1"
    out.template(P.LIMIT_WALL, "limit wall",
                 N.node("Limit Wall", [N.sprite(limit, cat.layer(limit)), N.box((1, 1))], tag=STILL_WALL,
                        children=[cat.still("Shadow", "Sprites/Common/Shadows/Block Shadow",
                                            position=(0.1, -0.15))]))
    # A roof over a gap in a wall line: the vehicle drives under it and shows its point
    # indicator while inside ("Wall Tunnel" trigger).
    roof = "Sprites/Landscapes/A/Walls/Wall Tunnel"
    out.template(P.WALL_TUNNEL, "wall tunnel",
                 N.node("Wall Tunnel", [N.sprite(roof, cat.layer(roof)), N.box((1, 1), trigger=True)],
                        layer=layers.GROUND_TRIGGERS))


def _outline(rng, radius, points=9, jitter=0.12):
    """A convex-ish irregular outline around the origin."""
    turn = rng.uniform(0, math.tau)
    out = []
    for i in range(points):
        a = turn + math.tau * i / points
        r = radius * (1 + rng.uniform(-jitter, jitter))
        out.append((math.cos(a) * r, math.sin(a) * r))
    return out


def rocks(out, cat):
    for t in P.THEMES:
        for r in range(1, 6):
            sp = "Sprites/Landscapes/%s/Rocks/Rock %d" % (t, r)
            shape = _outline(random.Random("rocks/%s/%d" % (t, r)), 0.56)
            name = P.name_of(P.rocks_set(t, r))
            out.template(P.rocks_set(t, r), "rocks", N.node(name, children=[
                cat.shadow_child(sp),
                N.node("Container Rock", [N.sprite(sp, cat.layer(sp)), N.polygon(shape)], tag=STILL_WALL)]))


def mud(out, cat):
    for r in range(1, A.MUD_VARIANTS + 1):
        sp = "Sprites/Landscapes/A/Mud/Mud %d" % r
        shape = _outline(random.Random("mud/%d" % r), 0.62, 10, 0.1)
        out.template(P.mud(r), "mud", N.node(P.name_of(P.mud(r)), [N.polygon(shape, trigger=True)],
                                             layer=layers.GROUND_TRIGGERS, children=[
            cat.still("Mud Rim", sp + " Rim", order=A.MUD_RIM_ORDER), cat.still("Mud Sprite", sp)]))


def water(out, cat):
    for w in P.WATER_THEMES:
        base = "Sprites/Landscapes/%s/Water/" % w
        ripple = base + "Water Ripple"
        ctl = "Animations/Landscapes/%s Water Ripple" % w
        # The ripple frames are whole tiles: one renderer per pixel above the bank (a big
        # lake has thousands).
        out.controller(ctl, controller([frames_state("Water_Ripple_Animation", cat, ripple, "Water")]))
        out.template(P.water(w), "water", N.node(P.name_of(P.water(w)), [N.box((1, 1)), N.animator(ctl)],
                                                 tag=STILL_WALL, layer=layers.WATER, children=[
            cat.still("Water Bank", base + "Water Bank"), cat.still("Water", ripple)]))


def shores(out, cat):
    for w in P.WATER_THEMES:
        sp = "Sprites/Landscapes/%s/Water/Shore Bend" % w
        for k in range(1, 5):
            # k: the corner the water comes round, 1 the lower left, then a quarter turn each.
            # No collider: the pixel stays land, as the map says.
            out.template(P.shore(w, k), "shore bend", N.node(P.name_of(P.shore(w, k)), children=[
                cat.still(P.SHORE_BEND, sp, order=A.SHORE_ORDER, rotation=90 * (k - 1))]))


def bridges(out, cat):
    for w in P.WATER_THEMES:
        deck = "Sprites/Landscapes/%s/Bridge/Bridge Deck" % w
        # No collider: the water beside the crossing keeps the vehicle on the deck, and
        # shots fly over it.
        out.template(P.bridge(w), "bridge", N.node(P.BRIDGE, children=[
            cat.shadow_child(deck, "Bridge Shadow", order=cat.layer(deck) - 1),
            cat.still("Bridge Deck", deck)]))


def build(out, cat):
    backgrounds(out, cat)
    walls(out, cat)
    rocks(out, cat)
    mud(out, cat)
    water(out, cat)
    shores(out, cat)
    bridges(out, cat)
