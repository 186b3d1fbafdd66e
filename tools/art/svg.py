"""A small SVG writer limited to what nanosvg (SDL_image's SVG reader) draws faithfully.

Drawing coordinates are world units with the origin at the sprite's pivot, x to the
right and y down (SVG's convention; "up" on screen is negative y). Output is stable:
numbers are rounded to fixed decimals and attributes keep their insertion order, so the
same calls give the same bytes on every run.

nanosvg applies `opacity` per shape and does not composite groups, so opacity is only
ever put on leaf shapes; `Doc.alpha` multiplies into every shape added while it is set,
which is how whole frames fade.
"""
import math

SVG_NS = "http://www.w3.org/2000/svg"


def num(v):
    s = "%.4f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(num(x) + "," + num(y) for x, y in points)


class El:
    __slots__ = ("tag", "attrs", "children")

    def __init__(self, tag, attrs=None, children=None):
        self.tag = tag
        self.attrs = attrs or []
        self.children = children or []

    def write(self, out, depth=0):
        pad = " " * depth
        a = "".join(' %s="%s"' % (k, v) for k, v in self.attrs)
        if not self.children:
            out.append("%s<%s%s/>" % (pad, self.tag, a))
            return
        out.append("%s<%s%s>" % (pad, self.tag, a))
        for c in self.children:
            c.write(out, depth + 1)
        out.append("%s</%s>" % (pad, self.tag))


_STYLE_KEYS = ("fill", "fill_opacity", "fill_rule", "stroke", "stroke_width", "stroke_opacity",
               "stroke_linecap", "stroke_linejoin", "opacity", "transform")


def _style(kw, alpha):
    attrs = []
    op = kw.pop("opacity", 1.0) * alpha
    for key in _STYLE_KEYS:
        if key == "opacity":
            if op < 0.9995:
                attrs.append(("opacity", num(max(op, 0.0))))
            continue
        if key in kw:
            v = kw.pop(key)
            attrs.append((key.replace("_", "-"), num(v) if isinstance(v, (int, float)) else v))
    if kw:
        raise TypeError("unknown style keys: " + ", ".join(sorted(kw)))
    if not any(k == "fill" for k, _ in attrs):
        attrs.insert(0, ("fill", "none"))
    return attrs


class Doc:
    """One sprite: world size, pivot (fractions from the left and bottom edges) and the
    pixels per world unit at which its width and height attributes are written."""

    def __init__(self, width, height, pivot=(0.5, 0.5), ppu=128):
        self.ppu = ppu
        self.px = max(1, int(round(width * ppu)))
        self.py = max(1, int(round(height * ppu)))
        self.width = self.px / ppu
        self.height = self.py / ppu
        self.pivot = pivot
        self.defs = []
        self.stack = [[]]
        self.alpha = 1.0
        self._ids = 0

    # bounds of the drawing area in drawing coordinates
    @property
    def left(self):
        return -self.pivot[0] * self.width

    @property
    def top(self):
        return -(1.0 - self.pivot[1]) * self.height

    @property
    def right(self):
        return self.left + self.width

    @property
    def bottom(self):
        return self.top + self.height

    def _id(self):
        self._ids += 1
        return "g%d" % self._ids

    def _stops(self, stops):
        out = []
        for stop in stops:
            off, color = stop[0], stop[1]
            op = stop[2] if len(stop) > 2 else 1.0
            a = [("offset", num(off)), ("stop-color", color)]
            if op < 0.9995:
                a.append(("stop-opacity", num(max(op, 0.0))))
            out.append(El("stop", a))
        return out

    def linear(self, stops, x1, y1, x2, y2):
        gid = self._id()
        self.defs.append(El("linearGradient", [
            ("id", gid), ("gradientUnits", "userSpaceOnUse"), ("x1", num(x1)), ("y1", num(y1)),
            ("x2", num(x2)), ("y2", num(y2))], self._stops(stops)))
        return "url(#%s)" % gid

    def radial(self, stops, cx, cy, r, transform=None):
        gid = self._id()
        a = [("id", gid), ("gradientUnits", "userSpaceOnUse"), ("cx", num(cx)), ("cy", num(cy)),
             ("r", num(r))]
        if transform:
            a.append(("gradientTransform", transform))
        self.defs.append(El("radialGradient", a, self._stops(stops)))
        return "url(#%s)" % gid

    def add(self, el):
        self.stack[-1].append(el)
        return el

    def group(self, transform=None):
        doc = self

        class _G:
            def __enter__(self):
                doc.stack.append([])

            def __exit__(self, *exc):
                kids = doc.stack.pop()
                if kids:
                    doc.add(El("g", [("transform", transform)] if transform else [], kids))
        return _G()

    def faded(self, factor):
        doc = self

        class _F:
            def __enter__(self):
                self.saved = doc.alpha
                doc.alpha *= factor

            def __exit__(self, *exc):
                doc.alpha = self.saved
        return _F()

    # shapes
    def rect(self, x, y, w, h, rx=0.0, **kw):
        a = [("x", num(x)), ("y", num(y)), ("width", num(w)), ("height", num(h))]
        if rx > 0:
            a += [("rx", num(rx)), ("ry", num(rx))]
        return self.add(El("rect", a + _style(kw, self.alpha)))

    def circle(self, cx, cy, r, **kw):
        return self.add(El("circle", [("cx", num(cx)), ("cy", num(cy)), ("r", num(r))]
                           + _style(kw, self.alpha)))

    def ellipse(self, cx, cy, rx, ry, **kw):
        return self.add(El("ellipse", [("cx", num(cx)), ("cy", num(cy)), ("rx", num(rx)),
                                       ("ry", num(ry))] + _style(kw, self.alpha)))

    def polygon(self, points, **kw):
        return self.add(El("polygon", [("points", pts(points))] + _style(kw, self.alpha)))

    def polyline(self, points, **kw):
        return self.add(El("polyline", [("points", pts(points))] + _style(kw, self.alpha)))

    def line(self, x1, y1, x2, y2, **kw):
        return self.add(El("line", [("x1", num(x1)), ("y1", num(y1)), ("x2", num(x2)),
                                    ("y2", num(y2))] + _style(kw, self.alpha)))

    def path(self, d, **kw):
        return self.add(El("path", [("d", d)] + _style(kw, self.alpha)))

    def to_bytes(self):
        root = El("svg", [("xmlns", SVG_NS), ("width", str(self.px)), ("height", str(self.py)),
                          ("viewBox", " ".join(num(v) for v in (self.left, self.top, self.width,
                                                                self.height)))])
        if self.defs:
            root.children.append(El("defs", [], self.defs))
        root.children.extend(self.stack[0])
        out = ['<?xml version="1.0" encoding="UTF-8"?>']
        root.write(out)
        return ("\n".join(out) + "\n").encode("utf-8")


