"""The sprite families, in the order the generator runs them."""
import ground
import landscape

FAMILIES = [
    ("ground", ground),
    ("landscape", landscape),
]
