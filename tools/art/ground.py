"""Ground tiles, one per theme: 20 x 30 world units, laid in columns with random
vertical offsets and random mirroring, so no edge may carry a feature that a neighbour
has to continue. The edges are the flat base colour under fine speckle that wraps
around the tile; every larger feature (patches, tufts, drifts, cracks) keeps clear of
the edges by at least its own size."""
import math
import random

from look import mix, shade
from palette import PALETTES, THEMES
from svg import Doc, blob_points, smooth_closed

TILE_W, TILE_H = 20.0, 30.0
BLEED = 0.1   # overlap between neighbouring tiles hides sub-pixel gaps
GROUND_PPU = 64


def _inside(rng, margin):
    return (rng.uniform(-TILE_W / 2 + margin, TILE_W / 2 - margin),
            rng.uniform(-TILE_H / 2 + margin, TILE_H / 2 - margin))


def _speckle(doc, rng, colors, count, rmin, rmax, opacity):
    """Small dots anywhere; a dot that crosses an edge is repeated on the far side."""
    for _ in range(count):
        x, y = rng.uniform(-TILE_W / 2, TILE_W / 2), rng.uniform(-TILE_H / 2, TILE_H / 2)
        r = rng.uniform(rmin, rmax)
        c = rng.choice(colors)
        op = opacity * rng.uniform(0.6, 1.0)
        for dx in (0, -TILE_W, TILE_W):
            for dy in (0, -TILE_H, TILE_H):
                cx, cy = x + dx, y + dy
                if abs(cx) - r <= TILE_W / 2 + BLEED and abs(cy) - r <= TILE_H / 2 + BLEED:
                    doc.circle(cx, cy, r, fill=c, opacity=op)


def _patches(doc, rng, colors, count, rmin, rmax, strength):
    for _ in range(count):
        r = rng.uniform(rmin, rmax)
        x, y = _inside(rng, r + 0.2)
        c = rng.choice(colors)
        k = rng.uniform(0.6, 1.4)
        fill = doc.radial([(0, c, strength), (0.6, c, strength * 0.5), (1, c, 0)], x, y / k, r,
                          transform="scale(1 %g)" % round(k, 3))
        doc.ellipse(x, y, r, r * k, fill=fill)


def _tuft(doc, rng, x, y, color, size):
    d = []
    for _ in range(rng.randint(3, 5)):
        a = -math.pi / 2 + rng.uniform(-0.8, 0.8)
        ln = size * rng.uniform(0.6, 1.0)
        bx = x + rng.uniform(-0.06, 0.06)
        d.append("M%.3f,%.3fQ%.3f,%.3f %.3f,%.3f" % (
            bx, y, bx + math.cos(a) * ln * 0.4, y + math.sin(a) * ln * 0.6,
            bx + math.cos(a) * ln, y + math.sin(a) * ln))
    doc.path("".join(d), stroke=color, stroke_width=size * 0.14, stroke_linecap="round")


def _stone(doc, rng, x, y, r, base):
    p = blob_points(rng, x, y, r, r * rng.uniform(0.65, 0.95), 7, 0.15)
    doc.path(smooth_closed([(px + r * 0.25, py + r * 0.35) for px, py in p]), fill="#000000",
             opacity=0.18)
    fill = doc.radial([(0, shade(base, 0.25)), (1, shade(base, -0.15))], x - r * 0.4,
                      y - r * 0.4, r * 1.6)
    doc.path(smooth_closed(p), fill=fill)


