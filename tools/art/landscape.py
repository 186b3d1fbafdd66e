"""Per-theme scenery that stands on the ground: wall blocks, rocks, forest, trees, bushes.

Walls and rocks are one map pixel (one world unit) each and meet their neighbours edge
to edge, so blocks keep their mortar at half width along the edges. Everything that
stands up has a separate soft shadow sprite centred on the same pivot.
"""
import math
import random

from look import SHADOW, SHADOW_OFFSET, mix, shade, shaded_blob, soft_shadow_path
from palette import PALETTES, THEMES
from svg import Doc, blob_points, rounded_rect_path, smooth_closed, transform

WALL = 1.0
WALL_BLEED = 0.02
SWAY_FRAMES = 6
SWAY_FPS = 6


def _rng(*parts):
    return random.Random("/".join(str(p) for p in parts))


# ---- walls --------------------------------------------------------------------------

def _stone_rows(rng, variant):
    """Stone rectangles (x, y, w, h) tiling the unit square, offset brick courses."""
    rows = [2, 3, 2, 3][variant % 4]
    h = WALL / rows
    out = []
    for r in range(rows):
        y = -0.5 + r * h
        x = -0.5
        first = rng.uniform(0.25, 0.6) if r % 2 else rng.uniform(0.4, 0.75)
        widths = [first]
        while sum(widths) < WALL - 0.2:
            widths.append(rng.uniform(0.35, 0.6))
        widths[-1] += WALL - sum(widths)
        for w in widths:
            out.append((x, y, w, h))
            x += w
    return out


def wall_block(theme, variant):
    pal = PALETTES[theme]
    rng = _rng("wall", theme, variant)
    doc = Doc(WALL + 2 * WALL_BLEED, WALL + 2 * WALL_BLEED)
    m = 0.035   # mortar, half of it on each side of an edge
    doc.rect(doc.left, doc.top, doc.width, doc.height, fill=pal["wall_mortar"])
    if theme == "E":
        _steel_plate(doc, rng, pal, variant)
        return doc
    for x, y, w, h in _stone_rows(rng, variant):
        c = mix(pal["wall"], pal["wall_top"], rng.uniform(0, 0.7))
        c = shade(c, rng.uniform(-0.06, 0.06))
        fill = doc.linear([(0, shade(c, 0.16)), (1, shade(c, -0.14))], x, y, x + w * 0.6, y + h)
        doc.path(rounded_rect_path(x + m / 2, y + m / 2, w - m, h - m, 0.05), fill=fill)
        doc.path("M%.3f,%.3fH%.3f" % (x + m / 2 + 0.04, y + m / 2 + 0.025, x + w - m / 2 - 0.05),
                 stroke=shade(c, 0.32), stroke_width=0.025, stroke_linecap="round", opacity=0.8)
        if rng.random() < 0.35:
            cx, cy = x + w * rng.uniform(0.3, 0.7), y + h * rng.uniform(0.3, 0.7)
            a = rng.uniform(0, math.tau)
            doc.path("M%.3f,%.3fL%.3f,%.3fL%.3f,%.3f" % (
                cx, cy, cx + math.cos(a) * 0.08, cy + math.sin(a) * 0.06,
                cx + math.cos(a) * 0.15, cy + math.sin(a + 0.6) * 0.1),
                stroke=shade(c, -0.35), stroke_width=0.018, stroke_linecap="round", opacity=0.8)
        if theme in "AC" and rng.random() < 0.4:
            for _ in range(rng.randint(2, 5)):
                doc.circle(x + rng.uniform(0.08, w - 0.08), y + rng.uniform(0.08, h - 0.08),
                           rng.uniform(0.025, 0.05), fill=pal["moss"], opacity=0.85)
        if theme == "C" and rng.random() < 0.3:
            lx, ly = x + w * rng.uniform(0.3, 0.7), y + h * 0.5
            doc.ellipse(0, 0, 0.06, 0.03, fill=rng.choice(pal["speck"][:3]),
                        transform=transform(lx, ly, rng.uniform(0, 180)))
        if theme == "D" and rng.random() < 0.55:
            p = blob_points(rng, x + w / 2, y + h * 0.3, w / 2 - 0.1, h * 0.22, 8, 0.12, rot=0)
            doc.path(smooth_closed([(px, py + 0.03) for px, py in p]), fill=pal["snow_shade"])
            doc.path(smooth_closed(p), fill=pal["snow"])
    return doc


