"""Resource paths the level generator and the named spawning ask for, built the same way
the game builds them (folder constants, kind names of the colour table, numbered variants)."""
THEMES = "ABCDE"
WATER_THEMES = "AD"          # theme D has its own water and bridges, the others use A's

LANDSCAPES = "Prefabs/_Scene Elements/_Landscapes/"
SHORE_BEND = "Shore Bend"
COMMON = "Prefabs/_Scene Elements/_Common/"
FINISH = "Prefabs/_Mandatory Elements/_Finish Position/"
ENEMY = "Prefabs/_Characters/Enemies/"
ENEMY_COMMON = ENEMY + "_Common/"
ENEMY_TOWER = ENEMY + "_Enemy Tower/"
COLLECTABLES = COMMON + "Collectable Objects/"
EXPLOSION_BULLET = COMMON + "Explosion/Bullet/"
EXPLOSION_OBJECT = COMMON + "Explosion/Object/"
EFFECTS = COMMON + "Effects/"
EXP_REMAINS = COMMON + "Explosion/ExplosionRemains/"
RUINS_BASE = COMMON + "Base/Ruins Base/"
RUINS_LANDSCAPE = COMMON + "Stones/Ruins Landscape/"
ENEMIES_OBJECTS = COMMON + "Enemies Objects/"

# Kind names of the colour table that take part in paths.
WALL_SET, ROCKS_SET, FOREST_SET = "Wall Set", "Rocks Set", "Forest Set"
TREE_SET, BUSH_SET, MUD_SET = "Tree Set", "Bush Set", "Mud Set"
WATER_SET, BRIDGE = "Water Set", "Bridge Variant"
HOUSE, TOWN, VILLAGE, REMAINS = "House Mini", "Town District", "Willage District", "Building Remains Set"
ENEMY_OBJECT_SET = "EnemyObjectSet"
ENERGY, WEAPON, HEALTH = "Energy Set", "Weapon Set", "Health Set"
REWARDED = " Rewarded"
CANNONS = ("SingleCannon", "DoubleCannon")
# Base type (folder) -> kind name.
BASES = {"Base Mini": "Base Mini", "Base Small": "Base Small Set", "Base Big": "Base Big Set",
         "Base Harbour": "Base Harbour Set", "Base Airport": "Base Airport Set"}
# Rows of the colour table that are plain copies of their own first template.
LIMIT_WALL = COMMON + "Limit Wall/Limit Wall"
WALL_TUNNEL = COMMON + "Wall Tunnel/Wall Tunnel"
TOWER = ENEMY_TOWER + "Enemy Tower"


def tower_boss_set(n):
    return ENEMY_TOWER + "Enemy Tower Boss %d Set" % n


def background(t):
    return LANDSCAPES + "%s/%s Background" % (t, t)


def wall_set(t):
    return LANDSCAPES + t + "/Walls Set/" + WALL_SET


def rocks_set(t, r):
    return LANDSCAPES + "%s/Rocks Set/%s %d" % (t, ROCKS_SET, r)


def forest(t, r):
    return LANDSCAPES + "%s/Flora/Forest/%s %d Variant" % (t, FOREST_SET, r)


def tree(t, r):
    return LANDSCAPES + "%s/Flora/Tree/%s %d Variant" % (t, TREE_SET, r)


def bush(t, r):
    return LANDSCAPES + "%s/Flora/Bush/%s %d Variant" % (t, BUSH_SET, r)


def mud(r):
    return LANDSCAPES + "A/Mud Set/A %s %d" % (MUD_SET, r)


def water(w):
    return LANDSCAPES + "%s/Water Set/%s %s" % (w, w, WATER_SET)


def shore(w, k):
    return LANDSCAPES + "%s/Shore Set/%s %s %d" % (w, SHORE_BEND, w, k)


def bridge(w):
    return LANDSCAPES + w + "/Bridge Set/" + BRIDGE


def building(kind, r, snow):
    return COMMON + "Buildings/%s %d Variant%s" % (kind, r, " Snow" if snow else "")


def building_remains(r):
    return COMMON + "Building Remains/%s %d Variant" % (REMAINS, r)


def base(base_type, r):
    return COMMON + "Base/%s/%s %d Variant" % (base_type, BASES[base_type], r)


def enemy_object_set(r):
    return ENEMIES_OBJECTS + "Sets/%s Variant %d" % (ENEMY_OBJECT_SET, r)


def collectable(name, r):
    return COLLECTABLES + "%s/%s %d" % (name, name, r)


AWARD = COLLECTABLES + "Award/Award"
FINISH_POSITION = FINISH + "Finish Position"


def movable_enemy(t, p):
    return ENEMY + "%s/Movable/Enemy Container M%s%d" % (t, t, p)


def unmovable_enemy(t, p):
    return ENEMY + "%s/Unmovable/Enemy Container U%s%d" % (t, t, p)


def boss_enemy(t, p, cannon):
    return ENEMY + "_Enemy Boss/%s/%s/Enemy Container Boss %s%d %s Variant" % (t, cannon, t, p, cannon)


def enemy_remains(t, r):
    return ENEMY + "%s/Remains/Enemy Remains %s%d" % (t, t, r)


def numbered(folder, name, r):
    return "%s%s %d" % (folder, name, r)


def destroyed(letter, r):
    return ENEMIES_OBJECTS + "EnemyObject %s Destroyed %d" % (letter, r)


def name_of(path):
    return path.rsplit("/", 1)[1]
