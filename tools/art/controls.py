"""The on-screen controls: joystick base, knob and energy glow, fire button, direction
arrows and swipe pad. They sit on the canvas over the play field, so they are
translucent dark glass with the light outline, lit from the top left like the world.

Canvas sprites are drawn at 128 pixels per unit: that is their size in pixels on the
1920 x 1080 reference canvas. The fire button is light, because the vehicle tints it
white or red (no ammunition), and a tint can only darken.
"""
import math

from look import OUTLINE, SHADOW, glow, shade, soft_shadow_ellipse
from palette import ENERGY, VEHICLE
from svg import Doc, rounded_rect_path

U = "Sprites/UI/Controls/"
KIND = "ui control"
NOTE = "canvas sprite: 128 pixels per unit give its size on the 1920 x 1080 reference canvas"
GLASS_OPACITY = 0.38
RIM_WIDTH = 0.06
PPU = 128


def _doc(pixels):
    """A square sprite of the given size in reference-canvas pixels."""
    return Doc(pixels / PPU, pixels / PPU, ppu=PPU)


def _glass_disc(doc, r):
    """The dark translucent disc of a control, with its rim and a soft top-left sheen."""
    soft_shadow_ellipse(doc, 0.05, 0.07, r * 1.02, r * 1.02, strength=0.3)
    fill = doc.radial([(0, SHADOW, GLASS_OPACITY * 0.6), (0.8, SHADOW, GLASS_OPACITY),
                       (1, SHADOW, GLASS_OPACITY * 1.3)], 0, 0, r)
    doc.circle(0, 0, r, fill=fill)
    sheen = doc.linear([(0, "#ffffff", 0.16), (0.55, "#ffffff", 0)], -r * 0.6, -r * 0.7, 0, 0)
    doc.circle(0, 0, r * 0.96, fill=sheen)
    doc.circle(0, 0, r - RIM_WIDTH / 2, stroke=OUTLINE, stroke_width=RIM_WIDTH, opacity=0.85)


def _chevron(doc, cx, cy, size, angle, **style):
    """An open arrow head pointing at `angle` (radians, screen: 0 right, -pi/2 up)."""
    tip = (cx + math.cos(angle) * size, cy + math.sin(angle) * size)
    back = angle + math.pi
    wing = 0.8 * size
    left = (cx + math.cos(back - 0.9) * wing, cy + math.sin(back - 0.9) * wing)
    right = (cx + math.cos(back + 0.9) * wing, cy + math.sin(back + 0.9) * wing)
    doc.polyline([left, tip, right], stroke_linecap="round", stroke_linejoin="round", **style)


DIRECTIONS = {"Right": 0.0, "Down": math.pi / 2, "Left": math.pi, "Up": -math.pi / 2}


def joystick_base():
    doc = _doc(360)
    r = doc.width / 2 * 0.96
    _glass_disc(doc, r)
    doc.circle(0, 0, r * 0.62, stroke=OUTLINE, stroke_width=0.025, opacity=0.3)
    for angle in DIRECTIONS.values():
        _chevron(doc, math.cos(angle) * r * 0.8, math.sin(angle) * r * 0.8, 0.13, angle,
                 stroke=OUTLINE, stroke_width=0.06, opacity=0.7)
    return doc


def joystick_knob():
    doc = _doc(150)
    r = doc.width / 2 * 0.9
    soft_shadow_ellipse(doc, 0.05, 0.08, r * 1.05, r * 1.05, strength=0.45)
    doc.circle(0, 0, r, fill=OUTLINE)
    body = doc.radial([(0, VEHICLE["body_light"]), (0.6, VEHICLE["body"]), (1, VEHICLE["body_dark"])],
                      -r * 0.35, -r * 0.4, r * 1.5)
    doc.circle(0, 0, r - 0.05, fill=body)
    doc.circle(0, 0, r * 0.42, stroke=VEHICLE["accent"], stroke_width=0.05, opacity=0.9)
    doc.ellipse(-r * 0.32, -r * 0.38, r * 0.3, r * 0.17, fill="#ffffff", opacity=0.35)
    return doc


