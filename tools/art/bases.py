"""Enemy bases and enemy objects.

A base is a concrete platform (the object bullets know as "Platform Base") with
elements on it. The game swaps each element's sprite for one of three colour schemes
(V1 olive, V2 desert, V3 steel) per base, loading them by a fixed resource path, so the
elements live under Art/_Scene Elements/_Common/Base/ and carry their own baked shadow
(an element has no shadow child that could be swapped with it). Harbour bases keep
their own sprites; their four variants face the water on the left, right, top, bottom.
"""
import math
import random

from look import OUTLINE, SHADOW, glow, mix, shade, soft_shadow_ellipse, soft_shadow_rect
from palette import CONCRETE, CONTENTS, MILITARY
from svg import Doc, rounded_rect_path, transform
from effects import rubble

P = "Sprites/Bases/"
ART = "Art/_Scene Elements/_Common/Base/"


# ---- platforms ----------------------------------------------------------------------

def platform(size_w, size_h, variant, seed):
    rng = random.Random(seed)
    doc = Doc(size_w + 0.2, size_h + 0.2)
    w, h = size_w - 0.1, size_h - 0.1
    x, y = -w / 2, -h / 2
    r = [0.15, 0.6, 0.05][variant % 3]
    doc.path(rounded_rect_path(x - 0.05, y - 0.05, w + 0.1, h + 0.1, r + 0.05), fill="#4e4c48")
    fill = doc.linear([(0, shade(CONCRETE, 0.1)), (1, shade(CONCRETE, -0.12))], x, y, x + w, y + h)
    doc.path(rounded_rect_path(x, y, w, h, r), fill=fill)
    step = 1.0
    d = []
    gx = x + step
    while gx < x + w - 0.1:
        d.append("M%.3f,%.3fV%.3f" % (gx, y + 0.05, y + h - 0.05))
        gx += step
    gy = y + step
    while gy < y + h - 0.1:
        d.append("M%.3f,%.3fH%.3f" % (x + 0.05, gy, x + w - 0.05))
        gy += step
    doc.path("".join(d), stroke=shade(CONCRETE, -0.25), stroke_width=0.025, opacity=0.6)
    for _ in range(int(w * h / 3) + 1):
        sx, sy = rng.uniform(x + 0.3, x + w - 0.3), rng.uniform(y + 0.3, y + h - 0.3)
        rr = rng.uniform(0.15, 0.4)
        fill = doc.radial([(0, "#3a3632", 0.25), (1, "#3a3632", 0)], sx, sy, rr)
        doc.circle(sx, sy, rr, fill=fill)
    # yellow border stripe and corner hazard marks
    doc.path(rounded_rect_path(x + 0.12, y + 0.12, w - 0.24, h - 0.24, max(0.0, r - 0.12)), stroke="#e0b830",
             stroke_width=0.05, opacity=0.85)
    if variant % 3 == 1:
        doc.circle(0, 0, min(w, h) * 0.22, stroke="#f4f0e0", stroke_width=0.06, opacity=0.7)
    return doc


# The harbour drawn with its pier to the right, turned per orientation 1..4 so that the
# pier runs out to the left, right, top or bottom (degrees, y down).
HARBOUR_TURN = {1: 180, 2: 0, 3: -90, 4: 90}
HARBOUR_QUAY = (-2.4, -2.2, 3.2, 4.4)   # the concrete (x, y, w, h) before the turn
HARBOUR_PIER = (0.75, -0.5, 1.7, 1.0)


