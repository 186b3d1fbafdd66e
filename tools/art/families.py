"""The sprite families, in the order the generator runs them."""
import ground
import landscape
import vehicle
import enemies
import pickups
import effects
import buildings
import bases
import terrain
import controls
import ui
import hud

FAMILIES = [
    ("ground", ground),
    ("landscape", landscape),
    ("vehicle", vehicle),
    ("enemies", enemies),
    ("pickups", pickups),
    ("effects", effects),
    ("buildings", buildings),
    ("bases", bases),
    ("terrain", terrain),
    ("controls", controls),
    ("ui", ui),
    ("hud", hud),
]
