"""Short-lived effects and what they leave behind: explosions (bloom and fade), smoke,
pickup sparkles, scorch marks, rubble, ruins and wrecks.

One explosion family covers every named explosion: a fireball that blooms fast and
cools from white through the family colour to smoke, lobes around it, a shock ring and
sparks, all fixed by the explosion's seed so every frame shows the same burst evolving.
"""
import math
import random

from look import mix, shade, soft_shadow_path
from palette import CONTENTS, ENEMY, PALETTES, THEMES, WEAPON
from svg import Doc, blob_points, smooth_closed, transform

E = "Sprites/Effects/"
FRAMES = 8
FPS = 16


class Burst:
    def __init__(self, name, size, hot, mid, cool, lobes=5, sparks=8, ring=True, debris=0,
                 bursts=1, frames=FRAMES):
        self.__dict__.update(locals())
        del self.__dict__["self"]


EXPLOSIONS = [
    Burst("Explosion Bullet Player A", 0.9, "#fff8d0", WEAPON["A"], "#c0501c", 4, 6),
    Burst("Explosion Bullet Player B", 0.8, "#fff0d8", WEAPON["B"], "#b83a18", 4, 8),
    Burst("Explosion Bullet Player C", 1.2, "#fbeaff", WEAPON["C"], "#6a2a9a", 5, 8),
    Burst("Explosion Bullet Player D", 1.0, "#e8fbff", WEAPON["D"], "#1e6a9a", 4, 10),
    Burst("Explosion Bullet Enemy A", 0.8, "#ffe8d8", "#ff4a2a", "#8a1a10", 4, 6),
    Burst("Explosion Object Energy", 2.2, "#f0fff0", "#5af07a", "#1e7a3a", 6, 12, debris=6),
    Burst("Explosion Object Player", 2.6, "#fff8e0", "#ffa030", "#b8401a", 7, 14, debris=8),
    Burst("Explosion Object Enemy", 2.2, "#fff8e0", "#ff9028", "#a8381a", 6, 12, debris=7),
    Burst("Explosion Effect 1", 1.6, "#fff8e0", "#ffb040", "#b84a1a", 5, 10),
    Burst("Explosion Effect 2", 1.4, "#f0e8dc", "#b8a088", "#6a5a4a", 6, 4, ring=False, debris=9),
    Burst("Explosion Effect 3", 2.0, "#fff4d0", "#ff7a20", "#902a10", 7, 10, debris=5),
    Burst("Multi Explossion Effect 1", 3.6, "#fff8e0", "#ffa030", "#b8401a", 6, 14, debris=10,
          bursts=4, frames=12),
] + [Burst("Explosion Effect 4 " + c, 1.8, mix(v, "#ffffff", 0.8), v, shade(v, -0.5), 6, 10, debris=4)
     for c, v in sorted(CONTENTS.items())]


