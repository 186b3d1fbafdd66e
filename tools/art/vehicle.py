"""The player's vehicle: hull with tracks, turret, shadows, hands, smoke, bullets and
indicators, and the frame sets of its animation states. Everything faces +x (a heading
of 0 degrees); the hull's pivot is its centre, the turret's pivot its turning ring."""
import math
import random

from look import OUTLINE, OUTLINE_WIDTH, SHADOW, SHADOW_OFFSET, glow, mix, shade, soft_shadow_rect
from palette import VEHICLE, WEAPON
from svg import Doc, blob_points, rounded_rect_path, smooth_closed, transform

V = VEHICLE
HULL_L, HULL_W = 0.92, 0.74
TRACK_W = 0.17
LINK = 0.075
TURRET_R = 0.21
BARREL_L = 0.5
MUZZLE = (TURRET_R * 0.3 + BARREL_L, 0.0)
TURRET_DOC = (1.4, 0.9)
TURRET_PIVOT = (0.36 / 1.4, 0.5)
CHAR = "#2a2624"
BASE = "Sprites/Vehicle/"


def _charred(c, k):
    return mix(c, CHAR, k)


def _hull(doc, phase=0.0, char=0.0, dx=0.0):
    L, W = HULL_L, HULL_W
    with doc.group(transform(dx, 0)):
        rim = _charred(OUTLINE, char)
        doc.path(rounded_rect_path(-L / 2, -W / 2, L, W, 0.1), fill=rim,
                 stroke=rim, stroke_width=OUTLINE_WIDTH * 2)
        for side in (-1, 1):
            y = side * (W / 2 - TRACK_W / 2)
            doc.path(rounded_rect_path(-L / 2, y - TRACK_W / 2, L, TRACK_W, 0.06),
                     fill=_charred(V["track"], char))
            d = []
            x = -L / 2 + 0.03 + (phase % 1.0) * LINK
            while x < L / 2 - 0.03:
                d.append("M%.4f,%.4fV%.4f" % (x, y - TRACK_W / 2 + 0.02, y + TRACK_W / 2 - 0.02))
                x += LINK
            doc.path("".join(d), stroke=_charred(V["track_light"], char), stroke_width=0.028)
            doc.path("M%.3f,%.3fH%.3f" % (-L / 2 + 0.05, y, L / 2 - 0.05),
                     stroke=_charred("#1a1918", char), stroke_width=0.03, opacity=0.7)
        body = doc.linear([(0, _charred(V["body_light"], char)), (0.5, _charred(V["body"], char)),
                           (1, _charred(V["body_dark"], char))], 0, -W / 2, 0, W / 2)
        bw = W - 2 * TRACK_W + 0.06
        doc.path(rounded_rect_path(-L / 2 + 0.04, -bw / 2, L - 0.06, bw, 0.08), fill=body)
        # sloped front plate, engine grille at the back, accent stripes
        doc.path(rounded_rect_path(L / 2 - 0.16, -bw / 2 + 0.03, 0.12, bw - 0.06, 0.04),
                 fill=_charred(V["body_light"], char), opacity=0.8)
        for i in range(4):
            gx = -L / 2 + 0.1 + i * 0.045
            doc.path("M%.3f,%.3fV%.3f" % (gx, -bw / 2 + 0.08, bw / 2 - 0.08),
                     stroke=_charred(V["body_dark"], char), stroke_width=0.022, stroke_linecap="round")
        for side in (-1, 1):
            doc.path("M%.3f,%.3fH%.3f" % (-0.1, side * (bw / 2 - 0.035), L / 2 - 0.2),
                     stroke=_charred(V["accent"], char), stroke_width=0.03, stroke_linecap="round")
        for side in (-1, 1):
            doc.circle(L / 2 - 0.07, side * (bw / 2 - 0.06), 0.025,
                       fill=_charred("#fff3b0", char))