def _steel_plate(doc, rng, pal, variant):
    inset = 0.0175
    x = y = -0.5 + inset
    w = WALL - 2 * inset
    fill = doc.linear([(0, shade(pal["wall_top"], 0.1)), (1, shade(pal["wall"], -0.12))],
                      x, y, x + w, y + w)
    doc.path(rounded_rect_path(x, y, w, w, 0.04), fill=fill)
    if variant == 3:
        # hazard stripes at 45 degrees with a period that divides the block, so they run on
        doc.rect(x, -0.16, w, 0.32, fill="#1e1c1a")
        for k in range(-3, 5):
            o = k * 0.25
            pts = [(o, -0.16), (o + 0.125, -0.16), (o + 0.125 + 0.32, 0.16), (o + 0.32, 0.16)]
            pts = [(max(x, min(x + w, px)), py) for px, py in pts]
            doc.polygon(pts, fill=pal["moss"])
    else:
        for i in range(3):
            yy = y + 0.17 + i * 0.3
            doc.path("M%.3f,%.3fH%.3f" % (x + 0.12, yy, x + w - 0.12), stroke=shade(pal["wall"], -0.3),
                     stroke_width=0.03, stroke_linecap="round", opacity=0.7)
            doc.path("M%.3f,%.3fH%.3f" % (x + 0.12, yy + 0.03, x + w - 0.12),
                     stroke=shade(pal["wall_top"], 0.3), stroke_width=0.02, stroke_linecap="round",
                     opacity=0.6)
        if rng.random() < 0.8:
            cx, cy = rng.uniform(-0.25, 0.25), rng.uniform(-0.2, 0.25)
            p = blob_points(rng, cx, cy, 0.16, 0.22, 7, 0.3)
            doc.path(smooth_closed(p), fill="#8a4b2a", opacity=0.45)
    for cx in (x + 0.08, x + w - 0.08):
        for cy in (y + 0.08, y + w - 0.08):
            doc.circle(cx, cy, 0.032, fill=shade(pal["wall"], -0.35))
            doc.circle(cx - 0.008, cy - 0.008, 0.018, fill=shade(pal["wall_top"], 0.35))


def block_shadow():
    doc = Doc(WALL, WALL)
    doc.rect(doc.left, doc.top, doc.width, doc.height, fill=SHADOW, opacity=0.34)
    return doc


def tunnel_roof(theme):
    """Roof over a tunnel: the vehicle passes beneath, so it sits in the canopy layer."""
    pal = PALETTES[theme]
    doc = Doc(WALL + 2 * WALL_BLEED, WALL + 2 * WALL_BLEED)
    base = pal["wall_top"]
    doc.rect(doc.left, doc.top, doc.width, doc.height, fill=shade(base, -0.1))
    for i in range(4):
        x = -0.5 + (i + 0.5) * 0.25
        fill = doc.linear([(0, shade(base, -0.25)), (0.5, shade(base, 0.2)), (1, shade(base, -0.25))],
                          x - 0.11, 0, x + 0.11, 0)
        doc.rect(x - 0.11, doc.top, 0.22, doc.height, fill=fill)
    doc.rect(doc.left, doc.top, doc.width, doc.height, fill="#000000", opacity=0.08)
    return doc


# ---- rocks ----------------------------------------------------------------------------

