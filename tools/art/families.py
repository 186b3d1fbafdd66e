"""The sprite families, in the order the generator runs them."""
import ground
import landscape
import vehicle
import pickups

FAMILIES = [
    ("ground", ground),
    ("landscape", landscape),
    ("vehicle", vehicle),
    ("pickups", pickups),
]
