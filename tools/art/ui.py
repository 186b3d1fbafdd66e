"""The menu art: panels, buttons, icons, the level icon with its award marks, lock and the
player's face, the focus frame and one loading logo per theme.

Like the on-screen controls these are canvas sprites at 128 pixels per unit, so a sprite's
pixel size is its size on the 1920 x 1080 reference canvas; each panel is drawn at the size
it is shown, so that corners stay round. Buttons are light olive plates with the light rim,
because a pressed button is tinted darker; icons are light line work over them. Award marks
are gold: the level icon tints them near white when earned and dark grey when not.
"""
import math

from look import INK, OUTLINE, SHADOW, mix, shade, soft_shadow_rect
from palette import PALETTES, THEMES, VEHICLE
from svg import Doc, rounded_rect_path, star

ROOT = "Art/_Mandatory Elements/_Canvas_UI/"
BUTTONS = ROOT + "_UI_Buttons/"
ICONS = ROOT + "_UI_Icons/"
PANELS = ROOT + "_UI_Menu_Panels/"
KIND = "ui menu"
NOTE = "canvas sprite: 128 pixels per unit give its size on the 1920 x 1080 reference canvas"
PPU = 128

PLATE = "#5c6e3a"
PLATE_LIGHT = "#7d9150"
PLATE_DARK = "#3e4c26"
PRIMARY = "#e0a030"
PRIMARY_LIGHT = "#f6c860"
PRIMARY_DARK = "#a86c14"
CARD = "#2b2f24"
CARD_LIGHT = "#3d4433"
GOLD = "#ffcf3a"
FOCUS = "#ffd84a"
LINE = 0.07

# Panels and the sizes they are shown at (reference pixels).
PANEL_SIZES = {
    "Panel Pause": (1360, 300),
    "Panel Settings": (1360, 460),
    "Panel Dialog": (960, 480),
    "Panel Info": (1200, 760),
    "Panel Levels": (1360, 820),
    "Panel Intro": (720, 200),
    "Panel Guide": (620, 150),
    "Panel Notice": (660, 150),
}
BUTTON_SIZES = {"Button Wide": (400, 130), "Button Primary": (560, 160), "Button Round": (150, 150),
                "Button Switch": (230, 115),
                "Level Icon": (210, 210)}


def _doc(w, h):
    return Doc(w / PPU, h / PPU, ppu=PPU)


def _plate(doc, light, main, dark, radius, rim=OUTLINE):
    w, h = doc.width, doc.height
    soft_shadow_rect(doc, doc.left + 0.06, doc.top + 0.1, w - 0.12, h - 0.12, radius, strength=0.35)
    x, y, pw, ph = doc.left + 0.04, doc.top + 0.03, w - 0.08, h - 0.1
    fill = doc.linear([(0, light), (0.55, main), (1, dark)], 0, y, 0, y + ph)
    doc.path(rounded_rect_path(x, y, pw, ph, radius), fill=fill)
    doc.path(rounded_rect_path(x + 0.05, y + 0.04, pw - 0.1, ph * 0.42, radius * 0.8), fill="#ffffff",
             opacity=0.14)
    doc.path(rounded_rect_path(x + LINE / 2, y + LINE / 2, pw - LINE, ph - LINE, radius - LINE / 2), stroke=rim,
             stroke_width=LINE * 0.8, opacity=0.9)


def button(name):
    w, h = BUTTON_SIZES[name]
    doc = _doc(w, h)
    if name == "Button Primary":
        _plate(doc, PRIMARY_LIGHT, PRIMARY, PRIMARY_DARK, doc.height * 0.3, rim="#fff0c0")
    elif name == "Button Round":
        r = doc.width / 2 * 0.92
        doc.circle(0.04, 0.07, r, fill=SHADOW, opacity=0.35)
        doc.circle(0, 0, r, fill=doc.linear([(0, PLATE_LIGHT), (0.55, PLATE), (1, PLATE_DARK)], 0, -r, 0, r))
        doc.ellipse(0, -r * 0.45, r * 0.7, r * 0.35, fill="#ffffff", opacity=0.14)
        doc.circle(0, 0, r - LINE / 2, stroke=OUTLINE, stroke_width=LINE * 0.8, opacity=0.9)
    elif name == "Level Icon":
        _plate(doc, PLATE_LIGHT, PLATE, PLATE_DARK, 0.26)
    else:
        _plate(doc, PLATE_LIGHT, PLATE, PLATE_DARK, doc.height * 0.3)
    return doc