def joystick_energy_glow():
    """A green halo around the base while running spends energy."""
    doc = _doc(450)
    r = doc.width / 2 * 0.99
    fill = doc.radial([(0, ENERGY, 0), (0.66, ENERGY, 0), (0.8, ENERGY, 0.65), (0.9, ENERGY, 0.3),
                       (1, ENERGY, 0)], 0, 0, r)
    doc.circle(0, 0, r, fill=fill)
    doc.circle(0, 0, 360 / PPU / 2 * 0.98, stroke=shade(ENERGY, 0.4), stroke_width=0.05, opacity=0.8)
    return doc


def fire_button():
    doc = _doc(256)
    r = doc.width / 2 * 0.96
    _glass_disc(doc, r)
    doc.circle(0, 0, r * 0.8, stroke=OUTLINE, stroke_width=0.09, opacity=0.95)
    # crosshair over a shell seen from above
    glow(doc, 0, 0, r * 0.5, VEHICLE["accent"], 0.45)
    doc.circle(0, 0, r * 0.2, fill=VEHICLE["accent"])
    doc.circle(-0.05, -0.05, r * 0.08, fill="#ffffff", opacity=0.7)
    for angle in DIRECTIONS.values():
        c, s = math.cos(angle), math.sin(angle)
        doc.line(c * r * 0.34, s * r * 0.34, c * r * 0.64, s * r * 0.64, stroke=OUTLINE,
                 stroke_width=0.08, stroke_linecap="round")
    return doc


def _glass_square(doc, half):
    doc.path(rounded_rect_path(-half + 0.05, -half + 0.07, 2 * half, 2 * half, 0.2), fill=SHADOW,
             opacity=0.25)
    doc.path(rounded_rect_path(-half, -half, 2 * half, 2 * half, 0.2), fill=SHADOW, opacity=GLASS_OPACITY)
    doc.path(rounded_rect_path(-half + RIM_WIDTH / 2, -half + RIM_WIDTH / 2, 2 * half - RIM_WIDTH,
                               2 * half - RIM_WIDTH, 0.17), stroke=OUTLINE, stroke_width=RIM_WIDTH,
             opacity=0.85)


def arrow(angle):
    doc = _doc(150)
    _glass_square(doc, doc.width / 2 * 0.9)
    _chevron(doc, math.cos(angle) * 0.06, math.sin(angle) * 0.06, 0.26, angle, stroke=OUTLINE,
             stroke_width=0.1)
    return doc


def swipe_pad():
    doc = _doc(384)
    _glass_square(doc, doc.width / 2 * 0.96)
    doc.circle(0, 0, 0.09, fill=OUTLINE, opacity=0.7)
    for angle in DIRECTIONS.values():
        _chevron(doc, math.cos(angle) * 1.1, math.sin(angle) * 1.1, 0.12, angle, stroke=OUTLINE,
                 stroke_width=0.05, opacity=0.6)
    return doc


def build(cat):
    cat.sprite(U + "Joystick Base", joystick_base(), KIND, note=NOTE)
    cat.sprite(U + "Joystick Knob", joystick_knob(), KIND, note=NOTE)
    cat.sprite(U + "Joystick Energy Glow", joystick_energy_glow(), KIND,
               note=NOTE + "; shown around the base while running spends energy")
    cat.sprite(U + "Fire Button", fire_button(), KIND,
               note=NOTE + "; light, so that the vehicle's white or red tint shows")
    for name, angle in DIRECTIONS.items():
        cat.sprite(U + "Arrow " + name, arrow(angle), KIND, note=NOTE)
    cat.sprite(U + "Swipe Pad", swipe_pad(), KIND, note=NOTE)
