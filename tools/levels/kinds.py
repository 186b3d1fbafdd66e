"""What the level tools know about each kind of map pixel.

A pixel is one world unit and an object stands centred on its pixel. Objects bigger than
a unit get an odd footprint (half extents rx, ry around the pixel); the pixels of a
footprint must stay free ground, or the object would be drawn into its neighbours.
`clear` is a radius around the pixel that must hold nothing that blocks (enemies need
room to turn and patrol). `blocks` marks what a vehicle cannot drive through: everything
with a solid collider, enemies and the trunks and bushes of flora included (`solids.py`
measures how far each kind's colliders reach).
"""
from collections import namedtuple

Kind = namedtuple("Kind", "rx ry blocks clear")

FINISH = "Finish Position"
TOP_LEFT = "Camera Limit Top-Left"
BOTTOM_RIGHT = "Camera Limit Bottom-Right"
PLAYER = "Player Start"
FLORA = "Flora Set"
FOREST = "Forest Set"
LIMIT_WALL = "Limit Wall"
AWARD = "Award"
WALL = "Wall Set"
ROCKS = "Rocks Set"
REMAINS = "Building Remains Set"
HOUSE = "House Mini"
TOWN = "Town District"
VILLAGE = "Willage District"
ENEMY_M = "Enemy Movable"
ENEMY_U = "Enemy Unmovable"
BOSS = "Enemy Boss"
BASE_MINI = "Base Mini"
BASE_SMALL = "Base Small Set"
BASE_BIG = "Base Big Set"
HARBOUR = "Base Harbour Set"
AIRPORT = "Base Airport Set"
ENEMY_OBJECTS = "EnemyObjectSet"
MUD = "Mud Set"
ENERGY = "Energy Set"
WEAPON = "Weapon Set"
HEALTH = "Health Set"
WATER = "Water Set"
BRIDGE = "Bridge Variant"
TOWER = "Enemy Tower"
TOWER_BOSS_1 = "Enemy Tower Boss 1"
TOWER_BOSS_2 = "Enemy Tower Boss 2"
TUNNEL = "Wall Tunnel"
# Land pixels where a shore turns a corner: the water's edge comes round in an arc. One kind
# per corner (1 the lower left, then a quarter turn each) and per water look (theme D has its
# own water, every other theme A's); each row copies its own template.
SHORE_BENDS = {w: tuple("Shore Bend %s %d" % (w, k) for k in range(1, 5)) for w in "AD"}
# The water neighbours (dx, dy) of each corner, in the order of SHORE_BENDS.
SHORE_CORNERS = ((-1, -1), (1, -1), (1, 1), (-1, 1))

_UNIT = Kind(0, 0, False, 0)
_WALL = Kind(0, 0, True, 0)

KINDS = {
    FINISH: _UNIT, TOP_LEFT: _UNIT, BOTTOM_RIGHT: _UNIT, PLAYER: _UNIT,
    FLORA: _WALL, FOREST: _UNIT, MUD: _UNIT, BRIDGE: _UNIT, TUNNEL: _UNIT,
    AWARD: _UNIT, ENERGY: _UNIT, WEAPON: _UNIT, HEALTH: _UNIT,
    LIMIT_WALL: _WALL, WALL: _WALL, ROCKS: _WALL, WATER: _WALL, ENEMY_OBJECTS: _WALL,
    REMAINS: Kind(1, 1, True, 0),
    HOUSE: Kind(1, 1, True, 0),
    VILLAGE: Kind(2, 2, True, 0),
    TOWN: Kind(3, 3, True, 0),
    BASE_MINI: Kind(1, 1, True, 0),
    BASE_SMALL: Kind(2, 2, True, 0),
    BASE_BIG: Kind(4, 4, True, 0),
    HARBOUR: Kind(2, 2, True, 0),
    AIRPORT: Kind(5, 3, True, 0),
    TOWER: Kind(1, 1, True, 0),
    TOWER_BOSS_1: Kind(2, 2, True, 0),
    TOWER_BOSS_2: Kind(2, 2, True, 0),
    ENEMY_M: Kind(0, 0, True, 1),
    ENEMY_U: Kind(0, 0, True, 1),
    BOSS: Kind(1, 1, True, 2),
}
KINDS.update({bend: _UNIT for bends in SHORE_BENDS.values() for bend in bends})

# Words the level generator tests in a kind name, in its order; a name with none of
# them is built as a plain copy of its row's first template.
GENERATOR_WORDS = (
    "Finish Position", "Camera Limit Top-Left", "Camera Limit Bottom-Right", "Player",
    "Flora Set", "Forest Set", "Limit Wall", "Award", "Wall Set", "Rocks Set",
    "Building Remains Set", "House Mini", "Town District", "Willage District",
    "Enemy Movable", "Enemy Unmovable", "Enemy Boss", "Base Mini", "Base Small Set",
    "Base Big Set", "Base Harbour Set", "Base Airport Set", "EnemyObjectSet", "Mud Set",
    "Energy Set", "Weapon Set", "Health Set", "Water Set", "Bridge Variant",
)

# Kinds whose rows build from the row's own first template, so the row must name one.
NEEDS_TEMPLATE = {LIMIT_WALL, TOWER, TOWER_BOSS_1, TOWER_BOSS_2, TUNNEL} | {
    bend for bends in SHORE_BENDS.values() for bend in bends}

ENEMIES = {ENEMY_M, ENEMY_U, BOSS, TOWER, TOWER_BOSS_1, TOWER_BOSS_2}
BASES = {BASE_MINI, BASE_SMALL, BASE_BIG, HARBOUR, AIRPORT}
PICKUPS = {AWARD, ENERGY, WEAPON, HEALTH, FINISH}

# Half-transparent neighbours of a harbour pixel give its orientation and are not built.
MARK_ALPHA = 128


def is_orientation_alpha(alpha):
    return 0.4 < alpha / 255.0 < 0.6


def generator_word_index(kind_name):
    """Index of the first generator word the name contains; len(GENERATOR_WORDS) if none."""
    for i, word in enumerate(GENERATOR_WORDS):
        if word in kind_name:
            return i
    return len(GENERATOR_WORDS)


def footprint(kind_name, x, y):
    k = KINDS[kind_name]
    return [(x + dx, y + dy) for dy in range(-k.ry, k.ry + 1) for dx in range(-k.rx, k.rx + 1)]
