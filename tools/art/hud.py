"""The HUD and result art: bar frames and fills, the energy, health, ammunition and
video icons, the weapon icons of the weapon-change button, the best-score badge, the
result and offer panels, and the marks of the ads-bonus sequence.

Canvas sprites at 128 pixels per unit like the menu art, drawn at the size they are shown.
States that differ by colour also differ in shape: the empty-magazine mark is a crossed
ring, the watched-ad mark carries a tick.
"""
from look import INK, OUTLINE, SHADOW
from palette import ENERGY, HEALTH, VEHICLE, WEAPON
from svg import rounded_rect_path, star
import ui

KIND = "ui hud"

PANEL_SIZES = {"Panel Result": (1300, 820), "Panel Offer": (1100, 640), "Panel Ads Bonus": (1400, 820)}


def _icon():
    return ui._icon()


def bar_frame(width=460, height=52):
    doc = ui._doc(width, height)
    x, y, w, h = doc.left + 0.03, doc.top + 0.03, doc.width - 0.06, doc.height - 0.06
    doc.path(rounded_rect_path(x, y, w, h, h / 2), fill=SHADOW, opacity=0.55)
    doc.path(rounded_rect_path(x, y, w, h, h / 2), stroke=OUTLINE, stroke_width=0.045, opacity=0.9)
    return doc


def plate(width, height):
    """A dark pill behind the HUD's texts, which are light and would vanish over snow or sand."""
    doc = ui._doc(width, height)
    doc.path(rounded_rect_path(doc.left, doc.top, doc.width, doc.height, doc.height / 2), fill=SHADOW, opacity=0.5)
    return doc


# HUD plates and their sizes (reference pixels): under a bonus gain, the award count, the bullets.
PLATES = {"Plate Caption": (112, 36), "Plate Award": (240, 100), "Plate Ammo": (180, 90)}


def bar_fill():
    # White, so that the bar's image colour gives its kind.
    doc = ui._doc(440, 36)
    doc.path(rounded_rect_path(doc.left, doc.top, doc.width, doc.height, doc.height / 2), fill="#ffffff")
    doc.path(rounded_rect_path(doc.left + 0.04, doc.top + 0.03, doc.width - 0.08, doc.height * 0.35, 0.06),
             fill="#ffffff", opacity=0.35)
    return doc


def icon_energy(doc):
    doc.polygon([(0.06, -0.34), (-0.2, 0.04), (-0.01, 0.04), (-0.08, 0.34), (0.2, -0.06), (0.01, -0.06)],
                fill=ENERGY, stroke=INK, stroke_width=0.03)


def icon_health(doc):
    doc.path(rounded_rect_path(-0.3, -0.3, 0.6, 0.6, 0.1), fill="#fff4d6", stroke=INK, stroke_width=0.03)
    doc.rect(-0.07, -0.22, 0.14, 0.44, fill=HEALTH)
    doc.rect(-0.22, -0.07, 0.44, 0.14, fill=HEALTH)


def icon_ammo(doc):
    for i, x in enumerate((-0.16, 0.0, 0.16)):
        doc.path(rounded_rect_path(x - 0.055, -0.18, 0.11, 0.44, 0.03), fill=WEAPON["A"], stroke=INK,
                 stroke_width=0.025)
        doc.path("M %.3f -0.18 Q %.3f -0.36 %.3f -0.18 Z" % (x - 0.055, x, x + 0.055), fill=VEHICLE["metal"],
                 stroke=INK, stroke_width=0.025)


def icon_empty(doc):
    """The empty-magazine mark: a crossed ring, so that it reads without its red."""
    doc.circle(0, 0, 0.3, stroke=HEALTH, stroke_width=0.09, fill="none")
    doc.line(-0.21, 0.21, 0.21, -0.21, stroke=HEALTH, stroke_width=0.09, stroke_linecap="round")


