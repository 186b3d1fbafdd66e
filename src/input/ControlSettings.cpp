/*
 * Brings the two numeric control settings inside their bounds and passes the two flags through
 * unchanged.
 */
#include "input/ControlSettings.h"

#include <algorithm>
#include <cmath>

namespace {
float Bound(float value, float low, float high, float fallback)
{
    // NaN is tested first because std::clamp would hand it back: every ordering comparison with it
    // is false.
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}
} // namespace

ControlSettings ControlSettings::Bounded() const
{
    const ControlSettings defaults;
    return {Bound(controlsSize, MIN_CONTROLS_SIZE, MAX_CONTROLS_SIZE, defaults.controlsSize),
            Bound(controlsOpacity, MIN_CONTROLS_OPACITY, MAX_CONTROLS_OPACITY, defaults.controlsOpacity), isLeftHanded,
            isHoldToFire};
}