def _rock(doc, rng, theme, pal, cx, cy, r):
    p = blob_points(rng, cx, cy, r, r * rng.uniform(0.75, 0.95), 8, 0.14)
    base = shade(pal["rock"], rng.uniform(-0.08, 0.08))
    fill = doc.radial([(0, shade(base, 0.3)), (0.5, base), (1, shade(base, -0.35))],
                      cx - r * 0.35, cy - r * 0.4, r * 1.5)
    doc.path(smooth_closed(p), fill=fill)
    # a lit facet toward the top left and a ridge line
    fa = [(cx - r * 0.55, cy - r * 0.15), (cx - r * 0.2, cy - r * 0.65), (cx + r * 0.25, cy - r * 0.45),
          (cx + r * 0.05, cy - r * 0.05)]
    doc.polygon(fa, fill=shade(base, 0.28), opacity=0.55)
    doc.path("M%.3f,%.3fL%.3f,%.3fL%.3f,%.3f" % (cx - r * 0.45, cy + r * 0.1, cx + r * 0.05, cy - r * 0.02,
                                                cx + r * 0.5, cy + r * 0.3),
             stroke=shade(base, -0.4), stroke_width=r * 0.06, stroke_linecap="round",
             stroke_linejoin="round", opacity=0.6)
    if theme == "B":
        for k in (0.25, 0.55):
            doc.path("M%.3f,%.3fQ%.3f,%.3f %.3f,%.3f" % (cx - r * 0.7, cy + r * k - 0.3 * r, cx, cy + r * k,
                                                      cx + r * 0.7, cy + r * k - 0.2 * r),
                     stroke=shade(base, -0.25), stroke_width=r * 0.05, opacity=0.55)
    elif theme == "A" and rng.random() < 0.6:
        for _ in range(4):
            doc.circle(cx + rng.uniform(-r, r) * 0.5, cy + rng.uniform(-0.2, 0.6) * r,
                       r * rng.uniform(0.07, 0.13), fill=pal["moss"], opacity=0.9)
    elif theme == "C":
        for _ in range(3):
            doc.ellipse(0, 0, r * 0.16, r * 0.08, fill=rng.choice(pal["speck"][:3]),
                        transform=transform(cx + rng.uniform(-0.5, 0.5) * r, cy + rng.uniform(-0.5, 0.4) * r,
                                            rng.uniform(0, 180)))
    elif theme == "D":
        cap = blob_points(rng, cx - r * 0.1, cy - r * 0.3, r * 0.75, r * 0.5, 8, 0.18, rot=0)
        doc.path(smooth_closed([(x, y + r * 0.06) for x, y in cap]), fill=pal["snow_shade"])
        doc.path(smooth_closed(cap), fill=pal["snow"])
    elif theme == "E" and rng.random() < 0.7:
        d = "M%.3f,%.3fL%.3f,%.3fL%.3f,%.3f" % (cx - r * 0.4, cy - r * 0.2, cx, cy + r * 0.05,
                                                 cx + r * 0.3, cy + r * 0.4)
        doc.path(d, stroke=pal["lava"], stroke_width=r * 0.22, stroke_linecap="round", opacity=0.3)
        doc.path(d, stroke=pal["lava_hot"], stroke_width=r * 0.06, stroke_linecap="round")
    return p


def _rock_layout(rng):
    big = rng.uniform(0.4, 0.5)
    rocks = [(rng.uniform(-0.05, 0.05), rng.uniform(-0.05, 0.05), big)]
    for _ in range(rng.randint(0, 2)):
        a = rng.uniform(0, math.tau)
        r = rng.uniform(0.14, 0.24)
        d = big + r * 0.4
        rocks.append((math.cos(a) * d, math.sin(a) * d * 0.8, r))
    return sorted(rocks, key=lambda t: t[1])


def rock(theme, variant):
    pal = PALETTES[theme]
    rng = _rng("rock", theme, variant)
    layout = _rock_layout(rng)
    doc = Doc(1.5, 1.5)
    for cx, cy, r in layout:
        _rock(doc, rng, theme, pal, cx, cy, r)
    sdoc = Doc(1.7, 1.7)
    srng = _rng("rock", theme, variant)
    _rock_layout(srng)
    for cx, cy, r in layout:
        soft_shadow_path(sdoc, blob_points(srng, cx, cy, r, r * 0.9, 8, 0.12), cx, cy, 0.45, 0.08, 4)
    return doc, sdoc


# ---- flora ------------------------------------------------------------------------------