def harbour(orientation):
    """Orientation 1..4: the pier runs out to the left, right, top or bottom."""
    doc = Doc(5.0, 5.0)
    rot = HARBOUR_TURN[orientation]
    with doc.group(transform(0, 0, rot)):
        fill = doc.linear([(0, shade(CONCRETE, 0.08)), (1, shade(CONCRETE, -0.12))], -2.4, -2.4, 2.4, 2.4)
        doc.path(rounded_rect_path(*HARBOUR_QUAY, 0.1), fill="#4e4c48")
        doc.path(rounded_rect_path(-2.35, -2.15, 3.1, 4.3, 0.08), fill=fill)
        # wooden pier and bollards toward the water
        doc.rect(*HARBOUR_PIER, fill="#7a5a3a")
        for i in range(9):
            doc.path("M%.3f,-0.5V0.5" % (0.8 + i * 0.19), stroke="#5a3e26", stroke_width=0.03)
        for by in (-0.42, 0.42):
            doc.circle(2.3, by, 0.06, fill="#2a2826")
        doc.rect(0.6, -2.15, 0.12, 4.3, fill="#e0b830", opacity=0.8)
        # a crane on rails and a stack of containers
        doc.rect(-0.3, -1.9, 0.08, 3.8, fill="#5a5854")
        doc.rect(0.2, -1.9, 0.08, 3.8, fill="#5a5854")
        soft_shadow_rect(doc, -0.3, -1.1, 1.2, 0.5, 0.04, 0.4, 0.08, 3)
        doc.rect(-0.4, -1.25, 1.3, 0.5, fill="#e0a020")
        doc.rect(0.6, -1.4, 0.2, 0.8, fill="#c08a18")
        for i, c in enumerate(["#b84a3a", "#3a6a9a", "#4a8a4a", "#b84a3a"]):
            cx, cy = -1.9, -1.6 + i * 0.62
            doc.rect(cx + 0.06, cy + 0.08, 1.0, 0.5, fill=SHADOW, opacity=0.3)
            doc.rect(cx, cy, 1.0, 0.5, fill=c)
            for k in range(6):
                doc.path("M%.3f,%.3fV%.3f" % (cx + 0.1 + k * 0.16, cy + 0.05, cy + 0.45),
                         stroke=shade(c, -0.3), stroke_width=0.025)
    return doc


def airport_runway_y(variant):
    """Where the runway's centre line runs (y down); it is 1.6 wide, the taxiway 0.5."""
    return 1.4 if variant % 2 else -1.4


def airport(variant):
    doc = Doc(11.0, 7.0)
    doc.path(rounded_rect_path(-5.4, -3.4, 10.8, 6.8, 0.2), fill="#5a5a58")
    doc.path(rounded_rect_path(-5.3, -3.3, 10.6, 6.6, 0.15), fill=shade(CONCRETE, -0.05))
    ry = airport_runway_y(variant)
    doc.rect(-5.2, ry - 0.8, 10.4, 1.6, fill="#3e3e3c")
    d = "".join("M%.3f,%.3fh0.5" % (-4.8 + i * 0.9, ry) for i in range(11))
    doc.path(d, stroke="#f4f0e0", stroke_width=0.08)
    for end in (-5.0, 4.6):
        for k in range(4):
            doc.rect(end + 0.02, ry - 0.6 + k * 0.35, 0.35, 0.18, fill="#f4f0e0")
    ty = -ry * 0.3
    doc.rect(-5.2 if variant < 3 else -1.0, ty - 0.25, 6.2, 0.5, fill="#4a4a48")
    doc.path("M%.3f,%.3fH%.3f" % (-5.1 if variant < 3 else -0.9, ty, 0.9 if variant < 3 else 5.1),
             stroke="#e0b830", stroke_width=0.05)
    return doc


# ---- elements -------------------------------------------------------------------------

def _box(doc, x, y, w, h, c, r=0.05, height=0.12):
    soft_shadow_rect(doc, x + height * 0.6, y + height, w, h, r, 0.4, 0.05, 3)
    fill = doc.linear([(0, shade(c["light"], 0.05)), (1, c["main"])], x, y, x + w, y + h)
    doc.path(rounded_rect_path(x, y, w, h, r), fill=c["dark"])
    doc.path(rounded_rect_path(x + 0.03, y + 0.03, w - 0.06, h - 0.06, r), fill=fill)