def _theme_details(doc, rng, theme, pal):
    if theme == "A":
        for _ in range(70):
            x, y = _inside(rng, 0.6)
            _tuft(doc, rng, x, y, rng.choice([pal["ground_dark"], shade(pal["ground"], 0.18)]),
                  rng.uniform(0.22, 0.34))
        for _ in range(26):
            x, y = _inside(rng, 0.8)
            c = rng.choice(pal["accent"])
            for _ in range(rng.randint(2, 5)):
                doc.circle(x + rng.uniform(-0.3, 0.3), y + rng.uniform(-0.3, 0.3),
                           rng.uniform(0.035, 0.06), fill=c, opacity=0.9)
        for _ in range(14):
            x, y = _inside(rng, 0.6)
            _stone(doc, rng, x, y, rng.uniform(0.06, 0.14), pal["rock"] if "rock" in pal else "#888")
    elif theme == "B":
        for _ in range(40):
            x, y = _inside(rng, 2.2)
            ln = rng.uniform(1.0, 2.0)
            bend = rng.uniform(-0.25, 0.25)
            for off, c, op in ((0, pal["ground_light"], 0.7), (0.07, pal["ground_dark"], 0.45)):
                doc.path("M%.3f,%.3fQ%.3f,%.3f %.3f,%.3f" % (x - ln, y + off, x, y + off + bend,
                                                           x + ln, y + off),
                         stroke=c, stroke_width=0.06, stroke_linecap="round", opacity=op)
        for _ in range(30):
            x, y = _inside(rng, 0.5)
            _stone(doc, rng, x, y, rng.uniform(0.05, 0.13), pal["rock"])
        for _ in range(14):
            x, y = _inside(rng, 0.6)
            _tuft(doc, rng, x, y, "#9a8a4a", rng.uniform(0.2, 0.3))
    elif theme == "C":
        leaf = pal["speck"][:3] + [pal["accent"][0]]
        for _ in range(520):
            x, y = _inside(rng, 0.25)
            a = rng.uniform(0, 180)
            doc.ellipse(0, 0, 0.09, 0.045, fill=rng.choice(leaf), opacity=rng.uniform(0.55, 0.9),
                        transform="translate(%.3f %.3f) rotate(%.1f)" % (x, y, a))
        for _ in range(24):
            x, y = _inside(rng, 0.6)
            a = rng.uniform(0, math.tau)
            ln = rng.uniform(0.2, 0.45)
            doc.line(x, y, x + math.cos(a) * ln, y + math.sin(a) * ln, stroke=pal["trunk"],
                     stroke_width=0.035, stroke_linecap="round", opacity=0.8)
        for _ in range(12):
            x, y = _inside(rng, 0.5)
            _stone(doc, rng, x, y, rng.uniform(0.06, 0.12), pal["rock"])
    elif theme == "D":
        for _ in range(26):
            r = rng.uniform(0.6, 1.6)
            x, y = _inside(rng, r * 1.5 + 0.3)
            p = blob_points(rng, x, y, r, r * 0.45, 9, 0.2, rot=0)
            doc.path(smooth_closed([(px, py + r * 0.18) for px, py in p]), fill=pal["snow_shade"],
                     opacity=0.65)
            doc.path(smooth_closed(p), fill=pal["snow"], opacity=0.9)
        for _ in range(10):
            r = rng.uniform(0.5, 1.1)
            x, y = _inside(rng, r + 0.4)
            p = blob_points(rng, x, y, r, r * 0.6, 8, 0.22)
            doc.path(smooth_closed(p), fill="#cfe3f0", opacity=0.55)
            doc.path("M%.3f,%.3fL%.3f,%.3f" % (x - r * 0.4, y - r * 0.1, x + r * 0.1, y - r * 0.3),
                     stroke="#ffffff", stroke_width=0.05, stroke_linecap="round", opacity=0.8)
        for _ in range(16):
            x, y = _inside(rng, 0.5)
            _stone(doc, rng, x, y, rng.uniform(0.05, 0.1), pal["rock"])
            doc.ellipse(x - 0.02, y - 0.04, 0.06, 0.03, fill=pal["snow"], opacity=0.9)
    elif theme == "E":
        for _ in range(26):
            x, y = _inside(rng, 1.4)
            pts = [(x, y)]
            a = rng.uniform(0, math.tau)
            for _ in range(rng.randint(3, 5)):
                a += rng.uniform(-0.7, 0.7)
                ln = rng.uniform(0.15, 0.3)
                pts.append((pts[-1][0] + math.cos(a) * ln, pts[-1][1] + math.sin(a) * ln))
            d = "M" + " ".join("%.3f,%.3f" % p for p in pts)
            hot = rng.random() < 0.3
            if hot:
                doc.path(d, stroke=pal["lava"], stroke_width=0.22, stroke_linecap="round",
                         stroke_linejoin="round", opacity=0.22)
                doc.path(d, stroke=pal["lava"], stroke_width=0.07, stroke_linecap="round",
                         stroke_linejoin="round", opacity=0.9)
                doc.path(d, stroke=pal["lava_hot"], stroke_width=0.025, stroke_linecap="round",
                         stroke_linejoin="round")
            else:
                doc.path(d, stroke="#1e1b1a", stroke_width=0.05, stroke_linecap="round",
                         stroke_linejoin="round", opacity=0.75)
        for _ in range(9):
            r = rng.uniform(0.4, 0.9)
            x, y = _inside(rng, r + 0.4)
            p = blob_points(rng, x, y, r, r * 0.7, 8, 0.25)
            doc.path(smooth_closed(p), fill="#7a4028", opacity=0.28)
        for _ in range(30):
            x, y = _inside(rng, 0.4)
            _stone(doc, rng, x, y, rng.uniform(0.05, 0.13), rng.choice(["#2a2725", "#55504b"]))
        for _ in range(18):
            x, y = _inside(rng, 0.3)
            doc.circle(x, y, rng.uniform(0.025, 0.045), fill=pal["lava_hot"], opacity=0.85)


def background(theme):
    pal = PALETTES[theme]
    rng = random.Random("ground/" + theme)
    doc = Doc(TILE_W + 2 * BLEED, TILE_H + 2 * BLEED, ppu=GROUND_PPU)
    doc.rect(doc.left, doc.top, doc.width, doc.height, fill=pal["ground"])
    _patches(doc, rng, [pal["ground_light"], pal["ground_dark"], pal["patch"]], 38, 1.2, 3.2, 0.32)
    _speckle(doc, rng, pal["speck"], 700, 0.025, 0.07, 0.45)
    _patches(doc, rng, [mix(pal["ground"], pal["patch"], 0.6)], 10, 0.5, 1.2, 0.35)
    _theme_details(doc, rng, theme, pal)
    return doc


def build(cat):
    for t in THEMES:
        cat.sprite("Sprites/Landscapes/%s/Background/%s Background" % (t, t), background(t),
                   "background", "background", theme=t, tile=[TILE_W, TILE_H],
                   note="laid in 20-unit columns and 30-unit rows; edges carry no features")