def _crown(doc, rng, theme, pal, cx, cy, r, colors=None):
    """One tree crown seen from above, by theme."""
    colors = colors or pal["foliage"]
    base = rng.choice(colors)
    if theme == "D":
        _pine(doc, rng, pal, base, cx, cy, r)
        return
    if theme == "B" and rng.random() < 0.5:
        # palm: long fronds from the middle
        n = rng.randint(7, 9)
        rot = rng.uniform(0, math.tau)
        for i in range(n):
            a = rot + math.tau * i / n + rng.uniform(-0.1, 0.1)
            ln = r * rng.uniform(0.85, 1.05)
            tip = (cx + math.cos(a) * ln, cy + math.sin(a) * ln)
            side = (math.cos(a + math.pi / 2) * r * 0.16, math.sin(a + math.pi / 2) * r * 0.16)
            mid = (cx + math.cos(a) * ln * 0.5, cy + math.sin(a) * ln * 0.5)
            c = shade(base, rng.uniform(-0.15, 0.1))
            doc.path("M%.3f,%.3fQ%.3f,%.3f %.3f,%.3fQ%.3f,%.3f %.3f,%.3fZ" % (
                cx, cy, mid[0] + side[0], mid[1] + side[1], tip[0], tip[1],
                mid[0] - side[0], mid[1] - side[1], cx, cy), fill=c)
            doc.path("M%.3f,%.3fL%.3f,%.3f" % (cx, cy, tip[0], tip[1]), stroke=shade(c, 0.3),
                     stroke_width=r * 0.025, opacity=0.8)
        doc.circle(cx, cy, r * 0.13, fill="#8a6a3a")
        return
    if theme == "E":
        # burnt tree: bare branches, a few dark leaves and embers
        rot = rng.uniform(0, math.tau)
        for i in range(rng.randint(5, 7)):
            a = rot + math.tau * i / 6 + rng.uniform(-0.3, 0.3)
            x1, y1 = cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55
            doc.path("M%.3f,%.3fL%.3f,%.3f" % (cx, cy, x1, y1), stroke=pal["trunk"],
                     stroke_width=r * 0.1, stroke_linecap="round")
            for s in (-0.5, 0.5):
                doc.path("M%.3f,%.3fL%.3f,%.3f" % (x1, y1, x1 + math.cos(a + s) * r * 0.4,
                                                  y1 + math.sin(a + s) * r * 0.4),
                         stroke=shade(pal["trunk"], 0.1), stroke_width=r * 0.05, stroke_linecap="round")
        for _ in range(rng.randint(3, 6)):
            a, d = rng.uniform(0, math.tau), rng.uniform(0.3, 0.8) * r
            shaded_blob(doc, rng, cx + math.cos(a) * d, cy + math.sin(a) * d, r * 0.22, r * 0.2,
                        rng.choice(colors[:3]), 7, 0.2)
        for _ in range(4):
            a, d = rng.uniform(0, math.tau), rng.uniform(0.2, 0.9) * r
            doc.circle(cx + math.cos(a) * d, cy + math.sin(a) * d, r * 0.035, fill=pal["lava_hot"])
        doc.circle(cx, cy, r * 0.12, fill=shade(pal["trunk"], -0.2))
        return
    # broad-leaf crown: a body and leafy clumps, lit from the top left
    shaded_blob(doc, rng, cx, cy, r, r * 0.95, shade(base, -0.08), 11, 0.1)
    for _ in range(rng.randint(6, 9)):
        a = rng.uniform(0, math.tau)
        d = rng.uniform(0.25, 0.62) * r
        rr = r * rng.uniform(0.28, 0.42)
        shaded_blob(doc, rng, cx + math.cos(a) * d, cy + math.sin(a) * d, rr, rr * 0.92,
                    shade(rng.choice(colors), rng.uniform(-0.05, 0.08)), 8, 0.15, 0.3, 0.22)
    for _ in range(rng.randint(4, 7)):
        a = rng.uniform(math.pi * 1.0, math.pi * 1.6)
        d = rng.uniform(0.2, 0.6) * r
        doc.circle(cx + math.cos(a) * d, cy + math.sin(a) * d, r * rng.uniform(0.05, 0.09),
                   fill=shade(base, 0.4), opacity=0.55)
    if theme == "A" and rng.random() < 0.5:
        for _ in range(rng.randint(3, 6)):
            a, d = rng.uniform(0, math.tau), rng.uniform(0.2, 0.75) * r
            doc.circle(cx + math.cos(a) * d, cy + math.sin(a) * d, r * 0.05, fill="#e8463a")