def _el_bunker(doc, c):
    soft_shadow_rect(doc, -0.6, -0.35, 1.3, 0.9, 0.35, 0.45, 0.08, 4)
    fill = doc.radial([(0, c["light"]), (1, c["dark"])], -0.2, -0.2, 0.9)
    doc.path(rounded_rect_path(-0.65, -0.45, 1.3, 0.9, 0.4), fill=fill)
    doc.rect(0.35, -0.22, 0.12, 0.44, fill="#1a1816")
    doc.circle(-0.15, 0, 0.12, fill=c["dark"])


def _el_barracks(doc, c):
    _box(doc, -0.95, -0.45, 1.9, 0.9, c, height=0.18)
    for i in range(6):
        doc.path("M%.3f,-0.4V0.4" % (-0.8 + i * 0.32), stroke=c["dark"], stroke_width=0.03, opacity=0.7)
    doc.rect(-0.95, -0.05, 1.9, 0.1, fill=c["trim"], opacity=0.6)


def _el_hangar(doc, c):
    soft_shadow_rect(doc, -1.05, -0.7, 2.3, 1.6, 0.1, 0.45, 0.1, 4)
    fill = doc.linear([(0, c["light"]), (0.5, shade(c["main"], 0.1)), (1, c["dark"])], 0, -0.85, 0, 0.85)
    doc.path(rounded_rect_path(-1.15, -0.85, 2.3, 1.7, 0.08), fill=fill)
    for i in range(8):
        doc.path("M%.3f,-0.8V0.8" % (-1.0 + i * 0.29), stroke=c["dark"], stroke_width=0.025, opacity=0.6)
    doc.rect(1.05, -0.6, 0.1, 1.2, fill="#2a2826")


def _el_fuel(doc, c):
    soft_shadow_ellipse(doc, 0.08, 0.12, 0.52, 0.5, 0.45)
    fill = doc.radial([(0, shade(c["trim"], 0.3)), (0.7, c["trim"]), (1, shade(c["trim"], -0.3))], -0.15, -0.15, 0.6)
    doc.circle(0, 0, 0.45, fill=fill)
    doc.circle(0, 0, 0.3, stroke=shade(c["trim"], -0.25), stroke_width=0.03)
    doc.circle(0, 0, 0.08, fill="#4a4a48")
    doc.path("M-0.45,0H0.45", stroke=c["main"], stroke_width=0.06, opacity=0.6)


def _el_radar(doc, c):
    soft_shadow_ellipse(doc, 0.1, 0.12, 0.5, 0.4, 0.4)
    doc.circle(0, 0, 0.2, fill=c["dark"])
    fill = doc.linear([(0, "#e8ecee"), (1, "#9aa2a8")], -0.5, -0.2, 0.5, 0.2)
    doc.path("M-0.5,-0.28Q0,0.05 0.5,-0.28L0.45,-0.1Q0,0.22 -0.45,-0.1Z", fill=fill)
    doc.circle(0, 0, 0.08, fill=c["trim"])


def _el_antenna(doc, c):
    soft_shadow_ellipse(doc, 0.1, 0.14, 0.25, 0.2, 0.4)
    doc.circle(0, 0, 0.16, fill=c["dark"])
    for a in (0, 120, 240):
        doc.line(0, 0, 0.26 * math.cos(math.radians(a)), 0.26 * math.sin(math.radians(a)), stroke="#8a8e92",
                 stroke_width=0.025)
    glow(doc, 0, 0, 0.12, "#ff3020", 0.8)
    doc.circle(0, 0, 0.04, fill="#ffb0a0")


def _el_crates(doc, c):
    for x, y, s in ((-0.3, -0.25, 0.42), (0.1, -0.2, 0.36), (-0.15, 0.12, 0.38)):
        _box(doc, x, y, s, s, {"main": "#8a6a40", "light": "#b08a58", "dark": "#5a4228"}, 0.03, 0.1)
        doc.path("M%.3f,%.3fL%.3f,%.3fM%.3f,%.3fL%.3f,%.3f" % (x + 0.05, y + 0.05, x + s - 0.05, y + s - 0.05,
                                                            x + s - 0.05, y + 0.05, x + 0.05, y + s - 0.05),
                 stroke="#5a4228", stroke_width=0.03)


