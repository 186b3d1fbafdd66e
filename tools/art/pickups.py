"""What the player collects: energy, health and weapon supplies (with damaged looks for
the ones that can be blown up), the award and the finish position. All carry the light
outline; rewarded drops add a golden halo so they read as a gift."""
import math
import random

from look import OUTLINE, OUTLINE_WIDTH, SHADOW_OFFSET, glow, mix, shade, soft_shadow_ellipse
from palette import ENERGY, HEALTH, WEAPON
from svg import Doc, blob_points, rounded_rect_path, smooth_closed, star, transform

C = "Sprites/Collectables/"
GOLD = "#ffd24a"
SIZE = 1.0


def _halo(doc):
    glow(doc, 0, 0, 0.5, GOLD, 0.55)
    doc.circle(0, 0, 0.43, stroke=GOLD, stroke_width=0.03, opacity=0.8)


def _outline_rect(doc, x, y, w, h, r):
    doc.path(rounded_rect_path(x, y, w, h, r), fill=OUTLINE, stroke=OUTLINE,
             stroke_width=OUTLINE_WIDTH * 2)


def energy(variant, rewarded=False):
    doc = Doc(SIZE, SIZE)
    if rewarded:
        _halo(doc)
    shape = variant % 3
    if shape == 0:      # upright canister seen from above
        doc.circle(0, 0, 0.3, fill=OUTLINE, stroke=OUTLINE, stroke_width=OUTLINE_WIDTH * 2)
        fill = doc.radial([(0, "#8a949c"), (1, "#4a5258")], -0.1, -0.1, 0.4)
        doc.circle(0, 0, 0.3, fill=fill)
        glow(doc, 0, 0, 0.26, ENERGY, 0.9)
        doc.circle(0, 0, 0.15, fill=shade(ENERGY, 0.3))
        doc.polygon([(0.03, -0.13), (-0.07, 0.02), (0.0, 0.02), (-0.03, 0.13), (0.07, -0.02),
                     (0.0, -0.02)], fill="#ffffff")
    elif shape == 1:    # battery box
        _outline_rect(doc, -0.3, -0.22, 0.6, 0.44, 0.07)
        fill = doc.linear([(0, "#5c666e"), (1, "#363c42")], 0, -0.22, 0, 0.22)
        doc.path(rounded_rect_path(-0.3, -0.22, 0.6, 0.44, 0.07), fill=fill)
        for i in range(3):
            x = -0.2 + i * 0.14
            doc.path(rounded_rect_path(x, -0.14, 0.1, 0.28, 0.03), fill=shade(ENERGY, -0.1 + 0.1 * i))
        doc.rect(0.22, -0.08, 0.05, 0.16, fill="#c0c8ce")
    else:               # twin cells
        for dx in (-0.14, 0.14):
            doc.circle(dx, 0, 0.17, fill=OUTLINE, stroke=OUTLINE, stroke_width=OUTLINE_WIDTH * 2)
        for dx in (-0.14, 0.14):
            fill = doc.radial([(0, shade(ENERGY, 0.4)), (0.7, ENERGY), (1, shade(ENERGY, -0.45))],
                              dx - 0.05, -0.06, 0.22)
            doc.circle(dx, 0, 0.17, fill=fill)
            doc.circle(dx, 0, 0.06, fill="#eafff0")
        doc.rect(-0.14, -0.03, 0.28, 0.06, fill="#4a5258")
    if variant >= 3:
        for a in (0.6, 2.2, 3.9, 5.4):
            doc.circle(0.36 * math.cos(a), 0.36 * math.sin(a), 0.025, fill=ENERGY)
    return doc