def _bough(cx, cy, a, length, width, teeth):
    """One pine bough seen from above: a tapering spray, its sides ragged with needle tufts."""
    ux, uy = math.cos(a), math.sin(a)
    px, py = -uy, ux
    left, right = [], []
    for i in range(teeth + 1):
        t = 0.12 + 0.88 * i / teeth
        w = width * (1.0 - t) ** 0.7 * (1.25 if i % 2 else 0.8)
        bx, by = cx + ux * length * t, cy + uy * length * t
        left.append((bx + px * w, by + py * w))
        right.append((bx - px * w, by - py * w))
    tip = (cx + ux * length * 1.04, cy + uy * length * 1.04)
    return [(cx + px * width * 0.3, cy + py * width * 0.3)] + left + [tip] + right[::-1] + \
        [(cx - px * width * 0.3, cy - py * width * 0.3)]


def _pine(doc, rng, pal, base, cx, cy, r):
    """A snow-laden conifer from above: overlapping whorls of ragged boughs that close into a
    round crown with a feathery rim, each tier smaller, lighter and turned from the one below,
    snow lying in clumps on the lit side and a dark leader in the middle."""
    rot = rng.uniform(0, math.tau)
    shaded_blob(doc, rng, cx, cy, r * 0.78, r * 0.76, shade(base, -0.38), 12, 0.08)
    tiers = ((1.0, -0.28, 14), (0.78, -0.15, 12), (0.56, -0.02, 10), (0.36, 0.1, 8))
    for level, (k, tone, n) in enumerate(tiers):
        turn = rot + level * math.pi / n
        for i in range(n):
            a = turn + math.tau * i / n + rng.uniform(-0.12, 0.12)
            length = r * k * rng.uniform(0.86, 1.0)
            pts = _bough(cx, cy, a, length, r * k * rng.uniform(0.3, 0.38), rng.randint(6, 8))
            doc.path("M" + "L".join("%.3f,%.3f" % p for p in pts) + "Z",
                     fill=shade(base, tone + rng.uniform(-0.06, 0.05)))
        # Snow settles in clumps on the side the light comes from (the top left).
        for _ in range(rng.randint(3, 5)):
            a = 2.35 + rng.uniform(-1.3, 1.3)
            d = r * k * rng.uniform(0.45, 0.8)
            sr = r * k * rng.uniform(0.1, 0.16)
            doc.path(smooth_closed(blob_points(rng, cx + math.cos(a) * d, cy - math.sin(a) * d, sr * 1.4, sr, 7, 0.3,
                                               rot=-a)), fill=pal["snow"], opacity=0.92)
    doc.circle(cx, cy, r * 0.08, fill=shade(base, -0.3))


def _sway_frames(size, draw, amp, pivot=(0.5, 0.5)):
    frames = []
    for i in range(SWAY_FRAMES):
        ph = math.tau * i / SWAY_FRAMES
        doc = Doc(size, size, pivot)
        with doc.group(transform(amp * math.sin(ph), amp * 0.4 * math.sin(ph + 1.1),
                                 2.5 * math.sin(ph), 1 + 0.015 * math.cos(ph))):
            draw(doc)
        frames.append(doc)
    return frames


def tree(theme, variant):
    pal = PALETTES[theme]
    r = [0.95, 1.1, 0.85][variant - 1]
    seed = ("tree", theme, variant)

    def crown(doc):
        _crown(doc, _rng(*seed), theme, pal, 0, 0, r)

    def shadow(doc):
        rng = _rng(*seed, "shadow")
        pts = blob_points(rng, 0, 0, r * 0.95, r * 0.9, 10 if theme != "D" else 14, 0.1 if theme != "D" else 0.18)
        soft_shadow_path(doc, pts, 0, 0, 0.4, 0.14, 5)

    size = 2 * r + 0.4
    core = _sway_frames(size, crown, 0.04)
    shadows = _sway_frames(size + 0.3, shadow, 0.04)
    bottom = Doc(0.7, 0.7)
    rng = _rng(*seed, "bottom")
    for i in range(5):
        a = math.tau * i / 5 + rng.uniform(-0.3, 0.3)
        doc_r = rng.uniform(0.2, 0.3)
        bottom.path("M0,0L%.3f,%.3f" % (math.cos(a) * doc_r, math.sin(a) * doc_r), stroke=pal["trunk"],
                    stroke_width=0.07, stroke_linecap="round")
    fill = bottom.radial([(0, shade(pal["trunk"], 0.25)), (1, shade(pal["trunk"], -0.3))],
                         -0.04, -0.05, 0.2)
    bottom.circle(0, 0, 0.13, fill=fill)
    return core, shadows, bottom


