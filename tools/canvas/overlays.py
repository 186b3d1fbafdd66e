"""What lies over the play: the HUD frame with the controls, the intro banner, the guides,
the cover, the click blocker and the focus frame."""
import results
from widgets import BUTTONS, CONTROLS, ICONS, PANELS, animator, card, icon_button, image, node, rect, stretch, text_node

# In the band above the bottom edge between the joystick and the fire field, which even a
# 4:3 screen leaves 580 wide: clear of the vehicle's start, of the mission banner at the
# top and of the bonus buttons.
def _guide_rect(anchor_x, x):
    return rect((anchor_x, 0), (x, 270), (520, 150), safe=True)


GUIDES = [
    ("Guide Joystick Walk", "Drag here to drive", _guide_rect(0, 720)),
    ("Guide Button Fire", "Tap here to fire", _guide_rect(1, -678)),
    ("Guide Button Select Weapon", "Tap to change the weapon", _guide_rect(1, -678)),
    ("Guide Collected Award", "An award! Now reach the finish", _guide_rect(0.5, 0)),
    ("Guide Collected Energy", "Energy lets you run: push the stick to its rim", _guide_rect(0.5, 0)),
    ("Guide Collected Health", "Health restored", _guide_rect(0.5, 0)),
    ("Guide Collected Weapon", "New shells: tap the weapon button to switch", _guide_rect(0.5, 0)),
]


# What the vehicle must stay clear of: every control and readout that shows over the play.
FREE_PLAY_AREA = {"type": "FreePlayAreaScript", "controls": [
    "Game Controls/Joystick", "Game Controls/ButtonActiveField", "Game Controls/Swipe Pad",
    "Game Controls/Direction Buttons", "HUD", "Button Pause", "Button Weapon Change"]}


# Where the camera cannot keep them clear (a level's edge), the HUD shows the vehicle and
# the finish through, as the on-screen controls do.
HUD_CLEAR_OF_VEHICLE = {"type": "ControlsClearOfVehicleScript", "controls": [
    *["HUD/" + name for name in ("Energy Bar", "Health Bar", "Award Score", "Ammunition", "Reload Bar")],
    *["HUD/Button Video Bonus " + letter for letter in results.BONUS_BUTTONS],
    "Button Pause", "Button Weapon Change"]}


def level_ui_panel():
    return node("Level UI Panel", stretch(), FREE_PLAY_AREA, HUD_CLEAR_OF_VEHICLE, children=[
        {"name": "Game Controls", "template": CONTROLS},
        node("HUD", stretch(safe=True), children=results.hud_children()),
        icon_button("Button Pause", "Icon Pause", rect((1, 1), (-110, -110), (150, 150), safe=True)),
        icon_button("Button Weapon Change", "Icon Weapon Change", rect((1, 0), (-110, 640), (150, 150), safe=True),
                    icon_name="Image Weapon Type Icon"),
        node("Hit Effect Image", stretch(), image(color="#ff202040", raycast=False), active=False),
    ])


def scene_intro():
    # Below the HUD's top rows, which fill a 4:3 screen's width, and above the vehicle.
    return node("Scene Intro", rect((0.5, 1), (0, -440), (720, 200), safe=True), image(PANELS + "Panel Intro"),
                animator("Scene Intro", unscaled=False), active=False, children=[
                    text_node("Level Caption", "MISSION", 44, rect(pos=(0, 52), size=(640, 60)), bold=True,
                              color="#d8cfa8"),
                    text_node("Level Number", "", 92, rect(pos=(0, -28), size=(640, 110)), bold=True),
                ])


def guide_panel():
    guides = [card(name, "Panel Guide", (520, 150), children=[
        text_node("Text", text, 32, rect(size=(480, 130)), bold=True)]) | {"active": False}
        for name, text, _ in GUIDES]
    for g, (_, _, r) in zip(guides, GUIDES):
        g["components"][0] = r
        g["components"][1]["raycastTarget"] = False
    return node("UI Guide Panel", stretch(), animator("UI Guide Panel", unscaled=False),
                {"type": "HiddenWhilePausedScript"}, children=guides, active=False)


def cover():
    return node("UI Cover", stretch(), image(color="#000000"), animator("UI Cover"), active=False)


def inactive_panel():
    return node("Inactive Panel", stretch(), image(color="#00000000"), active=False)


def focus_frame():
    return node("Focus Frame", rect(size=(200, 200)), image(BUTTONS + "Focus Frame", raycast=False), active=False)


def turn_device_card():
    """Over everything while the screen stands upright: the game is laid out for landscape.
    Laid out by the screen's width, which is the short side then."""
    return {"name": "Turn Device Card", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.0, "sortingOrder": 400},
        {"type": "TurnDeviceScript", "card": "Shade"}],
        "children": [
            # Swallows presses so that nothing under the card reacts.
            node("Shade", stretch(), image(color="#0d100af2"), active=False, children=[
                card("Card", "Panel Guide", (1500, 700), children=[
                    node("Icon", rect(pos=(0, 160), size=(220, 220)), image(ICONS + "Icon Weapon Change",
                                                                          raycast=False, aspect=True)),
                    text_node("Title", "Turn your device", 96, rect(pos=(0, -40), size=(1400, 130)), bold=True),
                    text_node("Text", "The game plays in landscape", 60, rect(pos=(0, -190), size=(1400, 100))),
                ]),
            ]),
        ]}
