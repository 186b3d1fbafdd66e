"""The loader: a canvas of its own above the scene's, kept across scene loads."""
from widgets import PANELS, animator, image, label, node, rect, stretch, text_node

LOADER_SORTING_ORDER = 100


def loading_manager():
    return {
        "name": "Loading Manager",
        "components": [
            {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1.0,
             "sortingOrder": LOADER_SORTING_ORDER},
            {"type": "LoadingManagerScript", "loadingPanel": "Loading Panel", "fadeImage": "Fade Image",
             "missionNrTextLabel": "Loading Panel/Mission Number", "_minLoadTime": 2.0, "_fadeTime": 0.3},
        ],
        "children": [
            node("Loading Panel", stretch(), image(color="#1b1f16"), active=False, children=[
                node("Logo Theme Image", rect(pos=(0, 110), size=(520, 520)),
                     image(PANELS + "Game Logo Theme A", aspect=True), animator("Loading Logo")),
                text_node("Mission Caption", "MISSION", 54, rect(pos=(0, -230), size=(800, 70)), bold=True,
                          color="#d8cfa8"),
                node("Mission Number", rect(pos=(0, -330), size=(800, 120)), label("", 100, bold=True)),
                text_node("Loading Text", "Loading...", 36, rect((0.5, 0), (0, 70), (800, 60), safe=True),
                          color="#d8cfa8"),
            ]),
            node("Fade Image", stretch(), image(color="#000000"), active=False),
        ],
    }
