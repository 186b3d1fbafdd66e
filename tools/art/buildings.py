"""Houses, town and village districts (each with a snow family), and building remains.

Roofs are seen from above: a gable splits into a lit half (toward the top left) and a
shaded half. Houses fit a 3 x 3 pixel footprint, villages 5 x 5 and towns 7 x 7, leaving
a little ground around them. Houses cast a separate shadow; districts carry the
shadows of their own buildings on their own ground plate."""
import math
import random

from look import SHADOW, SHADOW_OFFSET, mix, shade, soft_shadow_rect
from palette import PALETTES
from svg import Doc, blob_points, rounded_rect_path, smooth_closed, transform
from effects import rubble

B = "Sprites/Buildings/"
ROOFS = PALETTES["A"]["roof"] + ["#6a7a8a", "#8a6a4a"]
SNOW, SNOW_SHADE = PALETTES["D"]["snow"], PALETTES["D"]["snow_shade"]
YARD = "#9a9468"   # districts serve every theme but snow, so their ground stays neutral


def gable(doc, x, y, w, h, color, snow=False, chimney=None, along=None):
    """A gable roof over the rectangle; the ridge runs along the longer side."""
    along = along if along is not None else ("x" if w >= h else "y")
    lit, dark = (SNOW, SNOW_SHADE) if snow else (shade(color, 0.12), shade(color, -0.22))
    doc.path(rounded_rect_path(x - 0.04, y - 0.04, w + 0.08, h + 0.08, 0.03), fill=shade(color, -0.5))
    if along == "x":
        ym = y + h / 2
        doc.rect(x, y, w, h / 2, fill=lit)
        doc.rect(x, ym, w, h / 2, fill=dark)
        lines = [("M%.3f,%.3fH%.3f" % (x + 0.03, y + k, x + w - 0.03)) for k in
                 [h * f for f in (0.12, 0.24, 0.36, 0.62, 0.74, 0.86)]]
        doc.path("M%.3f,%.3fH%.3f" % (x, ym, x + w), stroke=shade(lit, 0.25), stroke_width=0.04)
    else:
        xm = x + w / 2
        doc.rect(x, y, w / 2, h, fill=lit)
        doc.rect(xm, y, w / 2, h, fill=dark)
        lines = [("M%.3f,%.3fV%.3f" % (x + k, y + 0.03, y + h - 0.03)) for k in
                 [w * f for f in (0.12, 0.24, 0.36, 0.62, 0.74, 0.86)]]
        doc.path("M%.3f,%.3fV%.3f" % (xm, y, y + h), stroke=shade(lit, 0.25), stroke_width=0.04)
    doc.path("".join(lines), stroke="#6a8aa8" if snow else shade(color, -0.35), stroke_width=0.018,
             opacity=0.35 if snow else 0.5)
    if chimney:
        cx, cy = chimney
        doc.rect(cx - 0.09, cy - 0.09, 0.18, 0.18, fill="#7a5a48")
        doc.rect(cx - 0.05, cy - 0.05, 0.1, 0.1, fill="#2a2220")
        if snow:
            doc.rect(cx - 0.09, cy - 0.09, 0.18, 0.05, fill=SNOW)


def flat_roof(doc, x, y, w, h, color, snow=False, rng=None):
    doc.path(rounded_rect_path(x - 0.03, y - 0.03, w + 0.06, h + 0.06, 0.03), fill=shade(color, -0.45))
    fill = doc.linear([(0, shade(color, 0.1)), (1, shade(color, -0.1))], x, y, x + w, y + h)
    doc.rect(x, y, w, h, fill=SNOW if snow else fill)
    doc.rect(x + 0.06, y + 0.06, w - 0.12, h - 0.12, stroke=SNOW_SHADE if snow else shade(color, -0.25),
             stroke_width=0.03)
    if rng:
        for _ in range(rng.randint(1, 3)):
            bx, by = x + rng.uniform(0.15, w - 0.35), y + rng.uniform(0.15, h - 0.35)
            doc.rect(bx, by, 0.2, 0.2, fill="#8a8e92")
            doc.circle(bx + 0.1, by + 0.1, 0.06, fill="#5a5e62")


