"""Object-tree nodes and components in the template loader's JSON format.

Numbers are rounded to 4 decimals so that the output is the same on every run and easy to
read; defaults are left out."""

ROUND = 4


def num(v):
    r = round(float(v), ROUND)
    return 0.0 if r == 0 else r


def vec(v):
    return [num(c) for c in v]


def node(name, components=(), children=(), *, tag=None, layer=None, active=True, position=None,
         rotation=0.0, scale=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if layer:
        n["layer"] = layer
    if not active:
        n["active"] = False
    if position is not None and any(num(c) for c in position):
        n["position"] = vec(position)
    if num(rotation):
        n["rotation"] = num(rotation)
    if scale is not None and vec(scale) != [1.0, 1.0]:
        n["scale"] = vec(scale)
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = [c for c in children if c is not None]
    return n


def color(rgba):
    """A colour as #rrggbb or #rrggbbaa from channels 0..1."""
    parts = [max(0, min(255, int(round(c * 255)))) for c in rgba]
    if len(parts) == 4 and parts[3] == 255:
        parts = parts[:3]
    return "#" + "".join("%02x" % p for p in parts)


def sprite(path, order, tint=None, flip_x=False):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    if tint is not None and color(tint) != "#ffffff":
        c["color"] = color(tint)
    if flip_x:
        c["flipX"] = True
    return c


def _collider(kind, trigger, offset, fields):
    c = {"type": kind}
    c.update(fields)
    if trigger:
        c["isTrigger"] = True
    if offset is not None and any(num(o) for o in offset):
        c["offset"] = vec(offset)
    return c


def box(size, offset=None, trigger=False):
    return _collider("BoxCollider2D", trigger, offset, {"size": vec(size)})


def circle(radius, offset=None, trigger=False):
    return _collider("CircleCollider2D", trigger, offset, {"radius": num(radius)})


def polygon(points, trigger=False):
    return _collider("PolygonCollider2D", trigger, None, {"points": [vec(p) for p in points]})


# Rigidbody2D.bodyType values.
DYNAMIC, KINEMATIC = 0, 1


def body(kind, freeze_rotation=False, linear_drag=None):
    c = {"type": "Rigidbody2D", "bodyType": kind}
    if freeze_rotation:
        c["freezeRotation"] = True
    if linear_drag is not None:
        c["linearDrag"] = num(linear_drag)
    return c


def animator(controller):
    return {"type": "Animator", "controller": controller}


def numbered(name, i):
    """Duplicate names as the editor writes them: "Crates", "Crates (2)", ..."""
    return name if i == 1 else "%s (%d)" % (name, i)