def _burst_frame(doc, b, rng_seed, t, cx=0.0, cy=0.0, scale=1.0):
    """One burst at time t in 0..1 of its life."""
    if t < 0 or t > 1:
        return
    rng = random.Random(rng_seed)
    R = b.size / 2 * scale
    grow = 1 - (1 - min(1.0, t / 0.45)) ** 3          # fast ease-out bloom
    fade = 1.0 if t < 0.5 else max(0.0, 1 - (t - 0.5) / 0.5)
    heat = max(0.0, 1 - t * 1.25)
    core = mix(b.cool, b.mid, heat) if heat < 0.6 else mix(b.mid, b.hot, (heat - 0.6) / 0.4)
    smoke = mix("#3a3432", b.cool, 0.35)
    lobes = [(rng.uniform(0, math.tau), rng.uniform(0.35, 0.6), rng.uniform(0.35, 0.55))
             for _ in range(b.lobes)]
    sparks = [(rng.uniform(0, math.tau), rng.uniform(0.7, 1.0)) for _ in range(b.sparks)]
    debris = [(rng.uniform(0, math.tau), rng.uniform(0.5, 1.0), rng.uniform(0, 180))
              for _ in range(b.debris)]
    # smoke bed that lingers
    if t > 0.2:
        k = min(1.0, (t - 0.2) / 0.3)
        for a, d, s in lobes:
            x, y = cx + math.cos(a) * d * R * 0.9, cy + math.sin(a) * d * R * 0.9
            r = R * s * (0.8 + 0.5 * t)
            fill = doc.radial([(0, smoke, 0.55 * k * fade), (1, smoke, 0)], x, y, r)
            doc.circle(x, y, r, fill=fill)
    # shock ring
    if b.ring and t < 0.5:
        doc.circle(cx, cy, R * (0.3 + 0.8 * t / 0.5), stroke=b.hot, stroke_width=R * 0.06 * (1 - t / 0.5),
                   opacity=0.7 * (1 - t / 0.5))
    # fire lobes and core
    for a, d, s in lobes:
        x, y = cx + math.cos(a) * d * R * grow, cy + math.sin(a) * d * R * grow
        r = R * s * grow * (1 - 0.3 * t)
        c = mix(core, smoke, min(1.0, t * 1.2))
        fill = doc.radial([(0, mix(c, b.hot, heat * 0.5), 0.95 * fade), (0.6, c, 0.8 * fade), (1, c, 0)],
                          x, y, r)
        doc.circle(x, y, r, fill=fill)
    rc = R * 0.62 * grow * (1 - 0.45 * t)
    fill = doc.radial([(0, b.hot, fade), (0.45, core, 0.9 * fade), (1, core, 0)], cx, cy, rc)
    doc.circle(cx, cy, rc, fill=fill)
    if t < 0.3:
        k = 1 - t / 0.3
        fill = doc.radial([(0, "#ffffff", 0.9 * k), (0.5, b.hot, 0.6 * k), (1, b.hot, 0)], cx, cy, R * 0.7)
        doc.circle(cx, cy, R * 0.7, fill=fill)
    # sparks and debris fly outward
    for a, sp in sparks:
        if t < 0.7:
            d0, d1 = R * (0.3 + 0.9 * t) * sp, R * (0.45 + 1.0 * t) * sp
            doc.line(cx + math.cos(a) * d0, cy + math.sin(a) * d0, cx + math.cos(a) * d1,
                     cy + math.sin(a) * d1, stroke=b.hot, stroke_width=R * 0.035, stroke_linecap="round",
                     opacity=1 - t / 0.7)
    for a, sp, rot in debris if t > 0.1 else []:
        d = R * (0.2 + 0.85 * grow) * sp
        x, y = cx + math.cos(a) * d, cy + math.sin(a) * d
        s = R * 0.07
        doc.polygon([(-s, -s * 0.6), (s, -s * 0.3), (s * 0.2, s)], fill="#2a2624", opacity=fade,
                    transform=transform(x, y, rot + 200 * t))


def explosion_frames(b):
    frames = []
    for i in range(b.frames):
        t = i / (b.frames - 1)
        doc = Doc(b.size * 1.25, b.size * 1.25)
        if b.bursts == 1:
            _burst_frame(doc, b, b.name, t)
        else:
            rng = random.Random(b.name + "/layout")
            for k in range(b.bursts):
                a = rng.uniform(0, math.tau)
                d = 0 if k == 0 else b.size * rng.uniform(0.15, 0.28)
                start = k * 0.12
                _burst_frame(doc, b, "%s/%d" % (b.name, k), (t - start) / (1 - 0.12 * (b.bursts - 1)),
                             math.cos(a) * d, math.sin(a) * d, 0.55 if k else 0.6)
        frames.append(doc)
    return frames


