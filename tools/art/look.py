"""House look: colour arithmetic, soft shadows, the light outline, layers.

Light comes from the top left of the screen; shadows fall down and a little to the
right. Shadow sprites are centred on their object's pivot (never offset inside the
file), so parts that turn keep their shadow underneath; the template moves the shadow
child by the offset the catalogue suggests for the object's height class.
"""
import math

from svg import blob_points, rounded_rect_path, scaled, smooth_closed

OUTLINE = "#fff4d6"      # light rim on what the player must notice
OUTLINE_WIDTH = 0.055
SHADOW = "#1a1410"
INK = "#2a2420"          # dark line work

# world-unit offsets of a shadow child from its object, by how tall the object stands
SHADOW_OFFSET = {"flat": (0.03, -0.05), "low": (0.06, -0.09), "medium": (0.1, -0.15),
                 "tall": (0.18, -0.27)}

# suggested sorting orders; remains and ruins get 10-19 from the game itself
LAYERS = {
    "background": -100, "water bank": -60, "water": -55, "ground decal": -40, "mud": -30,
    "base platform": -20, "bridge": -10, "remains": 10, "shadow": 20, "pickup": 30,
    "object": 40, "building": 45, "enemy": 46, "enemy damage": 47, "enemy top": 48,
    "enemy top damage": 49, "vehicle": 50, "vehicle top": 52, "flora": 60,
    "canopy": 65, "bullet": 70, "explosion": 80, "smoke": 90, "indicator": 95,
}


def _rgb(c):
    return int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)


def _hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(*(x + (y - x) * t for x, y in zip(ra, rb)))


def shade(c, k):
    """k > 0 lightens toward white, k < 0 darkens toward black."""
    return mix(c, "#ffffff", k) if k >= 0 else mix(c, "#000000", -k)


def jitter_color(rng, c, amount):
    return shade(c, rng.uniform(-amount, amount))


def soft_shadow_path(doc, points, cx, cy, strength=0.42, spread=0.1, layers=5, color=SHADOW):
    """A soft-edged shadow of a closed outline: stacked copies from grown to shrunk."""
    size = max(max(abs(x - cx), abs(y - cy)) for x, y in points) or 1.0
    each = 1 - (1 - strength) ** (1.0 / layers)
    for i in range(layers):
        k = 1 + spread / size * (1 - 2 * i / max(1, layers - 1))
        doc.path(smooth_closed(scaled(points, cx, cy, k)), fill=color, opacity=each)


def soft_shadow_rect(doc, x, y, w, h, r, strength=0.42, spread=0.1, layers=5, color=SHADOW):
    each = 1 - (1 - strength) ** (1.0 / layers)
    for i in range(layers):
        g = spread * (1 - 2 * i / max(1, layers - 1))
        doc.path(rounded_rect_path(x - g, y - g, w + 2 * g, h + 2 * g, max(0.0, r + g)),
                 fill=color, opacity=each)


def soft_shadow_ellipse(doc, cx, cy, rx, ry, strength=0.45, color=SHADOW):
    """Radial falloff squeezed to an ellipse."""
    k = ry / rx
    fill = doc.radial([(0, color, strength), (0.55, color, strength * 0.8), (1, color, 0)],
                      cx, cy / k if k else cy, rx,
                      transform="scale(1 %s)" % ("%.4f" % k).rstrip("0").rstrip("."))
    doc.ellipse(cx, cy, rx, ry, fill=fill)


def glow(doc, cx, cy, r, color, strength=0.6):
    fill = doc.radial([(0, color, strength), (0.4, color, strength * 0.45), (1, color, 0)],
                      cx, cy, r)
    doc.circle(cx, cy, r, fill=fill)


def shaded_blob(doc, rng, cx, cy, rx, ry, base, n=9, jitter=0.16, light=0.22, dark=0.28,
                outline=None, outline_width=OUTLINE_WIDTH, points=None):
    """A rounded mass lit from the top left: body gradient, darker rim, highlight."""
    p = points or blob_points(rng, cx, cy, rx, ry, n, jitter)
    r = max(rx, ry)
    if outline:
        doc.path(smooth_closed(p), fill=outline, stroke=outline, stroke_width=outline_width * 2,
                 stroke_linejoin="round")
    fill = doc.radial([(0, shade(base, light)), (0.55, base), (1, shade(base, -dark))],
                      cx - rx * 0.35, cy - ry * 0.4, r * 1.45)
    doc.path(smooth_closed(p), fill=fill)
    return p


def angle_points(cx, cy, r, n, rot=0.0):
    return [(cx + r * math.cos(rot + math.tau * i / n), cy + r * math.sin(rot + math.tau * i / n))
            for i in range(n)]