def _turret(doc, recoil=0.0, char=0.0, blown=0.0):
    R = TURRET_R
    bx0, bx1 = R * 0.3 - recoil, R * 0.3 + BARREL_L - recoil
    with doc.group(transform(-blown * 0.1, blown * 0.08, -blown * 25)):
        # outline of the whole silhouette first
        rim = _charred(OUTLINE, char)
        doc.path(rounded_rect_path(bx0, -0.045, bx1 - bx0 + 0.04, 0.09, 0.03), fill=rim,
                 stroke=rim, stroke_width=OUTLINE_WIDTH * 1.3)
        doc.circle(0, 0, R, fill=rim, stroke=rim, stroke_width=OUTLINE_WIDTH * 1.3)
        barrel = doc.linear([(0, _charred(V["metal"], char)), (0.45, _charred(shade(V["metal"], 0.3), char)),
                             (1, _charred(shade(V["metal"], -0.4), char))], 0, -0.04, 0, 0.04)
        doc.rect(bx0, -0.035, bx1 - bx0, 0.07, fill=barrel)
        doc.path(rounded_rect_path(bx1 - 0.06, -0.05, 0.1, 0.1, 0.02),
                 fill=_charred(shade(V["metal"], -0.25), char))
        fill = doc.radial([(0, _charred(V["body_light"], char)), (0.6, _charred(V["body"], char)),
                           (1, _charred(V["body_dark"], char))], -R * 0.35, -R * 0.4, R * 1.5)
        pts = [(R * math.cos(a), R * 0.92 * math.sin(a))
               for a in (math.tau * i / 8 + math.pi / 8 for i in range(8))]
        doc.path(smooth_closed(pts, 0.55), fill=fill)
        doc.circle(-R * 0.3, -R * 0.25, R * 0.33, fill=_charred(V["body_dark"], char))
        doc.circle(-R * 0.32, -R * 0.28, R * 0.24, fill=_charred(shade(V["body"], 0.15), char))
        doc.path("M%.3f,%.3fL%.3f,%.3f" % (-R * 0.6, R * 0.45, R * 0.35, R * 0.45),
                 stroke=_charred(V["accent"], char), stroke_width=0.035, stroke_linecap="round")
        doc.circle(R * 0.45, -R * 0.45, 0.025, fill=_charred(V["glass"], char))


def _flash(doc, kind, t, recoil):
    """Muzzle flash of weapon `kind` at time t (0..1) of the shot."""
    mx = MUZZLE[0] - recoil + 0.04
    if t >= 1:
        return
    k = 1 - t
    col = WEAPON[kind]
    if kind == "A":
        glow(doc, mx + 0.08, 0, 0.22 * k + 0.05, col, 0.8 * k)
        doc.polygon([(mx, -0.05 * k), (mx + 0.28 * k, 0), (mx, 0.05 * k)], fill="#fff6c0", opacity=k)
    elif kind == "B":
        for a in (-22, 0, 22):
            r = math.radians(a)
            ex, ey = mx + math.cos(r) * 0.26 * k, math.sin(r) * 0.26 * k
            doc.polygon([(mx, -0.03), (ex, ey), (mx, 0.03)], fill="#ffe0a0", opacity=k)
        glow(doc, mx + 0.05, 0, 0.2 * k + 0.04, col, 0.8 * k)
    elif kind == "C":
        glow(doc, mx + 0.12, 0, 0.34 * k + 0.06, col, 0.85 * k)
        doc.circle(mx + 0.1, 0, 0.1 * k + 0.02, fill="#f4e0ff", opacity=k)
        doc.circle(mx + 0.1, 0, 0.26 * (1 - k) + 0.08, stroke=col, stroke_width=0.03, opacity=k * 0.8)
    else:
        for i in range(3):
            ph = (t * 3 - i * 0.5)
            if 0 <= ph <= 1:
                kk = 1 - ph
                glow(doc, mx + 0.06 + i * 0.05, 0.03, 0.16 * kk + 0.04, col, 0.85 * kk)
                doc.polygon([(mx, -0.035), (mx + 0.22 * kk, 0.02), (mx, 0.035)], fill="#e0f8ff",
                            opacity=kk)


def hull_doc(**kw):
    doc = Doc(HULL_L + 0.16, HULL_W + 0.16)
    _hull(doc, **kw)
    return doc


def turret_doc(recoil=0.0, flash=None, t=1.0, char=0.0, blown=0.0, smoke=0.0):
    doc = Doc(*TURRET_DOC, pivot=TURRET_PIVOT)
    _turret(doc, recoil, char, blown)
    if flash:
        _flash(doc, flash, t, recoil)
    return doc


