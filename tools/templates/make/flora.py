"""Forests, trees and bushes of every theme. Trees and bushes sway; a tree's crown and
shadow play in step on two animators (the tree's behaviour restarts both at one time)."""
from . import art as A
from . import nodes as N
from . import paths as P
from .anims import controller, frames_state
from .land import STILL_WALL

SWAY = "Sway_Animation"
TRUNK_RADIUS = 0.22
BUSH_RADIUS = 0.38


def forests(out, cat):
    for t in P.THEMES:
        folder = "Sprites/Landscapes/%s/Flora/Forest/" % t
        for r in range(1, A.FOREST_VARIANTS + 1):
            shadow = folder + "Forest %d Shadow" % r
            crowns = [cat.still("Forest Canopy", folder + "Forest Crown %d" % crown, position=(x, y), rotation=turn,
                                scale=(k, k))
                      for crown, x, y, turn, k in A.forest_layout(t, r)]
            # No collider: forest covers the vehicle (canopy order) without stopping it.
            out.template(P.forest(t, r), "forest", N.node(P.name_of(P.forest(t, r)), children=[
                cat.still("Shadow", shadow, position=A.FOREST_SHADOW_OFFSET)] + crowns))


def trees(out, cat):
    for t in P.THEMES:
        for r in range(1, 4):
            base = "Sprites/Landscapes/%s/Flora/Tree/Tree %d " % (t, r)
            crown, shadow = base + "Core Sway", base + "Shadow Sway"
            main_ctl = "Animations/Flora/%s/Tree %d" % (t, r)
            shadow_ctl = "Animations/Flora/%s/Tree %d Shadow" % (t, r)
            out.controller(main_ctl, controller([frames_state(SWAY, cat, crown, "Tree Core")]))
            out.controller(shadow_ctl, controller([frames_state(SWAY, cat, shadow, "Tree Shadow Core")]))
            offset = cat.entry(crown)["shadowOffset"]
            out.template(P.tree(t, r), "tree", N.node(P.name_of(P.tree(t, r)), [N.circle(TRUNK_RADIUS)],
                                                      tag=STILL_WALL, children=[
                N.node("Tree Main", [N.animator(main_ctl)], children=[
                    cat.still("Tree Bottom Sprite", base + "Bottom Sprite"),
                    cat.still("Tree Core", crown)]),
                N.node("Tree Shadow", [N.animator(shadow_ctl)], position=offset, children=[
                    cat.still("Tree Shadow Core", shadow)])]))


def bushes(out, cat):
    for t in P.THEMES:
        for r in range(1, 7):
            base = "Sprites/Landscapes/%s/Flora/Bush/Bush %d " % (t, r)
            ctl = "Animations/Flora/%s/Bush %d" % (t, r)
            out.controller(ctl, controller([frames_state(SWAY, cat, base + "Sway", "Bush Main")]))
            out.template(P.bush(t, r), "bush", N.node(P.name_of(P.bush(t, r)),
                                                      [N.circle(BUSH_RADIUS), N.animator(ctl)], tag=STILL_WALL,
                                                      children=[cat.still("Bush Background", base + "Background"),
                                                                cat.still("Bush Main", base + "Sway")]))


def build(out, cat):
    forests(out, cat)
    trees(out, cat)
    bushes(out, cat)