def _el_sandbags(doc, c):
    for i in range(7):
        a = math.pi * (0.15 + 0.7 * i / 6)
        x, y = 0.6 * math.cos(a), -0.35 + 0.6 * math.sin(a) * 0.6
        soft_shadow_ellipse(doc, x + 0.05, y + 0.08, 0.14, 0.1, 0.4)
        doc.ellipse(0, 0, 0.13, 0.08, fill=c["light"], stroke=c["dark"], stroke_width=0.02,
                    transform=transform(x, y, math.degrees(a) + 90))


def _el_helipad(doc, c):
    doc.circle(0, 0, 0.75, fill="#4a4a48")
    doc.circle(0, 0, 0.66, stroke=c["trim"], stroke_width=0.05)
    doc.path("M-0.2,-0.3V0.3M0.2,-0.3V0.3M-0.2,0H0.2", stroke="#f4f0e0", stroke_width=0.09)


def _el_container(doc, c):
    _box(doc, -0.6, -0.25, 1.2, 0.5, {"main": c["trim"], "light": shade(c["trim"], 0.2), "dark": c["dark"]},
         0.02, 0.15)
    for k in range(8):
        doc.path("M%.3f,-0.22V0.22" % (-0.5 + k * 0.14), stroke=c["dark"], stroke_width=0.02, opacity=0.5)


def _el_barrels(doc, c):
    for x, y in ((-0.15, -0.12), (0.15, -0.12), (0, 0.14)):
        soft_shadow_ellipse(doc, x + 0.05, y + 0.08, 0.15, 0.13, 0.4)
        doc.circle(x, y, 0.14, fill=c["main"], stroke=c["dark"], stroke_width=0.025)
        doc.circle(x, y, 0.05, fill=c["dark"])


def _el_watchtower(doc, c):
    soft_shadow_rect(doc, -0.2, -0.1, 0.8, 0.8, 0.05, 0.4, 0.1, 4)
    doc.rect(-0.4, -0.4, 0.8, 0.8, fill=c["dark"])
    fill = doc.linear([(0, c["light"]), (1, c["main"])], -0.35, -0.35, 0.35, 0.35)
    doc.polygon([(-0.45, -0.45), (0.45, -0.45), (0.45, 0.45), (-0.45, 0.45)], fill=fill)
    doc.path("M-0.45,-0.45L0.45,0.45M0.45,-0.45L-0.45,0.45", stroke=c["dark"], stroke_width=0.03)


def _el_plane(doc, c):
    body = c["light"]
    soft_shadow_rect(doc, -0.9, -0.1, 2.0, 0.3, 0.12, 0.35, 0.06, 3)
    doc.polygon([(-0.2, -0.1), (0.2, -0.1), (0.05, -1.0), (-0.15, -1.0)], fill=shade(body, -0.1))
    doc.polygon([(-0.2, 0.1), (0.2, 0.1), (0.05, 1.0), (-0.15, 1.0)], fill=shade(body, -0.15))
    doc.polygon([(-0.85, -0.05), (-0.7, -0.05), (-0.75, -0.4), (-0.9, -0.4)], fill=shade(body, -0.1))
    doc.polygon([(-0.85, 0.05), (-0.7, 0.05), (-0.75, 0.4), (-0.9, 0.4)], fill=shade(body, -0.15))
    doc.path("M-1.0,0Q-1.0,-0.14 -0.6,-0.14H0.75Q1.05,-0.1 1.1,0Q1.05,0.1 0.75,0.14H-0.6Q-1.0,0.14 -1.0,0Z",
             fill=body)
    doc.ellipse(0.8, 0, 0.14, 0.07, fill="#2a4a6a")
    doc.circle(-0.1, -0.6, 0.06, fill=c["trim"])
    doc.circle(-0.1, 0.6, 0.06, fill=c["trim"])


