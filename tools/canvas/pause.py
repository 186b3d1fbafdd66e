"""The pause panel: its button strip and the settings sub-panel with the sound switches
and the room for the control settings."""
from widgets import (MIDDLE_LEFT, animator, card, dim_panel, icon_button, node, rect, sound_toggle, text_node)

PAUSE_BUTTONS = [("Button Unpause", "Icon Play", "RESUME"), ("Button Restart", "Icon Restart", "RESTART"),
                 ("Button Open Levels Menu", "Icon Levels", "LEVELS"), ("Button Settings", "Icon Settings", "SETTINGS"),
                 ("Button Quit Game", "Icon Quit", "QUIT")]


def pause_panel():
    strip = [icon_button(name, icon, rect(pos=(-460 + i * 230, 30), size=(150, 150)), caption=caption)
             for i, (name, icon, caption) in enumerate(PAUSE_BUTTONS)]
    settings_path = "Buttons Settings Panel/Sound Settings/"
    settings = card("Buttons Settings Panel", "Panel Settings", (1240, 460), pos=(0, -240),
                    extra=(animator("Buttons Settings Panel"),), children=[
        node("Sound Settings", rect(pos=(-310, 0), size=(560, 420)), children=[
            text_node("Header", "SOUND", 44, rect(pos=(0, 165), size=(520, 60)), bold=True),
            sound_toggle("Button Manage Sound", rect(pos=(-170, 45), size=(150, 150)), "Sound",
                         settings_path + "Button Manage Sound"),
            text_node("Sound Caption", "Effects", 40, rect(pos=(110, 45), size=(300, 60)), align=MIDDLE_LEFT),
            sound_toggle("Button Manage Music", rect(pos=(-170, -125), size=(150, 150)), "Music",
                         settings_path + "Button Manage Music"),
            text_node("Music Caption", "Music", 40, rect(pos=(110, -125), size=(300, 60)), align=MIDDLE_LEFT),
        ]),
        # The control settings (sizes, opacity, left-handed layout) go in here.
        node("Control Settings", rect(pos=(310, 0), size=(560, 420)), children=[
            text_node("Header", "CONTROLS", 44, rect(pos=(0, 165), size=(520, 60)), bold=True),
        ]),
    ], )
    settings["active"] = False
    return dim_panel("Pause Menu Panel", [
        text_node("Title", "PAUSED", 96, rect(pos=(0, 400), size=(1000, 120)), bold=True),
        card("Buttons Panel Pause", "Panel Pause", (1240, 300), pos=(0, 170), extra=(animator("Buttons Panel Pause"),),
             children=strip),
        settings,
    ], controller="Pause Menu Panel")
