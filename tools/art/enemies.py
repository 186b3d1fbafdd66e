"""Enemies: tanks ("M" 1-20, they drive), dug-in emplacements ("U" 1-6), bosses 1-4 with one
or two cannons, towers and the two tower bosses, plus what every enemy shows: the health
bar segments, damage looks, the hit flash and muzzle flashes.

Enemies read hostile at a glance beside the player's rounded blue vehicle with its light
rim: they are red in every theme (shaded to stand off the theme's ground), angular, with a
dark rim and glowing red sights. One parametric family draws them all: a later variant is
bigger, longer-barrelled and more armoured (skirts from 6, plates and rivets from 11, ram
spikes and twin barrels from 16), so the later episodes that draw from more variants look
stronger. Sprites are drawn at their world size; the templates place them at scale 1.
"""
import math
import random

from look import SHADOW_OFFSET, glow, mix, shade, soft_shadow_path, soft_shadow_rect
from palette import CONCRETE, ENEMY, THEMES
from svg import Doc, blob_points, regular, rounded_rect_path, smooth_closed

E = "Sprites/Enemies/"
RIM = "#230c09"
RIM_WIDTH = 0.05
SIGHT = "#ff2a18"
METAL = "#5a5552"
TRACK, TRACK_LIGHT = "#262322", "#4c4744"


class Tank:
    """The measures of one enemy, all in world units."""

    def __init__(self, length, width, turret_r, barrel, bore, tier, cannons=1, tracks=1, seed=""):
        self.L, self.W, self.R, self.BL, self.bw = length, width, turret_r, barrel, bore
        self.tier, self.cannons, self.tracks, self.seed = tier, cannons, tracks, seed
        self.tw = 0.16 + 0.02 * tier if tracks == 1 else 0.15 + 0.015 * tier

    @property
    def barrels(self):
        if self.cannons == 1:
            return [0.0]
        gap = max(self.bw * 1.3, self.R * 0.36)
        return [-gap, gap]

    @property
    def muzzles(self):
        # drawing y is down, world y is up
        return [[round(self.R * 0.35 + self.BL, 3), round(-y, 3)] for y in self.barrels]


