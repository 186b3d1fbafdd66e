#!/usr/bin/env python3
"""Writes the player's vehicle: its object template, the bullet templates and the
animation files of the hull, the turret and the low-health smoke.

  content/Prefabs/_Characters/Player/Player Body.json
  content/Prefabs/_Characters/Bullets/Bullet A.json ... Bullet D.json, Bullet Enemy A.json, Bullet EnemyBase A.json
  content/Animations/Player/Player Down.json, Player Top.json, Player Smoke.json

Sizes, pivots, the muzzle, shadow offsets and animation frames come from
content/Sprites/catalogue.json. Run after changing this file or the vehicle art;
`--check` reports stale files (a test runs it).
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "content"))
from generated_files import render, write_or_check  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
VEHICLE = "Sprites/Vehicle/"
BULLETS = "Prefabs/_Characters/Bullets/"
ANIMATIONS = "Animations/Player/"

# Collision layers of content/Data/PhysicsLayers.json.
# The body's solid circle keeps the vehicle out of walls; bullets strike only its hit box
# "Player_Sprites".
LAYER_HIT_BOX, LAYER_SENSORS, LAYER_REVERSE, LAYER_PLAYER_BULLETS, LAYER_ENEMY_BULLETS, LAYER_BODY = 8, 9, 10, 11, 12, 13

# Drawing orders of the art guide.
EMPTY_MARK = "Art/_Mandatory Elements/_Canvas_UI/_UI_Icons/Icon Empty"
ORDER_SHADOW, ORDER_VEHICLE, ORDER_VEHICLE_TOP, ORDER_BULLET, ORDER_SMOKE, ORDER_INDICATOR = 20, 50, 52, 70, 90, 95

# weapon letter -> (bullets in its magazine, collider radius, health taken from an enemy).
# A magazine holds what can fly at once: bullets live 3 s, so 3 s / fire delay presses
# of the weapon's bullets per press, plus one press.
WEAPONS = {"A": (8, 0.07, 26), "B": (15, 0.06, 18), "C": (4, 0.10, 40), "D": (15, 0.08, 22)}

HULL_BODY = [0.92, 0.74]
# The hit box is what enemies see and hunt (tagged "Player") and what bullets strike; the
# body's solid circle lies inside it at every turn of the hull, so whatever comes near
# meets the hit box first.
PLAYER_RADIUS = round(min(HULL_BODY) / 2, 4)
DOWN = "Player Down Container"
TOP = "Player Top Container"


def catalogue():
    data = json.loads((CONTENT / "Sprites/catalogue.json").read_text(encoding="utf-8"))
    entries = {e["path"]: e for e in data["sprites"]}
    entries.update({e["path"]: e for e in data["animations"]})
    return entries


def sprite(path, order, **extra):
    return {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order, **extra}


def kinematic():
    return {"type": "Rigidbody2D", "bodyType": 1}


def node(name, components=(), children=(), **members):
    n = {"name": name}
    n.update(members)
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def rounded(values):
    return [round(v, 4) for v in values]


def magazine(letter):
    size = WEAPONS[letter][0]
    bullets = [{"name": "Bullet %s %02d" % (letter, i + 1), "template": BULLETS + "Bullet " + letter}
               for i in range(size)]
    return node("Player Magazine " + letter, children=bullets)


def vehicle(cat):
    hull_shadow = cat[VEHICLE + "Hull"]["shadowOffset"]
    turret_shadow = cat[VEHICLE + "Turret"]["shadowOffset"]
    muzzle = cat[VEHICLE + "Turret"]["muzzle"]
    front_x = HULL_BODY[0] / 2
    shadows = node("Player Shadows", children=[
        node("Player Down Shadow", [sprite(VEHICLE + "Hull Shadow", ORDER_SHADOW)], position=rounded(hull_shadow + [0])),
        node("Player Top Shadow", [sprite(VEHICLE + "Turret Shadow", ORDER_SHADOW)],
             position=rounded(turret_shadow + [0])),
    ])
    hull = node(DOWN, [
        {"type": "Animator", "controller": ANIMATIONS + "Player Down"},
        {"type": "PlayerRotationRefScript",
         "groupTopContainer": TOP,
         "groupTopShadow": "Player Shadows/Player Top Shadow",
         "groupDownShadow": "Player Shadows/Player Down Shadow",
         "playerReverseRef": "Player Target/Player Reverse Sensor",
         "playerFrontDirectionPointRef": DOWN + "/Player Front/Player Front Direction Point"},
    ], [
        node("Player_Sprites", [sprite(VEHICLE + "Hull", ORDER_VEHICLE),
                                {"type": "BoxCollider2D", "isTrigger": True, "size": HULL_BODY}],
             tag="Player", layer=LAYER_HIT_BOX),
        node("Player Front", children=[node("Player Front Direction Point", position=[0.55, 0, 0])],
             position=[front_x, 0, 0]),
        node("Player Hand Left", [sprite(VEHICLE + "Hand Left", ORDER_VEHICLE - 1)],
             position=rounded([front_x - 0.06, HULL_BODY[1] / 2, 0])),
        node("Player Hand Right", [sprite(VEHICLE + "Hand Right", ORDER_VEHICLE - 1)],
             position=rounded([front_x - 0.06, -HULL_BODY[1] / 2, 0])),
        # Sensors on bodies of their own, so that their contacts reach only them.
        node("Player Touch Point", [kinematic(),
                                    {"type": "BoxCollider2D", "isTrigger": True, "size": [0.12, 0.6]},
                                    {"type": "PlayerTouchPointScript"}],
             position=[front_x + 0.06, 0, 0], layer=LAYER_SENSORS),
        node("Player Direction Indicator", [
            sprite(VEHICLE + "Direction Indicator", ORDER_INDICATOR, color=[1, 1, 1, 0]),
            kinematic(),
            {"type": "BoxCollider2D", "isTrigger": True, "offset": [0.5, 0], "size": [1, 0.4]},
            {"type": "PlayerDirectionIndicatorScript",
             "playerDirIndicSpriteRef": DOWN + "/Player Direction Indicator"},
        ], position=[front_x + 0.1, 0, 0], scale=[1, 1.5, 1], layer=LAYER_SENSORS),
        # Behind the hull: the steering target lands here when the finger points backwards.
        node("Players Rotate Target", [kinematic(),
                                       {"type": "BoxCollider2D", "isTrigger": True, "size": [1.1, 1.6]}],
             position=[-0.72, 0, 0], layer=LAYER_REVERSE),
    ])
    turret = node(TOP, [{"type": "Animator", "controller": ANIMATIONS + "Player Top"}], [
        node("Player Top Sprite", [sprite(VEHICLE + "Turret", ORDER_VEHICLE_TOP)]),
        node("Cannon A", position=rounded(muzzle + [0])),
        node("Weapon Readiness Container", children=[
            # The crossed ring over the red light tells an empty magazine by shape as well.
            node("Weapon Readiness Indicator", [sprite(VEHICLE + "Weapon Readiness Indicator", ORDER_INDICATOR)], [
                node("Empty Mark", [sprite(EMPTY_MARK, ORDER_INDICATOR + 1)], scale=[0.3, 0.3, 1], active=False),
            ]),
        ], position=[-0.12, 0, 0]),
    ])
    controller = {
        "type": "PlayerControllerScript",
        "_playerDownContainer": DOWN,
        "_playerTopContainer": TOP,
        "playerSpriteRef": DOWN + "/Player_Sprites",
        "playerFront": DOWN + "/Player Front",
        "playerPointIndicator": "Player Point Indicator",
        "particleSystemEffects": "Particle System Effects",
        "playerReverseRef": "Player Target/Player Reverse Sensor",
        "playerShadowsContainerRef": "Player Shadows",
        "smokEffectOnPlayer": "Player Smoke",
        "weaponReadinessIndicator": TOP + "/Weapon Readiness Container/Weapon Readiness Indicator",
        "playerDirectionIndicatorRef": DOWN + "/Player Direction Indicator",
        "_positionIndicator": "Position Indicator",
        "playerHandLeft": DOWN + "/Player Hand Left",
        "playerHandRight": DOWN + "/Player Hand Right",
        "_cannonA": TOP + "/Cannon A",
    }
    children = [
        node("Position Indicator", [sprite(VEHICLE + "Position Indicator", ORDER_SHADOW - 1)]),
        shadows,
        hull,
        turret,
        node("Player Smoke", [sprite(VEHICLE + "Smoke/00", ORDER_SMOKE),
                              {"type": "Animator", "controller": ANIMATIONS + "Player Smoke"}], active=False),
        node("Player Point Indicator", [sprite(VEHICLE + "Point Indicator", ORDER_INDICATOR)], active=False),
        node("Particle System Effects", active=False),
        node("Player Target", children=[
            node("Player Reverse Sensor", [kinematic(), {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.08},
                                           {"type": "PlayerReverseScript"}], layer=LAYER_REVERSE),
        ]),
        node("Player Voice Zone", [kinematic(),
                                   {"type": "BoxCollider2D", "isTrigger": True, "offset": [3, 0], "size": [6, 4]},
                                   {"type": "PlayerVoiceScript"}], layer=LAYER_SENSORS),
    ] + [magazine(letter) for letter in WEAPONS]
    return node("Player Body", [
        {"type": "Rigidbody2D", "bodyType": 0, "mass": 10, "freezeRotation": True, "collisionDetectionMode": 1},
        {"type": "CircleCollider2D", "radius": PLAYER_RADIUS, "friction": 0},
        controller,
    ], children, layer=LAYER_BODY)


def bullet(name, art, layer, bullet_type, radius, power):
    return node(name, [
        sprite(art, ORDER_BULLET),
        {"type": "Rigidbody2D", "bodyType": 0, "mass": 0.1, "freezeRotation": True, "collisionDetectionMode": 1},
        {"type": "CircleCollider2D", "isTrigger": True, "radius": radius},
        {"type": "BulletScript", "BulletType": bullet_type, "destructionPowerOfBullet": power, "BulletContainer": "."},
    ], layer=layer)


def frames_state(cat, name, animation, track_path, next_state=None):
    entry = cat[VEHICLE + animation]
    frames = entry["frames"]
    fps = entry["fps"]
    state = {"name": name, "length": round(len(frames) / fps, 6), "loop": entry["loop"]}
    if next_state:
        state["next"] = next_state
    state["tracks"] = [{"path": track_path, "property": "sprite",
                        "keys": [{"time": round(i / fps, 6), "value": f} for i, f in enumerate(frames)]}]
    return state


def hull_animations(cat):
    states = [frames_state(cat, cat[VEHICLE + a]["state"], a, "Player_Sprites")
              for a in ("Hull Idle", "Hull Drive", "Hull Drive Fast", "Hull Reverse", "Hull Push", "Hull Dead")]
    return {"defaultState": "Player_Idle_1_Loop_Animation", "states": states}


def turret_animations(cat):
    idle = "Player_Top_Idle_Animation"
    states = [{"name": idle, "length": 1, "loop": True,
               "tracks": [{"path": "Player Top Sprite", "property": "sprite",
                           "keys": [{"time": 0, "value": VEHICLE + "Turret"}]}]}]
    states += [frames_state(cat, cat[VEHICLE + "Turret Fire " + k]["state"], "Turret Fire " + k, "Player Top Sprite", idle)
               for k in "ABCD"]
    states.append(frames_state(cat, "PlayerTop_Dead_Animation", "Turret Dead", "Player Top Sprite"))
    return {"defaultState": idle, "states": states}


def smoke_animations(cat):
    return {"states": [frames_state(cat, "Player_Smoke_Animation", "Smoke", "")]}


def outputs():
    cat = catalogue()
    out = {CONTENT / "Prefabs/_Characters/Player/Player Body.json": render(vehicle(cat))}
    for letter, (_, radius, power) in WEAPONS.items():
        out[CONTENT / (BULLETS + "Bullet %s.json" % letter)] = render(
            bullet("Bullet " + letter, VEHICLE + "Bullets/Bullet " + letter, LAYER_PLAYER_BULLETS, 1, radius, power))
    out[CONTENT / (BULLETS + "Bullet Enemy A.json")] = render(
        bullet("Bullet Enemy A", VEHICLE + "Bullets/Bullet Enemy A", LAYER_ENEMY_BULLETS, 0, 0.07, 26))
    # Towers stand on bases and fire over their rims.
    tower = bullet("Bullet EnemyBase A", VEHICLE + "Bullets/Bullet Enemy A", LAYER_ENEMY_BULLETS, 0, 0.07, 26)
    tower["components"][-1]["isHighAltitudeBullet"] = True
    out[CONTENT / (BULLETS + "Bullet EnemyBase A.json")] = render(tower)
    out[CONTENT / (ANIMATIONS + "Player Down.json")] = render(hull_animations(cat))
    out[CONTENT / (ANIMATIONS + "Player Top.json")] = render(turret_animations(cat))
    out[CONTENT / (ANIMATIONS + "Player Smoke.json")] = render(smoke_animations(cat))
    return out


def main(argv):
    return write_or_check(outputs(), argv, "tools/player/make_vehicle.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