def _fire_frames(kind, n=6):
    kick = {"A": 0.07, "B": 0.06, "C": 0.12, "D": 0.05}[kind]
    frames = []
    for i in range(n):
        t = i / (n - 1)
        recoil = kick * (1 - t) ** 2 if i else kick * 0.6
        frames.append(turret_doc(recoil, kind, t * 1.25))
    return frames


def _death_hull(n=8):
    frames = []
    for i in range(n):
        t = i / (n - 1)
        doc = Doc(HULL_L + 0.16, HULL_W + 0.16)
        _hull(doc, char=min(1.0, t * 2.2) * 0.85)
        rng = random.Random("death/hull/%d" % (i % 3))
        if t > 0.15:
            for j in range(4):
                x, y = rng.uniform(-0.3, 0.3), rng.uniform(-0.2, 0.2)
                glow(doc, x, y, 0.16 + 0.06 * math.sin(i + j), "#ff8a20", 0.7 * (1 - t * 0.6))
        frames.append(doc)
    return frames


def _death_turret(n=8):
    frames = []
    for i in range(n):
        t = i / (n - 1)
        doc = Doc(*TURRET_DOC, pivot=TURRET_PIVOT)
        _turret(doc, 0.0, min(1.0, t * 2.2) * 0.9, blown=min(1.0, t * 1.6))
        frames.append(doc)
    return frames


def _idle_frames():
    return [hull_doc(dx=dx) for dx in (0.0, 0.006, 0.0, -0.006)]


def _drive_frames(n=4):
    return [hull_doc(phase=i / n) for i in range(n)]


def hull_shadow():
    doc = Doc(HULL_L + 0.3, HULL_W + 0.3)
    soft_shadow_rect(doc, -HULL_L / 2, -HULL_W / 2, HULL_L, HULL_W, 0.1, 0.45, 0.07, 5)
    return doc


def turret_shadow():
    doc = Doc(*TURRET_DOC, pivot=TURRET_PIVOT)
    soft_shadow_rect(doc, 0, -0.04, TURRET_R * 0.3 + BARREL_L + 0.04, 0.08, 0.04, 0.4, 0.025, 3)
    pts = [(TURRET_R * math.cos(a), TURRET_R * math.sin(a)) for a in (math.tau * i / 12 for i in range(12))]
    from look import soft_shadow_path
    soft_shadow_path(doc, pts, 0, 0, 0.4, 0.04, 4)
    return doc


def hand(side):
    """A pushing arm reaching forward from a front corner; pivot at its root."""
    doc = Doc(0.42, 0.2, pivot=(0.1, 0.5))
    s = -side
    doc.path("M0,0L0.2,%.3fL0.3,%.3f" % (s * 0.02, s * 0.0), stroke=OUTLINE, stroke_width=0.085,
             stroke_linecap="round", stroke_linejoin="round")
    doc.path("M0,0L0.2,%.3fL0.3,%.3f" % (s * 0.02, s * 0.0), stroke=V["metal"], stroke_width=0.05,
             stroke_linecap="round", stroke_linejoin="round")
    doc.circle(0, 0, 0.04, fill=V["body_dark"])
    for dy in (-0.045, 0.045):
        doc.path("M0.3,0L0.36,%.3f" % dy, stroke=shade(V["metal"], -0.3), stroke_width=0.035,
                 stroke_linecap="round")
    doc.circle(0.3, 0, 0.03, fill=V["accent"])
    return doc


def smoke_frames(n=8, dark=True):
    """Smoke rising from the damaged vehicle: puffs drift up and fade in a loop."""
    frames = []
    puffs = [(random.Random("smoke/%d" % k).uniform(-0.12, 0.12), k / 4.0) for k in range(4)]
    for i in range(n):
        doc = Doc(0.9, 1.2, pivot=(0.5, 0.2))
        for px, off in puffs:
            t = (i / n + off) % 1.0
            r = 0.08 + 0.22 * t
            x, y = px + 0.1 * t, -0.75 * t
            c = "#3a3634" if dark else "#d8d4cc"
            fill = doc.radial([(0, c, 0.7 * (1 - t)), (1, c, 0)], x, y, r)
            doc.circle(x, y, r, fill=fill)
        frames.append(doc)
    return frames