def house_shape(v):
    rng = random.Random("house/%d" % v)
    kind = ["rect", "L", "rect", "T", "rect", "L", "twin", "rect", "L", "T"][v - 1]
    w, h = rng.uniform(1.7, 2.4), rng.uniform(1.3, 1.9)
    parts = []
    if kind == "rect":
        parts.append((-w / 2, -h / 2, w, h))
    elif kind == "L":
        parts.append((-w / 2, -h / 2, w, h * 0.55))
        parts.append((-w / 2, -h / 2, w * 0.45, h + 0.3))
    elif kind == "T":
        parts.append((-w / 2, -h / 2, w, h * 0.5))
        parts.append((-w * 0.2, -h / 2, w * 0.4, h + 0.35))
    else:
        parts.append((-w / 2, -h / 2, w * 0.52, h))
        parts.append((0.02, -h / 2 + 0.2, w * 0.48, h - 0.2))
    color = ROOFS[rng.randrange(len(ROOFS))]
    chimney = (rng.uniform(-w / 3, w / 3), -h / 4)
    return parts, color, chimney, rng


def house(v, snow=False):
    parts, color, chimney, rng = house_shape(v)
    doc = Doc(2.8, 2.8)
    for i, (x, y, w, h) in enumerate(parts):
        gable(doc, x, y, w, h, shade(color, -0.05 * i), snow, chimney if i == 0 else None)
    return doc


def house_shadow(v):
    parts, _, _, _ = house_shape(v)
    doc = Doc(3.1, 3.1)
    for x, y, w, h in parts:
        soft_shadow_rect(doc, x, y, w, h, 0.05, 0.3, 0.1, 4)
    return doc


TOWN_SIZE, VILLAGE_SIZE = 6.6, 4.6
TOWN_STREET = 0.28   # half width of the two streets that cross at the centre
TOWN_MARGIN = 0.15   # ground between the district's edge and its blocks


def town_blocks():
    """The four building blocks of a town district (x, y, w, h), between its streets."""
    r = TOWN_SIZE / 2
    lo, hi, bw = -r + TOWN_MARGIN, TOWN_STREET + TOWN_MARGIN, r - 2 * TOWN_STREET - 0.02
    return [(lo, lo, bw, bw), (hi, lo, bw, bw), (lo, hi, bw, bw), (hi, hi, bw, bw)]


def _village_houses(rng):
    """Draws where a village's houses stand and their roofs: [(x, y, w, h, roof)]."""
    spots = [(-1.2, -1.1), (0.9, -1.2), (-1.1, 1.0), (1.0, 0.95)]
    rng.shuffle(spots)
    houses = []
    for cx, cy in spots[:rng.randint(3, 4)]:
        w, h = rng.uniform(1.0, 1.4), rng.uniform(0.8, 1.1)
        houses.append((cx - w / 2, cy - h / 2, w, h, ROOFS[rng.randrange(len(ROOFS))]))
    return houses


def _village_start(v):
    """The village's random stream, its outline and its path, drawn in the order the sprite uses them."""
    rng = random.Random("village/%d" % v)
    r = VILLAGE_SIZE / 2
    edge = blob_points(rng, 0, 0, r * 1.02, r * 1.02, 16, 0.04, rot=0.2)
    return rng, edge


def village_houses(v):
    """The houses of village district v as (x, y, w, h), in the sprite's coordinates."""
    rng, _ = _village_start(v)
    rng.uniform(-0.5, 0.5), rng.uniform(-1, 1), rng.uniform(-0.5, 0.5)   # the path
    return [h[:4] for h in _village_houses(rng)]


