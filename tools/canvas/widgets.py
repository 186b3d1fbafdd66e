"""Building blocks of the canvas templates: nodes with a rectangle, images, labels and
buttons. Sizes and offsets are reference-canvas units (1920 x 1080, matched by height)."""

ART = "Art/_Mandatory Elements/_Canvas_UI/"
BUTTONS = ART + "_UI_Buttons/"
ICONS = ART + "_UI_Icons/"
PANELS = ART + "_UI_Menu_Panels/"
CONTROLS = "Prefabs/_Mandatory Elements/_Canvas_UI/Game Controls"

TEXT = "#fff4d6"
TEXT_DARK = "#3a2608"
DIM = "#0d100acc"

# TextLabel alignments
UPPER_LEFT, MIDDLE_LEFT, MIDDLE, LOWER_CENTER = 0, 3, 4, 7


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None, safe=False):
    r = {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if safe:
        r["anchorToSafeArea"] = True
    return r


def stretch(margin=0, safe=False):
    return rect((0, 0), (0, 0), (-2 * margin, -2 * margin), anchor_max=(1, 1), safe=safe)


def node(name, r, *components, children=None, active=True):
    n = {"name": name, "components": [r, *components]}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=None, raycast=True, aspect=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    if aspect:
        c["preserveAspect"] = True
    return c


def label(text, size, align=MIDDLE, bold=False, color=TEXT, wrap=True):
    c = {"type": "TextLabel", "text": text, "fontSize": size, "alignment": align, "color": color}
    if bold:
        c["bold"] = True
    if not wrap:
        c["wrap"] = False
    return c


def animator(controller, unscaled=True):
    c = {"type": "Animator", "controller": "Animations/UI/" + controller}
    if unscaled:
        c["updateMode"] = 1
    return c


def dispatch():
    """What a menu button runs: the canvas controller's dispatcher, which reads its name."""
    return [{"targetName": "Canvas UI", "component": "CanvasUI_Script", "operation": "ExecutePressedButtonsAction"}]


def button_component(on_click):
    return {"type": "Button", "onClick": on_click}


def text_node(name, text, size, r, **style):
    return node(name, r, label(text, size, **style))


def icon_button(name, icon, r, caption=None, on_click=None, extra=(), icon_name="Icon"):
    """A round button with an icon and, below it, a caption."""
    children = [node(icon_name, rect(size=(96, 96)), image(ICONS + icon, raycast=False))]
    if caption:
        children.append(text_node("Caption", caption, 34, rect(pos=(0, -112), size=(230, 50)), bold=True))
    return node(name, r, image(BUTTONS + "Button Round"), button_component(on_click or dispatch()), *extra,
                children=children)


def wide_button(name, text, r, primary=False, icon=None, on_click=None):
    sprite = BUTTONS + ("Button Primary" if primary else "Button Wide")
    size = 64 if primary else 46
    # With an icon on the left the text moves right of it.
    text_rect = rect((0, 0), (40, 0), (-80, 0), anchor_max=(1, 1)) if icon else stretch()
    children = [text_node("Label", text, size, text_rect, bold=True, color=TEXT_DARK if primary else TEXT)]
    if icon:
        children.insert(0, node("Icon", rect((0, 0.5), (70, 0), (80, 80)), image(ICONS + icon, raycast=False)))
    return node(name, r, image(sprite), button_component(on_click or dispatch()), children=children)


def dim_panel(name, children, controller=None, active=False):
    """A full-screen dimmed layer that swallows presses, with its content on top."""
    comps = [image(color=DIM)]
    if controller:
        comps.append(animator(controller))
    return node(name, stretch(), *comps, children=children, active=active)


def card(name, sprite, size, pos=(0, 0), children=None, extra=()):
    return node(name, rect(pos=pos, size=size), image(PANELS + sprite), *extra, children=children)


def sound_toggle(name, r, kind, path_from_root):
    """A sound or music switch: its icon shows the switch as the saved volume says.
    path_from_root: the button's path from its template's root."""
    icons = {"Sound": ("Icon Sound On", "Icon Sound Off"), "Music": ("Icon Music On", "Icon Music Off")}[kind]
    script = {"type": "ButtonManageSoundScript", "image": path_from_root + "/Icon",
              "spriteIconOn": ICONS + icons[0], "spriteIconOff": ICONS + icons[1]}
    return icon_button(name, icons[0], r, extra=(script,))
