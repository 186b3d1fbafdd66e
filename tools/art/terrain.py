"""Flat terrain that tiles by the map pixel: water with its bank, bridges, mud, and the
limit wall. Water is one rounded tile per pixel with a flat colour (so overlaps never
show); its bank is a larger rounded tile drawn beneath, so a pond's outline is the union
of the banks. Theme D has its own icy water and bridge; every other theme uses A's."""
import math
import random

from look import SHADOW, shade
from palette import PALETTES
from svg import Doc, blob_points, rounded_rect_path, smooth_closed, transform

WATER = {"A": {"water": "#3f8fc8", "deep": "#357fb5", "light": "#a8dcf4", "bank": "#b8a070", "bank2": "#8a7a50"},
         "D": {"water": "#7fb3d1", "deep": "#6fa0c0", "light": "#f2f8fc", "bank": "#e8eef3", "bank2": "#b9c9d6"}}


def water(theme, variant=0):
    w = WATER[theme]
    rng = random.Random("water/%s/%d" % (theme, variant))
    doc = Doc(1.24, 1.24)
    doc.path(rounded_rect_path(-0.6, -0.6, 1.2, 1.2, 0.3), fill=w["water"])
    for _ in range(2):
        x, y = rng.uniform(-0.2, 0.15), rng.uniform(-0.25, 0.2)
        doc.path("M%.3f,%.3fq0.08,-0.06 0.16,0t0.16,0" % (x, y), stroke=w["light"], stroke_width=0.03,
                 stroke_linecap="round", opacity=0.6)
    if theme == "D" and variant == 1:
        p = blob_points(rng, 0, 0, 0.22, 0.16, 7, 0.25)
        doc.path(smooth_closed(p), fill="#f4f8fb", opacity=0.9)
    return doc


def water_frames(theme, n=4):
    """The same tile with its ripples drifting, for a gentle loop."""
    w = WATER[theme]
    frames = []
    for i in range(n):
        doc = Doc(1.24, 1.24)
        doc.path(rounded_rect_path(-0.6, -0.6, 1.2, 1.2, 0.3), fill=w["water"])
        rng = random.Random("water ripples/" + theme)
        for _ in range(2):
            x, y = rng.uniform(-0.25, 0.05), rng.uniform(-0.25, 0.2)
            x += 0.05 * math.sin(math.tau * i / n)
            op = 0.35 + 0.3 * (0.5 + 0.5 * math.cos(math.tau * i / n + y * 6))
            doc.path("M%.3f,%.3fq0.08,-0.06 0.16,0t0.16,0" % (x, y), stroke=w["light"], stroke_width=0.03,
                     stroke_linecap="round", opacity=op)
        frames.append(doc)
    return frames


def bank(theme):
    w = WATER[theme]
    doc = Doc(1.7, 1.7)
    doc.path(rounded_rect_path(-0.8, -0.8, 1.6, 1.6, 0.55), fill=w["bank2"])
    doc.path(rounded_rect_path(-0.74, -0.74, 1.48, 1.48, 0.5), fill=w["bank"])
    return doc


SHORE_ORDER = -56   # above every bank, below the water tiles
SHORE_WATER_RADIUS = 1.0   # the water's rounded edge, about the land pixel's far corner
SHORE_BANK_RADIUS = 0.7    # the bank's edge; 0.5 + 0.7 reaches where a straight bank ends


def _outside_arc(o, radius, half=0.52, steps=16):
    """The part of the square of the given half size outside the circle about corner `o` (world
    coordinates, y up), as SVG points (y down)."""
    ox, oy = o
    pts = [(-half, half)]
    for i in range(steps + 1):
        a = math.pi + 0.5 * math.pi * i / steps   # from the top edge round to the right edge
        x, y = ox + radius * math.cos(a), oy + radius * math.sin(a)
        pts.append((min(half, max(-half, x)), min(half, max(-half, y))))
    pts += [(half, -half), (-half, -half)]
    return [(x, -y) for x, y in pts]