def panel(name):
    w, h = PANEL_SIZES[name]
    doc = _doc(w, h)
    r = 0.3
    soft_shadow_rect(doc, doc.left + 0.1, doc.top + 0.16, doc.width - 0.2, doc.height - 0.2, r, strength=0.5)
    x, y, pw, ph = doc.left + 0.06, doc.top + 0.04, doc.width - 0.12, doc.height - 0.14
    doc.path(rounded_rect_path(x, y, pw, ph, r), fill=doc.linear([(0, CARD_LIGHT), (1, CARD)], 0, y, 0, y + ph),
             opacity=0.94)
    # riveted steel band along the top, as on the vehicle's armour
    doc.path(rounded_rect_path(x + 0.12, y + 0.1, pw - 0.24, 0.08, 0.04), fill=PLATE_LIGHT, opacity=0.5)
    for i in range(2):
        for cx in (x + 0.22, x + pw - 0.22):
            doc.circle(cx, y + 0.3 + i * (ph - 0.6), 0.05, fill=OUTLINE, opacity=0.35)
    doc.path(rounded_rect_path(x + 0.03, y + 0.03, pw - 0.06, ph - 0.06, r - 0.03), stroke=OUTLINE,
             stroke_width=0.045, opacity=0.55)
    return doc


def _icon(size=110):
    return _doc(size, size)


def _stroke(**extra):
    style = {"stroke": OUTLINE, "stroke_width": 0.1, "stroke_linecap": "round", "stroke_linejoin": "round"}
    style.update(extra)
    return style


def icon_play(doc):
    doc.polygon([(-0.22, -0.3), (0.32, 0), (-0.22, 0.3)], fill=OUTLINE)


def icon_pause(doc):
    for x in (-0.13, 0.13):
        doc.rect(x - 0.06, -0.27, 0.12, 0.54, rx=0.03, fill=OUTLINE)


def icon_restart(doc):
    r = 0.25
    a0, a1 = math.radians(-60), math.radians(240)
    d = "M %.3f %.3f A %.3f %.3f 0 1 1 %.3f %.3f" % (r * math.cos(a0), r * math.sin(a0), r, r,
                                                     r * math.cos(a1), r * math.sin(a1))
    doc.path(d, **_stroke())
    tip = (r * math.cos(a0), r * math.sin(a0))
    doc.polygon([(tip[0] + 0.13, tip[1] - 0.02), (tip[0] - 0.08, tip[1] - 0.12), (tip[0] - 0.02, tip[1] + 0.12)],
                fill=OUTLINE)


def icon_levels(doc):
    for i in range(3):
        for j in range(3):
            doc.rect(-0.3 + i * 0.22, -0.3 + j * 0.22, 0.16, 0.16, rx=0.03, fill=OUTLINE)


def icon_settings(doc):
    teeth = 8
    outer, inner = 0.32, 0.24
    points = []
    for i in range(teeth * 4):
        a = i * math.pi * 2 / (teeth * 4)
        r = outer if (i % 4) in (1, 2) else inner
        points.append((r * math.cos(a), r * math.sin(a)))
    doc.polygon(points, fill=OUTLINE)
    doc.circle(0, 0, 0.1, fill=PLATE)


def icon_quit(doc):
    a0, a1 = math.radians(-55), math.radians(235)
    r = 0.26
    d = "M %.3f %.3f A %.3f %.3f 0 1 1 %.3f %.3f" % (r * math.cos(a0), r * math.sin(a0), r, r,
                                                     r * math.cos(a1), r * math.sin(a1))
    doc.path(d, **_stroke())
    doc.line(0, -0.34, 0, -0.04, **_stroke())


def icon_info(doc):
    doc.circle(0, -0.22, 0.07, fill=OUTLINE)
    doc.rect(-0.06, -0.09, 0.12, 0.38, rx=0.04, fill=OUTLINE)


def icon_close(doc):
    doc.line(-0.22, -0.22, 0.22, 0.22, **_stroke(stroke_width=0.12))
    doc.line(0.22, -0.22, -0.22, 0.22, **_stroke(stroke_width=0.12))


