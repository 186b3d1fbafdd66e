"""Behaviour components of the world objects, put onto what the families build: the
collectable on every pickup, the award and the finish position; the tree and bush scripts
wired to their parts; the animation events of explosions and effects; smoke sources as
effect groups whose puffs hide themselves at the end of their clip.

The families own the objects' structure and this module their behaviour; the generator
hands every template and controller through here before writing it."""

COLLECTABLE = "Collectable"
SMOKE_PUFF = "Smoke Puff"
EFFECTS = "Animations/Effects/"
BULLET_EXPLOSION = EFFECTS + "Explosion Bullet "
# objectType of AnimationsEventsScript.
EXPLOSSION = 2


def _component(node, component):
    node.setdefault("components", []).append(component)


def _events(state, *events):
    state.setdefault("events", []).extend({"time": t, "operation": op} for t, op in events)


def _collectable_set(tree):
    for pickup in tree.get("children", []):
        if pickup.get("tag") == COLLECTABLE:
            _component(pickup, {"type": "CollectableObjectScript"})


def _collectable(tree):
    _component(tree, {"type": "CollectableObjectScript"})


def _tree(tree):
    _component(tree, {"type": "TreeScript", "treeMain": "Tree Main", "treeShadow": "Tree Shadow"})


def _bush(tree):
    _component(tree, {"type": "BushScript", "bushMain": "Bush Main", "bushBackground": "Bush Background"})


def _explosion(tree):
    _component(tree, {"type": "AnimationsEventsScript", "objectType": EXPLOSSION})


def _effect_group(tree):
    """The root shows its puffs one after another; each puff plays the source's clip once
    on an animator of its own and hides itself at its end."""
    animator = next(c for c in tree["components"] if c["type"] == "Animator")
    tree["components"] = [c for c in tree["components"] if c is not animator] + [{"type": "EffectsScript"}]
    for puff in tree["children"]:
        _component(puff, {"type": "Animator", "controller": animator["controller"]})
        _component(puff, {"type": "AnimationsEventsScript"})


TEMPLATES = {
    "energy set": _collectable_set, "energy set rewarded": _collectable_set,
    "weapon set": _collectable_set, "weapon set rewarded": _collectable_set,
    "health set": _collectable_set, "health set rewarded": _collectable_set,
    "award": _collectable, "finish position": _collectable,
    "tree": _tree, "bush": _bush,
    "explosion": _explosion,
    "smoke": _effect_group,
}


def add_to_template(family, tree):
    fill = TEMPLATES.get(family)
    if fill:
        fill(tree)


def _puff_clip(document):
    """The clip of the first puff, on the puff's own object, played once."""
    whole = document["states"][0]
    first = next(t for t in whole["tracks"] if t.get("path") == SMOKE_PUFF + " 1")
    puff = {"name": whole["name"], "length": whole["length"], "tracks": [{"property": "sprite", "keys": first["keys"]}]}
    _events(puff, (whole["length"], "SetMeInactive"))
    document["states"] = [puff]


def add_to_controller(path, document):
    """Events the clips call on AnimationsEventsScript."""
    name = path[len(EFFECTS):] if path.startswith(EFFECTS) else ""
    if path.startswith(BULLET_EXPLOSION):
        for state in document["states"]:
            _events(state, (0.0, "SelectAnimation"))
    elif name.startswith("Smoke Effect"):
        _puff_clip(document)
    elif name.startswith("Multi Explossion"):
        # A burst of several blasts: a hit at each.
        for state in document["states"]:
            length = state["length"]
            _events(state, *((round(length * k / 4, 4), "AnimationSoundHit") for k in range(3)))