def health(variant, rewarded=False):
    doc = Doc(SIZE, SIZE)
    if rewarded:
        _halo(doc)
    shape = variant % 3
    if shape == 1:
        doc.circle(0, 0, 0.3, fill=OUTLINE, stroke=OUTLINE, stroke_width=OUTLINE_WIDTH * 2)
        fill = doc.radial([(0, "#ffffff"), (1, "#d8dcdf")], -0.1, -0.1, 0.4)
        doc.circle(0, 0, 0.3, fill=fill)
    else:
        w, h = (0.6, 0.46) if shape == 0 else (0.5, 0.5)
        _outline_rect(doc, -w / 2, -h / 2, w, h, 0.08)
        fill = doc.linear([(0, "#ffffff"), (1, "#d4d8db")], 0, -h / 2, 0, h / 2)
        doc.path(rounded_rect_path(-w / 2, -h / 2, w, h, 0.08), fill=fill)
        if shape == 0:
            doc.rect(-0.08, -h / 2 - 0.04, 0.16, 0.06, fill="#8a9096")
    doc.path("M-0.06,-0.18H0.06V-0.06H0.18V0.06H0.06V0.18H-0.06V0.06H-0.18V-0.06H-0.06Z",
             fill=HEALTH)
    doc.path("M-0.06,-0.18H0.06V-0.13H-0.06Z", fill=shade(HEALTH, 0.35))
    if variant >= 3:
        glow(doc, 0, 0, 0.45, HEALTH, 0.25)
    return doc


def _weapon_icon(doc, kind, cx, cy):
    col = WEAPON[kind]
    if kind == "A":
        doc.path("M%.3f,%.3fH%.3fQ%.3f,%.3f %.3f,%.3fH%.3fZ" % (
            cx - 0.12, cy - 0.045, cx + 0.06, cx + 0.14, cy, cx + 0.06, cy + 0.045, cx - 0.12),
            fill=col)
    elif kind == "B":
        for a in (-0.45, 0, 0.45):
            doc.circle(cx + 0.1 * math.cos(a), cy + 0.1 * math.sin(a), 0.045, fill=col)
        doc.circle(cx - 0.06, cy, 0.03, fill=col)
    elif kind == "C":
        glow(doc, cx, cy, 0.15, col, 0.8)
        doc.circle(cx, cy, 0.07, fill="#f4e0ff")
    else:
        doc.path("M%.3f,%.3fH%.3fL%.3f,%.3fL%.3f,%.3fH%.3fZ" % (
            cx - 0.12, cy - 0.035, cx + 0.06, cx + 0.14, cy, cx + 0.06, cy + 0.035, cx - 0.12),
            fill=col)
        doc.polygon([(cx - 0.12, cy - 0.035), (cx - 0.06, cy - 0.035), (cx - 0.13, cy - 0.08)], fill=col)
        doc.polygon([(cx - 0.12, cy + 0.035), (cx - 0.06, cy + 0.035), (cx - 0.13, cy + 0.08)], fill=col)


def weapon(kind, rewarded=False):
    doc = Doc(SIZE, SIZE)
    if rewarded:
        _halo(doc)
    w, h = 0.62, 0.48
    _outline_rect(doc, -w / 2, -h / 2, w, h, 0.05)
    fill = doc.linear([(0, "#8a7a4e"), (1, "#5a4c2e")], 0, -h / 2, 0, h / 2)
    doc.path(rounded_rect_path(-w / 2, -h / 2, w, h, 0.05), fill=fill)
    for x in (-w / 2 + 0.05, w / 2 - 0.05):
        doc.path("M%.3f,%.3fV%.3f" % (x, -h / 2 + 0.03, h / 2 - 0.03), stroke="#3e3420",
                 stroke_width=0.04)
    doc.path(rounded_rect_path(-0.21, -0.15, 0.42, 0.3, 0.04), fill="#2a2620")
    doc.rect(-0.21, -0.15, 0.42, 0.05, fill=WEAPON[kind])
    _weapon_icon(doc, kind, 0, 0.03)
    return doc


def damaged(kind, variant):
    """What is left of an energy container or weapon supply that was blown up."""
    rng = random.Random("damaged/%s/%d" % (kind, variant))
    doc = Doc(SIZE, SIZE)
    p = blob_points(rng, 0, 0, 0.38, 0.34, 9, 0.25)
    fill = doc.radial([(0, "#1a1614", 0.75), (1, "#1a1614", 0)], 0, 0, 0.42)
    doc.path(smooth_closed(p), fill=fill)
    if kind == "Energy":
        glow(doc, rng.uniform(-0.1, 0.1), rng.uniform(-0.1, 0.1), 0.28, ENERGY, 0.35)
    base = "#4a5258" if kind == "Energy" else "#5a4c2e"
    for _ in range(5 + variant):
        a, d = rng.uniform(0, math.tau), rng.uniform(0.05, 0.3)
        x, y = math.cos(a) * d, math.sin(a) * d
        pts = [(x + rng.uniform(-0.08, 0.08), y + rng.uniform(-0.06, 0.06)) for _ in range(3)]
        doc.polygon(pts, fill=shade(base, rng.uniform(-0.3, 0.2)))
    return doc


