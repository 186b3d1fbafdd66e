#pragma once

// How the player wants the on-screen controls: their size and opacity, and which hand
// steers. Every value stays inside its bounds.
struct ControlSettings {
    static constexpr float MIN_CONTROLS_SIZE = 0.8f;
    static constexpr float MAX_CONTROLS_SIZE = 1.4f;
    // Fainter controls are hard to find again.
    static constexpr float MIN_CONTROLS_OPACITY = 0.3f;
    static constexpr float MAX_CONTROLS_OPACITY = 1.0f;

    // A factor on the template's size of the joystick and of the fire field.
    float controlsSize = 1.0f;
    float controlsOpacity = 1.0f;
    // The joystick on the right and the fire field on the left.
    bool isLeftHanded = false;
    // A held fire control fires at the weapon's rate; otherwise each press fires once.
    bool isHoldToFire = false;

    // The same settings with each value brought inside its bounds (NaN gives the default).
    ControlSettings Bounded() const;
    bool operator==(const ControlSettings&) const = default;
};
