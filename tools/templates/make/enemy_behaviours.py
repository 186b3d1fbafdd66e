"""Behaviour components of the enemies and the enemy objects, put onto what the families
build: `EnemyBodyScript` on every "Enemy Body" wired to every part of its tree, the sight,
ray, centre, front and walk-detector scripts on their sensors, and `EnemyObjectScript` on
every enemy object with the colour its name carries.

The families own the structure (`enemies.py`, `enemy_objects.py`) and this module the
behaviour; the generator hands every template through here before writing it."""

from .enemies import DETECTORS

BODY = "Enemy Body"
SPRITES = BODY + "/Enemy Sprites"
TOP = SPRITES + "/Enemy Top"
INDICATORS = BODY + "/Enemy Indicators"
# EnemyObjectScript.colorsEnum, by the name the object carries.
COLOURS = {"Blue": 0, "Green": 1, "Red": 2, "Yellow": 3}


def _component(node, component):
    node.setdefault("components", []).append(component)


def _child(node, path):
    for name in path.split("/"):
        node = next(c for c in node["children"] if c["name"] == name)
    return node


def _wire_enemy(enemy, prefix):
    """`enemy` is the enemy's container, found at `prefix` from the template's root."""
    p = prefix
    body = _child(enemy, BODY)
    top = _child(enemy, TOP)
    cannons = [c["name"] for c in top["children"] if c["name"].startswith("Cannon ")]
    rays = [p + "Enemy Rays/" + r["name"] for r in _child(enemy, "Enemy Rays")["children"]]
    bars = sorted(c["name"] for c in _child(enemy, INDICATORS)["children"] if c["name"].startswith("Health Bar"))
    _component(body, {
        "type": "EnemyBodyScript",
        "enemyContainerRef": prefix.rstrip("/") or ".",
        "enemyFrontPart": p + BODY + "/Enemy Front Part",
        "rewardSpawnPosition": p + BODY + "/Reward Spawn Position",
        "enemySprites": p + SPRITES,
        "enemyTop": p + TOP,
        "shadowTop": p + TOP + "/Enemy Top Shadow",
        "shadowBottom": p + SPRITES + "/Enemy Bottom Shadow",
        "enemyIndicators": p + INDICATORS,
        "enemyHealthBarArray": [p + INDICATORS + "/" + b for b in bars],
        "enemyTopDamageSprite": p + TOP + "/Enemy Top Damage Sprite",
        "enemyBottomDamageSprite": p + SPRITES + "/Enemy Bottom Damage Sprite",
        "smokEffectOnEnemy": p + SPRITES + "/Smoke Effect On Enemy",
        "enemySoundIndicator": p + BODY + "/Enemy Sound Indicator",
        "enemyHitIndicator": p + INDICATORS + "/Enemy Hit Indicator",
        "huntDestination": p + "Hunt Destination",
        "patrolDestination": p + "Patrol Destination",
        "returnPartolDestination": p + "Return Patrol Destination",
        "returnPartolHalfDestination": p + "Return Patrol Half Destination",
        "enemyLeftSide": p + BODY + "/Enemy Left Side",
        "enemyRightSide": p + BODY + "/Enemy Right Side",
        "detectorsArray": [p + BODY + "/Enemy Walk Detectors/Walk Detector " + side for side, _ in DETECTORS],
        "focusDestination": p + "Focus Destination",
        "enemySightRange": p + BODY + "/Enemy Sight Range",
        "eyesSpawnPlace": p + TOP + "/Eyes Spawn Place",
        "raysArray": rays,
        "_cannonA": p + TOP + "/" + cannons[0],
        # A single cannon has no second muzzle to hide.
        "_cannonB": p + TOP + "/" + cannons[1] if len(cannons) > 1 else None,
        "isDoubleCannon": len(cannons) > 1,
    })
    body_path = p + BODY
    _component(_child(enemy, BODY + "/Enemy Sight Range"), {"type": "EnemySightScript", "enemyBody": body_path})
    _component(_child(enemy, BODY + "/Enemy Center"), {"type": "EnemyCenterScript", "enemyBodyScript": body_path})
    _component(_child(enemy, BODY + "/Enemy Front Part"), {"type": "EnemyFrontPartScript", "enemyBody": body_path})
    for side, _ in DETECTORS:
        _component(_child(enemy, BODY + "/Enemy Walk Detectors/Walk Detector " + side), {"type": "EnemyWalkDetectorScript"})
    for ray in _child(enemy, "Enemy Rays")["children"]:
        _component(ray, {"type": "EnemyRaycastScript", "enemyBody": body_path})


def _enemy(tree):
    _wire_enemy(tree, "")


def _tower_boss_set(tree):
    enemy = next(c for c in tree["children"] if c["name"].startswith("Enemy Tower Boss"))
    _wire_enemy(enemy, enemy["name"] + "/")


def _enemy_object_set(tree):
    for thing in tree.get("children", []):
        colour = next(c for c in COLOURS if c in thing["name"])
        _component(thing, {"type": "EnemyObjectScript", "stuffInsideColor": COLOURS[colour],
                           "rewardSpawnPosition": thing["name"] + "/Reward Spawn Position"})


TEMPLATES = {
    "enemy movable": _enemy, "enemy unmovable": _enemy, "enemy boss": _enemy, "enemy tower": _enemy,
    "enemy tower boss": _tower_boss_set,
    "enemy object set": _enemy_object_set,
}


def add_to_template(family, tree):
    fill = TEMPLATES.get(family)
    if fill:
        fill(tree)