def smoke_frames(seed, size, color, n=10, puffs=5):
    """A rising, drifting column of puffs that loops."""
    rng = random.Random(seed)
    lay = [(rng.uniform(-0.15, 0.15), k / puffs, rng.uniform(0.8, 1.2)) for k in range(puffs)]
    frames = []
    for i in range(n):
        doc = Doc(size, size * 1.4, pivot=(0.5, 0.2))
        for px, off, s in lay:
            t = (i / n + off) % 1.0
            r = size * (0.1 + 0.25 * t) * s
            x, y = px * size + size * 0.15 * t, -size * 0.95 * t
            a = math.sin(math.pi * min(1.0, t * 1.3)) * 0.7
            fill = doc.radial([(0, shade(color, 0.15), a), (0.6, color, a * 0.6), (1, color, 0)], x, y, r)
            doc.circle(x, y, r, fill=fill)
        frames.append(doc)
    return frames


def collected_frames(color, n=8):
    frames = []
    for i in range(n):
        t = i / (n - 1)
        doc = Doc(1.8, 1.8)
        k = 1 - t
        doc.circle(0, 0, 0.2 + 0.6 * t, stroke=color, stroke_width=0.08 * k, opacity=k)
        doc.circle(0, 0, 0.1 + 0.45 * t, stroke="#ffffff", stroke_width=0.04 * k, opacity=k)
        for j in range(10):
            a = math.tau * j / 10 + t * 0.8
            d = 0.25 + 0.55 * t
            s = 0.06 * k + 0.01
            doc.polygon([(0, -s * 2), (s * 0.6, 0), (0, s * 2), (-s * 0.6, 0)], fill="#ffffff", opacity=k,
                        transform=transform(math.cos(a) * d, math.sin(a) * d, math.degrees(a) + 90))
        frames.append(doc)
    return frames


# ---- what stays on the ground -----------------------------------------------------------

def scorch(variant):
    rng = random.Random("scorch/%d" % variant)
    r = 0.55 + 0.12 * variant
    doc = Doc(2 * r + 0.3, 2 * r + 0.3)
    fill = doc.radial([(0, "#141210", 0.7), (0.55, "#201c18", 0.45), (1, "#201c18", 0)], 0, 0, r)
    doc.circle(0, 0, r, fill=fill)
    for _ in range(7 + variant * 2):
        a = rng.uniform(0, math.tau)
        l0, l1 = r * rng.uniform(0.2, 0.4), r * rng.uniform(0.8, 1.1)
        doc.path("M%.3f,%.3fL%.3f,%.3f" % (math.cos(a) * l0, math.sin(a) * l0, math.cos(a) * l1,
                                          math.sin(a) * l1),
                 stroke="#1a1614", stroke_width=rng.uniform(0.03, 0.07), stroke_linecap="round", opacity=0.5)
    p = blob_points(rng, 0, 0, r * 0.35, r * 0.3, 8, 0.3)
    doc.path(smooth_closed(p), fill="#0e0c0b", opacity=0.6)
    return doc


def rubble(doc, rng, count, radius, colors, size=(0.06, 0.16)):
    for _ in range(count):
        a, d = rng.uniform(0, math.tau), radius * math.sqrt(rng.random())
        x, y = math.cos(a) * d, math.sin(a) * d
        s = rng.uniform(*size)
        pts = blob_points(rng, x, y, s, s * rng.uniform(0.6, 0.9), 5, 0.3)
        c = rng.choice(colors)
        doc.path(smooth_closed([(px + s * 0.3, py + s * 0.4) for px, py in pts], 0.5), fill="#000000",
                 opacity=0.25)
        fill = doc.linear([(0, shade(c, 0.2)), (1, shade(c, -0.25))], x - s, y - s, x + s, y + s)
        doc.path(smooth_closed(pts, 0.5), fill=fill)


def ruins_landscape(variant):
    rng = random.Random("ruins landscape/%d" % variant)
    doc = Doc(1.4, 1.4)
    fill = doc.radial([(0, "#3a3430", 0.4), (1, "#3a3430", 0)], 0, 0, 0.6)
    doc.circle(0, 0, 0.6, fill=fill)
    rubble(doc, rng, 12 + 3 * variant, 0.45, ["#8f8d84", "#6e6a62", "#a09a8c"])
    return doc