def bullet(kind):
    """Bullets fly along +x; pivot at the centre of the body."""
    doc = Doc(0.6, 0.3)
    if kind == "A":
        doc.polygon([(-0.26, -0.02), (0.02, -0.035), (0.02, 0.035), (-0.26, 0.02)], fill=WEAPON["A"],
                    opacity=0.45)
        doc.path(rounded_rect_path(-0.06, -0.04, 0.16, 0.08, 0.035), fill=OUTLINE)
        doc.path("M-0.045,-0.028H0.05Q0.09,0 0.05,0.028H-0.045Z", fill="#e8b040")
    elif kind == "B":
        glow(doc, 0, 0, 0.13, WEAPON["B"], 0.7)
        doc.polygon([(-0.18, -0.018), (0, -0.04), (0, 0.04), (-0.18, 0.018)], fill=WEAPON["B"], opacity=0.5)
        doc.circle(0, 0, 0.05, fill=OUTLINE)
        doc.circle(0, 0, 0.035, fill="#ffb060")
    elif kind == "C":
        glow(doc, 0, 0, 0.2, WEAPON["C"], 0.75)
        doc.polygon([(-0.28, -0.03), (0, -0.07), (0, 0.07), (-0.28, 0.03)], fill=WEAPON["C"], opacity=0.45)
        doc.circle(0, 0, 0.08, fill="#f4e0ff")
        doc.circle(0.015, -0.015, 0.04, fill="#ffffff")
    elif kind == "D":
        glow(doc, -0.16, 0, 0.1, "#ff9a30", 0.8)
        doc.polygon([(-0.27, 0), (-0.12, -0.03), (-0.12, 0.03)], fill="#ffd060")
        doc.path(rounded_rect_path(-0.13, -0.04, 0.26, 0.08, 0.035), fill=OUTLINE)
        doc.path("M-0.12,-0.028H0.07Q0.13,0 0.07,0.028H-0.12Z", fill=WEAPON["D"])
        doc.polygon([(-0.12, -0.028), (-0.07, -0.028), (-0.12, -0.06)], fill=shade(WEAPON["D"], -0.3))
        doc.polygon([(-0.12, 0.028), (-0.07, 0.028), (-0.12, 0.06)], fill=shade(WEAPON["D"], -0.3))
    else:  # enemy
        glow(doc, 0, 0, 0.15, "#ff3020", 0.75)
        doc.polygon([(-0.2, -0.02), (0, -0.045), (0, 0.045), (-0.2, 0.02)], fill="#ff5030", opacity=0.5)
        doc.circle(0, 0, 0.055, fill="#ffd0c0")
        doc.circle(0, 0, 0.035, fill="#ff4030")
    return doc


def direction_indicator():
    """Chevrons ahead of the vehicle; pivot at the near end so x scale lengthens it."""
    doc = Doc(1.0, 0.4, pivot=(0.0, 0.5))
    for i in range(3):
        x = 0.2 + i * 0.27
        doc.polyline([(x, -0.12), (x + 0.12, 0), (x, 0.12)], stroke="#ffffff", stroke_width=0.06,
                     stroke_linecap="round", stroke_linejoin="round", opacity=0.55 + 0.15 * i)
    return doc


def readiness_light():
    doc = Doc(0.2, 0.2)
    glow(doc, 0, 0, 0.1, "#ffffff", 0.6)
    doc.circle(0, 0, 0.045, fill="#ffffff", stroke="#3a3a3a", stroke_width=0.015)
    return doc


def position_indicator():
    doc = Doc(1.5, 1.5)
    doc.circle(0, 0, 0.66, stroke="#ffffff", stroke_width=0.05, opacity=0.45)
    doc.circle(0, 0, 0.6, stroke=V["accent"], stroke_width=0.025, opacity=0.5)
    return doc