def shore_bend(theme):
    """A land pixel whose left, lower and lower-left neighbours are water: the water and its
    bank come round its corner in an arc, so a diagonal shore no longer steps pixel by pixel.
    The templates turn it for the other three corners."""
    w = WATER[theme]
    doc = Doc(1.04, 1.04)
    o = (0.5, 0.5)
    # The bank's dark rim and bank colour as the bank tile draws them: 0.06 apart.
    doc.polygon(_outside_arc(o, SHORE_BANK_RADIUS), fill=w["bank2"])
    doc.polygon(_outside_arc(o, SHORE_BANK_RADIUS + 0.06), fill=w["bank"])
    doc.polygon(_outside_arc(o, SHORE_WATER_RADIUS), fill=w["water"])
    return doc


def bridge(theme):
    """A deck segment one unit long along x, wider than the river tile; rails on both sides."""
    doc = Doc(1.04, 1.6)
    plank = "#9a7448" if theme == "A" else "#7a6a5a"
    for i in range(6):
        x = -0.52 + i * (1.04 / 6)
        doc.rect(x, -0.62, 1.04 / 6 - 0.015, 1.24, fill=shade(plank, (-0.08, 0.05, -0.02, 0.08, -0.05, 0.02)[i]))
    if theme == "D":
        for i in range(3):
            doc.ellipse(-0.3 + i * 0.3, 0.2 - 0.2 * i, 0.12, 0.06, fill="#f4f8fb", opacity=0.85)
    for side in (-1, 1):
        y = side * 0.66
        doc.rect(-0.52, y - 0.06, 1.04, 0.12, fill="#5a3e26")
        doc.rect(-0.52, y - 0.06, 1.04, 0.04, fill="#8a6440")
        doc.circle(0, y, 0.06, fill="#3a2a1a")
    return doc


def bridge_shadow():
    doc = Doc(1.04, 1.6)
    doc.rect(-0.52, -0.76, 1.04, 1.52, fill=SHADOW, opacity=0.3)
    return doc


MUD_VARIANTS = 5
MUD_BLOBS = 8   # patch shapes the mud variants share out
MUD_RIM_ORDER = -32   # below every patch, so a field's rims only show round its outline
MUD_SIZE = 2.5


def mud_layout(variant):
    """The patches one mud pixel shows: (patch number, x, y, turn in degrees, scale), world
    units with y up. Two patches off the pixel's middle, freely turned (mud has no light side),
    so that a field's outline wanders and its puddles do not repeat in rows."""
    rng = random.Random("mud layout/%d" % variant)
    picks = rng.sample(range(1, MUD_BLOBS + 1), 2)
    a = rng.uniform(0, math.tau)
    out = []
    for i, blob in enumerate(picks):
        d = rng.uniform(0.12, 0.32)
        b = a + math.pi * i + rng.uniform(-0.6, 0.6)
        out.append((blob, round(math.cos(b) * d, 3), round(math.sin(b) * d, 3), round(rng.uniform(0, 360), 1),
                    round(rng.uniform(0.92, 1.12), 3)))
    return out


def _mud_outline(blob):
    rng = random.Random("mud blob/%d" % blob)
    rx = rng.uniform(0.56, 0.7)
    return blob_points(rng, 0, 0, rx, rx * rng.uniform(0.7, 0.95), 11, 0.16)


def _mud_patch(doc, blob):
    """One patch: wet earth in one flat colour, so overlapping patches merge; the variation
    is in soft smudges, a puddle, glints and pebbles."""
    rng = random.Random("mud/%d" % blob)
    doc.path(smooth_closed(_mud_outline(blob)), fill="#5e4426")
    for _ in range(rng.randint(2, 3)):
        x, y = rng.uniform(-0.25, 0.25), rng.uniform(-0.25, 0.25)
        r = rng.uniform(0.12, 0.22)
        doc.path(smooth_closed(blob_points(rng, x, y, r * 1.4, r, 8, 0.3)), fill="#3e2a18", opacity=0.3)
    if rng.random() < 0.6:
        x, y = rng.uniform(-0.2, 0.2), rng.uniform(-0.2, 0.2)
        r = rng.uniform(0.05, 0.1)
        puddle = blob_points(rng, x, y, r * 1.6, r, 8, 0.25)
        doc.path(smooth_closed(puddle), fill="#33261a", opacity=0.8)
        doc.path("M%.3f,%.3fq%.3f,-0.03 %.3f,0" % (x - r * 0.8, y - r * 0.2, r * 0.8, r * 1.6), stroke="#c8b890",
                 stroke_width=0.02, stroke_linecap="round", opacity=0.6)
    for _ in range(2 + blob % 3):
        x, y = rng.uniform(-0.4, 0.3), rng.uniform(-0.35, 0.3)
        doc.path("M%.3f,%.3fq0.06,-0.04 0.12,0" % (x, y), stroke="#b89a70", stroke_width=0.025,
                 stroke_linecap="round", opacity=0.7)
    for _ in range(rng.randint(2, 4)):
        a, d = rng.uniform(0, math.tau), rng.uniform(0.2, 0.45)
        doc.circle(math.cos(a) * d, math.sin(a) * d, rng.uniform(0.015, 0.03), fill="#8a7458")


