"""The pause panel: its button strip and the settings sub-panel with the sound switches
and the room for the control settings."""
from widgets import (BUTTONS, MIDDLE_LEFT, animator, button_component, card, dim_panel, icon_button, image, node, rect,
                     sound_toggle, stretch, text_node)

PAUSE_BUTTONS = [("Button Unpause", "Icon Play", "RESUME"), ("Button Restart", "Icon Restart", "RESTART"),
                 ("Button Open Levels Menu", "Icon Levels", "LEVELS"), ("Button Settings", "Icon Settings", "SETTINGS"),
                 ("Button Open Ads Bonuse Menu Pause", "Icon Ads Free", "NO ADS"), ("Button Quit Game", "Icon Quit", "QUIT")]


# The settings sub-panel, tall enough for four rows of controls.
SETTINGS_HEIGHT = 560


def control_settings(path):
    """Size and opacity of the joystick and fire field in steps, the left-handed layout and holding to fire."""
    panel = "ControlSettingsPanelScript"

    def call(operation):
        return [{"target": path, "component": panel, "operation": operation}]

    def stepper(kind, caption, y):
        return [
            text_node(kind + " Caption", caption, 38, rect(pos=(-185, y), size=(190, 60)), align=MIDDLE_LEFT),
            icon_button("Button Controls %s Down" % kind, "Icon Minus", rect(pos=(-35, y), size=(110, 110)),
                        on_click=call("Decrease" + {"Size": "ControlsSize", "Opacity": "ControlsOpacity"}[kind])),
            text_node(kind + " Value", "", 38, rect(pos=(90, y), size=(130, 60)), bold=True, wrap=False),
            icon_button("Button Controls %s Up" % kind, "Icon Plus", rect(pos=(215, y), size=(110, 110)),
                        on_click=call("Increase" + {"Size": "ControlsSize", "Opacity": "ControlsOpacity"}[kind])),
        ]

    def switch(kind, caption, operation, y):
        return [
            text_node(kind + " Caption", caption, 38, rect(pos=(-160, y), size=(240, 60)), align=MIDDLE_LEFT),
            node("Button Controls " + kind, rect(pos=(152, y), size=(230, 110)), image(BUTTONS + "Button Switch"),
                 button_component(call(operation)), children=[text_node("Value", "OFF", 40, stretch(), bold=True)]),
        ]

    return node("Control Settings", rect(pos=(310, 0), size=(560, SETTINGS_HEIGHT - 40)),
                {"type": panel, "sizeValueLabel": path + "/Size Value", "opacityValueLabel": path + "/Opacity Value",
                 "leftHandedValueLabel": path + "/Button Controls Left Handed/Value",
                 "holdToFireValueLabel": path + "/Button Controls Hold To Fire/Value"}, children=[
        text_node("Header", "CONTROLS", 44, rect(pos=(0, 225), size=(520, 60)), bold=True),
        *stepper("Size", "Size", 135),
        *stepper("Opacity", "Opacity", 20),
        *switch("Left Handed", "Left hand", "ToggleLeftHanded", -95),
        *switch("Hold To Fire", "Hold to fire", "ToggleHoldToFire", -210),
    ])


def pause_panel():
    step = 205
    strip = [icon_button(name, icon, rect(pos=((i - (len(PAUSE_BUTTONS) - 1) / 2) * step, 30), size=(150, 150)),
                         caption=caption)
             for i, (name, icon, caption) in enumerate(PAUSE_BUTTONS)]
    settings_path = "Buttons Settings Panel/Sound Settings/"
    settings = card("Buttons Settings Panel", "Panel Settings", (1360, SETTINGS_HEIGHT), pos=(0, -165),
                    extra=(animator("Buttons Settings Panel"),), children=[
        node("Sound Settings", rect(pos=(-310, 0), size=(560, SETTINGS_HEIGHT - 40)), children=[
            text_node("Header", "SOUND", 44, rect(pos=(0, 225), size=(520, 60)), bold=True),
            sound_toggle("Button Manage Sound", rect(pos=(-170, 45), size=(150, 150)), "Sound",
                         settings_path + "Button Manage Sound"),
            text_node("Sound Caption", "Effects", 40, rect(pos=(110, 45), size=(300, 60)), align=MIDDLE_LEFT),
            sound_toggle("Button Manage Music", rect(pos=(-170, -125), size=(150, 150)), "Music",
                         settings_path + "Button Manage Music"),
            text_node("Music Caption", "Music", 40, rect(pos=(110, -125), size=(300, 60)), align=MIDDLE_LEFT),
        ]),
        control_settings("Buttons Settings Panel/Control Settings"),
    ], )
    settings["active"] = False
    return dim_panel("Pause Menu Panel", [
        text_node("Title", "PAUSED", 96, rect(pos=(0, 485), size=(1000, 110)), bold=True),
        card("Buttons Panel Pause", "Panel Pause", (1360, 300), pos=(0, 265), extra=(animator("Buttons Panel Pause"),),
             children=strip),
        settings,
    ], controller="Pause Menu Panel")
