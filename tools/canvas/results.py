"""The HUD's labels and bars, the result panel and the game-over panel."""
from widgets import (ICONS, stretch, MIDDLE_LEFT, PANELS, TEXT, animator, card, dim_panel, icon_button, image, label, node,
                     rect, text_node)

BARS = "Art/_Mandatory Elements/_Canvas_UI/_UI_Bars/"
ENERGY, HEALTH, RELOAD = "#3fe07a", "#f0484a", "#ffc23a"
BONUS_BUTTONS = ["A", "B", "C", "D", "E", "F"]
BONUS_ICONS = {"A": "Icon Energy", "B": "Icon Health", "C": "Icon Ammo", "D": "Icon Ammo", "E": "Icon Ammo",
               "F": "Icon Ammo"}
BONUS_CAPTIONS = {"A": "+100", "B": "+100", "C": "A +60", "D": "B +30", "E": "C +20", "F": "D +40"}


def bar(name, icon, colour, kind, r, path, frame="Bar Frame"):
    """A progress bar: frame, a fill tinted by its kind, and its icon on the left."""
    children = [node("Fill", rect((0, 0), (0, 0), (-20, -16), anchor_max=(1, 1)),
                     {"type": "Image", "sprite": BARS + "Bar Fill", "color": colour, "raycastTarget": False,
                      "imageType": 1, "fillMethod": 0, "fillAmount": 0.0})]
    if icon:
        children.append(node("Icon", rect((0, 0.5), (-36, 0), (76, 76)), image(ICONS + icon, raycast=False)))
    return node(name, r, image(BARS + frame, raycast=False), {
        "type": "UI_EnergyBar", "currentWeaponType": kind, "_progressFilling": path + "/Fill"}, children=children)