def point_indicator():
    """Shown while the vehicle is inside a tunnel, drawn above the roof."""
    doc = Doc(1.0, 1.0)
    glow(doc, 0, 0, 0.5, V["accent"], 0.45)
    doc.circle(0, 0, 0.3, stroke=OUTLINE, stroke_width=0.09)
    doc.circle(0, 0, 0.3, stroke=V["accent"], stroke_width=0.05)
    doc.circle(0, 0, 0.1, fill=V["body"], stroke=OUTLINE, stroke_width=0.03)
    return doc


def build(cat):
    s = SHADOW_OFFSET["medium"]
    hs = cat.sprite(BASE + "Hull Shadow", hull_shadow(), "shadow", "shadow")
    ts = cat.sprite(BASE + "Turret Shadow", turret_shadow(), "shadow", "shadow")
    cat.sprite(BASE + "Hull", hull_doc(), "vehicle hull", "vehicle", shadow=hs, shadowOffset=list(s),
               note="faces +x; the driving part")
    cat.sprite(BASE + "Turret", turret_doc(), "vehicle turret", "vehicle top", shadow=ts,
               shadowOffset=[round(s[0] * 0.8, 3), round(s[1] * 1.3, 3)],
               muzzle=[round(MUZZLE[0], 3), MUZZLE[1]], note="pivot on the turning ring; muzzle "
               "is the barrel's end relative to the pivot, along +x")
    cat.animation(BASE + "Hull Idle", _idle_frames(), "vehicle hull", 10, True, "vehicle",
                         state="Player_Idle_1_Loop_Animation")
    drive = _drive_frames()
    go = cat.animation(BASE + "Hull Drive", drive, "vehicle hull", 12, True, "vehicle",
                       state="Player_Go_Animation")
    frames = cat.animations[go]["frames"]
    for name, state, fps, order in (("Hull Drive Fast", "Player_Go_Fast_Animation", 20, frames),
                                    ("Hull Reverse", "Player_Go_Revert_Animation", 12, frames[::-1]),
                                    ("Hull Push", "Player_Go_Push_Animation", 7, frames)):
        e = dict(cat.animations[go])
        e.update(path=BASE + name, frames=list(order), fps=fps, state=state,
                 note="reuses the drive frames")
        cat.animations[BASE + name] = e
    cat.animation(BASE + "Hull Dead", _death_hull(), "vehicle hull", 8, False, "vehicle",
                  state="PlayerDown_Dead_Animation", note="ends charred; hold the last frame")
    cat.animation(BASE + "Turret Dead", _death_turret(), "vehicle turret", 8, False, "vehicle top",
                  state="PlayerTop_Dead_Animation", note="the turret is knocked askew and charred")
    for k in "ABCD":
        cat.animation(BASE + "Turret Fire %s" % k, _fire_frames(k), "vehicle turret", 20, False,
                      "vehicle top", state="Player_Top_Fire_%s_Animation" % k,
                      note="recoil and muzzle flash; ends on the rest pose")
    cat.sprite(BASE + "Hand Left", hand(-1), "vehicle hand", "vehicle",
               note="pivot at the arm's root; mount at the hull's front-left corner")
    cat.sprite(BASE + "Hand Right", hand(1), "vehicle hand", "vehicle",
               note="pivot at the arm's root; mount at the hull's front-right corner")
    cat.animation(BASE + "Smoke", smoke_frames(), "smoke", 10, True, "smoke",
                  note="shown at low health; pivot at the source")
    for k in "ABCD":
        cat.sprite(BASE + "Bullets/Bullet %s" % k, bullet(k), "bullet", "bullet", note="flies along +x")
    cat.sprite(BASE + "Bullets/Bullet Enemy A", bullet("E"), "bullet", "bullet", note="flies along +x")
    cat.sprite(BASE + "Direction Indicator", direction_indicator(), "indicator", "indicator",
               note="white; the game sets its opacity and stretches x from 0.2 to 2")
    cat.sprite(BASE + "Weapon Readiness Indicator", readiness_light(), "indicator", "indicator",
               note="white; the game tints it green, red or white")
    cat.sprite(BASE + "Position Indicator", position_indicator(), "indicator", "shadow")
    cat.sprite(BASE + "Point Indicator", point_indicator(), "indicator", "indicator",
               note="shown above a tunnel roof while the vehicle is inside")