def _district(kind, v, snow):
    town = kind == "town"
    rng, edge = (random.Random("town/%d" % v), None) if town else _village_start(v)
    size = TOWN_SIZE if town else VILLAGE_SIZE
    doc = Doc(size + 0.4, size + 0.4)
    pal = PALETTES["A"]
    ground = (mix(pal["street"], "#ffffff", 0.6) if snow else pal["street"]) if town else \
        (mix(YARD, SNOW, 0.8) if snow else YARD)
    r = size / 2
    if town:
        doc.path(rounded_rect_path(-r, -r, size, size, 0.25), fill=ground)
        # streets: a cross with kerbs
        for horiz in (True, False):
            if horiz:
                doc.rect(-r, -TOWN_STREET, size, 2 * TOWN_STREET, fill=shade(ground, -0.25))
                doc.path("M%.3f,0H%.3f" % (-r + 0.1, r - 0.1), stroke="#f4f0e0", stroke_width=0.035,
                         opacity=0.7)
            else:
                doc.rect(-TOWN_STREET, -r, 2 * TOWN_STREET, size, fill=shade(ground, -0.25))
        for i, (bx, by, bw, _) in enumerate(town_blocks()):
            sub = rng.choice([1, 2, 2, 3])
            for j in range(sub):
                if sub == 1:
                    x, y, w, h = bx, by, bw, bw
                else:
                    step = bw / sub
                    x, y, w, h = (bx + j * step, by, step - 0.12, bw) if i % 2 else \
                                 (bx, by + j * step, bw, step - 0.12)
                soft_shadow_rect(doc, x + 0.12, y + 0.18, w, h, 0.04, 0.3, 0.06, 3)
                c = ROOFS[rng.randrange(len(ROOFS))]
                if rng.random() < 0.4:
                    flat_roof(doc, x, y, w, h, rng.choice(["#8a8680", "#9a8a7a", "#7a8088"]), snow, rng)
                else:
                    gable(doc, x, y, w, h, c, snow, (x + w * 0.3, y + h * 0.25))
        # a small square with a fountain where the streets cross
        doc.circle(0, 0, 0.45, fill=shade(ground, 0.15))
        doc.circle(0, 0, 0.22, fill="#7ab0d0" if not snow else "#cfe3f0", stroke="#c8c0b0",
                   stroke_width=0.05)
    else:
        doc.path(smooth_closed(edge), fill=shade(ground, -0.1))
        doc.path(smooth_closed([(x * 0.96, y * 0.96) for x, y in edge]), fill=ground)
        # a winding path through the village
        doc.path("M%.3f,%.3fQ%.3f,%.3f %.3f,%.3f" % (-r, rng.uniform(-0.5, 0.5), 0, rng.uniform(-1, 1), r,
                                                     rng.uniform(-0.5, 0.5)),
                 stroke=mix(pal["patch"], SNOW, 0.7) if snow else pal["patch"], stroke_width=0.4,
                 stroke_linecap="round")
        for x, y, w, h, roof in _village_houses(rng):
            soft_shadow_rect(doc, x + 0.1, y + 0.16, w, h, 0.04, 0.3, 0.06, 3)
            gable(doc, x, y, w, h, roof, snow, (x + w * 0.7, y + h * 0.3))
        # garden beds and a fence line
        for _ in range(3):
            gx, gy = rng.uniform(-1.5, 1.2), rng.uniform(-0.4, 0.4)
            doc.path(rounded_rect_path(gx, gy, 0.55, 0.35, 0.05), fill="#6a4a30" if not snow else SNOW_SHADE)
            for k in range(3):
                doc.path("M%.3f,%.3fH%.3f" % (gx + 0.06, gy + 0.08 + k * 0.1, gx + 0.49),
                         stroke="#5a9a3a" if not snow else "#ffffff", stroke_width=0.04, stroke_linecap="round")
        doc.path(smooth_closed([(x * 0.93, y * 0.93) for x, y in edge]), stroke="#7a5a3a", stroke_width=0.035,
                 opacity=0.8)
    return doc