def movable(p):
    k = (p - 1) / 19.0
    return Tank(0.96 + 0.44 * k, 0.72 + 0.26 * k, 0.2 + 0.08 * k, 0.54 + 0.28 * k, 0.07 + 0.03 * k,
                (p - 1) // 5, 2 if p > 15 else 1, seed="M%d" % p)


def unmovable(p):
    k = (p - 1) / 5.0
    return Tank(1.1 + 0.3 * k, 1.1 + 0.3 * k, 0.25 + 0.08 * k, 0.6 + 0.2 * k, 0.085 + 0.03 * k,
                min(3, (p - 1) // 2 + 1), 2 if p > 4 else 1, seed="U%d" % p)


def boss(p, cannons):
    k = (p - 1) / 3.0
    return Tank(1.75 + 0.35 * k, 1.35 + 0.25 * k, 0.4 + 0.08 * k, 0.85 + 0.2 * k, 0.13 + 0.03 * k,
                3, cannons, tracks=2, seed="B%d/%d" % (p, cannons))


def tower(n):
    """Tower 0 is the plain tower; 1 and 2 the tower bosses."""
    return Tank(0.0, 0.0, (0.3, 0.42, 0.5)[n], (0.55, 0.75, 0.9)[n], (0.09, 0.11, 0.13)[n],
                n + 1, 1 if n == 0 else 2, seed="T%d" % n)


def _chamfer(x0, y0, x1, y1, front, back):
    return [(x1 - front, y0), (x1, y0 + front), (x1, y1 - front), (x1 - front, y1),
            (x0 + back, y1), (x0, y1 - back), (x0, y0 + back), (x0 + back, y0)]


def _lights(doc, points, r):
    for x, y in points:
        glow(doc, x, y, r * 3, SIGHT, 0.55)
        doc.circle(x, y, r, fill="#ffd0c0")


def _track(doc, t, x0, length, y, w):
    doc.path(rounded_rect_path(x0, y - w / 2, length, w, 0.05), fill=TRACK)
    step = 0.075 + 0.01 * t.tier
    d, x = [], x0 + 0.035
    while x < x0 + length - 0.03:
        d.append("M%.4f,%.4fV%.4f" % (x, y - w / 2 + 0.02, y + w / 2 - 0.02))
        x += step
    doc.path("".join(d), stroke=TRACK_LIGHT, stroke_width=0.026)


def _hull_outline(t):
    L, W = t.L, t.W
    return _chamfer(-L / 2, -W / 2, L / 2, W / 2, 0.1 + 0.02 * t.tier, 0.06)


def _tank_hull(doc, t, c):
    L, W, tw = t.L, t.W, t.tw
    outline = _hull_outline(t)
    doc.polygon(outline, fill=RIM, stroke=RIM, stroke_width=RIM_WIDTH * 2, stroke_linejoin="round")
    for side in (-1, 1):
        for j in range(t.tracks):
            y = side * (W / 2 - tw / 2 - j * tw * 1.05)
            _track(doc, t, -L / 2 + 0.02, L - 0.04, y, tw)
    bw = W - 2 * tw * t.tracks + 0.04
    body = doc.linear([(0, c["light"]), (0.45, c["body"]), (1, c["dark"])], 0, -bw / 2, 0, bw / 2)
    deck = _chamfer(-L / 2 + 0.05, -bw / 2, L / 2 - 0.02, bw / 2, 0.14 + 0.03 * t.tier, 0.05)
    doc.polygon(deck, fill=body)
    rng = random.Random("enemy hull/" + t.seed + c["name"])
    if t.tier >= 1:   # side skirts over the outer half of the tracks
        for side in (-1, 1):
            y = side * (W / 2 - tw * 0.3)
            n = 3 + t.tier
            seg = (L - 0.2) / n
            for i in range(n):
                x = -L / 2 + 0.1 + i * seg
                doc.rect(x + 0.01, y - tw * 0.28, seg - 0.025, tw * 0.56, fill=shade(c["body"], -0.12 - 0.08 * (i % 2)))
    # camouflage blotches, darker, seeded per variant
    for _ in range(2 + t.tier):
        cx, cy = rng.uniform(-L * 0.3, L * 0.25), rng.uniform(-bw * 0.3, bw * 0.3)
        pts = blob_points(rng, cx, cy, L * 0.09, bw * 0.1, 7, 0.3)
        doc.path(smooth_closed(pts), fill=c["camo"], opacity=0.55)
    # sloped front plate and its edge
    fx = L / 2 - 0.2 - 0.03 * t.tier
    doc.polygon([(fx, -bw / 2 + 0.05), (L / 2 - 0.05, -bw / 2 + 0.12), (L / 2 - 0.05, bw / 2 - 0.12),
                 (fx, bw / 2 - 0.05)], fill=c["light"], opacity=0.55)
    doc.line(fx, -bw / 2 + 0.05, fx, bw / 2 - 0.05, stroke=c["dark"], stroke_width=0.02)
    # engine deck at the back: vents
    for i in range(3 + t.tier):
        gx = -L / 2 + 0.1 + i * 0.05
        doc.line(gx, -bw * 0.28, gx, bw * 0.28, stroke=c["dark"], stroke_width=0.024, stroke_linecap="round")
    if t.tier >= 2:   # bolted armour slabs on the front corners, rivets along the deck
        for side in (-1, 1):
            doc.polygon([(L / 2 - 0.3, side * bw / 2), (L / 2 - 0.1, side * bw / 2),
                         (L / 2 - 0.04, side * (bw / 2 - 0.1)), (L / 2 - 0.3, side * (bw / 2 - 0.1))],
                        fill=METAL)
            for i in range(5):
                doc.circle(-L / 2 + 0.14 + i * (L - 0.4) / 4, side * (bw / 2 - 0.045), 0.014, fill=c["dark"])
    if t.tracks == 2:   # a boss pushes a toothed dozer blade and wears hazard stripes at the back
        teeth, span = 7, W + 0.04
        blade = [(L / 2 - 0.08, -span / 2)]
        for i in range(teeth):
            y = -span / 2 + span * i / teeth
            blade += [(L / 2 + 0.04, y), (L / 2 + 0.13, y + span / teeth / 2)]
        blade += [(L / 2 + 0.04, span / 2), (L / 2 - 0.08, span / 2)]
        doc.polygon(blade, fill="#8a8480", stroke=RIM, stroke_width=0.02, stroke_linejoin="round")
        for i in range(6):
            y = -bw * 0.42 + i * bw * 0.84 / 5
            doc.rect(-L / 2 + 0.045, y - 0.035, 0.05, 0.07, fill="#e8b830" if i % 2 else "#1a1410")
    elif t.tier >= 3:   # ram spikes
        for y in (-W * 0.32, 0.0, W * 0.32):
            doc.polygon([(L / 2 - 0.03, y - 0.05), (L / 2 + 0.1, y), (L / 2 - 0.03, y + 0.05)],
                        fill="#c8c0b8", stroke=RIM, stroke_width=0.015)
    if t.tracks == 2:   # a boss's engine glows through its rear grilles
        for side in (-1, 1):
            x, y = -L / 2 + 0.22, side * bw * 0.22
            doc.rect(x - 0.12, y - 0.07, 0.24, 0.14, fill="#1a0a06")
            glow(doc, x, y, 0.16, "#ff7a20", 0.75)
            for i in range(3):
                doc.line(x - 0.09 + i * 0.09, y - 0.06, x - 0.09 + i * 0.09, y + 0.06, stroke="#3a1a10",
                         stroke_width=0.02)
    if t.tracks == 1:
        _kit(doc, t, c["name"][0], bw, rng)
    # hostile mark: a dark chevron on the rear deck
    mx = -L / 2 + 0.2 + 0.05 * t.tier
    doc.polyline([(mx - 0.06, -bw * 0.2), (mx + 0.02, 0), (mx - 0.06, bw * 0.2)], stroke=c["mark"],
                 stroke_width=0.04, stroke_linecap="round", stroke_linejoin="round")
    _lights(doc, [(L / 2 - 0.06, -bw / 2 + 0.06), (L / 2 - 0.06, bw / 2 - 0.06)], 0.022)


def _kit(doc, t, theme, bw, rng):
    """What a tank carries in its theme, at the rear corners: a rolled tarp (A), jerrycans (B),
    fallen leaves (C), snow (D), glowing exhausts (E)."""
    x = -t.L / 2 + 0.09
    for side in (-1, 1):
        y = side * bw * 0.33
        if theme == "A":
            doc.path(rounded_rect_path(x - 0.04, y - 0.09, 0.08, 0.18, 0.04), fill="#6b7a45", stroke="#3a4426",
                     stroke_width=0.015)
        elif theme == "B":
            for k in (-1, 1):
                doc.rect(x - 0.035, y + k * 0.05 - 0.04, 0.07, 0.08, fill="#c8b078", stroke="#6e5a34", stroke_width=0.012)
        elif theme == "C":
            for colour in ("#e09a2c", "#d9b03a", "#c8612a"):
                lx, ly = x + rng.uniform(0, 0.25), y + rng.uniform(-0.06, 0.06)
                doc.ellipse(lx, ly, 0.035, 0.02, fill=colour, transform="rotate(%.0f %.4f %.4f)" % (rng.uniform(0, 180), lx, ly))
        elif theme == "D":
            pts = blob_points(rng, x + 0.04, y, 0.09, 0.06, 7, 0.3)
            doc.path(smooth_closed(pts), fill="#f4f8fb", opacity=0.95)
        else:
            glow(doc, x - 0.02, y, 0.09, "#ff7a20", 0.8)
            doc.circle(x - 0.02, y, 0.03, fill="#2a1a14", stroke="#ffb060", stroke_width=0.012)


def _barrel(doc, t, y, c, rim_pass):
    x0, x1 = t.R * 0.35, t.R * 0.35 + t.BL
    bw = t.bw
    if rim_pass:
        doc.rect(x0, y - bw / 2 - 0.01, x1 - x0 + 0.02, bw + 0.02, fill=RIM, stroke=RIM,
                 stroke_width=RIM_WIDTH * 1.4)
        return
    fill = doc.linear([(0, shade(METAL, 0.35)), (0.45, METAL), (1, shade(METAL, -0.45))], 0, y - bw / 2, 0, y + bw / 2)
    doc.rect(x0, y - bw / 2, x1 - x0, bw, fill=fill)
    # muzzle brake and a red band
    doc.rect(x1 - 0.09, y - bw * 0.75, 0.1, bw * 1.5, fill=shade(METAL, -0.3))
    doc.rect(x0 + (x1 - x0) * 0.45, y - bw / 2, 0.03, bw, fill=c["body"])


def _turret_body(t):
    R = t.R
    return [(R * 1.05, -R * 0.55), (R * 1.05, R * 0.55), (R * 0.35, R), (-R * 0.85, R * 0.9),
            (-R * 1.15, R * 0.4), (-R * 1.15, -R * 0.4), (-R * 0.85, -R * 0.9), (R * 0.35, -R)]


def _turret(doc, t, c):
    R = t.R
    body = _turret_body(t)
    for y in t.barrels:
        _barrel(doc, t, y, c, True)
    doc.polygon(body, fill=RIM, stroke=RIM, stroke_width=RIM_WIDTH * 1.6, stroke_linejoin="round")
    for y in t.barrels:
        _barrel(doc, t, y, c, False)
    fill = doc.radial([(0, c["light"]), (0.6, c["body"]), (1, c["dark"])], -R * 0.35, -R * 0.45, R * 1.7)
    doc.polygon(body, fill=fill)
    if t.tier >= 2:   # add-on armour boxes on the cheeks
        for side in (-1, 1):
            doc.rect(-R * 0.5, side * R * 0.78 - R * 0.12, R * 0.9, R * 0.24, fill=shade(c["body"], -0.2))
    doc.circle(-R * 0.35, -R * 0.3, R * 0.3, fill=c["dark"])
    doc.circle(-R * 0.37, -R * 0.33, R * 0.2, fill=shade(c["body"], 0.1))
    doc.line(-R * 0.9, R * 0.2, -R * 0.9, -R * 0.2, stroke=c["mark"], stroke_width=0.03)
    if t.tracks == 2:   # a boss glares through a burning visor
        doc.polygon([(R * 0.7, -R * 0.45), (R * 0.95, -R * 0.3), (R * 0.95, R * 0.3), (R * 0.7, R * 0.45)],
                    fill="#1a0806")
        glow(doc, R * 0.85, 0, R * 0.5, SIGHT, 0.7)
        doc.line(R * 0.82, -R * 0.3, R * 0.82, R * 0.3, stroke="#ffb070", stroke_width=0.03, stroke_linecap="round")
    else:
        _lights(doc, [(R * 0.55, R * 0.45)], 0.026)


def _turret_frame(t, margin):
    """A document round the turret's pivot with room for its barrels and `margin` around."""
    front = t.R * 0.35 + t.BL + 0.12
    back = t.R * 1.25 + margin
    half = max(t.R * 1.05, abs(t.barrels[0]) + t.bw) + margin
    return Doc(front + back, 2 * half, pivot=(back / (front + back), 0.5))


def _turret_doc(t, c):
    doc = _turret_frame(t, 0.08)
    _turret(doc, t, c)
    return doc


def _turret_shadow(t):
    doc = _turret_frame(t, 0.14)
    for y in t.barrels:
        soft_shadow_rect(doc, 0, y - t.bw / 2, t.R * 0.35 + t.BL, t.bw, 0.03, 0.4, 0.025, 3)
    soft_shadow_path(doc, _turret_body(t), 0, 0, 0.42, 0.05, 4)
    return doc


def _hull_doc(t, c):
    doc = Doc(t.L + 0.3, t.W + 0.14)
    _tank_hull(doc, t, c)
    return doc


def _hull_shadow(t):
    doc = Doc(t.L + 0.34, t.W + 0.34)
    soft_shadow_rect(doc, -t.L / 2, -t.W / 2, t.L, t.W, 0.1, 0.48, 0.08, 5)
    return doc


def _emplacement(t, c, sand):
    """An unmovable enemy's hull: an armoured deck sunk in a ring of sandbags."""
    R = t.L / 2
    doc = Doc(2 * R + 0.12, 2 * R + 0.12)
    rng = random.Random("enemy emplacement/" + t.seed + c["name"])
    n = 12 + 2 * t.tier
    for i in range(n):
        a = math.tau * (i + 0.5 * (i % 2)) / n
        x, y = (R - 0.1) * math.cos(a), (R - 0.1) * math.sin(a)
        doc.ellipse(x, y, 0.13, 0.085, fill=shade(sand, rng.uniform(-0.15, 0.08)), stroke=shade(sand, -0.45),
                    stroke_width=0.015, transform="rotate(%.1f %.4f %.4f)" % (math.degrees(a) + 90, x, y))
    deck = regular(0, 0, R * 0.8, 8, math.pi / 8)
    doc.polygon(deck, fill=RIM, stroke=RIM, stroke_width=RIM_WIDTH * 2, stroke_linejoin="round")
    fill = doc.radial([(0, c["light"]), (0.6, c["body"]), (1, c["dark"])], -R * 0.3, -R * 0.35, R * 1.3)
    doc.polygon(deck, fill=fill)
    doc.polygon(regular(0, 0, R * 0.6, 8, math.pi / 8), fill=shade(c["body"], -0.18))
    for i in range(8):   # hazard notches round the deck
        a = math.tau * i / 8
        doc.line(R * 0.62 * math.cos(a), R * 0.62 * math.sin(a), R * 0.76 * math.cos(a), R * 0.76 * math.sin(a),
                 stroke=c["mark"] if i % 2 else "#e8b830", stroke_width=0.05)
    _lights(doc, [(R * 0.72, -R * 0.2), (R * 0.72, R * 0.2)], 0.022)
    return doc


def _round_shadow(r):
    doc = Doc(2 * r + 0.3, 2 * r + 0.3)
    soft_shadow_path(doc, regular(0, 0, r, 12), 0, 0, 0.48, 0.09, 5)
    return doc


def _tower_base(n):
    """A round concrete pillbox with a red armoured ring; the bosses are bigger and plated."""
    R = (0.5, 0.78, 0.95)[n]
    doc = Doc(2 * R + 0.16, 2 * R + 0.16)
    doc.circle(0, 0, R, fill=RIM, stroke=RIM, stroke_width=RIM_WIDTH * 2)
    fill = doc.radial([(0, shade(CONCRETE, 0.25)), (0.7, CONCRETE), (1, shade(CONCRETE, -0.35))],
                      -R * 0.3, -R * 0.35, R * 1.4)
    doc.circle(0, 0, R - 0.02, fill=fill)
    c = ENEMY["E"]
    doc.circle(0, 0, R * 0.72, stroke=c["body"], stroke_width=0.06 + 0.03 * n)
    k = 6 + 2 * n
    for i in range(k):   # firing slits, and buttresses on the bosses
        a = math.tau * (i + 0.5) / k
        x, y = R * 0.88 * math.cos(a), R * 0.88 * math.sin(a)
        doc.rect(x - 0.05, y - 0.018, 0.1, 0.036, fill="#2a2624", transform="rotate(%.1f %.4f %.4f)"
                 % (math.degrees(a) + 90, x, y))
        if n:
            doc.polygon(regular(R * 1.0 * math.cos(a + 0.4), R * 1.0 * math.sin(a + 0.4), 0.08, 4, a),
                        fill=METAL, stroke=RIM, stroke_width=0.015)
    if n:
        for i in range(12):   # hazard ring
            a0, a1 = math.tau * i / 12, math.tau * (i + 0.5) / 12
            doc.path("M%.4f,%.4fA%.4f,%.4f 0 0 1 %.4f,%.4f" % (R * 0.58 * math.cos(a0), R * 0.58 * math.sin(a0),
                                                               R * 0.58, R * 0.58, R * 0.58 * math.cos(a1),
                                                               R * 0.58 * math.sin(a1)),
                     stroke="#e8b830", stroke_width=0.05)
    return doc


def health_bar(filled):
    """One whole bar: `filled` of four cells lit, in the colour of that band."""
    colour = {1: "#f04033", 2: "#ff8c26", 3: "#ffd933", 4: "#4cd959"}[filled]
    doc = Doc(1.0, 0.18)
    doc.path(rounded_rect_path(-0.48, -0.07, 0.96, 0.14, 0.05), fill="#1a1210", stroke="#fff4d6",
             stroke_width=0.02, opacity=0.92)
    for i in range(4):
        x = -0.45 + i * 0.225
        lit = i < filled
        doc.rect(x, -0.045, 0.2, 0.09, fill=colour if lit else "#3a302c")
        if lit:
            doc.rect(x, -0.045, 0.2, 0.025, fill=shade(colour, 0.45))
    return doc


def damage(top):
    """Scorch, torn metal and cracks over a hull (or a smaller one over a turret)."""
    rng = random.Random("enemy damage/%s" % top)
    r = 0.26 if top else 0.42
    doc = Doc(2 * r + 0.1, 2 * r * 0.8 + 0.1)
    fill = doc.radial([(0, "#120c0a", 0.85), (0.6, "#2a1c16", 0.6), (1, "#2a1c16", 0)], 0, 0, r)
    doc.ellipse(0, 0, r, r * 0.8, fill=fill)
    for _ in range(5 if top else 8):
        a = rng.uniform(0, math.tau)
        ln = rng.uniform(0.4, 0.9) * r
        mx, my = math.cos(a + 0.3) * ln * 0.5, math.sin(a + 0.3) * ln * 0.5 * 0.8
        doc.path("M0,0L%.3f,%.3fL%.3f,%.3f" % (mx, my, math.cos(a) * ln, math.sin(a) * ln * 0.8),
                 stroke="#0e0a08", stroke_width=0.022, stroke_linecap="round", stroke_linejoin="round")
    for _ in range(3 if top else 5):   # glowing embers and bare metal
        x, y = rng.uniform(-r * 0.5, r * 0.5), rng.uniform(-r * 0.4, r * 0.4)
        glow(doc, x, y, 0.07, "#ff7a20", 0.8)
        doc.circle(x + 0.03, y - 0.02, 0.018, fill="#b8b0a8")
    return doc


def hit_indicator():
    doc = Doc(1.0, 1.0)
    glow(doc, 0, 0, 0.5, "#ff3a2a", 0.5)
    for i in range(8):
        a = math.tau * i / 8
        doc.line(0.18 * math.cos(a), 0.18 * math.sin(a), 0.4 * math.cos(a), 0.4 * math.sin(a),
                 stroke="#ffe0d0", stroke_width=0.05, stroke_linecap="round")
    doc.circle(0, 0, 0.14, fill="#fff0e0")
    return doc


def muzzle_flash(size, n=6):
    """Pivot at the barrel's end; the flash bursts along +x and fades."""
    frames = []
    for i in range(n):
        k = 1 - i / (n - 1)
        doc = Doc(0.7 * size, 0.5 * size, pivot=(0.08, 0.5))
        if k > 0:
            glow(doc, 0.15 * size, 0, (0.12 + 0.14 * k) * size, "#ff5020", 0.85 * k)
            for a in (-28, 0, 28):
                r = math.radians(a)
                ln = (0.5 if a == 0 else 0.3) * size * k
                doc.polygon([(0, -0.04 * size), (math.cos(r) * ln, math.sin(r) * ln), (0, 0.04 * size)],
                            fill="#ffd8a0", opacity=k)
            doc.circle(0.04 * size, 0, 0.05 * size * (0.5 + k), fill="#fff4e0", opacity=k)
        frames.append(doc)
    return frames


def _offset(name, turret=False):
    s = SHADOW_OFFSET[name]
    return [round(s[0] * 0.8, 3), round(s[1] * 1.3, 3)] if turret else list(s)


def _pair(cat, path, doc, kind, layer, shadow, tank=None, top=False, height="medium", **meta):
    sp = cat.sprite(path + " Shadow", shadow, "shadow", "shadow")
    if tank is not None and top:
        meta.update(muzzles=tank.muzzles, muzzle=tank.muzzles[0], cannons=tank.cannons)
    return cat.sprite(path, doc, kind, layer, shadow=sp, shadowOffset=_offset(height, top), **meta)


def _tank_pair(cat, folder, name, t, c, hull_doc, kind, theme, collider):
    _pair(cat, folder + "Hull " + name, hull_doc, kind + " hull", "enemy", _hull_shadow(t) if collider is None
          else _round_shadow(t.L / 2), theme=theme, collider=collider or [round(t.L * 0.92, 3), round(t.W * 0.92, 3)],
          turretAt=[0.0, 0.0], note="faces +x; place at scale 1")
    _pair(cat, folder + "Turret " + name, _turret_doc(t, c), kind + " turret", "enemy top", _turret_shadow(t), t, True,
          theme=theme, note="pivot on the turning ring; muzzles relative to it")


def build(cat):
    for theme in THEMES:
        c = ENEMY[theme]
        for p in range(1, 21):
            t = movable(p)
            _tank_pair(cat, E + theme + "/Movable/", "M%s%d" % (theme, p), t, c, _hull_doc(t, c),
                       "enemy movable", theme, None)
        for p in range(1, 7):
            t = unmovable(p)
            s = round(t.L * 0.8, 3)
            _tank_pair(cat, E + theme + "/Unmovable/", "U%s%d" % (theme, p), t, c, _emplacement(t, c, c["sand"]),
                       "enemy unmovable", theme, [s, s])
        for p in range(1, 5):
            hull = boss(p, 1)
            _pair(cat, E + theme + "/Boss/Hull Boss %s%d" % (theme, p), _hull_doc(hull, c["boss"]), "enemy boss hull",
                  "enemy", _hull_shadow(hull), theme=theme, collider=[round(hull.L * 0.92, 3), round(hull.W * 0.92, 3)],
                  turretAt=[0.0, 0.0], height="tall", note="faces +x; place at scale 1")
            for n, cannon in ((1, "SingleCannon"), (2, "DoubleCannon")):
                t = boss(p, n)
                _pair(cat, E + theme + "/Boss/Turret Boss %s%d %s" % (theme, p, cannon), _turret_doc(t, c["boss"]),
                      "enemy boss turret", "enemy top", _turret_shadow(t), t, True, height="tall", theme=theme,
                      note="pivot on the turning ring; muzzles relative to it")
    for n, name in enumerate(("Tower", "Tower Boss 1", "Tower Boss 2")):
        base = _tower_base(n)
        r = (0.5, 0.78, 0.95)[n]
        _pair(cat, E + "Towers/%s Base" % name, base, "enemy tower base", "enemy", _round_shadow(r), height="tall",
              collider=[round(2 * r * 0.9, 3), round(2 * r * 0.9, 3)], turretAt=[0.0, 0.0],
              note="a circle collider of radius collider/2 fits it")
        t = tower(n)
        _pair(cat, E + "Towers/%s Turret" % name, _turret_doc(t, ENEMY["E"]), "enemy tower turret", "enemy top",
              _turret_shadow(t), t, True, note="pivot on the turning ring")
    for f in range(1, 5):
        cat.sprite(E + "Indicators/Health Bar %d" % f, health_bar(f), "indicator", "indicator",
                   note="segment index %d: %d of 4 cells lit; colour baked in" % (f - 1, f))
    cat.sprite(E + "Indicators/Enemy Hit Indicator", hit_indicator(), "indicator", "indicator")
    cat.sprite(E + "Damage/Enemy Bottom Damage", damage(False), "damage", "enemy damage",
               note="sized for a 1-unit hull; scale with the hull")
    cat.sprite(E + "Damage/Enemy Top Damage", damage(True), "damage", "enemy top damage",
               note="sized for a 0.2-radius turret; scale with the turret")
    for name, size in (("Enemy Muzzle Flash", 1.0), ("Enemy Muzzle Flash Big", 1.7)):
        cat.animation(E + "Effects/" + name, muzzle_flash(size), "muzzle flash", 24, False, "bullet",
                      note="pivot at the barrel's end; faces +x; the last frame is empty")