def icon_video(doc):
    doc.path(rounded_rect_path(-0.34, -0.24, 0.68, 0.48, 0.08), fill=INK, stroke=OUTLINE, stroke_width=0.04)
    doc.polygon([(-0.09, -0.13), (0.15, 0), (-0.09, 0.13)], fill=OUTLINE)


def icon_ads_free(doc):
    icon_video(doc)
    doc.line(-0.36, 0.3, 0.36, -0.3, stroke=HEALTH, stroke_width=0.08, stroke_linecap="round")


def icon_ad_watched(doc):
    """A watched ad of the sequence: the video mark with a tick."""
    icon_video(doc)
    doc.circle(0.24, 0.2, 0.15, fill=ENERGY, stroke=INK, stroke_width=0.025)
    doc.polyline([(0.16, 0.2), (0.22, 0.26), (0.32, 0.14)], stroke=INK, stroke_width=0.04, fill="none",
                 stroke_linecap="round")


def weapon_icon(letter):
    """The selected weapon on the weapon-change button: shells in the weapon's colour, as
    many as its letter's place, so that the four differ in shape too."""
    doc = _icon()
    count = "ABCD".index(letter) + 1
    width = 0.6 / count
    for i in range(count):
        x = -0.3 + width * (i + 0.5)
        doc.path(rounded_rect_path(x - width * 0.32, -0.12, width * 0.64, 0.4, 0.03), fill=WEAPON[letter],
                 stroke=INK, stroke_width=0.025)
        doc.path("M %.3f -0.12 Q %.3f -0.34 %.3f -0.12 Z" % (x - width * 0.32, x, x + width * 0.32),
                 fill=VEHICLE["metal"], stroke=INK, stroke_width=0.025)
    return doc


def best_score_badge():
    doc = ui._doc(260, 260)
    doc.polygon([(-0.5, 0.35), (-0.62, 0.95), (-0.3, 0.75), (-0.12, 1.0), (-0.1, 0.4)], fill=HEALTH)
    doc.polygon([(0.5, 0.35), (0.62, 0.95), (0.3, 0.75), (0.12, 1.0), (0.1, 0.4)], fill=HEALTH)
    doc.circle(0, 0, 0.78, fill=ui.GOLD, stroke=INK, stroke_width=0.05)
    doc.polygon(star(0, -0.05, 0.5, 0.21), fill="#fff0a0", stroke=INK, stroke_width=0.035)
    return doc


def build(cat):
    cat.sprite(ui.ROOT + "_UI_Bars/Bar Frame", bar_frame(), KIND, note=ui.NOTE)
    cat.sprite(ui.ROOT + "_UI_Bars/Bar Frame Small", bar_frame(200, 30), KIND, note=ui.NOTE + "; the reload bar's")
    for name, (width, height) in PLATES.items():
        cat.sprite(ui.ROOT + "_UI_Bars/" + name, plate(width, height), KIND, note=ui.NOTE + "; behind a HUD text")
    cat.sprite(ui.ROOT + "_UI_Bars/Bar Fill", bar_fill(), KIND, note=ui.NOTE + "; tinted by the bar's kind")
    for name, draw in (("Icon Energy", icon_energy), ("Icon Health", icon_health), ("Icon Ammo", icon_ammo),
                       ("Icon Empty", icon_empty), ("Icon Video", icon_video), ("Icon Ads Free", icon_ads_free),
                       ("Icon Ad Watched", icon_ad_watched)):
        doc = _icon()
        draw(doc)
        cat.sprite(ui.ICONS + name, doc, KIND, note=ui.NOTE)
    for letter in "ABCD":
        cat.sprite(ui.BUTTONS + "_icon_weapon_" + letter, weapon_icon(letter), KIND,
                   note=ui.NOTE + "; the weapon-change button's icon")
    cat.sprite(ui.PANELS + "Badge Best Score", best_score_badge(), KIND, note=ui.NOTE)
    for name, size in PANEL_SIZES.items():
        ui.PANEL_SIZES.setdefault(name, size)
        cat.sprite(ui.PANELS + name, ui.panel(name), KIND, note=ui.NOTE)