def _mud_rim(doc, blob):
    """The patch's wet, trodden edge."""
    p = _mud_outline(blob)
    doc.path(smooth_closed([(x * 1.16, y * 1.16) for x, y in p]), fill="#5a4228", opacity=0.5)
    doc.path(smooth_closed([(x * 1.06, y * 1.06) for x, y in p]), fill="#4e3820", opacity=0.6)


def _mud_variant(variant, draw):
    """The variant's patches drawn into one sprite: one renderer per pixel, not one per patch."""
    doc = Doc(MUD_SIZE, MUD_SIZE)
    for blob, x, y, turn, k in mud_layout(variant):
        with doc.group(transform(x, -y, -turn, k)):
            draw(doc, blob)
    return doc


def mud(variant):
    return _mud_variant(variant, _mud_patch)


def mud_rim(variant):
    """Drawn at MUD_RIM_ORDER, beneath every patch of a field, so the rims show only round
    the field's outline."""
    return _mud_variant(variant, _mud_rim)


def limit_wall(variant):
    rng = random.Random("limit wall/%d" % variant)
    doc = Doc(1.04, 1.04)
    doc.rect(-0.52, -0.52, 1.04, 1.04, fill="#2e2b28")
    for _ in range(6):
        x, y = rng.uniform(-0.35, 0.35), rng.uniform(-0.35, 0.35)
        r = rng.uniform(0.12, 0.22)
        p = blob_points(rng, x, y, r, r * 0.8, 6, 0.2)
        fill = doc.linear([(0, "#4a4642"), (1, "#262321")], x - r, y - r, x + r, y + r)
        doc.path(smooth_closed(p, 0.6), fill=fill)
    return doc


def build(cat):
    for t in ("A", "D"):
        base = "Sprites/Landscapes/%s/Water/" % t
        cat.sprite(base + "Water Bank", bank(t), "water bank", "water bank", theme=t,
                   note="drawn under every water tile; the union forms the shore")
        for v in (1, 2):
            cat.sprite(base + "Water %d" % v, water(t, v - 1), "water", "water", theme=t)
        cat.animation(base + "Water Ripple", water_frames(t), "water", 3, True, "water", theme=t)
        cat.sprite(base + "Shore Bend", shore_bend(t), "shore bend", "water bank", theme=t,
                   note="drawn at SHORE_ORDER on a land pixel at a corner of the water; turned by its template")
        cat.sprite("Sprites/Landscapes/%s/Bridge/Bridge Deck" % t, bridge(t), "bridge", "bridge", theme=t,
                   shadow="Sprites/Landscapes/Bridge Shadow", shadowOffset=[0.05, -0.12],
                   note="one unit along x; turn it 90 degrees for a crossing that runs up")
    cat.sprite("Sprites/Landscapes/Bridge Shadow", bridge_shadow(), "shadow", "water",
               note="falls on the water; drawn just above it")
    for v in range(1, MUD_VARIANTS + 1):
        cat.sprite("Sprites/Landscapes/A/Mud/Mud %d" % v, mud(v), "mud", "mud", theme="A",
                   note="two patches, shifted, scaled and turned, so mud fields do not repeat in rows")
        cat.sprite("Sprites/Landscapes/A/Mud/Mud %d Rim" % v, mud_rim(v), "mud rim", "mud", theme="A",
                   note="drawn at MUD_RIM_ORDER, beneath every patch, so a field's rims merge")
    for v in (1, 2):
        cat.sprite("Sprites/Limit Wall/Limit Wall %d" % v, limit_wall(v), "limit wall", "object")