def ruins_base(variant):
    rng = random.Random("ruins base/%d" % variant)
    doc = Doc(1.6, 1.6)
    fill = doc.radial([(0, "#2a2826", 0.45), (1, "#2a2826", 0)], 0, 0, 0.7)
    doc.circle(0, 0, 0.7, fill=fill)
    rubble(doc, rng, 10 + 2 * variant, 0.5, ["#a9a59c", "#8a867e", "#c2beb4"], (0.07, 0.18))
    for _ in range(2 + variant % 3):
        a = rng.uniform(0, math.tau)
        x, y = rng.uniform(-0.3, 0.3), rng.uniform(-0.3, 0.3)
        doc.path("M%.3f,%.3fq%.3f,%.3f %.3f,%.3f" % (x, y, math.cos(a) * 0.15, math.sin(a) * 0.05,
                                                      math.cos(a) * 0.3, math.sin(a) * 0.3),
                 stroke="#6a4030", stroke_width=0.025, stroke_linecap="round")
    return doc




def wreck(theme, variant):
    """A burnt-out enemy tank from above, charred in the theme's enemy colours."""
    rng = random.Random("wreck/%s/%d" % (theme, variant))
    doc = Doc(1.5, 1.5)
    soft_shadow_path(doc, blob_points(rng, 0.05, 0.08, 0.58, 0.5, 9, 0.15), 0.05, 0.08, 0.5, 0.12, 4)
    camo = mix(ENEMY[theme]["body"], "#2a2624", 0.65)
    with doc.group(transform(0, 0, rng.uniform(-25, 25))):
        for side in (-1, 1):
            doc.rect(-0.45, side * 0.3 - 0.08, 0.9 - 0.15 * (variant == 2 and side > 0), 0.16, fill="#1e1c1a")
        doc.rect(-0.42, -0.24, 0.84, 0.48, fill=camo)
        doc.circle(rng.uniform(-0.1, 0.1), 0, 0.2, fill=shade(camo, -0.2))
        if variant != 3:
            a = rng.uniform(-60, 60)
            doc.rect(0.1, -0.03, 0.45, 0.06, fill="#3a3634", transform=transform(0, 0, a))
        for _ in range(5):
            doc.circle(rng.uniform(-0.35, 0.35), rng.uniform(-0.2, 0.2), rng.uniform(0.05, 0.12),
                       fill="#141210", opacity=0.6)
    rubble(doc, rng, 6, 0.6, ["#3a3634", "#4a4440"], (0.03, 0.07))
    return doc


def tower_remains(variant, big=False):
    rng = random.Random("tower remains/%d/%s" % (variant, big))
    r = 1.1 if big else 0.7
    doc = Doc(2 * r + 0.4, 2 * r + 0.4)
    fill = doc.radial([(0, "#1e1c1a", 0.6), (1, "#1e1c1a", 0)], 0, 0, r * 1.1)
    doc.circle(0, 0, r * 1.1, fill=fill)
    n = 10
    for i in range(n):
        if rng.random() < 0.3:
            continue
        a0, a1 = math.tau * i / n, math.tau * (i + 0.8) / n
        r1 = r * rng.uniform(0.75, 1.0)
        pts = [(r * 0.55 * math.cos(a0), r * 0.55 * math.sin(a0)), (r1 * math.cos(a0), r1 * math.sin(a0)),
               (r1 * math.cos(a1), r1 * math.sin(a1)), (r * 0.55 * math.cos(a1), r * 0.55 * math.sin(a1))]
        doc.polygon(pts, fill=shade("#7a7670", rng.uniform(-0.3, 0.1)))
    doc.circle(0, 0, r * 0.45, fill="#2a2624")
    rubble(doc, rng, 10, r * 0.9, ["#7a7670", "#5a5650"], (0.04, 0.1))
    return doc