def bush(theme, variant):
    pal = PALETTES[theme]
    rng = _rng("bush", theme, variant)
    r = rng.uniform(0.38, 0.52)
    n = rng.randint(3, 5)
    clumps = [(0.0, 0.0, r * 0.75)]
    for i in range(n):
        a = math.tau * i / n + rng.uniform(-0.4, 0.4)
        d = r * rng.uniform(0.35, 0.55)
        clumps.append((math.cos(a) * d, math.sin(a) * d, r * rng.uniform(0.4, 0.55)))
    colors = pal["foliage"]
    base = rng.choice(colors)

    def main(doc):
        g = _rng("bush", theme, variant, "main")
        for cx, cy, cr in sorted(clumps[1:], key=lambda c: -c[1]) + clumps[:1]:
            if theme == "D":
                shaded_blob(doc, g, cx, cy, cr, cr, shade(base, g.uniform(-0.1, 0.05)), 8, 0.15)
                cap = blob_points(g, cx - cr * 0.1, cy - cr * 0.2, cr * 0.7, cr * 0.5, 7, 0.2)
                doc.path(smooth_closed(cap), fill=pal["snow"], opacity=0.92)
            elif theme == "E":
                shaded_blob(doc, g, cx, cy, cr, cr, shade(g.choice(colors[:3]), -0.1), 8, 0.22)
            else:
                shaded_blob(doc, g, cx, cy, cr, cr, shade(g.choice(colors), g.uniform(-0.08, 0.06)),
                            8, 0.16, 0.3, 0.25)
        for _ in range(6):
            a, d = g.uniform(math.pi, math.pi * 1.7), g.uniform(0.1, 0.5) * r
            doc.circle(math.cos(a) * d, math.sin(a) * d, r * 0.06, fill=shade(base, 0.45), opacity=0.5)
        if theme in "AC" and g.random() < 0.5:
            berry = "#d8344a" if theme == "A" else "#f0c040"
            for _ in range(g.randint(3, 6)):
                a, d = g.uniform(0, math.tau), g.uniform(0.1, 0.6) * r
                doc.circle(math.cos(a) * d, math.sin(a) * d, 0.03, fill=berry)
        if theme == "E":
            for _ in range(3):
                a, d = g.uniform(0, math.tau), g.uniform(0.1, 0.6) * r
                doc.circle(math.cos(a) * d, math.sin(a) * d, 0.022, fill=pal["lava_hot"])

    size = 2 * r + 0.5
    frames = _sway_frames(size, main, 0.025)
    back = Doc(size + 0.3, size + 0.3)
    g = _rng("bush", theme, variant, "back")
    pts = []
    for cx, cy, cr in clumps:
        pts = blob_points(g, cx + 0.05, cy + 0.08, cr * 1.12, cr * 1.05, 8, 0.12)
        back.path(smooth_closed(pts), fill=shade(base, -0.5), opacity=0.55)
    soft_shadow_path(back, blob_points(g, 0.06, 0.1, r * 1.15, r * 1.05, 9, 0.1), 0.06, 0.1, 0.35, 0.1, 4)
    return frames, back


FOREST_VARIANTS = 3
FOREST_CROWNS = 7   # crowns each theme's forest variants share out
FOREST_SHADOW_OFFSET = SHADOW_OFFSET["tall"]


def forest_layout(theme, variant):
    """The crowns one forest pixel shows, back to front: (crown number, x, y, turn in degrees,
    scale), in world units with y up. They reach well into the neighbouring pixels at uneven
    places, sizes and turns, so that a wood of identical pixels neither lines up in rows nor
    shows straight edges. Turns stay small: the crowns are lit from the top left."""
    rng = _rng("forest layout", theme, variant)
    # one big crown near the middle and two smaller ones further out
    picks = [rng.randint(FOREST_CROWNS - 2, FOREST_CROWNS)] + rng.sample(range(1, FOREST_CROWNS - 2), 2)
    rot = rng.uniform(0, math.tau)
    out = []
    for i, crown in enumerate(picks):
        a = rot + math.tau * i / 3 + rng.uniform(-0.5, 0.5)
        d = rng.uniform(0.1, 0.25) if i == 0 else rng.uniform(0.35, 0.55)
        out.append((crown, round(math.cos(a) * d, 3), round(math.sin(a) * d, 3),
                    round(rng.uniform(-30, 30), 1), round(rng.uniform(0.85, 1.15), 3)))
    # lower crowns first, so the upper ones overlap them as seen from the camera's slant
    return sorted(out, key=lambda c: -c[2])