def _el_helicopter(doc, c):
    soft_shadow_ellipse(doc, 0.1, 0.15, 0.5, 0.32, 0.4)
    doc.rect(-0.95, -0.05, 0.8, 0.1, fill=c["dark"])
    doc.rect(-1.0, -0.18, 0.06, 0.36, fill=c["dark"])
    fill = doc.radial([(0, c["light"]), (1, c["dark"])], 0.05, -0.1, 0.5)
    doc.ellipse(0.1, 0, 0.45, 0.28, fill=fill)
    doc.ellipse(0.35, 0, 0.14, 0.16, fill="#2a4a6a")
    for a in (20, 110, 200, 290):
        doc.line(0.05, 0, 0.05 + 0.85 * math.cos(math.radians(a)), 0.85 * math.sin(math.radians(a)),
                 stroke="#2a2826", stroke_width=0.05, stroke_linecap="round")


def _el_truck(doc, c):
    soft_shadow_rect(doc, -0.5, -0.18, 1.15, 0.5, 0.05, 0.4, 0.05, 3)
    doc.path(rounded_rect_path(-0.6, -0.25, 0.8, 0.5, 0.04), fill=c["main"], stroke=c["dark"], stroke_width=0.03)
    doc.path(rounded_rect_path(0.24, -0.22, 0.34, 0.44, 0.06), fill=c["light"], stroke=c["dark"], stroke_width=0.03)
    doc.rect(0.42, -0.17, 0.1, 0.34, fill="#2a4a6a")


ELEMENTS = {
    "Bunker": (1.5, 1.1, _el_bunker), "Barracks": (2.1, 1.1, _el_barracks), "Hangar": (2.5, 1.9, _el_hangar),
    "Fuel Tank": (1.2, 1.2, _el_fuel), "Radar": (1.2, 1.0, _el_radar), "Antenna": (0.7, 0.7, _el_antenna),
    "Crates": (1.0, 0.9, _el_crates), "Sandbags": (1.4, 0.8, _el_sandbags), "Helipad": (1.6, 1.6, _el_helipad),
    "Container": (1.4, 0.7, _el_container), "Barrels": (0.8, 0.8, _el_barrels),
    "Watchtower": (1.1, 1.1, _el_watchtower), "Plane": (2.3, 2.2, _el_plane),
    "Helicopter": (2.0, 1.8, _el_helicopter), "Truck": (1.3, 0.7, _el_truck),
}


def element(name, scheme):
    w, h, draw = ELEMENTS[name]
    doc = Doc(w, h)
    draw(doc, MILITARY[scheme])
    return doc


# ---- enemy objects ------------------------------------------------------------------------

