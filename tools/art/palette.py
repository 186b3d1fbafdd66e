"""Colours per theme: A green grassland, B desert, C autumn forest, D snow, E volcanic and
industrial. Every family takes its colours from here, so a theme reads as one place."""

THEMES = "ABCDE"

THEME_NAMES = {"A": "grassland", "B": "desert", "C": "autumn forest", "D": "snow",
               "E": "volcanic and industrial"}

PALETTES = {
    "A": {
        "ground": "#74a348", "ground_light": "#86b556", "ground_dark": "#5f8c3a",
        "speck": ["#8fbf5c", "#5a8535", "#9bc46a", "#688f3e"],
        "patch": "#9a8a58", "accent": ["#f2e27a", "#ffffff", "#e88fb0"],
        "foliage": ["#3f8a2e", "#4d9a35", "#2f7526", "#5aa83e"], "trunk": "#6b4a2c",
        "rock": "#8f8d84", "rock_dark": "#64625c",
        "wall": "#a7a091", "wall_mortar": "#7d776b", "wall_top": "#bdb6a6", "moss": "#6d8f3c",
        "roof": ["#b5523a", "#a8663e", "#8d4a3a", "#c0704a"], "yard": "#8fae5a",
        "plaster": "#e4dcc8", "street": "#a69c86",
    },
    "B": {
        "ground": "#d9b978", "ground_light": "#e6c98c", "ground_dark": "#c4a162",
        "speck": ["#ecd39c", "#c29a5c", "#d4ae6c", "#b88f52"],
        "patch": "#c79a5e", "accent": ["#a0522d", "#f6e7bd", "#8a7a4a"],
        "foliage": ["#7d9a44", "#8fa74e", "#5f8a3e", "#a0ad5a"], "trunk": "#8a6a44",
        "rock": "#bf8a5a", "rock_dark": "#8f5f3a",
        "wall": "#cfa46c", "wall_mortar": "#a37c4c", "wall_top": "#ddb67e", "moss": "#b08650",
        "roof": ["#c9a06a", "#b88a58", "#d8b880", "#a87048"], "yard": "#d2b27a",
        "plaster": "#eedcb4", "street": "#c8a874",
    },
    "C": {
        "ground": "#7f7a3e", "ground_light": "#8f8848", "ground_dark": "#6a6534",
        "speck": ["#b5652a", "#d08a2e", "#8e3b1e", "#9a8a44"],
        "patch": "#6e5234", "accent": ["#e0a030", "#c8502a", "#f0c060"],
        "foliage": ["#c8612a", "#e09a2c", "#a8321e", "#d9b03a"], "trunk": "#5a3e28",
        "rock": "#837c70", "rock_dark": "#5c564c",
        "wall": "#7a7468", "wall_mortar": "#57524a", "wall_top": "#8c8578", "moss": "#6f7f2f",
        "roof": ["#5c4a3a", "#7a3e2a", "#4a5a3a", "#8a5a32"], "yard": "#8a8040",
        "plaster": "#d8c8a8", "street": "#8e8470",
    },
    "D": {
        "ground": "#e6edf3", "ground_light": "#f6f9fc", "ground_dark": "#cfdbe6",
        "speck": ["#d6e2ec", "#f9fbfd", "#c4d3e0", "#dde7ef"],
        "patch": "#b9c9d6", "accent": ["#9ab0c2", "#ffffff", "#7f98ad"],
        "foliage": ["#2f5a48", "#3a6a55", "#24493b", "#467a60"], "trunk": "#4a3a30",
        "rock": "#7f8b95", "rock_dark": "#5a6670",
        "wall": "#9aa4ad", "wall_mortar": "#78838d", "wall_top": "#b4bec6", "moss": "#f2f6f9",
        "roof": ["#8a3e32", "#5a4a42", "#3e5060", "#7a5a3a"], "yard": "#dce6ee",
        "plaster": "#d6ccbc", "street": "#b8c4ce", "snow": "#f7fafc", "snow_shade": "#d2dfea",
    },
    "E": {
        "ground": "#4b4643", "ground_light": "#5a5450", "ground_dark": "#3b3735",
        "speck": ["#5f5853", "#332f2d", "#6a625b", "#403b38"],
        "patch": "#2e2a28", "accent": ["#ff6a1a", "#ffb020", "#c83a10"],
        "foliage": ["#5d6b3a", "#4a5630", "#6e6a3a", "#3c3430"], "trunk": "#2e2622",
        "rock": "#3e3a38", "rock_dark": "#262322",
        "wall": "#6b6f73", "wall_mortar": "#4c5054", "wall_top": "#80858a", "moss": "#e0b020",
        "roof": ["#5a5f64", "#6e4a36", "#48505a", "#7a6a50"], "yard": "#5a5450",
        "plaster": "#9a948c", "street": "#5e5a56", "lava": "#ff6a1a", "lava_hot": "#ffd060",
    },
}

# the player's vehicle and pickups: one look for all themes, chosen to stand out on each
VEHICLE = {"body": "#2f7fc1", "body_light": "#5aa6e0", "body_dark": "#1d5486",
           "accent": "#ffc23a", "track": "#2c2b2a", "track_light": "#55524e", "metal": "#9aa3ab",
           "glass": "#bfe8ff"}

ENERGY = "#3fe07a"
HEALTH = "#f0484a"
WEAPON = {"A": "#ffc23a", "B": "#ff7b2e", "C": "#c86bff", "D": "#38d0ff"}
CONTENTS = {"Blue": "#3a8cff", "Green": "#3fd05a", "Red": "#f03c3c", "Yellow": "#ffd02a"}
MILITARY = {"V1": {"main": "#6b7a45", "dark": "#4a5530", "light": "#8c9a5e", "trim": "#c8b878"},
            "V2": {"main": "#b89a68", "dark": "#8a7048", "light": "#d2b888", "trim": "#6b5a3a"},
            "V3": {"main": "#6f7c86", "dark": "#4c5660", "light": "#909ca6", "trim": "#d0d6da"}}
CONCRETE = "#a9a59c"

# Enemies are red in every theme, shaded to stand off the theme's ground; bosses darker.
def _enemy(name, body, light, dark, camo, mark, sand):
    c = {"name": name, "body": body, "light": light, "dark": dark, "camo": camo, "mark": mark, "sand": sand}
    c["boss"] = dict(c, name=name + " boss", body=dark, light=body, dark="#2a0c0a", camo="#1a0806")
    return c


ENEMY = {
    "A": _enemy("A", "#c8382a", "#ea6a52", "#7e1e16", "#8a241a", "#2a1410", "#c2b48a"),
    "B": _enemy("B", "#b8342c", "#dc5f4e", "#6e1a14", "#8e2a1e", "#2a1410", "#e8d4a0"),
    "C": _enemy("C", "#a82048", "#d04a6e", "#5c0e28", "#7a1434", "#1e0a10", "#a89870"),
    "D": _enemy("D", "#d0302c", "#f06458", "#801816", "#f4f0ee", "#2a1410", "#e0e6ea"),
    "E": _enemy("E", "#e0402a", "#ff7a5a", "#8a1c12", "#a8281a", "#1a0a08", "#8a827a"),
}
