"""The start menu, the level-selection pages, the info and the quit panels."""
from widgets import (BUTTONS, ICONS, LOWER_CENTER, MIDDLE, PANELS, TEXT, animator, button_component, card,
                     dim_panel, icon_button, image, label, node, rect, sound_toggle, stretch, text_node,
                     wide_button)
from sharing import link_buttons, share_button

EPISODES = 10
LEVELS_PER_EPISODE = 10
THEME_NAMES = {"A": "Grassland", "B": "Desert", "C": "Autumn Forest", "D": "Snow", "E": "Volcanic Industry"}
ICON_TEMPLATE = "Prefabs/_Mandatory Elements/_Canvas_UI/Level Icon"


def theme_of_episode(episode):
    return "ABCDE"[(episode - 1) % 5]


def start_menu():
    corner = 110
    return node("Start Menu Panel", stretch(), children=[
        text_node("Title Shadow", "TANK RAID", 170, rect((0.5, 1), (6, -186), (1400, 220), (0.5, 1)),
                  bold=True, color="#1d2a16a0"),
        text_node("Title", "TANK RAID", 170, rect((0.5, 1), (0, -180), (1400, 220), (0.5, 1)), bold=True,
                  color="#f4e7b8"),
        text_node("Studio", "Vantolo Games Studio", 40, rect((0.5, 1), (0, -400), (900, 60), (0.5, 1)),
                  color="#f4e7b8d0"),
        wide_button("Button Start Game", "PLAY", rect(pos=(0, -40), size=(560, 160)), primary=True),
        wide_button("Button Open Levels Menu", "LEVELS", rect(pos=(0, -230), size=(400, 130)), icon="Icon Levels"),
        icon_button("Button Info", "Icon Info", rect((0, 0), (corner, corner), (150, 150), safe=True)),
        share_button(rect((0, 0), (corner + 190, corner), (150, 150), safe=True)),
        icon_button("Button Open Ads Bonuse Menu Start", "Icon Ads Free",
                    rect((0, 0), (corner + 380, corner), (150, 150), safe=True)),
        icon_button("Button Quit Game", "Icon Quit", rect((1, 0), (-corner, corner), (150, 150), safe=True)),
        sound_toggle("Button Manage Sound", rect((1, 0), (-corner - 190, corner), (150, 150), safe=True), "Sound",
                     "Button Manage Sound"),
        sound_toggle("Button Manage Music", rect((1, 0), (-corner - 380, corner), (150, 150), safe=True), "Music",
                     "Button Manage Music"),
    ])


def level_icon():
    """One icon; copies are named "Level Icon <position on the page>"."""
    return node("Level Icon", rect(size=(210, 210)), image(BUTTONS + "Level Icon"),
                button_component([{"operation": "LoadLevelIconButtonScene", "component": "LevelIconButtonScript"}]),
                {"type": "LevelIconButtonScript", "levelIconButtonLabel": "Level Number", "IconAwardImage1": "Award 1",
                 "IconAwardImage2": "Award 2", "IconAwardImage3": "Award 3", "IconLocker": "Locker",
                 "iconPlayerFace": "Player Face"},
                children=[
                    node("Level Number", rect(pos=(0, 22), size=(200, 110)), label("0", 84, bold=True)),
                    node("Award 1", rect(pos=(-58, -58), size=(58, 58)), image(ICONS + "Icon Award", raycast=False)),
                    node("Award 2", rect(pos=(0, -66), size=(58, 58)), image(ICONS + "Icon Award", raycast=False)),
                    node("Award 3", rect(pos=(58, -58), size=(58, 58)), image(ICONS + "Icon Award", raycast=False)),
                    node("Locker", rect(pos=(0, -60), size=(72, 72)), image(ICONS + "Icon Lock", raycast=False)),
                    node("Player Face", rect(pos=(0, 22), size=(130, 130)),
                         image(ICONS + "Icon Player Face", raycast=False)),
                ])


def level_page(episode):
    """A page of an episode; its name carries the episode's number, its icons their position."""
    theme = theme_of_episode(episode)
    icons = []
    for i in range(LEVELS_PER_EPISODE):
        row, col = divmod(i, 5)
        icons.append({"name": "Level Icon %d" % (i + 1), "template": ICON_TEMPLATE,
                      "components": [rect(pos=((col - 2) * 235, 125 - row * 240), size=(210, 210))]})
    return node("Levels Menu Episode %d" % episode, stretch(), animator("Levels Menu Page"), active=False, children=[
        node("Theme Logo", rect(pos=(-560, 318), size=(120, 120)),
             image(PANELS + "Game Logo Theme " + theme, raycast=False, aspect=True)),
        text_node("Episode Title", "EPISODE %d" % episode, 64, rect(pos=(0, 330), size=(900, 80)), bold=True),
        text_node("Theme Name", THEME_NAMES[theme], 36, rect(pos=(0, 268), size=(900, 50)), color="#d8cfa8"),
        node("Icons", rect(pos=(0, 0), size=(1200, 560)), children=icons),
    ])


def levels_menus():
    panel = dim_panel("Levels Menus Panel", [
        card("Card", "Panel Levels", (1360, 820)),
        icon_button("Button Navigate Previous Level Menu", "Icon Arrow Left", rect(pos=(-470, -305), size=(150, 150))),
        wide_button("Button Navigate Back From Levels Menu", "BACK", rect(pos=(0, -305), size=(400, 130)),
                    icon="Icon Back"),
        icon_button("Button Navigate Next Level Menu", "Icon Arrow Right", rect(pos=(470, -305), size=(150, 150))),
    ], controller="Levels Menus Panel", active=True)
    pages = [level_page(e) for e in range(1, EPISODES + 1)]
    return node("Levels Menus Container", stretch(), active=False, children=[panel, *pages])


def info_panel():
    text = ("Drive your armoured car through a hundred missions: collect the awards, "
            "dodge or destroy the guards and reach the finish.\n\n"
            "Drag the left side of the screen to drive, tap the right side to fire. "
            "On a keyboard: WASD or the arrows, Space to fire, Q or E to change weapon, Esc to pause.")
    return dim_panel("Info Menu Panel", [
        card("Card", "Panel Info", (1200, 760), extra=(animator("Dialog"),), children=[
            text_node("Title", "TANK RAID", 80, rect(pos=(0, 280), size=(900, 100)), bold=True),
            text_node("About", text, 36, rect(pos=(0, 52), size=(1000, 340))),
            node("Links", rect(pos=(0, -182), size=(1000, 130)), children=link_buttons()),
            node("Version", rect(pos=(0, -315), size=(900, 50)), label("Version:", 32, color="#d8cfa8")),
            icon_button("Button Close IMP", "Icon Close", rect(pos=(505, 285), size=(150, 150))),
        ]),
    ])


def quit_panel():
    return dim_panel("Quit Menu Panel", [
        card("Card", "Panel Dialog", (960, 480), extra=(animator("Dialog"),), children=[
            text_node("Question", "Leave the game?", 64, rect(pos=(0, 110), size=(860, 120)), bold=True),
            wide_button("Button Confirm Quit", "QUIT", rect(pos=(-220, -110), size=(400, 130)), icon="Icon Quit"),
            wide_button("Button Close QMP", "STAY", rect(pos=(220, -110), size=(400, 130)), icon="Icon Check"),
        ]),
    ])