def forest_crown_radius(theme, crown):
    return 0.46 + 0.3 * (crown - 1) / (FOREST_CROWNS - 1)


def forest_crown(theme, crown):
    pal = PALETTES[theme]
    r = forest_crown_radius(theme, crown)
    doc = Doc(2 * r + 0.24, 2 * r + 0.24)
    _crown(doc, _rng("forest crown", theme, crown, "draw"), theme, pal, 0, 0, r)
    return doc


def forest_shadow(theme, variant):
    """One shadow under all crowns of a variant (fewer sprites than one per crown)."""
    doc = Doc(2.9, 2.9)
    g = _rng("forest", theme, variant, "shadow")
    for crown, x, y, _, k in forest_layout(theme, variant):
        r = forest_crown_radius(theme, crown) * k
        soft_shadow_path(doc, blob_points(g, x, -y, r, r, 8, 0.1), x, -y, 0.22, 0.08, 3)
    return doc


def build(cat):
    cat.sprite("Sprites/Common/Shadows/Block Shadow", block_shadow(), "shadow", "shadow",
               note="hard-edged so neighbouring blocks' shadows meet without darker seams",
               shadowOffset=list(SHADOW_OFFSET["medium"]))
    for t in THEMES:
        base = "Sprites/Landscapes/%s/" % t
        for v in range(1, 5):
            cat.sprite(base + "Walls/Wall %d" % v, wall_block(t, v - 1), "wall", "object", theme=t,
                       shadow="Sprites/Common/Shadows/Block Shadow",
                       shadowOffset=list(SHADOW_OFFSET["medium"]))
        cat.sprite(base + "Walls/Wall Tunnel", tunnel_roof(t), "tunnel roof", "canopy", theme=t)
        for v in range(1, 6):
            body, shadow = rock(t, v)
            sp = cat.sprite(base + "Rocks/Rock %d Shadow" % v, shadow, "shadow", "shadow", theme=t)
            cat.sprite(base + "Rocks/Rock %d" % v, body, "rock", "object", theme=t, shadow=sp,
                       shadowOffset=list(SHADOW_OFFSET["low"]))
        for k in range(1, FOREST_CROWNS + 1):
            cat.sprite(base + "Flora/Forest/Forest Crown %d" % k, forest_crown(t, k), "forest", "canopy", theme=t,
                       note="one crown; the forest variants place several, shifted, scaled and turned")
        for v in range(1, FOREST_VARIANTS + 1):
            cat.sprite(base + "Flora/Forest/Forest %d Shadow" % v, forest_shadow(t, v), "shadow", "shadow",
                       theme=t, note="under all crowns of the variant, at FOREST_SHADOW_OFFSET")
        for v in range(1, 4):
            core, shadows, bottom = tree(t, v)
            sp = cat.animation(base + "Flora/Tree/Tree %d Shadow Sway" % v, shadows, "shadow", SWAY_FPS,
                               True, "shadow", theme=t, note="plays in step with the crown's sway")
            cat.sprite(base + "Flora/Tree/Tree %d Bottom Sprite" % v, bottom, "tree bottom", "flora",
                       theme=t)
            cat.animation(base + "Flora/Tree/Tree %d Core Sway" % v, core, "tree crown", SWAY_FPS, True,
                          "canopy", theme=t, shadow=sp, shadowOffset=list(SHADOW_OFFSET["tall"]),
                          note="frame 00 is the rest pose; shaking plays it 7 times faster")
        for v in range(1, 7):
            frames, back = bush(t, v)
            cat.sprite(base + "Flora/Bush/Bush %d Background" % v, back, "bush background", "shadow",
                       theme=t, note="darker underlayer that also serves as the bush's shadow")
            cat.animation(base + "Flora/Bush/Bush %d Sway" % v, frames, "bush", SWAY_FPS, True, "flora",
                          theme=t, note="frame 00 is the rest pose; shaking plays it 9 times faster")