def icon_minus(doc):
    doc.line(-0.24, 0, 0.24, 0, **_stroke(stroke_width=0.12))


def icon_plus(doc):
    icon_minus(doc)
    doc.line(0, -0.24, 0, 0.24, **_stroke(stroke_width=0.12))


def icon_check(doc):
    doc.polyline([(-0.26, 0.02), (-0.07, 0.2), (0.27, -0.2)], **_stroke(stroke_width=0.12))


def _arrow(doc, direction):
    s = direction
    doc.polyline([(-0.08 * s, -0.28), (0.16 * s, 0), (-0.08 * s, 0.28)], **_stroke(stroke_width=0.13))


def icon_arrow_left(doc):
    _arrow(doc, -1)


def icon_arrow_right(doc):
    _arrow(doc, 1)


def icon_back(doc):
    doc.polyline([(-0.05, -0.28), (-0.3, -0.05), (-0.05, 0.18)], **_stroke())
    doc.path("M -0.28 -0.05 L 0.12 -0.05 Q 0.32 -0.05 0.32 0.14 L 0.32 0.3", **_stroke())


def _speaker(doc):
    doc.polygon([(-0.32, -0.1), (-0.18, -0.1), (0.0, -0.27), (0.0, 0.27), (-0.18, 0.1), (-0.32, 0.1)], fill=OUTLINE)


def icon_sound_on(doc):
    _speaker(doc)
    for r in (0.14, 0.26):
        doc.path("M %.3f %.3f A %.3f %.3f 0 0 1 %.3f %.3f" % (0.04 + r * 0.6, -r, r, r, 0.04 + r * 0.6, r),
                 **_stroke(stroke_width=0.07))


def _crossed(doc):
    doc.line(0.08, -0.16, 0.32, 0.16, **_stroke(stroke="#ff6a5a", stroke_width=0.09))
    doc.line(0.32, -0.16, 0.08, 0.16, **_stroke(stroke="#ff6a5a", stroke_width=0.09))


def icon_sound_off(doc):
    _speaker(doc)
    _crossed(doc)


def _note(doc, dx=0.0):
    doc.ellipse(-0.2 + dx, 0.2, 0.1, 0.075, fill=OUTLINE)
    doc.ellipse(0.12 + dx, 0.14, 0.1, 0.075, fill=OUTLINE)
    doc.line(-0.11 + dx, 0.2, -0.11 + dx, -0.22, **_stroke(stroke_width=0.06))
    doc.line(0.21 + dx, 0.14, 0.21 + dx, -0.28, **_stroke(stroke_width=0.06))
    doc.polygon([(-0.14 + dx, -0.2), (0.24 + dx, -0.31), (0.24 + dx, -0.2), (-0.14 + dx, -0.09)], fill=OUTLINE)


def icon_music_on(doc):
    _note(doc)


def icon_music_off(doc):
    _note(doc, -0.08)
    _crossed(doc)


def icon_weapon_change(doc):
    for sign in (1, -1):
        r = 0.24
        a0, a1 = (math.radians(200), math.radians(340)) if sign > 0 else (math.radians(20), math.radians(160))
        d = "M %.3f %.3f A %.3f %.3f 0 0 1 %.3f %.3f" % (r * math.cos(a0), r * math.sin(a0), r, r,
                                                         r * math.cos(a1), r * math.sin(a1))
        doc.path(d, **_stroke(stroke_width=0.08))
        tip = (r * math.cos(a1), r * math.sin(a1))
        doc.polygon([(tip[0] + 0.09 * sign, tip[1] - 0.06 * sign), (tip[0] - 0.1 * sign, tip[1] - 0.07 * sign),
                     (tip[0], tip[1] + 0.11 * sign)], fill=OUTLINE)


def icon_award(doc):
    doc.polygon(star(0.02, 0.04, 0.36, 0.15), fill=SHADOW, opacity=0.35)
    doc.polygon(star(0, 0, 0.36, 0.15), fill=doc.linear([(0, "#fff0a0"), (0.5, GOLD), (1, "#d08a10")],
                                                        0, -0.36, 0, 0.36))
    doc.polygon(star(0, 0, 0.36, 0.15), stroke=INK, stroke_width=0.035, opacity=0.7)


