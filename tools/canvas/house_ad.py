"""The desktop ad service's pictures: a full-screen house advertisement for one of the
game's episodes, and the banner strip. Both are canvases of their own above everything."""
from menus import THEME_NAMES
from widgets import (BUTTONS, ICONS, MIDDLE_LEFT, PANELS, TEXT_DARK, image, label, node, rect, stretch,
                     text_node, wide_button)

BLURBS = {
    "A": "Roll through green valleys and village lanes.",
    "B": "Dunes, oases and sandstorm ambushes.",
    "C": "Hunt through golden woods before winter comes.",
    "D": "Frozen lakes, deep snow and white-out raids.",
    "E": "Lava fields and the last fortress of the enemy.",
}
# Episodes shown on the card: the first of each landscape.
EPISODES = {"A": 1, "B": 2, "C": 3, "D": 4, "E": 5}


def creative(theme):
    return node("Creative Theme " + theme, stretch(), active=False, children=[
        node("Backdrop", stretch(), image(color={"A": "#2f5a24", "B": "#8a6a2c", "C": "#6a3d18", "D": "#5c7a8e",
                                                 "E": "#3a1c18"}[theme], raycast=False)),
        # Logo and text column within 1400 units, the width of a 4:3 screen.
        node("Logo", rect(pos=(-420, 0), size=(520, 520)), image(PANELS + "Game Logo Theme " + theme, raycast=False,
                                                                 aspect=True)),
        text_node("Game", "TANK RAID", 104, rect(pos=(275, 250), size=(730, 130)), bold=True, align=MIDDLE_LEFT),
        text_node("Episode", "EPISODE %d: %s" % (EPISODES[theme], THEME_NAMES[theme].upper()), 40,
                  rect(pos=(275, 140), size=(730, 100)), bold=True, align=MIDDLE_LEFT, color="#ffcf3a"),
        text_node("Blurb", BLURBS[theme], 40, rect(pos=(275, 30), size=(730, 110)), align=MIDDLE_LEFT),
        # The call to action: the ad plays on, and its episode's level page opens after it.
        node("Play Now", rect(pos=(275, -150), size=(560, 160)), image(BUTTONS + "Button Primary"),
             {"type": "Button", "onClick": [{"target": ".", "component": "AdsHouseCardScript",
                                             "operation": "PressPlayNow"}]},
             children=[text_node("Label", "PLAY NOW", 64, stretch(), bold=True, color=TEXT_DARK)]),
        text_node("Play Now Note", "Episode %d opens at the next menu" % EPISODES[theme], 36,
                  rect(pos=(275, -280), size=(730, 60)), bold=True) | {"active": False},
    ])


def house_ad_card():
    close = node("Button Close Ad", rect((1, 1), (-90, -90), (120, 120), safe=True), image(BUTTONS + "Button Round"),
                 {"type": "Button", "onClick": [{"target": ".", "component": "AdsHouseCardScript",
                                                 "operation": "CloseCard"}]},
                 children=[node("Icon", rect(size=(80, 80)), image(ICONS + "Icon Close", raycast=False))])
    return {"name": "House Ad Card", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1.0, "sortingOrder": 300},
        {"type": "AdsHouseCardScript", "arrayOfCreatives": ["Creative Theme " + t for t in "ABCDE"],
         "arrayOfEpisodes": [EPISODES[t] for t in "ABCDE"],
         "countdownLabel": "Top Bar/Countdown", "closeButton": "Button Close Ad",
         "rewardedMark": "Top Bar/Rewarded"}],
        "children": [
            # Swallows presses so that nothing under the card reacts.
            node("Shade", stretch(), image(color="#000000")),
            *[creative(t) for t in "ABCDE"],
            # Across the safe area, its countdown clear of the close button.
            node("Top Bar", rect((0, 1), (0, -60), (-120, 90), anchor_max=(1, 1), safe=True), children=[
                node("Tag", rect((0, 0.5), (60, 0), (110, 60)), image(color="#ffcf3a", raycast=False), children=[
                    text_node("Label", "AD", 40, stretch(), bold=True, color=TEXT_DARK)]),
                node("Rewarded", rect((0, 0.5), (190, 0), (70, 70)), image(ICONS + "Icon Video", raycast=False),
                     active=False),
                text_node("Countdown", "", 44, rect((1, 0.5), (-480, 0), (520, 80)), bold=True, align=5),
            ]),
            close,
        ]}


def house_ad_banner():
    """A strip of the safe area's width, 90 units high, at its bottom (or top)."""
    return {"name": "House Ad Banner", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1.0, "sortingOrder": 250}],
        "children": [node("Strip", rect((0.5, 0), (0, 0), (1280, 90), (0.5, 0), safe=True),
                          image(color="#1d2418f0"), children=[
            node("Tag", rect((0, 0.5), (40, 0), (64, 40)), image(color="#ffcf3a", raycast=False), children=[
                text_node("Label", "AD", 28, stretch(), bold=True, color=TEXT_DARK)]),
            node("Logo", rect((0, 0.5), (130, 0), (80, 80)), image(PANELS + "Game Logo Theme B", raycast=False,
                                                                   aspect=True)),
            text_node("Text", "TANK RAID - Episode 2: Desert awaits you!", 34,
                      rect((0, 0.5), (670, 0), (960, 80)), bold=True, align=MIDDLE_LEFT),
        ])]}