def pickup_shadow():
    doc = Doc(0.9, 0.7)
    soft_shadow_ellipse(doc, 0, 0, 0.38, 0.26, 0.4)
    return doc


# ---- award ---------------------------------------------------------------------------

def _award(doc, scale=1.0, glint=None, alpha=1.0):
    with doc.faded(alpha):
        with doc.group(transform(0, 0, 0, scale)):
            glow(doc, 0, 0, 0.55, GOLD, 0.35)
            doc.circle(0, 0, 0.38, fill=OUTLINE, stroke=OUTLINE, stroke_width=OUTLINE_WIDTH * 2)
            fill = doc.radial([(0, "#fff2a8"), (0.6, GOLD), (1, "#c98a1a")], -0.12, -0.14, 0.5)
            doc.circle(0, 0, 0.38, fill=fill)
            doc.circle(0, 0, 0.3, stroke="#b87a12", stroke_width=0.025)
            doc.polygon(star(0, 0.01, 0.22, 0.095), fill="#fff8d8")
            doc.polygon(star(0, 0.01, 0.17, 0.07), fill="#f0a820")
            if glint is not None:
                x = -0.35 + 0.7 * glint
                doc.polygon([(x - 0.05, -0.3), (x + 0.03, -0.3), (x + 0.1, 0.3), (x + 0.02, 0.3)],
                            fill="#ffffff", opacity=0.55 * math.sin(math.pi * glint))


def award_idle(n=8):
    frames = []
    for i in range(n):
        doc = Doc(1.3, 1.3)
        _award(doc, 1 + 0.04 * math.sin(math.tau * i / n), glint=i / (n - 1) if i < n - 2 else None)
        frames.append(doc)
    return frames


def award_end(n=8):
    frames = []
    for i in range(n):
        t = i / (n - 1)
        doc = Doc(1.3, 1.3)
        _award(doc, 1 + 0.6 * t, alpha=1 - t)
        for k in range(8):
            a = math.tau * k / 8 + 0.2
            d = 0.2 + 0.42 * t
            with doc.faded(1 - t):
                doc.polygon(star(math.cos(a) * d, math.sin(a) * d, 0.07 * (1 - t * 0.5), 0.025, 4, a),
                            fill="#fff6c0")
        frames.append(doc)
    return frames


# ---- finish position --------------------------------------------------------------------

FINISH = 2.6
RED, GREEN = "#ff4438", "#3ff06a"


def finish_base():
    doc = Doc(FINISH, FINISH)
    r = FINISH / 2 - 0.08
    oct_pts = [(r * math.cos(a), r * math.sin(a)) for a in (math.tau * i / 8 + math.pi / 8 for i in range(8))]
    doc.polygon(oct_pts, fill=OUTLINE, stroke=OUTLINE, stroke_width=OUTLINE_WIDTH * 2,
                stroke_linejoin="round")
    fill = doc.radial([(0, "#9aa0a4"), (1, "#5e6468")], -0.3, -0.3, r * 1.6)
    doc.polygon(oct_pts, fill=fill)
    # checkered ring
    n = 24
    for i in range(n):
        a0, a1 = math.tau * i / n, math.tau * (i + 1) / n
        r0, r1 = r * 0.72, r * 0.9
        doc.polygon([(r0 * math.cos(a0), r0 * math.sin(a0)), (r1 * math.cos(a0), r1 * math.sin(a0)),
                     (r1 * math.cos(a1), r1 * math.sin(a1)), (r0 * math.cos(a1), r0 * math.sin(a1))],
                    fill="#1e1e1e" if i % 2 else "#f4f4f0")
    doc.circle(0, 0, r * 0.62, fill="#454b50")
    doc.circle(0, 0, r * 0.62, stroke="#ffd24a", stroke_width=0.04)
    return doc


def _lights(doc, color, level):
    r = FINISH / 2 - 0.08
    glow(doc, 0, 0, r * 0.6, color, 0.35 * level)
    for i in range(8):
        a = math.tau * i / 8
        x, y = r * 0.98 * math.cos(a), r * 0.98 * math.sin(a)
        glow(doc, x, y, 0.16, color, 0.8 * level)
        doc.circle(x, y, 0.06, fill=mix(color, "#ffffff", 0.4 * level))
    # chequered flag in the middle
    for i in range(4):
        for j in range(3):
            doc.rect(-0.24 + i * 0.12, -0.18 + j * 0.12, 0.12, 0.12,
                     fill=color if (i + j) % 2 else "#f4f4f0")