def bonus_button(letter, i):
    """A small round bonus button with its gain below and the video mark in its corner; just
    big enough for a thumb, and clear of the award count on a 4:3 screen."""
    button = icon_button("Button Video Bonus " + letter, BONUS_ICONS[letter],
                         rect((1, 1), (-300 - (2 - i % 3) * 124, -80 - (i // 3) * 150), (114, 114), safe=True))
    button["children"] = [
        node("Icon", rect(size=(76, 76)), image(ICONS + BONUS_ICONS[letter], raycast=False)),
        node("Video", rect((1, 0), (6, -6), (48, 48), (1, 0)), image(ICONS + "Icon Video", raycast=False)),
        node("Caption Plate", rect(pos=(0, -77), size=(112, 36)), image(BARS + "Plate Caption", raycast=False)),
        text_node("Caption", BONUS_CAPTIONS[letter], 26, rect(pos=(0, -77), size=(124, 36)), bold=True),
    ]
    return button


def hud_children():
    return [
        bar("Energy Bar", "Icon Energy", ENERGY, 0, rect((0, 1), (300, -70), (460, 52), safe=True), "HUD/Energy Bar"),
        bar("Health Bar", "Icon Health", HEALTH, 1, rect((0, 1), (300, -140), (460, 52), safe=True), "HUD/Health Bar"),
        node("Award Score", rect((0.5, 1), (0, -70), (240, 100), safe=True),
             image(BARS + "Plate Award", raycast=False), children=[
            node("Icon", rect(pos=(-50, 0), size=(90, 90)), image(ICONS + "Icon Award", raycast=False)),
            text_node("Award Count", "0", 72, rect(pos=(50, 0), size=(110, 100)), bold=True, align=MIDDLE_LEFT),
        ]),
        # Beside the weapon-change button: what is left of the selected weapon and its reload.
        node("Ammunition", rect((1, 0), (-280, 640), (180, 90), safe=True),
             image(BARS + "Plate Ammo", raycast=False), children=[
            node("Icon", rect(pos=(-55, 0), size=(70, 70)), image(ICONS + "Icon Ammo", raycast=False)),
            # At 0 the count turns red and the crossed ring shows beside it, for colour-blind players.
            node("Bullets Amount", rect(pos=(30, 0), size=(110, 80)), label("0", 56, bold=True, align=MIDDLE_LEFT),
                 children=[node("Empty Mark", rect(pos=(50, 0), size=(60, 60)),
                                image(ICONS + "Icon Empty", raycast=False), active=False)]),
        ]),
        bar("Reload Bar", None, RELOAD, 2, rect((1, 0), (-110, 540), (200, 30), safe=True), "HUD/Reload Bar",
            frame="Bar Frame Small"),
        *[bonus_button(letter, i) for i, letter in enumerate(BONUS_BUTTONS)],
    ]


def strip(name, buttons, controller):
    children = [icon_button(n, icon, rect(pos=((i - (len(buttons) - 1) / 2) * 250, 20), size=(150, 150)), caption=c)
                for i, (n, icon, c) in enumerate(buttons)]
    # The captions stay above the card's bottom rim.
    return node(name, rect(pos=(0, -265), size=(1100, 220)), animator(controller), children=children)


def succeded_panel():
    awards = [node("Award %d" % (i + 1), rect(pos=(x, y), size=(170, 170)), image(ICONS + "Icon Award",
                                                                                 raycast=False), active=False)
              for i, (x, y) in enumerate([(-220, 185), (0, 205), (220, 185)])]
    slots = [node("Award Slot %d" % (i + 1), rect(pos=(x, y), size=(150, 150)),
                  image(ICONS + "Icon Award", color="#00000060", raycast=False))
             for i, (x, y) in enumerate([(-220, 185), (0, 205), (220, 185)])]
    panel = dim_panel("Succeded Menu Panel", [
        card("Card", "Panel Result", (1300, 820), children=[
            text_node("Headline", "", 58, rect(pos=(0, 335), size=(1200, 80)), bold=True),
            *slots, *awards,
            text_node("Status", "", 80, rect(pos=(0, 45), size=(1000, 95)), bold=True, color="#ffcf3a"),
            text_node("Level Points Caption", "points now:", 44, rect(pos=(-230, -55), size=(420, 70)),
                      align=5),
            text_node("Level Points", "0", 66, rect(pos=(190, -55), size=(340, 76)), bold=True, align=MIDDLE_LEFT),
            text_node("Total Points Caption", "in total:", 44, rect(pos=(-230, -125), size=(420, 64)), align=5),
            text_node("Total Points", "0", 56, rect(pos=(190, -125), size=(340, 64)), align=MIDDLE_LEFT),
            # Beside the awards, clear of the headline of a three-digit mission.
            node("Best Score", rect(pos=(485, 150), size=(200, 200)), image(PANELS + "Badge Best Score",
                                                                           raycast=False), active=False),
            strip("Buttons Panel Succeded", [("Button Open Levels Menu Succeded", "Icon Levels", "LEVELS"),
                                             ("Button Restart Succeded", "Icon Restart", "AGAIN"),
                                             ("Button Open Ads Bonuse Menu Succeded", "Icon Ads Free", "NO ADS"),
                                             ("Button Start Next Level", "Icon Play", "NEXT")],
                  "Buttons Panel Result"),
        ]),
    ], controller="Succeded Menu Panel")
    # The award marks' animation events play their sounds through this component.
    panel["components"].append({"type": "PlayUISounds_Script"})
    return panel


def failed_panel():
    return dim_panel("Failed Menu Panel", [
        card("Card", "Panel Result", (1300, 820), children=[
            text_node("Title", "GAME OVER", 110, rect(pos=(0, 250), size=(1200, 140)), bold=True, color="#f0484a"),
            text_node("Text", "Your tank was knocked out. Try the mission again!", 46,
                      rect(pos=(0, 60), size=(1100, 140))),
            strip("Buttons Panel Failed", [("Button Open Levels Menu Failed", "Icon Levels", "LEVELS"),
                                           ("Button Open Ads Bonuse Menu Failed", "Icon Ads Free", "NO ADS"),
                                           ("Button Restart Failed", "Icon Restart", "AGAIN")],
                  "Buttons Panel Result"),
        ]),
    ], controller="Failed Menu Panel")


REFERENCES = {
    "textAwardScoreLabel": "Level UI Panel/HUD/Award Score/Award Count",
    "textBulletsAmountLabel": "Level UI Panel/HUD/Ammunition/Bullets Amount",
    "succededMenuPanel": "Succeded Menu Panel",
    "buttonsPanelSucceded": "Succeded Menu Panel/Card/Buttons Panel Succeded",
    "buttonStartNextLevel": "Succeded Menu Panel/Card/Buttons Panel Succeded/Button Start Next Level",
    "awardImage1": "Succeded Menu Panel/Card/Award 1",
    "awardImage2": "Succeded Menu Panel/Card/Award 2",
    "awardImage3": "Succeded Menu Panel/Card/Award 3",
    "levelFinalNumberLabel": "Succeded Menu Panel/Card/Headline",
    "levelFinalStatusLabel": "Succeded Menu Panel/Card/Status",
    "levelPointsNr_Label": "Succeded Menu Panel/Card/Level Points",
    "levelPointsText_Label": "Succeded Menu Panel/Card/Level Points Caption",
    "totalPointsNr_Label": "Succeded Menu Panel/Card/Total Points",
    "totalPointsText_Label": "Succeded Menu Panel/Card/Total Points Caption",
    "BestScoreImage": "Succeded Menu Panel/Card/Best Score",
    "failedMenuPanel": "Failed Menu Panel",
    "buttonsPanelFailed": "Failed Menu Panel/Card/Buttons Panel Failed",
    **{"bonus%s_Button" % letter: "Level UI Panel/HUD/Button Video Bonus " + letter for letter in BONUS_BUTTONS},
}


def canvas_camera():
    """The floating texts over the play field: a canvas of its own below the interface."""
    containers = [node("Points Container %d" % (i + 1), rect((0, 0), size=(300, 80)), active=False, children=[
        text_node("Text", "", 30, stretch(), bold=True, color="#fff4d6")]) for i in range(8)]
    return {"name": "Canvas Camera", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1.0, "sortingOrder": -1},
        {"type": "CanvasCameraScript",
         "pointsContainerArray": ["Points Container %d" % (i + 1) for i in range(8)]}],
        "children": containers}