def icon_lock(doc):
    doc.path("M -0.16 -0.02 L -0.16 -0.14 A 0.16 0.16 0 0 1 0.16 -0.14 L 0.16 -0.02",
             **_stroke(stroke="#d9d4c4", stroke_width=0.08))
    doc.rect(-0.25, -0.04, 0.5, 0.36, rx=0.06, fill=doc.linear([(0, "#e0c060"), (1, "#a07820")], 0, -0.04, 0, 0.32))
    doc.rect(-0.25, -0.04, 0.5, 0.36, rx=0.06, stroke=INK, stroke_width=0.03, opacity=0.7)
    doc.circle(0, 0.1, 0.05, fill=INK)
    doc.rect(-0.018, 0.1, 0.036, 0.12, fill=INK)


def icon_player_face(doc):
    """The vehicle's driver: a round face under a helmet in the vehicle's blue, with goggles."""
    doc.circle(0.02, 0.04, 0.36, fill=SHADOW, opacity=0.3)
    doc.circle(0, 0.04, 0.3, fill="#f2c49a")
    doc.path("M -0.34 0.0 A 0.34 0.34 0 0 1 0.34 0.0 L 0.34 0.04 L -0.34 0.04 Z",
             fill=doc.linear([(0, VEHICLE["body_light"]), (1, VEHICLE["body_dark"])], 0, -0.34, 0, 0.04))
    doc.rect(-0.3, -0.07, 0.6, 0.09, rx=0.04, fill=INK)
    for x in (-0.13, 0.13):
        doc.circle(x, -0.025, 0.085, fill=VEHICLE["glass"])
        doc.circle(x - 0.02, -0.045, 0.03, fill="#ffffff", opacity=0.8)
    doc.path("M -0.1 0.17 Q 0 0.25 0.1 0.17", **_stroke(stroke=INK, stroke_width=0.04))
    doc.circle(0, -0.22, 0.05, fill=VEHICLE["accent"])


def focus_frame(w, h):
    doc = _doc(w, h)
    r = min(doc.width, doc.height) * 0.32
    inset = 0.04
    doc.path(rounded_rect_path(doc.left + inset, doc.top + inset, doc.width - 2 * inset, doc.height - 2 * inset, r),
             stroke=FOCUS, stroke_width=0.07)
    doc.path(rounded_rect_path(doc.left + inset + 0.07, doc.top + inset + 0.07, doc.width - 2 * inset - 0.14,
                               doc.height - 2 * inset - 0.14, r - 0.07), stroke="#ffffff", stroke_width=0.025,
             opacity=0.7)
    return doc