# ---- path helpers -------------------------------------------------------------------

def smooth_closed(points, tension=1.0):
    """Closed Catmull-Rom spline through the points, as cubic Bezier path data."""
    n = len(points)
    d = ["M" + num(points[0][0]) + "," + num(points[0][1])]
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d.append("C%s %s %s" % (pts([c1]), pts([c2]), pts([p2])))
    return "".join(d) + "Z"


def blob_points(rng, cx, cy, rx, ry, n=9, jitter=0.18, rot=None):
    """Points of an irregular round outline; the radii vary smoothly around it."""
    rot = rng.uniform(0, math.tau) if rot is None else rot
    phases = [rng.uniform(0, math.tau) for _ in range(3)]
    amps = [jitter * rng.uniform(0.4, 1.0), jitter * rng.uniform(0.2, 0.7), jitter * 0.35]
    out = []
    for i in range(n):
        a = rot + math.tau * i / n
        k = 1.0 + sum(amps[j] * math.sin((j + 2) * a + phases[j]) for j in range(3))
        k += rng.uniform(-jitter, jitter) * 0.35
        out.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return out


def scaled(points, cx, cy, k, dx=0.0, dy=0.0):
    return [(cx + (x - cx) * k + dx, cy + (y - cy) * k + dy) for x, y in points]


def rounded_rect_path(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s,%sH%sQ%s,%s %s,%sV%sQ%s,%s %s,%sH%sQ%s,%s %s,%sV%sQ%s,%s %s,%sZ" % (
        num(x + r), num(y), num(x + w - r), num(x + w), num(y), num(x + w), num(y + r),
        num(y + h - r), num(x + w), num(y + h), num(x + w - r), num(y + h), num(x + r),
        num(x), num(y + h), num(x), num(y + h - r), num(y + r), num(x), num(y), num(x + r),
        num(y)))


def regular(cx, cy, r, n, rot=0.0):
    return [(cx + r * math.cos(rot + math.tau * i / n), cy + r * math.sin(rot + math.tau * i / n))
            for i in range(n)]


def star(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / n
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def transform(tx=0.0, ty=0.0, rot=0.0, sx=1.0, sy=None):
    parts = []
    if tx or ty:
        parts.append("translate(%s %s)" % (num(tx), num(ty)))
    if rot:
        parts.append("rotate(%s)" % num(rot))
    sy = sx if sy is None else sy
    if sx != 1.0 or sy != 1.0:
        parts.append("scale(%s %s)" % (num(sx), num(sy)))
    return " ".join(parts) or None