def enemy_object(letter, color=None, destroyed=0):
    rng = random.Random("enemy object/%s/%s/%d" % (letter, color, destroyed))
    doc = Doc(1.2, 1.2)
    c = CONTENTS[color] if color else "#5a5650"
    if destroyed:
        fill = doc.radial([(0, "#141210", 0.7), (1, "#141210", 0)], 0, 0, 0.55)
        doc.circle(0, 0, 0.55, fill=fill)
        rubble(doc, rng, 10 + 4 * destroyed, 0.4, ["#4a4640", "#6a645c", "#3a3430"], (0.04, 0.1))
        if letter in "CD":
            doc.rect(-0.35, -0.12, 0.5 + 0.1 * destroyed, 0.24, fill="#2a2624", transform=transform(0, 0, 8))
        return doc
    metal = {"main": "#6a6e72", "light": "#8a9096", "dark": "#3e4246"}
    if letter == "A":     # barrel cluster
        for x, y in ((-0.18, -0.14), (0.18, -0.12), (0.0, 0.18)):
            soft_shadow_ellipse(doc, x + 0.05, y + 0.08, 0.2, 0.17, 0.4)
            doc.circle(x, y, 0.18, fill=OUTLINE)
            fill = doc.radial([(0, shade(c, 0.3)), (1, shade(c, -0.35))], x - 0.05, y - 0.06, 0.25)
            doc.circle(x, y, 0.16, fill=fill)
            doc.circle(x, y, 0.1, stroke=shade(c, -0.4), stroke_width=0.02)
            doc.circle(x + 0.05, y - 0.03, 0.025, fill="#2a2826")
    elif letter == "B":   # supply box with glowing contents
        _box(doc, -0.34, -0.3, 0.68, 0.6, metal, 0.05, 0.12)
        glow(doc, 0, 0, 0.28, c, 0.7)
        doc.path(rounded_rect_path(-0.18, -0.14, 0.36, 0.28, 0.04), fill=shade(c, 0.2))
        doc.path("M-0.3,-0.26L0.3,0.26M0.3,-0.26L-0.3,0.26", stroke=metal["dark"], stroke_width=0.03, opacity=0.6)
    elif letter == "C":   # tank lying along x
        soft_shadow_rect(doc, -0.42, -0.12, 0.9, 0.4, 0.18, 0.4, 0.05, 3)
        fill = doc.linear([(0, shade(c, 0.35)), (0.45, c), (1, shade(c, -0.4))], 0, -0.2, 0, 0.2)
        doc.path(rounded_rect_path(-0.48, -0.2, 0.96, 0.4, 0.19), fill=fill, stroke=OUTLINE, stroke_width=0.04)
        for x in (-0.25, 0.25):
            doc.path("M%.3f,-0.2V0.2" % x, stroke=shade(c, -0.45), stroke_width=0.04)
        doc.circle(0, -0.05, 0.05, fill="#2a2826")
    else:                 # generator along x with a coloured core
        _box(doc, -0.42, -0.25, 0.84, 0.5, metal, 0.06, 0.12)
        for i in range(5):
            doc.path("M%.3f,-0.18V0.18" % (-0.32 + i * 0.08), stroke=metal["dark"], stroke_width=0.025)
        glow(doc, 0.2, 0, 0.2, c, 0.8)
        doc.circle(0.2, 0, 0.09, fill=shade(c, 0.3), stroke="#2a2826", stroke_width=0.02)
    return doc


def build(cat):
    for v in (1, 2, 3):
        for label, size in (("Base Mini", 2.8), ("Base Small", 4.8), ("Base Big", 8.8)):
            cat.sprite(P + "%s/Platform Base %d" % (label, v), platform(size, size, v - 1, label + str(v)),
                       "base platform", "base platform", footprint=[int(size + 0.5)] * 2)
    for v in range(1, 5):
        cat.sprite(P + "Base Harbour/Harbour %d" % v, harbour(v), "base platform", "base platform",
                   footprint=[5, 5], note=["pier to the left", "pier to the right", "pier upward",
                                           "pier downward"][v - 1])
        cat.sprite(P + "Base Airport/Platform Base Airport %d" % v, airport(v), "base platform",
                   "base platform", footprint=[11, 7])
    for name in sorted(ELEMENTS):
        for k in ("V1", "V2", "V3"):
            cat.sprite(ART + "%s %s" % (name, k), element(name, k), "base element", "building",
                       note="shadow baked in; V1 olive, V2 desert, V3 steel")
    for letter in "ABCD":
        for color in sorted(CONTENTS):
            cat.sprite("Sprites/Enemies Objects/EnemyObject %s %s" % (letter, color),
                       enemy_object(letter, color), "enemy object", "object", contents=color,
                       note="shadow baked in" + ("; faces +x" if letter in "CD" else ""))
        for d in (1, 2):
            cat.sprite("Sprites/Enemies Objects/EnemyObject %s Destroyed %d" % (letter, d),
                       enemy_object(letter, None, d), "remains", "remains")
