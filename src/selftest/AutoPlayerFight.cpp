/*
 * Turns one look at a foe into a stick push and a fire flag, keeping no state between calls. A foe
 * too near and ahead of the hull means backing off, one too far but aimed at means closing in, and
 * otherwise the vehicle turns nearly on the spot.
 */
#include "selftest/AutoPlayerFight.h"

#include <cmath>

#include "platform/scene/Mathf.h"
#include "selftest/AutoPlayerGrid.h"

namespace {

engine::Vector2 Heading(float degrees)
{
    const float r = degrees * engine::Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

} // namespace

AutoPlayerFight::Move AutoPlayerFight::Decide(const Situation& s, const AutoPlayerGrid& grid)
{
    const engine::Vector2 offset = s.foe - s.position;
    const float distance = offset.Magnitude();
    // Guards the division below, which needs a distance above zero.
    if (distance < 1e-3f) return {};
    const float bearing = std::atan2(offset.y, offset.x) * engine::Mathf::Rad2Deg;
    const bool aimed = std::abs(engine::Mathf::DeltaAngle(s.turretDegrees, bearing)) < AIM_TOLERANCE_DEGREES;
    const bool facing = std::abs(engine::Mathf::DeltaAngle(s.hullDegrees, bearing)) < REVERSE_CONE_DEGREES;
    const engine::Vector2 towards = offset / distance;

    // With no clear way back this falls through to the gentle turn at the end.
    if (distance < NEAR_RANGE && facing) {
        // Straight back first, then a little to either side, wherever the ground is clear.
        for (float turn : {0.0f, 25.0f, -25.0f, 40.0f, -40.0f}) {
            const engine::Vector2 away = Heading(bearing + 180.0f + turn);
            if (grid.IsClearLine(s.position, s.position + away * RETREAT_LOOK))
                return {away, DRIVE_DEFLECTION, aimed};
        }
    }
    if (distance > FAR_RANGE && aimed) return {towards, DRIVE_DEFLECTION, true};
    return {towards, TURN_DEFLECTION, aimed};
}
