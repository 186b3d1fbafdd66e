"""The rating request, the update notice, the info panel's link buttons and the share button."""
from widgets import (BUTTONS, PANELS, animator, button_component, card, dim_panel, dispatch, icon_button, image,
                     node, rect, stretch, text_node, wide_button)

SHARE_IMAGE = PANELS + "Game Logo Theme A"

# (button name, caption, operation of InfoMenuHyperlinksScript), left to right
LINKS = [
    ("Button Link Game", "GAME", "LinkToGameInGooglePlayStore"),
    ("Button Link Studio Games", "OUR\nGAMES", "LinkToOrganizationInGooglePlayStore"),
    ("Button Link Web", "WEB", "LinkToWeb"),
    ("Button Link LinkedIn", "LINKEDIN", "LinkToLinkedIn"),
    ("Button Link Facebook", "FACEBOOK", "LinkToFacebook"),
    ("Button Link Instagram", "INSTAGRAM", "LinkToInstagram"),
]


# Small enough that the longest name, "INSTAGRAM", stays one word on one line inside the rim.
LINK_LABEL_SIZE = 17


def round_text_button(name, text, r, on_click, extra=(), size=26, inset=6):
    return node(name, r, image(BUTTONS + "Button Round"), button_component(on_click), *extra,
                children=[text_node("Label", text, size, stretch(inset), bold=True)])


def link_buttons():
    """The info panel's row of links, 150 wide with 20 between: 1000 in all, a little low in
    the row so that they clear the text above."""
    buttons = []
    for i, (name, caption, operation) in enumerate(LINKS):
        x = -425 + 170 * i
        buttons.append(round_text_button(name, caption, rect(pos=(x, -20), size=(150, 150)),
                                         [{"operation": operation, "component": "InfoMenuHyperlinksScript"}],
                                         extra=({"type": "InfoMenuHyperlinksScript"},), size=LINK_LABEL_SIZE, inset=12))
    return buttons


def share_button(r):
    """The dispatcher hides the banner; the share itself is the controller's own routine."""
    share = {"targetName": "Canvas UI", "component": "CanvasUI_Script", "operation": "ShareToSocialMedia"}
    return round_text_button("Button Share", "SHARE", r, dispatch() + [share])


def rate_panel():
    stars = [icon_button("Button star %d" % (i + 1), "Icon Award", rect(pos=(-340 + 170 * i, 60), size=(150, 150)))
             for i in range(5)]
    return dim_panel("Rate Game GPS Panel", [
        card("Card", "Panel Info", (1200, 760), extra=(animator("Dialog"),), children=[
            text_node("Title", "Enjoying Tank Raid?", 72, rect(pos=(0, 280), size=(1000, 100)), bold=True),
            text_node("Question", "Tell other commanders with a rating in the store.", 36,
                      rect(pos=(0, 190), size=(1000, 80))),
            *stars,
            wide_button("Button Yes Rate", "RATE NOW", rect(pos=(0, -105), size=(560, 160)), primary=True),
            wide_button("Button Later Rating", "LATER", rect(pos=(-220, -265), size=(400, 130))),
            wide_button("Button No Rating", "NO, THANKS", rect(pos=(220, -265), size=(400, 130))),
        ]),
    ])


def update_panel():
    return dim_panel("Info Update Game Menu Panel", [
        card("Card", "Panel Dialog", (960, 480), extra=(animator("Dialog"),), children=[
            text_node("Title", "A new version is out", 60, rect(pos=(0, 150), size=(860, 90)), bold=True),
            text_node("Text", "Update Tank Raid in the store for the newest levels and fixes.", 36,
                      rect(pos=(0, 40), size=(860, 110))),
            wide_button("Button Update PlayStore", "UPDATE", rect(pos=(-220, -130), size=(400, 130)),
                        icon="Icon Check"),
            wide_button("Button Later Update", "LATER", rect(pos=(220, -130), size=(400, 130)), icon="Icon Close"),
        ]),
    ])