def platform_remains(variant):
    """What is left of a dug-in emplacement: a charred crater in a ring of burst sandbags."""
    rng = random.Random("platform remains/%d" % variant)
    doc = Doc(1.6, 1.6)
    fill = doc.radial([(0, "#141210", 0.75), (0.7, "#2a2420", 0.5), (1, "#2a2420", 0)], 0, 0, 0.62)
    doc.circle(0, 0, 0.62, fill=fill)
    n = 12
    for i in range(n):
        if rng.random() < 0.3 + 0.1 * variant:
            continue
        a = math.tau * i / n + rng.uniform(-0.15, 0.15)
        r = rng.uniform(0.5, 0.64)
        x, y = r * math.cos(a), r * math.sin(a)
        doc.ellipse(x, y, 0.12, 0.075, fill=shade("#a89878", rng.uniform(-0.35, -0.05)), stroke="#4a4034",
                    stroke_width=0.015, transform="rotate(%.1f %.4f %.4f)" % (math.degrees(a) + 90, x, y))
    for _ in range(3 + variant):
        a = rng.uniform(0, math.tau)
        doc.path("M0,0L%.3f,%.3fL%.3f,%.3f" % (math.cos(a) * 0.2, math.sin(a) * 0.2,
                                               math.cos(a + 0.25) * 0.42, math.sin(a + 0.25) * 0.42),
                 stroke="#0e0c0a", stroke_width=0.03, stroke_linecap="round")
    rubble(doc, rng, 7, 0.5, ["#3a3634", "#5a3a30"], (0.03, 0.07))
    return doc


def build(cat):
    for b in EXPLOSIONS:
        cat.animation(E + "Explosions/" + b.name, explosion_frames(b), "explosion", FPS, False,
                      "explosion", state=b.name + "_Animation" if "Bullet" in b.name else None,
                      note="bloom and fade; the last frame is nearly empty")
    for v in (1, 2, 3):
        cat.animation(E + "Smoke/Smoke Effect %d" % v, smoke_frames("smoke/%d" % v, 1.2 + 0.3 * v,
                                                                    ["#4a4644", "#6a6460", "#3a3634"][v - 1]),
                      "smoke", 10, True, "smoke", note="loops; pivot at the source")
    for c, v in sorted(CONTENTS.items()):
        cat.animation(E + "Smoke/Smoke Effect 4 " + c, smoke_frames("smoke4/" + c, 1.5, mix(v, "#3a3634", 0.35)),
                      "smoke", 10, True, "smoke", note="loops; pivot at the source")
    cat.animation(E + "Collected/Collected Effect 1", collected_frames("#ffd24a"), "sparkle", 16, False,
                  "explosion")
    cat.animation(E + "Collected/Collected Effect 2", collected_frames("#5af0ff"), "sparkle", 16, False,
                  "explosion")
    for v in (1, 2, 3):
        cat.sprite(E + "Remains/Exp Remains %d" % v, scorch(v), "scorch", "remains")
        cat.sprite(E + "Ruins/Ruins Landscape %d" % v, ruins_landscape(v), "rubble", "remains")
        cat.sprite(E + "Remains/Enemy Tower Remains %d" % v, tower_remains(v), "wreck", "remains")
        cat.sprite(E + "Remains/Enemy Remains Platform %d" % v, platform_remains(v), "wreck", "remains")
        for t in THEMES:
            cat.sprite(E + "Remains/%s/Enemy Remains %s%d" % (t, t, v), wreck(t, v), "wreck", "remains",
                       theme=t)
    for v in range(1, 7):
        cat.sprite(E + "Ruins/Ruins Base %d" % v, ruins_base(v), "rubble", "remains")
    for v in (1, 2):
        cat.sprite(E + "Remains/Enemy Boss Tower Remains %d" % v, tower_remains(v, True), "wreck", "remains")