def theme_logo(theme):
    """A round badge: the theme's ground and a landmark of it, the vehicle crossing it."""
    p = PALETTES[theme]
    doc = _doc(520, 520)
    r = doc.width / 2 * 0.94
    doc.circle(0.05, 0.09, r, fill=SHADOW, opacity=0.4)
    doc.circle(0, 0, r, fill=doc.linear([(0, p["ground_light"]), (1, p["ground_dark"])], 0, -r, 0, r))
    # landmark on the horizon
    if theme == "A":
        for x, s in ((-0.8, 1.0), (-0.35, 0.8), (0.7, 0.9)):
            doc.circle(x, -0.35, 0.42 * s, fill=p["foliage"][0])
            doc.circle(x - 0.1, -0.45, 0.25 * s, fill=p["foliage"][3], opacity=0.8)
    elif theme == "B":
        doc.path("M %.2f -0.1 Q -0.6 -0.9 0 -0.3 Q 0.6 -0.9 %.2f -0.1 Z" % (-r, r), fill=p["ground_light"])
        doc.path("M -0.5 -0.2 L -0.45 -0.9", stroke=p["trunk"], stroke_width=0.08)
        for a in (-2.6, -2.0, -1.2, -0.5):
            doc.line(-0.45, -0.9, -0.45 + 0.35 * math.cos(a), -0.9 + 0.25 * math.sin(a) + 0.1,
                     stroke=p["foliage"][0], stroke_width=0.1, stroke_linecap="round")
    elif theme == "C":
        for x, c in ((-0.75, 0), (-0.2, 1), (0.45, 2), (0.95, 3)):
            doc.polygon([(x, -1.05), (x - 0.32, -0.2), (x + 0.32, -0.2)], fill=p["foliage"][c])
    elif theme == "D":
        doc.polygon([(-r, -0.1), (-0.5, -0.95), (-0.1, -0.35), (0.35, -1.1), (r, -0.1)], fill="#cfdbe6")
        doc.polygon([(-0.66, -0.7), (-0.5, -0.95), (-0.34, -0.72)], fill="#f7fafc")
        doc.polygon([(0.16, -0.8), (0.35, -1.1), (0.54, -0.8)], fill="#f7fafc")
    else:
        doc.polygon([(-1.0, -0.1), (-0.3, -0.95), (0.05, -0.95), (0.75, -0.1)], fill=p["rock_dark"])
        doc.path("M -0.3 -0.95 Q -0.15 -0.6 -0.25 -0.2", stroke="#ff6a1a", stroke_width=0.08)
        doc.ellipse(-0.12, -1.0, 0.25, 0.1, fill="#ffd060", opacity=0.8)
        doc.rect(0.55, -0.75, 0.14, 0.65, fill="#6b6f73")
    # the road and the vehicle on it
    # the road ends a little inside the rim
    end = math.sqrt(r * r - 0.75 * 0.75) - 0.12
    doc.path("M %.3f 0.55 Q 0 0.25 %.3f 0.55" % (-end, end), stroke=shade(p["ground"], 0.25), stroke_width=0.36,
             opacity=0.6)
    with doc.group("translate(0 0.38) rotate(-8)"):
        doc.rect(-0.62, -0.3, 1.24, 0.6, rx=0.14, fill=VEHICLE["track"])
        doc.rect(-0.52, -0.24, 1.04, 0.48, rx=0.12, fill=VEHICLE["body"])
        doc.circle(-0.05, 0, 0.22, fill=VEHICLE["body_light"])
        doc.rect(0.1, -0.06, 0.62, 0.12, rx=0.04, fill=VEHICLE["body_dark"])
        doc.circle(-0.05, 0, 0.08, fill=VEHICLE["accent"])
    doc.circle(0, 0, r - 0.04, stroke=OUTLINE, stroke_width=0.09)
    doc.circle(0, 0, r - 0.16, stroke=mix(p["ground_dark"], INK, 0.5), stroke_width=0.03, opacity=0.6)
    return doc


ICON_DRAWINGS = {
    "Icon Play": icon_play, "Icon Pause": icon_pause, "Icon Restart": icon_restart, "Icon Levels": icon_levels,
    "Icon Settings": icon_settings, "Icon Quit": icon_quit, "Icon Info": icon_info, "Icon Close": icon_close,
    "Icon Check": icon_check, "Icon Minus": icon_minus, "Icon Plus": icon_plus, "Icon Arrow Left": icon_arrow_left, "Icon Arrow Right": icon_arrow_right,
    "Icon Back": icon_back, "Icon Sound On": icon_sound_on, "Icon Sound Off": icon_sound_off,
    "Icon Music On": icon_music_on, "Icon Music Off": icon_music_off, "Icon Weapon Change": icon_weapon_change,
    "Icon Award": icon_award, "Icon Lock": icon_lock, "Icon Player Face": icon_player_face,
}


def build(cat):
    for name in BUTTON_SIZES:
        cat.sprite(BUTTONS + name, button(name), KIND, note=NOTE)
    cat.sprite(BUTTONS + "Focus Frame", focus_frame(200, 200), KIND, note=NOTE + "; keyboard and gamepad focus")
    cat.sprite(BUTTONS + "Focus Frame Wide", focus_frame(560, 180), KIND, note=NOTE + "; focus on wide buttons")
    for name, draw in ICON_DRAWINGS.items():
        doc = _icon()
        draw(doc)
        cat.sprite(ICONS + name, doc, KIND, note=NOTE)
    for name in PANEL_SIZES:
        cat.sprite(PANELS + name, panel(name), KIND, note=NOTE)
    for theme in THEMES:
        cat.sprite(PANELS + "Game Logo Theme " + theme, theme_logo(theme), KIND, theme=theme,
                   note=NOTE + "; the loading panel's logo of the theme")