def finish_indicator(color, level=1.0, closed=False):
    """closed: a bar across the flag, so that a closed finish reads without its red."""
    doc = Doc(FINISH, FINISH)
    _lights(doc, color, level)
    if closed:
        doc.line(-0.34, 0.26, 0.34, -0.26, stroke="#2a2420", stroke_width=0.16, stroke_linecap="round")
        doc.line(-0.34, 0.26, 0.34, -0.26, stroke=color, stroke_width=0.09, stroke_linecap="round")
    return doc


def finish_open(n=8):
    return [finish_indicator(mix(RED, GREEN, i / (n - 1)), closed=i < n // 2) for i in range(n)]


def finish_pulse(n=6):
    return [finish_indicator(GREEN, 0.75 + 0.25 * math.cos(math.tau * i / n)) for i in range(n)]


def build(cat):
    sh = cat.sprite(C + "Pickup Shadow", pickup_shadow(), "shadow", "shadow")
    off = list(SHADOW_OFFSET["low"])
    for v in range(1, 6):
        cat.sprite(C + "Energy/Energy %d" % v, energy(v - 1), "energy", "pickup", shadow=sh,
                   shadowOffset=off)
        cat.sprite(C + "Health/Health %d" % v, health(v - 1), "health", "pickup", shadow=sh,
                   shadowOffset=off)
    for v in range(1, 4):
        cat.sprite(C + "Energy/Energy Rewarded %d" % v, energy(v - 1, True), "energy", "pickup",
                   shadow=sh, shadowOffset=off)
        cat.sprite(C + "Health/Health Rewarded %d" % v, health(v - 1, True), "health", "pickup",
                   shadow=sh, shadowOffset=off)
    for k in "ABCD":
        cat.sprite(C + "Weapon/Weapon %s" % k, weapon(k), "weapon supply", "pickup", shadow=sh,
                   shadowOffset=off, weapon=k)
        cat.sprite(C + "Weapon/Weapon %s Rewarded" % k, weapon(k, True), "weapon supply", "pickup",
                   shadow=sh, shadowOffset=off, weapon=k)
    for kind in ("Energy", "Weapon"):
        for v in (1, 2):
            cat.sprite(C + "%s/%s Damaged Sprite %d" % (kind, kind, v), damaged(kind, v), "damaged",
                       "remains", note="shown, randomly turned, when the supply is blown up")
    cat.animation(C + "Award/Award Idle", award_idle(), "award", 8, True, "pickup", shadow=sh,
                  shadowOffset=off, note="frame 00 is the still award")
    cat.animation(C + "Award/Award End", award_end(), "award", 12, False, "pickup",
                  state="Award_End_Animation", note="grows and fades out; the last frame is empty")
    F = "Sprites/Finish Position/"
    cat.sprite(F + "Finish Base", finish_base(), "finish", "base platform")
    cat.sprite(F + "Main Sprite Red", finish_indicator(RED, closed=True), "finish indicator", "pickup",
               note="closed: no award yet")
    cat.sprite(F + "Main Sprite Green", finish_indicator(GREEN), "finish indicator", "pickup",
               note="open: at least one award")
    cat.sprite(F + "Main Sprite White", finish_indicator("#ffffff"), "finish indicator", "pickup",
               note="tintable: the game may colour it for the 3-second change")
    cat.animation(F + "Main Sprite Opening", finish_open(), "finish indicator", 8 / 3.0, False,
                  "pickup", note="red to green over the 3-second change")
    cat.animation(F + "Main Sprite Green Pulse", finish_pulse(), "finish indicator", 6, True, "pickup")
    # The game manager swaps the indicator by these fixed resource paths.
    I = "Art/_Mandatory Elements/_Indicators/"
    cat.sprite(I + "_finish_point_indicator_red", finish_indicator(RED, closed=True), "finish indicator", "pickup",
               note="closed: no award yet (loaded by the game manager)")
    cat.sprite(I + "_finish_point_indicator_green", finish_indicator(GREEN), "finish indicator", "pickup",
               note="open: at least one award (loaded by the game manager)")