def _remains_start(v):
    rng = random.Random("building remains/%d" % v)
    return rng, rng.uniform(1.6, 2.3), rng.uniform(1.3, 2.0)


def remains_rect(v):
    """The ruined walls of building remains v as (x, y, w, h), in the sprite's coordinates."""
    _, w, h = _remains_start(v)
    return -w / 2, -h / 2, w, h


def building_remains(v):
    rng, w, h = _remains_start(v)
    doc = Doc(2.8, 2.8)
    x, y = -w / 2, -h / 2
    fill = doc.radial([(0, "#2a2420", 0.7), (1, "#2a2420", 0.25)], 0, 0, max(w, h) * 0.7)
    doc.rect(x, y, w, h, fill="#5a524a")
    doc.rect(x, y, w, h, fill=fill)
    # broken walls: the outline with gaps, thick and pale on the lit sides
    segs = [((x, y), (x + w, y)), ((x + w, y), (x + w, y + h)), ((x + w, y + h), (x, y + h)), ((x, y + h), (x, y))]
    for (x0, y0), (x1, y1) in segs:
        t = 0.0
        while t < 1:
            t1 = min(1.0, t + rng.uniform(0.15, 0.45))
            if rng.random() < 0.7:
                doc.path("M%.3f,%.3fL%.3f,%.3f" % (x0 + (x1 - x0) * t, y0 + (y1 - y0) * t,
                                                  x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1),
                         stroke="#b8ae9c", stroke_width=0.12, stroke_linecap="square")
            t = t1 + rng.uniform(0.05, 0.15)
    if v % 3 == 0:
        doc.path("M%.3f,%.3fV%.3f" % (x + w * 0.5, y, y + h * 0.6), stroke="#a89e8c", stroke_width=0.1)
    for _ in range(v % 4 + 1):
        bx, by = rng.uniform(x + 0.2, x + w - 0.6), rng.uniform(y + 0.2, y + h - 0.3)
        doc.path("M%.3f,%.3fL%.3f,%.3f" % (bx, by, bx + rng.uniform(0.3, 0.6), by + rng.uniform(-0.2, 0.2)),
                 stroke="#3a2a20", stroke_width=0.07, stroke_linecap="round")
    with doc.group():
        rubble(doc, rng, 14 + v, min(w, h) * 0.45, ["#a9a59c", "#8a7a6a", "#b8503a"], (0.05, 0.13))
    return doc


def build(cat):
    off = list(SHADOW_OFFSET["tall"])
    for v in range(1, 11):
        sp = cat.sprite(B + "Houses/House Mini %d Shadow" % v, house_shadow(v), "shadow", "shadow")
        cat.sprite(B + "Houses/House Mini %d" % v, house(v), "house", "building", shadow=sp, shadowOffset=off,
                   footprint=[3, 3])
        cat.sprite(B + "Houses/House Mini %d Snow" % v, house(v, True), "house", "building", shadow=sp,
                   shadowOffset=off, footprint=[3, 3], theme="D")
    for kind, label, fp in (("town", "Town District", 7), ("village", "Willage District", 5)):
        for v in range(1, 5):
            cat.sprite(B + "Districts/%s %d" % (label, v), _district(kind, v, False), "district", "building",
                       footprint=[fp, fp], note="carries its buildings' shadows on its own plate")
            cat.sprite(B + "Districts/%s %d Snow" % (label, v), _district(kind, v, True), "district",
                       "building", footprint=[fp, fp], theme="D")
    for v in range(1, 13):
        cat.sprite(B + "Building Remains/Building Remains %d" % v, building_remains(v), "remains", "remains",
                   footprint=[3, 3], note="flat: no shadow; bullets still hit it")
